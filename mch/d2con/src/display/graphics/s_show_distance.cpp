/*
 * Draws the helper that shows which distance a value measures, as a pointer line from a reference
 * to the new point or as an arc with an arrowhead beside a curve. d2con_show_distance opens a
 * Show_scope, converts the two optional points to window coordinates and then branches on the
 * mode. Circles and ellipses go to functions of their own, which trim a concentric copy set off by
 * a fixed pixel gap. Several modes accept a bare point record in data2 instead of a second object,
 * so the meaning of the untyped data words depends on the mode and on which objects are present.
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

namespace {

// A point, or a world at its origin (the two worlds of a placement).
bool point_or_origin_of(Zor_object* o, Placed_point* out)
{
    // The point test comes first; only an object that is not a point is tried as a world.
    if (point_of(o, out))
        return true;
    const world_2d_rec* w = o != nullptr ? d2con_world_record_of(o) : nullptr;
    if (w == nullptr)
        return false;
    out->world = w;
    out->p = w->origin;
    return true;
}

// Draws the arc from the origin of the measurement to the new point, just outside the circle, and
// then an arrowhead at the new point's end.
void distance_on_circle(const show_info_rec& r, D2con_d2_viewport* vp)
{
    const world_2d_rec* world = nullptr;
    const D2con_cir_rec* c = circle_of(r.data1, &world);
    Placed_point first, second;
    if (c == nullptr || !point_of(r.object1, &first))
        return;
    const bool has_second = point_of(r.object2, &second);
    // Converting the pixel gap to model units keeps the helper equally far from the circle on the
    // screen at different zooms.
    const double g = model_length(*world, vp, gap_pixels);
    const bool absolute = flag_of(r.data2);
    // An absolute value ignores the circle's reversal, and an inverted circle does not count as
    // reversed either.
    const bool reversed = c->is_reversed() && !absolute && !c->inverted;
    const GDGArc x = concentric(*c, std::fabs(c->radius) + g, *world);
    // The new point lies on the start, so there is no distance to show.
    if (first.p == c->start_point())
        return;
    GDGVector origin;
    // Only an absolute value on a full circle is measured from the start of the concentric copy.
    // Otherwise the origin is the far end of a reversed circle, then the second point, then the
    // circle's start, in that order; the far end is passed over when the new point was made by the
    // length-on-element action.
    if (!absolute || c->arc) {
        if (reversed && !made_by(r.object1, &n_d2con_point_lengthonelem))
            origin = c->point_at(0.0);
        else if (has_second)
            origin = second.p;
        else
            origin = c->start_point();
    } else {
        origin = x.point_at(0.0);
    }
    // A negative value and a reversed circle each turn the trimming round, and together they
    // cancel: value 5 gives false on a forward circle and true on a reversed one, -5 the opposite.
    GDGArc shown = trimmed(x, origin, first.p, reversed != (r.value < 0));
    if (reversed) {
        // The arc runs the other way, the same points.
        shown.start_angle += shown.arc_angle;
        // Negated only after the start has moved by the old sweep: start 0.5 with sweep 1.0
        // becomes start 1.5 with sweep -1.0, which ends at 0.5.
        shown.arc_angle = -shown.arc_angle;
        // The angles were written directly, so the orientation has to be brought up to date before
        // the arc is drawn.
        shown.update_orientation();
    }
    d2con_show_draw_arc(shown, r.object1, vp, 0);
    const GDGVector tip = x.project_point(first.p, false);
    // The two cases are exact opposites. Zero counts with the negative values: on a forward circle
    // 0 gives true and 5 gives false.
    const bool sense = reversed ? r.value >= 0.00001 : r.value < 0.00001;
    (void)d2con_draw_arc_arrowhead(d2con_arrow_output_of(vp), window_point(*first.world, vp, tip),
                                   window_point(*world, vp, c->center), sense, sense, arrow_size, false);
}

// The same construction as on the circle, but the offset ellipse may not exist, and the second
// point is first projected onto it.
void distance_on_ellipse(const show_info_rec& r, D2con_d2_viewport* vp)
{
    const world_2d_rec* world = nullptr;
    const D2con_ellips_rec* e = ellipse_of(r.data1, &world);
    Placed_point first, second;
    if (e == nullptr || !point_of(r.object1, &first))
        return;
    const bool has_second = point_of(r.object2, &second);
    const double g = model_length(*world, vp, gap_pixels);
    const bool absolute = flag_of(r.data2);
    const bool reversed = e->is_reversed() && !absolute && !e->inverted;
    GDGElliptic x;
    if (!concentric_ellipse(*e, g, &x) || first.p == e->start_point())
        return;
    GDGVector origin;
    if (reversed && !made_by(r.object1, &n_d2con_point_lengthonelem))
        origin = e->point_at(0.0);
    else if (has_second)
        origin = x.project_point(second.p, false);
    else
        origin = e->start_point();
    const GDGVector p = x.project_point(first.p, false);
    const bool swapped = reversed != (r.value < 0);
    const GDGElliptic shown = trimmed(x, origin, p, swapped);
    d2con_show_draw_elliptic_arc(shown, r.object1, vp, 0);
    // The arrowhead ends at P, its tail 6 pixels back along the arc.
    const double length = shown.length();
    // The arrow's position below is a fraction of this length, so an empty arc has to leave before
    // the division.
    if (length <= 0)
        return;
    const double a = model_length(*world, vp, arrow_size);
    // P is the end of the shown arc, or its start when the trimming was swapped. For a length of
    // 30 and an arrow of 6 the tail lies at 24 / 30 = 0.8, or at 6 / 30 = 0.2.
    const double tail = swapped ? a / length : (length - a) / length;
    (void)d2con_draw_arrowhead(d2con_arrow_output_of(vp), window_point(*world, vp, shown.point_at(tail)),
                               window_point(*world, vp, p), true, arrow_size, false, false, 0.5);
}

}  // namespace

void d2con_show_distance(show_info_rec* record)
{
    const show_info_rec& r = *record;
    const Show_scope scope(r);
    D2con_d2_viewport* vp = scope.viewport();
    if (vp == nullptr)
        return;
    Placed_point first, second;
    const bool has_first = point_of(r.object1, &first);
    const bool has_second = point_of(r.object2, &second);
    // These stay at zero when their point is absent, so a case has to test has_first or
    // has_second, or replace v, before it uses them.
    Point u{}, v{};
    if (has_first)
        u = window_point(*first.world, vp, first.p);
    if (has_second)
        v = window_point(*second.world, vp, second.p);
    switch (r.mode) {
    case 0:
    case 1: {
        Placed_point reference = second;
        if (!has_second) {
            auto* rec = static_cast<const D2con_point_rec*>(r.data2);
            if (rec == nullptr || (reference.world = d2con_world_record_of(rec->world)) == nullptr)
                return;
            reference.p = rec->get_point();
            v = window_point(*reference.world, vp, reference.p);
        }
        if (!has_first)
            return;
        // A missing flag counts as set: only a flag that is present and false gives the direct
        // line without the corner.
        const bool via = r.data1 == nullptr || flag_of(r.data1);
        if (!via) {
            pointer_line(vp, v, u, gap_pixels);
            return;
        }
        // The new point in the axes of the reference's world.
        GDGVector p = first.p;
        first.world->intern_to_view(&p);
        reference.world->view_to_intern(&p);
        // The corner shares one coordinate with each point. For a reference (2, 3) and a new point
        // (7, 9), mode 0 gives (2, 9), so the pointer line spans 5 in x; mode 1 gives (7, 3), and
        // it spans 6 in y.
        const GDGVector k = r.mode == 0 ? GDGVector{reference.p.x, p.y, reference.p.z}
                                        : GDGVector{p.x, reference.p.y, reference.p.z};
        const Point kw = window_point(*reference.world, vp, k);
        dashed_line(r, vp, kw, v);
        pointer_line(vp, kw, u, gap_pixels);
        return;
    }
    case 2:
        // Mode 2 differs from the next two only in requiring the first data word.
        if (r.data1 == nullptr)
            return;
        [[fallthrough]];
    case 3:
    case 4: {
        if (!has_first)
            return;
        if (!has_second) {
            // A point no object holds (the corner of two lines) comes as
            // the second data word.
            auto* rec = static_cast<const D2con_point_rec*>(r.data2);
            const world_2d_rec* world = rec != nullptr ? d2con_world_record_of(rec->world) : nullptr;
            // Only mode 3 accepts the point record as a substitute; modes 2 and 4 need a real
            // second object.
            if (r.mode != 3 || world == nullptr)
                return;
            v = window_point(*world, vp, rec->get_point());
        }
        pointer_line(vp, v, u, gap_pixels);
        return;
    }
    case 5: {
        Placed_point a, b;
        if (point_or_origin_of(r.pair_object1, &a) && point_or_origin_of(r.pair_object2, &b))
            pointer_line(vp, window_point(*b.world, vp, b.p), window_point(*a.world, vp, a.p), 0);
        return;
    }
    case 6: {
        const world_2d_rec* world = nullptr;
        const D2con_line_rec* line = line_of(r.data1, &world);
        if (line == nullptr)
            return;
        const world_2d_rec* world2 = nullptr;
        const D2con_line_rec* line2 = r.data2 != nullptr ? line_of(r.data2, &world2) : nullptr;
        Point tip;
        // A second line takes precedence over the new point: its start becomes the tip, converted
        // with its own world.
        if (line2 != nullptr)
            tip = window_point(*world2, vp, line2->start_point());
        else if (has_first)
            tip = window_point(*world, vp, line->project_point(first.p, false));
        else
            return;
        // The second point counts only without a second line; in the remaining cases the distance
        // begins at the start of the first line.
        const GDGVector base = line2 == nullptr && has_second ? line->project_point(second.p, false)
                                                              : line->start_point();
        pointer_line(vp, window_point(*world, vp, base), tip, gap_pixels);
        return;
    }
    case 7: {
        const world_2d_rec* world = nullptr;
        const D2con_line_rec* line = line_of(r.data1, &world);
        if (line == nullptr || !has_first || !has_second)
            return;
        const GDGVector f1 = line->project_point(first.p, false), f2 = line->project_point(second.p, false);
        // The corner has the new point's offset from the line and the second point's position
        // along it. For a line on the x axis, first (7, 4) and second (2, 1), it is (2, 4), and
        // the pointer line runs from there to (7, 4).
        const GDGVector k = GDGVectorAdd(first.p, GDGVectorSub(f2, f1));
        // The corner falls on the second point when both lie equally far from the line; the dashed
        // leg would have no length.
        if (gdg_point_distance(k, second.p) < 0.0001) {
            pointer_line(vp, v, u, gap_pixels);
            return;
        }
        const Point kw = window_point(*first.world, vp, k);
        dashed_line(r, vp, kw, v);
        pointer_line(vp, kw, u, gap_pixels);
        return;
    }
    case 8: {
        const auto* vector = static_cast<const GDGVector*>(r.data1);
        if (vector == nullptr)
            return;
        Placed_point base = second;
        // The second data word changes its type here: with a second point it is an optional vector
        // added to the base, without one it must be a point record. The casts check nothing, so
        // the sender has to keep to this.
        if (has_second) {
            if (r.data2 != nullptr)
                base.p = GDGVectorAdd(base.p, *static_cast<const GDGVector*>(r.data2));
        } else {
            auto* rec = static_cast<const D2con_point_rec*>(r.data2);
            if (rec == nullptr || (base.world = d2con_world_record_of(rec->world)) == nullptr)
                return;
            base.p = rec->get_point();
        }
        pointer_line(vp, window_point(*base.world, vp, base.p),
                     window_point(*base.world, vp, GDGVectorAdd(base.p, *vector)), gap_pixels);
        return;
    }
    case 9: distance_on_circle(r, vp); return;
    case 10: distance_on_ellipse(r, vp); return;
    // A length along a contour or a spline has no helper of its own.
    case 11:
    case 12: return;
    default: return;
    }
}
