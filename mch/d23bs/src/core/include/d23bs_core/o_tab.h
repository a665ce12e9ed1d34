#pragma once

// Objects of the nodes "tab" (a parametric table) and "tab_instance" (a row
// selection of a table). Neither may be turned into an absolute object.

#include "d23bs_core/o_object.h"
#include "d23bs_core/d23bs_values.h"
#include "d23bs_values/v_column_index.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

class D23bs_tab : public D23bs_record_object<D23bs_table_rec, &n_d23bs_tab, &n_d23bs_tab_val> {
public:
    D23bs_tab(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type)
        : D23bs_record_object(basket, creator, unique_nr, id, type)
    {
    }
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;
};

class D23bs_tab_instance
    : public D23bs_record_object<D23bs_tab_instance_rec, &n_d23bs_tab_instance, &n_d23bs_tab_instance_val> {
public:
    D23bs_tab_instance(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                       zor_node_rec* type)
        : D23bs_record_object(basket, creator, unique_nr, id, type)
    {
    }
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;
    // The cell that the selection and the column index reach through
    // `levels` names (d23bs_find_cell).
    int find_cell(const D23bs_column_index& path, int32_t levels, D23bs_table_rec** table, int32_t* line,
                  coltyp* type, int32_t* column);
};
