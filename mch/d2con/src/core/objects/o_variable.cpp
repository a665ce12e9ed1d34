#include "d2con_core/o_variable.h"

#include "d23bs_schema/d23bs_nodes_actions_other.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"

zor_boolean D2con_variable::handle_node_event(zor_node_rec* node, void* data)
{
    // How parametric tables and iterations read a number from an object.
    if (node == &n_d23bs_tab_instance_row || node == &n_d23bs_iterate_setl || node == &n_d23bs_tab_sub) {
        if (data != nullptr)
            *static_cast<double*>(data) = record()->value;
        return true;
    }
    return d2con_common_object_event(this, record(), node, data);
}
