// Writing and reading the files of a configuration.

#include "basic_core/s_config_files.h"
#include "basic_records/v_act_grp_rec.h"
#include "basic_records/v_menu_rec.h"
#include "basic_records/v_objgrp_rec.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_enums.h"

#include "dbm/dbm_hooks.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_type_locator.h"
#include "runtime/id_manager.h"
#include "runtime/mes_print.h"
#include "runtime/zor_dynstring.h"

#include <memory>
#include <vector>

// Unshown_views asks this interface which views are shown while the optionals of a configuration
// are written.
Basic_config_ui_interface& basic_config_ui()
{
    return zor_interface_slot<Basic_config_ui_interface>().get();
}

Basic_config_ui_interface* basic_install_config_ui(Basic_config_ui_interface* ui, const char* owner)
{
    return zor_interface_slot<Basic_config_ui_interface>().install(ui, owner);
}

namespace {

// Writing and reloading both take the kind from here, so a settings file is looked up under the
// same kind it was written with.
zor_node_rec* settings_kind(zor_boolean system)
{
    return system ? &n_basic_zor_blob_type_enum_system_config : &n_basic_zor_blob_type_enum_user_config;
}

// A file-name value of the kind for the path, its extension forced.
std::unique_ptr<Zor_value> file_value(const char* path, zor_node_rec* kind)
{
    Zor_value* value = nullptr;
    if (!loc_string_to_symb_name(&value, path, kind) || value == nullptr)
        return nullptr;
    // The extension is set before the value is handed out, so the later lookup, reservation and
    // check-in all work on the same completed name.
    loc_set_blob_extension(value, kind, true);
    return std::unique_ptr<Zor_value>(value);
}

// Reserves the file when it exists, makes it otherwise; the path to write.
bool take_file(Zor_value* value, zor_node_rec* kind, Zor_dynstring* path, bool* made)
{
    *made = false;
    // An existing file is checked out and made stays false. Made becomes true just when a new file
    // was created, which save_group_file relies on to tell the two cases apart.
    if (loc_exists_zor_blob(true, value, 0, kind))
        return loc_checkout_zor_blob(true, value, 0, path, kind);
    *made = loc_create_zor_blob(value, path, kind);
    return *made;
}

// One group file: reserved or made, written by the writer, checked in.
template <class Make_writer>
zor_boolean save_group_file(zor_node_rec* node, zor_node_rec* kind, const char* path, Make_writer make_writer)
{
    // The order matters: name the file, reserve it, set access, write, unset access, check in. The
    // early returns lie before access is set, so they leave nothing to undo there.
    std::unique_ptr<Zor_value> value = file_value(path, kind);
    if (!value)
        return false;
    Zor_dynstring target;
    bool made = false;
    if (!take_file(value.get(), kind, &target, &made))
        return false;
    if (made)
        glob_type_locator().add_directory_of_new_file(target);
    loc_set_access(value.get(), kind, node, 0);
    zor_boolean written = false;
    {
        // The block ends the writer's life before access is taken back and the file checked in, so
        // its destructor cannot run on a file already handed over.
        auto writer = make_writer(target.content());
        writer->write_contents();
        written = writer->finish();
    }
    loc_unset_access(value.get(), kind, 0);
    // The check-in also runs after a failed write, so the file does not stay reserved; the failure
    // is told by the return value alone.
    loc_checkin_zor_blob(target, value.get(), kind);
    return written;
}

// The views no viewport shows are left out of a settings file: marked
// deleted while it is written.
class Unshown_views {
public:
    // Views already deleted are passed over, so the destructor cannot bring them back. Of one
    // shown, one deleted and one unshown view, just the last is marked and remembered.
    explicit Unshown_views(Zor_basket_rec* model)
    {
        for (Zor_object* o = model != nullptr ? model->first_object() : nullptr; o != nullptr;
             o = Zor_basket_rec::next_object(o))
            if (o->get_main_type() == &n_basic_view && !o->deleted_on() && !basic_config_ui().view_is_shown(o)) {
                o->set_deleted();
                hidden_.push_back(o);
            }
    }
    // Undoing the marks in the destructor restores the views on every way out of the scope, an
    // exception included.
    ~Unshown_views()
    {
        for (Zor_object* o : hidden_)
            o->set_undeleted();
    }
    // A copy would hold the same list, and its destructor would undelete the views while the file
    // is still being written.
    Unshown_views(const Unshown_views&) = delete;
    Unshown_views& operator=(const Unshown_views&) = delete;

private:
    // Not owned: the objects must outlive this guard.
    std::vector<Zor_object*> hidden_;
};

// Follows the same steps as save_group_file, with the writer class as a template argument. A null
// model is refused before the file is reserved or created.
template <class Writer>
zor_boolean write_settings(const char* path, Zor_basket_rec* model, zor_boolean system, zor_boolean with_udx,
                           bool optionals_only)
{
    zor_node_rec* kind = settings_kind(system);
    std::unique_ptr<Zor_value> value = file_value(path, kind);
    if (!value || model == nullptr)
        return false;
    Zor_dynstring target;
    bool made = false;
    if (!take_file(value.get(), kind, &target, &made))
        return false;
    // Made after the file was obtained, so a refused file leaves the views untouched, and before
    // the writer, which thus meets the marks already set. It lasts until the function returns.
    std::unique_ptr<Unshown_views> hidden;
    if (optionals_only)
        hidden = std::make_unique<Unshown_views>(model);
    loc_set_access(value.get(), kind, nullptr, 0);
    zor_boolean written = false;
    {
        Writer writer(kind, model, static_cast<uint32_t>(glob_id_manager.new_id()), target, 1, 0,
                      Zor_fil_model_output_class::mode_file, with_udx ? 1 : 0);
        writer.write_contents();
        written = writer.finish();
    }
    loc_unset_access(value.get(), kind, 0);
    loc_checkin_zor_blob(target, value.get(), kind);
    return written;
}

}  // namespace

zor_boolean basic_save_object_group(zor_node_rec* group, zor_node_rec* previous, const char* path)
{
    // Capturing by reference is fine because save_group_file calls the lambda before it returns,
    // while the parameters still exist.
    return save_group_file(group, &n_basic_zor_blob_type_enum_objgrp, path, [&](const char* target) {
        return std::make_unique<obj_grp_model_output_class>(group, previous, target);
    });
}

zor_boolean basic_save_action_group(zor_node_rec* group, const char* path)
{
    return save_group_file(group, &n_basic_zor_blob_type_enum_actgrp, path, [&](const char* target) {
        return std::make_unique<act_grp_model_output_class>(group, target);
    });
}

zor_boolean basic_save_menu(zor_node_rec* menu, zor_node_rec* previous, const char* path)
{
    return save_group_file(menu, &n_basic_zor_blob_type_enum_menu, path, [&](const char* target) {
        return std::make_unique<menu_model_output_class>(menu, previous, target);
    });
}

zor_boolean basic_write_configuration_optionals(const char* path, Zor_basket_rec* model, zor_boolean system,
                                                zor_boolean with_udx)
{
    return write_settings<Zor_config_model_output_class>(path, model, system, with_udx, true);
}

// Unlike basic_write_configuration_optionals, this hides no views: those without a viewport keep
// their state while the model is written.
zor_boolean basic_write_configuration_model(const char* path, Zor_basket_rec* model, zor_boolean system,
                                            zor_boolean with_udx)
{
    return write_settings<Zor_fil_model_output_class>(path, model, system, with_udx, false);
}

// Reads the settings file into the start-up model, which is made the active basket for the
// reading. The previous basket is put back at the end, also when the file could not be read.
void basic_reload_configuration(zor_boolean system)
{
    Zor_basket_rec* active = dbm_get_active_basket();
    Zor_basket_rec* start_up = dbm_get_startup_model();
    Zor_dynstring file;
    // The flag of get_config_file asks for the user's file, the reverse of system here, hence the
    // negation. Returning at this point leaves the active basket unchanged.
    if (start_up == nullptr || !glob_system_globals().get_config_file(file, !system))
        return;
    dbm_set_active_basket(start_up);
    zor_node_rec* kind = settings_kind(system);
    std::unique_ptr<Zor_value> value = file_value(file, kind);
    Zor_dynstring path;
    if (value && loc_preread_zor_blob(true, value.get(), 0, &path, kind, 1)) {
        loc_set_access(value.get(), kind, nullptr, 0);
        {
            Zor_fil_model_input_class reader(kind, start_up, path, false, Zor_fil_model_input_class::source_file,
                                             nullptr, true);
            // A reader that is not ok is skipped, yet access is still unset and the postread still
            // made, so the preread stays paired.
            if (reader.ok())
                reader.read(true, false);
        }
        loc_unset_access(value.get(), kind, 0);
        loc_postread_zor_blob(path, value.get(), kind);
    }
    // With no basket active before, the start-up model remains the active one.
    if (active != nullptr)
        dbm_show_active_layer(active);
}

void basic_delete_user_configuration()
{
    Zor_dynstring file;
    if (!glob_system_globals().get_config_file(file, true))
        return;
    zor_node_rec* kind = &n_basic_zor_blob_type_enum_user_config;
    std::unique_ptr<Zor_value> value = file_value(file, kind);
    // A file that does not exist is passed over in silence, so repeating the call does no harm.
    if (value && loc_exists_zor_blob(true, value.get(), 0, kind))
        loc_delete_zor_blob(value.get(), kind);
}

// The flag is both condition and result: nothing happens unless it is true on entry, and
// afterwards it tells whether the file was written.
void basic_rewrite_user_configuration(zor_boolean* ok)
{
    if (ok == nullptr || !*ok)
        return;
    Zor_dynstring directory;
    Zor_dynstring file;
    *ok = glob_system_globals().get_config_dir(directory, true) && glob_system_globals().get_config_file(file, true);
    if (!*ok)
        return;
    // Without an active basket a null model is passed on; write_settings refuses it, so ok becomes
    // false and no file is touched.
    Zor_basket_rec* active = dbm_get_active_basket();
    mes_printf("\n      ");
    *ok = basic_write_configuration_optionals(file, active != nullptr ? active->get_model() : nullptr, false, false);
    mes_printf("\n      ");
    mes_flush();
}
