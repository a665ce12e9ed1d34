#pragma once

// The resource forms on the V3 window layer: a canvas that draws with the
// V3 screen's colour table into a window, and showing a form on it.

#include "v3_rsc/v3_rsc_draw.h"

#include <cstdint>
#include <string>

// Draws the whole form into the V3 top-level window (or the given window)
// in the popup colours (foreground 10, background 11, highlight 13) and
// marks it shown. Nothing in batch or without a display.
void rsc_x_show_form(Rsc_form* form, unsigned long window = 0);
// Draws what the form's objects marked to be drawn again.
void rsc_x_redraw(Rsc_form* form, unsigned long window = 0);
// Runs the form modally over the graphic area (or the given window): a
// popup over its rectangle, then the window layer's answers until an exit
// object, Return, button 3, a click outside or the hook ends it. The
// number of the ending object; 0xFFFF for an absent form or without a
// display. A changed screen draws the form again in place.
uint16_t rsc_x_run_form(Rsc_form* form, unsigned long window = 0);

// The file selection form (form 3 of "basic_rsc"): binds its callbacks
// (false when the form is missing).
bool rsc_basic_file_init(Rsc_form* form);
// Runs the file selection: the start directory (empty: "."), the pattern
// "*.ext", the proposed name and the mode in; the chosen directory
// (without its final "/"), the full path (empty when cancelled or refused)
// and the mode out. Refused without an interactive dialog.
bool rsc_basic_file_action(const std::string& title, const std::string& pattern, std::string* directory,
                           std::string* name, int* mode);
