// Elliptic arcs: from a centre, an axis point and the arc's two ends, and
// the part of an existing ellipse between two points, which hides the
// ellipse it was cut from. An arc stands on its ends as effect points (1 the
// start, 3 the end), hidden where an end is one of the given points.

#include "actions/ellipses/a_ellips.h"

#include "d2con_core/s_absolute.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "d2con_schema/d2con_nodes_actions_ellips.h"
#include "d2con_core/d2con_classes_actions_ellips.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr int16_t start_effect = 1;
constexpr int16_t end_effect = 3;

// The effect point on an end of the result's arc; none for a full ellipse.
void end_effect_point(Zor_action* action, int16_t semantic_nr, bool at_start,
                      std::initializer_list<const D2con_point_rec*> given)
{
    const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(action->select_result());
    if (e == nullptr || !e->arc)
        return;
    D2con_point_rec end;
    end.copy_world(*e);
    end.set_point(at_start ? e->start_point() : e->end_point());
    bool on_given = false;
    for (const D2con_point_rec* p : given)
        on_given = on_given || (p != nullptr && p->get_point() == end.get_point());
    d2con_create_absolute_point(end, action, semantic_nr, on_given);
}

}  // namespace

void D2con_ellips_points4::EXECUTE(zor_boolean& ok)
{
    const D2con_ellips_centre c = d2con_ellips_centre_par(this, &n_d2con_ellips_points4_mp, true, ok);
    const D2con_point_rec* pax = d2con_ellips_point_par(this, &n_d2con_ellips_points4_pax, ok);
    const D2con_point_rec* pb = d2con_ellips_point_par(this, &n_d2con_ellips_points4_pb, ok);
    const D2con_point_rec* pe = d2con_ellips_point_par(this, &n_d2con_ellips_points4_pe, ok);
    if (pax == nullptr || pb == nullptr || pe == nullptr)
        return;
    const bool made = d2con_make_ellipse(this, c.point, ok, [&](GDGElliptic& e, int16_t& status) {
        e.set_axis_two_points(c.point->get_point(), pax->get_point(), pb->get_point(), pe->get_point(), status);
    });
    if (made)
        end_effect_point(this, end_effect, false, {pe});
}

void D2con_ellips_arc2points::EXECUTE(zor_boolean& ok)
{
    Zor_object* source = select_obj_par(&n_d2con_ellips_arc2points_e);
    const D2con_ellips_rec* e = d2con_ellips_par(this, &n_d2con_ellips_arc2points_e, ok);
    const D2con_point_rec* p1 = d2con_ellips_point_par(this, &n_d2con_ellips_arc2points_p_1, ok);
    const D2con_point_rec* p2 = d2con_ellips_point_par(this, &n_d2con_ellips_arc2points_p_2, ok);
    if (e == nullptr || p1 == nullptr || p2 == nullptr)
        return;
    const world_2d_rec* world = d2con_world_record_of(e->world);
    if (world != nullptr && !world->check_equal_scales()) {
        ok = false;
        return;
    }
    if (e->center == p1->get_point()) {
        d2con_report(121, "Center- and beginpoint are the same", ok);
        return;
    }
    if (e->center == p2->get_point()) {
        d2con_report(122, "Center- and endpoint are the same", ok);
        return;
    }
    GDGElliptic cut = *e;
    // A source without extent is cut from the full ellipse of its sense.
    if (cut.arc_angle == 0.0)
        cut.arc_angle = cut.signum ? 2.0 * M_PI : -2.0 * M_PI;
    const bool made = d2con_make_ellipse(this, e, ok, [&](GDGElliptic& result, int16_t& status) {
        result = cut;
        result.set_ends(p1->get_point(), p2->get_point(), status);
    });
    if (!made)
        return;
    // The source is hidden once, by the first execution.
    Zor_object* result = select_result();
    if (result != nullptr && !result->deleted_on() && first_exec_on() && source != nullptr)
        source->set_flag(flag_deleted, true);
    end_effect_point(this, start_effect, true, {p1, p2});
    end_effect_point(this, end_effect, false, {p1, p2});
}
