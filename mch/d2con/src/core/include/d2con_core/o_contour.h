#pragma once

// Objects of the node "contour": a chain of line, circle and ellipse
// objects in one or more parts, held in their D2con_contour_rec, with the
// z level ("z"). Every contour's record is written to the model file.

#include "d2con_core/o_object.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/v_contour_rec.h"

class D2con_contour : public D2con_record_object<D2con_contour_rec, &n_d2con_contour, &n_d2con_contour_geo> {
public:
    D2con_contour(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type);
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

    D2con_contour_rec* access_geo(Zor_key& key) { return access(key); }
    void update_geo(Zor_key& key, zor_boolean record_edit) { update(key, record_edit); }
};

// The length of all parts of a contour, one curve after the other.
double d2con_contour_length(const contour_rec& contour);
