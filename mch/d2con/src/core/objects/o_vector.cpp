/*
 * Builds vector objects, which are flagged to write their value, and answers the node events sent
 * to them. A mirror event turns to the action that made the vector and stores an inverse of its
 * angle there, so the change sits in the construction and not in the vector's own record. Other
 * events go to the colour handler first.
 */
#include "d2con_core/o_vector.h"

#include "d2con_core/s_create.h"

#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_viewports.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"

namespace {

// The angle parameter of the actions whose vectors turn.
zor_node_rec* turning_angle_of(const zor_node_rec* action_node)
{
    if (action_node == &n_d2con_vector_rotator)
        return &n_d2con_vector_rotator_a;
    if (action_node == &n_d2con_vector_transrotato)
        return &n_d2con_vector_transrotato_a;
    if (action_node == &n_d2con_vector_transmirlin)
        return &n_d2con_vector_transmirlin_a;
    // Null tells invert_creator_angle that the vector was made without an angle, so there is
    // nothing to invert.
    return nullptr;
}

}  // namespace

D2con_vector::D2con_vector(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                           zor_node_rec* type)
    : D2con_record_object(basket, creator, unique_nr, id, type)
{
    set_flag(flag_write_value, true);
}

void D2con_vector::invert_creator_angle()
{
    Zor_action* creator = get_is_created_by();
    zor_node_rec* angle_node = creator != nullptr ? turning_angle_of(creator->get_node()) : nullptr;
    if (angle_node == nullptr)
        return;
    Zor_object* angle = creator->select_obj_par(angle_node);
    if (angle == nullptr)
        return;
    // The inverse takes the present angle as its input and then replaces it in the creator; if
    // none can be made, the old angle stays.
    Zor_object* inverse = d2con_create_with_1par(&n_d23bs_angle_inverse, creator, 0, &n_d23bs_angle_inverse_a,
                                                 angle, false, true, false);
    if (inverse != nullptr)
        d2con_store_parameter(creator, inverse, angle_node);
}

zor_boolean D2con_vector::handle_node_event(zor_node_rec* node, void* data)
{
    D2con_copy_rec& vector = *record();
    if (node == &n_basic_basic_multi_purpos_mirror) {
        invert_creator_angle();
        return true;
    }
    if (d2con_colour_event(vector, node, data))
        return true;
    // Just these two nodes reach the common handler; the rest are reported as not handled.
    if (node == &n_basic_x_3d_viewport || node == &n_d2con_d2_multi_purpose_get_drawable)
        return d2con_common_object_event(this, &vector, node, data);
    return false;
}
