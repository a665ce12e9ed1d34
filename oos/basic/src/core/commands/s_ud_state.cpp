// The state of definition mode and the steps the master, define and abort
// commands share.

#include "commands/s_ud_state.h"
#include "commands/s_model_support.h"

#include "basic_core/s_command_ui.h"
#include "basic_core/s_show_model.h"
#include "basic_core/s_type_lock.h"
#include "basic_core/s_ud_frame.h"
#include "basic_core/v_uda_rec.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_par.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/loc_type_locator.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <cstring>
#include <string>

using namespace basic_cmd;

// The single state that all definition commands share, made on first use.
Basic_ud_mode& basic_ud_mode()
{
    static Basic_ud_mode mode;
    return mode;
}

void basic_ud_begin_definition(bool udot, Zor_basket_rec* master)
{
    Basic_ud_mode& mode = basic_ud_mode();
    // The basket becomes the kind's current master, and the record of a newly made master is
    // cleared. A caller that wants new_udot_master or new_uda_master to name this basket has to
    // set it after this call.
    basic_ud_current(udot).basket = master;
    (udot ? mode.new_udot_master : mode.new_uda_master) = nullptr;
    if (udot) {
        mode.udot_editing = false;
        mode.udot_defining = true;
    } else {
        mode.uda_editing = false;
        mode.uda_defining = true;
    }
    basic_ud_buttons(udot, true);
}

void basic_ud_end_definition(bool udot)
{
    Basic_ud_mode& mode = basic_ud_mode();
    (udot ? mode.udot_defining : mode.uda_defining) = false;
    // Cleared for either kind, unlike the defining flag, which is reset only for the kind that
    // ends.
    mode.master_source_udot = nullptr;
    basic_ud_buttons(udot, false);
}

void basic_ud_activate_standard_model()
{
    Zor_object* standard = nullptr;
    // The callback captures nothing, so the result travels through the void pointer. Only an
    // undeleted object with a user record and the exact name "std" matches, and the first match
    // stops the search.
    dbm_global_basket()->traverse_by_type(nullptr, nullptr, false, false, false, true, [](Zor_object* o, void* d) {
        const char* name = o->get_name();
        if (o->get_user_rec() != nullptr && !o->deleted_on() && name != nullptr && std::strcmp(name, "std") == 0) {
            *static_cast<Zor_object**>(d) = o;
            dbm_stop_traverse();
        }
    }, &standard);
    // Withdraws the stop request made in the callback, so that it does not carry over into a later
    // traversal.
    dbm_cancel_stop_traverse();
    if (standard == nullptr) {
        standard = dbm_new_model("std", "", true, true, nullptr, model_kind());
        // Only a newly made model is set writable; an existing one keeps its setting.
        if (standard != nullptr)
            standard->get_user_rec()->read_only = false;
    }
    if (standard != nullptr)
        set_active_layer(standard->get_user_rec());
}

// A master's window opens beside the model the user came from, in the
// upper right of the work area, and is remembered so that ending
// definition mode closes it again.
void basic_ud_open_master_window(Zor_object* model)
{
    // If no window opens, the null result is ignored by basic_master_viewport_put and nothing is
    // remembered.
    if (model != nullptr && pcl_frame().has_screen())
        basic_master_viewport_put(model, basic_ud_frame().open_master_window(model, 0.50, 0.05, 0.95, 0.50));
}

void basic_ud_put_master_away(Zor_basket_rec* master, bool take_preview)
{
    Zor_object* model = master != nullptr ? master->get_owner() : nullptr;
    if (model == nullptr)
        return;
    // The window the master command or the edit opened gives the preview
    // that the definition's file carries when it is saved later.
    if (void* window = basic_master_viewport_get(model)) {
        // The preview has to be taken before the window closes. The entry is forgotten afterwards
        // so that no pointer to a closed window remains in the map.
        if (take_preview)
            basic_ud_frame().keep_master_preview(model, window);
        basic_ud_frame().close_master_window(window);
        basic_master_viewport_forget(model);
    }
    // Flagged before the standard model is looked up, because that search passes over deleted
    // models. Otherwise a master named "std" could be picked again.
    model->set_flag(flag_deleted, true);
    basic_ud_activate_standard_model();
    // The master's other windows show the standard model from now on.
    Zor_basket_rec* standard = dbm_get_active_basket();
    basic_show_user_in_windows_of_model(model, standard != nullptr ? standard->get_owner() : nullptr);
}

// Ends the running definition whose master is this model by executing the define action of its
// kind. True means that the model was such a master and the action was run, not that the close
// succeeded. False means that it was no such master or that the action could not be created.
bool basic_master_close_definition(Zor_object* model)
{
    Basic_ud_mode& mode = basic_ud_mode();
    Zor_basket_rec* basket = model != nullptr ? model->get_user_rec() : nullptr;
    for (const bool udot : {false, true}) {
        // Matching the basket is not enough: it stays set after a definition has ended, so the
        // defining flag must confirm that one is in progress.
        if (basket == nullptr || basket != basic_ud_current(udot).basket || !(udot ? mode.udot_defining : mode.uda_defining))
            continue;
        Zor_action* define =
            dbm_create_pseudo_interactive_action(dbm_get_active_basket(), udot ? &n_basic_udo_define : &n_basic_uda_define);
        if (define == nullptr)
            return false;
        // The value parameter gets its pre action with the dialog reason before the close, as no
        // dialog is there to trigger it.
        if (Zor_par* value = define->find_par(udot ? &n_basic_udo_define_value : &n_basic_uda_define_value))
            value->PRE_ACTION(define, &dbm_pre_or_post_for_dialog);
        // An action that failed to close and is still in its first execution is freed here.
        if (!define->close(false, true) && define->first_exec_on())
            dbm_free_action(define, true, true);
        return true;
    }
    return false;
}

void basic_ud_lock(Basic_ud_definition* definition, bool on)
{
    if (definition == nullptr || definition->node == nullptr)
        return;
    // A UDA's lock is one attribute on its own node. An object type goes through
    // basic_lock_object_type, as its derived nodes are locked too.
    if (definition->is_uda())
        dbm_node_set_attribute(definition->node, att_action_locked, on);
    else
        basic_lock_object_type(definition->node, on);
}

bool basic_ud_refuses_own_file(const char* path, const Zor_dynstring& own_file)
{
    // Only the own file name is expanded here; the path is compared as the caller passed it.
    if (!fut_same_path(path, basic_ud_expanded(own_file)))
        return false;
    const char* reason = mes_translate_message(
        application(), 48, MES_ERROR,
        "\n'Save as' would change the identification number of the UDx. Loaded models including\nthis UDx could "
        "be destroyed. Therefore this behaviour is no longer supported.\n\nPlease specify a different filename",
        nullptr);
    // Copied so that the text no longer depends on the message system's storage when the next
    // message is built from it. A missing translation becomes an empty text.
    const std::string text = reason != nullptr ? reason : "";
    mes_report_error(application(), 47, MES_ERROR, "\nSelf-overwriting of UDx not permitted:\n%s\n", text.c_str());
    return true;
}

Zor_dynstring basic_ud_expanded(const Zor_dynstring& name)
{
    Zor_dynstring path;
    fut_extend_filename(name, &path);
    return path;
}

// The old setting is saved before the body hides the versions, so scopes can nest. If versions
// were shown, the outer scope keeps true and the inner one false; the inner end leaves them hidden
// and the outer end shows them again.
Basic_versions_hidden::Basic_versions_hidden() : before_(glob_type_locator().get_show_versions())
{
    glob_type_locator().set_show_versions(false);
}

Basic_versions_hidden::~Basic_versions_hidden() { glob_type_locator().set_show_versions(before_); }
