/*
 * Decides whether a parameter's value can be taken again: a given one always, a merely set one
 * unless the action's result object carries flag_local_unevaluated.
 */
#include "d23bs_core/s_par_reread.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

bool d23bs_par_read_again(const Zor_action* action, const Zor_par* par)
{
    if (action == nullptr || par == nullptr)
        return false;
    if (par->is_given())
        return true;
    const Zor_object* own = action->select_result();
    const bool refresh = own != nullptr && own->get_flag(flag_local_unevaluated);
    return par->is_set() && !refresh;
}
