#pragma once

// The small objects that a dimension or balloon command takes as a
// parameter: the post text of a dimension ("posttext"), the position of a
// dimension line ("posmeas") and the position of a balloon ("posball").
// Each carries one record, made with the object.
//
// The duplication tool never makes a dimension or balloon position absolute
// (both answer "abs_not_allowed"); a post text gives up its construction
// when asked to ("redefine") and keeps its value. A dimension position made
// by "posmeas_length" gives up its construction when the model it lies in
// is read: it keeps its distance as a plain value. The duplication of
// constructions copies post texts and dimension positions with their values
// unchanged (both answer the duplication's node "c").

#include "v2uru_core/o_object.h"
#include "v2uru_core/v2uru_values.h"
#include "v2uru_schema/v2uru_nodes_objects.h"

class V2uru_posttext
    : public V2uru_record_object<V2uru_posttext_rec, &n_v2uru_posttext, &n_v2uru_posttext_val> {
public:
    using V2uru_record_object::V2uru_record_object;
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    V2uru_posttext_rec* access_val(Zor_key& key) { return access(key); }
    void update_val(Zor_key& key, zor_boolean record_edit) { update(key, record_edit); }
};

class V2uru_posmeas : public V2uru_record_object<V2uru_posmeas_rec, &n_v2uru_posmeas, &n_v2uru_posmeas_val> {
public:
    using V2uru_record_object::V2uru_record_object;
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    void STATE_CHANGE(int signal) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    V2uru_posmeas_rec* access_val(Zor_key& key) { return access(key); }
    void update_val(Zor_key& key, zor_boolean record_edit) { update(key, record_edit); }
};

class V2uru_posball : public V2uru_record_object<V2uru_posball_rec, &n_v2uru_posball, &n_v2uru_posball_val> {
public:
    using V2uru_record_object::V2uru_record_object;
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    V2uru_posball_rec* access_val(Zor_key& key) { return access(key); }
    void update_val(Zor_key& key, zor_boolean record_edit) { update(key, record_edit); }
};
