// The points of an ellipse at a proportion of its parameter range and in a
// direction from its main axis.

#include "actions/common/a_action.h"

#include "d2con_core/s_angle_tests.h"
#include "d2con_core/s_curve_length.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_prop.h"

#include "gdglib/gdg_object.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_core/d2con_classes_actions_compatibility.h"

namespace {

// Whatever the parameter holds other than the relative node, even nothing, counts as absolute.
bool absolute_of(Zor_action* action, zor_node_rec* node)
{
    return action->select_enum_par(node) != &n_d2con_abs_or_rel_relative;
}

}  // namespace

void D2con_point_pointofellip::EXECUTE(zor_boolean& ok)
{
    const D2con_ellips_rec* e = d2con_ellips_par(this, &n_d2con_point_pointofellip_e, ok);
    if (e == nullptr)
        return;
    const D23bs_prop_rec* prop = zor_record_of<D23bs_prop>(select_obj_par(&n_d2con_point_pointofellip_p));
    // The object is built through a pointer to a local ellipse, so the const input record is not
    // what gets handed over to be reversed; the copy is declared first and outlives the object.
    GDGElliptic copy = *e;
    GDGObject object = gdg_object_of_elliptic(&copy);
    // Measured counter-clockwise when absolute.
    if (absolute_of(this, &n_d2con_point_pointofellip_abs_or_rel) && d2con_counts_reversed(e->arc_angle, e->inverted))
        object.reverse();
    // A missing proportion reads as 0, the start of the range in the direction chosen above.
    d2con_place_point(this, *e, object.point_at_fraction(prop != nullptr ? prop->get_prop() : 0.0));
}

void D2con_point_pointonellip::EXECUTE(zor_boolean& ok)
{
    const D2con_ellips_rec* e = d2con_ellips_par(this, &n_d2con_point_pointonellip_e, ok);
    if (e == nullptr)
        return;
    const D23bs_an_rec* a = zor_record_of<D23bs_angle>(select_obj_par(&n_d2con_point_pointonellip_a));
    // A missing angle reads as 0, the direction that the absolute or relative choice measures
    // from.
    const double alpha = d2con_normalized_angle(a != nullptr ? a->get_value() : 0.0);
    const GDGVector at =
        d2con_ellipse_point_at_angle(*e, absolute_of(this, &n_d2con_point_pointonellip_abs_or_rel), alpha);
    if (e->arc) {
        // On the arc: strictly within its counter-clockwise sweep from the
        // start point's direction to the end point's.
        const GDGVector from = e->start_point();
        const GDGVector to = e->end_point();
        // A start or end point lying on the centre gives no direction to bound the sweep, so the
        // test is passed over and the point accepted. Otherwise, with an arc from 350 to 10
        // degrees, a point at 0 passes and one at 180 is refused.
        const bool on_arc = GDGVectorIsNull(GDGVectorSub(from, e->center)) || GDGVectorIsNull(GDGVectorSub(to, e->center)) ||
                            d2con_direction_in_sector(at, e->center, from, to);
        if (!on_arc) {
            // Returning here leaves the result point unplaced by this execution.
            d2con_report(6, "Point is not on the arc", ok);
            return;
        }
    }
    d2con_place_point(this, *e, at);
}
