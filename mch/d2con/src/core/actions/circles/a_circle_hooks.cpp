// The dialog hooks of the circle commands' parameters: the candidates of a
// copy's circle and vector shown while they are picked; the style and axes
// a copy or mirror image takes from its circle decided once the circle is
// given; and a rounded corner whose line is chosen again during an edit,
// which gives back the line it replaced.

#include "actions/common/a_action.h"
#include "actions/copies/a_copy.h"
#include "actions/trims/a_trim.h"

#include "d2con_core/d2con_classes_actions_circle.h"
#include "d2con_core/s_candidates.h"

#include "basic_core/s_display.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"

#include <map>
#include <utility>

namespace {

// A copy or mirror image of a circle takes the style and axes the user
// left out from its source.
void decide_circle_takeover(Zor_par* source, Zor_action* action)
{
    if (action == nullptr || !source->is_set())
        return;
    d2con_decide_prop_takeover(action, &n_d2con_circle_spec, &n_d2con_circle_axes);
    d2con_take_over_props(action, source->get_object(), &n_d2con_circle_spec, &n_d2con_circle_axes,
                          &n_d2con_circle_spec, &n_d2con_circle_axes);
}

// The line each edited rounded corner held, by the action and its line
// parameter, from that parameter's PRE_ACTION to its POST_ACTION.
std::map<std::pair<const Zor_action*, const zor_node_rec*>, Zor_object*>& remembered_lines()
{
    static std::map<std::pair<const Zor_action*, const zor_node_rec*>, Zor_object*> lines;
    return lines;
}

void remember_line(Zor_par* par, Zor_action* action)
{
    if (action != nullptr && par->is_set())
        remembered_lines()[{action, par->get_node()}] = par->get_object();
}

// A line chosen again during an edit is hidden (the corner's trimmed copy
// stands for it) and the one it replaced comes back.
void exchange_line(Zor_par* par, Zor_action* action)
{
    auto& lines = remembered_lines();
    const auto found = lines.find({action, par->get_node()});
    Zor_object* old = found != lines.end() ? found->second : nullptr;
    if (found != lines.end())
        lines.erase(found);
    d2con_give_back_replaced(par, action, old);
}

void show_again(Zor_object* line)
{
    if (line == nullptr)
        return;
    line->set_undeleted();
    basic_display().reeval_or_draw_first_time(line);
}

}  // namespace

void D2con_circle_copycircle_c::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    d2con_candidates_pre_action(action, reason, &n_d2con_circle);
}

void D2con_circle_copycircle_c::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    d2con_candidates_post_action(action, reason, &n_d2con_circle);
    decide_circle_takeover(this, action);
}

void D2con_circle_copycircle_v::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    d2con_candidates_pre_action(action, reason, &n_d2con_vector);
}

void D2con_circle_copycircle_v::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    d2con_candidates_post_action(action, reason, &n_d2con_vector);
}

void D2con_circle_mirrorcircl_c::POST_ACTION(Zor_action* action, const Dbm_reason*)
{
    decide_circle_takeover(this, action);
}

void D2con_circle_sketch_pos1::POST_ACTION(Zor_action* action, const Dbm_reason*)
{
    if (action != nullptr && is_set())
        d2con_decide_prop_takeover(action, &n_d2con_circle_spec, &n_d2con_circle_axes);
}

void D2con_fase_round_l1::PRE_ACTION(Zor_action* action, const Dbm_reason*) { remember_line(this, action); }
void D2con_fase_round_l1::POST_ACTION(Zor_action* action, const Dbm_reason*) { exchange_line(this, action); }
void D2con_fase_round_l2::PRE_ACTION(Zor_action* action, const Dbm_reason*) { remember_line(this, action); }
void D2con_fase_round_l2::POST_ACTION(Zor_action* action, const Dbm_reason*) { exchange_line(this, action); }

// Ended while still in its first execution, the rounded corner shows its
// lines again.
void D2con_fase_round::POST_ACTION(const Dbm_reason*)
{
    if (!first_exec_on() || get_flag(flag_temporary))
        return;
    show_again(select_obj_par(&n_d2con_fase_round_l1));
    show_again(select_obj_par(&n_d2con_fase_round_l2));
}
