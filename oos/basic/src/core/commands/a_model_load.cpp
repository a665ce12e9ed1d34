// "model_load": opens a model file as a new model of the program. Every way
// that does not load the model gives its reservation back.

#include "commands/s_model_locate.h"
#include "commands/s_model_support.h"

#include "basic_core/basic_classes_actions_input.h"
#include "basic_core/s_command_ui.h"
#include "basic_image/v_image.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_filename.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_input.h"

#include "dbm/dbm_eval.h"
#include "dbm/dbm_load_table.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_modes.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "file_io/his_history.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_recent.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <string>

using namespace basic_cmd;

namespace {

zor_boolean saved_fit_flag = false;

// The steps around the load proper, undone on every way out.
class Load_frame {
public:
    Load_frame() : renumbered_(dbm_create_renumber_table()), loading_(dbm_loading_model)
    {
        dbm_loading_model = true;
        fil_begin_load();
    }
    ~Load_frame()
    {
        dbm_loading_model = loading_;
        fil_end_load();
        dbm_delete_renumber_table(renumbered_);
        basic_command_ui().wait_for_select_event();
    }
    Load_frame(const Load_frame&) = delete;
    Load_frame& operator=(const Load_frame&) = delete;

private:
    Dbm_number_table* renumbered_;
    zor_boolean loading_;
};

// The file cannot be written: the user may open it read-only.
bool offer_read_only(Zor_value* fname, bool* read_only)
{
    const Zor_dynstring full = expanded_name(fname);
    if (*read_only || loc_check_file_access(full, 'w', false))
        return true;
    const int answer = ask(application(), 32, "File  %s  cannot be opened for write access.\nOpen read-only? "
                           "[        Yes        ] [ No, cancel action ]",
                           full, 1, false);
    if (answer != 1)
        return false;
    *read_only = true;
    return true;
}

void report_not_loaded(const char* path)
{
    std::string shown = path != nullptr ? path : "";
    if (shown.size() > 30)
        shown += "\n";
    mes_report_error(application(), 99, MES_WARNING, "%s  not loaded", shown.c_str());
}

}  // namespace

void Basic_model_load::EXECUTE(zor_boolean& ok)
{
    zor_boolean found = false;
    Zor_value* fname = select_value_par(&n_basic_model_load_fname, found);
    bool read_only = boolean_of(this, n_basic_model_load_readonly);
    const bool one_window = boolean_of(this, n_basic_model_load_only_1_window);
    if (!ok)
        return;
    if (fname == nullptr || !Basic_image::extract_version(fname)) {
        ok = false;
        return;
    }
    zor_boolean opened = false;
    if (basic_open_application_specific_file_for_load(fname, &opened)) {
        // A file whose opening failed (no converter for its type, say) is
        // not one to offer again.
        if (opened)
            ZorRecentFileList::Add(fname, true);
        return;
    }
    Load_frame frame;
    if (!offer_read_only(fname, &read_only)) {
        ok = false;
        return;
    }
    if (read_only)
        set_boolean(this, n_basic_model_load_readonly, true);
    Basic_located_model located;
    if (!basic_locate_model(fname, !read_only, located)) {
        ok = false;
        return;
    }
    if (!loc_check_applications(located.path, true)) {
        // Refused: the reservation made for it is given back.
        basic_release_model(located);
        ok = false;
        return;
    }
    Zor_basket_rec* previous = dbm_get_active_basket();
    const Zor_dynstring name = loc_get_blob_name(fname);
    Zor_object* model = dbm_new_model(name, located.path, true, true, this, model_kind());
    Zor_basket_rec* basket = basket_of(model);
    if (basket == nullptr) {
        basic_release_model(located);
        ok = false;
        return;
    }
    dbm_set_active_basket(basket);
    loc_set_access(located.file, model_kind(), nullptr, false);
    bool loaded = false;
    {
        Zor_fil_model_input_class reader(model_kind(), basket, located.path, read_only,
                                         Zor_fil_model_input_class::source_file, nullptr, true);
        if (reader.ok())
            reader.read(read_only, true);
        loaded = reader.ok();
    }
    loc_unset_access(located.file, model_kind(), false);
    if (loaded) {
        basket->read_only = read_only;
        if (fut_cleanup)
            dbm_cleanup_model(basket);
        if (previous != nullptr && !dbm_reference_is_dangling(previous))
            dbm_set_active_basket(previous);
        basic_command_ui().post_cancel_event();
        set_active_layer(basket);
        // The layer that was active when the model was saved is active again.
        zor_boolean activate = true;
        basket->traverse_by_type(&n_basic_user, nullptr, true, false, false, false, dbm_restore_active_layer,
                                 &activate);
        ZorRecentFileList::Add(located.path.content(), true);
        basic_command_ui().open_model_windows(model, one_window);
        loc_set_symb_name(located.file, model_kind(), model);
    } else {
        if (previous != nullptr && !dbm_reference_is_dangling(previous))
            set_active_layer(previous);
        dbm_free_object(model, 1);
        report_not_loaded(located.path);
        if (!read_only)
            loc_uncheckout_zor_blob(located.path, located.file, model_kind());
        ok = false;
    }
    // The access program learns that the read ended, either way.
    loc_postread_zor_blob(located.path, located.file, model_kind());
}

zor_boolean Basic_model_load::handle_node_event(zor_node_rec*, void*) { return false; }

void Basic_model_load_fname::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (interactive(reason)) {
        saved_fit_flag = basic_command_ui().set_fit_form_to_content(true);
        change_value<Zor_value>(this, [](Zor_value& value) {
            set_model_extension(&value);
            loc_set_blob_io_reason(&value, model_kind(), &loc_reason_read);
            auto* name = dynamic_cast<Basic_filename*>(&value);
            if (name == nullptr)
                return;
            if (!fut_batch)
                name->preview = true;
            name->version_button = true;
            name->version = "";
            name->collect_file_types(true);
        });
    }
    if (interactive(reason) || script(reason))
        set_boolean(action, n_basic_model_load_only_1_window, false);
}

void Basic_model_load_fname::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    if (interactive(reason)) {
        basic_command_ui().set_fit_form_to_content(saved_fit_flag);
        if (is_set())
            change_value<Zor_value>(this, [](Zor_value& value) {
                if (auto* name = dynamic_cast<Basic_filename*>(&value))
                    name->version_button = false;
            });
    }
    if (interactive(reason) || script(reason))
        if (!fut_batch)
            fil_display().text_viewer("", nullptr);
}

void Basic_model_load_only_1_window::INIT_VAL_PAR(Zor_action*) { set_boolean(this, false); }

zor_boolean Basic_model_load_only_1_window::SKIP(Zor_action*)
{
    set_boolean(this, false);
    return true;
}
