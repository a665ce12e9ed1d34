#pragma once

// Objects of the node "wcoord": a point in world coordinates (also the objects of the node "coord"), held in their D23bs_coord_rec (owned by
// the object).

#include "d23bs_core/o_object.h"
#include "d23bs_values/v_coord_rec.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

class D23bs_wcoord : public D23bs_record_object<D23bs_coord_rec, &n_d23bs_wcoord, &n_d23bs_wcoord_val> {
public:
    D23bs_wcoord(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type)
        : D23bs_record_object(basket, creator, unique_nr, id, type)
    {
    }
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;
};
