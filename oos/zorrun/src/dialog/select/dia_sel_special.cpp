// The special selections of the select loop: by name, by expression, group
// contents, inside a user object, and stepping through the selection. Each
// puts back the input mask, select mode, cursor kind and popups it changed.

#include "select/dia_sel_special.h"

#include "dialog/dia_browse.h"
#include "dialog/dia_events.h"
#include "dialog/dia_mode_dialogs.h"
#include "dialog/dia_sel_cursor.h"
#include "dialog/dia_show.h"
#include "dialog/dia_value.h"
#include "dialog/dia_windows.h"
#include "value/dia_value_internal.h"

#include "dbm/dbm_basic_nodes.h"
#include "dbm/dbm_journal.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "frame/vp_hooks.h"
#include "frame/zor_text_window.h"
#include "frame/zor_viewport_window.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "pcl/pcl.h"
#include "runtime/mes.h"

#include <memory>
#include <string>

namespace {

// True only while dia_sel_rename_object waits for the name to be typed.
zor_boolean in_name_entry = false;
// True only while dia_sel_select_indirect browses the picked object.
zor_boolean in_indirect = false;

// The cursor kind of a special selection, the previous one put back.
class Cursor_kind_scope {
public:
    // The previous kind is read in the initializer, before the body overwrites it. Scopes must
    // therefore end in the reverse order of their creation.
    explicit Cursor_kind_scope(int kind) : previous_(dia_sel_get_cursor_kind()), kind_(kind)
    {
        dia_sel_set_cursor(kind_, true, nullptr);
        dia_sel_put_cursor_kind(kind_);
    }
    ~Cursor_kind_scope()
    {
        dia_sel_set_cursor(kind_, false, nullptr);
        // Only the number goes back here; the cursor of the previous kind is not set again.
        dia_sel_put_cursor_kind(previous_);
    }
    Cursor_kind_scope(const Cursor_kind_scope&) = delete;
    Cursor_kind_scope& operator=(const Cursor_kind_scope&) = delete;

private:
    int previous_, kind_;
};

// The select mode value as it was, put back at the end.
class Select_mode_scope {
public:
    // Must be created before dia_sel_set_select_mode is called, since that call overwrites the
    // value to be kept.
    Select_mode_scope() : mode_(dia_sel_get_select_mode()) {}
    ~Select_mode_scope() { dia_sel_put_select_mode(mode_); }
    Select_mode_scope(const Select_mode_scope&) = delete;
    Select_mode_scope& operator=(const Select_mode_scope&) = delete;

private:
    int mode_;
};

// The selection events are taken out of the mask and every viewport gets
// its plain popup while a form of the name or group-content selection is
// open; both come back at the end.
class Form_selection_scope {
public:
    explicit Form_selection_scope(const Sel_events& ev)
    {
        // Cancel is not in this list, so it stays in the mask if it was there and can still be
        // given while the form is open.
        const Sel_ev taken[] = {Sel_ev::select,     Sel_ev::toggle,       Sel_ev::group_rec, Sel_ev::name,
                                Sel_ev::attr,       Sel_ev::in_user,      Sel_ev::deselect,  Sel_ev::acc,
                                Sel_ev::sin_mod,    Sel_ev::group_cont,   Sel_ev::indirect,  Sel_ev::by_group,
                                Sel_ev::tab,        Sel_ev::sons,         Sel_ev::ancest,    Sel_ev::delete_all,
                                Sel_ev::undo_del_all};
        for (Sel_ev e : taken)
            ev.remove(e);
        for (int i = 0; i < c_max_viewports; ++i)
            if (Zor_viewport_window* vp = glob_viewport_arr[i]) {
                // The window is kept along with its callback so that the destructor can tell
                // whether the slot still holds the same viewport.
                windows_[i] = vp;
                popups_[i] = {vp->get_user_callback(), vp->get_user_data()};
                vp->set_user_callback(nullptr, plain_popup);
            }
    }
    ~Form_selection_scope()
    {
        // A viewport closed or replaced while the form was open is skipped; its stored pointer is
        // compared but not used.
        for (int i = 0; i < c_max_viewports; ++i)
            if (windows_[i] != nullptr && glob_viewport_arr[i] == windows_[i])
                windows_[i]->set_user_callback(popups_[i].data, popups_[i].routine);
    }
    Form_selection_scope(const Form_selection_scope&) = delete;
    Form_selection_scope& operator=(const Form_selection_scope&) = delete;

private:
    static std::intptr_t plain_popup(Zor_window* window, void*, double, double)
    {
        return reinterpret_cast<std::intptr_t>(frame_view().create_popup(static_cast<Zor_viewport_window*>(window)));
    }
    // Members are constructed in this order and before the constructor body, so the mask is saved
    // before the events are taken out of it. On destruction the popups go back first, then the
    // cursor, then the mask.
    Dia_mask_saver mask_;
    Cursor_kind_scope cursor_{1};
    Zor_viewport_window* windows_[c_max_viewports] = {};
    dia_sel_mode_rec::Popup popups_[c_max_viewports];
};

// The object whose contents the name form offers: the given user object, or else the top object of
// the active model. The result is null when no basket is active.
Zor_object* root_object(Zor_object* user)
{
    if (user != nullptr)
        return user;
    Zor_basket_rec* active = dbm_get_active_basket();
    return active != nullptr ? dbm_get_top_model_object(active) : nullptr;
}

// An event without a viewport counts as showing the active model, so callers warn only when a
// viewport is known and shows something else.
Zor_viewport_window* event_viewport(Zor_event* event, bool* shows_active)
{
    Zor_viewport_window* vp = dia_select_interface().event_viewport(event);
    *shows_active = vp == nullptr || dwi_active_model_in_viewport(vp);
    return vp;
}

void warn_not_active() { mes_report_error(nullptr, 72, MES_WARNING, "Active model or layer is not visualised in this window"); }
void warn_none_found() { mes_report_error(nullptr, 26, MES_WARNING, "No such object in the selectable layers found"); }

// An object without a basket, or a session without an active one, counts as outside the model.
bool in_active_model(Zor_object* object)
{
    Zor_basket_rec* active = dbm_get_active_basket();
    return active != nullptr && object->get_basket() != nullptr && dbm_same_top_model(object->get_basket(), active);
}

// The name selection (the loop runs it on sel_name_event).
bool select_by_name(const Sel_events& ev, Zor_event* event, Sel_special_values* values, zor_node_rec* type,
                    zor_node_list_rec* types, Zor_group_rec* group, Zor_object* user, Zor_object* preset,
                    zor_boolean all_types)
{
    bool shows_active = true;
    Zor_viewport_window* vp = event_viewport(event, &shows_active);
    // Accepted before the checks, so that a refused event does not stay pending and come round
    // again.
    dia_accept_event();
    if (!shows_active) {
        warn_not_active();
        return false;
    }
    Zor_value* value = values->name_value();
    if (value == nullptr)
        return false;
    // A named preset joins the group before the form opens, so it appears among the names already
    // chosen. It stays in the group even if the form is cancelled.
    if (preset != nullptr && preset->get_flag(flag_name) && !group->is_object_present(preset))
        group->store_object(preset);
    // The form starts from the current group because its result replaces the group as a whole;
    // anything not filled in here would be lost on confirmation.
    dia_select_interface().fill_sel_name(value, group, root_object(user), vp, type, types, all_types);
    zor_boolean ok = false;
    {
        // The scope ends with this block, so the mask, popups and cursor are back before the
        // result is read.
        Form_selection_scope scope(ev);
        dia_sub_select_simple_value(value->get_node(), value, &ok, nullptr, false);
    }
    if (!ok)
        return false;
    Zor_group_rec chosen;
    dia_select_interface().sel_name_chosen(value, &chosen);
    *group = chosen;
    return true;
}

} // namespace

// ---- the values kept for one loop ----------------------------------------------------------

Sel_special_values::~Sel_special_values()
{
    delete name_;
    delete groups_;
}
// Created at first use and then kept, so later name selections of the same loop work on the same
// value. If creation gives null, the next call tries again.
Zor_value* Sel_special_values::name_value()
{
    if (name_ == nullptr)
        name_ = dia_select_interface().new_sel_name();
    return name_;
}
// Kept apart from the name value because dia_sel_select_group_contents reads from it which groups
// were chosen last time.
Zor_value* Sel_special_values::group_value()
{
    if (groups_ == nullptr)
        groups_ = dia_select_interface().new_sel_name();
    return groups_;
}
// Empties the value instead of deleting it, so the next group selection finds no earlier choice
// but can still use the same object.
void Sel_special_values::forget_groups()
{
    if (groups_ != nullptr) {
        Zor_group_rec none;
        dia_select_interface().fill_sel_name(groups_, &none, nullptr, nullptr, nullptr, nullptr, false);
    }
}

// ---- stepping ------------------------------------------------------------------------------------

zor_boolean dia_sel_in_name_entry() { return in_name_entry; }

// The creating action may be missing; its node is then passed as null.
void dia_sel_show_step_object(Zor_object* object)
{
    Zor_action* creator = object != nullptr ? object->get_is_created_by() : nullptr;
    dia_mode_windows().show_step_object(object, creator != nullptr ? creator->get_node() : nullptr);
}

void dia_sel_show_object_name(Zor_object* object)
{
    if (glob_win_tw == nullptr)
        return;
    // Cleared first, so that stepping from a named object to an unnamed one does not leave the old
    // name standing.
    glob_win_tw->clear_text();
    if (object != nullptr && object->get_flag(flag_name) && object->get_name() != nullptr)
        glob_win_tw->set_text("Name: ", object->get_name(), false);
}

void dia_sel_rename_object(Zor_object* object)
{
    if (object == nullptr)
        return;
    // The buffer starts out empty for an unnamed object. A longer name is cut to 255 characters
    // plus the terminator, which matches the limit given to the input below.
    char name[256] = {};
    if (object->get_flag(flag_name) && object->get_name() != nullptr)
        std::snprintf(name, sizeof name, "%s", object->get_name());
    zor_boolean ok = false;
    // The flag surrounds just the prompt, so dia_sel_in_name_entry answers true for code that runs
    // while the user types.
    in_name_entry = true;
    dia_read_string_value("Name: ", name, 255, &ok);
    in_name_entry = false;
    if (ok) {
        // This journal call must come while the object still has its old name, and
        // dbm_protocol_name after set_name, when the new one is in place. A cancelled prompt
        // reaches neither.
        dbm_protocol_bind_before_rename(object);
        object->set_name(name);
        dbm_protocol_name(object, false);
    }
}

namespace {

// Shows the objects using, or used by, the current one until the next
// event arrives.
void show_relatives_until_next_event(Zor_object* current, int how)
{
    // The value of how picks the set: 0 collects the whole family, 1 the ancestors, and anything
    // else goes through traverse_family with its three flags off.
    Zor_group_rec shown;
    if (how == 0)
        shown.collect_family(current);
    else if (how == 1)
        shown.collect_ancestors_of_object(current);
    else
        current->traverse_family(false, false, false, [](Zor_object* o, void* into) {
            static_cast<Zor_group_rec*>(into)->store_object(o, true);
        }, &shown);
    // The current object is drawn by the stepping loop itself, so it is left out here.
    shown.remove_object(current);
    // Drawing works on a copy, so a change to the collected group during drawing cannot disturb
    // the loop.
    const Zor_group_rec members(shown);
    for (int i = 0; i < members.count(); ++i)
        dia_show_object_before_change(members.at(i), &dbm_no_reason);
    Sel_held_objects held;
    held.note(&members);
    // The event is fetched but not accepted; it stays pending and the stepping loop handles it on
    // its next turn.
    dia_get_next_event();
    // Objects deleted during the wait are dropped first, so only those still alive are drawn back.
    held.drop_gone(&shown);
    for (int i = 0; i < shown.count(); ++i)
        dia_show_object_after_change(shown.at(i), &dbm_no_reason);
}

} // namespace

// Walks through the group one object at a time until an event ends it. The group may shrink
// through unselect or through objects vanishing. The finished flag becomes true only when single
// is set and the user accepts, and the group then holds just that object.
void dia_sel_step_through(Zor_group_rec* group, zor_boolean* finished, zor_boolean single)
{
    zor_boolean unused = false;
    if (finished == nullptr)
        finished = &unused;
    *finished = false;
    if (group == nullptr || group->is_empty())
        return;
    const Sel_events ev;
    Dia_mask_saver mask;
    // The menu columns show the step object instead of what they had.
    const Dia_windows_saver windows(true);
    // The mask, windows and mode value are all saved before dia_sel_set_select_mode changes them.
    // The scopes then undo their changes in reverse order on return.
    Select_mode_scope mode;
    dia_sel_mode_rec record;
    dia_sel_set_select_mode(false, &record, 4, false, false);
    Cursor_kind_scope cursor(6);
    Dia_text_window_saver text;

    Zor_object* current = group->first();
    // Each turn highlights the current object, waits for one event, removes the highlight and then
    // acts. A null current object ends the loop as well as the stop flag.
    for (bool stop = false; !stop && current != nullptr;) {
        dia_sel_put_step_object(current);
        dia_show_object_before_change(current, &dbm_no_reason);
        dia_sel_show_step_object(current);
        dia_sel_show_object_name(current);
        Sel_held_objects held;
        // The whole group is noted before the wait, because any member may be deleted while events
        // are processed.
        held.note(group);
        Zor_event* event = dia_get_next_event();
        const bool current_alive = held.alive(current);
        // The call to drop_gone comes first in the condition, so dead members leave the group even
        // when the current object survived. If the current one is gone, the unaccepted event is
        // met again with the new first object.
        if (held.drop_gone(group) && !current_alive) {
            // The object went inside the wait (its model closed).
            current = group->first();
            continue;
        }
        dia_show_object_after_change(current, &dbm_no_reason);
        if (ev.is(event, Sel_ev::next) || ev.is(event, Sel_ev::tab)) {
            dia_accept_event();
            // Stepping wraps round: in a group of A, B and C, next on C gives A, and previous on A
            // gives C.
            current = group->get_next_object(current);
            if (current == nullptr)
                current = group->first();
        } else if (ev.is(event, Sel_ev::previous) || ev.is(event, Sel_ev::shift_tab)) {
            dia_accept_event();
            current = group->get_previous_object(current);
            if (current == nullptr)
                current = group->last();
        } else if (ev.is(event, Sel_ev::unsel)) {
            dia_accept_event();
            // The successor must be found before the removal, since afterwards the object has no
            // place in the group. With A, B and C, unselecting B moves to C and unselecting C
            // moves to A; unselecting the last remaining object ends the stepping.
            Zor_object* next = group->get_next_object(current);
            group->remove_object(current);
            current = next != nullptr ? next : group->first();
            if (group->is_empty())
                stop = true;
        } else if (ev.is(event, Sel_ev::show_son) || ev.is(event, Sel_ev::show_allson)) {
            dia_accept_event();
            // Here 0 asks for the whole family and 2 for the narrower traversal.
            show_relatives_until_next_event(current, ev.is(event, Sel_ev::show_allson) ? 0 : 2);
        } else if (ev.is(event, Sel_ev::show_ancest)) {
            dia_accept_event();
            show_relatives_until_next_event(current, 1);
        } else if (ev.is(event, Sel_ev::show_par)) {
            dia_accept_event();
            dia_show_related_objects(current, 0, &dbm_no_reason);
            Sel_held_objects shown;
            shown.note_object(current);
            dia_get_next_event();
            // The related objects are drawn back only if the current one survived the wait, as
            // they are found through it.
            if (shown.alive(current))
                dia_show_related_objects(current, 1, &dbm_no_reason);
        } else if (ev.is(event, Sel_ev::give_name)) {
            dia_accept_event();
            dia_sel_rename_object(current);
        } else if (ev.is(event, Sel_ev::acc)) {
            dia_accept_event();
            // Without single, accepting merely ends the stepping and leaves the group as it
            // stands.
            if (single) {
                *finished = true;
                group->clear();
                group->store_object(current);
            }
            stop = true;
        } else if (ev.is(event, Sel_ev::grp_mod) || ev.is(event, Sel_ev::cancel)) {
            dia_accept_event();
            stop = true;
        } else {
            // Any other event is left unaccepted, so it stays pending for the loop that started
            // the stepping.
            stop = true;
        }
    }
    // Cleared on leaving, so dia_sel_get_step_object does not keep a pointer to an object that may
    // later be deleted.
    dia_sel_put_step_object(nullptr);
    if (glob_win_tw != nullptr)
        glob_win_tw->clear_text();
    dia_sel_restore_select_mode(record);
}

// ---- by expression -----------------------------------------------------------------------------

namespace {

// One form value for a start without a selection and one for a start with one. Both outlive the
// call, so the text the user edited is offered again next time, until
// dia_sel_forget_expression_texts drops them.
struct Expression_texts {
    std::unique_ptr<Zor_value> empty, selected;
};
Expression_texts& texts()
{
    static Expression_texts t;
    return t;
}

constexpr const char* text_all = "top.list_all";
constexpr const char* text_selected = "program.current_selection /* where... */\n";

// The active basket while the expression runs.
class Active_basket_scope {
public:
    // A null basket makes the scope do nothing at either end, so the caller needs no case of its
    // own for it.
    explicit Active_basket_scope(Zor_basket_rec* basket)
        : previous_(basket != nullptr ? dbm_set_active_basket(basket) : nullptr), set_(basket != nullptr)
    {
    }
    ~Active_basket_scope()
    {
        // The expression may have closed the basket that was active before, so it is made active
        // again only if it still exists.
        if (set_ && !dbm_reference_is_dangling(previous_))
            dbm_set_active_basket(previous_);
    }
    Active_basket_scope(const Active_basket_scope&) = delete;
    Active_basket_scope& operator=(const Active_basket_scope&) = delete;

private:
    Zor_basket_rec* previous_;
    bool set_;
};

} // namespace

const char* dia_sel_expression_text(zor_boolean selection_empty) { return selection_empty ? text_all : text_selected; }

void dia_sel_forget_expression_texts()
{
    texts().empty.reset();
    texts().selected.reset();
}

// Lets the user edit an expression, evaluates it and filters the result by type and active model.
// The group is replaced only on a true return; cancel, an unreadable value or a failed result
// leave it untouched.
zor_boolean dia_sel_select_by_expression(zor_node_rec* type, zor_node_list_rec* types, Zor_group_rec* group,
                                         Zor_object* user)
{
    Cursor_kind_scope cursor(1);
    Zor_group_rec* current = dia_sel_get_current_selection();
    // The process-wide current selection decides which text is offered, not the group passed in.
    const bool empty = current == nullptr || current->is_empty();
    std::unique_ptr<Zor_value>& slot = empty ? texts().empty : texts().selected;
    if (slot == nullptr)
        slot.reset(dia_select_interface().new_formstring(empty ? text_all : text_selected));
    if (slot == nullptr)
        return false;
    zor_boolean ok = false;
    dia_sub_select_simple_value(slot->get_node(), slot.get(), &ok, nullptr, false);
    if (!ok)
        return false;
    const std::string text = dia_select_interface().formstring_text(slot.get());
    Kex_symbol_rec result;
    {
        // The user object's record is the active basket only during evaluation. This block must
        // end before the active basket is read below, or results would be tested against the wrong
        // model.
        Active_basket_scope basket(user != nullptr ? user->get_user_rec() : nullptr);
        Kex_program_area area;
        area.kex_evaluate_expression(text.c_str(), &result, 0, 1, 0);
    }
    Zor_basket_rec* active = dbm_get_active_basket();
    auto belongs = [&](Zor_object* o) {
        return active != nullptr && o->get_basket() != nullptr && dbm_same_top_model(o->get_basket(), active);
    };
    Zor_group_rec kept;
    bool failed = false;
    const Kex_symbol_rec* value = result.deref();
    // A result that can be read as a group is walked element by element; anything else is read as
    // a single object.
    if (kex_init_group_read(value)) {
        element_pointer at = nullptr;
        for (bool more = kex_group_get_first(value, &at); more; more = kex_group_next(&at)) {
            Zor_object* o = pcl_read_object(at);
            if (o == nullptr) {
                // One unreadable element rejects the whole result: if two objects were kept and
                // the third cannot be read, false is returned without a warning, because the kept
                // group is not empty.
                failed = true;
                break;
            }
            if (dia_sel_type_matches(o, type, types) && belongs(o))
                kept.store_object(o);
        }
        if (kept.is_empty())
            failed = true;
    } else {
        Zor_object* o = pcl_read_object(value);
        if (o == nullptr)
            failed = true;
        else if (dia_sel_type_matches(o, type, types)) {
            // A single object from another model is a failure, whereas one of another type just
            // leaves the kept group empty.
            if (belongs(o))
                kept.store_object(o);
            else
                failed = true;
        }
    }
    if (failed) {
        if (kept.is_empty())
            warn_none_found();
        return false;
    }
    if (group != nullptr) {
        if (kept.is_empty())
            warn_none_found();
        *group = kept;
    }
    return true;
}

// ---- group contents ------------------------------------------------------------------------------

zor_boolean dia_sel_select_group_contents(Zor_event* event, zor_node_rec* type, zor_node_list_rec* types,
                                          Zor_group_rec* group, Zor_object* user, Zor_object* preset,
                                          Zor_value* name_value, zor_boolean all_types)
{
    // Set for the selection that follows and not reset in this function. Delete mode is left out,
    // so there the wanted type stays as given.
    if (dia_get_mode() != dia_delete_mode)
        dia_sel_set_type_widened(true);
    bool shows_active = true;
    Zor_viewport_window* vp = event_viewport(event, &shows_active);
    if (!shows_active) {
        warn_not_active();
        return false;
    }
    if (group == nullptr || name_value == nullptr)
        return false;
    if (preset != nullptr && preset->get_flag(flag_name) && !group->is_object_present(preset))
        group->store_object(preset);
    Zor_group_rec before;
    // The earlier choice must be read out before the value is filled again below; it is what the
    // new choice is compared with.
    dia_select_interface().sel_name_chosen(name_value, &before);
    zor_node_list_rec* group_type = nullptr;
    if (zor_node_rec* g = dbm_basic_object_node("group"))
        dbm_append_to_nodelist(&group_type, g, false);
    Sel_node_list group_types(group_type);
    // The type is null and the list holds only the "group" node, so the form offers groups; the
    // wanted types are applied later to their contents.
    dia_select_interface().fill_sel_name(name_value, &before, root_object(user), vp, nullptr, group_types.get(),
                                         all_types);
    zor_boolean ok = false;
    {
        const Sel_events ev;
        Form_selection_scope scope(ev);
        dia_sub_select_simple_value(name_value->get_node(), name_value, &ok, nullptr, false);
    }
    if (!ok)
        return false;
    Zor_group_rec chosen;
    dia_select_interface().sel_name_chosen(name_value, &chosen);
    // Groups no longer chosen take their contents out of the selection.
    for (int i = 0; i < before.count(); ++i) {
        // Only the difference between the two choices is worked on. With G1 and G2 chosen before
        // and G2 and G3 now, the contents of G1 are taken out, those of G3 are collected, and G2
        // is left alone.
        if (chosen.is_object_present(before.at(i)))
            continue;
        Zor_group_rec members;
        dia_select_interface().group_members(before.at(i), &members);
        for (int k = 0; k < members.count(); ++k)
            if (group->remove_object(members.at(k)))
                dia_show_object_after_change(members.at(k), &dbm_no_reason);
    }
    Zor_group_rec collected;
    for (int i = 0; i < chosen.count(); ++i) {
        // The groups themselves are drawn without highlight, since it is their contents that
        // become selected.
        dia_show_object_after_change(chosen.at(i), &dbm_no_reason);
        if (!before.is_object_present(chosen.at(i)))
            dia_select_interface().group_members(chosen.at(i), &collected);
    }
    for (int i = 0; i < collected.count(); ++i) {
        Zor_object* o = collected.at(i);
        // Contents are filtered here by wanted type and active model, and objects already in the
        // group are not stored twice.
        if (dia_sel_type_matches(o, type, types) && in_active_model(o) && !group->is_object_present(o))
            group->store_object(o);
    }
    if (group->is_empty())
        warn_none_found();
    else
        dia_sel_highlight_group(group);
    return true;
}

// ---- inside a user object -----------------------------------------------------------------------

zor_boolean dia_sel_select_in_user(zor_node_rec* type, zor_node_list_rec* types, zor_boolean single,
                                   zor_pick_coord* where, Zor_group_rec* group, Zor_object* user,
                                   zor_boolean all_types)
{
    // Works in two steps: the user object is picked first, then a nested selection runs inside it.
    // Both steps set a mode of their own, so the original value is saved here for the whole
    // function.
    Select_mode_scope mode;
    zor_node_rec* user_type = dbm_basic_object_node("user");
    if (user_type == nullptr)
        return false;
    Zor_object* chosen = nullptr;
    {
        dia_sel_mode_rec record;
        dia_sel_set_select_mode(true, &record, 0, false, false);
        Cursor_kind_scope cursor(3);
        chosen = dia_sel_select_one_object(user_type, nullptr, user, false);
        // The mask and popups go back before the module's code is loaded, so it does not run under
        // the picking mask.
        dia_sel_restore_select_mode(record);
    }
    if (chosen == nullptr)
        return false;
    Sel_held_objects held;
    held.note_object(chosen);
    dia_sel_load_user_actions(chosen);
    // Loading runs the module's code, which may close the model.
    if (!held.alive(chosen))
        return false;
    // The chosen object is highlighted until the next event arrives, to show where the following
    // selection takes place.
    dia_show_object_before_change(chosen, &dbm_no_reason);
    zor_boolean result = false;
    {
        dia_sel_mode_rec record;
        dia_sel_set_select_mode(true, &record, 2, false, false);
        Cursor_kind_scope cursor(4);
        // The next event stays pending for the nested loop.
        dia_get_next_event();
        if (!held.alive(chosen))
            return false;
        dia_show_object_after_change(chosen, &dbm_no_reason);
        // The chosen object becomes the user object of the nested loop, which stores its results
        // straight into the caller's group.
        result = dia_sel_select_objects(type, types, single, where, group, chosen, nullptr, all_types);
        dia_sel_restore_select_mode(record);
    }
    return result;
}

// ---- indirect ---------------------------------------------------------------------------------------------

zor_boolean dia_sel_in_indirect_selection() { return in_indirect; }

// The user picks an object of any type and browses it; the browse can hand over a related object
// through an obj_rec event. This repeats until an object of a wanted type is handed over, or the
// pick or the browse ends without one.
zor_boolean dia_sel_select_indirect(zor_node_rec* type, zor_node_list_rec* types, Zor_group_rec* group,
                                    Zor_object* user)
{
    const Sel_events ev;
    Dia_mask_saver mask;
    // The browse of the picked object uses the menu columns.
    const Dia_windows_saver windows(true);
    Select_mode_scope mode;
    // Added after the mask has been saved, so the event disappears from the mask again on return.
    ev.add(Sel_ev::obj_rec);
    // The picked object is only a starting point for browsing, so the wanted types do not limit
    // this pick.
    Sel_node_list candidates(dia_sel_all_object_types());
    Zor_object* result = nullptr;
    for (;;) {
        Zor_object* chosen = nullptr;
        {
            dia_sel_mode_rec record;
            dia_sel_set_select_mode(true, &record, 1, false, false);
            Cursor_kind_scope cursor(2);
            chosen = dia_sel_select_one_object(nullptr, candidates.get(), user, false);
            // Restored before browsing starts, so the browse does not run with the selection mask
            // and popups.
            dia_sel_restore_select_mode(record);
        }
        if (chosen == nullptr)
            break;
        in_indirect = true;
        dia_browse_object(chosen, dia_select_interface().defining_user_action());
        in_indirect = false;
        // Only an event that is already pending is fetched; the code does not wait for a new one
        // here.
        Zor_event* e = dia_has_event() ? dia_get_next_event() : nullptr;
        if (!ev.is(e, Sel_ev::obj_rec))
            break;
        // The object is taken out of the event before the event is accepted.
        Zor_object* handed = dia_select_interface().carried_object(e);
        dia_accept_event();
        // The main type itself must be wanted, not a subtype of one.
        zor_node_rec* main = handed != nullptr ? handed->get_main_type() : nullptr;
        if (main != nullptr && (main == type || dbm_node_in_nodelist(main, types, false))) {
            result = handed;
            break;
        }
        // A wrong type does not end the selection: after the warning the windows are cleared and
        // the loop asks for another object.
        mes_report_error(nullptr, 42, MES_WARNING, "Wrong type selected");
        dia_clear_window_contents();
    }
    if (result == nullptr || group == nullptr)
        return false;
    group->store_object(result);
    return true;
}

// ---- dispatch from the loop -----------------------------------------------------------------------

zor_boolean dia_sel_special_event(const Sel_events& ev, Zor_event* event, Sel_special_values* values,
                                  zor_node_rec* type, zor_node_list_rec* types, zor_boolean single,
                                  zor_pick_coord* where, Zor_group_rec* group, Zor_object* user, Zor_object* preset,
                                  zor_boolean all_types, bool& immediate, zor_boolean* accepted, bool* done)
{
    // While immediate is on, a single selection that yields exactly one object is accepted at
    // once. If three objects were found, or single is off, immediate is switched off and the group
    // is highlighted so the user can go on refining it. An empty group changes nothing.
    auto immediate_rule = [&]() {
        if (!group->is_empty() && immediate) {
            if (group->count() == 1 && single) {
                *accepted = true;
                *done = true;
            } else {
                immediate = false;
                dia_sel_highlight_group(group);
            }
        }
    };
    if (ev.is(event, Sel_ev::name)) {
        // False hands the event back to the caller as not handled; it has not been accepted at
        // this point.
        if (values->name_value() == nullptr)
            return false;
        if (select_by_name(ev, event, values, type, types, group, user, preset, all_types)) {
            if (immediate && group->count() == 1 && single) {
                *accepted = true;
                *done = true;
            } else {
                immediate = false;
            }
        }
        // True means the event was dealt with, even when the form was cancelled or nothing was
        // found.
        return true;
    }
    if (ev.is(event, Sel_ev::attr)) {
        dia_accept_event();
        Zor_group_rec found;
        if (dia_sel_select_by_expression(type, types, &found, user)) {
            // The old members must lose their highlight before the group is overwritten, since
            // afterwards they can no longer be reached through it.
            dia_sel_unhighlight_group(group);
            *group = found;
            immediate_rule();
            if (!immediate)
                dia_sel_highlight_group(group);
        }
        return true;
    }
    if (ev.is(event, Sel_ev::group_cont)) {
        if (values->group_value() == nullptr)
            return false;
        // The result is collected apart, so a cancelled form leaves the real selection and its
        // highlight as they were.
        Zor_group_rec scratch;
        const zor_boolean ok = dia_sel_select_group_contents(event, type, types, &scratch, user, preset,
                                                             values->group_value(), all_types);
        // Accepted only after the call, because the function still reads the viewport from the
        // event.
        dia_accept_event();
        if (ok) {
            dia_sel_unhighlight_group(group);
            *group = scratch;
            immediate_rule();
        }
        return true;
    }
    if (ev.is(event, Sel_ev::indirect)) {
        dia_accept_event();
        Zor_group_rec found;
        if (dia_sel_select_indirect(type, types, &found, user)) {
            for (int i = 0; i < found.count(); ++i)
                if (!group->is_object_present(found.at(i))) {
                    group->store_object(found.at(i));
                    // While immediate is on, the highlight is left to the rule below, which draws
                    // the whole group if the selection goes on.
                    if (!immediate)
                        dia_show_object_before_change(found.at(i), &dbm_no_reason);
                }
            immediate_rule();
        }
        return true;
    }
    if (ev.is(event, Sel_ev::in_user)) {
        dia_accept_event();
        // The nested loop has already had its own acceptance, so success ends this selection
        // directly, without the immediate rule.
        if (dia_sel_select_in_user(type, types, single, where, group, user, all_types)) {
            *accepted = true;
            *done = true;
        }
        return true;
    }
    if (ev.is(event, Sel_ev::sin_mod) || ev.is(event, Sel_ev::tab)) {
        dia_accept_event();
        if (!group->is_empty()) {
            // The highlight is taken off the whole group so that the object being stepped to
            // stands out alone; afterwards whatever the stepping left in the group is highlighted
            // again.
            dia_sel_unhighlight_group(group);
            zor_boolean finished = false;
            dia_sel_step_through(group, &finished, single);
            dia_sel_highlight_group(group);
            if (finished) {
                *accepted = true;
                *done = true;
            }
        }
        return true;
    }
    // None of the special events matched, and the event is left unaccepted for the caller to
    // handle.
    return false;
}
