#pragma once

// The drawing of symbol records: the shared operations (primitives, dots,
// roofs, glyph text widths, frame boxes, leader ends), the drawing of each
// kind and the texts of symbols. Window points (x right, y down), paper
// lengths through the canvas's conversion L; every drawing returns false
// when a step was not drawn (the callers stop there and report nothing).
//
// Some drawings write into the record they draw, as the measurements
// settle on the first drawing: the frame box snaps the frame offset
// (point3) and sets the angle; a name symbol's text point (point3) follows
// its leader; a balloon's shown text goes to its text field; a tolerance
// frame or surface symbol with a width factor of 1e-10 or less sets the
// width factor's value to 1.

#include "v2uru_display/s_canvas.h"

#include "grs/grs.h"

class D23bs_styletype_rec;
class V2uru_symbol_rec;
class Zor_object;
class symbol_point_entry;
class world_2d_rec;

// ---- values of a record ----------------------------------------------------------------------------

// The world of a world object; the record's world, then a plain world,
// when it has none.
const world_2d_rec& v2uru_symbol_world(const V2uru_symbol_rec& r, Zor_object* world);
// The italic angle (radians, 0 without object) and the width factor's
// value as stored (1 without object).
double v2uru_symbol_italic_angle(const V2uru_symbol_rec& r);
double v2uru_symbol_stored_width_factor(const V2uru_symbol_rec& r);
// A stored width factor of 1e-10 or less becomes 1.
void v2uru_symbol_fix_width_factor(V2uru_symbol_rec& r);
// The glyph font for the weight of the record's font: "Weld", "WeldBold",
// "WeldLight".
const char* v2uru_weld_glyph_font(const V2uru_symbol_rec& r);
// Rounded to the nearest integer, halves away from zero.
double v2uru_round(double x);

// ---- shared operations -----------------------------------------------------------------------------

void v2uru_symbol_line(const V2uru_canvas& c, Point a, Point b);
void v2uru_symbol_circle(const V2uru_canvas& c, Point centre, double radius);
void v2uru_symbol_arc_3p(const V2uru_canvas& c, Point centre, Point start, Point end);
// Two circles of L(0.35) and L(0.175).
void v2uru_draw_dot(const V2uru_canvas& c, Point centre);
// The filled triangle 1.5 x size high, its base through t, its apex
// towards d.
bool v2uru_draw_roof(const V2uru_canvas& c, Point d, Point t, double size);
// The width of a symbol text (glyph characters 24, 25, 29, 30 and 31 at
// 1.5 times the width), in paper units and as a window length.
void v2uru_glyph_text_width(const V2uru_canvas& c, const char* font, double width_factor, double height,
                            double italic, const char* text, double* paper_width, double* window_width);
bool v2uru_is_glyph_character(char c);
// The corners c0 ... c3 of the frame of a tolerance frame or a datum
// reference (or of any label frame) at the leader's end.
bool v2uru_symbol_frame_box(V2uru_symbol_rec& r, const V2uru_canvas& c, Point corners[4]);
// The leader end at t seen from d by the record's arrow.
bool v2uru_draw_arrow_mark(V2uru_symbol_rec& r, const V2uru_canvas& c, Point t, Point d);

// ---- symbols ------------------------------------------------------------------------------------------

// The symbol of the record by its kind, with the display attributes of the
// canvas; the object is the one that shows it.
bool v2uru_draw_symbol(Zor_object* object, V2uru_symbol_rec& r, V2uru_canvas& c);
bool v2uru_draw_leader_end(V2uru_symbol_rec& r, const V2uru_canvas& c);
bool v2uru_draw_symbol_text(V2uru_symbol_rec& r, const V2uru_canvas& c, const Point corners[5]);
void v2uru_draw_glyph_text(const V2uru_symbol_rec& r, const V2uru_canvas& c, const char* font, const char* text,
                           Point* position, double angle, double height, double width_factor, double slant);

// The line style record the symbols draw with (thickness 0.25, solid at
// every drawing's start).
D23bs_styletype_rec& v2uru_symbol_style();

bool v2uru_draw_cone_symbol(V2uru_symbol_rec& r, D23bs_styletype_rec& style, V2uru_canvas& c);
bool v2uru_draw_section_segment(V2uru_symbol_rec& r, const symbol_point_entry& e, double arrow_size,
                                D23bs_styletype_rec& style, V2uru_canvas& c);
bool v2uru_draw_section_mark(V2uru_symbol_rec& r, const GDGVector& p, const world_2d_rec& p_world,
                             const GDGVector& n, const GDGVector& arrow_offset, const GDGVector& text_offset,
                             const char* text, double arrow_size, int position, D23bs_styletype_rec& style,
                             V2uru_canvas& c);
bool v2uru_draw_section_chain_line(V2uru_symbol_rec& r, const V2uru_canvas& c, const GDGVector& a,
                                   const world_2d_rec& wa, const GDGVector& b, const world_2d_rec& wb);
bool v2uru_draw_weld_symbol(V2uru_symbol_rec& r, D23bs_styletype_rec& style, V2uru_canvas& c);
// The frames; the attach point in world2's coordinates.
bool v2uru_draw_tolerance_frame(V2uru_symbol_rec& r, V2uru_canvas& c, GDGVector* attach);
bool v2uru_draw_datum_reference(V2uru_symbol_rec& r, V2uru_canvas& c, GDGVector* attach);
bool v2uru_draw_balloon(V2uru_symbol_rec& r, V2uru_canvas& c);

// ---- surface texture ---------------------------------------------------------------------------------

// Short leg end S, long leg end L and extension end E of the V (paper
// units, in the symbol's frame).
struct raw_symbol_metrics {
    Point s, l, e;
};
bool v2uru_raw_metrics(const V2uru_symbol_rec& r, raw_symbol_metrics* m);
double v2uru_raw_circle_radius(const V2uru_symbol_rec& r, const V2uru_canvas& c);
bool v2uru_draw_raw_lines(const V2uru_symbol_rec& r, const V2uru_canvas& c);
bool v2uru_draw_raw_leader(const V2uru_symbol_rec& r, const V2uru_canvas& c);
bool v2uru_draw_raw_lay(const V2uru_symbol_rec& r, const V2uru_canvas& c);
bool v2uru_draw_raw_texts(const V2uru_symbol_rec& r, const V2uru_canvas& c);
// The symbol's width and height in paper units (for the rectangle test).
void v2uru_raw_extent(const V2uru_symbol_rec& r, double* width, double* height);
