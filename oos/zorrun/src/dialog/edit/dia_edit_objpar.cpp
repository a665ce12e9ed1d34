/*
 * Edits the object held by a parameter that takes objects of a given type. Each pass of
 * dia_edit_object_par looks at the held object afresh, offers the ways of answering that suit it,
 * waits for one event and gives everything it opened back. answer_event then turns the event into
 * a call on the shared Object_par_editor and says whether to go on, leave, or stop because the
 * model has gone. The editor carries out the changes and the undo, while a model watch is asked
 * after each step that may wait for input.
 */
#include "dialog/dia_edit_objpar.h"
#include "create/dia_create_internal.h"
#include "edit/dia_edit_objpar_entry.h"
#include "edit/dia_edit_objpar_internal.h"

#include "dialog/dia_create.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_edit.h"
#include "dialog/dia_edit_prim.h"
#include "dialog/dia_events.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_registries.h"
#include "dialog/dia_select.h"
#include "dialog/dia_show.h"
#include "dialog/dia_support.h"
#include "dialog/dia_value.h"
#include "dialog/dia_windows.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "frame/bro_columns.h"
#include "frame/bro_popups.h"
#include "frame/bro_send.h"
#include "frame/zor_column_window.h"
#include "frame/zor_text_window.h"
#include "frame/zor_viewport_window.h"
#include "pcl/pcl_hooks.h"
#include "runtime/mes.h"

#include <memory>

using namespace dia_create_detail;
using dia_edit_detail::Object_par_editor;
using dia_edit_detail::Object_par_entry;

namespace {

// Title window 4 shows how the held object was made (its creating
// action, or `abs` for a free one); a click there descends into it.
void show_held_icon(Zor_object* held)
{
    // The same event node is attached to both kinds of icon, so a click means a step down whether
    // the held object is free or created.
    zor_node_rec* down = dia_event_node("down_event");
    if (held == nullptr)
        dia_clear_title_window(4);
    else if (Zor_action* creator = held->get_is_created_by())
        dia_show_title_icon(4, creator->get_node(), down, nullptr);
    else
        dia_show_title_marker(4, "abs", down);
}

// Title windows 3 and 4 are the editor's while it runs.
class Editor_titles {
public:
    // With shown false neither constructor nor destructor touches the windows, so a run without
    // display does not clear what others have put there.
    explicit Editor_titles(bool shown) : shown_(shown)
    {
        if (shown_)
            dia_show_title_marker(3, "arrow_down", dia_event_node("down_event"));
    }
    ~Editor_titles()
    {
        if (!shown_)
            return;
        dia_clear_title_window(3);
        dia_clear_title_window(4);
    }
    // A copy would clear the windows a second time, possibly while the editor still uses them.
    Editor_titles(const Editor_titles&) = delete;
    Editor_titles& operator=(const Editor_titles&) = delete;

private:
    bool shown_;
};

// The type's creating actions (and `abs` when the type can be made from
// its values) in the value column, the held object's creator marked.
void offer_creating_actions(zor_node_rec* type, Zor_object* held)
{
    // Making the type directly from its values needs both something to enter and no attribute that
    // forbids it.
    const bool direct = dui_object_typ_has_or_inherited_props_or_has_objvals_with_input(type) &&
                        !dbm_node_has_attribute(type, att_object_abs_not_allowed);
    // With no direct way and no creating action there is nothing to list, and the event stays
    // disabled.
    if (!direct && !dui_object_typ_has_or_inherited_rec_actions(type))
        return;
    if (Zor_column_window* values = dia_column_window(dia_column_values)) {
        const zor_column_method_rec& method = direct ? dui_abs_rec_act_col_meth : dui_rec_act_col_meth;
        Zor_action* creator = held != nullptr ? held->get_is_created_by() : nullptr;
        // Three cases: a created object marks its creator's node, a free one marks `abs`, and an
        // empty parameter marks nothing.
        zor_node_rec* mark = creator != nullptr ? creator->get_node()
                                                : held != nullptr ? dbm_basic_enum_field("abs") : nullptr;
        values->set_contents(type, method.draw_funct, method.high_funct, method.decode_funct,
                             dia_event_node("recurs_act_event"), dui_send_recurs_act_event, nullptr,
                             dui_create_cre_recurs_act_popup_no_name, mark);
    }
    dia_add_mask("recurs_act_event");
}

// What the held object offers for its values: an object of the type whose
// only input is one object value, free (values changed in place) or made
// by an action (its value only shown).
struct One_value {
    // At most one of the two flags is true. Both stay false when nothing is held, when the type
    // has properties or when it does not have exactly one value with input; the dialog then offers
    // no value input.
    bool free = false;
    bool created = false;
    zor_node_rec* objval = nullptr;
    zor_node_rec* value_node = nullptr;

    One_value(zor_node_rec* type, Zor_object* held)
    {
        if (held == nullptr || dui_object_typ_has_or_inherited_props(type) ||
            !dui_only_one_objval_of_object_typ_has_input_methods(type))
            return;
        // The test above has established that there is a single value with input methods, so the
        // first match is the one wanted.
        for (zor_node_rec* v = cdl_get_objvals_of_object(type); v != nullptr && objval == nullptr; v = v->right)
            if (dui_value_has_input_methods(v->down))
                objval = v;
        value_node = objval != nullptr ? objval->down : nullptr;
        if (value_node == nullptr)
            return;
        free = held->get_is_created_by() == nullptr;
        created = !free;
    }
    bool has(uint32_t attribute) const { return value_node != nullptr && dbm_node_has_attribute(value_node, attribute); }
    bool text() const { return dui_objval_value_is_typed(value_node); }
    bool working_window() const { return has(att_value_working_window); }
    // A typed value is entered in the text window, so it gets no form even if its node has one.
    bool form() const { return dia_value_node_has_form(value_node) && !text(); }
};

bool shown_in_active_model(const zor_viewport_coord& where)
{
    // Coordinates without a viewport cannot lie in a wrong window and are accepted.
    if (where.viewport == nullptr || dwi_active_model_in_viewport(static_cast<Zor_viewport_window*>(where.viewport)))
        return true;
    mes_report_error(nullptr, 72, MES_WARNING, "Active model or layer is not visualised in this window");
    return false;
}

// What a pass of the dialog leads to: another pass, the end, or the end
// because the parameter went with its model (the editor has given up).
enum class Answer { next, leave, gone };

// What stays the same over the passes of one parameter.
struct Edit_settings {
    // Worked out once before the loop. They depend on the parameter's node, its type and the
    // display, not on the object held at the moment.
    zor_node_rec* type;
    bool selectable;
    bool drafting;
    bool forced_by_name;
    bool no_display;
};

// The answer to one pass: undo, a drafted or selected object, values
// changed in place, a new object made, or a step down into the held one.
Answer answer_event(Object_par_editor& editor, const Dia_model_watch& model, const Edit_settings& set,
                    Zor_event* event, Zor_object* held, const One_value& one, zor_boolean* ok,
                    bool& by_name_exhausted, bool& descended)
{
    if (is(event, "undo_event")) {
        // A failed undo ends the dialog. After a successful one it goes on, unless another event
        // is already waiting, which is then left for the caller.
        if (!editor.undo())
            return Answer::leave;
        *ok = true;
        return dia_has_event() ? Answer::leave : Answer::next;
    } else if (is(event, "select_event") && set.drafting) {
        // Drafting changes free objects or fills an empty parameter. An object made by an action
        // is left as it is, and the event stays pending.
        if (held != nullptr && held->get_is_created_by() != nullptr)
            return Answer::leave;
        zor_viewport_coord first, second;
        // The coordinates are read before the event is accepted. A draft that fails, or a point in
        // the wrong window, leads to another pass with ok unchanged.
        const zor_boolean picked = dia_value_events().select_coordinates(event, &first, &second);
        dia_accept_event();
        if (picked && shown_in_active_model(first) && editor.draft(&first, &second))
            *ok = true;
    } else if (dia_is_object_selection_event(event) ||
               (set.selectable && (is(event, "select_event") || is(event, "toggle_event")))) {
        // Noted beforehand, because the selection may use up the event. A forced name question
        // that yields nothing must be remembered; otherwise the next pass would ask it again
        // without end.
        const bool by_name = is(event, "sel_name_event");
        const bool taken = dia_edit_detail::select_and_replace(editor, set.type, nullptr, held, model);
        if (model.gone()) {
            editor.give_up();
            return Answer::gone;
        }
        if (taken)
            *ok = true;
        else if (by_name && set.forced_by_name)
            by_name_exhausted = true;
    } else if ((is(event, "value_event") || is(event, "text_event") || is(event, "select_event")) && one.free &&
               (!is(event, "text_event") || one.text()) && (!is(event, "select_event") || one.working_window())) {
        // The input takes the event itself.
        if (editor.edit_values())
            *ok = true;
        if (model.gone()) {
            editor.give_up();
            return Answer::gone;
        }
    } else if (is(event, "recurs_act_event") && !set.no_display) {
        if (editor.create_new(static_cast<zor_node_rec*>(dia_event_data().event_item(event))))
            *ok = true;
        if (model.gone()) {
            editor.give_up();
            return Answer::gone;
        }
    } else if (is(event, "down_event") && !set.no_display) {
        editor.descend();
        if (model.gone()) {
            editor.give_up();
            return Answer::gone;
        }
        // Tells the next pass to skip the before-change display of the held object.
        descended = true;
        *ok = true;
    } else {
        // The event is not accepted, so the caller can still answer it.
        return Answer::leave;
    }
    return Answer::next;
}

} // namespace

// A given object is taken without a dialog if it is of the right type. Otherwise the loop runs
// until answer_event says to leave, and ok is set as soon as one step succeeds.
void dia_edit_object_par(zor_boolean action_mode, Zor_object* object, Zor_action* action, Zor_par*, Zor_par* par,
                         zor_node_rec* node, Zor_object* given_object, zor_boolean* ok_out)
{
    Object_par_entry entry(action_mode, object, action, par, node, ok_out);
    zor_boolean* const ok = entry.ok();
    if (!entry.open())
        return;
    Object_par_editor& editor = entry.editor();
    const Dia_model_watch& model = entry.model();
    zor_node_rec* type = editor.type();
    if (given_object != nullptr) {
        // An object of another type is turned down without a message: the parameter keeps what it
        // holds and no dialog is opened.
        if (given_object->is_of_type(type)) {
            editor.replace(given_object, true);
            *ok = true;
        }
        return;
    }

    const bool no_display = entry.enter_state();
    const Editor_titles titles(!no_display);
    zor_event_mask pass_mask;
    // The starting point of each pass. What one held object made possible must not stay enabled
    // for the next one.
    dia_get_input_mask(&pass_mask);
    const bool selectable = selectable_type(type);
    const bool drafting = dbm_node_has_attribute(node, att_par_draft);
    // A parameter with its own cursor shows it while a free object with one editable value is
    // held; for others dia_exec_cursor_applies decides.
    const bool own_cursor = dbm_node_has_attribute(node, att_par_cursor) || drafting;
    const bool forced_by_name = dbm_node_has_attribute(node, att_par_force_by_name);
    bool by_name_exhausted = false;
    bool descended = false;
    const Edit_settings settings{type, selectable, drafting, forced_by_name, no_display};
    zor_node_rec* icon = action_mode ? action->get_node() : object->get_main_type();

    for (;;) {
        dia_set_input_mask(&pass_mask);
        // Read again in each pass, because the last answer may have replaced the held object, made
        // a new one or undone a change.
        Zor_object* held = par->get_object();
        const One_value one(type, held);
        if (!no_display) {
            show_held_icon(held);
            offer_creating_actions(type, held);
        }
        // The means of answering that the held object offers.
        if (drafting ? (held == nullptr || held->get_is_created_by() == nullptr)
                     : (!selectable && one.free && one.working_window()))
            dia_add_mask("select_event");
        dia_sel_mode_rec selection;
        // Object selection is switched off for drafting, where a click gives coordinates and does
        // not pick an object.
        dia_sel_begin_select(selectable && !drafting, &selection, 0, icon, node, true, type, nullptr);
        if (one.free)
            dia_add_mask("value_event");
        else
            dia_remove_mask("value_event");
        // The value of a created object is shown as well, but the prompt gets one.free as a flag,
        // since such a value comes from the action and is not changed in place.
        const bool text = one.text() && (one.free || one.created);
        // A separate copy of the value for the prompt or form, freed at the end of the pass. If it
        // cannot be made, both are left out and the other ways of answering remain.
        std::unique_ptr<Zor_value> shown;
        if (text || (one.free && one.form())) {
            shown.reset(dbm_new_value(one.value_node));
            if (shown != nullptr)
                if (const Zor_value* now = dia_get_objval(held, one.objval))
                    shown->COPY(now, 0);
        }
        if (text && shown != nullptr) {
            dia_add_mask("text_event");
            dia_show_value_prompt(node, shown.get(), one.free, par, action_mode, action, object, nullptr, false);
        }
        Widget form = nullptr;
        if (one.free && one.form() && shown != nullptr)
            form = dia_create_par_value_form(node, shown.get(), par, action_mode, action, object);
        editor.pre_action();
        const bool cursor_on = own_cursor ? one.free : dia_exec_cursor_applies(node, par, action);
        Par_cursor cursor(cursor_on, action_mode, action, object, par);
        if (held != nullptr && !descended)
            dia_show_object_before_change(held, &dbm_no_reason);
        // Asked only when no event is waiting, so that input already given is not overtaken.
        if (forced_by_name && !by_name_exhausted && !dia_has_event()) {
            // Such a parameter is asked by name until a selection yields nothing.
            if (Zor_event* forced = dbm_new_event(dia_event_node("sel_name_event")))
                if (!dia_set_pending_event(forced))
                    delete forced;
        }
        Zor_event* event = dia_get_next_event();
        // None of these touches the model: the selection mode, the cursor,
        // the text window and the form are given back on every way out.
        cursor.pop();
        dia_sel_end_select(selection);
        if (text && glob_win_tw != nullptr)
            glob_win_tw->clear_text();
        if (form != nullptr)
            dia_close_form(form, node);
        if (model.gone()) {
            editor.give_up();
            return; // the parameter went with its model
        }
        // What was offered for this held object is withdrawn before the answer is carried out,
        // because creating an object or stepping down may run dialogs of their own under the
        // current mask.
        for (const char* name : {"recurs_act_event", "value_event", "text_event", "select_event"})
            dia_remove_mask(name);
        if (!no_display)
            dia_clear_column(dia_column_values);
        // The parameter is asked again here, and an empty one has nothing to draw.
        if (par->get_object() != nullptr)
            dia_show_object_after_change(par->get_object(), &dbm_no_reason);
        descended = false;

        const Answer answer = answer_event(editor, model, settings, event, held, one, ok, by_name_exhausted, descended);
        // Returns without the post action and the last display, since both would use the parameter
        // that has gone.
        if (answer == Answer::gone)
            return;
        if (answer == Answer::leave)
            break;
    }
    // Left out when the editor reports that the post action has already run, so that it does not
    // run twice for the same change.
    if (!editor.post_done() && dbm_node_has_attribute(node, att_par_post_action))
        pre_or_post(false, action_mode, par, action, object);
    if (Zor_object* held = par->get_object())
        dia_show_object_after_change(held, &dbm_no_reason);
}
