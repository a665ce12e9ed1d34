#pragma once

// Objects of the node "number": a number, held in their Basic_dreal (owned by
// the object).

#include "d23bs_core/o_object.h"
#include "basic_records/v_dreal.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

class D23bs_number : public D23bs_record_object<Basic_dreal, &n_d23bs_number, &n_d23bs_number_val> {
public:
    D23bs_number(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type)
        : D23bs_record_object(basket, creator, unique_nr, id, type)
    {
    }
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    // Shows the number on the status line after the label (the module's
    // text 31 of set 3, "n = ", when none is given) in the current digits;
    // nothing while the digits are 127.
    void show_value(zor_boolean replace, const char* label = nullptr) const;
};
