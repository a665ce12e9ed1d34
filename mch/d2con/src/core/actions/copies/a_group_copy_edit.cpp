// The edit of a group copy from one of its copies: the dialog opens the
// copy's repetition at the entry of the source the picked copy was made
// from. The action remembers that entry before its dialog, the repetition
// asks the dialog to go to it, and what the repetition did not use is
// forgotten when the action's dialog ends.
// Entries added or removed in the edit need no answer of the repetition.
// Asked for the node of its repetition or of the repetition's member for
// user objects, the action names it; the end of its evaluation it takes.

#include "d2con_core/d2con_classes_base.h"
#include "d2con_core/d2con_classes_actions_inrect.h"
#include "d2con_core/s_core_interfaces.h"
#include "d2con_core/s_star_position.h"

#include "basic_schema/basic_nodes_enums.h"

#include "dbm/zor_action.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"

namespace {

bool editing(const Dbm_reason* reason)
{
    return reason == &dbm_pre_or_post_for_dialog && d2con_core_display().edited_object() != nullptr;
}

void remember(Zor_action* action, const Dbm_reason* reason, zor_node_rec* star)
{
    if (editing(reason))
        d2con_remember_star_position(action, star);
}

void restore(Zor_action* action, const Dbm_reason* reason)
{
    if (editing(reason))
        d2con_star_position_restore(action);
}

void forget(Zor_action* action, const Dbm_reason* reason)
{
    if (editing(reason))
        d2con_star_position_forget(action);
}

// The node of the repetition ("star_t") or of its member for user objects
// ("star_b") into the answer; the end of an evaluation ("post_eval") is
// taken (no module asks to hear of a changed copy); false for any other
// question.
zor_boolean answer_star_node(zor_node_rec* asked, void* data, zor_node_rec* star, zor_node_rec* user_member)
{
    if (asked == &n_basic_basic_multi_purpos_post_eval)
        return true;
    zor_node_rec* answer = asked == &n_basic_icon_star_t ? star : asked == &n_basic_icon_star_b ? user_member : nullptr;
    if (answer == nullptr)
        return false;
    if (data != nullptr)
        *static_cast<zor_node_rec**>(data) = answer;
    return true;
}

}  // namespace

void D2con_group_copy::PRE_ACTION(const Dbm_reason* reason)
{
    Zor_action::PRE_ACTION(reason);
    remember(this, reason, &n_d2con_group_copy_st);
}

void D2con_group_copy::POST_ACTION(const Dbm_reason* reason)
{
    Zor_action::POST_ACTION(reason);
    forget(this, reason);
}

void D2con_group_copymirror::PRE_ACTION(const Dbm_reason* reason)
{
    Zor_action::PRE_ACTION(reason);
    remember(this, reason, &n_d2con_group_copymirror_st);
}

void D2con_group_copymirror::POST_ACTION(const Dbm_reason* reason)
{
    Zor_action::POST_ACTION(reason);
    forget(this, reason);
}

void D2con_group_copy_st::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    D2con_star::PRE_ACTION(action, reason);
    restore(action, reason);
}

void D2con_group_copymirror_st::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    D2con_star::PRE_ACTION(action, reason);
    restore(action, reason);
}

// An entry added to or taken from a repetition changes nothing before the
// action runs again: the copies are made from the repetition then.
void D2con_group_copy_st::STATE_CHANGE(Zor_action*, Zor_par*, int) {}

void D2con_group_copymirror_st::STATE_CHANGE(Zor_action*, Zor_par*, int) {}

zor_boolean D2con_group_copy::handle_node_event(zor_node_rec* node, void* data)
{
    return answer_star_node(node, data, &n_d2con_group_copy_st, &n_d2con_group_copy_st_set_usr);
}

zor_boolean D2con_group_copymirror::handle_node_event(zor_node_rec* node, void* data)
{
    return answer_star_node(node, data, &n_d2con_group_copymirror_st, &n_d2con_group_copymirror_st_set_usr);
}
