// Before a selection inside a user object while user-defined actions are
// defined: the user object's own user-defined actions are loaded first, by
// the basic module's action "load_user_actions", made as if the user had
// given it and closed (so that the journal has it).

#include "dialog/dia_select.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "runtime/mes_print.h"

#include <cstring>

zor_boolean dia_sel_load_user_actions(Zor_object* user)
{
    Dia_select_interface& selection = dia_select_interface();
    if (user == nullptr || !selection.defining_user_action() || !selection.user_actions_to_load(user))
        return false;
    zor_node_rec* node = dbm_basic_action_node("load_user_actions");
    zor_node_rec* user_par = nullptr;
    for (zor_node_rec* p = node != nullptr ? cdl_get_pars_of_action(node) : nullptr; p != nullptr; p = p->right)
        if (p->name != nullptr && std::strcmp(p->name, "user") == 0)
            user_par = p;
    if (user_par == nullptr) {
        mes_print("ERROR: dia_sel_load_user_actions - the action load_user_actions with its parameter user is "
                  "missing.\n");
        return false;
    }
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), node);
    if (action == nullptr)
        return false;
    // A refused parameter or a failed execution leaves nothing behind.
    if (!action->store_object_par(user, user_par) || !action->close(false, true)) {
        dbm_free_action(action, true, true);
        return false;
    }
    return true;
}
