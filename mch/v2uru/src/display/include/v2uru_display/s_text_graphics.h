#pragma once

// The drawing of a text record into a 2D viewport: a straight text (a
// plain block or a text frame with its border) row by row, or a text on
// its carrier curve character by character.
//
// A straight text answers whether its block is visible in the window
// (whether or not anything was drawn); a text on a carrier whether it drew
// a character. A text of height 0 draws nothing. Text frames erase their
// background and give their columns to the clip manager as masks while the
// image-text setting is on; frame columns wrapped for the drawing get
// their blanks back afterwards.

#include "v2uru_display/s_canvas.h"

class V2uru_text_rec;

bool v2uru_draw_text_rec(V2uru_text_rec& text, V2uru_canvas& c);
bool v2uru_draw_text_straight(V2uru_text_rec& text, V2uru_canvas& c);
bool v2uru_draw_text_on_carrier(V2uru_text_rec& text, V2uru_canvas& c);
// One border line between two model points of the text's world.
void v2uru_draw_text_border_line(const V2uru_text_rec& text, const V2uru_canvas& c, const GDGVector& a,
                                 const GDGVector& b);
