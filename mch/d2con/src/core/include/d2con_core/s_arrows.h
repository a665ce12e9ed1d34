#pragma once

// Arrowheads that show the direction of segments, circles and ellipses, in
// window coordinates (pixels, y downwards), handed to an output driver as
// triangles. An arrowhead has its tip at the end of the direction, a length
// of 3 x size and a half width of size x width factor at its base. None of
// these selects a pen: the caller has done so.

#include "gdglib/gdg_records.h"
#include "grs/grs.h"

#include <cstdint>

// Where the arrows go: the viewport's driver, its pixels per unit of the
// view, its output state and whether the driver draws every line thin.
struct D2con_arrow_output {
    grs_rec* driver = nullptr;
    double pixels_per_unit = 1.0;
    uint16_t state = 0;
    bool thin_lines = true;
};

// The output state flag that asks for small symbols.
inline constexpr uint16_t d2con_state_small_symbols = 0x400;

// The size of the direction arrows: 1.5 for small symbols, else 6; with the
// line thickness shown, at least 3 x pixel scale x the thickness.
double d2con_direction_arrow_size(const D2con_arrow_output& out, double thickness);

// The three corners (tip first) of the arrowhead on the direction from tail
// to tip (forward) or from tip back to tail; false, and nothing, when the
// direction is not longer than size / 1000.
bool d2con_arrowhead_corners(Point tail, Point tip, bool forward, double size, double width_factor, Point corners[3]);
// The tail and the sense of the curved arrowhead at tip on the circle around
// centre (a and b alike: the sense of the circle).
void d2con_arc_arrowhead_tail(Point tip, Point centre, bool a, bool b, double size, Point* tail, bool* forward);
// The parameter (0 start, 1 end) of the tail of the arrow at the middle of
// an elliptic arc of that length in pixels.
double d2con_elliptic_arrow_tail(double size, double arc_length, bool backwards);

// The drawings; the arrowhead also sets the drivers' fill stroke spacing to
// the pixel length of 0.25 units. Each answers whether a triangle was drawn.
bool d2con_draw_arrowhead(const D2con_arrow_output& out, Point tail, Point tip, bool forward, double size, bool filled,
                          bool recordable, double width_factor);
bool d2con_draw_arc_arrowhead(const D2con_arrow_output& out, Point tip, Point centre, bool a, bool b, double size,
                              bool filled);
// 1, as the callers expect.
int d2con_draw_line_direction(const D2con_arrow_output& out, Point start, Point end, double thickness);
int d2con_draw_arc_direction(const D2con_arrow_output& out, Point tip, Point centre, bool sense, bool backwards,
                             double thickness);
int d2con_draw_elliptic_arc_direction(const D2con_arrow_output& out, const GDGElliptic& arc, bool backwards,
                                      double thickness);

// A segment, circle or circular arc, ellipse or elliptic arc (window
// coordinates) and, on request, its direction arrow.
void d2con_draw_line_arrowed(const D2con_arrow_output& out, const GDGLine& line, bool with_arrow, double thickness);
void d2con_draw_arc_arrowed(const D2con_arrow_output& out, const GDGArc& arc, bool reversed, bool with_arrow,
                            double thickness);
void d2con_draw_elliptic_arc_arrowed(const D2con_arrow_output& out, const GDGElliptic& arc, bool reversed,
                                     bool with_arrow, double thickness);
