// Lines made from another line or a point and a direction: the parallel
// through a point, the parallel at a distance to the left or right, the
// perpendicular of a length at a point, the line from a point by an angle
// and a length, and the line from a point by an angle up to another line.

#include "actions/lines/a_line_common.h"

#include "d2con_core/s_curve_compute.h"
#include "d2con_core/s_globals.h"

#include "dbm/zor_par.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_core/d2con_classes_actions_line.h"

#include <cmath>

namespace {

// Lengths up to this size, of either sign, are refused. The perpendicular tests the scaled length,
// the line by an angle the value as entered.
constexpr double length_tolerance = 0.00001;

// The start of a line of vector v that has p at the given position.
GDGVector start_for(zor_node_rec* position, const GDGVector& p, const GDGVector& v)
{
    // With p = (10, 0) and v = (4, 0), the middle position starts the line at (8, 0) and the end
    // position at (6, 0). Any other value, null included, starts it at p.
    if (position == &n_d2con_bme_enu_middlev)
        return p - v * 0.5;
    if (position == &n_d2con_bme_enu_endv)
        return p - v;
    return p;
}

// The point and the line of an action, both read (and checked) before
// either is refused.
struct Point_and_line {
    const D2con_point_rec* p = nullptr;
    const D2con_line_rec* l = nullptr;
};

bool point_and_line(Zor_action* action, zor_node_rec* point, zor_node_rec* line, Point_and_line& in, zor_boolean& ok)
{
    in.l = d2con_line_par(action, line, ok);
    in.p = d2con_point_par(action, point, ok);
    // A status that was already false on entry refuses the inputs as well, even when both records
    // were found.
    return in.p != nullptr && in.l != nullptr && ok;
}

}  // namespace

// Moves the source by the vector from the foot of the perpendicular to the point. For a source
// from (0, 0) to (4, 0) and the point (1, 3), the foot is (1, 0) and the shift (0, 3), so the
// result starts at (0, 3). The point therefore lies on the carrier of the result but need not be
// its start.
void d2con_compute_line_parallel(Zor_action* action, D2con_line_rec& result, const D2con_point_rec& point,
                                 const D2con_line_rec& line, zor_boolean& ok, bool)
{
    result.copy_world(point);
    const GDGVector a = line.start_point();
    const GDGVector b = line.end_point();
    const GDGVector at = point.get_point();
    const GDGVector ab = b - a;
    const double ab2 = GDGVectorDot(ab, ab);
    // A source of zero length would divide by zero here, so its start serves as the foot.
    const GDGVector foot = ab2 > 0.0 ? a + ab * (GDGVectorDot(at - a, ab) / ab2) : a;
    if (!gdg_line_from_point_dir(result, a + (at - foot), line.s_vec))
        ok = false;
    else if (action != nullptr)
        d2con_apply_taken_over(action, result, line);
}

void D2con_line_parallel::EXECUTE(zor_boolean& ok)
{
    Point_and_line in;
    if (!point_and_line(this, &n_d2con_line_parallel_p, &n_d2con_line_parallel_l, in, ok))
        return;
    D2con_result<D2con_line> result{this};
    if (result)
        d2con_compute_line_parallel(this, *result.get(), *in.p, *in.l, ok, true);
}

void d2con_compute_line_parallellength(Zor_action* action, D2con_line_rec& result, const D2con_line_rec& line,
                                       double distance, const zor_node_rec* side, zor_boolean& ok, bool)
{
    // The left side is the default: any value other than right, null included, keeps the sign. A
    // distance of 5 to the right gives -5, and a negative distance swaps the sides.
    const double s = side == &n_d2con_lineleftright_lineright ? -distance : distance;
    result.assign_geometry(line);
    // Moving just the start shifts the whole line, since the direction vector stays that of the
    // source. A source of zero length has no normal and is not shifted.
    if (line.length() > 0.0)
        result.start = line.start + line.unit_normal() * s;
    if (action != nullptr)
        d2con_apply_taken_over(action, result, line);
    ok = true;
}

void D2con_line_parallellengt::EXECUTE(zor_boolean& ok)
{
    const D2con_line_rec* l = d2con_line_par(this, &n_d2con_line_parallellengt_l, ok);
    if (l == nullptr || !ok)
        return;
    // The distance is converted with the x scale alone, which is right for a line in any direction
    // only when both axes are scaled alike.
    if (!d2con_equal_scales(*l, ok))
        return;
    const double s = d2con_scaled_length(*l, select_obj_par(&n_d2con_line_parallellengt_le));
    D2con_result<D2con_line> result{this};
    if (result)
        d2con_compute_line_parallellength(this, *result.get(), *l, s, select_enum_par(&n_d2con_line_parallellengt_b),
                                          ok, true);
}

void D2con_line_perpendic::EXECUTE(zor_boolean& ok)
{
    Point_and_line in;
    if (!point_and_line(this, &n_d2con_line_perpendic_p, &n_d2con_line_perpendic_l, in, ok) ||
        !d2con_equal_scales(*in.p, ok))
        return;
    const D2con_point_rec* p = in.p;
    const D2con_line_rec* l = in.l;
    D2con_result<D2con_line> result{this};
    if (!result)
        return;
    const double length = d2con_scaled_length(*p, select_obj_par(&n_d2con_line_perpendic_le));
    // Tested before the result is written, so a refused length leaves the world and geometry of
    // the result alone.
    if (!(std::fabs(length) > length_tolerance)) {
        d2con_report(9, "Begin- and endpoint are the same", ok);
        return;
    }
    // Without a direction the source has no normal to follow; this case fails without a message.
    if (!(l->length() > 0.0)) {
        ok = false;
        return;
    }
    result->copy_world(*p);
    // A negative length points the perpendicular to the other side of the source. The position is
    // then applied along that reversed vector.
    const GDGVector v = l->unit_normal() * length;
    const GDGVector start = start_for(select_enum_par(&n_d2con_line_perpendic_pos), p->get_point(), v);
    ok = gdg_line_from_point_dir(*result.get(), start, v) ? ok : false;
}

void D2con_line_pointalfaleng::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p = d2con_point_par(this, &n_d2con_line_pointalfaleng_p, ok);
    if (p == nullptr || !ok)
        return;
    if (!d2con_equal_scales(*p, ok))
        return;
    D2con_result<D2con_line> result{this};
    if (!result)
        return;
    Zor_object* le = select_obj_par(&n_d2con_line_pointalfaleng_l);
    if (!(std::fabs(d2con_length_value(le)) > length_tolerance)) {
        d2con_report(9, "Begin- and endpoint are the same", ok);
        return;
    }
    result->copy_world(*p);
    // The angle is measured from the x axis of the point's world, as its rotation is already in
    // the direction. A negative length runs the line the opposite way.
    const GDGVector v = d2con_direction(*p, select_obj_par(&n_d2con_line_pointalfaleng_w)) *
                        d2con_scaled_length(*p, le);
    const GDGVector start = start_for(select_enum_par(&n_d2con_line_pointalfaleng_ref), p->get_point(), v);
    // Success keeps the earlier status and does not set it to true.
    ok = result->set_two_points(start, start + v) ? ok : false;
}

void D2con_line_angleuptoline::EXECUTE(zor_boolean& ok)
{
    Point_and_line in;
    if (!point_and_line(this, &n_d2con_line_angleuptoline_p, &n_d2con_line_angleuptoline_l, in, ok))
        return;
    D2con_result<D2con_line> result{this};
    if (!result)
        return;
    // No length is converted here, so equal scales are not required: the meeting point with the
    // target fixes the length.
    d2con_line_up_to(*result.get(), *in.p, in.p->get_point(),
                     d2con_direction(*in.p, select_obj_par(&n_d2con_line_angleuptoline_a)), *in.l, ok);
}

void D2con_line_parallel_l::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    Zor_object_par::POST_ACTION(action, reason);
    // The object may be null: the call then just clears the take-over switches, so a later EXECUTE
    // applies nothing from an earlier source.
    d2con_take_over_source(action, get_object());
}

void D2con_line_parallellengt_l::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    Zor_object_par::POST_ACTION(action, reason);
    // What is decided here is applied by d2con_compute_line_parallellength, after it has copied
    // the geometry of the source.
    d2con_take_over_source(action, get_object());
}

// An endless line needs no length from the user: giving the angle fills it
// with 10 from the start point.
void D2con_line_pointalfaleng_w::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    Zor_object_par::POST_ACTION(action, reason);
    d2con_default_endless_length(action, &n_d2con_line_pointalfaleng_w, &n_d2con_line_pointalfaleng_l,
                                 &n_d2con_line_pointalfaleng_ref);
}

void D2con_line_perpendic_l::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    Zor_object_par::POST_ACTION(action, reason);
    // The defaults are filled in for the dialog alone; with any other reason the length and
    // position stay as they were.
    if (reason != &dbm_pre_or_post_for_dialog)
        return;
    d2con_default_endless_length(action, &n_d2con_line_perpendic_l, &n_d2con_line_perpendic_le,
                                 &n_d2con_line_perpendic_pos);
}
