#include "commands/s_model_write.h"

#include "commands/s_model_support.h"

#include "basic_core/s_command_ui.h"
#include "basic_image/v_image.h"
#include "basic_records/v_filename.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_input.h"

#include "basic_core/s_model_commands.h"

#include "dbm/dbm_attrib.h"
#include "dbm/dbm_optional.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/loc_blob.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <cstring>
#include <vector>

namespace {

bool always_written(const char* name)
{
    static const char* const kept[] = {"view_f5", "view_f6", "view_f7", "view_f8", "view_f9"};
    if (name == nullptr)
        return false;
    for (const char* k : kept)
        if (std::strcmp(name, k) == 0)
            return true;
    return false;
}

void settle_view(Zor_object* view, void* kept)
{
    const char* name = view->get_flag(flag_name) ? view->get_name() : nullptr;
    if (basic_command_ui().view_in_viewport(view) || always_written(name)) {
        if (view->deleted_on())
            view->set_undeleted();
        // The writer leaves out an unnamed object that is neither
        // selectable nor made by an action: a view on screen is handed to
        // it by name, so that the file opens its window again. The viewports
        // of a batch run show views too, and their views are kept alike.
        if (kept != nullptr)
            static_cast<std::vector<Zor_object*>*>(kept)->push_back(view);
        return;
    }
    const bool unused = name == nullptr && view->get_is_created_by() == nullptr && !view->is_manipulated() &&
                        view->get_used_by_list().empty();
    if (unused && !view->deleted_on())
        view->set_deleted();
}

// Whether the path written is the model's file.
bool is_own_file(const Zor_dynstring& model_file, const char* path)
{
    if (model_file.is_empty() || path == nullptr)
        return false;
    Zor_dynstring own;
    fut_extend_filename(model_file, &own);
    return std::strcmp(own.content(), path) == 0;
}

}  // namespace

void basic_views_before_writing(Zor_basket_rec* model, std::vector<Zor_object*>* kept)
{
    if (model != nullptr)
        model->traverse_by_type(&n_basic_view, nullptr, true, false, true, false, settle_view, kept);
}

Fil_save_result basic_write_model(const Basic_model_write& write)
{
    Zor_basket_rec* basket = basic_cmd::basket_of(write.model);
    if (basket == nullptr || write.path == nullptr || *write.path == 0)
        return Fil_save_result::not_written;
    // A write that fails must not leave the model naming a file it was
    // never written to.
    const Zor_dynstring old_file = basket->file_name;
    const zor_boolean old_evaluated = basket->saved_evaluated;
    Zor_basket_rec* previous = nullptr;
    Zor_value* remembered = nullptr;

    std::vector<Zor_object*> kept_views;
    Fil_save_request request;
    request.kind = basic_cmd::model_kind();
    request.comment = write.comment;
    request.message = write.message;
    request.save_evaluated = write.evaluated ? 1 : 0;
    request.update_stored_history = true;
    request.prepare = write.prepare;
    request.before_write = [&] {
        basic_views_before_writing(basket, &kept_views);
        previous = dbm_get_active_basket();
        // The active layer is marked while it is the active basket; then
        // the model's own basket is active for the writer.
        if (previous != nullptr && previous->get_model() == basket)
            dbm_mark_active_layer();
        dbm_set_active_basket(basket);
        // The model's own file keeps the versions it holds (less those to
        // remove) whether or not a backup is stored; another file gets a
        // backup only when one is asked for.
        Zor_value* options = write.backup != nullptr ? write.backup : write.file;
        if (auto* file = dynamic_cast<Basic_filename*>(options);
            file != nullptr && (file->store_backup || is_own_file(old_file, write.path))) {
            Zor_dynstring target(write.path);
            Basic_image::store_backup(target, file);
        }
        basic_command_ui().take_model_preview(write.model);
        remembered = loc_get_symb_name(basic_cmd::model_kind(), write.model);
        loc_set_access(write.file != nullptr ? write.file : remembered, basic_cmd::model_kind(), write.model, true);
    };
    request.kept = &kept_views;
    request.after_write = [&] {
        loc_unset_access(write.file != nullptr ? write.file : remembered, basic_cmd::model_kind(), true);
        dbm_unmark_active_layer();
        if (previous != nullptr && !dbm_reference_is_dangling(previous))
            dbm_set_active_basket(previous);
    };
    const Fil_save_result result = fil_save_model(write.model, write.path, request);
    if (result != Fil_save_result::saved) {
        basket->file_name = old_file;
        basket->saved_evaluated = old_evaluated;
    }
    return result;
}

bool basic_prepare_model_file(Zor_object* model, bool has_file, const char* path, Zor_value* file, bool* created)
{
    if (has_file) {
        if (!loc_run_access_program(3, static_cast<int32_t>(model->get_unique_nr()), path, "model", "prewrite")) {
            loc_report_message(nullptr, 1, MES_ERROR, "File  %s  cannot be opened for write access", path);
            return false;
        }
    } else {
        // A file already in the place (one that is no model, so the model
        // had none) is not the save's to delete when the write fails.
        const bool existed = path != nullptr && fut_test_access_rights(path, 'e');
        Zor_dynstring created_path;
        if (file == nullptr || !loc_create_zor_blob(file, &created_path, basic_cmd::model_kind()))
            return false;
        if (created != nullptr)
            *created = !existed;
    }
    if (basic_close_all_running()) {
        Zor_basket_rec* basket = basic_cmd::basket_of(model);
        dbm_set_optional_off(&n_basic_model_close_model, basket, false);
        dbm_set_optional_off(&n_basic_model_close_keep_write_access, basket, false);
    }
    return true;
}

void basic_reserve_again(Zor_object* model, Zor_value* file)
{
    Zor_basket_rec* basket = basic_cmd::basket_of(model);
    Zor_dynstring path;
    if (basket == nullptr)
        return;
    if (file != nullptr && loc_checkout_zor_blob(true, file, 0, &path, basic_cmd::model_kind())) {
        basket->file_name = path;
        loc_run_access_program(2, static_cast<int32_t>(model->get_unique_nr()), path, "model", "postread");
    } else {
        basket->read_only = true;
    }
}
