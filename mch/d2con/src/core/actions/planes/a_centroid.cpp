// The centre of gravity of a contour or a plane, of its area or of its
// boundary lines, as a point; and the world in that centre along the
// principal axes.

#include "actions/common/a_action.h"

#include "d2con_core/o_contour.h"
#include "d2con_core/o_plane.h"
#include "d2con_core/s_section_curves.h"

#include "d2con_values/s_world_2d_rec.h"

#include "dbm/zor_object.h"
#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_section.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_world.h"
#include "d2con_core/d2con_classes_actions_point.h"
#include "d2con_core/d2con_classes_actions_world.h"

#include <cmath>

namespace {

struct Shape {
    Zor_object* object = nullptr;
    g2d_drawable* drawable = nullptr;
};

Shape shape_par(Zor_action* action, zor_node_rec* contour_node, zor_node_rec* plane_node)
{
    Shape s;
    s.object = action->select_obj_par(contour_node);
    if (s.object == nullptr)
        s.object = action->select_obj_par(plane_node);
    if (auto* contour = dynamic_cast<D2con_contour*>(s.object))
        s.drawable = contour->record();
    else if (auto* plane = dynamic_cast<D2con_plane*>(s.object))
        s.drawable = plane->record();
    return s;
}

// The shape evaluated and checked, and its curves; false (the action
// failed) when there is none, message 75 when it encloses nothing.
bool shape_curves(Zor_action* action, zor_node_rec* enum_node, const Shape& shape, D2con_section_curves& curves,
                  bool& boundary, zor_boolean& ok)
{
    if (!ok)
        return false;
    if (shape.drawable == nullptr) {
        d2con_report_wrong_type(ok);
        return false;
    }
    ok = shape.object->eval();
    d2con_check_drawables(ok, {{shape.drawable, shape.object}});
    if (!ok)
        return false;
    boundary = action->select_enum_par(enum_node) == &n_d2con_area_boundary_boundary;
    if (d2con_section_curves(shape.object, boundary, curves) < 1) {
        d2con_report(75, "Contour is not closed", ok);
        return false;
    }
    return true;
}

double sign_of(double v) { return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0); }

}  // namespace

void D2con_point_centreofgrav::EXECUTE(zor_boolean& ok)
{
    const Shape shape = shape_par(this, &n_d2con_point_centreofgrav_el_c, &n_d2con_point_centreofgrav_el_p);
    D2con_section_curves curves;
    bool boundary = false;
    if (!shape_curves(this, &n_d2con_point_centreofgrav_area_boundary, shape, curves, boundary, ok))
        return;
    d2con_place_point(this, *shape.drawable, GDGSectionCentroid(boundary, curves.arrays(), curves.count()));
}

void D2con_world_principle::EXECUTE(zor_boolean& ok)
{
    const Shape shape = shape_par(this, &n_d2con_world_principle_el_c, &n_d2con_world_principle_el_p);
    D2con_section_curves curves;
    bool boundary = false;
    if (!shape_curves(this, &n_d2con_world_principle_area_boundary, shape, curves, boundary, ok))
        return;
    const world_2d_rec* base = d2con_world_record_of(shape.drawable->world);
    if (base == nullptr) {
        d2con_report_wrong_type(ok);
        return;
    }
    GDGVector centroid, first, second;
    GDGRegionPrincipalAxes(boundary, curves.arrays(), curves.count(), GDGZAxis, centroid, first, second);
    // An axis along -x has no sign of its own: it turns by nothing.
    const double angle = std::acos(std::fmax(-1.0, std::fmin(1.0, first.x))) * sign_of(first.y);
    D2con_result<D2con_world> result{this};
    if (!result)
        return;
    result->at_point_with_scale(*base, centroid, base->scale);
    result->set_angle(angle);
    result->rotated = true;
    result->update();
    result->base_world = shape.drawable->world;
    result->world = select_result();
}
