// What is measured on a circle: its centre, a point at a fraction of it,
// its radius and diameter, and the sweep of an arc.

#include "actions/common/a_action.h"
#include "actions/circles/a_circle.h"

#include "d2con_core/s_angles.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_prop.h"
#include "dbm/zor_object.h"
#include "gdglib/gdg_tolerance.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_angle.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_length.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_core/d2con_classes_actions_angle.h"
#include "d2con_core/d2con_classes_actions_compatibility.h"
#include "d2con_core/d2con_classes_actions_length.h"
#include "d2con_core/d2con_classes_actions_point.h"

namespace {

using Length_result = Zor_keyed_result<D23bs_length, &D23bs_length::access_val, &D23bs_length::update_val>;
using Angle_result = Zor_keyed_result<D23bs_angle, &D23bs_angle::access_val, &D23bs_angle::update_val>;

// The point takes over the circle's world because the coordinates handed in come from the circle's
// own record. Without a result object nothing is written and ok keeps its value.
void place_point(Zor_action* action, const D2con_cir_rec& circle, const GDGVector& at)
{
    D2con_result<D2con_point> result{action};
    if (!result)
        return;
    result->copy_world(circle);
    result->set_point(at);
}

// Shared by the radius and diameter actions, which differ in the factor alone: a stored radius of
// 5 gives 5 with factor 1 and 10 with factor 2. The radius is used as stored, with no scaling to
// the world here.
void measure_radius(Zor_action* action, zor_node_rec* node, double factor, zor_boolean& ok)
{
    const D2con_cir_rec* c = d2con_circle_par(action, node, ok);
    if (c == nullptr)
        return;
    if (Length_result result{action})
        result->set_value(factor * c->radius);
}

}  // namespace

// The input may sit under either of two parameters, so the second is tried when the first is
// empty. What is done next depends on the element's record type, not on the parameter it came
// from.
void D2con_point_centrecircle::EXECUTE(zor_boolean& ok)
{
    Zor_object* element = select_obj_par(&n_d2con_point_centrecircle_el_c);
    if (element == nullptr)
        element = select_obj_par(&n_d2con_point_centrecircle_el_e);
    if (!ok)
        return;
    // The ellipse is tried before the circle. The record is looked up first, but its centre is
    // read after eval(), so the point follows the evaluated element.
    if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(element)) {
        ok = element->eval();
        d2con_check_drawables(ok, {{const_cast<D2con_ellips_rec*>(e), element}});
        if (ok)
            d2con_place_point(this, *e, e->center);
        return;
    }
    // A missing element ends up here as well and is reported like one of the wrong type.
    const D2con_cir_rec* c = element != nullptr ? zor_record_of<D2con_circle>(element) : nullptr;
    if (c == nullptr) {
        d2con_report_wrong_type(ok);
        return;
    }
    ok = element->eval();
    d2con_check_drawables(ok, {{const_cast<D2con_cir_rec*>(c), element}});
    if (ok)
        place_point(this, *c, c->center);
}

void D2con_point_pointofcircl::EXECUTE(zor_boolean& ok)
{
    const D2con_cir_rec* c = d2con_circle_par(this, &n_d2con_point_pointofcircl_c, ok);
    if (c == nullptr)
        return;
    const D23bs_prop_rec* prop = zor_record_of<D23bs_prop>(select_obj_par(&n_d2con_point_pointofcircl_p));
    // A missing proportion counts as 0, the start of the curve. The value is not limited to 0..1
    // here.
    const double p = prop != nullptr ? prop->get_prop() : 0.0;
    GDGArc along = *c;
    // With the relative choice the circle's own start and signed sweep are used. With any other
    // choice the fraction runs over a curve built afresh, so 0.25 on a full circle lies a quarter
    // turn from the world's x direction.
    if (select_enum_par(&n_d2con_point_pointofcircl_abs_or_rel) != &n_d2con_abs_or_rel_relative) {
        // Counter-clockwise from the world's x direction, or the arc from
        // its start over its middle to its end.
        along.set(c->center, c->radius, d2con_world_rotation(*c), 0.0, GDG_2PI);
        // An arc is rebuilt through its start, middle and end. If no circle is found through them,
        // the full turn set above stays in use.
        if (c->arc) {
            bool found = false;
            GDGArc through;
            GDGArcThrough3Points(through, c->start_point(), c->pm(), c->end_point(), false, true,
                                 d2con_world_rotation(*c), found);
            if (found)
                along = through;
        }
    }
    GDGVector at;
    along.point_at_fraction(at, p);
    place_point(this, *c, at);
}

void D2con_length_radius::EXECUTE(zor_boolean& ok)
{
    measure_radius(this, &n_d2con_length_radius_c, 1.0, ok);
}

void D2con_length_diam::EXECUTE(zor_boolean& ok)
{
    measure_radius(this, &n_d2con_length_diam_c, 2.0, ok);
}

// The sweep as stored: signed, not wrapped (a full circle gives 2 pi).
void D2con_angle_ofarc::EXECUTE(zor_boolean& ok)
{
    // The result is in radians and keeps the sign of the stored sweep, so code that needs a plain
    // size must take the absolute value itself.
    const D2con_cir_rec* c = d2con_circle_par(this, &n_d2con_angle_ofarc_c, ok);
    if (c == nullptr)
        return;
    if (Angle_result result{this})
        result->set_value(c->arc_angle);
}
