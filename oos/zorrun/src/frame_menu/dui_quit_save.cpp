// The quit dialog's OK and Exit: the chosen elements saved by the basic
// module's save actions, the reservations given back, the stop event.
#include "dui_quit_internal.h"

#include "frame/eve_messages.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "dialog/dia_events.h"
#include "file_io/his_history.h"
#include "file_io/loc_blob.h"
#include "runtime/mes.h"

#include <Xm/ToggleB.h>

#include <cstring>

namespace {

// Walks the action's parameters along their right links and returns the first whose name matches
// exactly. Nodes without a name are skipped, and null is the answer when none matches.
zor_node_rec* par_of(zor_node_rec* action, const char* name)
{
    for (zor_node_rec* p = cdl_get_pars_of_action(action); p != nullptr; p = p->right)
        if (p->name != nullptr && std::strcmp(p->name, name) == 0)
            return p;
    return nullptr;
}

// How one element kind is saved: the action's name, the parameter that receives the element, and
// whether the action is given an "eval" value.
struct Save_command {
    const char* action;
    const char* element_par;
    bool has_eval;
};

Save_command command_of(Quit_element_kind kind)
{
    switch (kind) {
    case Quit_element_kind::external_layer: return {"layer_save_external", "layer", false};
    case Quit_element_kind::uda: return {"uda_save", "name", true};
    case Quit_element_kind::udot: return {"udo_save", "name", true};
    case Quit_element_kind::model: break;
    }
    // Models come here through the break, as does a kind the switch does not list.
    return {"model_save", "model", true};
}

// The kind decides which member of info_union is valid: node for the uda and udot kinds, model for
// models and external layers. Reading the other member would take a pointer of the wrong type.
bool is_definition(const save_info_rec* element)
{
    return element->kind == Quit_element_kind::uda || element->kind == Quit_element_kind::udot;
}

// Makes a boolean value from the toggle's state and stores it in the named parameter. Without the
// basic module new_boolean answers null, so the save fails here.
bool store_boolean(Zor_action* action, const char* par, Widget toggle)
{
    Zor_value* value = frame_quit().new_boolean(dui_quit_toggle_set(toggle));
    if (value == nullptr)
        return false;
    const bool stored = action->store_value_par(value, par_of(action->get_node(), par));
    // The temporary value is deleted whether or not it was stored.
    dbm_delete_value(value);
    return stored;
}

// Fills a save action of the element; false when it cannot be completed.
bool fill_save_action(Zor_action* action, save_info_rec* element, const Save_command& command)
{
    zor_node_rec* node = action->get_node();
    Zor_key key;
    zor_boolean found = false;
    Zor_value* saved = action->access_value_par(par_of(node, command.element_par), key, found);
    // Exactly one of the two pointers is set: a model or layer passes its object and a null node,
    // a definition the reverse.
    const bool named =
        saved != nullptr &&
        frame_quit().set_saved_element(saved, is_definition(element) ? nullptr : element->info_union.model,
                                       is_definition(element) ? element->info_union.node : nullptr);
    // Done before the result is tested, so an accessed parameter is updated even when naming the
    // element failed.
    if (key.par != nullptr)
        action->update_value_par(key);
    if (!named)
        return false;
    if (command.has_eval && !store_boolean(action, "eval", element->eval_wg))
        return false;
    if (!store_boolean(action, "keep_write_access", element->keep_write_access_wg))
        return false;
    // A stored element keeps its own file; a new one needs the chosen file.
    if (element->basket_to_save == nullptr || element->basket_to_save->file_name.is_empty()) {
        // A never-stored element whose file was not chosen with "->" is refused with a message,
        // and its row can be tried again.
        if (element->symb_name == nullptr) {
            mes_report_error(nullptr, 183, MES_ERROR, "No file name specified to save model  %s",
                             dui_quit_element_name(element));
            return false;
        }
        // The chosen file value is not deleted here, because the element goes on owning it.
        if (!action->store_value_par(element->symb_name, par_of(node, "fname")))
            return false;
    } else if (const Zor_par* preset = action->find_par(par_of(node, "fname"));
               preset != nullptr && !preset->is_set()) {
        // Its own file is the save's file name when the action has none: an
        // action closes only with every parameter set.
        zor_node_rec* fname = par_of(node, "fname");
        Zor_value* made = nullptr;
        if (fname == nullptr || fname->down == nullptr ||
            !loc_string_to_symb_name(&made, element->basket_to_save->file_name.content(), element->blob_type) ||
            made == nullptr)
            return false;
        // Into the parameter's own value (its class may serve another node).
        Zor_key file_key;
        zor_boolean file_found = false;
        Zor_value* own = action->access_value_par(fname, file_key, file_found);
        if (own != nullptr)
            own->COPY(made, 0);
        // Freed before the test of own, so the early return below does not leak it.
        dbm_delete_value(made);
        if (file_key.par != nullptr)
            action->update_value_par(file_key);
        if (own == nullptr)
            return false;
    }
    // The action is entered in the history only once its parameters are filled; a zero answer
    // counts as failure.
    return glob_zor_history.input_history(action) != 0;
}

// Saves one element; true when its action was made and closed.
bool save_element(save_info_rec* element)
{
    const Save_command command = command_of(element->kind);
    zor_node_rec* node = dbm_basic_action_node(command.action);
    Zor_action* action = node != nullptr ? dbm_create_pseudo_interactive_action(dbm_get_active_basket(), node)
                                         : nullptr;
    if (action == nullptr)
        return false;
    if (!fill_save_action(action, element, command)) {
        // An action that could not be completed was never closed, so it is freed here.
        dbm_free_action(action, true, true);
        return false;
    }
    if (action->close(false, true))
        return true;
    // A refused first close leaves the action outside every basket.
    if (action->first_exec_on())
        dbm_free_action(action, true, true);
    return false;
}

const void* owner_of(const save_info_rec* element)
{
    if (is_definition(element))
        return element->info_union.node;
    return element->info_union.model;
}

} // namespace

void dui_quit_disable_row(save_info_rec* element)
{
    // With the toggle off, a later OK passes over this row. The last argument keeps the toggle's
    // callbacks from running.
    XmToggleButtonSetState(element->save_wg, False, False);
    for (Widget w : {element->save_wg, element->eval_wg, element->keep_write_access_wg, element->edit_button_wg})
        if (w != nullptr)
            XtSetSensitive(w, False);
}

void dui_quit_release_reservations(traverse_data_rec* data, bool only_unsaved)
{
    for (save_info_rec* element = data->save_list; element != nullptr; element = element->next) {
        Zor_basket_rec* basket = element->basket_to_save;
        // An element without contents, a read-only one or one without a file has no reservation to
        // give back.
        if (basket == nullptr || basket->read_only || basket->file_name.is_empty())
            continue;
        if (dui_quit_toggle_set(element->keep_write_access_wg))
            continue;
        if (only_unsaved && dui_quit_toggle_set(element->save_wg))
            continue;
        loc_uncheckout_zor_blob(basket->file_name.content(), loc_get_symb_name(element->blob_type, owner_of(element)),
                                element->blob_type);
    }
}

void dui_quit_stop(traverse_data_rec* data)
{
    // This frees data, so neither this function nor its callers may use it afterwards.
    dui_quit_take_down(data);
    if (zor_node_rec* stop = search_event("stop_event"))
        if (Zor_event* event = dbm_new_event(stop))
            eve_own_message(event);
}

void pressed_ok(Widget, XtPointer client, XtPointer)
{
    auto* data = static_cast<traverse_data_rec*>(client);
    // The renewal comes last because it can rebuild the dialog or stop the program; a missing or
    // insensitive dialog must not reach it.
    if (data == nullptr || data->dialog == nullptr || !XtIsSensitive(data->dialog) || dui_quit_renewed(data))
        return;
    // Stays true when no row is chosen, so OK then simply stops the program.
    bool all_saved = true;
    for (save_info_rec* element = data->save_list; element != nullptr; element = element->next) {
        if (!dui_quit_toggle_set(element->save_wg))
            continue;
        // One failure does not end the loop. If the second of three chosen rows fails, the first
        // and third are saved and disabled, the dialog stays, and the next OK tries only the
        // second.
        if (save_element(element))
            dui_quit_disable_row(element);
        else
            all_saved = false;
    }
    // Rows that failed stay as they were, to be changed and tried again.
    if (!all_saved)
        return;
    dui_quit_release_reservations(data, true);
    dui_quit_stop(data);
}

void pressed_exit(Widget, XtPointer client, XtPointer)
{
    auto* data = static_cast<traverse_data_rec*>(client);
    if (data == nullptr || data->dialog == nullptr || !XtIsSensitive(data->dialog) || dui_quit_renewed(data))
        return;
    // Must precede the stop, since it reads the list and the toggles that the stop takes away.
    // Rows with keep write access on retain their reservation.
    dui_quit_release_reservations(data, false);
    dui_quit_stop(data);
}
