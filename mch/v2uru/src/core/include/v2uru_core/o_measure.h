#pragma once

// Objects of the node "measure": a dimension of one of the thirteen kinds,
// held in its V2uru_measure_rec, with its text properties: the control
// settings ("control", a value), the font ("font", a value), the pre-text,
// post-text and comment ("pre", "post", "comment"), the italic angle
// ("italic"), the width factor ("mode") and the text height ("h"), the
// objects kept in the record. Every property is accepted. Its record is
// written to the model file with the object (object flag 64).
//
// Besides the framework's requests it answers the construction module's
// colour requests, the request for its drawable part, the graphic
// instance's question for its parameter node, the base value module's
// question for a length ("setl"), mirroring ("mirror") and re-choosing its
// angle parameter so that evaluation gives the present dimension
// ("reason_1").

#include "v2uru_core/o_object.h"
#include "v2uru_core/v2uru_values.h"
#include "v2uru_schema/v2uru_nodes_objects.h"

#include "gdglib/gdg_matrix.h"

class V2uru_measure : public V2uru_record_object<V2uru_measure_rec, &n_v2uru_measure, &n_v2uru_measure_geo> {
public:
    V2uru_measure(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type);
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    void STATE_CHANGE(int signal) override;
    void CHECK_PROPERTY(zor_node_rec* node, Zor_object* content, const Dbm_reason* reason, zor_boolean& ok) override;
    void CHECK_PROPERTY(zor_node_rec* node, Zor_value* content, const Dbm_reason* reason, zor_boolean& ok) override;
    void CHECK_PROPERTY(zor_node_rec* node, zor_node_rec* field, const Dbm_reason* reason, zor_boolean& ok) override;
    void SET_PROPERTY(zor_node_rec* node, Zor_object* content) override;
    void SET_PROPERTY(zor_node_rec* node, Zor_value* content) override;
    void SET_PROPERTY(zor_node_rec* node, zor_node_rec* field) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_object*& content) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_value* content) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, zor_node_rec*& field) override;
    zor_boolean IS_PROPERTY_SET(zor_node_rec* node) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;
    // Every property, the referenced objects too, lives in the record.
    zor_boolean holds_property_objects() const override { return true; }

    V2uru_measure_rec* access_geo(Zor_key& key) { return access(key); }
    void update_geo(Zor_key& key, zor_boolean record_edit) { update(key, record_edit); }
};

// What a sender of "mirror" may hand a dimension: how often the
// transformation carries the dimension's record (none without a request).
struct V2uru_mirror_request {
    int32_t repeat = 0;
    const GDGMatrix* transformation = nullptr;
};

// The kind of dimension that an action of the module makes (the control
// settings of its "control" property show that kind's); false for an
// action that makes none.
bool v2uru_measure_kind_of_action(const zor_node_rec* action, measure_kind* kind);

// The dimension's value as a length for the base value module ("setl"):
// unchanged for kinds 0, 1, 2 and 7 to 10, in degrees for the angle kinds 3
// to 6, 1e200 (no length) for every other kind.
double v2uru_measure_length(const V2uru_measure_rec& record);

// Re-chooses the angle parameter of the dimension's creating action so that
// evaluation gives the dimension as it is ("reason_1"): the angle itself,
// then a quarter turn more, up to three times, until angle, position and
// value are reproduced within 0.00001; the last trial stays otherwise.
void v2uru_measure_rechoose_angle(V2uru_measure* measure);

// Changes the parameters of the dimension's creating action so that it
// gives the mirrored dimension ("mirror"); nothing for other actions.
void v2uru_measure_mirror_construction(V2uru_measure* measure, const V2uru_mirror_request* request);
