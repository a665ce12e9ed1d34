#pragma once

// Objects of the node "ellips": an ellipse or elliptic arc with its style
// ("spec"), its z level ("z") and whether it is drawn with its axes
// ("axes"), held in their D2con_ellips_rec. Every ellipse's record is
// written to the model file.

#include "d2con_core/o_curve_object.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/v_ellips_rec.h"

class D2con_ellips : public D2con_curve_object<D2con_ellips_rec, &n_d2con_ellips, &n_d2con_ellips_geo, &n_d2con_ellips_z, &n_d2con_ellips_spec> {
public:
    D2con_ellips(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type);
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    using D2con_curve_object::SET_PROPERTY;
    using D2con_curve_object::GET_PROPERTY;
    void SET_PROPERTY(zor_node_rec* node, zor_node_rec* field) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, zor_node_rec*& field) override;
    zor_boolean IS_PROPERTY_SET(zor_node_rec* node) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

protected:
    void state_change(int signal) override;

public:
    D2con_ellips_rec* access_geo(Zor_key& key) { return access(key); }
    void update_geo(Zor_key& key, zor_boolean record_edit) { update(key, record_edit); }
};
