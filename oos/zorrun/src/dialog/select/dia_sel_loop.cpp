// The select loop: picks, toggles and the selection popup's commands turn
// into a group of chosen objects, until the user accepts, cancels or sends
// an event of the enclosing dialog.

#include "select/dia_sel_events.h"
#include "select/dia_sel_internal.h"
#include "select/dia_sel_special.h"

#include "dialog/dia_events.h"
#include "dialog/dia_sel_cursor.h"
#include "dialog/dia_show.h"
#include "dialog/dia_value.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "frame/eve_messages.h"
#include "frame/win_events.h"
#include "frame/zor_viewport_window.h"
#include "runtime/mes.h"

#include <cmath>
#include <cstring>

namespace {

// Puts back on every way out what the loop changed of the process-wide
// selection state.
class Loop_scope {
public:
    explicit Loop_scope(Zor_group_rec* group)
        : previous_selection_(dia_sel_get_current_selection()), entry_mode_(dia_sel_get_select_mode()),
          entry_kind_(dia_sel_get_cursor_kind())
    {
        dia_get_input_mask(&mask_);
        dia_sel_put_current_selection(group);
        dia_sel_set_type_widened(false);
        // The loop switches the entry kind on for each pass itself.
        if (entry_kind_ >= 0)
            dia_sel_set_cursor(entry_kind_, false, nullptr);
    }
    ~Loop_scope()
    {
        dia_set_input_mask(&mask_);
        dia_sel_put_select_mode(entry_mode_);
        dia_sel_put_cursor_kind(entry_kind_);
        if (entry_kind_ >= 0)
            dia_sel_set_cursor(entry_kind_, true, nullptr);
        dia_sel_put_current_selection(previous_selection_);
    }
    Loop_scope(const Loop_scope&) = delete;
    Loop_scope& operator=(const Loop_scope&) = delete;
    int entry_mode() const { return entry_mode_; }
    int entry_kind() const { return entry_kind_; }

private:
    zor_event_mask mask_;
    Zor_group_rec* previous_selection_;
    int entry_mode_;
    int entry_kind_;
};

// The modifier state of the last press in the window; false when none is
// recorded for its display.
bool press_modifiers(Zor_viewport_window* window, int* shift)
{
    if (window == nullptr)
        return false;
    Zor_window* pressed = nullptr;
    zor_dreal x = 0, y = 0;
    int button = 0;
    zor_boolean double_click = false;
    return glob_cursor_controller.get_press_data_for_display(window->get_x_display(), &pressed, &x, &y, &button,
                                                             shift, &double_click);
}

struct Family_collect {
    Zor_group_rec* into;
    Zor_object* self;
};
void collect_drawable(Zor_object* object, void* data)
{
    auto* c = static_cast<Family_collect*>(data);
    if (object != c->self && !object->deleted_on() &&
        dbm_node_has_attribute(object->get_main_type(), att_object_drawable))
        c->into->store_object(object, true);
}

// The objects that depend on each selected one (sons) or on which it
// depends (ancestors), drawable ones only.
void collect_relatives(const Zor_group_rec& selection, bool sons, Zor_group_rec* into)
{
    for (int i = 0; i < selection.count(); ++i) {
        Zor_object* o = selection.at(i);
        Family_collect c{into, o};
        if (sons)
            o->traverse_family(true, false, false, collect_drawable, &c);
        else
            o->traverse_ancestors(collect_drawable, true, false, &c);
    }
}

void add_type(zor_node_rec** type, Sel_node_list* types, zor_node_rec* added)
{
    if (added == nullptr)
        return;
    if (*type != nullptr && *type != added) {
        dbm_append_to_nodelist(types->address(), *type, true);
        dbm_append_to_nodelist(types->address(), added, true);
        *type = nullptr;
    } else if (types->get() != nullptr) {
        dbm_append_to_nodelist(types->address(), added, true);
    } else {
        *type = added;
    }
}

void remove_type(zor_node_rec** type, Sel_node_list* types, zor_node_rec* removed)
{
    if (*type == nullptr)
        dbm_remove_from_nodelist(types->address(), removed);
    else if (*type == removed)
        *type = nullptr;
}

// One select loop: the selection state its passes share.
class Select_loop {
public:
    Select_loop(zor_node_rec* type_in, zor_node_list_rec* types_in, zor_boolean single, zor_pick_coord* where,
                Zor_group_rec* group, Zor_object* user, Zor_object* preset, zor_boolean all_types);
    Select_loop(const Select_loop&) = delete;
    Select_loop& operator=(const Select_loop&) = delete;
    zor_boolean run();

private:
    // What one pass switched on for its wait.
    struct Pass {
        dia_sel_mode_rec rec;
        bool begun = false;
        int pass_kind = -1;
        bool family_pass = false;
    };
    void enter_select_mode(Pass& pass, int mode, bool fresh);
    void begin_pass(Pass& pass);
    // False when the user object went during the wait.
    bool end_pass(Pass& pass);
    // False when the event began a family pass (nothing more this pass).
    bool dispatch(Zor_event* event);
    void apply_immediate_rule();
    void on_select(Zor_event* event);
    void on_toggle(Zor_event* event);
    void on_group_rec(Zor_event* event);
    void begin_family(Zor_event* event);
    void on_delete_all(Zor_event* event);
    void on_type_change(Zor_event* event);
    void on_accept_with_name();
    void on_cancel();
    void cancel();
    void widen_to_family();

    zor_boolean single_;
    zor_pick_coord* where_;
    Zor_group_rec* group_;
    Zor_object* user_;
    Zor_object* preset_;
    zor_boolean all_types_;
    const Sel_events ev;
    zor_node_rec* type;
    Sel_node_list types;
    Loop_scope scope;
    zor_node_rec* sel_type = nullptr;
    Sel_node_list sel_types;
    zor_boolean anything_selectable = false;
    bool delete_dialog = false;
    bool immediate = true;
    bool by_group = false;
    int family_mode = 0; // 6 sons, 7 ancestors: picked next, then widened
    int remembered_mode = 0;
    Zor_group_rec before_family;
    bool widen_after_event = false;
    zor_node_rec* previous_event = nullptr;
    Zor_group_rec scratch;
    Sel_held_objects held;
    Sel_special_values special;
    zor_boolean accepted = false;
    bool done = false;
};

Select_loop::Select_loop(zor_node_rec* type_in, zor_node_list_rec* types_in, zor_boolean single,
                         zor_pick_coord* where, Zor_group_rec* group, Zor_object* user, Zor_object* preset,
                         zor_boolean all_types)
    : single_(single), where_(where), group_(group), user_(user), preset_(preset), all_types_(all_types),
      type(type_in), types(dbm_copy_nodelist(types_in)), scope(group)
{
    if (all_types && type == nullptr && types.get() == nullptr)
        types.reset(dia_sel_all_object_types());
    anything_selectable = dia_sel_selectable_types(type, types.get(), &sel_type, sel_types.address());
    delete_dialog = dia_get_mode() == dia_delete_mode;
    if (!group->is_empty()) {
        dia_sel_highlight_group(group);
        immediate = false;
    }
    if (where != nullptr)
        where->pick_vpc.viewport = nullptr;
}

// The delete dialog begins a selection of its own (`fresh`: a new one);
// any other keeps the caller's and only switches the mode.
void Select_loop::enter_select_mode(Pass& pass, int mode, bool fresh)
{
    if (delete_dialog) {
        dia_sel_begin_select(anything_selectable, &pass.rec, mode, nullptr, nullptr, fresh, sel_type,
                             sel_types.get());
        pass.begun = true;
    } else {
        dia_sel_set_select_mode(anything_selectable, &pass.rec, mode, false, false);
    }
}

void Select_loop::begin_pass(Pass& pass)
{
    const bool several_types = sel_types.get() != nullptr && sel_types.get()->next != nullptr;
    dia_sel_suppress_icons(delete_dialog && several_types);
    if (group_->is_empty() && !by_group)
        immediate = true;
    if (family_mode != 0) {
        pass.family_pass = true;
        immediate = false;
        pass.pass_kind = family_mode == 6 ? 10 : 11;
        enter_select_mode(pass, family_mode, true);
        if (!delete_dialog)
            dia_sel_set_type_widened(true);
    } else if (immediate) {
        pass.pass_kind = scope.entry_kind();
        enter_select_mode(pass, scope.entry_mode(), true);
    } else {
        pass.pass_kind = 5;
        enter_select_mode(pass, 3, false);
    }
    dia_sel_suppress_icons(false);
    if (pass.pass_kind >= 0) {
        dia_sel_set_cursor(pass.pass_kind, true, nullptr);
        dia_sel_put_cursor_kind(pass.pass_kind);
    }
    ev.add(Sel_ev::undo);
}

bool Select_loop::end_pass(Pass& pass)
{
    if (pass.begun)
        dia_sel_end_select(pass.rec);
    else
        dia_sel_restore_select_mode(pass.rec);
    if (pass.pass_kind >= 0)
        dia_sel_set_cursor(pass.pass_kind, false, nullptr);
    scratch.clear();
    // What a program run inside the wait closed is no longer held.
    held.drop_gone(group_);
    held.drop_gone(&before_family);
    if (preset_ != nullptr && !held.alive(preset_))
        preset_ = nullptr;
    if (user_ != nullptr && !held.alive(user_)) {
        // Nothing inside the user object is left to pick.
        dia_sel_unhighlight_group(group_);
        group_->clear();
        return false;
    }
    if (pass.family_pass)
        widen_after_event = true;
    return true;
}

void Select_loop::apply_immediate_rule()
{
    if (!group_->is_empty() && immediate) {
        if (group_->count() == 1 && single_) {
            accepted = true;
            done = true;
        } else {
            immediate = false;
            dia_sel_highlight_group(group_);
        }
    }
}

void Select_loop::on_select(Zor_event* event)
{
    dia_sel_selection_rec selection;
    const zor_boolean has_record = dia_sel_selection_of(event, &selection);
    dia_accept_event();
    int shift = 0;
    if (has_record && press_modifiers(selection.press_window, &shift)) {
        if ((shift & 2) != 0) {
            dia_sel_pick_at_cursor(selection, sel_type, sel_types.get(), where_, &scratch, user_);
            dia_sel_toggle_into(group_, scratch, !immediate);
        } else if ((shift & 1) != 0) {
            dia_sel_pick_at_cursor(selection, sel_type, sel_types.get(), where_, &scratch, user_);
            for (int i = 0; i < scratch.count(); ++i)
                if (!group_->is_object_present(scratch.at(i))) {
                    group_->store_object(scratch.at(i));
                    if (!immediate)
                        dia_show_object_before_change(scratch.at(i), &dbm_no_reason);
                }
        } else {
            dia_sel_unhighlight_group(group_);
            group_->clear();
            dia_sel_pick_at_cursor(selection, sel_type, sel_types.get(), where_, group_, user_);
            if (!immediate)
                dia_sel_highlight_group(group_);
        }
    }
    // A click that found several objects equally near takes none of them:
    // the user is told to choose among the highlighted ones.
    const bool tie = immediate && single_ && group_->count() > 1 && has_record &&
                     std::fabs(selection.press_x - selection.release_x) <= 5 &&
                     std::fabs(selection.press_y - selection.release_y) <= 5;
    apply_immediate_rule();
    if (tie)
        mes_report_error(nullptr, 13, MES_WARNING, "Please refine the selection until 1 object is left");
}

void Select_loop::on_toggle(Zor_event* event)
{
    dia_sel_selection_rec selection;
    const zor_boolean has_record = dia_sel_selection_of(event, &selection);
    if (group_->is_empty()) {
        // The object under the cursor is entered as a user object
        // and picked in.
        Zor_event* copy = dia_select_interface().copy_selection_event(ev[Sel_ev::select], event);
        dia_accept_event();
        if (copy != nullptr) {
            eve_own_message(dia_select_interface().new_event(ev[Sel_ev::in_user]));
            eve_own_message(copy);
        }
    } else {
        dia_accept_event();
        if (has_record) {
            dia_sel_pick_at_cursor(selection, sel_type, sel_types.get(), where_, &scratch, user_);
            dia_sel_toggle_into(group_, scratch, !immediate);
        }
        apply_immediate_rule();
    }
}

void Select_loop::on_group_rec(Zor_event* event)
{
    Zor_group_rec carried;
    dia_select_interface().carried_group(event, &carried);
    dia_accept_event();
    Zor_group_rec kept;
    for (int i = 0; i < carried.count(); ++i)
        if (held.alive(carried.at(i)) && dia_sel_type_matches(carried.at(i), type, types.get()))
            kept.store_object(carried.at(i));
    dia_sel_toggle_into(group_, kept, false);
    if (!immediate)
        dia_sel_highlight_group(&kept);
    else if (group_->is_empty())
        immediate = false;
    else
        apply_immediate_rule();
}

void Select_loop::begin_family(Zor_event* event)
{
    before_family = *group_;
    group_->clear();
    remembered_mode = dia_sel_get_select_mode();
    family_mode = ev.is(event, Sel_ev::sons) ? 6 : 7;
    dia_sel_put_select_mode(family_mode);
    dia_accept_event();
    widen_after_event = false;
    previous_event = ev[family_mode == 6 ? Sel_ev::sons : Sel_ev::ancest];
}

void Select_loop::on_delete_all(Zor_event* event)
{
    const bool undo = ev.is(event, Sel_ev::undo);
    const bool delete_all = ev.is(event, Sel_ev::delete_all);
    dia_accept_event();
    if (!undo && !group_->is_empty()) {
        if (delete_all)
            dia_sel_delete_all(group_);
        else
            dia_sel_undo_delete_all(group_);
    }
    if (undo)
        dia_sel_undo_last_delete_all();
}

void Select_loop::on_type_change(Zor_event* event)
{
    const bool add = ev.is(event, Sel_ev::add_object);
    zor_node_rec* carried = dia_select_interface().carried_type(event);
    dia_accept_event();
    if (carried == nullptr)
        return;
    if (add)
        add_type(&type, &types, carried);
    else
        remove_type(&type, &types, carried);
    if (delete_dialog) {
        if (add)
            dbm_append_to_nodelist(dia_get_del_obj_types(), carried, true);
        else
            dbm_remove_from_nodelist(dia_get_del_obj_types(), carried);
    }
    sel_types.reset(nullptr);
    anything_selectable = dia_sel_selectable_types(type, types.get(), &sel_type, sel_types.address());
}

void Select_loop::on_accept_with_name()
{
    dia_accept_event();
    accepted = true;
    done = true;
    char name[32] = {};
    zor_boolean confirmed = false;
    dia_read_string_value("Name: ", name, 31, &confirmed);
    // Whatever the entry holds is used, also without confirmation.
    held.drop_gone(group_);
    dia_select_interface().name_selection(*group_, name);
}

void Select_loop::on_cancel()
{
    const Sel_ev closing[] = {Sel_ev::name, Sel_ev::group_cont, Sel_ev::sin_mod,
                              Sel_ev::tab,  Sel_ev::indirect,   Sel_ev::in_user};
    bool closes_sub_dialog = false;
    for (Sel_ev e : closing)
        if (previous_event != nullptr && previous_event == ev[e])
            closes_sub_dialog = true;
    if (closes_sub_dialog)
        dia_accept_event();
    else
        cancel();
}

void Select_loop::cancel()
{
    dia_sel_unhighlight_group(group_);
    group_->clear();
    done = true;
}

bool Select_loop::dispatch(Zor_event* event)
{
    if (ev.is(event, Sel_ev::select)) {
        on_select(event);
    } else if (ev.is(event, Sel_ev::toggle)) {
        on_toggle(event);
    } else if (ev.is(event, Sel_ev::group_rec)) {
        on_group_rec(event);
    } else if (dia_sel_special_event(ev, event, &special, type, types.get(), single_, where_, group_, user_, preset_,
                                     all_types_, immediate, &accepted, &done)) {
        // A special selection ran (name, expression, group contents,
        // indirect, inside a user object, one by one).
    } else if (ev.is(event, Sel_ev::sons) || ev.is(event, Sel_ev::ancest)) {
        begin_family(event);
        return false;
    } else if (ev.is(event, Sel_ev::by_group)) {
        dia_accept_event();
        by_group = true;
        immediate = false;
    } else if (ev.is(event, Sel_ev::deselect)) {
        dia_sel_unhighlight_group(group_);
        group_->clear();
        special.forget_groups();
        dia_accept_event();
    } else if (ev.is(event, Sel_ev::delete_all) || ev.is(event, Sel_ev::undo_del_all) ||
               ev.is(event, Sel_ev::undo)) {
        on_delete_all(event);
    } else if (ev.is(event, Sel_ev::add_object) || ev.is(event, Sel_ev::remove_object)) {
        on_type_change(event);
    } else if (ev.is(event, Sel_ev::acc)) {
        dia_accept_event();
        accepted = true;
        done = true;
    } else if (ev.is(event, Sel_ev::acc_name)) {
        on_accept_with_name();
    } else if (ev.is(event, Sel_ev::star_ok)) {
        if (!dia_sel_get_keep_star_ok())
            dia_accept_event();
        accepted = true;
        done = true;
    } else if (ev.is(event, Sel_ev::cancel)) {
        on_cancel();
    } else {
        cancel();
    }
    return true;
}

// After the pick of a family pass the selection takes the picked objects'
// relatives and what it held before.
void Select_loop::widen_to_family()
{
    Zor_group_rec relatives;
    collect_relatives(*group_, family_mode == 6, &relatives);
    for (int i = 0; i < relatives.count(); ++i)
        if (!group_->is_object_present(relatives.at(i))) {
            group_->store_object(relatives.at(i));
            dia_show_object_before_change(relatives.at(i), &dbm_no_reason);
        }
    for (int i = 0; i < before_family.count(); ++i)
        if (!group_->is_object_present(before_family.at(i)))
            group_->store_object(before_family.at(i));
    before_family.clear();
    by_group = true;
    immediate = false;
    dia_sel_put_select_mode(remembered_mode);
    family_mode = 0;
    widen_after_event = false;
}

zor_boolean Select_loop::run()
{
    while (!done) {
        Pass pass;
        begin_pass(pass);
        held.note(group_);
        held.note_object(user_);
        held.note_object(preset_);
        Zor_event* event = dia_get_next_event();
        if (!end_pass(pass))
            return false;
        const zor_node_rec* node = event->get_node();
        if (!dispatch(event))
            continue;
        if (widen_after_event && family_mode != 0)
            widen_to_family();
        previous_event = const_cast<zor_node_rec*>(node);
    }
    if (!immediate)
        dia_sel_unhighlight_group(group_);
    return accepted;
}

} // namespace

zor_boolean dia_sel_select_objects(zor_node_rec* type_in, zor_node_list_rec* types_in, zor_boolean single,
                                   zor_pick_coord* where, Zor_group_rec* group, Zor_object* user, Zor_object* preset,
                                   zor_boolean all_types)
{
    if (group == nullptr)
        return false;
    Select_loop loop(type_in, types_in, single, where, group, user, preset, all_types);
    return loop.run();
}

zor_boolean dia_sel_select_single(zor_node_rec* type, zor_node_list_rec* types, Zor_group_rec* group,
                                  Zor_object* user, zor_boolean all_types)
{
    zor_pick_coord where;
    return dia_sel_select_objects(type, types, true, &where, group, user, nullptr, all_types);
}

zor_boolean dia_sel_select_multiple(zor_node_rec* type, zor_node_list_rec* types, Zor_group_rec* group,
                                    Zor_object* user, zor_boolean all_types)
{
    zor_pick_coord where;
    return dia_sel_select_objects(type, types, false, &where, group, user, nullptr, all_types);
}

zor_boolean dia_sel_select_with_coord(zor_node_rec* type, zor_node_list_rec* types, Zor_group_rec* group,
                                      zor_pick_coord* where, Zor_object* user, zor_boolean all_types)
{
    return dia_sel_select_objects(type, types, true, where, group, user, nullptr, all_types);
}

Zor_object* dia_sel_select_one(zor_node_rec* type, zor_node_list_rec* types, zor_pick_coord* where, Zor_object* user,
                               Zor_object* preset, zor_boolean all_types)
{
    Zor_group_rec group;
    zor_boolean accepted = dia_sel_select_objects(type, types, true, where, &group, user, preset, all_types);
    while (accepted && group.count() > 1) {
        mes_report_error(nullptr, 13, MES_WARNING, "Please refine the selection until 1 object is left");
        accepted = dia_sel_select_objects(type, types, true, where, &group, user, preset, all_types);
    }
    return accepted && !group.is_empty() ? group.first() : nullptr;
}

Zor_object* dia_sel_select_one_object(zor_node_rec* type, zor_node_list_rec* types, Zor_object* user,
                                      zor_boolean all_types)
{
    zor_pick_coord where;
    return dia_sel_select_one(type, types, &where, user, nullptr, all_types);
}

namespace {

// The object types of an alternative's parameters: one type, or the list.
void alt_types(zor_node_rec* alt_node, zor_node_rec** type, Sel_node_list* types)
{
    *type = nullptr;
    for (zor_node_rec* p = cdl_get_pars_of_alt(alt_node); p != nullptr; p = p->right)
        if (p->typ == appl_ref_object_of_par && p->down != nullptr)
            dbm_append_to_nodelist(types->address(), p->down, true);
    if (types->get() != nullptr && types->get()->next == nullptr) {
        *type = types->get()->ref;
        types->reset(nullptr);
    }
}

} // namespace

zor_boolean dia_sel_select_for_alt(zor_node_rec* alt_node, Zor_group_rec* group, zor_pick_coord* where,
                                   Zor_object* user)
{
    zor_node_rec* type = nullptr;
    Sel_node_list types;
    alt_types(alt_node, &type, &types);
    return dia_sel_select_objects(type, types.get(), true, where, group, user, nullptr, true);
}

Zor_object* dia_sel_select_one_for_alt(zor_node_rec* alt_node, zor_pick_coord* where, Zor_object* user,
                                       Zor_object* preset)
{
    zor_node_rec* type = nullptr;
    Sel_node_list types;
    alt_types(alt_node, &type, &types);
    return dia_sel_select_one(type, types.get(), where, user, preset, true);
}
