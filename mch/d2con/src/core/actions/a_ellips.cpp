// Full ellipses about a centre point: by an axis point and the other
// semi-axis, by a rotation and both semi-axes, by an axis point and a point
// on the ellipse, by two conjugate semi-diameters, and as the projection of
// a circle seen along a line. Lengths are scaled by the x scale of the
// centre's world; the rotation adds the world's angle.

#include "actions/a_action.h"

#include "d2con_core/o_ellips.h"
#include "d2con_core/s_geometry_check.h"
#include "d2con_core/s_globals.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/s_value_math.h"

#include "gdglib/gdg_records.h"

#include <functional>

namespace {

// The centre and the scale of its world, as every method reads them.
struct Centre {
    const D2con_point_rec* point = nullptr;
    const world_2d_rec* world = nullptr;

    double scaled(Zor_object* length) const
    {
        const double v = d2con_length_value(length);
        return world != nullptr ? world->scale_x_length(v) : v;
    }
    double rotation() const { return world != nullptr ? world->a : 0.0; }
};

// The centre point, checked as a drawable; all methods but the projections
// require equal scales on the axes of its world.
Centre centre_par(Zor_action* action, zor_node_rec* node, bool equal_scales, zor_boolean& ok)
{
    Centre c;
    c.point = d2con_point_par(action, node, ok);
    if (c.point == nullptr)
        return c;
    c.world = d2con_world_record_of(c.point->world);
    if (ok && equal_scales && c.world != nullptr && !c.world->check_equal_scales())
        ok = false;
    return c;
}

// The setter runs on a copy: an ellipse the geometry refuses keeps the
// result's old ellipse, and the status is reported.
void make_ellipse(Zor_action* action, const Centre& c, zor_boolean& ok,
                  const std::function<void(GDGElliptic&, int16_t&)>& set)
{
    if (!ok || c.point == nullptr)
        return;
    D2con_result<D2con_ellips> result{action};
    if (!result)
        return;
    GDGElliptic e = *result.get();
    int16_t status = 0;
    set(e, status);
    if (!d2con_report_geometry_check(status)) {
        ok = false;
        return;
    }
    static_cast<GDGElliptic&>(*result.get()) = e;
    result->arc = false;
    result->copy_world(*c.point);
}

const D2con_point_rec* point_of(Zor_action* action, zor_node_rec* node, zor_boolean& ok)
{
    return ok ? d2con_point_par(action, node, ok) : nullptr;
}

void pointpoint(Zor_action* action, zor_node_rec* mp, zor_node_rec* p1_node, zor_node_rec* p2_node, bool conjugate,
                zor_boolean& ok)
{
    const Centre c = centre_par(action, mp, true, ok);
    const D2con_point_rec* p1 = point_of(action, p1_node, ok);
    const D2con_point_rec* p2 = point_of(action, p2_node, ok);
    if (p1 == nullptr || p2 == nullptr)
        return;
    make_ellipse(action, c, ok, [&](GDGElliptic& e, int16_t& status) {
        if (conjugate)
            e.set_conjugate_diameters(c.point->get_point(), p1->get_point(), p2->get_point(), status);
        else
            e.set_axis_and_point(c.point->get_point(), p1->get_point(), p2->get_point(), status);
    });
}

void projected_circle(Zor_action* action, zor_node_rec* mp, zor_node_rec* l_node, zor_node_rec* r_node,
                      bool horizontal, zor_boolean& ok)
{
    const Centre c = centre_par(action, mp, false, ok);
    const D2con_line_rec* line = ok ? d2con_line_par(action, l_node, ok) : nullptr;
    if (line == nullptr)
        return;
    const double r = c.scaled(action->select_obj_par(r_node));
    make_ellipse(action, c, ok, [&](GDGElliptic& e, int16_t& status) {
        e.set_projected(c.point->get_point(), *line, r, c.rotation(), horizontal, status);
    });
}

}  // namespace

void D2con_ellips_pointlength::EXECUTE(zor_boolean& ok)
{
    const Centre c = centre_par(this, &n_d2con_ellips_pointlength_mp, true, ok);
    const D2con_point_rec* p1 = point_of(this, &n_d2con_ellips_pointlength_p_1, ok);
    if (p1 == nullptr)
        return;
    const double b = c.scaled(select_obj_par(&n_d2con_ellips_pointlength_as_2));
    make_ellipse(this, c, ok, [&](GDGElliptic& e, int16_t& status) {
        e.set_axis_point(c.point->get_point(), p1->get_point(), b, status);
    });
}

void D2con_ellips_angle2lengt::EXECUTE(zor_boolean& ok)
{
    const Centre c = centre_par(this, &n_d2con_ellips_angle2lengt_mp, true, ok);
    if (c.point == nullptr)
        return;
    const D23bs_an_rec* phi = zor_record_of<D23bs_angle>(select_obj_par(&n_d2con_ellips_angle2lengt_phi));
    const double rotation = d23bs_normalize_angle((phi != nullptr ? phi->get_value() : 0.0) + c.rotation());
    const double a = c.scaled(select_obj_par(&n_d2con_ellips_angle2lengt_as_1));
    const double b = c.scaled(select_obj_par(&n_d2con_ellips_angle2lengt_as_2));
    make_ellipse(this, c, ok, [&](GDGElliptic& e, int16_t& status) {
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
