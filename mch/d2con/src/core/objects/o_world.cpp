#include "d2con_core/o_world.h"

#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"

#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "runtime/fau.h"
#include "runtime/mes.h"

namespace {

// The two fixed worlds of a model never get an origin point of their own
// making: the model's start makes the first world's.
bool is_fixed_world(const Zor_object* world)
{
    const uint32_t number = world->get_unique_nr();
    return number == d2con_global_object_number(d2con_global::first_world) ||
           number == d2con_global_object_number(9);
}

}  // namespace

D2con_world_rec* D2con_world::access_geo(Zor_key& key)
{
    key.node = objval_node();
    auto* snapshot = new D2con_world_rec;
    key.old_value = snapshot;
    snapshot->COPY(record(), 0);
    return record();
}

void D2con_world::update_geo(Zor_key& key, zor_boolean record_edit)
{
    if (key.node != objval_node()) {
        fau_severe_error("You're updating this objval with the wrong key !");
        return;
    }
    const bool first = first_eval_on();
    d2con_update_objval(this, key, objval_node(), record_edit);
    if (!first) {
        auto* spec = static_cast<Zor_objval_node_spec*>(objval_node()->special);
        if (spec != nullptr && spec->instance != nullptr)
            static_cast<Zor_objval*>(spec->instance)->STATE_CHANGE(0, key.old_value, this);
    }
    delete key.old_value;
    key.old_value = nullptr;
}

void D2con_world::STATE_CHANGE(int signal)
{
    if (!d2con_known_state_change(signal))
        return;
    if (signal == 0) {
        if (get_is_created_by() == nullptr) {
            // An absolute world is its own world.
            record()->world = this;
            return;
        }
        if (is_fixed_world(this) || get_flag(flag_temporary))
            return;
        (void)d2con_make_own_world_origin(this);
    } else if (signal == 1) {
        d2con_forget_own_world_origin(this);
        if (Zor_object* origin = d2con_find_world_origin(this))
            origin->set_deleted();
    }
}

void D2con_world_geo::STATE_CHANGE(int signal, Zor_value*, Zor_object*)
{
    if (signal != 0)
        mes_report_error(nullptr, 27, MES_WARNING, "Unrecognised STATE CHANGE signal sent");
}

zor_boolean D2con_world::handle_node_event(zor_node_rec* node, void* data)
{
    return d2con_common_object_event(this, record(), node, data);
}
