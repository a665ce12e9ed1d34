#pragma once

// The end of a weld symbol's reference line: no fork, a fork with lines of
// text or a box around one text, held in its record. It overrides nothing
// of the framework's object.

#include "v2uru_core/o_object.h"
#include "v2uru_core/v2uru_values.h"
#include "v2uru_schema/v2uru_nodes_objects.h"

class V2uru_weldfork : public V2uru_record_object<V2uru_fork_rec, &n_v2uru_weldfork, &n_v2uru_weldfork_val> {
public:
    using V2uru_record_object::V2uru_record_object;
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;

    V2uru_fork_rec* access_val(Zor_key& key) { return access(key); }
    void update_val(Zor_key& key, zor_boolean record_edit) { update(key, record_edit); }
};
