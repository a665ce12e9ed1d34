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
    Dia_state_guard guard;
    dia_add_mask("prop_or_par_event");

    Level level{action_mode != 0, sequence_par, nullptr, action, object, false};
    switch (level_node->typ) {
    case appl_actions_of_application: level.first = cdl_get_pars_of_action(level_node); break;
    case appl_sequence_of_par: {
        level.first = cdl_get_pars_of_sequence(level_node);
        level.sub = true;
        dia_state_rec& st = dia_state();
        st.par_kind = action_mode ? dia_par_kind_action : dia_par_kind_property;
        st.par_node = level_node;
        st.current_par = sequence_par;
        prepare_members(sequence_par, level.first, action_mode ? action : nullptr);
        if (dbm_node_has_attribute(level_node, att_par_pre_action))
            pre_or_post(true, level.action_mode, sequence_par, action, object);
        break;
    }
    case appl_objects_of_application: level.first = cdl_get_properties_of_object(level_node); break;
    default: return;
    }

    Zor_par* current = first_unset(content_of(sequence_par));
    bool complete = complete_from(current, level.action_mode, level.first);
    bool complete_by_default = complete;
    *all_defaults = *all_defaults && complete;
    bool finished = false;
    if (complete_by_default) {
        dia_clear_column_highlight(dia_column_pars);
        zor_node_rec* target = nullptr;
        bool outside = false;
        if (!defaults_answer(level, offer_defaults, *all_defaults, &target, &outside)) {
            complete = complete_by_default = false;
            finished = true;
        } else if (target != nullptr) {
            complete = false;
            current = par_of_level_node(content_of(sequence_par), level.first, target);
        }
    }

    zor_node_list_rec* draft_nodes = nullptr;
    while (!complete && !finished && current != nullptr) {
        zor_node_rec* node = current->get_node();
        dia_highlight_in_column(dia_column_pars, level_node_of(level.first, current));
        zor_boolean par_ok = false;
        bool asked = false;
        if (dbm_node_has_attribute(node, att_par_selector)) {
            if (node->typ == appl_ref_value_of_par &&
                dia_selector_ready(action_mode, action, object, content_of(sequence_par), level.sub, node, current) &&
                dia_par_select(current, action_mode ? dia_action_mode : dia_object_mode, action, object)) {
                // Answered by its own SELECT; one that cannot answer is
                // asked by the selector below.
                par_ok = true;
                asked = true;
            } else if (node->typ != appl_ref_value_of_par) {
                mes_report_error(nullptr, 9, MES_WARNING, "Not implemented in this version");
            } else {
                // The selector of solutions chooses among what the action's
                // other parameters give (object mode has none: its SELECT).
                zor_boolean act_ok = true;
                par_ok = action_mode && action != nullptr && dia_sor_edit_selector(action, current, true, &act_ok);
                if (par_ok && dbm_node_has_attribute(node, att_par_check)) {
                    dia_par_check(current, action_mode ? dia_action_mode : dia_object_mode, action, object,
                                  &dbm_pre_or_post_for_dialog, &par_ok);
                    if (!par_ok)
                        current->unset();
                }
                asked = true;
                // Nothing chosen and nothing to go on: asking again would
                // not wait.
                if (!par_ok && !dia_has_event())
                    finished = true;
            }
        }
        if (!asked) {
            // An alternative puts its chosen branch in the holder.
            Zor_par* holder = current;
            dia_ask_par(action_mode, sequence_par, &holder, action, object, given_object, &par_ok, group, allow_group,
                        &draft_nodes);
            current = holder;
            if (!has_dialog(node->typ))
                finished = true;
        }
        if (!par_ok)
            current->unset();
        // The repetition this sequence is an element of starts again: the
        // events waiting are for the elements before it.
        if (level.sub && dia_restart_leaves(sequence_par))
            finished = true;
        if (given_object != nullptr) {
            if (par_ok)
                given_object = nullptr;
            else
                finished = true;
        }

        zor_node_rec* jump = nullptr;
        if (!finished && dia_has_event()) {
            Zor_event* event = dia_get_next_event();
            zor_node_rec* selected = event != nullptr && event->get_node() == dia_event_node("prop_or_par_event")
                                         ? static_cast<zor_node_rec*>(dia_event_data().event_item(event))
                                         : nullptr;
            zor_node_rec* target = level_node_holding(level.first, selected);
            if (target == nullptr) {
                finished = true;
            } else {
                Zor_par* unset = first_unset(content_of(sequence_par));
                bool allowed = unset == nullptr;
                if (!allowed) {
                    zor_node_rec* unset_node = level_node_of(level.first, unset);
                    if (!level.action_mode && unset_node == nullptr)
                        allowed = true;
                    else
                        allowed = reaches(target, level_node_of(level.first, current), unset_node);
                }
                dia_accept_event();
                if (allowed && !dbm_node_has_attribute(target, att_par_selector))
                    jump = target;
            }
        }
        if (finished) {
            complete = complete_by_default &&
                       complete_from(first_unset(content_of(sequence_par)), level.action_mode, level.first);
        } else if (jump != nullptr) {
            current = par_of_level_node(content_of(sequence_par), level.first, jump);
        } else {
            current = first_unset(content_of(sequence_par));
            complete = complete_from(current, level.action_mode, level.first);
        }
        dia_store_pending_optionals(action, level.first, false);
    }

    dbm_free_nodelist(&draft_nodes);
    if (level.sub && dbm_node_has_attribute(level_node, att_par_post_action))
        pre_or_post(false, level.action_mode, sequence_par, action, object);
    dia_store_pending_optionals(action, level.first, true);
    if (level.sub && !complete)
        for (Zor_par* p = content_of(sequence_par); p != nullptr; p = p->get_next())
            p->release_links();
    if (!level.action_mode && object != nullptr)
        write_properties(object, content_of(sequence_par), level.first);
    *ok = complete;
}
