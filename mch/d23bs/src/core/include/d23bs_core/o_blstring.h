#pragma once

// Objects of the node "blstring": a text (also the objects of the node "string"), held in their Basic_dynstring (owned by
// the object).

#include "d23bs_core/o_object.h"
#include "basic_records/v_dynstring.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

class D23bs_blstring : public D23bs_record_object<Basic_dynstring, &n_d23bs_blstring, &n_d23bs_blstring_val> {
public:
    D23bs_blstring(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type)
        : D23bs_record_object(basket, creator, unique_nr, id, type)
    {
    }
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;
};
