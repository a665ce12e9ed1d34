/*
 * Gives access to the installed value forms and decides whether a value can be stored under a
 * given node.
 */
#include "dbm/dbm_value_forms.h"

#include "dbm/zor_node.h"
#include "dbm/zor_value.h"

Dbm_value_forms_interface& dbm_value_forms() { return zor_interface_slot<Dbm_value_forms_interface>().get(); }

Dbm_value_forms_interface* dbm_install_value_forms(Dbm_value_forms_interface* forms, const char* owner)
{
    return zor_interface_slot<Dbm_value_forms_interface>().install(forms, owner);
}

// The same node fits at once, before any spec is looked up. Different nodes fit only when each has
// its own spec, neither spec makes instances by node, and both name the same make_inst function.
zor_boolean dbm_value_fits_node(const Zor_value* value, zor_node_rec* node)
{
    if (value == nullptr || node == nullptr)
        return false;
    zor_node_rec* own = value->get_node();
    if (own == node)
        return true;
    const Zor_value_node_spec* wanted = dbm_value_spec(node);
    const Zor_value_node_spec* made = dbm_value_spec(own);
    // Nodes that share one spec (the user-defined value types) are told
    // apart by their node alone.
    if (wanted == nullptr || made == nullptr || wanted == made || wanted->make_inst_of_node != nullptr ||
        made->make_inst_of_node != nullptr)
        return false;
    return wanted->make_inst != nullptr && wanted->make_inst == made->make_inst;
}
