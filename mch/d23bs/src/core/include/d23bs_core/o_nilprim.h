#pragma once

// Objects of the node "nilprim": a reference to another object; the module's empty object, held in their Basic_object_reference (owned by
// the object).

#include "d23bs_core/o_object.h"
#include "basic_records/v_object_reference.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

class D23bs_nilprim : public D23bs_record_object<Basic_object_reference, &n_d23bs_nilprim, &n_d23bs_nilprim_val> {
public:
    D23bs_nilprim(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type)
        : D23bs_record_object(basket, creator, unique_nr, id, type)
    {
    }
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
};
