// The drawing of circles and circular arcs in a 2D viewport: the arc (a
// polyline through the world in a skewed world), its centre cross when it
// is drawn with axes, and its direction when highlighted.

#include "d2con_display/s_draw_records.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_plot_masks.h"
#include "d2con_display/s_viewport_geometry.h"

#include "d2con_core/s_clip_manager.h"

#include "d2con_values/s_hooks.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_line_rec.h"

#include "d23bs_values/v_styletype_rec.h"
#include "grs_screen/grs_screen.h"
#include "gdglib/gdg_tolerance.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

Point screen_of(const world_2d_rec& w, const Zor_viewport_window* vp, const GDGVector& p)
{
    return d2con_intern_to_screen(w, vp, p.x, p.y);
}

// The radius in pixels, measured along the arc's frame.
double pixel_radius(const D2con_cir_rec& c, const world_2d_rec& w, const Zor_viewport_window* vp)
{
    const Point a = screen_of(w, vp, c.center);
    // Only the direction of frame[0] is measured. In a skewed world, where other directions can
    // map to other lengths, the result is the radius along that one direction alone.
    const Point b = screen_of(w, vp, c.center + c.frame[0] * std::fabs(c.radius));
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The arc counter-clockwise from its first to its last point, whatever
// its own sense.
void counterclockwise_ends(const D2con_cir_rec& c, GDGVector* from, GDGVector* to)
{
    // Fraction 0.0 is the arc's own start and 1.0 its own end, so a negative arc_angle only swaps
    // the two. An arc_angle of -1.2 gives from = point_at(1.0) and to = point_at(0.0).
    const bool clockwise = c.arc_angle < 0;
    *from = c.point_at(clockwise ? 1.0 : 0.0);
    *to = c.point_at(clockwise ? 0.0 : 1.0);
}

// A chord of the step angle departs less than a pixel from the curve.
void draw_polygon(const D2con_cir_rec& c, const world_2d_rec& w, D2con_d2_viewport* vp, grs_rec* driver)
{
    const double g = pixel_radius(c, w, vp);
    const double sweep = c.arc ? std::fabs(c.arc_angle) : GDG_2PI;
    int n = 3;
    // A radius under half a pixel keeps three chords. From 0.5 up, (g - 1) / g is at least -1, and
    // the clamp holds rounding inside the domain of acos.
    if (g >= 0.5) {
        // For g = 100 the step is acos(0.99), about 0.1415, so a full circle gets 6.2832 / 0.1415
        // = 44 chords, each about a quarter of a pixel off the curve.
        const double step = std::acos(std::clamp((g - 1.0) / g, -1.0, 1.0));
        // The cap is applied before the cast, so the quotient always fits an int, and a step of
        // zero is never divided by.
        n = step > 0.0 ? static_cast<int>(std::min(sweep / step, 100000.0)) : 3;
        // One chord is enough for a short arc, but a closed circle needs at least three to enclose
        // an area.
        n = std::max(n, c.arc ? 1 : 3);
    }
    // A polyline of n chords has n + 1 points, so the loop runs up to and including i == n, where
    // the fraction is exactly 1.
    std::vector<Point> points(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        GDGVector q;
        c.point_at_fraction(q, static_cast<double>(i) / n);
        points[static_cast<std::size_t>(i)] = screen_of(w, vp, q);
    }
    driver->polyline(points.data(), n + 1);
}

}  // namespace

// Boxes the curve in world coordinates first, then boxes the images of that box's corners in the
// window. The result encloses the curve but can be larger than needed. Without a world record it
// returns false and leaves low and high untouched.
bool d2con_circle_window_box(const D2con_cir_rec& circle, const Zor_viewport_window* vp, Point* low, Point* high)
{
    const world_2d_rec* w = d2con_world_record_of(circle.world);
    if (w == nullptr)
        return false;
    GDGVector lo, hi;
    if (circle.arc) {
        gdg_arc_box(circle, &lo, &hi);
    } else {
        // A full circle reaches r * |(frame[0].x, frame[1].x)| either side
        // of its centre in x (and so in y): no extremes to look for.
        const double r = std::fabs(circle.radius);
        const GDGVector& u = circle.frame[0];
        const GDGVector& v = circle.frame[1];
        // With r = 5 and unit axes u = (1, 0), v = (0, 1) this gives rx = 5 * sqrt(1 + 0) = 5. A
        // turned orthonormal frame gives the same value.
        const double rx = r * std::sqrt(u.x * u.x + v.x * v.x);
        const double ry = r * std::sqrt(u.y * u.y + v.y * v.y);
        lo = GDGVector(circle.center.x - rx, circle.center.y - ry, 0.0);
        hi = GDGVector(circle.center.x + rx, circle.center.y + ry, 0.0);
    }
    // All four corners are mapped because a rotated, mirrored or skewed world can send any of them
    // to an extreme of the window box. Mapping lo and hi alone could give a box that is too small.
    Point corners[4] = {screen_of(*w, vp, lo), screen_of(*w, vp, hi), screen_of(*w, vp, GDGVector(lo.x, hi.y, 0.0)),
                        screen_of(*w, vp, GDGVector(hi.x, lo.y, 0.0))};
    *low = *high = corners[0];
    for (const Point& p : corners) {
        low->x = std::min(low->x, p.x);
        low->y = std::min(low->y, p.y);
        high->x = std::max(high->x, p.x);
        high->y = std::max(high->y, p.y);
    }
    return true;
}

// Draws the centre cross with a pen of its own, so a caller that goes on to draw the curve must
// set the curve's pen afterwards.
bool d2con_draw_circle_axes(const D2con_cir_rec& circle, const D2con_draw_request& r)
{
    const world_2d_rec* w = d2con_world_record_of(circle.world);
    if (w == nullptr)
        return false;
    D2con_d2_viewport* vp = r.viewport;
    const Point c = screen_of(*w, vp, circle.center);
    const double o = d2con_hook_midline_overshoot();
    const double pixels = d2con_pixel_scale(vp);
    // A full circle's arms pass its edge by the overshoot, while an arc gets only a small cross.
    // With a radius of 50 pixels, an overshoot of 5 and 2 pixels per unit, the arms are 60 pixels
    // long for a circle and 5 for an arc.
    const double length = circle.arc ? 0.5 * o * pixels : pixel_radius(circle, *w, vp) + o * pixels;
    Point k{0.0, 0.0};
    if (w->skewed) {
        const double reach = circle.arc ? o / 2 : std::fabs(circle.radius) + o;
        const Point q = screen_of(*w, vp, circle.center + GDGVector(reach, 0.0, 0.0));
        k = {q.x - c.x, q.y - c.y};
    }
    const Point e{length * w->cos, length * w->sin};
    // Built on the first call and shared by all later ones, so a change made to it through the
    // pointer would show in every later cross.
    static D23bs_styletype_rec axis_style = [] {
        D23bs_styletype_rec s;
        s.set_thickness(0.25);
        s.set_style(3);
        return s;
    }();
    if (d2con_set_object_pen(r, circle.color, 2, &axis_style) == nullptr)
        return false;
    bool drawn = false;
    // Window y runs against view y, hence the minus before e.y on the right-hand end. For cos = 1,
    // sin = 0, no skew and a length of 10, the ends lie 10 to the left, right, below and above c.
    const Point ends[4] = {{c.x - e.x, c.y + e.y - k.y},
                           {c.x + e.x, c.y - e.y + k.y},
                           {c.x + e.y, c.y + e.x},
                           {c.x - e.y, c.y - e.x}};
    for (const Point& end : ends)
        drawn = d2con_draw_window_segment(vp, c, end);
    return drawn;
}

bool d2con_draw_circle_rec(const D2con_cir_rec& circle, const D2con_draw_request& r)
{
    const world_2d_rec* w = d2con_world_record_of(circle.world);
    if (w == nullptr)
        return false;
    D2con_d2_viewport* vp = r.viewport;
    Point low, high;
    // The box is worked out only when the viewport does not already show everything, so low and
    // high may stay unset. Nothing after this test may read them.
    const bool visible = vp->all_visible() || (d2con_circle_window_box(circle, vp, &low, &high) &&
                                               vp->box_inside_world(low.x, low.y, high.x, high.y));
    // A curve outside the window is not dropped yet if it has axes, since its centre cross may
    // still be in view.
    if (!visible && !circle.axes)
        return false;
    // The arcs left by the masks, and the arms of the centre cross as lines.
    if (d2con_plot_masks_cut(r))
        return d2con_draw_masked_pieces(circle, [&](const clip_list_elem& piece) {
            // Pieces come back through the same functions as whole objects, with the same request.
            // The tag in elem_typ decides the cast of src, so the two must agree; a piece of
            // another kind counts as not drawn.
            if (piece.elem_typ == ISD2con_cir_rec)
                return d2con_draw_circle_rec(*static_cast<const D2con_cir_rec*>(piece.src), r);
            return piece.elem_typ == ISD2con_line_rec &&
                   d2con_draw_line_rec(*static_cast<const D2con_line_rec*>(piece.src), r);
        });
    if (!visible)
        return d2con_draw_circle_axes(circle, r);
    if (circle.axes)
        (void)d2con_draw_circle_axes(circle, r);
    // This has to follow the cross, which has set its own thin pen.
    grs_rec* driver = d2con_set_object_pen(r, circle.color, 0, circle.get_style());
    if (driver == nullptr)
        return false;
    const Point c = screen_of(*w, vp, circle.center);
    // A skewed world turns a circle into an ellipse, which the driver's circular arc cannot
    // represent, so the curve goes out as a polyline.
    if (w->skewed) {
        draw_polygon(circle, *w, vp, driver);
    } else if (circle.arc) {
        GDGVector from, to;
        counterclockwise_ends(circle, &from, &to);
        const Point s = screen_of(*w, vp, from), e = screen_of(*w, vp, to);
        const Point m = screen_of(*w, vp, circle.pm());
        if (s.x != m.x || s.y != m.y)
            driver->arc_3p(&c, &s, &e);
    } else {
        driver->fill_arc(&c, pixel_radius(circle, *w, vp), 0);
    }
    if (d2con_shows_direction(r)) {
        const Point tip = screen_of(*w, vp, circle.pm());
        // The two marks cancel each other: an inverted circle with the flag bit set is not
        // backwards, while either one alone makes it so.
        const bool backwards = circle.inverted != ((circle.flags & 0x40) != 0);
        const double thickness = circle.get_style() != nullptr ? circle.get_style()->get_thickness() : 0.0;
        (void)d2con_draw_arc_direction(d2con_arrow_output_of(vp), tip, c, circle.is_reversed(), backwards,
                                       thickness);
    }
    return true;
}
