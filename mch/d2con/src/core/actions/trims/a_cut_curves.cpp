// Circles and ellipses (full or arcs) turned in place into the arc between
// two points or, for circles, between two angles. The curve is the victim
// of the action; the ends of the new arc are kept as result points 1
// (start) and 3 (end). An end that coincides with one of the given points
// is kept but not drawn.

#include "actions/common/a_action.h"
#include "actions/circles/a_circle.h"
#include "actions/trims/a_trim.h"

#include "d2con_core/s_geometry_check.h"
#include "d2con_core/s_effect_recheck.h"
#include "d23bs_core/o_angle.h"

#include "dbm/zor_object.h"
#include "gdglib/gdg_tolerance.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_ellips.h"
#include "d2con_core/d2con_classes_actions_circle.h"
#include "d2con_core/d2con_classes_actions_ellips.h"

#include <cmath>

namespace {

// The effect numbers under which both circle commands and the ellipse command keep the ends of the
// new arc.
constexpr int16_t start_point_nr = 1;
constexpr int16_t end_point_nr = 3;

void same_points(zor_boolean& ok)
{
    d2con_report(21, "2 Points are the same", ok);
}

// True when q lies within the point tolerance of p1 or p2. The commands pass this on as the hide
// flag of an end point, so a point the user already has is not drawn twice.
bool is_given(const GDGVector& q, const GDGVector& p1, const GDGVector& p2)
{
    return !gdg_points_differ(q, p1) || !gdg_points_differ(q, p2);
}

// A sweep of zero counts as the full turn in the curve's orientation.
template <class Curve>
void zero_sweep_as_full_turn(Curve& curve)
{
    // Only an exact zero is replaced, so a very small arc keeps its sweep. The sign follows
    // signum, which keeps the running direction of the curve.
    if (std::fabs(curve.arc_angle) == 0.0)
        curve.arc_angle = curve.signum ? GDG_2PI : -GDG_2PI;
}

// Brings an angle into [0, 2 pi), the range that the single correction of the sweep in the cut on
// angles relies on.
double normalized(double a)
{
    double r = std::fmod(a, GDG_2PI);
    // fmod keeps the sign of its first argument: -pi/2 stays -pi/2 and becomes 3 pi/2 here.
    if (r < 0.0)
        r += GDG_2PI;
    // A tiny negative remainder such as -1e-20 rounds to exactly 2 pi when the turn is added,
    // which would fall outside the range.
    return r >= GDG_2PI ? 0.0 : r;
}

// The normalized value of an angle parameter; one without a record counts as 0.
double angle_of(Zor_action* action, zor_node_rec* node)
{
    const D23bs_an_rec* a = zor_par_record<D23bs_angle>(action, node);
    return a != nullptr ? normalized(a->get_value()) : 0.0;
}

// Checks the parameter through its record first, then gives the object itself, which is needed to
// open the geometry for writing. The result can be null, so callers test it besides ok.
D2con_circle* victim_circle(Zor_action* action, zor_node_rec* node, zor_boolean& ok)
{
    if (d2con_circle_par(action, node, ok) == nullptr)
        return nullptr;
    return dynamic_cast<D2con_circle*>(action->select_obj_par(node));
}

}  // namespace

void D2con_circle_cutonpoints::EXECUTE(zor_boolean& ok)
{
    D2con_circle* c = victim_circle(this, &n_d2con_circle_cutonpoints_c, ok);
    const D2con_point_rec* p1 = d2con_point_par(this, &n_d2con_circle_cutonpoints_p1, ok);
    const D2con_point_rec* p2 = d2con_point_par(this, &n_d2con_circle_cutonpoints_p2, ok);
    if (!ok || c == nullptr || p1 == nullptr || p2 == nullptr)
        return;
    const GDGVector a = p1->get_point(), b = p2->get_point();
    // Refused before the record is opened, so the circle is still untouched when the points
    // coincide.
    if (!gdg_points_differ(a, b)) {
        same_points(ok);
        return;
    }
    const bool clockwise = select_enum_par(&n_d2con_circle_cutonpoints_counter) == &n_d2con_counter_clockwise;
    Zor_key key;
    D2con_cir_rec* rec = c->access_geo(key);
    zero_sweep_as_full_turn(*rec);
    // A copy, because set_ends reads the uncut circle while it overwrites the record.
    GDGArc full = *rec;
    if (clockwise)
        rec->set_ends(full, b, a);
    else
        rec->set_ends(full, a, b);
    rec->update_arc_flag();
    d2con_store_arc_end_point(this, *rec, 2, end_point_nr, is_given(rec->end_point(), a, b));
    d2con_store_arc_end_point(this, *rec, 0, start_point_nr, is_given(rec->start_point(), a, b));
    c->update_geo(key, false);
    // A cut piece of a contour or plane reshapes it.
    (void)d2con_recheck_effect_result(c, false);
}

// Unlike the cut on points, this sets start and sweep directly, so the circle's earlier extent
// plays no part.
void D2con_circle_cutonangles::EXECUTE(zor_boolean& ok)
{
    D2con_circle* c = victim_circle(this, &n_d2con_circle_cutonangles_c, ok);
    if (!ok || c == nullptr)
        return;
    const double a1 = angle_of(this, &n_d2con_circle_cutonangles_start);
    const double a2 = angle_of(this, &n_d2con_circle_cutonangles_sector);
    // Equal angles would give a sweep of zero, which names no arc.
    if (gdg_is_equal_angle(a1, a2)) {
        same_points(ok);
        return;
    }
    const bool clockwise = select_enum_par(&n_d2con_circle_cutonangles_counter) == &n_d2con_counter_clockwise;
    // The choice swaps the ends. With a1 = 30 and a2 = 120 degrees the arc starts at 30 and sweeps
    // 90; swapped, it starts at 120 and sweeps -90 + 360 = 270.
    const double from = clockwise ? a2 : a1;
    double sweep = clockwise ? a1 - a2 : a2 - a1;
    // Both angles lie in [0, 2 pi), so one added turn is enough.
    if (sweep < 0.0)
        sweep += GDG_2PI;
    Zor_key key;
    D2con_cir_rec* rec = c->access_geo(key);
    rec->start_angle = from;
    rec->arc_angle = sweep;
    // Orientation and arc flag are brought up to date only after both angles are set, and before
    // the ends are taken from the record.
    rec->update_orientation();
    rec->update_arc_flag();
    // No points were given that an end could coincide with, so neither end is hidden.
    d2con_store_arc_end_point(this, *rec, 2, end_point_nr, false);
    d2con_store_arc_end_point(this, *rec, 0, start_point_nr, false);
    c->update_geo(key, false);
    (void)d2con_recheck_effect_result(c, false);
}

void D2con_ellips_cutonpoints::EXECUTE(zor_boolean& ok)
{
    const D2con_ellips_rec* e = d2con_ellips_par(this, &n_d2con_ellips_cutonpoints_e, ok);
    const D2con_point_rec* p1 = d2con_point_par(this, &n_d2con_ellips_cutonpoints_p_1, ok);
    const D2con_point_rec* p2 = d2con_point_par(this, &n_d2con_ellips_cutonpoints_p_2, ok);
    auto* object = dynamic_cast<D2con_ellips*>(select_obj_par(&n_d2con_ellips_cutonpoints_e));
    if (!ok || e == nullptr || p1 == nullptr || p2 == nullptr || object == nullptr)
        return;
    const GDGVector a = p1->get_point(), b = p2->get_point();
    if (!gdg_points_differ(a, b)) {
        same_points(ok);
        return;
    }
    // The arc is found on a copy, so that a refused one leaves the ellipse
    // as it was.
    GDGElliptic arc = *e;
    zero_sweep_as_full_turn(arc);
    const GDGElliptic full = arc;
    int16_t status = 0;
    // There is no choice of direction here: the arc is asked for from the first point to the
    // second.
    arc.set_ends(full, a, b, status);
    if (!d2con_report_geometry_check(status)) {
        ok = false;
        return;
    }
    Zor_key key;
    D2con_ellips_rec* rec = object->access_geo(key);
    // Only the geometric base is assigned; the other members of the record, such as its world,
    // stay as they were.
    static_cast<GDGElliptic&>(*rec) = arc;
    rec->arc = arc.is_arc();
    // End points are stored only for a real arc, and are read from the record after it has taken
    // the new geometry.
    if (rec->arc) {
        d2con_store_cut_point(this, start_point_nr, nullptr, *rec, rec->start_point(), is_given(rec->start_point(), a, b));
        d2con_store_cut_point(this, end_point_nr, nullptr, *rec, rec->end_point(), is_given(rec->end_point(), a, b));
    }
    object->update_geo(key, false);
    (void)d2con_recheck_effect_result(object, false);
}
