#include "d2con_core/o_ellips.h"

#include "actions/trims/a_trim.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "services/trims/s_cut_circle.h"
#include "d2con_values/s_world_2d_rec.h"

#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "d23bs_schema/d23bs_nodes_actions_other.h"

#include "basic_schema/basic_nodes_enums.h"
#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_ellips.h"
#include "d2con_core/d2con_classes_objects.h"

#include <utility>

namespace {

bool is_node(const zor_node_rec* node, const zor_node_rec& which)
{
    return node != nullptr && node->number == which.number;
}

// An arc by its centre, axis point and ends keeps its extent in the
// mirror image: the begin point becomes the end point, and a new begin point
// stands where the old end is, seen from the centre in its world's axes with
// the first of the four sign combinations with which the arc evaluates.
// When none does, the arc keeps its points and the answer is false.
bool mirror_arc_by_points(D2con_ellips* ellipse, Zor_action* action)
{
    if (!ellipse->eval() || !ellipse->record()->arc)
        return true;
    Zor_par* mp = action->find_par(&n_d2con_ellips_points4_mp);
    Zor_par* pb = action->find_par(&n_d2con_ellips_points4_pb);
    Zor_par* pe = action->find_par(&n_d2con_ellips_points4_pe);
    const D2con_point_rec* centre = mp != nullptr ? zor_record_of<D2con_point>(mp->get_object()) : nullptr;
    if (centre == nullptr || pb == nullptr || pe == nullptr)
        return true;
    const GDGVector offset = ellipse->record()->end_point() - centre->get_point();
    double dx = offset.x, dy = offset.y;
    if (const world_2d_rec* w = d2con_world_record_of(centre->world))
        w->unscale_rotate_vector(offset.x, offset.y, &dx, &dy);
    Zor_object* old_begin = pb->get_object();
    Zor_object* old_end = pe->get_object();
    pe->set_object(old_begin);
    for (const auto& [sx, sy] : {std::pair{1.0, 1.0}, {1.0, -1.0}, {-1.0, 1.0}, {-1.0, -1.0}}) {
        Zor_object* trial = d2con_create_point_relative(mp->get_object(), sx * dx, sy * dy, false);
        if (trial == nullptr)
            continue;
        pb->set_object(trial);
        ellipse->uneval(false);
        if (ellipse->eval())
            return true;
        trial->set_flag(flag_deleted, true);
    }
    pb->set_object(old_begin);
    pe->set_object(old_end);
    ellipse->uneval(false);
    ellipse->eval();
    return false;
}

// The mirror image of the construction keeps its look: the two points of an
// arc on an ellipse change places, and a rotation angle turns the other way
// (through a new hidden angle object that inverts the old one).
bool mirror_construction(D2con_ellips* ellipse, Zor_action* action)
{
    if (action == nullptr)
        return true;
    zor_node_rec* kind = action->get_node();
    if (is_node(kind, n_d2con_ellips_arc2points)) {
        Zor_par* p1 = action->find_par(&n_d2con_ellips_arc2points_p_1);
        Zor_par* p2 = action->find_par(&n_d2con_ellips_arc2points_p_2);
        if (p1 == nullptr || p2 == nullptr)
            return true;
        Zor_object* first = p1->get_object();
        Zor_object* second = p2->get_object();
        p1->set_object(second);
        p2->set_object(first);
    } else if (is_node(kind, n_d2con_ellips_angle2lengt)) {
        Zor_par* phi = action->find_par(&n_d2con_ellips_angle2lengt_phi);
        if (phi == nullptr || phi->get_object() == nullptr)
            return true;
        Zor_object* inverse = d2con_create_with_1par(&n_d23bs_angle_inverse, nullptr, 0, &n_d23bs_angle_inverse_a,
                                                     phi->get_object(), false, false, true);
        if (inverse == nullptr)
            return true;
        inverse->set_flag(flag_deleted, true);
        phi->set_object(inverse);
    } else if (is_node(kind, n_d2con_ellips_points4)) {
        return mirror_arc_by_points(ellipse, action);
    }
    return true;
}

}  // namespace

D2con_ellips::D2con_ellips(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                           zor_node_rec* type)
    : D2con_curve_object(basket, creator, unique_nr, id, type)
{
    set_flag(flag_write_value, true);
}

// An arc that is taken back gives back the ellipse it was cut from.
void D2con_ellips::state_change(int signal)
{
    Zor_action* creator = get_is_created_by();
    if (signal == pre_delete_create_action)
        d2con_bring_back_trimmed_element(this);
    if (signal != pre_delete_create_action || creator == nullptr ||
        !is_node(creator->get_node(), n_d2con_ellips_arc2points))
        return;
    Zor_par* e = creator->find_par(&n_d2con_ellips_arc2points_e);
    if (Zor_object* source = e != nullptr ? e->get_object() : nullptr) {
        source->set_undeleted();
        source->eval();
    }
}

void D2con_ellips::SET_PROPERTY(zor_node_rec* node, zor_node_rec* field)
{
    if (node != &n_d2con_ellips_axes)
        return;
    if (field == &n_d2con_withaxes_with_axes)
        record()->axes = true;
    else if (field == &n_d2con_withaxes_no_axes)
        record()->axes = false;
    else
        mes_printf("axes_set_prop:%s!!!\n", field != nullptr && field->name != nullptr ? field->name : "");
}

zor_boolean D2con_ellips::GET_PROPERTY(zor_node_rec* node, zor_node_rec*& field)
{
    if (node != &n_d2con_ellips_axes)
        return false;
    field = record()->axes ? &n_d2con_withaxes_with_axes : &n_d2con_withaxes_no_axes;
    return true;
}

zor_boolean D2con_ellips::IS_PROPERTY_SET(zor_node_rec* node)
{
    if (node == &n_d2con_ellips_z)
        return z_is_set();
    return node == &n_d2con_ellips_spec || node == &n_d2con_ellips_axes;
}

zor_boolean D2con_ellips::handle_node_event(zor_node_rec* node, void* data)
{
    if (d2con_ellips_cut_event(this, node, data))
        return true;
    D2con_ellips_rec& e = *record();
    if (node == &n_d23bs_iterate_setl) {
        if (data != nullptr)
            *static_cast<double*>(data) = e.length();
        return true;
    }
    if (node == &n_basic_basic_multi_purpos_mirror)
        return mirror_construction(this, get_is_created_by());
    return z_and_style_event(node, data, &n_d2con_ellips_axes);
}

// A skipped "axes" in a dialog means an ellipse without axes.
zor_boolean D2con_ellips_axes::SKIP(Zor_object*)
{
    set_enum(&n_d2con_withaxes_no_axes);
    return true;
}
