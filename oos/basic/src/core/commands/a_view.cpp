// The commands that keep, exchange and restore the views of viewports:
// "view_save", "view_set", "view_undo" and "view_reset".

#include "commands/s_model_support.h"

#include "basic_core/basic_classes_actions_viewing.h"
#include "basic_core/basic_classes_actions_window.h"
#include "basic_core/o_view.h"
#include "basic_core/s_command_ui.h"
#include "basic_core/s_display.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/s_view_ui.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/v_selection_rec.h"
#include "basic_records/v_shortstring.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_viewing.h"
#include "basic_schema/basic_nodes_actions_window.h"

#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

using namespace basic_cmd;

namespace {
// Copies the view a viewport shows into a separate view, puts a chosen view into a viewport, and
// takes a viewport back to an earlier or a reset state. The commands find their viewport through
// the press point of a selection, and view_save and the save option of view_set share one copy
// helper. view_reset pushes the current view before changing it, and view_undo pops what was
// pushed. Window changes go through the view interface, which reuses a window only for a view of
// the same type.
const char* name_in(const Basic_shortstring* name)
{
    // An empty text counts as no name, so copy_unshown leaves the target's present name alone.
    return name != nullptr && name->text[0] != 0 ? name->text : nullptr;
}

// The record of the view the target gets: a copy of the source's, shown
// nowhere, with its own view object kept.
void copy_unshown(Basic_view* target, const Basic_view* source, const Basic_shortstring* name)
{
    objval_access_rec access;
    basic_copy_view_record_unshown(target->get_info(access), source->record());
    // Closes the change opened by get_info, with the same access record; the name is set after
    // that.
    target->update_info(access, false);
    if (const char* text = name_in(name))
        target->set_name(text);
}

void report_already_shown()
{
    mes_report_error(application(), 32, MES_WARNING, "The view is already visualised in an other window");
}
}  // namespace

void Basic_view_save::EXECUTE(zor_boolean& ok)
{
    const auto* vp = value_of<Basic_selection_rec>(this, n_basic_view_save_vp);
    const auto* name = value_of<Basic_shortstring>(this, n_basic_view_save_name);
    if (!ok)
        return;
    Basic_view* result = basic_as_view(select_result());
    if (result == nullptr) {
        ok = false;
        return;
    }
    Basic_view* shown = basic_shown_view(basic_press_viewport(vp));
    if (shown == nullptr) {
        ok = false;
        return;
    }
    // The copy is taken only when eval() returns true; otherwise the result gets neither record
    // nor name, and ok stays as it was.
    if (shown->eval())
        copy_unshown(result, shown, name);
}

void Basic_view_set::EXECUTE(zor_boolean& ok)
{
    Basic_view* chosen = basic_as_view(select_obj_par(&n_basic_view_set_view));
    const auto* vp = value_of<Basic_selection_rec>(this, n_basic_view_set_vp);
    const bool save = boolean_of(this, n_basic_view_set_save);
    const auto* name = value_of<Basic_shortstring>(this, n_basic_view_set_name);
    if (!ok)
        return;
    Zor_viewport_window* viewport = basic_press_viewport(vp);
    if (chosen == nullptr || viewport == nullptr) {
        ok = false;
        return;
    }
    // Tested before the save below, so a refused call leaves the kept view untouched.
    if (basic_view_is_shown(chosen)) {
        report_already_shown();
        ok = false;
        return;
    }
    Basic_view_ui_interface& ui = basic_view_ui();
    if (save) {
        // The same object each time this action runs.
        Basic_view* kept = basic_as_view(dbm_find_or_create_by_id(this, get_basket(), &n_basic_view, 0, 0, nullptr));
        // Must run before the viewport is given the chosen view, since afterwards the shown view
        // would be the new one. If either view is absent, the save is left out and the command
        // goes on.
        if (Basic_view* shown = basic_shown_view(viewport); kept != nullptr && shown != nullptr)
            copy_unshown(kept, shown, name);
    }
    // With equal types the window can stay: its old view is detached with nullptr, then the chosen
    // one is attached. A different type needs the window replaced, further down.
    if (chosen->record()->vp_type == basic_display().viewport_type(viewport)) {
        ui.show_view(viewport, nullptr);
        ui.show_view(viewport, chosen);
        return;
    }
    // The new window is made before the old one goes: when none can be
    // made, the viewport keeps showing what it showed.
    if (ui.replace_viewport(viewport, chosen) == nullptr) {
        ok = false;
        return;
    }
    basic_command_ui().flush_events_for_kex();
}

void Basic_view_set_view::POST_ACTION(Zor_action* action, const Dbm_reason*)
{
    basic_replace_shown_view_par(action, n_basic_view_set_view);
}

void Basic_view_set_save::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (!interactive(reason))
        return;
    const auto* save = value_of<Basic_boolean>(action, n_basic_view_set_save);
    Zor_par* name = action->find_par(&n_basic_view_set_name);
    // Without a save EXECUTE has no use for the name, so it is marked as set and counts as given
    // although nobody entered one.
    if (save != nullptr && !save->data && name != nullptr)
        name->set_value_set(true);
}

void Basic_view_undo::EXECUTE(zor_boolean& ok)
{
    const auto* vp = value_of<Basic_selection_rec>(this, n_basic_view_undo_vp);
    Zor_viewport_window* viewport = basic_press_viewport(vp);
    if (viewport == nullptr || basic_action_handled_by_application(this) || !ok)
        return;
    // Fetched before the pop, while the viewport can still be asked for its view; its window is
    // read from the record only after the pop, as it may have changed.
    Basic_view* shown = basic_shown_view(viewport);
    ok = basic_view_undo_pop(viewport);
    // The window that shows the view now: one of another type replaces the
    // viewport when the view kept had that type.
    if (ok && shown != nullptr && shown->record()->window != nullptr)
        basic_view_ui().redraw(shown->record()->window);
    else
        mes_report_error(nullptr, 25, MES_WARNING, "Nothing left to undo");
}

// Fills in the current viewport and returns true, so that the user need not pick one. Press and
// release get the same viewport, as a click inside a single window would give.
zor_boolean Basic_view_undo_vp::SKIP(Zor_action* action)
{
    Zor_viewport_window* current = basic_view_ui().current_viewport();
    change_value<Basic_selection_rec>(action, n_basic_view_undo_vp, [&](Basic_selection_rec& selection) {
        selection.press.viewport = current;
        selection.release.viewport = current;
    });
    return true;
}

void Basic_view_reset::EXECUTE(zor_boolean& ok)
{
    // The application gets the first chance; when it handles the action, nothing here runs, and no
    // undo entry is pushed.
    if (basic_action_handled_by_application(this))
        return;
    const auto* vp = value_of<Basic_selection_rec>(this, n_basic_view_reset_vp);
    if (!ok)
        return;
    Zor_viewport_window* viewport = basic_press_viewport(vp);
    Basic_view_ui_interface& ui = basic_view_ui();
    if (viewport != nullptr) {
        // Pushed before the reset, so that view_undo can bring back the view as it was. Without a
        // viewport both steps are left out, but pending events are still processed.
        basic_view_undo_push(viewport);
        ui.reset_view(viewport);
        ui.redraw(viewport);
    }
    ui.process_pending_events();
}
