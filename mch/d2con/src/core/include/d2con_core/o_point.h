#pragma once

// Objects of the node "point": a 2D point in its world, held in their
// D2con_point_rec.

#include "d2con_core/o_object.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/v_point_rec.h"

class D2con_point : public D2con_record_object<D2con_point_rec, &n_d2con_point, &n_d2con_point_geo> {
public:
    D2con_point(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type)
        : D2con_record_object(basket, creator, unique_nr, id, type)
    {
    }
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    // The point keeps nothing that a state change touches: the object
    // system's signals pass, any other is reported.
    // A point that a living world uses up stays hidden when its deletion
    // is undone: a layer's undo brings back the world and its point in
    // whatever order they lie in the layer.
    void STATE_CHANGE(int signal) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    D2con_point_rec* access_geo(Zor_key& key) { return access(key); }
    void update_geo(Zor_key& key, zor_boolean record_edit) { update(key, record_edit); }
};
