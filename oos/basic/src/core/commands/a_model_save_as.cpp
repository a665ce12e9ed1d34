// "model_save_as": writes a model to another file, which the model then
// belongs to, under a new unique number; the old file is given back. A
// failed write leaves the model with its old file, number and reservation.

#include "commands/s_model_hooks.h"
#include "commands/s_model_support.h"
#include "commands/s_model_write.h"

#include "basic_core/basic_classes_actions_input.h"
#include "basic_core/s_command_ui.h"
#include "basic_records/v_filename.h"
#include "basic_schema/basic_nodes_actions_input.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/his_history.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_recent.h"
#include "file_io/loc_type_locator.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/mes.h"

#include <memory>

using namespace basic_cmd;

namespace {
zor_boolean saved_fit_flag = false;
}  // namespace

void Basic_model_save_as::EXECUTE(zor_boolean& ok)
{
    Zor_object* model = model_of(this, n_basic_model_save_as_model);
    const bool eval = boolean_of(this, n_basic_model_save_as_eval, true);
    const Zor_dynstring comment = comment_of(this, n_basic_model_save_as_comment);
    zor_boolean found = false;
    Zor_value* fname = select_value_par(&n_basic_model_save_as_fname, found);
    Zor_basket_rec* active = dbm_get_active_basket();
    set_model_extension(fname);
    const Zor_dynstring full = full_name(fname);
    if (!ok)
        return;
    Zor_basket_rec* basket = basket_of(model);
    if (basket == nullptr || fname == nullptr || full.is_empty() || !names_a_file(fname)) {
        ok = false;
        return;
    }
    if (basic_open_application_specific_file_for_save(fname)) {
        ZorRecentFileList::Add(fname, true);
        return;
    }
    Zor_type_locator& locator = glob_type_locator();
    const zor_boolean show_versions = locator.get_show_versions();
    locator.set_show_versions(false);

    const Zor_dynstring path = expanded_name(fname);
    const bool existed = loc_exists_zor_blob(true, fname, 0, model_kind());
    const Zor_dynstring old_file = basket->file_name;
    const bool own_file = existed && !basket->read_only && fut_same_path(full, old_file);
    // The old file's reservation is given back once the model belongs to
    // the new one.
    std::unique_ptr<Zor_value> old_value;
    if (!basket->read_only && !old_file.is_empty())
        if (Zor_value* remembered = loc_get_symb_name(model_kind(), model)) {
            old_value.reset(dbm_new_value(remembered->get_node()));
            if (old_value)
                old_value->COPY(remembered, 0);
        }
    const uint32_t old_number = model->get_unique_nr();
    bool reserved = false;

    Basic_model_write write(model, path.content(), fname, eval, comment.content());
    write.prepare = [&]() -> bool {
        Zor_dynstring reserved_path;
        if (existed) {
            if (!own_file) {
                if (!loc_checkout_zor_blob(true, fname, 0, &reserved_path, model_kind()))
                    return false;
                reserved = true;
            }
            if (!basic_prepare_model_file(model, true, path, fname, nullptr))
                return false;
        } else {
            if (!basic_prepare_model_file(model, false, path, fname, &reserved))
                return false;
        }
        model->set_unique_number(static_cast<uint32_t>(glob_id_manager.new_id()));
        return true;
    };
    const Fil_save_result result = basic_write_model(write);
    if (result == Fil_save_result::saved) {
        if (old_value && !own_file)
            loc_uncheckout_zor_blob(old_file, old_value.get(), model_kind());
        basket->read_only = false;
        const Zor_dynstring object_name = loc_get_blob_name(fname);
        if (!object_name.is_empty())
            model->set_name(object_name, true);
        loc_set_symb_name(fname, model_kind(), model);
        loc_checkin_zor_blob(basket->file_name, fname, model_kind());
        basic_reserve_again(model, fname);
    } else {
        if (reserved) {
            loc_uncheckout_zor_blob(path, fname, model_kind());
            if (!existed)
                loc_delete_zor_blob(fname, model_kind());
        }
        if (model->get_unique_nr() != old_number)
            model->set_unique_number(old_number);
        ok = false;
    }
    set_active_layer(active);
    ZorRecentFileList::Add(path.content(), true);
    locator.set_show_versions(show_versions);
}

void Basic_model_save_as::PRE_ACTION(const Dbm_reason*)
{
    skip_eval_when_unevaluated(this, n_basic_model_save_as_eval);
}

zor_boolean Basic_model_save_as::handle_node_event(zor_node_rec*, void*) { return false; }

void Basic_model_save_as_eval::INIT_VAL_PAR(Zor_action*) { set_boolean(this, true); }

zor_boolean Basic_model_save_as_eval::SKIP(Zor_action*)
{
    skip_eval(this);
    return true;
}

void Basic_model_save_as_fname::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (!interactive(reason))
        return;
    change_value<Zor_value>(action, n_basic_model_save_as_fname, [](Zor_value& value) {
        set_model_extension(&value);
        loc_set_blob_name(&value, model_kind(), "", true);
        if (auto* name = dynamic_cast<Basic_filename*>(&value)) {
            name->collect_file_types(false);
            name->preview = true;
        }
    });
    saved_fit_flag = basic_command_ui().set_fit_form_to_content(true);
}

void Basic_model_save_as_fname::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (!interactive(reason))
        return;
    basic_command_ui().set_fit_form_to_content(saved_fit_flag);
    complete_save_file(action, reason, n_basic_model_save_as_fname);
}

void Basic_model_save_as_fname::CHECK_PAR(Zor_action* action, const Dbm_reason* reason, zor_boolean& ok)
{
    if (!interactive_check(reason) && !script_check(reason))
        return;
    Zor_value* value = get_value();
    set_model_extension(value);
    if (!basic_is_for_model_save_as(value))
        return;
    Zor_object* model = model_of(action, n_basic_model_save_as_model);
    const Zor_dynstring comment = comment_of(action, n_basic_model_save_as_comment);
    ok = glob_zor_history.check_and_update_history(basket_of(model), file_of(model).content(),
                                                   expanded_name(value).content(), comment.content(), model_kind(),
                                                   nullptr);
}

void Basic_model_save_as_comment::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    start_history(action, n_basic_model_save_as_model);
}

zor_boolean Basic_model_save_as_comment::SKIP(Zor_action*)
{
    skip_comment(this, "saved with KEX in action model_save_as()");
    return true;
}
