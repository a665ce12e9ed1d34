#pragma once

// What the interactive program does differently from the converter in the
// colour code and in the script widgets. Both programs share one build of
// that code: the difference is this one switch, set once by the program's
// main before the display opens. The default is the converter's behaviour.

#include "frame/zor_color.h"

#include <cstdint>

struct Zor_program_behaviour {
    // Colour conversions of the script widgets go through the colour table
    // (colour positions in true-colour mode), the icon colour substitution,
    // the colour state kept around bitmap widgets, the tooltip colour.
    bool engine = false;
};
Zor_program_behaviour& zor_program_behaviour();

// Armed when a script reads the program attribute "icon_colors" while the
// interactive program runs in true-colour mode; the next background colour
// given to a script widget consumes it. 0 at start.
extern std::int32_t kex_icon_colors_pending;
// The reader of "icon_colors" calls this each time the attribute is read.
void col_note_icon_colors_read();

// True-colour mode only: shared read-only pixels of the tooltip background
// (255, 255, 231) and of pure yellow, asked for once on the default
// display; 0 while the server refuses them or outside that mode.
unsigned long col_tooltip_pixel();
unsigned long col_yellow_pixel();

// The colour position whose true-colour pixel is `pixel`; false when none
// of the 256 positions has it (a colour the toolkit chose itself).
bool col_position_of_pixel(unsigned long pixel, unsigned long* position);

// The translation table, the numbered colour words and the default
// table's entries, saved and put back around a piece of code that may add
// colours it does not keep (the making of a bitmap widget). One level: a
// second save replaces the first. Restoring without a save does nothing.
void col_save_color_state();
void col_restore_color_state();
