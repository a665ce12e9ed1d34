#pragma once

// The objects that carry data for other constructions and are never drawn:
// transformations ("transformation", a D2con_transform_rec; at most one of
// a model is active), the spline end conditions ("endcond") and the
// module's globals of a model ("globals", a D2con_globals_rec, one per
// model). None takes part in a node event.

#include "d2con_core/o_object.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/v_globals_rec.h"
#include "d2con_values/v_transform_rec.h"

class D2con_transformation
    : public D2con_record_object<D2con_transform_rec, &n_d2con_transformation, &n_d2con_transformation_val> {
public:
    D2con_transformation(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                         zor_node_rec* type)
        : D2con_record_object(basket, creator, unique_nr, id, type)
    {
    }
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    zor_boolean handle_node_event(zor_node_rec*, void*) override { return false; }

    D2con_transform_rec* access_val(Zor_key& key) { return access(key); }
    void update_val(Zor_key& key, zor_boolean record_edit) { update(key, record_edit); }
};

class D2con_globals : public D2con_record_object<D2con_globals_rec, &n_d2con_globals, &n_d2con_globals_val> {
public:
    D2con_globals(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type)
        : D2con_record_object(basket, creator, unique_nr, id, type)
    {
    }
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    zor_boolean handle_node_event(zor_node_rec*, void*) override { return false; }

    D2con_globals_rec* access_val(Zor_key& key) { return access(key); }
    void update_val(Zor_key& key, zor_boolean record_edit) { update(key, record_edit); }
};
