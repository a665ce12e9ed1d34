// "model_close": saves the model when asked, settles its reservation and
// removes it from the program. A save that fails keeps the model open with
// its reservation: nothing the user made is thrown away.

#include "commands/s_model_close_layers.h"
#include "commands/s_model_close_refs.h"
#include "commands/s_model_hooks.h"
#include "commands/s_model_support.h"
#include "commands/s_model_write.h"

#include "basic_core/basic_classes_actions_input.h"
#include "basic_core/s_command_ui.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/s_model_commands.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_model_ref.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_input.h"

#include "dbm/dbm_models.h"
#include "dbm/dbm_optional.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/his_history.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_recent.h"
#include "file_io/loc_type_locator.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <string>

using namespace basic_cmd;

namespace {

zor_boolean closing = false;

// A writable external layer of the closed model with a file: its file is
// given back and the layer becomes read-only.
void release_external_layer(Zor_object* object, void*)
{
    Zor_basket_rec* content = object->is_layer() ? object->get_user_rec() : nullptr;
    if (content == nullptr || !content->external || content->read_only || content->file_name.is_empty())
        return;
    content->read_only = true;
    zor_node_rec* kind = basic_cmd::kind("external_layer");
    loc_uncheckout_zor_blob(content->file_name, loc_get_symb_name(kind, object), kind);
}

// The file stays reserved for the user after the model is gone.
void keep_for_user(const char* target)
{
    Zor_type_locator& locator = glob_type_locator();
    locator.release_reservation(target, model_kind());
    // Flag 0: a reservation of the user without a program session.
    locator.reserve_for_write(target, model_kind(), 0, "");
}

// Removes the model with its basket; another model becomes active.
void remove_model(Zor_action* close, Zor_object* model)
{
    // The statement names the model it closes: written at the end of the
    // close, it would find the model gone.
    if (close->first_exec_on() && !close->get_flag(flag_temporary))
        close->protocol_create();
    Basic_command_ui_interface& ui = basic_command_ui();
    model->set_deleted();
    ui.flush_events_for_kex();
    ui.close_model_viewports(model);
    ui.flush_events_for_kex();
    // The views kept for undo name the model's layers, which go with it.
    basic_view_undo_forget_model(model);
    Zor_object* first = nullptr;
    // The first model of the program other than the closed one, or a new
    // writable "std".
    dbm_global_basket()->traverse_by_type(&n_basic_user, nullptr, false, false, false, true,
                                          [](Zor_object* o, void* data) {
                                              auto** found = static_cast<Zor_object**>(data);
                                              if (!o->deleted_on()) {
                                                  *found = o;
                                                  dbm_stop_traverse();
                                              }
                                          },
                                          &first);
    dbm_cancel_stop_traverse();
    if (first == nullptr) {
        first = dbm_new_model("std", "", true, true, nullptr, model_kind());
        if (Zor_basket_rec* basket = basket_of(first))
            basket->read_only = false;
    }
    set_active_layer(basket_of(first));
    message_visualiser saved = disable_messages();
    basic_close_redirect_definitions(basket_of(model));
    Pcl_dialog_interface& dialog = pcl_dialog();
    if (Zor_action* current = dialog.current_action(); current != nullptr && current->get_model() == basket_of(model))
        dialog.set_zor_action(nullptr);
    ui.forget_model(basket_of(model));
    // The kept history is the model's: a later model in the same place
    // must not be held to it.
    glob_zor_history.update_stored_history(basket_of(model), model_kind(), "", 0);
    // The file the model came from is hung on the model object: it goes
    // with the model, or a model made later in its place would answer it.
    // What the location table and the recent list know of the file stays.
    loc_set_symb_name(nullptr, model_kind(), model);
    basic_close_forget_external_layers(basket_of(model));
    dbm_free_object(model, 1);
    // The action lives on in the basket that is active now; its reference
    // must not name the freed model.
    close->set_basket(dbm_get_active_basket());
    change_value<Basic_model_ref>(close, n_basic_model_close_model, [](Basic_model_ref& ref) { ref.model = nullptr; });
    enable_messages(saved);
}

}  // namespace

zor_boolean basic_model_closing() { return closing; }

void Basic_model_close::EXECUTE(zor_boolean& ok)
{
    const bool keep_write_access = boolean_of(this, n_basic_model_close_keep_write_access);
    Zor_object* model = model_of(this, n_basic_model_close_model);
    const bool save = boolean_of(this, n_basic_model_close_save);
    const bool eval = boolean_of(this, n_basic_model_close_eval);
    const Zor_dynstring comment = comment_of(this, n_basic_model_close_comment);
    zor_boolean found = false;
    Zor_value* file = select_value_par(&n_basic_model_close_file, found);
    if (!ok)
        return;
    Zor_basket_rec* basket = basket_of(model);
    if (basket == nullptr) {
        ok = false;
        return;
    }
    const bool had_file = !basket->file_name.is_empty();
    // A model never saved with a file value that names no file has no target;
    // such a value stays as it was given (an extension alone would read back
    // as a file name of its own when the journal is replayed).
    const bool names_file = names_a_file(file);
    if (names_file)
        set_model_extension(file);
    Zor_dynstring target;
    if (had_file)
        fut_extend_filename(basket->file_name, &target);
    else if (names_file)
        target = expanded_name(file);
    const bool was_read_only = basket->read_only;
    const zor_boolean was_closing = closing;
    closing = true;
    basic_command_ui().unmark_model(basket);
    Zor_value* remembered = loc_get_symb_name(model_kind(), model);
    bool save_failed = false;

    if (!save || was_read_only) {
        if (save && was_read_only && fut_batch) {
            mes_report_error(application(), 120, MES_WARNING,
                             "Model %s was closed but not saved because it was read_only.\n", name_of(model));
        } else if (had_file && !was_read_only) {
            loc_uncheckout_zor_blob(target, remembered, model_kind());
            basket->traverse_by_type(&n_basic_user, nullptr, true, false, false, false, release_external_layer,
                                     nullptr);
        }
    } else {
        bool created = false;
        Basic_model_write write(model, target.content(), had_file ? nullptr : file, eval, comment.content());
        write.backup = file;
        write.prepare = [&]() -> bool { return basic_prepare_model_file(model, had_file, target, file, &created); };
        const Fil_save_result result = basic_write_model(write);
        if (result == Fil_save_result::saved) {
            loc_checkin_zor_blob(target, had_file ? remembered : file, model_kind());
            basket->read_only = true;
            ZorRecentFileList::Add(target.content(), true);
        } else {
            if (created) {
                loc_uncheckout_zor_blob(target, file, model_kind());
                loc_delete_zor_blob(file, model_kind());
            }
            save_failed = true;
            ok = false;
        }
    }
    // After a failed save the model stays open and keeps its reservation.
    if (!save_failed && !target.is_empty() && !was_read_only) {
        if (keep_write_access)
            keep_for_user(target);
        else
            loc_uncheckout_zor_blob(target, remembered, model_kind());
    }
    if (keep_write_access && (target.is_empty() || was_read_only)) {
        const char* shown = mes_translate_message(
            application(), 119, MES_WARNING,
            "Model %s was never saved or read_only - parameter 'keep_write_access' ignored.\n", name_of(model));
        mes_printf("%s", shown != nullptr ? shown : "");
        mes_flush();
    }
    if (ok)
        remove_model(this, model);
    closing = was_closing;
}

void Basic_model_close::PRE_ACTION(const Dbm_reason*) { skip_eval_when_unevaluated(this, n_basic_model_close_eval); }

void Basic_model_close::POST_ACTION(const Dbm_reason* reason) { ask_file_again(reason, n_basic_model_close_file); }

zor_boolean Basic_model_close::handle_node_event(zor_node_rec*, void*) { return false; }

void Basic_model_close_keep_write_access::INIT_VAL_PAR(Zor_action*) {}

zor_boolean Basic_model_close_keep_write_access::SKIP(Zor_action*)
{
    set_boolean(this, false);
    return true;
}

void Basic_model_close_keep_write_access::CHECK_PAR(Zor_action*, const Dbm_reason*, zor_boolean&) {}

void Basic_model_close_model::CHECK_PAR(Zor_action* action, const Dbm_reason* reason, zor_boolean& ok)
{
    if (!interactive_check(reason) && !script_check(reason))
        return;
    const auto* ref = dynamic_cast<const Basic_model_ref*>(get_value());
    if (ref == nullptr || ref->model == nullptr || !is_read_only(ref->model))
        return;
    const zor_boolean to_kex = mes_get_report_to_kex();
    mes_set_report_to_kex(false);
    const int answer = ask(nullptr, 14,
                           "The selected model is not reserved for write access so that eventual changes can not be "
                           "saved\n[Discard changes & Close] [Cancel action] ",
                           nullptr, 1, script_check(reason));
    if (answer == 1) {
        set_boolean(action, n_basic_model_close_save, false);
        set_boolean(action, n_basic_model_close_eval, false);
        clear_comment(action, n_basic_model_close_comment);
    } else {
        ok = false;
        basic_command_ui().post_cancel_action_event();
    }
    mes_set_report_to_kex(to_kex);
}

void Basic_model_close_save::INIT_VAL_PAR(Zor_action* action)
{
    Zor_object* model = model_of(action, n_basic_model_close_model);
    Zor_basket_rec* active = dbm_get_active_basket();
    if (dbm_optional_is_set_for_model(&n_basic_model_close_save, active))
        return;
    change_value<Basic_boolean>(this, [model](Basic_boolean& b) {
        if (model != nullptr && model->get_name() != nullptr) {
            const char* prompt = mes_translate_message(application(), 375, MES_LABEL, "Save model '%s'?",
                                                       model->get_name());
            b.text = prompt != nullptr ? prompt : "";
        }
        b.data = true;
    });
}

void Basic_model_close_save::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (!interactive(reason) || !is_set())
        return;
    const auto* value = dynamic_cast<const Basic_boolean*>(get_value());
    if (value != nullptr && value->data) {
        prepare_backup_choices(action, n_basic_model_close_model, n_basic_model_close_file);
        return;
    }
    set_boolean(action, n_basic_model_close_eval, false);
    clear_comment(action, n_basic_model_close_comment);
}

void Basic_model_close_eval::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    preset_eval(action, reason, n_basic_model_close_model, n_basic_model_close_eval);
}

zor_boolean Basic_model_close_eval::SKIP(Zor_action*)
{
    skip_eval(this);
    return true;
}

void Basic_model_close_file::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    preset_save_file(action, reason, n_basic_model_close_model, n_basic_model_close_file);
}

void Basic_model_close_file::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    complete_save_file(action, reason, n_basic_model_close_file);
}

void Basic_model_close_comment::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    start_history(action, n_basic_model_close_model);
}

zor_boolean Basic_model_close_comment::SKIP(Zor_action*)
{
    skip_comment(this, "saved with KEX in action model_close()");
    return true;
}
