#pragma once

// Objects of the node "length": a length in millimetres, held in their D23bs_len_rec (owned by
// the object).

#include "d23bs_core/o_object.h"
#include "d23bs_values/v_len_rec.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

class D23bs_length : public D23bs_record_object<D23bs_len_rec, &n_d23bs_length, &n_d23bs_length_val> {
public:
    D23bs_length(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type)
        : D23bs_record_object(basket, creator, unique_nr, id, type)
    {
    }
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;
};
