#pragma once

// The colour cells that image colours are matched against: the cells of the
// display's colormap (at most 256), or, without a display, the image's own
// colour map. Colours are X colours (16-bit components, 0 to 65535); a
// cell's pixel is its number, and pixel -1 marks "no colour".
//
// "Grey" means red differs from green and from blue by at most 499; the
// grey level of a colour is (11 red + 16 green + 5 blue) / 32.

#include "frame/zor_color.h"

#include <X11/Xlib.h>

#include <vector>

inline constexpr unsigned long bim_no_pixel = static_cast<unsigned long>(-1);

// Where cells come from and where new colours are put.
class Bim_cell_source {
public:
    virtual ~Bim_cell_source() = default;
    // Number of cells (at most 256).
    virtual int count() = 0;
    // The colour of a cell; false when the cell holds none.
    virtual bool query(int cell, XColor* color) = 0;
    // Gives the colour a cell (its pixel set); false when none is free.
    virtual bool alloc(XColor* color) = 0;
};

bool bim_is_grey(int red, int green, int blue);
inline bool bim_is_grey(const XColor& c) { return bim_is_grey(c.red, c.green, c.blue); }
int bim_grey_level(const XColor& c);
XColor bim_xcolor(unsigned long pixel, int red, int green, int blue);

// A grey of the display and its mean level (red + green + blue) / 3.
struct Bim_grey {
    XColor color{};
    int level = 0;
};

// The greys of the cells, with black, white and the nine levels 6553 * i
// allocated where the cells lack them (at most 256 entries). `who` names
// the operation in the messages.
std::vector<Bim_grey> bim_make_grey_table(Bim_cell_source& cells, const char* who);
// The grey nearest to the level (the first among equals); with fewer than
// two greys an error is printed and the result is the level itself without
// a pixel.
XColor bim_best_grey(const std::vector<Bim_grey>& greys, int level, const char* who);
// The entry of the table nearest to the level, or -1.
int bim_nearest_grey_index(const std::vector<Bim_grey>& greys, int level);

// The cells in hue, lightness and saturation form (pixel -1: no colour).
std::vector<hls_color> bim_make_nearest_table(Bim_cell_source& cells);
// Replaces the colour by the nearest cell (distance: 300 times the whole
// part of the lightness difference plus the component differences) and
// answers the cell, or -1 when no cell holds a colour.
int bim_nearest_cell(const std::vector<hls_color>& table, XColor* color);
