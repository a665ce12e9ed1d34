#pragma once

// Objects of the node "plane": a filled or hatched area bounded by closed
// chains of line, circle and ellipse objects, held in their D2con_plane_rec,
// with the z level ("z"), the fill colour ("fill_color") and the fill style
// ("fill"). Every plane's record is written to the model file.

#include "d2con_core/o_object.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/v_plane_rec.h"

class D2con_plane : public D2con_record_object<D2con_plane_rec, &n_d2con_plane, &n_d2con_plane_geo> {
public:
    D2con_plane(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type);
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

    D2con_plane_rec* access_geo(Zor_key& key) { return access(key); }
    void update_geo(Zor_key& key, zor_boolean record_edit) { update(key, record_edit); }
};

// The colour word of the hiding background colour, which the fill colour
// dialog shows for an undefined fill colour (the core display's answer,
// d2con_core/s_core_interfaces.h).
uint32_t d2con_hiding_background_color();
