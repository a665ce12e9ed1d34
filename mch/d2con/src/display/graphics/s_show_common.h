#pragma once

// What the helper drawings of the show record share: the pen, positions of
// points in the window, pixel sizes as model lengths, the objects a record
// names, and the pointer and dashed lines.

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_graphic.h"

#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_ellips_rec.h"
#include "d2con_values/v_line_rec.h"

#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_records.h"
#include "grs/grs.h"

class grs_rec;
struct show_info_rec;
struct zor_node_rec;

namespace d2con_show {

inline constexpr double gap_pixels = 5.0;
inline constexpr double arrow_size = 6.0;
inline constexpr int style_solid = 1;
inline constexpr int style_dashed = 5;

D2con_d2_viewport* viewport_of(const show_info_rec& r);

// The helpers' pen in the line style: the highlight pen, the background
// pen to erase, the exclusive-or pen in the feedback context; none when
// the viewport cannot be drawn into.
grs_rec* set_pen(D2con_d2_viewport* vp, bool erase, const void* context, int style_kind);
grs_rec* set_pen(const show_info_rec& r, D2con_d2_viewport* vp, int style_kind);

// A world position as the window shows it, through the instance
// transformation while a graphical instance is drawn.
Point window_point(const world_2d_rec& world, const Zor_viewport_window* vp, GDGVector p);
// The model length of so many pixels in the world.
double model_length(const world_2d_rec& world, const Zor_viewport_window* vp, double pixels);
// The affine map from the world (or the world of the object's drawable
// part: false without one) into the window.
GDGMatrix window_matrix(const world_2d_rec& world, const Zor_viewport_window* vp);
bool window_matrix(Zor_object* object, const Zor_viewport_window* vp, GDGMatrix* m);

// A point object with its world.
struct Placed_point {
    GDGVector p;
    const world_2d_rec* world = nullptr;
};
bool point_of(Zor_object* o, Placed_point* out);
// The record of the element a data word names, with its world; none for
// another kind or without world.
const D2con_line_rec* line_of(const void* data, const world_2d_rec** world);
const D2con_cir_rec* circle_of(const void* data, const world_2d_rec** world);
const D2con_ellips_rec* ellipse_of(const void* data, const world_2d_rec** world);
// A flag word (nonzero: set) and an angle offset; none: clear, 0.
bool flag_of(const void* data);
double offset_of(const void* data);
// Whether the object's construction is of the node.
bool made_by(Zor_object* o, const zor_node_rec* node);

// A window line without arrow; the pointer line from base to tip (moved by
// the gap away from the tip, with an open arrowhead at its start); the
// dashed line, after which the pen is solid again.
void window_line(D2con_d2_viewport* vp, Point a, Point b);
void pointer_line(D2con_d2_viewport* vp, Point base, Point tip, double gap);
void dashed_line(const show_info_rec& r, D2con_d2_viewport* vp, Point a, Point b);

// The helpers are drawn while the dialog runs, outside any redraw: the
// viewport draws for the scope.
class Forced_drawing {
public:
    explicit Forced_drawing(D2con_d2_viewport* vp);
    ~Forced_drawing();
    Forced_drawing(const Forced_drawing&) = delete;
    Forced_drawing& operator=(const Forced_drawing&) = delete;

private:
    D2con_d2_viewport* vp_;
    bool was_;
};

// One show operation: the record's viewport drawing, with the solid pen
// set; none when nothing is to be drawn (no 2D viewport, an unusable
// object given to the record).
class Show_scope {
public:
    explicit Show_scope(const show_info_rec& r);
    D2con_d2_viewport* viewport() const { return ok_ ? vp_ : nullptr; }

private:
    D2con_d2_viewport* vp_;
    Forced_drawing forced_;
    bool ok_ = false;
};

// Curves of the element's centre: trimmed from p to q (swapped: q to p); a
// whole circle of the radius turned by the world's rotation; a whole
// ellipse with both semi-axes enlarged by d, turned like the element.
GDGArc trimmed(const GDGArc& circle, const GDGVector& p, const GDGVector& q, bool swapped);
GDGArc concentric(const GDGArc& element, double radius, const world_2d_rec& world);
bool concentric_ellipse(const GDGElliptic& element, double d, GDGElliptic* x);
GDGElliptic trimmed(const GDGElliptic& whole, const GDGVector& p, const GDGVector& q, bool swapped);

}  // namespace d2con_show
