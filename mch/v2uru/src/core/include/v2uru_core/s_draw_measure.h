#pragma once

// The drawing of a dimension through an annotation output
// (v2uru_core/s_avoid_mult_plotting.h): its witness lines with their gaps,
// bends and arcs, its text with the pieces, carrier, frames and
// deviations, and its straight or angular dimension line with the
// terminators and continuations. Lines, circles and arrowheads go through
// the overlap-free plotter.

#include "v2uru_core/s_avoid_mult_plotting.h"
#include "v2uru_core/s_measure_layout.h"

#include <string>

class V2uru_measure_rec;
class Zor_object;

// Everything the parts of the drawing share: the output, the record and
// its world, the text layout in window units.
struct V2uru_measure_drawing {
    const V2uru_output& out;
    const V2uru_measure_rec& m;
    const world_2d_rec& world;
    Point w(const GDGVector& p) const { return out.to_window(world, p); }
    double L(double view) const { return out.view_length(view); }
    // The window direction of a model angle.
    Point dir(double angle) const;
    // The window length of a model length.
    double model_length(double l) const;
};

// False when nothing could be drawn (a value below -0.0001) or a step
// failed. `object` is the measure object (none for a free record).
bool v2uru_draw_measure(Zor_object* object, const V2uru_measure_rec& record, const V2uru_output& out);

// The lower and upper corner, in internal coordinates of the record's
// world, of what the dimension's drawing covers (its lines, arcs,
// terminators and text); false when it draws nothing.
bool v2uru_measure_drawing_box(Zor_object* object, const V2uru_measure_rec& record, GDGVector* lower,
                               GDGVector* upper);

bool v2uru_draw_witness_lines(const V2uru_measure_drawing& d, double hw, bool first_side, bool second_side);
void v2uru_draw_witness_arcs(const V2uru_measure_drawing& d);

struct V2uru_text_line {
    std::string pre, value, fit, dev, upper, lower, comment;
    bool has_pre = false, has_fit = false, has_dev = false, has_upper = false, has_lower = false,
         has_comment = false;
    double f = 1.0;       // width factor
    double slant = 0.0;   // italic angle
};
// The text and its carrier; T, B, E window points, V the arc text point
// (model), a the text angle, hs, cell, Wv, gap, dshift window lengths.
bool v2uru_draw_measure_text(const V2uru_measure_drawing& d, const V2uru_text_line& text, Point T, Point B, Point E,
                             const GDGVector& V, double a, double hs, double cell, double Wv, double gap,
                             double dshift, double divisor);

bool v2uru_draw_linear_dimension_line(const V2uru_measure_drawing& d, const V2uru_measure_layout& l, double Wv,
                                      double hs, bool carrier, bool not_result, bool first_side, bool second_side);
bool v2uru_draw_angular_dimension_line(const V2uru_measure_drawing& d, const V2uru_measure_layout& l, bool carrier,
                                       double Wb, double h, bool first_side, bool second_side);
