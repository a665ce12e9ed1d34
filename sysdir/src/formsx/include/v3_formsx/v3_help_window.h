#pragma once

// The help window on the window layer: a 700 x 500 page drawn into the
// graphic window with the help fonts "font0" to "font8".

#include <string>

#include "v3_forms/v3_help_page.h"

// Loads the help fonts (a font that cannot be loaded takes the text font)
// and makes the help graphics context on the graphic window.
void help_init_fonts();
// Fills the window at (x, y) of the graphic window, draws its frame and
// footer (the two texts 53 blanks apart) and the page, whose nodes were
// read with the origin (x + 5, y + 5).
void help_show_page(const V3_help_page& page, int x, int y, const std::string& back, const std::string& leave);
