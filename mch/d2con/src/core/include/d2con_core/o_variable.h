#pragma once

// Objects of the node "variable": a named number shown in the drawing as
// "name = value" at a position, held in their D2con_var_rec. Tables and
// iterations that ask a variable for its number get its value.

#include "d2con_core/o_object.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/v_var_rec.h"

class D2con_variable : public D2con_record_object<D2con_var_rec, &n_d2con_variable, &n_d2con_variable_geo> {
public:
    D2con_variable(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type)
        : D2con_record_object(basket, creator, unique_nr, id, type)
    {
    }
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    D2con_var_rec* access_geo(Zor_key& key) { return access(key); }
    void update_geo(Zor_key& key, zor_boolean record_edit) { update(key, record_edit); }
};
