// The dialog hooks of the line copy and mirror commands: the candidates a
// copy's line and vector are picked from, shown while they are picked; and
// the end and style a copy or mirror image takes from its line, decided
// once the line is given.

#include "actions/lines/a_line_common.h"

#include "d2con_core/d2con_classes_actions_line.h"
#include "d2con_core/s_candidates.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/zor_action.h"
#include "dbm/zor_par.h"

void D2con_line_copyline_l::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    d2con_candidates_pre_action(action, reason, &n_d2con_line);
}

void D2con_line_copyline_l::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    d2con_candidates_post_action(action, reason, &n_d2con_line);
    if (is_set())
        d2con_take_over_source(action, get_object());
}

void D2con_line_mirrorline_l::POST_ACTION(Zor_action* action, const Dbm_reason*)
{
    if (is_set())
        d2con_take_over_source(action, get_object());
}

void D2con_line_copyline_v::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    d2con_candidates_pre_action(action, reason, &n_d2con_vector);
}

void D2con_line_copyline_v::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    d2con_candidates_post_action(action, reason, &n_d2con_vector);
}
