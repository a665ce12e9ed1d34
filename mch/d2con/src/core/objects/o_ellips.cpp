#include "d2con_core/o_ellips.h"

#include "d2con_core/s_create.h"

#include "d23bs_schema/d23bs_nodes.h"

#include "basic_schema/basic_nodes.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

namespace {

bool is_node(const zor_node_rec* node, const zor_node_rec& which)
{
    return node != nullptr && node->number == which.number;
}

// The mirror image of the construction keeps its look: the two points of an
// arc on an ellipse change places, and a rotation angle turns the other way
// (through a new hidden angle object that inverts the old one).
void mirror_construction(Zor_action* action)
{
    if (action == nullptr)
        return;
    zor_node_rec* kind = action->get_node();
    if (is_node(kind, n_d2con_ellips_arc2points)) {
        Zor_par* p1 = action->find_par(&n_d2con_ellips_arc2points_p_1);
        Zor_par* p2 = action->find_par(&n_d2con_ellips_arc2points_p_2);
        if (p1 == nullptr || p2 == nullptr)
            return;
        Zor_object* first = p1->get_object();
        Zor_object* second = p2->get_object();
        p1->set_object(second);
        p2->set_object(first);
    } else if (is_node(kind, n_d2con_ellips_angle2lengt)) {
        Zor_par* phi = action->find_par(&n_d2con_ellips_angle2lengt_phi);
        if (phi == nullptr || phi->get_object() == nullptr)
            return;
        Zor_object* inverse = d2con_create_with_1par(&n_d23bs_angle_inverse, nullptr, 0, &n_d23bs_angle_inverse_a,
                                                     phi->get_object(), false, false, true);
        if (inverse == nullptr)
            return;
        inverse->set_flag(flag_deleted, true);
        phi->set_object(inverse);
    }
}

}  // namespace

D2con_ellips::D2con_ellips(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                           zor_node_rec* type)
    : D2con_curve_object(basket, creator, unique_nr, id, type)
{
    set_flag(flag_write_value, true);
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
    D2con_ellips_rec& e = *record();
    if (node == &n_d23bs_iterate_setl) {
        if (data != nullptr)
            *static_cast<double*>(data) = e.length();
        return true;
    }
    if (node == &n_basic_basic_multi_purpos_mirror) {
        mirror_construction(get_is_created_by());
        return true;
    }
    return z_and_style_event(node, data, &n_d2con_ellips_axes);
}

// A skipped "axes" in a dialog means an ellipse without axes.
zor_boolean D2con_ellips_axes::SKIP(Zor_object*)
{
    set_enum(&n_d2con_withaxes_no_axes);
    return true;
}
