// The model commands' routines for the rest of the module: the internal
// save, the save question of the window manager's close and of a model's
// last window, and the close of a model by a program-made action.

#include "commands/s_model_support.h"
#include "commands/s_model_write.h"

#include "basic_core/s_command_ui.h"
#include "basic_core/s_model_commands.h"
#include "basic_core/v_user_rec.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_comment.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_model_ref.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_input.h"

#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_recent.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <cstring>
#include <memory>

using namespace basic_cmd;

namespace {
const char* const wm_close_comment = "Saved after pressing WM close button.\n";
}  // namespace

// Also false for a deleted, read-only or unnamed model. The model named "std" qualifies only while
// a viewport shows it.
zor_boolean basic_model_is_savable(Zor_object* model)
{
    Zor_basket_rec* basket = basket_of(model);
    if (basket == nullptr || model->deleted_on() || basket->read_only || model->get_name() == nullptr)
        return false;
    if (std::strcmp(model->get_name(), "std") == 0)
        return basic_command_ui().model_in_viewport(model);
    return true;
}

// Writes the model and, on success, gives its reservation back. A model that already has a file is
// written to that file; path then only supplies the file value used for the backup settings and
// the preparation. Only a model without a file takes its target from path. A refused write sets
// cancelled, which tells it from other failures.
zor_boolean basic_save_model_to_path(Zor_object* model, const char* path, zor_boolean* cancelled,
                                     const char* comment)
{
    if (cancelled != nullptr)
        *cancelled = false;
    Zor_basket_rec* basket = basket_of(model);
    std::unique_ptr<Zor_value> file(file_value(path, model_kind()));
    if (basket == nullptr || !file)
        return false;
    // Counts as success although nothing is written, so callers do not go on to report a failure.
    if (basket->read_only)
        return true;
    set_model_extension(file.get());
    const bool had_file = !basket->file_name.is_empty();
    Zor_dynstring target;
    if (had_file)
        fut_extend_filename(basket->file_name, &target);
    else
        target = expanded_name(file.get());
    // The symbolic name kept for the model; a model that had a file is checked in under it, a new
    // one under the value made from path.
    Zor_value* remembered = loc_get_symb_name(model_kind(), model);
    bool created = false;
    Basic_model_write write(model, target.content(), had_file ? nullptr : file.get(), false, comment);
    write.backup = file.get();
    // Captures locals by reference, so write must not be used after this function returns. The
    // preparation reports through created whether the clean-up below has a file to remove.
    write.prepare = [&]() -> bool {
        return basic_prepare_model_file(model, had_file, target, file.get(), &created);
    };
    const Fil_save_result result = basic_write_model(write);
    if (result == Fil_save_result::refused) {
        if (cancelled != nullptr)
            *cancelled = true;
        return false;
    }
    if (result == Fil_save_result::saved) {
        loc_checkin_zor_blob(target, had_file ? remembered : file.get(), model_kind());
        // The checked-in model is no longer reserved. Until the flag is cleared,
        // basic_model_is_savable turns the model down and a further save here returns at once.
        basket->read_only = true;
        ZorRecentFileList::Add(target.content(), true);
        return true;
    }
    // Not written: a file made for it goes; the model keeps its own file
    // and its reservation.
    if (created) {
        // The reservation is given back first, while the file still exists.
        loc_uncheckout_zor_blob(target, file.get(), model_kind());
        loc_delete_zor_blob(file.get(), model_kind());
    }
    return false;
}

// Asks whether to save, then repeats until the save succeeds or the user gives up. The result
// keeps a plain No (declined) apart from a save that was wanted but did not happen (not_saved),
// since a caller may close the model after the first but not after the second.
Basic_save_offer basic_offer_model_save(Zor_object* model, const char* comment)
{
    if (!basic_model_is_savable(model))
        return Basic_save_offer::not_offered;
    // The content of a user definition is not offered as a model.
    if (const auto* content = dynamic_cast<const Basic_user_rec*>(basket_of(model)); content != nullptr &&
                                                                                       content->user_def_basket)
        return Basic_save_offer::not_offered;
    // Without anyone to ask the model is saved: the work is not lost.
    if (ask(nullptr, 2, "Save model : %s ? [Yes] [No]", name_of(model), 1, false) != 1)
        return Basic_save_offer::declined;
    Zor_dynstring target;
    fut_extend_filename(file_of(model), &target);
    for (;;) {
        // The form appears only while no path is known; a model with a file goes straight to the
        // save on the first round.
        if (target.is_empty()) {
            Basic_filename name;
            name.set_defaults();
            name.file_ext() = "mod";
            name.file_name() = name_of(model);
            name.store_backup = false;
            name.remove_backup = "";
            name.preview = true;
            name.store_backup_button = false;
            if (!basic_command_ui().ask_file_name(&name))
                return Basic_save_offer::not_saved;
            target = name.get_extended_name();
            // A confirmed form without a name brings the form up again.
            if (target.is_empty())
                continue;
        }
        zor_boolean cancelled = false;
        if (basic_save_model_to_path(model, target, &cancelled, comment))
            return Basic_save_offer::saved;
        Basic_command_ui_interface& ui = basic_command_ui();
        // The earlier setting is kept so that it can be put back once the question is answered.
        const zor_boolean fit = ui.set_fit_form_to_content(true);
        // The preset answer is 2 here, not 1 as in the first question: with nobody to ask, a
        // failed save ends the loop instead of repeating it.
        const int answer = ask(nullptr, 31,
                               "Saving model '%s' has failed.\nTry again with different filename? [      Yes     ] "
                               "[No, don't save.]",
                               name_of(model), 2, false);
        ui.set_fit_form_to_content(fit);
        if (answer != 1)
            return Basic_save_offer::not_saved;
        // An empty target makes the next round show the file form.
        target = "";
    }
}

// The outcome is dropped, so the caller cannot tell a saved model from a declined one.
void basic_ask_save_model_on_close(Zor_object* model)
{
    (void)basic_offer_model_save(model, wm_close_comment);
}

// Closes only after a Yes to the first question. Declining the save, or a model that is not
// offered one, still leads to the close; the work is then given up knowingly or there was nothing
// to save.
zor_boolean basic_close_model_of_last_window(Zor_object* model)
{
    if (model == nullptr || basket_of(model) == nullptr)
        return false;
    const char* name = model->get_name() != nullptr ? model->get_name() : "noname";
    if (ask(application(), 21,
            "You are just deleting the last window\nof model '%s'.\nDo you want to close this model now?\n[     "
            "Yes     ] [    Cancel    ]",
            name, 1, false) != 1)
        return false;
    // A save asked for that did not happen keeps the model open with its
    // reservation: the close would lose the work.
    if (basic_offer_model_save(model, wm_close_comment) == Basic_save_offer::not_saved)
        return false;
    // Read after the offer, because the save may have given the model its first file. The close is
    // told not to save, as that question is already settled.
    const Zor_dynstring file = file_of(model);
    return basic_close_model_by_action(false, model, false, false, file.content() != nullptr ? file.content() : "",
                                       "");
}

zor_boolean basic_ask_save_all_models()
{
    // The models are collected first, so that the dialogs and saves run after the traversal has
    // ended.
    std::vector<Zor_object*> models;
    dbm_global_basket()->traverse_by_type(
        &n_basic_user, nullptr, false, false, false, true,
        [](Zor_object* o, void* data) { static_cast<std::vector<Zor_object*>*>(data)->push_back(o); }, &models);
    for (Zor_object* model : models)
        basic_ask_save_model_on_close(model);
    // True whatever was answered: a declined or failed save does not show in the result.
    return true;
}

// Builds the close command's action in code, with its parameters filled as a dialog would leave
// them, and then closes that action to run it. Null texts are taken as empty.
zor_boolean basic_close_model_by_action(zor_boolean keep_write_access, Zor_object* model, zor_boolean save,
                                        zor_boolean eval, const char* file_name, const char* comment)
{
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_basic_model_close);
    if (action == nullptr)
        return false;
    Basic_model_ref ref;
    ref.model = model;
    action->store_value_par(&ref, &n_basic_model_close_model);
    set_boolean(action, n_basic_model_close_save, save);
    set_boolean(action, n_basic_model_close_eval, eval);
    set_boolean(action, n_basic_model_close_keep_write_access, keep_write_access);
    Basic_comment text(comment != nullptr ? comment : "");
    action->store_value_par(&text, &n_basic_model_close_comment);
    std::unique_ptr<Zor_value> file(file_value(file_name != nullptr ? file_name : "", model_kind()));
    Zor_key key;
    zor_boolean found = false;
    // The file value is filled in place: access_value_par gives the action's own value with a key,
    // and update_value_par reports the change under that key.
    if (Zor_value* target = action->access_value_par(&n_basic_model_close_file, key, found); target != nullptr) {
        if (file)
            target->COPY(file.get(), 0);
        action->update_value_par(key);
    }
    const zor_boolean closed = action->close(false, true);
    // An action that did not get through its first execution is freed here; after a successful
    // close it is left alone.
    if (!closed && action->first_exec_on())
        dbm_free_action(action, true, true);
    return closed;
}
