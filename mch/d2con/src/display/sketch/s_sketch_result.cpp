// The result constructions of the sketches, which redefine the sketch
// action's own result object.

#include "d2con_display/s_sketch_result.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

// Runs the construction under a new action but, where possible, keeps the sketch's own result
// object, so that pointers to it stay good.
Zor_object* ske_make_result(Zor_action* sketch, zor_node_rec* node, std::initializer_list<d2con_par_pair> pars,
                            std::initializer_list<d2con_branch_pair> branches,
                            const std::function<void(Zor_action*)>& prepare)
{
    Zor_action* action = d2con_create_action_with_branches(node, pars, branches);
    if (action == nullptr)
        return nullptr;
    Zor_object* own = sketch != nullptr ? sketch->select_result() : nullptr;
    Zor_object* fresh = action->select_result();
    // Adoption needs an object that this sketch created and that has the same main type as the new
    // action's result.
    const bool adopt = own != nullptr && fresh != nullptr && own->get_is_created_by() == sketch &&
                       own->get_main_type() == fresh->get_main_type();
    if (adopt) {
        // Both links between action and fresh result are cut before the free, so neither side is
        // left pointing at the other.
        action->set_result(nullptr);
        fresh->set_is_created_by(nullptr);
        dbm_free_object(fresh, 0);
        own->set_is_created_by(action);
        action->set_result(own);
        // The result and its creator share one number, as after any
        // redefinition.
        action->set_unique_number(own->get_unique_nr());
    }
    // Called after the swap and before execution, so it sees the result object that will be
    // computed.
    if (prepare)
        prepare(action);
    Zor_object* result = d2con_execute_and_get_result(action, false, false);
    if (adopt && result == nullptr) {
        // The action lets go of the sketch's object before it is freed, and the object gets its
        // old creator back.
        action->set_result(nullptr);
        own->set_is_created_by(sketch);
        dbm_free_action(action, false, false);
    }
    return result;
}
