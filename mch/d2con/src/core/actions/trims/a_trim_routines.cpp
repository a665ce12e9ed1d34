// The routines of the trims' alternatives: the element to cut of
// trim_cutelement finds its limits from the pick, and the two elements of
// trim_elemonelem always leave a pick behind, since the selectors of that
// trim read the picks of both.

#include "actions/common/s_alt_routines.h"
#include "actions/trims/a_trim_find.h"

#include "d2con_core/s_core_interfaces.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"

#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "runtime/zor_pick_coord.h"

namespace {

bool for_dialog(Zor_par* par, Zor_action* action, const Dbm_reason* reason)
{
    return par != nullptr && action != nullptr && reason == &dbm_pre_or_post_for_dialog;
}

void cutelement_el1_post_action(Zor_par* par, Zor_action* action, const Dbm_reason* reason)
{
    if (for_dialog(par, action, reason))
        d2con_trim_find_cutting_elements(action);
}

// An element given without a click on it (by its name, say) is picked once
// more, so that the selectors find where it was meant.
void keep_pick(Zor_par* par, Zor_action* action, const Dbm_reason* reason)
{
    if (!for_dialog(par, action, reason) || !par->is_set())
        return;
    D2con_core_display_interface& display = d2con_core_display();
    zor_pick_coord coord;
    if (!display.par_pick_position(par, &coord))
        (void)display.take_pick_for(par);
}

}  // namespace

void d2con_install_trim_routines()
{
    s_d2con_trim_cutelement_el1.post_action = cutelement_el1_post_action;
    s_d2con_trim_elemonelem_el1.post_action = keep_pick;
    s_d2con_trim_elemonelem_el2.post_action = keep_pick;
}
