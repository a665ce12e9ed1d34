// The batch behaviour of what the profile adjustment asks of the dialog
// (see v2uru_core/s_profile_adjust.h): the model side of each step.

#include "v2uru_core/s_profile_adjust.h"

#include "dbm/dbm_hold.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

namespace {

constexpr Zor_interface_declaration declarations[] = {zor_declaration<V2uru_profile_dialog_interface>()};

// The getter and the installer below both go through this one slot, so they work on the same
// interface.
Zor_interface_slot<V2uru_profile_dialog_interface>& slot()
{
    return zor_interface_slot<V2uru_profile_dialog_interface>();
}

}  // namespace

// Turns the answer of dbm_par_allowed_for_action round: true means that the value may not be used
// by this action, and v2uru_profile_apply_values then skips the element.
bool V2uru_profile_dialog_interface::would_make_loop(Zor_action* action, Zor_object* value)
{
    // An action still in its first execution has no products yet.
    if (action == nullptr || value == nullptr || action->first_exec_on())
        return false;
    Zor_object* conflict = nullptr;
    return !dbm_par_allowed_for_action(action, value, &conflict);
}

// Sets the value, lets the node's check judge it and puts the old one back when it is refused. The
// result tells whether the new value stayed.
bool V2uru_profile_dialog_interface::change_parameter_grouped(Zor_action* action, Zor_par* par, Zor_object* value,
                                                              bool* post)
{
    if (post != nullptr)
        *post = false;
    if (action == nullptr || par == nullptr)
        return false;
    // The end of the collective re-evaluation evaluates the family again.
    if (dbm_hold_is_on())
        dbm_hold_add_action(action);
    action->uneval(true);
    // Must be read before set_object, as it is what a refused check puts back.
    Zor_object* old = par->get_object();
    bool kept = par->set_object(value);
    zor_node_rec* node = par->get_node();
    if (kept && dbm_node_has_attribute(node, att_par_check)) {
        zor_boolean accepted = true;
        par->CHECK_PAR(action, &dbm_check_for_dialog, accepted);
        if (!accepted) {
            par->set_object(old);
            kept = false;
        }
    }
    // Runs after a refusal too, then with the old value in place. The post flag tells
    // write_element that it must not call the post-action a second time.
    if (dbm_node_has_attribute(node, att_par_post_action)) {
        par->POST_ACTION(action, &dbm_pre_or_post_for_dialog);
        if (post != nullptr)
            *post = true;
    }
    return kept;
}

bool V2uru_profile_dialog_interface::close_action(Zor_action* action)
{
    return action != nullptr && action->close(true, true);
}

V2uru_profile_dialog_interface& v2uru_profile_dialog() { return slot().get(); }

V2uru_profile_dialog_interface* v2uru_install_profile_dialog(V2uru_profile_dialog_interface* dialog,
                                                             const char* owner)
{
    return slot().install(dialog, owner);
}

std::span<const Zor_interface_declaration> v2uru_profile_interfaces() { return declarations; }
