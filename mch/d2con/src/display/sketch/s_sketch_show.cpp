// End points of the helpers made while a sketch runs (see s_sketch_show.h).

#include "d2con_display/s_sketch_show.h"
#include "d2con_display/s_sk1pos.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

Zor_object* ske_show_context::make(zor_node_rec* node, std::initializer_list<d2con_par_pair> pars,
                                   std::initializer_list<d2con_branch_pair> branches, bool hidden)
{
    Zor_action* action = d2con_create_action_with_branches(node, pars, branches);
    Zor_object* made = action != nullptr ? d2con_execute_and_get_result(action, false, false) : nullptr;
    // A failed action creation and a failed execution both end here, before anything is registered
    // with the input.
    if (made == nullptr)
        return nullptr;
    // The deleted mark only hides the helper: it is still kept as an auxiliary and offered to the
    // pickables below.
    if (hidden)
        made->set_deleted();
    input_.keep_auxiliary(made);
    if (input_.pickables() != nullptr)
        input_.pickables()->add(made, true);
    return made;
}
