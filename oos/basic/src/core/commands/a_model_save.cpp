// "model_save": writes an open model to its file, or a model never saved to
// a new file, and settles its reservation.

#include "commands/s_model_hooks.h"
#include "commands/s_model_support.h"
#include "commands/s_model_write.h"

#include "basic_core/basic_classes_actions_input.h"
#include "basic_schema/basic_nodes_actions_input.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_recent.h"
#include "file_io/loc_type_locator.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <memory>

using namespace basic_cmd;

void Basic_model_save::EXECUTE(zor_boolean& ok)
{
    Zor_object* model = model_of(this, n_basic_model_save_model);
    const bool keep_write_access = boolean_of(this, n_basic_model_save_keep_write_access);
    // The writer gets the "evaluated" flag the user chose.
    const bool eval = boolean_of(this, n_basic_model_save_eval, true);
    const Zor_dynstring comment = comment_of(this, n_basic_model_save_comment);
    zor_boolean found = false;
    Zor_value* fname = select_value_par(&n_basic_model_save_fname, found);
    if (!ok)
        return;
    Zor_basket_rec* basket = basket_of(model);
    // A model that never had a file but was given a place (a model made of
    // a selection) is saved there when no other name is given.
    std::unique_ptr<Zor_value> placed;
    if (basket != nullptr && basket->file_name.is_empty() && !names_a_file(fname))
        if (Zor_value* remembered = loc_get_symb_name(model_kind(), model)) {
            placed.reset(file_value(full_name(remembered).content(), model_kind()));
            fname = placed.get();
        }
    if (basket == nullptr || (fname == nullptr && basket->file_name.is_empty())) {
        ok = false;
        return;
    }
    if (basket->read_only) {
        mes_report_error(application(), 173, MES_ERROR, "Model is read only");
        ok = false;
        return;
    }
    const bool had_file = !basket->file_name.is_empty();
    // A model never saved needs a name for its file; ".mod" alone is none.
    if (!had_file && !names_a_file(fname)) {
        mes_report_error(application(), 33, MES_WARNING, "No name was specified");
        ok = false;
        return;
    }
    set_model_extension(fname);
    Zor_dynstring path;
    if (had_file)
        fut_extend_filename(basket->file_name, &path);
    else
        path = expanded_name(fname);

    Zor_type_locator& locator = glob_type_locator();
    const zor_boolean show_versions = locator.get_show_versions();
    locator.set_show_versions(false);
    bool created = false;

    Basic_model_write write(model, path.content(), fname, eval, comment.content());
    write.prepare = [&]() -> bool {
        if (!basic_prepare_model_file(model, had_file, path, fname, &created))
            return false;
        if (created)
            loc_set_symb_name(fname, model_kind(), model);
        return true;
    };
    const Fil_save_result result = basic_write_model(write);
    Zor_value* remembered = loc_get_symb_name(model_kind(), model);
    if (result == Fil_save_result::saved) {
        loc_checkin_zor_blob(path, remembered, model_kind());
        // Saved and given back: without write access kept the model stays
        // open but cannot be saved again until it is reserved again.
        if (keep_write_access)
            basic_reserve_again(model, remembered);
        else
            basket->read_only = true;
    } else {
        if (created) {
            loc_uncheckout_zor_blob(path, fname, model_kind());
            loc_delete_zor_blob(fname, model_kind());
            loc_set_symb_name(nullptr, model_kind(), model);
        }
        ok = false;
    }
    ZorRecentFileList::Add(path.content(), true);
    locator.set_show_versions(show_versions);
}

void Basic_model_save::PRE_ACTION(const Dbm_reason*) { skip_eval_when_unevaluated(this, n_basic_model_save_eval); }

void Basic_model_save::POST_ACTION(const Dbm_reason* reason) { ask_file_again(reason, n_basic_model_save_fname); }

zor_boolean Basic_model_save::handle_node_event(zor_node_rec*, void*) { return false; }

void Basic_model_save_model::CHECK_PAR(Zor_action*, const Dbm_reason* reason, zor_boolean& ok)
{
    check_writable(this, reason, ok);
}

void Basic_model_save_model::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (interactive(reason) && model_of(action, n_basic_model_save_model) != nullptr)
        prepare_backup_choices(action, n_basic_model_save_model, n_basic_model_save_fname);
}

void Basic_model_save_keep_write_access::INIT_VAL_PAR(Zor_action*) { set_boolean(this, true); }

void Basic_model_save_eval::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    preset_eval(action, reason, n_basic_model_save_model, n_basic_model_save_eval);
}

zor_boolean Basic_model_save_eval::SKIP(Zor_action*)
{
    skip_eval(this);
    return true;
}

void Basic_model_save_fname::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    preset_save_file(action, reason, n_basic_model_save_model, n_basic_model_save_fname);
}

void Basic_model_save_fname::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    complete_save_file(action, reason, n_basic_model_save_fname);
}

void Basic_model_save_comment::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    start_history(action, n_basic_model_save_model);
}

zor_boolean Basic_model_save_comment::SKIP(Zor_action*)
{
    skip_comment(this, "saved with KEX in action model_save()");
    return true;
}
