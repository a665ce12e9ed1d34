#pragma once

// The raw value of a surface texture symbol: one text, two texts or none,
// held in its record. It answers no event.

#include "v2uru_core/o_object.h"
#include "v2uru_core/v2uru_values.h"
#include "v2uru_schema/v2uru_nodes_objects.h"

class V2uru_rawval : public V2uru_record_object<V2uru_rawval_rec, &n_v2uru_rawval, &n_v2uru_rawval_data> {
public:
    using V2uru_record_object::V2uru_record_object;
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    V2uru_rawval_rec* access_data(Zor_key& key) { return access(key); }
    void update_data(Zor_key& key, zor_boolean record_edit) { update(key, record_edit); }
};
