#pragma once

// The interactive program's colour conversions of the script widgets: a
// colour goes through the frame's colour table (in true-colour mode a
// colour position, translated to the real pixel), and the one-shot icon
// colour substitution of background colours.

#include <X11/Intrinsic.h>

// The pixel of red, green and blue 0-255; false without a colour table.
bool for_pixel_from_rgb(Display* display, int red, int green, int blue, unsigned long* pixel);
// Red, green and blue of a pixel a widget holds; false without a table.
bool for_rgb_from_pixel(Display* display, unsigned long pixel, int& red, int& green, int& blue);
// A background pixel after the icon colour substitution, which an armed
// flag allows once in true-colour mode (the flag is cleared either way).
unsigned long for_background_after_icon_colors(unsigned long pixel);

bool for_engine_get_color(Widget widget, const char* resource, int& red, int& green, int& blue);
bool for_engine_set_color(Widget widget, const char* resource, int red, int green, int blue);

// The colour table of the display the widget layer opened itself, made
// once for its first shell unless the display has one; it lives as long as
// the program. Its writable cells need an indexed visual: on a screen
// without one only the interactive program's true-colour mode gives a
// table, and none is made otherwise.
void for_make_kex_colortable(Widget shell, Colormap colormap);
