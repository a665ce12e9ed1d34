// The sequence dialog: one level of parameters asked in schema order.

#include "dialog/dia_sequence.h"
#include "dialog/dia_solutions.h"
#include "create/dia_create_internal.h"

#include "dialog/dia_create_hooks.h"
#include "dialog/dia_events.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_pending.h"
#include "dialog/dia_registries.h"
#include "dialog/dia_state.h"
#include "dialog/dia_support.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

using dia_create_detail::pre_or_post;

namespace {

Zor_par* content_of(Zor_par* sequence_par) { return static_cast<Zor_par*>(sequence_par->get_content()); }

// The level's node that holds `node` (itself or a member of it), first in
// list order.
zor_node_rec* level_node_holding(zor_node_rec* first, zor_node_rec* node)
{
    if (node == nullptr)
        return nullptr;
    for (zor_node_rec* n = first; n != nullptr; n = n->right)
        if (n == node || dbm_x_subparnode_of_y(node, n))
            return n;
    return nullptr;
}

// The level node a parameter stands for: its own node, or the alternative
// it was chosen from.
zor_node_rec* level_node_of(zor_node_rec* first, Zor_par* par)
{
    return par != nullptr ? level_node_holding(first, par->get_node()) : nullptr;
}

Zor_par* par_of_level_node(Zor_par* content, zor_node_rec* first, zor_node_rec* target)
{
    for (Zor_par* p = content; p != nullptr; p = p->get_next())
        if (level_node_of(first, p) == target)
            return p;
    return nullptr;
}

Zor_par* first_unset(Zor_par* content)
{
    for (Zor_par* p = content; p != nullptr; p = p->get_next())
        if (!p->is_set())
            return p;
    return nullptr;
}

// Complete: nothing unset, or (object mode) the first unset one belongs to a
// later class level.
bool complete_from(Zor_par* unset, bool action_mode, zor_node_rec* first)
{
    return unset == nullptr || (!action_mode && level_node_of(first, unset) == nullptr);
}

// Whether walking forward from the target reaches one of the two nodes.
bool reaches(zor_node_rec* target, const zor_node_rec* a, const zor_node_rec* b)
{
    for (zor_node_rec* n = target; n != nullptr; n = n->right)
        if (n == a || n == b)
            return true;
    return false;
}

// A property that an alternative stood for is written under the node of
// the branch that was chosen: the object tells the branches apart by it.
void write_properties(Zor_object* object, Zor_par* content, zor_node_rec* first)
{
    for (Zor_par* p = content; p != nullptr; p = p->get_next()) {
        zor_node_rec* node = p->get_node();
        if (level_node_holding(first, node) == nullptr || !p->is_set() || !p->is_given() || node->down == nullptr)
            continue;
        switch (node->down->typ) {
        case appl_values_of_application: object->SET_PROPERTY(node, p->get_value()); break;
        case appl_enums_of_application: object->SET_PROPERTY(node, p->get_enum()); break;
        case appl_objects_of_application: object->SET_PROPERTY(node, p->get_object()); break;
        default: break;
        }
    }
}

// Makes the sub-sequence's members anew for its nodes.
void prepare_members(Zor_par* sequence_par, zor_node_rec* first, Zor_action* action)
{
    Zor_par* old = content_of(sequence_par);
    Zor_par* chain = nullptr;
    Zor_par* last = nullptr;
    for (zor_node_rec* n = first; n != nullptr; n = n->right) {
        Zor_par* p = dbm_prepare_par(n, true, action);
        if (p == nullptr)
            continue;
        (last != nullptr ? last->set_next(p) : void(chain = p));
        last = p;
    }
    // The members' content only: the sequence keeps its set and given bits.
    const zor_boolean given = sequence_par->is_given();
    sequence_par->set_content(chain);
    sequence_par->set_given(given);
    Zor_par::delete_chain(old);
}

struct Level {
    bool action_mode;
    Zor_par* sequence_par;
    zor_node_rec* first;
    Zor_action* action;
    Zor_object* object;
    bool sub;
};

// The answer to the all-defaults question, or an event pending already:
// false when the level is given up; *target the node selected to be asked.
bool defaults_answer(const Level& level, zor_boolean offer, zor_boolean all_defaults, zor_node_rec** target,
                     bool* pending_outside)
{
    *target = nullptr;
    *pending_outside = false;
    bool take = dia_has_event();
    if (!take && offer && all_defaults)
        take = dia_create_host().question(
                   4, "All parameters have default values\n\nTo create an object with these default values press "
                      "OK.\nTo modify a parameter select it.\nTo cancel click anywhere outside the dialog "
                      "box.[OK]") == -1;
    if (!take)
        return true;
    Zor_event* event = dia_get_next_event();
    if (event == nullptr)
        return false;
    if (event->get_node() != dia_event_node("prop_or_par_event"))
        return false;
    zor_node_rec* node = static_cast<zor_node_rec*>(dia_event_data().event_item(event));
    zor_node_rec* holder = level_node_holding(level.first, node);
    if (holder == nullptr) {
        *pending_outside = true;
        return true;
    }
    dia_accept_event();
    if (!dbm_node_has_attribute(holder, att_par_selector))
        *target = holder;
    return true;
}

// Every object parameter before `par` set, with a pick position where its
// type is selectable.
bool objects_before_set(Zor_par* first, Zor_par* par)
{
    for (Zor_par* p = first; p != nullptr && p != par; p = p->get_next()) {
        if (p->kind() != typ_object)
            continue;
        if (!p->is_set())
            return false;
        zor_node_rec* type = p->get_node() != nullptr ? p->get_node()->down : nullptr;
        zor_pick_coord coord;
        if (dbm_node_has_attribute(type, att_object_selectable) && !dia_search_par_pick_pos(p, &coord))
            return false;
    }
    return true;
}

bool has_dialog(int16_t kind)
{
    switch (kind) {
    case appl_ref_value_of_par:
    case appl_ref_enum_of_par:
    case appl_ref_object_of_par:
    case appl_star_of_par:
    case appl_alt_of_par:
    case appl_any_of_par:
    case appl_sequence_of_par: return true;
    default: return false;
    }
}

} // namespace

zor_boolean dia_selector_ready(zor_boolean action_mode, Zor_action* action, Zor_object*, Zor_par* first,
                               zor_boolean in_subsequence, zor_node_rec*, Zor_par* par)
{
    if (!action_mode)
        return true;
    Zor_par* from = in_subsequence || action == nullptr ? first : action->get_pars();
    return objects_before_set(from, par);
}

zor_boolean dia_ask_par(zor_boolean action_mode, Zor_par* sequence_par, Zor_par** holder, Zor_action* action,
                        Zor_object* object, Zor_object* given_object, zor_boolean* ok, Zor_group_rec* group,
                        zor_boolean allow_group, zor_node_list_rec** draft_nodes)
{
    (void)group;
    (void)allow_group;
    Zor_par* par = *holder;
    zor_node_rec* node = par->get_node();
    *ok = false;
    switch (node->typ) {
    case appl_ref_value_of_par:
        if (given_object != nullptr)
            return false;
        if (dia_par_combinable(node, par) && dia_combined_run_visible(node->right, par->get_next()))
            dia_combined_form_dialog(action_mode, sequence_par, par, node, action, object, ok);
        else
            dia_value_par_dialog(action_mode, sequence_par, par, node, action, object, nullptr, nullptr, draft_nodes,
                                 nullptr, ok);
        return false;
    case appl_ref_enum_of_par:
        if (given_object != nullptr)
            return false;
        if (dia_par_combinable(node, par) && dia_combined_run_visible(node->right, par->get_next()))
            dia_combined_form_dialog(action_mode, sequence_par, par, node, action, object, ok);
        else
            dia_enum_par_dialog(action_mode, sequence_par, par, node, action, object, ok);
        return false;
    case appl_ref_object_of_par:
        return dia_object_par_dialog(action_mode, sequence_par, par, node, action, object, given_object, ok, group,
                                     allow_group);
    case appl_star_of_par:
        if (given_object == nullptr)
            dia_star_dialog(action_mode, sequence_par, par, node, action, object, given_object, ok);
        return false;
    case appl_alt_of_par:
        return dia_alt_dialog(action_mode, sequence_par, holder, node, action, object, given_object, ok, group,
                              allow_group);
    case appl_any_of_par:
        return dia_any_par_dialog(action_mode, sequence_par, par, node, action, object, given_object, ok, group,
                                  allow_group);
    case appl_sequence_of_par: {
        // A sequence inside a level is a level of its own.
        zor_boolean all_defaults = false;
        dia_sequence_dialog(action_mode, par, node, action, object, false, &all_defaults, given_object, ok, group,
                            allow_group);
        return false;
    }
    default:
        // A kind without a dialog: a selection inside it is taken, the
        // parameter is not answered.
        if (zor_node_rec* selected = dia_pending_event_node("prop_or_par_event"))
            if (selected == node || dbm_x_subparnode_of_y(selected, node))
                dia_accept_event();
        return false;
    }
}

namespace {

// One level of parameters asked in order: the level, the parameter being
// asked, and whether the level is complete or given up.
class Sequence_dialog {
public:
    Sequence_dialog(zor_boolean action_mode, Zor_par* sequence_par, zor_node_rec* level_node, Zor_action* action,
                    Zor_object* object, zor_boolean* all_defaults, Zor_object* given_object, Zor_group_rec* group,
                    zor_boolean allow_group)
        : action_mode_(action_mode), sequence_par_(sequence_par), level_node_(level_node), action_(action),
          object_(object), all_defaults_(all_defaults), given_object_(given_object), group_(group),
          allow_group_(allow_group), level_{action_mode != 0, sequence_par, nullptr, action, object, false}
    {
        dia_add_mask("prop_or_par_event");
    }
    Sequence_dialog(const Sequence_dialog&) = delete;
    Sequence_dialog& operator=(const Sequence_dialog&) = delete;

    // The level's first node, and for a sub-sequence its members made and
    // its pre action run; false for a node that holds no level.
    bool enter_level()
    {
        switch (level_node_->typ) {
        case appl_actions_of_application: level_.first = cdl_get_pars_of_action(level_node_); break;
        case appl_sequence_of_par: {
            level_.first = cdl_get_pars_of_sequence(level_node_);
            level_.sub = true;
            dia_state_rec& st = dia_state();
            st.par_kind = action_mode_ ? dia_par_kind_action : dia_par_kind_property;
            st.par_node = level_node_;
            st.current_par = sequence_par_;
            prepare_members(sequence_par_, level_.first, action_mode_ ? action_ : nullptr);
            if (dbm_node_has_attribute(level_node_, att_par_pre_action))
                pre_or_post(true, level_.action_mode, sequence_par_, action_, object_);
            break;
        }
        case appl_objects_of_application: level_.first = cdl_get_properties_of_object(level_node_); break;
        default: return false;
        }
        return true;
    }

    // A level complete by its defaults is offered as it is.
    void offer_defaults(zor_boolean offer)
    {
        current_ = first_unset(content());
        complete_ = complete_from(current_, level_.action_mode, level_.first);
        complete_by_default_ = complete_;
        *all_defaults_ = *all_defaults_ && complete_;
        if (!complete_by_default_)
            return;
        dia_clear_column_highlight(dia_column_pars);
        zor_node_rec* target = nullptr;
        bool outside = false;
        if (!defaults_answer(level_, offer, *all_defaults_, &target, &outside)) {
            complete_ = complete_by_default_ = false;
            finished_ = true;
        } else if (target != nullptr) {
            complete_ = false;
            current_ = par_of_level_node(content(), level_.first, target);
        }
    }

    void ask_until_complete()
    {
        while (!complete_ && !finished_ && current_ != nullptr) {
            zor_node_rec* node = current_->get_node();
            dia_highlight_in_column(dia_column_pars, level_node_of(level_.first, current_));
            zor_boolean par_ok = false;
            bool asked = false;
            if (dbm_node_has_attribute(node, att_par_selector))
                asked = ask_by_selector(node, &par_ok);
            if (!asked) {
                // An alternative puts its chosen branch in the holder.
                Zor_par* holder = current_;
                dia_ask_par(action_mode_, sequence_par_, &holder, action_, object_, given_object_, &par_ok, group_,
                            allow_group_, &draft_nodes_);
                current_ = holder;
                if (!has_dialog(node->typ))
                    finished_ = true;
            }
            if (!par_ok)
                current_->unset();
            // The repetition this sequence is an element of starts again: the
            // events waiting are for the elements before it.
            if (level_.sub && dia_restart_leaves(sequence_par_))
                finished_ = true;
            if (given_object_ != nullptr) {
                if (par_ok)
                    given_object_ = nullptr;
                else
                    finished_ = true;
            }
            zor_node_rec* jump = !finished_ && dia_has_event() ? jump_target() : nullptr;
            if (finished_) {
                complete_ = complete_by_default_ && complete_from(first_unset(content()), level_.action_mode, level_.first);
            } else if (jump != nullptr && par_ok && jump == level_node_of(level_.first, current_) &&
                       first_unset(content()) == nullptr) {
                // The parameter just answered chosen again while nothing is
                // left to ask: its present object (a preset one) is taken,
                // not asked once more.
                complete_ = true;
            } else if (jump != nullptr) {
                current_ = par_of_level_node(content(), level_.first, jump);
            } else {
                current_ = first_unset(content());
                complete_ = complete_from(current_, level_.action_mode, level_.first);
            }
            dia_store_pending_optionals_of(content(), level_.first, false);
        }
    }

    // The post action, the optionals and (object mode) the properties; the
    // answer is whether the level is complete.
    zor_boolean leave_level()
    {
        dbm_free_nodelist(&draft_nodes_);
        if (level_.sub && dbm_node_has_attribute(level_node_, att_par_post_action))
            pre_or_post(false, level_.action_mode, sequence_par_, action_, object_);
        dia_store_pending_optionals_of(content(), level_.first, true);
        if (level_.sub && !complete_)
            for (Zor_par* p = content(); p != nullptr; p = p->get_next())
                p->release_links();
        if (!level_.action_mode && object_ != nullptr)
            write_properties(object_, content(), level_.first);
        return complete_;
    }

private:
    Zor_par* content() const { return content_of(sequence_par_); }

    // A parameter with a selector: answered by its own SELECT where it can,
    // else by the selector of solutions. False when it was not asked.
    bool ask_by_selector(zor_node_rec* node, zor_boolean* par_ok)
    {
        if (node->typ == appl_ref_value_of_par &&
            dia_selector_ready(action_mode_, action_, object_, content(), level_.sub, node, current_) &&
            dia_par_select(current_, action_mode_ ? dia_action_mode : dia_object_mode, action_, object_)) {
            // Answered by its own SELECT; one that cannot answer is
            // asked by the selector below.
            *par_ok = true;
            return true;
        }
        if (node->typ != appl_ref_value_of_par) {
            mes_report_error(nullptr, 9, MES_WARNING, "Not implemented in this version");
            return false;
        }
        // The selector of solutions chooses among what the action's
        // other parameters give (object mode has none: its SELECT).
        zor_boolean act_ok = true;
        *par_ok = action_mode_ && action_ != nullptr && dia_sor_edit_selector(action_, current_, true, &act_ok);
        if (*par_ok && dbm_node_has_attribute(node, att_par_check)) {
            dia_par_check(current_, action_mode_ ? dia_action_mode : dia_object_mode, action_, object_,
                          &dbm_pre_or_post_for_dialog, par_ok);
            if (!*par_ok)
                current_->unset();
        }
        // Nothing chosen and nothing to go on: asking again would
        // not wait.
        if (!*par_ok && !dia_has_event())
            finished_ = true;
        return true;
    }

    // The event waiting: a click on a node of the level that may be asked
    // now is where the dialog goes on (none: in order); anything else ends
    // the level.
    zor_node_rec* jump_target()
    {
        Zor_event* event = dia_get_next_event();
        zor_node_rec* selected = event != nullptr && event->get_node() == dia_event_node("prop_or_par_event")
                                     ? static_cast<zor_node_rec*>(dia_event_data().event_item(event))
                                     : nullptr;
        zor_node_rec* target = level_node_holding(level_.first, selected);
        if (target == nullptr) {
            finished_ = true;
            return nullptr;
        }
        Zor_par* unset = first_unset(content());
        bool allowed = unset == nullptr;
        if (!allowed) {
            zor_node_rec* unset_node = level_node_of(level_.first, unset);
            if (!level_.action_mode && unset_node == nullptr)
                allowed = true;
            else
                allowed = reaches(target, level_node_of(level_.first, current_), unset_node);
        }
        dia_accept_event();
        return allowed && !dbm_node_has_attribute(target, att_par_selector) ? target : nullptr;
    }

    const Dia_state_guard guard_;
    const zor_boolean action_mode_;
    Zor_par* const sequence_par_;
    zor_node_rec* const level_node_;
    Zor_action* const action_;
    Zor_object* const object_;
    zor_boolean* const all_defaults_;
    Zor_object* given_object_;
    Zor_group_rec* const group_;
    const zor_boolean allow_group_;
    Level level_;
    Zor_par* current_ = nullptr;
    bool complete_ = false;
    bool complete_by_default_ = false;
    bool finished_ = false;
    zor_node_list_rec* draft_nodes_ = nullptr;
};

} // namespace

void dia_sequence_dialog(zor_boolean action_mode, Zor_par* sequence_par, zor_node_rec* level_node, Zor_action* action,
                         Zor_object* object, zor_boolean offer_defaults, zor_boolean* all_defaults,
                         Zor_object* given_object, zor_boolean* ok, Zor_group_rec* group, zor_boolean allow_group)
{
    zor_boolean ok_local = false, all_local = true;
    if (ok == nullptr)
        ok = &ok_local;
    if (all_defaults == nullptr)
        all_defaults = &all_local;
    *ok = false;
    if (sequence_par == nullptr || level_node == nullptr)
        return;
    Sequence_dialog dialog(action_mode, sequence_par, level_node, action, object, all_defaults, given_object, group,
                           allow_group);
    if (!dialog.enter_level())
        return;
    dialog.offer_defaults(offer_defaults);
    dialog.ask_until_complete();
    *ok = dialog.leave_level();
}
