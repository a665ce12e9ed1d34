#pragma once

// Objects of the node "circle": a full circle or a circular arc with its
// style ("spec"), its z level ("z") and whether it is drawn with its axes
// ("axes"), held in their D2con_cir_rec. Every circle's record is written
// to the model file.

#include "d2con_core/o_styled_object.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/v_circle_rec.h"

class D2con_circle : public D2con_styled_object<D2con_cir_rec, &n_d2con_circle, &n_d2con_circle_geo, &n_d2con_circle_z,
                                                &n_d2con_circle_spec> {
public:
    D2con_circle(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type);
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    // Before its creating action is deleted, the circle gives back the
    // elements that action consumed.
    void STATE_CHANGE(int signal) override;
    using D2con_styled_object::GET_PROPERTY;
    using D2con_styled_object::SET_PROPERTY;
    void SET_PROPERTY(zor_node_rec* node, zor_node_rec* field) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, zor_node_rec*& field) override;
    zor_boolean IS_PROPERTY_SET(zor_node_rec* node) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    D2con_cir_rec* access_geo(Zor_key& key) { return access(key); }
    void update_geo(Zor_key& key, zor_boolean record_edit) { update(key, record_edit); }
};

// Changes the parameters of a circle's creating action so that the same
// construction gives the mirrored circle (directions turned, the side
// choices of tangent constructions inverted). Nothing for another action.
void d2con_mirror_circle_construction(Zor_action* creator);
