// The tests the sequence dialog and the combined form share.

#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_sequence.h"

#include "dbm/dbm_optional.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "pcl/pcl_hooks.h"

// An implicit value parameter joins the combined form only once it is set, while an implicit enum
// is refused in either state. A selector also keeps a value out, since it is answered by other
// means.
zor_boolean dia_par_combinable(zor_node_rec* node, Zor_par* par)
{
    if (node == nullptr || par == nullptr || !dbm_node_has_attribute(node, att_par_combine) ||
        dbm_node_has_attribute(node, att_par_draft) || dbm_node_has_attribute(node, att_par_cursor))
        return false;
    if (node->typ == appl_ref_value_of_par)
        return dbm_node_has_attribute(node->down, att_value_combinable_form) &&
               !dbm_node_has_attribute(node, att_par_selector) &&
               !(dbm_node_has_attribute(node, att_par_implicit) && !par->is_set());
    if (node->typ == appl_ref_enum_of_par)
        return dbm_node_has_attribute(node->down, att_enum_form) && !dbm_node_has_attribute(node, att_par_implicit);
    return false;
}

zor_boolean dia_par_skipped(zor_node_rec* node, Zor_par* par)
{
    if (node == nullptr || par == nullptr)
        return false;
    if (dbm_optional_is_set_for_model(node, dbm_get_active_basket()))
        return true;
    return dbm_node_has_attribute(node, att_par_implicit) && par->is_set();
}

// Nodes and parameters are walked in step, so both lists must have the same order. Skipped
// parameters do not end the run, but they do not make it visible either: an implicit value already
// set, followed by a plain combinable one, gives true; followed by an object parameter, it gives
// false.
zor_boolean dia_combined_run_visible(zor_node_rec* node, Zor_par* par)
{
    for (; node != nullptr && par != nullptr && dia_par_combinable(node, par); node = node->right, par = par->get_next())
        if (!dia_par_skipped(node, par))
            return true;
    return false;
}

// False means either that the node has no routine for this mode or that the routine cleared ok.
// Since ok starts true, a routine that leaves it alone counts as success.
zor_boolean dia_draft_control(Zor_par* par, zor_boolean action_mode, Zor_action* action, Zor_object* object,
                              zor_viewport_coord* first, zor_viewport_coord* second, zor_node_list_rec** draft_nodes)
{
    const Zor_par_node_spec* spec = par != nullptr ? dbm_par_spec(par->get_node()) : nullptr;
    if (spec == nullptr)
        return false;
    zor_boolean ok = true;
    if (action_mode) {
        if (spec->draft_control_par == nullptr)
            return false;
        // The routine is stored untyped, so its real signature must match the function type cast
        // to here.
        reinterpret_cast<dia_draft_control_par_fn>(spec->draft_control_par)(par, action, first, second, draft_nodes,
                                                                             &ok);
    } else {
        if (spec->draft_control_prop == nullptr)
            return false;
        reinterpret_cast<dia_draft_control_prop_fn>(spec->draft_control_prop)(par, object, first, second,
                                                                               draft_nodes, &ok);
    }
    return ok;
}
