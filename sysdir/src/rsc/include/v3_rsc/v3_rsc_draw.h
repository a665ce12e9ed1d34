#pragma once

// Drawing the objects of a form onto a canvas: the window layer's canvas
// draws with the V3 screen's graphics context and colour table; colours
// are colour numbers.

#include "v3_rsc/v3_rsc_file.h"

#include <cstdint>

class Rsc_canvas {
public:
    virtual ~Rsc_canvas() = default;
    // A filled rectangle: pattern 0 or 7 solid in the fill colour; 1-6 the
    // pattern's set pixels in the line colour over the fill colour (none
    // when the fill colour is negative or transparent is set).
    virtual void fill(int32_t x, int32_t y, int32_t width, int32_t height, int line, int fill, int pattern,
                      bool transparent) = 0;
    // A one-pixel outline covering x to x + width and y to y + height.
    virtual void outline(int32_t x, int32_t y, int32_t width, int32_t height, int colour) = 0;
    // Text at a baseline; background -1 for none.
    virtual void text(int32_t x, int32_t baseline, const char* text, int length, int colour, int background) = 0;
    // A rectangle of the image strip copied as one bit plane (set bits in
    // colour 10, clear bits in 11), then inverted when invert is set.
    virtual void image(const void* strip, int32_t strip_x, int32_t strip_y, int32_t width, int32_t height, int32_t x,
                       int32_t y, bool plane, bool invert) = 0;
    virtual void text_cursor(int32_t x, int32_t baseline) = 0;
};

struct Rsc_draw_settings {
    bool fixed_colours = false;        // the display's colour cells cannot be written
    bool transparent_patterns = false; // stipples draw their set pixels alone
    int32_t char_width = 8, ascent = 12, descent = 3;
};
Rsc_draw_settings& rsc_draw_settings();

// The drawing origin added to every box.
struct Rsc_origin {
    int32_t x = 0, y = 0;
};
Rsc_origin& rsc_origin();

void rsc_draw_box(Rsc_canvas& canvas, int32_t x, int32_t y, int32_t width, int32_t height, int line, int fill,
                  int thickness, int pattern, bool filled, bool inside);
// Draws the object at its place; with subtree its children and following
// siblings after it.
void rsc_draw_object(Rsc_canvas& canvas, Rsc_form* form, Rsc_object* object, bool subtree);
// Draws what was marked to be drawn again, and clears the marks.
void rsc_draw_marked(Rsc_canvas& canvas, Rsc_form* form);
