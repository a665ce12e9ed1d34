// The create-mode dialog: menu, action group and entry, each entry created
// again and again; the sub-object types of an object type as a fourth level.

#include "dialog/dia_create_menu.h"
#include "dialog/dia_mode_icons.h"
#include "create/dia_create_internal.h"

#include "dialog/dia_create.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_events.h"
#include "dialog/dia_layer.h"
#include "dialog/dia_registries.h"
#include "dialog/dia_state.h"
#include "dialog/dia_windows.h"
#include "value/dia_value_internal.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "frame/bro_columns.h"
#include "frame/bro_group_popups.h"
#include "frame/bro_popups.h"
#include "frame/bro_send.h"
#include "frame/zor_column_window.h"
#include "runtime/mes.h"

using dia_create_detail::is;

namespace {

// Runs the create-mode dialog as nested event loops, one per level: menus in
// dia_create_menu_dialog, groups and entries in group_loop, one repeated command in
// dia_create_act_or_obj, and sub-object types in dia_create_sub_object_dialog. dia_get_next_event
// leaves an event pending until dia_accept_event takes it, and the loops depend on that: a level
// accepts what it handles and returns with anything else still pending for its caller. Each level
// adds its own events to the mask under a guard. The chosen menu, group and entry travel through
// the caller's pointers, so the position outlives the dialog.
zor_node_rec* item_of(Zor_event* event) { return static_cast<zor_node_rec*>(dia_event_data().event_item(event)); }

// The referenced node of a reference list that is `node`, or none.
zor_node_rec* in_refs(zor_node_rec* first_ref, zor_node_rec* node)
{
    // The list is chained by right, and down is the node referred to. The node is compared by
    // address and never read, so an item from an event can be checked here before it is used. A
    // null node gives none.
    for (zor_node_rec* r = first_ref; r != nullptr && node != nullptr; r = r->right)
        if (r->down == node)
            return node;
    return nullptr;
}

zor_node_rec* first_ref_target(zor_node_rec* first_ref) { return first_ref != nullptr ? first_ref->down : nullptr; }

void warn(int number, const char* text) { mes_report_error(nullptr, number, MES_WARNING, text); }

// An entry chosen by its event: taken when the group refers to it,
// warning 35 otherwise; the event is accepted either way.
void take_entry(Zor_event* event, zor_node_rec* group, zor_node_rec** entry)
{
    // The item is looked up while the event is still pending, and the event is accepted after
    // that. When the group lacks the item, *entry keeps its old value and the caller goes on with
    // that one.
    zor_node_rec* found = in_refs(cdl_get_ref_actions_of_actiongroup(group), item_of(event));
    dia_accept_event();
    if (found != nullptr)
        *entry = found;
    else
        warn(35, "The selected action or object was not found in the current action group");
}

void show_list(int column, zor_node_rec* first, zor_node_rec* event_node, zor_fref_send_column_routine sender,
               zor_fref_popup_column_routine popup, zor_node_rec* item)
{
    Zor_column_window* w = dia_column_window(column);
    if (w == nullptr)
        return;
    // An empty list only clears the column; the contents, event node and popup are set when there
    // is something to show.
    if (first == nullptr) {
        w->clear();
        return;
    }
    w->set_contents(first, dui_lin_down_node_expl_col_meth.draw_funct, dui_lin_down_node_expl_col_meth.high_funct,
                    dui_lin_down_node_expl_col_meth.decode_funct, event_node, sender, nullptr, popup, item);
}

void show_groups(zor_node_rec* menu, zor_node_rec* group)
{
    show_list(dia_column_groups, cdl_get_ref_actiongroups_of_menu(menu), dia_event_node("actgr_event"),
              dui_send_actgr_event, dui_create_cre_actgr_popup, group);
}

void show_entries(zor_node_rec* group, zor_node_rec* entry)
{
    show_list(dia_column_entries, cdl_get_ref_actions_of_actiongroup(group), dia_event_node("act_or_obj_event"),
              dui_send_act_or_obj_event, dui_create_cre_act_or_obj_popup, entry);
}

// The nested-dialog bracket: state and mask copied, the title and column
// windows' contents saved and cleared with their event nodes out of the
// mask; all given back in the reverse order.
class Window_bracket {
public:
    Window_bracket() : windows_(true) {}

private:
    // The order of the members matters: state_ is built first and destroyed last, so the windows
    // are given back before the state and mask.
    Dia_state_guard state_;
    Dia_windows_saver windows_;
};

// Title window 1 shows the menu; a click on it sends menu_event with the
// next menu (the previous one with button 2).
void show_menu(zor_node_rec* menu, zor_boolean temporary)
{
    dia_show_title_icon(1, menu, dia_event_node("menu_event"),
                        temporary ? dui_create_temp_menu_popup : dui_create_cre_menu_popup, dui_send_menu_event);
}

// The model the outer dialog works on; the outer dialog is cancelled when
// it vanished or was replaced meanwhile.
class Outer_model {
public:
    Outer_model()
    {
        dia_state_rec& st = dia_state();
        // An object's basket is preferred to that of the action. With neither at hand basket_
        // stays null and check() does nothing.
        Zor_basket_rec* b = st.zor_object != nullptr ? st.zor_object->get_basket()
                                                     : (st.zor_action != nullptr ? st.zor_action->get_basket() : nullptr);
        basket_ = b;
        number_ = b != nullptr ? b->get_unique_nr() : 0;
        par_ = st.current_par;
        action_ = st.zor_action;
        object_ = st.zor_object;
        is_par_ = st.par_kind == dia_par_kind_action;
    }
    void check() const
    {
        if (basket_ == nullptr)
            return;
        // The dangling test must come first, since get_unique_nr() reads the basket. The number is
        // compared as well because a new basket can lie at the address of the old one.
        if (!dbm_reference_is_dangling(basket_) && basket_->get_unique_nr() == number_)
            return;
        // The cancel stays pending after the inner dialog has returned, so the outer dialog meets
        // it at its next look for events.
        dia_post_node_event("cancel_event", nullptr);
        if (par_ != nullptr)
            dia_set_par_cursor(is_par_, action_, object_, par_, false, nullptr);
    }

private:
    Zor_basket_rec* basket_ = nullptr;
    uint32_t number_ = 0;
    Zor_par* par_ = nullptr;
    Zor_action* action_ = nullptr;
    Zor_object* object_ = nullptr;
    bool is_par_ = false;
};

// These outlive the dialog, so the next temporary dialog starts at the menu, group and entry where
// the last one ended.
zor_node_rec* temporary_menu = nullptr;
zor_node_rec* temporary_group = nullptr;
zor_node_rec* temporary_entry = nullptr;

// The sub-object command of an entry: the fourth level for a type with
// sub-object types, warning 38 otherwise.
void sub_objects_of(zor_node_rec* node)
{
    if (node != nullptr && cdl_get_has_subclasses_of_object(node) != nullptr) {
        // The sub-object dialog fills the same entries column, so the column is saved here and
        // given back when the scope ends. A null node gets the warning too.
        Dia_columns_saver entries({dia_column_entries}, false);
        dia_create_sub_object_dialog(node);
    } else {
        warn(38, "No 'sub_object' types available for this object type");
    }
}

// The group loop: true when it ran again is asked for (the caller loops).
void group_loop(zor_node_rec* menu, zor_node_rec** group, zor_node_rec** entry)
{
    Dia_mask_guard mask;
    dia_add_mask("actgr_event");
    dia_add_mask("act_or_obj_event");
    dia_add_mask("sub_obj_event");
    // Set when an entry finished without leaving an event. It suppresses the choice for one round,
    // so the group waits for input; otherwise the preselection could start an entry again at once.
    bool fresh_start = false;
    for (;;) {
        dia_state_rec& st = dia_state();
        st.action_group_node = *group;
        st.action_node = nullptr;
        st.object_node = nullptr;
        dia_highlight_in_column(dia_column_groups, *group);
        zor_node_rec* chosen = nullptr;
        if (fresh_start)
            fresh_start = false;
        else
            chosen = in_refs(cdl_get_ref_actions_of_actiongroup(*group), *entry) != nullptr
                         ? *entry
                         : dia_preselect_entry(*group);
        if (chosen == nullptr) {
            *entry = nullptr;
            show_entries(*group, nullptr);
            dia_clear_column(dia_column_pars);
            dia_clear_column(dia_column_values);
            dia_get_next_event();
        } else {
            show_entries(*group, chosen);
            *entry = chosen;
            bool again = false;
            // Runs entries of this group back to back. A new choice goes straight to the next
            // command without filling the column again, and a refused one runs the old entry
            // again, as take_entry left it unchanged.
            for (;;) {
                dia_highlight_in_column(dia_column_entries, *entry);
                dia_create_act_or_obj(*entry);
                if (!dia_has_event()) {
                    // The entry finished on its own: the group waits.
                    *entry = nullptr;
                    fresh_start = again = true;
                    break;
                }
                Zor_event* event = dia_get_next_event();
                if (is(event, "act_or_obj_event")) {
                    take_entry(event, *group, entry);
                    continue;
                }
                // Once this event is accepted nothing is pending, so the outer loop starts a new
                // round. *entry is still set, and the same entry is created again.
                if (is(event, "base_obj_event") || is(event, "top_obj_event"))
                    dia_accept_event();
                break;
            }
            if (again)
                continue;
        }
        if (!dia_has_event())
            continue;
        // Reads the same event that the wait or the inner loop above saw, as it has not been
        // accepted yet.
        Zor_event* event = dia_get_next_event();
        if (is(event, "base_obj_event") || is(event, "top_obj_event")) {
            dia_accept_event();
            continue;
        }
        // The group must belong to the current menu. Clearing the entry makes the next round use
        // the new group's preselection; with an unknown group both stay as they were.
        if (is(event, "actgr_event")) {
            zor_node_rec* found = in_refs(cdl_get_ref_actiongroups_of_menu(menu), item_of(event));
            dia_accept_event();
            if (found != nullptr) {
                *group = found;
                *entry = nullptr;
            } else {
                warn(18, "The selected actiongroup was not found in the current environment");
            }
            continue;
        }
        if (is(event, "act_or_obj_event")) {
            take_entry(event, *group, entry);
            continue;
        }
        if (is(event, "sub_obj_event")) {
            zor_node_rec* node = item_of(event);
            dia_accept_event();
            sub_objects_of(node);
            continue;
        }
        // Any other event, such as menu_event, is left pending for dia_create_menu_dialog.
        return;
    }
}

} // namespace

// Hands out addresses, not copies: what a caller writes through them is where the next temporary
// dialog starts.
void dia_temporary_position(zor_node_rec*** menu, zor_node_rec*** group, zor_node_rec*** entry)
{
    *menu = &temporary_menu;
    *group = &temporary_group;
    *entry = &temporary_entry;
}

void dia_create_menu_dialog(zor_node_rec** menu, zor_node_rec** group, zor_node_rec** entry, zor_boolean temporary)
{
    if (menu == nullptr || group == nullptr || entry == nullptr)
        return;
    Window_bracket bracket;
    if (*menu == nullptr)
        *menu = dia_get_first_explicit_menu(temporary);
    // Without a menu there is nothing to loop over. The dialog waits for one event and returns
    // with it pending, so the caller does not come straight back without input.
    if (*menu == nullptr) {
        *group = *entry = nullptr;
        warn(32, "No menus were defined");
        dia_get_next_event();
        return;
    }
    Dia_mask_guard mask;
    dia_add_mask("menu_event");
    for (;;) {
        dia_state_rec& st = dia_state();
        st.menu_node = *menu;
        st.action_group_node = st.action_node = st.object_node = nullptr;
        zor_node_rec* groups = cdl_get_ref_actiongroups_of_menu(*menu);
        // The group from before is kept if this menu refers to it; otherwise the first group is
        // taken, or none when the menu has no groups.
        zor_node_rec* chosen = in_refs(groups, *group) != nullptr ? *group : first_ref_target(groups);
        show_menu(*menu, temporary);
        if (chosen == nullptr) {
            for (int c = dia_column_groups; c <= dia_column_values; ++c)
                dia_clear_column(c);
            *group = *entry = nullptr;
            warn(33, "No action groups were defined in current menu");
            dia_get_next_event();
        } else {
            show_groups(*menu, chosen);
            // An entry is only meaningful together with its group. If the menu no longer refers to
            // the old group and the first one replaces it, the old entry is dropped before
            // group_loop sees it.
            if (*group != chosen)
                *entry = nullptr;
            *group = chosen;
            group_loop(*menu, group, entry);
        }
        if (!dia_has_event())
            continue;
        Zor_event* event = dia_get_next_event();
        // The event stays pending for the caller. Menu and group are kept and only the entry is
        // cleared, so a later start returns to the same group with its preselected entry.
        if (is(event, "create_event")) {
            *entry = nullptr;
            return;
        }
        if (!is(event, "menu_event"))
            return;
        zor_node_rec* wanted = item_of(event);
        dia_accept_event();
        zor_node_rec* found = nullptr;
        // Walks the explicit menus until one has the address of the clicked node. The walk must
        // not wrap, or an unknown menu would keep it going for ever.
        for (zor_node_rec* m = dia_get_first_explicit_menu(temporary); m != nullptr && found == nullptr;
             m = dia_get_next_explicit_menu_no_wrap(m))
            if (m == wanted)
                found = m;
        if (found != nullptr) {
            *menu = found;
            *group = *entry = nullptr;
        } else {
            warn(36, "The selected menu was not found in current environment");
        }
    }
}

void dia_show_group_entries(zor_node_rec* marked)
{
    zor_node_rec* group = dia_get_action_group_node();
    // The mark is dropped when the group does not refer to the node, so no foreign entry is
    // highlighted.
    show_entries(group, group != nullptr ? in_refs(cdl_get_ref_actions_of_actiongroup(group), marked) : nullptr);
}

void dia_show_command_columns()
{
    // A column let go holds nothing: its nodes may be gone with the
    // definitions that made them.
    auto empty = [](int column) {
        if (Zor_column_window* w = dia_column_window(column))
            w->set_contents(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    };
    zor_node_rec* menu = dia_get_menu_node();
    zor_node_rec* group = dia_get_action_group_node();
    if (menu != nullptr)
        show_groups(menu, group);
    else
        empty(dia_column_groups);
    if (group != nullptr)
        show_entries(group, nullptr);
    else
        empty(dia_column_entries);
    empty(dia_column_pars);
    empty(dia_column_values);
}

void dia_create_act_or_obj(zor_node_rec* entry)
{
    if (entry == nullptr)
        return;
    Dia_state_guard guard;
    dia_add_mask("act_or_obj_event");
    dia_add_mask("sub_obj_event");
    // A message of the command before is not this command's. One that a
    // pass of the command reported stays while the command starts again
    // (what made "Plane not created" is the pass before): the next good
    // input takes it away.
    dia_clear_status_message();
    for (;;) {
        bool final_pass = false;
        zor_boolean ok = false, abort = false;
        if (entry->typ == appl_objects_of_application) {
            dia_clear_column(dia_column_pars);
            dia_clear_column(dia_column_values);
            dia_create_object(entry, &ok, &abort, nullptr);
            // A type with nothing to ask would never wait for input, and the loop would make
            // object after object. Such an entry gets exactly one pass, as does one that was
            // aborted; actions follow the same rule below.
            final_pass = abort || !dui_object_typ_has_or_inherited_props_or_has_objvals_with_input(entry);
        } else {
            dia_create_action(entry, &ok, &abort);
            final_pass = abort || !dui_action_has_pars_or_props(entry);
        }
        bool chosen_again = false;
        if (dia_has_event()) {
            Zor_event* event = dia_get_next_event();
            if (is(event, "act_or_obj_event") && item_of(event) == entry) {
                dia_accept_event(); // the same entry: the repetition goes on
                chosen_again = true;
            } else if (is(event, "sub_obj_event")) {
                // The sub types offered are those of the running entry, not of the event's item.
                // The highlight is set again afterwards because the sub-object dialog worked in
                // the same column.
                dia_accept_event();
                sub_objects_of(entry);
                dia_highlight_in_column(dia_column_entries, entry);
            }
        }
        // A failure that left nothing to go on is not repeated: the next pass
        // would fail the same way without waiting.
        if (dia_has_event() || final_pass || (!ok && !chosen_again))
            return;
    }
}

void dia_create_sub_object_dialog(zor_node_rec* type)
{
    if (type == nullptr)
        return;
    Dia_state_guard guard;
    dia_add_mask("object_event");
    dia_add_mask("top_obj_event");
    dia_add_mask("base_obj_event");
    zor_node_rec* subs = cdl_get_has_subclasses_of_object(type);
    show_list(dia_column_entries, subs, dia_event_node("object_event"), nullptr, dui_create_cre_sub_obj_popup,
              nullptr);
    zor_node_rec* current = nullptr;
    for (;;) {
        // Runs at the start of each round without a current type, so after a command has finished
        // the preselection is asked again. If it gives none, the base type becomes the object node
        // and the level waits.
        if (current == nullptr)
            current = dia_preselect_sub_object(type);
        if (current == nullptr) {
            dia_state().object_node = type;
            dia_clear_column_highlight(dia_column_entries);
            dia_clear_column(dia_column_pars);
            dia_clear_column(dia_column_values);
            dia_get_next_event();
        } else {
            bool again = false;
            for (;;) {
                dia_state().object_node = current;
                dia_highlight_in_column(dia_column_entries, current);
                dia_create_act_or_obj(current);
                if (!dia_has_event()) {
                    current = nullptr;
                    again = true;
                    break;
                }
                Zor_event* event = dia_get_next_event();
                if (is(event, "object_event")) {
                    // A type that is not in the list leaves current unchanged, so after the
                    // warning the same sub-object type is created again.
                    zor_node_rec* found = in_refs(subs, item_of(event));
                    dia_accept_event();
                    if (found != nullptr)
                        current = found;
                    else
                        warn(37, "The selected object was not found as a 'sub_object'");
                    continue;
                }
                if (is(event, "base_obj_event")) {
                    // Back to the base type: the sub-object type is no
                    // longer chosen, the level waits without one.
                    dia_accept_event();
                    current = nullptr;
                    again = true;
                }
                break;
            }
            if (again)
                continue;
        }
        if (!dia_has_event())
            continue;
        Zor_event* event = dia_get_next_event();
        // Reached from the waiting state only, because the loop above takes this event itself
        // while a sub type is current. One such event drops the sub type; another, sent while the
        // level waits, leaves the dialog.
        if (is(event, "base_obj_event")) {
            dia_accept_event();
            return;
        }
        if (is(event, "sub_obj_event")) {
            zor_node_rec* node = item_of(event);
            dia_accept_event();
            // This can open the dialog again for a deeper type. Each depth saves the entries
            // column, so this level finds its own list there afterwards.
            sub_objects_of(node);
            current = nullptr;
            continue;
        }
        if (is(event, "object_event")) {
            current = in_refs(subs, item_of(event));
            dia_accept_event();
            if (current == nullptr)
                warn(37, "The selected object was not found as a 'sub_object'");
            continue;
        }
        // top_obj_event ends the level but is not accepted here, so the levels above see it too;
        // group_loop finally takes it.
        return;
    }
}

void dia_temporary_dialog()
{
    Dia_state_guard guard;
    const int32_t mode = dia_state().mode;
    // Must be built before dia_reset_state, since it copies the outer object, action and parameter
    // out of the dialog state. The guard above gives that state back at the end.
    const Outer_model outer;
    dia_reset_state(mode);
    dia_set_temporary_dialog(true);
    Window_bracket bracket;
    Dia_text_window_saver text;
    dia_remove_mask("temp_event");
    dia_add_mask("stop_temp_event");
    dia_add_mask("cancel_event");
    // Pressed while the dialog runs: a click on the icon now ends it.
    dia_show_mode_icon(Dia_mode_icon::temp, true);
    // The entry need not be cleared here: with a null group dia_create_menu_dialog chooses the
    // first one, sees that it differs, and drops the entry itself.
    if (temporary_menu == nullptr) {
        temporary_menu = dia_get_first_explicit_menu(true);
        temporary_group = nullptr;
    }
    if (temporary_menu != nullptr)
        dia_create_menu_dialog(&temporary_menu, &temporary_group, &temporary_entry, true);
    // The event that ended this dialog is used up here; any other one stays pending for the outer
    // dialog.
    if (dia_pending_event_named("cancel_event") != nullptr || dia_pending_event_named("stop_temp_event") != nullptr)
        dia_accept_event();
    // Must follow the accept above. The cancel it may post is meant for the outer dialog and would
    // otherwise be swallowed here.
    outer.check();
    dia_show_mode_icon(Dia_mode_icon::temp, false);
}

Zor_object* dia_sub_create_action(zor_node_rec* node, zor_boolean* ok, Zor_action** action)
{
    zor_boolean ok_local = false;
    if (ok == nullptr)
        ok = &ok_local;
    if (node == nullptr)
        return nullptr;
    Dia_state_guard guard;
    // Taken before the reset on the next line, which would otherwise leave no outer object or
    // action to remember.
    const Outer_model outer;
    dia_reset_state(dia_state().mode);
    Dia_text_window_saver text;
    Window_bracket bracket;
    if (Zor_column_window* entries = dia_column_window(dia_column_entries)) {
        // The column shows just this node, with no event node and no sender: the action is fixed
        // by the caller and no other entry can be chosen.
        entries->set_contents(node, dui_one_node_col_meth.draw_funct, dui_one_node_col_meth.high_funct,
                              dui_one_node_col_meth.decode_funct, nullptr, nullptr, nullptr,
                              dui_create_cre_act_or_obj_popup, node);
        entries->clear_highlight(node);
    }
    if (action != nullptr)
        *action = nullptr;
    zor_boolean abort = false;
    Zor_object* result = dia_create_action(node, ok, &abort, action);
    // The result is returned even when the outer basket has gone; the caller learns of that
    // through the pending cancel_event.
    outer.check();
    return result;
}
