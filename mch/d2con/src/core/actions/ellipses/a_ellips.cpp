// Full ellipses about a centre point: by an axis point and the other
// semi-axis, by a rotation and both semi-axes, by an axis point and a point
// on the ellipse, by two conjugate semi-diameters, and as the projection of
// a circle seen along a line. Lengths are scaled by the x scale of the
// centre's world; the rotation adds the world's angle.

#include "actions/ellipses/a_ellips.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/s_value_math.h"

#include "gdglib/gdg_records.h"
#include "d2con_schema/d2con_nodes_actions_ellips.h"
#include "d2con_core/d2con_classes_actions_ellips.h"

namespace {

// The two actions read the same three points, and conjugate decides what the last two mean: ends
// of two conjugate semi-diameters, or an axis end and a point on the curve.
void pointpoint(Zor_action* action, zor_node_rec* mp, zor_node_rec* p1_node, zor_node_rec* p2_node, bool conjugate,
                zor_boolean& ok)
{
    const D2con_ellips_centre c = d2con_ellips_centre_par(action, mp, true, ok);
    const D2con_point_rec* p1 = d2con_ellips_point_par(action, p1_node, ok);
    const D2con_point_rec* p2 = d2con_ellips_point_par(action, p2_node, ok);
    // The centre is not tested itself. This relies on d2con_ellips_centre_par clearing ok when it
    // finds none: d2con_ellips_point_par then returns null for both points, and the setter never
    // reaches c.point.
    if (p1 == nullptr || p2 == nullptr)
        return;
    d2con_make_ellipse(action, c.point, ok, [&](GDGElliptic& e, int16_t& status) {
        if (conjugate)
            e.set_conjugate_diameters(c.point->get_point(), p1->get_point(), p2->get_point(), status);
        else
            e.set_axis_and_point(c.point->get_point(), p1->get_point(), p2->get_point(), status);
    });
}

void projected_circle(Zor_action* action, zor_node_rec* mp, zor_node_rec* l_node, zor_node_rec* r_node,
                      bool horizontal, zor_boolean& ok)
{
    // Unlike the other constructions in these actions, the projection accepts a centre whose world
    // has unequal scales, hence the false.
    const D2con_ellips_centre c = d2con_ellips_centre_par(action, mp, false, ok);
    // The line is read only while ok holds, so a failed centre leaves it null and the next test
    // ends the action without a second report.
    const D2con_line_rec* line = ok ? d2con_line_par(action, l_node, ok) : nullptr;
    if (line == nullptr)
        return;
    const double r = c.scaled(action->select_obj_par(r_node));
    d2con_make_ellipse(action, c.point, ok, [&](GDGElliptic& e, int16_t& status) {
        // The world's angle goes in separately, 0 when the centre has no world, because the
        // ellipse's own rotation is left to set_projected to work out from the line.
        e.set_projected(c.point->get_point(), *line, r, c.rotation(), horizontal, status);
    });
}

}  // namespace

void D2con_ellips_pointlength::EXECUTE(zor_boolean& ok)
{
    const D2con_ellips_centre c = d2con_ellips_centre_par(this, &n_d2con_ellips_pointlength_mp, true, ok);
    const D2con_point_rec* p1 = d2con_ellips_point_par(this, &n_d2con_ellips_pointlength_p_1, ok);
    if (p1 == nullptr)
        return;
    // Only the second semi-axis is a length object and needs scaling; the first follows from the
    // distance between the centre and the axis point.
    const double b = c.scaled(select_obj_par(&n_d2con_ellips_pointlength_as_2));
    d2con_make_ellipse(this, c.point, ok, [&](GDGElliptic& e, int16_t& status) {
        e.set_axis_point(c.point->get_point(), p1->get_point(), b, status);
    });
}

void D2con_ellips_angle2lengt::EXECUTE(zor_boolean& ok)
{
    const D2con_ellips_centre c = d2con_ellips_centre_par(this, &n_d2con_ellips_angle2lengt_mp, true, ok);
    // No further point is read here whose null would reveal a failed centre, so the centre is
    // tested directly.
    if (c.point == nullptr)
        return;
    const D23bs_an_rec* phi = zor_record_of<D23bs_angle>(select_obj_par(&n_d2con_ellips_angle2lengt_phi));
    // A missing angle object counts as 0, and the sum is normalized because two valid angles can
    // add up to more than a full turn. An angle of 0.5 in a world turned by 0.25 gives 0.75;
    // without the angle object the ellipse just follows the world with 0.25.
    const double rotation = d23bs_normalize_angle((phi != nullptr ? phi->get_value() : 0.0) + c.rotation());
    const double a = c.scaled(select_obj_par(&n_d2con_ellips_angle2lengt_as_1));
    const double b = c.scaled(select_obj_par(&n_d2con_ellips_angle2lengt_as_2));
    d2con_make_ellipse(this, c.point, ok, [&](GDGElliptic& e, int16_t& status) {
        e.set(c.point->get_point(), rotation, a, b, status);
    });
}

void D2con_ellips_pointpoint::EXECUTE(zor_boolean& ok)
{
    pointpoint(this, &n_d2con_ellips_pointpoint_mp, &n_d2con_ellips_pointpoint_p_1, &n_d2con_ellips_pointpoint_p_2,
               false, ok);
}

void D2con_ellips_conjuncted_::EXECUTE(zor_boolean& ok)
{
    pointpoint(this, &n_d2con_ellips_conjuncted__mp, &n_d2con_ellips_conjuncted__pax1,
               &n_d2con_ellips_conjuncted__pax2, true, ok);
}

void D2con_ellips_horprojcirc::EXECUTE(zor_boolean& ok)
{
    projected_circle(this, &n_d2con_ellips_horprojcirc_mp, &n_d2con_ellips_horprojcirc_l,
                     &n_d2con_ellips_horprojcirc_r, true, ok);
}

void D2con_ellips_vertprojcir::EXECUTE(zor_boolean& ok)
{
    projected_circle(this, &n_d2con_ellips_vertprojcir_mp, &n_d2con_ellips_vertprojcir_l,
                     &n_d2con_ellips_vertprojcir_r, false, ok);
}
