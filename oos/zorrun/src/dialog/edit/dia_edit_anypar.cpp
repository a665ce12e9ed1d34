// Editing an any-object parameter of an existing action (or an any-object
// property): the object editor reduced to replacing the held object by an
// object of any type, descending into it and undoing the last replacement.

#include "dialog/dia_edit_objpar.h"
#include "create/dia_create_internal.h"
#include "edit/dia_edit_objpar_entry.h"
#include "edit/dia_edit_objpar_internal.h"
#include "select/dia_sel_internal.h"

#include "dialog/dia_create_hooks.h"
#include "dialog/dia_events.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_select.h"
#include "dialog/dia_show.h"
#include "dialog/dia_support.h"

#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/bro_columns.h"

using namespace dia_create_detail;
using dia_edit_detail::Object_par_editor;
using dia_edit_detail::Object_par_entry;

// With a given object the replacement is made at once; otherwise each pass waits for one event and
// acts on it until an event it does not handle ends the loop. All changes go through the editor,
// which also holds what undo needs.
void dia_edit_any_par(zor_boolean action_mode, Zor_object* object, Zor_action* action, Zor_par*, Zor_par* par,
                      zor_node_rec* node, Zor_object* given_object, zor_boolean* ok_out)
{
    Object_par_entry entry(action_mode, object, action, par, node, ok_out);
    zor_boolean* const ok = entry.ok();
    if (!entry.open())
        return;
    Object_par_editor& editor = entry.editor();
    const Dia_model_watch& model = entry.model();
    // No input is asked for here. The object's type is not tested, since a parameter of this kind
    // takes objects of any type.
    if (given_object != nullptr) {
        editor.replace(given_object, true);
        *ok = true;
        return;
    }

    const bool no_display = entry.enter_state();
    if (!no_display)
        dia_clear_column(dia_column_values);
    zor_event_mask pass_mask;
    // The mask as it stands before the first pass; each pass starts by setting it again, so events
    // enabled or removed during one pass do not carry over.
    dia_get_input_mask(&pass_mask);
    const bool forced_by_name = dbm_node_has_attribute(node, att_par_force_by_name);
    const bool pre = dbm_node_has_attribute(node, att_par_pre_action);
    bool force_next = forced_by_name;
    bool first_pass = true;
    // Set by a step down and valid for the one pass after it, which then skips the before-change
    // display of the held object.
    bool descended = false;
    zor_node_rec* icon = action_mode ? action->get_node() : object->get_main_type();

    for (;;) {
        dia_set_input_mask(&pass_mask);
        Zor_object* held = par->get_object();
        Sel_node_list types;
        types.reset(dia_sel_all_object_types());
        dia_sel_mode_rec selection;
        dia_sel_begin_select(true, &selection, 0, icon, node, true, nullptr, types.get());
        if (first_pass)
            editor.pre_action();
        first_pass = false;
        if (held != nullptr && !descended)
            dia_show_object_before_change(held, &dbm_no_reason);
        // A waiting event goes before the forced question. The new event is deleted here if it
        // cannot be made pending, because nothing else would own it.
        if (force_next && !dia_has_event()) {
            if (Zor_event* forced = dbm_new_event(dia_event_node("sel_name_event")))
                if (!dia_set_pending_event(forced))
                    delete forced;
        }
        // Set again only after a selection was taken, so a forced name question that yields
        // nothing is not repeated endlessly.
        force_next = false;
        Zor_event* event = dia_get_next_event();
        // Ended before the model is tested, so the selection mode is also given back on the way
        // out when the model has gone.
        dia_sel_end_select(selection);
        // From here on the parameter, action and object may no longer exist, so the editor gives
        // up and even the closing display is skipped.
        if (model.gone()) {
            editor.give_up();
            return;
        }
        dia_remove_mask("select_event");
        if (par->get_object() != nullptr)
            dia_show_object_after_change(par->get_object(), &dbm_no_reason);
        descended = false;

        bool next_pass = true;
        if (is(event, "undo_event")) {
            if (editor.undo())
                *ok = true;
            // An event still waiting after the undo ends the loop and is left pending for the
            // caller.
            next_pass = !dia_has_event();
        } else if (is(event, "down_event") && !no_display) {
            editor.descend();
            if (model.gone()) {
                editor.give_up();
                return;
            }
            descended = true;
            *ok = true;
        } else if (dia_is_object_selection_event(event) || is(event, "select_event") || is(event, "toggle_event")) {
            const bool taken = dia_edit_detail::select_and_replace(editor, nullptr, types.get(), held, model);
            if (model.gone()) {
                editor.give_up();
                return;
            }
            if (taken) {
                *ok = true;
                force_next = forced_by_name;
            }
        } else {
            // The event is not accepted here; it stays for whoever called the editor.
            next_pass = false;
        }
        if (!next_pass)
            break;
    }
    if (pre && dbm_node_has_attribute(node, att_par_post_action) && !editor.post_done())
        pre_or_post(false, action_mode, par, action, object);
    if (Zor_object* held = par->get_object())
        dia_show_object_after_change(held, &dbm_no_reason);
}
