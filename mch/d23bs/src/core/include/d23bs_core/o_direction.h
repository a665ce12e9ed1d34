#pragma once

// Objects of the node "direction": a direction, held in their D23bs_coord_rec (owned by
// the object).

#include "d23bs_core/o_object.h"
#include "d23bs_values/v_coord_rec.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

class D23bs_direction : public D23bs_record_object<D23bs_coord_rec, &n_d23bs_direction, &n_d23bs_direction_val> {
public:
    D23bs_direction(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type)
        : D23bs_record_object(basket, creator, unique_nr, id, type)
    {
    }
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
};
