/*
 * Fills, presets and skips the parameters of the save, save-as and close commands around the
 * user's answers. A hook that needs the model takes it from the action's model parameter, and
 * values are written through change_value or set_boolean. Whether a parameter is asked is a mark
 * on its node, not on one action: prepare_backup_choices_of can raise it for the file name, and
 * ask_file_again clears it. Hooks that receive a reason return at once in a context they do not
 * serve.
 */
#include "commands/s_model_hooks.h"

#include "commands/s_model_support.h"

#include "basic_core/s_command_ui.h"
#include "basic_image/v_image.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_comment.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_model_ref.h"
#include "basic_records/v_sys_globals.h"

#include "dbm/dbm_eval.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/his_entry.h"
#include "file_io/his_history.h"
#include "file_io/loc_blob.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <string>

namespace basic_cmd {

namespace {
bool saves_unevaluated() { return glob_system_globals().get_save_unevaluated(); }
}  // namespace

void skip_eval_when_unevaluated(Zor_action* action, zor_node_rec& eval_node)
{
    if (!saves_unevaluated() || action == nullptr)
        return;
    if (Zor_par* eval = action->find_par(&eval_node))
        eval->SKIP(action);
    // Set even when the action holds no such parameter, because the mark belongs to the node.
    set_not_asked(eval_node, true);
}

void preset_eval(Zor_action* action, const Dbm_reason* reason, zor_node_rec& model_node, zor_node_rec& eval_node)
{
    if (!interactive(reason))
        return;
    Zor_object* model = model_of(action, model_node);
    Zor_basket_rec* basket = basket_of(model);
    const bool value = basket != nullptr && !basket->file_name.is_empty() ? basket->saved_evaluated : true;
    set_boolean(action, eval_node, value);
}

void skip_eval(Zor_par* eval) { set_boolean(eval, !saves_unevaluated()); }

void preset_save_file(Zor_action* action, const Dbm_reason* reason, zor_node_rec& model_node,
                      zor_node_rec& file_node)
{
    if (!interactive(reason) && !script(reason))
        return;
    Zor_object* model = model_of(action, model_node);
    const Zor_dynstring file = file_of(model);
    change_value<Zor_value>(action, file_node, [&](Zor_value& value) {
        if (interactive(reason)) {
            set_model_extension(&value);
            loc_set_blob_name(&value, model_kind(), name_of(model), true);
        }
        // Comes last, so that the model's own path replaces the name proposed above. A script gets
        // only this step, and without a file its value stays as it was.
        if (!file.is_empty())
            if (auto* name = dynamic_cast<Basic_filename*>(&value))
                name->set_path(file);
    });
}

void complete_save_file(Zor_action* action, const Dbm_reason* reason, zor_node_rec& file_node)
{
    // The parameter may be missing from the action, so it is looked up before is_set is asked; an
    // unset one gets no extension.
    if (!interactive(reason) || action == nullptr || action->find_par(&file_node) == nullptr ||
        !action->find_par(&file_node)->is_set())
        return;
    change_value<Zor_value>(action, file_node, [](Zor_value& value) { set_model_extension(&value); });
}

void prepare_backup_choices(Zor_action* action, zor_node_rec& model_node, zor_node_rec& file_node)
{
    prepare_backup_choices_of(action, basket_of(model_of(action, model_node)), file_node);
}

// Tells three cases apart: no file (no backup button, asked), a file that can keep a backup
// (button and version, asked) and one that cannot (not asked). The lambda only records the outcome
// in ask and not_asked; the parameter and the node mark are changed after change_value has
// returned.
void prepare_backup_choices_of(Zor_action* action, Zor_basket_rec* basket, zor_node_rec& file_node)
{
    Zor_dynstring file = basket != nullptr ? basket->file_name : Zor_dynstring();
    bool not_asked = false;
    // Decided before the lambda, so that a model without a file is asked even if the value yields
    // no Basic_filename.
    bool ask = file.is_empty();
    change_value<Zor_value>(action, file_node, [&](Zor_value& value) {
        Basic_filename* name = Basic_filename::extract_from_symbolic_name(&value);
        if (name == nullptr)
            return;
        // Cleared in all three cases, so that no backup choice is carried over from an earlier
        // value.
        name->store_backup = false;
        name->remove_backup = "";
        if (file.is_empty()) {
            name->store_backup_button = false;
            name->backuponly = false;
        } else if (Basic_image::store_backup_possible(file)) {
            name->store_backup_button = true;
            name->backuponly = true;
            Zor_history_entry entry;
            glob_zor_history.get_last_loaded_version(basket, &entry);
            // A negative version is shown as empty text: 3 gives "3", -1 gives "".
            name->version = entry.version >= 0 ? std::to_string(entry.version).c_str() : "";
            ask = true;
        } else {
            not_asked = true;
        }
    });
    // A file never saved, or one that can keep a backup, is asked: the
    // preset name stays as the form's start, but the parameter is not
    // given yet.
    if (ask)
        if (Zor_par* name = action != nullptr ? action->find_par(&file_node) : nullptr)
            name->unset();
    if (not_asked) {
        set_not_asked(file_node, true);
        if (!fut_batch)
            basic_command_ui().redraw_parameter_window();
    }
}

void start_history(Zor_action* action, zor_node_rec& model_node)
{
    Zor_object* model = model_of(action, model_node);
    const Zor_dynstring file = file_of(model);
    glob_zor_history.init_history(file.content(), nullptr, nullptr, basket_of(model));
}

void skip_comment(Zor_par* comment, const char* text)
{
    change_value<Basic_comment>(comment, [text](Basic_comment& c) { c.data = text; });
}

void check_writable(Zor_par* model, const Dbm_reason* reason, zor_boolean& ok)
{
    if (!interactive_check(reason) && !script_check(reason))
        return;
    const auto* ref = model != nullptr ? dynamic_cast<const Basic_model_ref*>(model->get_value()) : nullptr;
    // A value of another type or a reference without a model passes. The hook only ever lowers ok,
    // so a refusal made before it stands.
    if (ref == nullptr || ref->model == nullptr || !is_read_only(ref->model))
        return;
    mes_report_error(application(), 173, MES_ERROR, "Model is read only");
    ok = false;
}

void ask_file_again(const Dbm_reason* reason, zor_node_rec& file_node)
{
    // Takes back the mark prepare_backup_choices_of may have left, which would otherwise outlast
    // this action.
    if (interactive(reason))
        set_not_asked(file_node, false);
}

} // namespace basic_cmd
