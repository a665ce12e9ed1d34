/*
 * Draws the angle, radius and proportion-mark helpers and supplies the line, arc and elliptic-arc
 * drawing that the other helpers build on. The angle, radius and mark functions open a Show_scope
 * on the record, stop without a viewport and choose the figure by the mode. The three drawing
 * functions take geometry either in an object's world or, with a null object, directly in window
 * pixels. d2con_show_install places the four helper functions in the default table, through which
 * they are then reached.
 */
#include "d2con_display/s_show_helpers.h"

#include "s_show_common.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_draw_records.h"
#include "d2con_display/s_graphic.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_arrows.h"
#include "d2con_core/s_show_info.h"
#include "d2con_schema/d2con_nodes_actions_point.h"

#include "d2con_values/s_hooks.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d23bs_values/v_styletype_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "grs_screen/grs_screen.h"

#include <cmath>
#include <utility>

using namespace d2con_show;

// Each mode only fills in the vertex and the target in window pixels and the reference angle in
// radians. The common part at the end then draws the line to the target, a reference ray of the
// same length and the arc between them.
void d2con_show_angle(show_info_rec* record)
{
    const show_info_rec& r = *record;
    const Show_scope scope(r);
    D2con_d2_viewport* vp = scope.viewport();
    if (vp == nullptr)
        return;
    Placed_point first, second;
    const bool has_first = point_of(r.object1, &first);
    const bool has_second = point_of(r.object2, &second);
    Point vertex{}, target{};
    double reference = 0;
    bool with_line = true, swapped = false;
    switch (r.mode) {
    case 13:
        if (!has_first || !has_second)
            return;
        vertex = window_point(*second.world, vp, second.p);
        target = window_point(*first.world, vp, first.p);
        // The reference direction is the world's own x direction, turned by the optional offset in
        // data2.
        reference = second.world->a + offset_of(r.data2);
        break;
    case 14: {
        const world_2d_rec* world = nullptr;
        const D2con_ellips_rec* e = ellipse_of(r.data1, &world);
        if (e == nullptr)
            return;
        vertex = window_point(*world, vp, e->center);
        if (has_first) {
            const bool absolute = flag_of(r.data2);
            const bool reversed = e->is_reversed() && !absolute && !e->inverted;
            target = window_point(*first.world, vp, first.p);
            reference = e->rotation();
            // On a reversed ellipse the angle counts from the opposite side, hence the half turn.
            // The remainder keeps the result below a full turn: 4.712 + 3.142 = 7.854 becomes
            // 1.571.
            if (e->is_reversed() && !e->inverted)
                reference = std::fmod(reference + 3.141592653589793, 6.283185307179586);
            swapped = r.data2 != nullptr && reversed;
        } else {
            // Without a new point the target is the end of the major axis, and the angle shown is
            // that of the axis against the world.
            const GDGVector axis = GDGVectorAdd(e->center, GDGVectorScale(e->frame[0], std::fabs(e->maj_radius)));
            target = window_point(*world, vp, axis);
            reference = world->a + offset_of(r.data2);
        }
        break;
    }
    case 15: {
        const world_2d_rec* world = nullptr;
        const D2con_cir_rec* c = circle_of(r.data1, &world);
        if (c == nullptr || !has_first)
            return;
        const bool absolute = flag_of(r.data2);
        const bool reversed = c->is_reversed() && !absolute && !c->inverted;
        vertex = window_point(*world, vp, c->center);
        target = window_point(*first.world, vp, first.p);
        // An absolute angle starts at the world's direction; a relative one starts at the circle's
        // own frame, with the same half turn as on a reversed ellipse.
        if (absolute) {
            reference = world->a;
        } else {
            reference = GDGVectorAngleXY(c->frame[0]);
            if (c->is_reversed() && !c->inverted)
                reference = std::fmod(reference + 3.141592653589793, 6.283185307179586);
        }
        // The arc is turned round only when the flag word is present; a reversed circle without it
        // keeps the normal order.
        swapped = r.data2 != nullptr && reversed;
        break;
    }
    case 16: {
        const auto* vector = static_cast<const GDGVector*>(r.data1);
        if (!has_second || vector == nullptr)
            return;
        vertex = window_point(*second.world, vp, second.p);
        target = window_point(*second.world, vp, GDGVectorAdd(second.p, *vector));
        reference = second.world->a + offset_of(r.data2);
        // Here the target is only the tip of a free vector, so the ray and the arc are drawn but
        // not the line to it.
        with_line = false;
        break;
    }
    case 17: {
        if (!has_second)
            return;
        vertex = window_point(*second.world, vp, second.p);
        double towards = r.value;
        // The world's angle is added to both directions or to neither, so the opening between them
        // remains the value itself.
        if (!made_by(r.object2, &n_d2con_point_origin)) {
            towards += second.world->a;
            reference = second.world->a;
        }
        towards += offset_of(r.data2);
        reference += offset_of(r.data2);
        // There is no target object, so one is placed 50 pixels away. The sine is subtracted
        // because window y grows downwards: from (100, 100) an angle of 90 degrees leads to (100,
        // 50).
        target = {vertex.x + 50 * std::cos(towards), vertex.y - 50 * std::sin(towards)};
        break;
    }
    default: return;
    }
    if (with_line)
        window_line(vp, vertex, target);
    const double q = std::hypot(target.x - vertex.x, target.y - vertex.y);
    const Point ray{vertex.x + q * std::cos(reference), vertex.y - q * std::sin(reference)};
    window_line(vp, vertex, ray);
    // Vertex and target coincide, so the arc would have no radius.
    if (q <= 0)
        return;
    // The arc of 0.7 q from the reference ray to the target.
    Point from{vertex.x + 0.7 * (ray.x - vertex.x), vertex.y + 0.7 * (ray.y - vertex.y)};
    Point to{vertex.x + 0.7 * (target.x - vertex.x), vertex.y + 0.7 * (target.y - vertex.y)};
    // The driver runs from the first point to the second in one fixed sense, so exchanging them
    // shows the other part of the turn.
    if (swapped)
        std::swap(from, to);
    // At an angle of zero both ends are the same point, and no arc is requested.
    if (std::hypot(from.x - to.x, from.y - to.y) > 1e-9)
        vp->output().driver->arc_3p(&vertex, &from, &to);
}

// Draws both end radii in the show_info_radius_ends mode, and otherwise a single radius with an
// arrowhead on the circle.
void d2con_show_radius(show_info_rec* record)
{
    const show_info_rec& r = *record;
    const Show_scope scope(r);
    D2con_d2_viewport* vp = scope.viewport();
    if (vp == nullptr)
        return;
    const world_2d_rec* world = nullptr;
    const D2con_cir_rec* c = circle_of(r.single_object, &world);
    if (c == nullptr)
        return;
    if (r.mode == show_info_radius_ends) {
        const Point u = window_point(*world, vp, c->center);
        const Point s = window_point(*world, vp, c->point_at(0.0));
        const Point e = window_point(*world, vp, c->point_at(1.0));
        window_line(vp, u, s);
        // By exclusive-or a line drawn twice would be gone again.
        if (std::hypot(e.x - s.x, e.y - s.y) > 0.5)
            window_line(vp, u, e);
        return;
    }
    // The point of the arc's length / pi past its start.
    const double length = c->length();
    // The fraction 1 / pi puts the arrow 2 radians past the start of a full circle and 1 radian
    // past the start of a half circle. An arc without length uses its start.
    const GDGVector end = length > 0 ? c->point_at(1.0 / 3.141592653589793) : c->point_at(0.0);
    const Point u = window_point(*world, vp, c->center);
    const Point e = window_point(*world, vp, end);
    window_line(vp, u, e);
    (void)d2con_draw_arrowhead(d2con_arrow_output_of(vp), u, e, true, arrow_size, false, false, 0.5);
}

namespace {

// The segment from a to b moved along itself by d.
GDGLine moved_segment(const GDGVector& a, const GDGVector& b, double d)
{
    // The direction keeps its full length, so the segment is moved and not shortened: (0, 0) to
    // (10, 0) moved by 2 runs from (2, 0) to (12, 0). Coinciding points have no direction and are
    // not moved.
    const GDGVector direction = GDGVectorSub(b, a);
    const double l = GDGVectorLength(direction);
    const GDGVector shift = l > 0 ? GDGVectorScale(direction, d / l) : GDGVector{};
    return GDGLineSet(GDGVectorAdd(a, shift), direction);
}

// Shows a proportion as two segments, start to new point and new point to end, shifted against
// each other. With start 0, end 10, point 5 and gap 1 they run from 1 to 6 and from 4 to 9.
void marks_between(const show_info_rec& r, D2con_d2_viewport* vp, const GDGVector& start, const GDGVector& end,
                   const Placed_point& first)
{
    const double g = model_length(*first.world, vp, gap_pixels);
    // Below 0 this segment points away from the end, so the sign changes and the shift still goes
    // towards the end. The next line does the same for values above 1.
    d2con_show_draw_line(moved_segment(start, first.p, r.value < 0 ? -g : g), r.object1, vp, 0);
    d2con_show_draw_line(moved_segment(first.p, end, r.value > 1 ? g : -g), r.object1, vp, 0);
}

void marks_on_circle(const show_info_rec& r, D2con_d2_viewport* vp, const Placed_point& first)
{
    const world_2d_rec* world = nullptr;
    const D2con_cir_rec* c = circle_of(r.data1, &world);
    if (c == nullptr)
        return;
    const double g = model_length(*world, vp, gap_pixels);
    const double radius = std::fabs(c->radius);
    // The inner circle would have a radius of zero or less.
    if (radius <= g)
        return;
    const bool absolute = flag_of(r.data2);
    const bool reversed = c->is_reversed() && !absolute && !c->inverted;
    const GDGArc outer = concentric(*c, radius + g, *world);
    const GDGArc inner = concentric(*c, radius - g, *world);
    const bool at_start = first.p == c->start_point();
    const bool at_end = first.p == c->end_point();
    // The new point lies on the seam of a closed circle, so one of the two parts is the whole turn
    // and the other is empty. A value of 0 shows the outer circle, 1 the inner one.
    if (at_start && at_end) {
        d2con_show_draw_arc(r.value < 0.00001 ? outer : inner, r.object1, vp, 0);
        return;
    }
    // Only an absolute value on a full circle uses the ends of the concentric copies; otherwise
    // the ends come from the circle itself.
    const bool relative = !absolute || c->arc;
    if (!at_start) {
        const GDGVector p = relative ? (reversed ? c->point_at(0.0) : c->start_point()) : outer.point_at(0.0);
        // The outer arc is the part before the new point. On a real arc a value below 0 puts the
        // point before the start, which turns the trimming round; a reversed circle turns it once
        // more.
        d2con_show_draw_arc(trimmed(outer, p, first.p, reversed != (c->arc && r.value < 0)), r.object1, vp, 0);
    }
    if (!at_end) {
        const GDGVector p = relative ? (reversed ? c->point_at(1.0) : c->end_point()) : inner.point_at(1.0);
        // The inner arc is the part after the new point, and here a value above 1 on a real arc
        // turns the trimming.
        d2con_show_draw_arc(trimmed(inner, first.p, p, reversed != (c->arc && r.value > 1)), r.object1, vp, 0);
    }
}

// Same division as on the circle, without its handling of a reversed curve or an absolute value.
void marks_on_ellipse(const show_info_rec& r, D2con_d2_viewport* vp, const Placed_point& first)
{
    const world_2d_rec* world = nullptr;
    const D2con_ellips_rec* e = ellipse_of(r.data1, &world);
    if (e == nullptr)
        return;
    const double g = model_length(*world, vp, gap_pixels);
    GDGElliptic outer, inner;
    // The gap has to be smaller than the minor radius for the inner ellipse; the offset itself may
    // also fail, and then neither part is drawn.
    if (std::fabs(e->min_radius) <= g || !concentric_ellipse(*e, g, &outer) || !concentric_ellipse(*e, -g, &inner))
        return;
    const bool at_start = first.p == e->start_point();
    const bool at_end = first.p == e->end_point();
    if (at_start && at_end) {
        d2con_show_draw_elliptic_arc(r.value < 0.00001 ? outer : inner, r.object1, vp, 0);
        return;
    }
    // The trimming needs points on the offset ellipse, so both ends are projected onto it first.
    // Only a real arc with a value below 0 is trimmed the other way round.
    if (!at_start)
        d2con_show_draw_elliptic_arc(trimmed(outer, outer.project_point(e->start_point(), false),
                                             outer.project_point(first.p, false), e->arc && r.value < 0),
                                     r.object1, vp, 0);
    if (!at_end)
        d2con_show_draw_elliptic_arc(trimmed(inner, inner.project_point(first.p, false),
                                             inner.project_point(e->end_point(), false), e->arc && r.value > 1),
                                     r.object1, vp, 0);
}

}  // namespace

// All modes need the new point. Mode 18 takes two point objects as the ends, mode 19 takes them
// from a line, and modes 20 and 21 measure on a circle or an ellipse.
void d2con_show_mark(show_info_rec* record)
{
    const show_info_rec& r = *record;
    const Show_scope scope(r);
    D2con_d2_viewport* vp = scope.viewport();
    if (vp == nullptr)
        return;
    Placed_point first;
    if (!point_of(r.object1, &first))
        return;
    switch (r.mode) {
    case 18: {
        Placed_point a, b;
        if (point_of(static_cast<Zor_object*>(const_cast<void*>(r.data1)), &a) &&
            point_of(static_cast<Zor_object*>(const_cast<void*>(r.data2)), &b))
            marks_between(r, vp, a.p, b.p, first);
        return;
    }
    case 19: {
        const world_2d_rec* world = nullptr;
        if (const D2con_line_rec* line = line_of(r.data1, &world))
            marks_between(r, vp, line->start_point(), line->end_point(), first);
        return;
    }
    case 20: marks_on_circle(r, vp, first); return;
    case 21: marks_on_ellipse(r, vp, first); return;
    // Nor has a proportion of a contour or a spline.
    case 22:
    case 23: return;
    default: return;
    }
}

// ---- drawing in a world or in the window --------------------------------------------------------

void d2con_show_draw_line(const GDGLine& line, Zor_object* object, Zor_viewport_window* window, double thickness)
{
    auto* vp = dynamic_cast<D2con_d2_viewport*>(window);
    if (vp == nullptr)
        return;
    GDGLine shown = line;
    if (object != nullptr) {
        GDGMatrix m;
        if (!window_matrix(object, vp, &m))
            return;
        shown = GDGLineSet(GDGMatrixTransformPoint(m, line.start_point()), GDGVector{});
        // The direction is rebuilt from the two transformed ends, so the shift contained in the
        // matrix does not enter it. The start has to be set before, since it is subtracted here.
        shown.s_vec = GDGVectorSub(GDGMatrixTransformPoint(m, line.end_point()), shown.start);
    }
    d2con_draw_line_arrowed(d2con_arrow_output_of(vp), shown, false, thickness);
}

// With an object the arc is transformed from that object's world to the window; with null it must
// already be in window coordinates.
void d2con_show_draw_arc(const GDGArc& arc, Zor_object* object, Zor_viewport_window* window, double thickness)
{
    auto* vp = dynamic_cast<D2con_d2_viewport*>(window);
    if (vp == nullptr)
        return;
    GDGArc shown = arc;
    if (object != nullptr) {
        GDGMatrix m;
        if (!window_matrix(object, vp, &m))
            return;
        shown.transform(m);
    }
    // The driver draws an arc counter-clockwise on the screen from its
    // first point to its second: an arc that runs the other way is given
    // with its ends swapped. A quarter of any arc tells the sense.
    const GDGVector c = shown.center, p = shown.point_at(0.0), q = shown.point_at(0.25);
    // Because y grows downwards, a positive cross product means clockwise on the screen: from (1,
    // 0) to (0, 1) around the origin gives 1. A quarter of the arc stays within 90 degrees, so the
    // sign is not ambiguous.
    const bool clockwise = (p.x - c.x) * (q.y - c.y) - (p.y - c.y) * (q.x - c.x) > 0;
    d2con_draw_arc_arrowed(d2con_arrow_output_of(vp), shown, clockwise, false, thickness);
}

void d2con_show_draw_elliptic_arc(const GDGElliptic& arc, Zor_object* object, Zor_viewport_window* window,
                                  double)
{
    auto* vp = dynamic_cast<D2con_d2_viewport*>(window);
    if (vp == nullptr || vp->output().driver == nullptr)
        return;
    // Without an object the points are window pixels already and pass through the identity
    // unchanged.
    GDGMatrix m = GDGMatrix::identity();
    if (object != nullptr && !window_matrix(object, vp, &m))
        return;
    // As window segments: the window turns and mirrors the ellipse, which
    // its points follow whatever the sense of the arc.
    constexpr int pieces = 64;
    // One point more than pieces, since both ends are included; on a closed ellipse the last point
    // meets the first.
    Point points[pieces + 1];
    for (int i = 0; i <= pieces; ++i) {
        const GDGVector q = GDGMatrixTransformPoint(m, arc.point_at(static_cast<double>(i) / pieces));
        points[i] = {q.x, q.y};
    }
    vp->output().driver->polyline(points, pieces + 1);
}

void d2con_show_install()
{
    // The functions are assigned by position, so their order has to match the order of the fields
    // in the table: distance, angle, radius, mark.
    show_info_default_ops() = {d2con_show_distance, d2con_show_angle, d2con_show_radius, d2con_show_mark};
}
