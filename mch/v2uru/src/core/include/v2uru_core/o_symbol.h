#pragma once

// Objects of the node "symbol": a symbol of one of the ten kinds (leader
// comment, name, tolerance frame, datum reference, surface texture,
// section marks, taper, balloon, weld, section line), held in its
// V2uru_symbol_rec, with four properties: the font ("font", a value), the
// italic angle ("italic"), the width factor ("modus") and the text height
// ("height"), all kept in the record. Every property is accepted. Its
// record is written to the model file with the object (object flag 64).
//
// Besides the framework's requests it answers the construction module's
// colour requests and the request for its drawable part, the duplication's
// question whether a balloon copy keeps its value, and, for balloons, the
// base value module's questions for its attribute names ("att") and texts
// ("string_fromattrib": "symbol_Position" or "$_Position" and the other
// two). A balloon brought back by the undo of its deletion is drawn anew.

#include "v2uru_core/o_object.h"
#include "v2uru_core/v2uru_values.h"
#include "v2uru_schema/v2uru_nodes_objects.h"

class V2uru_symbol : public V2uru_record_object<V2uru_symbol_rec, &n_v2uru_symbol, &n_v2uru_symbol_geo> {
public:
    V2uru_symbol(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type);
    // A freed balloon is no longer the current balloon command's.
    ~V2uru_symbol() override;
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

    V2uru_symbol_rec* access_geo(Zor_key& key) { return access(key); }
    void update_geo(Zor_key& key, zor_boolean record_edit) { update(key, record_edit); }
};

// The symbol's default text height: the model's length "std_textheight",
// found by name or made as a free length of 3.5.
Zor_object* v2uru_symbol_default_height();
