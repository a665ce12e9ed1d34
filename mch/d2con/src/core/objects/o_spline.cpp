#include "d2con_core/o_spline.h"



#include "basic_schema/basic_nodes_enums.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_spline.h"
#include "d2con_core/d2con_classes_objects.h"

namespace {

bool is_node(const zor_node_rec* node, const zor_node_rec& which)
{
    return node != nullptr && node->number == which.number;
}

// Deleting a spline cut from an element gives the element back.
void restore_cut_element(Zor_action* action)
{
    if (action == nullptr || !is_node(action->get_node(), n_d2con_spline_cutonpoints))
        return;
    Zor_par* sp = action->find_par(&n_d2con_spline_cutonpoints_sp);
    if (Zor_object* consumed = sp != nullptr ? sp->get_object() : nullptr)
        consumed->set_flag(flag_deleted, false);
}

}  // namespace

D2con_spline::D2con_spline(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                           zor_node_rec* type)
    : D2con_curve_object(basket, creator, unique_nr, id, type)
{
    set_flag(flag_write_value, true);
}

void D2con_spline::state_change(int signal)
{
    if (signal == delete_signal)
        restore_cut_element(get_is_created_by());
}

// A spline has no enumeration property.
void D2con_spline::SET_PROPERTY(zor_node_rec*, zor_node_rec*) {}

zor_boolean D2con_spline::GET_PROPERTY(zor_node_rec*, zor_node_rec*&)
{
    return false;
}

zor_boolean D2con_spline::IS_PROPERTY_SET(zor_node_rec* node)
{
    if (node == &n_d2con_spline_z)
        return z_is_set();
    return node == &n_d2con_spline_spec;
}

zor_boolean D2con_spline::handle_node_event(zor_node_rec* node, void* data)
{
    // No simple construction rebuilds a spline: a duplication's query 1 is
    // answered "no", and the event itself is not handled.
    if (node == &n_basic_basic_multi_purpos_duplicate) {
        struct Query {
            int16_t code;
            uint8_t answer;
        };
        if (auto* query = static_cast<Query*>(data); query != nullptr && query->code == 1)
            query->answer = 0;
        return false;
    }
    return z_and_style_event(node, data, nullptr);
}

// A skipped "spec" keeps the value it has.
zor_boolean D2con_spline_spec::SKIP(Zor_object*)
{
    Zor_key key;
    access_value(key);
    update_value(key);
    return true;
}
