// The dialog hooks of the ellipse copy and mirror commands: the candidates
// a copy's ellipse and vector are picked from, shown while they are
// picked; and the style and axes a copy or mirror image takes from its
// ellipse, decided once the ellipse is given.

#include "d2con_core/d2con_classes_actions_ellips.h"
#include "d2con_core/s_candidates.h"
#include "d2con_core/s_takeover.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/zor_action.h"
#include "dbm/zor_par.h"

namespace {

void decide_ellips_takeover(Zor_par* source, Zor_action* action)
{
    if (action == nullptr || !source->is_set())
        return;
    d2con_decide_ellips_prop_takeover(action);
    d2con_take_over_ellips_props(action, source->get_object());
}

}  // namespace

void D2con_ellips_copyellips_e::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    d2con_candidates_pre_action(action, reason, &n_d2con_ellips);
}

void D2con_ellips_copyellips_e::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    d2con_candidates_post_action(action, reason, &n_d2con_ellips);
    decide_ellips_takeover(this, action);
}

void D2con_ellips_copyellips_v::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    d2con_candidates_pre_action(action, reason, &n_d2con_vector);
}

void D2con_ellips_copyellips_v::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    d2con_candidates_post_action(action, reason, &n_d2con_vector);
}

void D2con_ellips_mirrorellip_e::POST_ACTION(Zor_action* action, const Dbm_reason*)
{
    decide_ellips_takeover(this, action);
}
