#include "v2uru_core/o_measure.h"

#include "basic_schema/basic_nodes.h"
#include "d2con_schema/d2con_nodes.h"

#include "dbm/zor_object.h"

namespace {

bool is(const zor_node_rec* node, const zor_node_rec& event) { return node != nullptr && node->number == event.number; }

}  // namespace

V2uru_measure::V2uru_measure(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                             zor_node_rec* type)
    : V2uru_record_object(basket, creator, unique_nr, id, type)
{
    set_flag(flag_write_value, true);
}

void V2uru_measure::STATE_CHANGE(int signal) { (void)v2uru_known_state_change(signal); }

void V2uru_measure::CHECK_PROPERTY(zor_node_rec*, Zor_object*, const Dbm_reason*, zor_boolean& ok) { ok = true; }
void V2uru_measure::CHECK_PROPERTY(zor_node_rec*, Zor_value*, const Dbm_reason*, zor_boolean& ok) { ok = true; }
void V2uru_measure::CHECK_PROPERTY(zor_node_rec*, zor_node_rec*, const Dbm_reason*, zor_boolean& ok) { ok = true; }

void V2uru_measure::SET_PROPERTY(zor_node_rec*, Zor_object*) {}
void V2uru_measure::SET_PROPERTY(zor_node_rec*, Zor_value*) {}
void V2uru_measure::SET_PROPERTY(zor_node_rec*, zor_node_rec*) {}
zor_boolean V2uru_measure::GET_PROPERTY(zor_node_rec*, Zor_object*&) { return false; }
zor_boolean V2uru_measure::GET_PROPERTY(zor_node_rec*, Zor_value*) { return false; }
zor_boolean V2uru_measure::GET_PROPERTY(zor_node_rec*, zor_node_rec*&) { return false; }

zor_boolean V2uru_measure::IS_PROPERTY_SET(zor_node_rec* node)
{
    for (const zor_node_rec* p : {&n_v2uru_measure_control, &n_v2uru_measure_pre, &n_v2uru_measure_post,
                                  &n_v2uru_measure_comment, &n_v2uru_measure_font, &n_v2uru_measure_italic,
                                  &n_v2uru_measure_mode, &n_v2uru_measure_h})
        if (node == p)
            return true;
    return false;
}

zor_boolean V2uru_measure::handle_node_event(zor_node_rec* node, void* data)
{
    if (is(node, n_basic_x_3d_viewport))
        return true;
    if (is(node, n_d2con_graphinst_objdiss)) {
        if (data != nullptr)
            *static_cast<zor_node_rec**>(data) = &n_v2uru_graphinst_objdiss_set_mea;
        return true;
    }
    return false;
}
