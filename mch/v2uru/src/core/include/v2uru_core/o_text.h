#pragma once

// Objects of the node "text": a text annotation, held in its
// V2uru_text_rec, with five properties: the font ("font", a value), the
// italic angle ("italic") and width factor ("mode"), objects kept in the
// record's make-up, the mirroring ("mir") and the reference point of the
// block ("pos"), enumerations kept in the record. Every property is
// accepted. Its record is written to the model file with the object
// (object flag 64).
//
// Besides the framework's requests it answers the construction module's
// colour requests, the request for its drawable part, the graphic
// instance's question for its parameter node and mirroring ("mirror": the
// text is carried by the matrix as often as the request says, its "mir"
// property follows, and a text made by "text_anglepos" takes the inverse
// of its angle).

#include "v2uru_core/o_object.h"
#include "v2uru_core/v2uru_values.h"
#include "v2uru_schema/v2uru_nodes_objects.h"

class V2uru_text : public V2uru_record_object<V2uru_text_rec, &n_v2uru_text, &n_v2uru_text_geo> {
public:
    V2uru_text(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type);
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

    V2uru_text_rec* access_geo(Zor_key& key) { return access(key); }
    void update_geo(Zor_key& key, zor_boolean record_edit) { update(key, record_edit); }
};

// The field of the enumeration "mir" for a record's mirror (none outside
// 0 to 3) and back (-1 for another field).
zor_node_rec* v2uru_mir_field(int32_t mirror);
int32_t v2uru_mir_of_field(const zor_node_rec* field);
// The same for "textpos_enu" and the record's textpos (begint 0 ... endv 8).
zor_node_rec* v2uru_textpos_field(int32_t textpos);
int32_t v2uru_textpos_of_field(const zor_node_rec* field);

// Builds or extends the text's carrier curve from a construction element
// (a line, circle, ellipse or contour of the construction module; other
// objects add nothing), and turns it so that the text runs clockwise
// round a closed element.
void v2uru_text_set_carrier(V2uru_text_rec& text, Zor_object* element);
