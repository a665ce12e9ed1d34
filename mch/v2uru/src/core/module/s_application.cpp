// The module's application object: its start-up, its answers to the basic
// module's hooks and its part of saving, leaving and crashing in linked
// mode (see v2uru_core/s_application.h).

#include "v2uru_core/s_application.h"
#include "v2uru_core/s_annotation_hooks.h"
#include "v2uru_core/s_command_defaults.h"
#include "v2uru_core/s_measure_services_impl.h"
#include "v2uru_core/s_profile_adjust.h"

#include "v2uru_core/s_convert.h"
#include "v2uru_core/s_file_types.h"
#include "v2uru_core/s_globals.h"
#include "v2uru_core/s_linked_mode.h"

#include "basic_core/s_event_dialog.h"
#include "basic_core/s_ud_load.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_filename_types.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_events.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_output.h"
#include "d23bs_schema/d23bs_nodes_actions_viewing.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "lavis_schema/lavis_nodes_viewports.h"
#include "v2uru_schema/v2uru_nodes_tree.h"
#include "v2uru_schema/v2uru_nodes_objects.h"

#include "dbm/dbm_models.h"
#include "dbm/dbm_record_lanes.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/dbm_optional.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_basket.h"
#include "file_io/loc_blob.h"
#include "runtime/fut.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

zor_node_rec* part_type = nullptr;

Zor_basket_rec* active_model()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    return active != nullptr ? active->get_model() : nullptr;
}

// The three levels of an enumeration's optional, as the cut and copy
// events leave them: each saved before they preset it.
struct Copycut_levels {
    zor_node_rec* user = nullptr;
    zor_node_rec* system = nullptr;
    zor_node_rec* model = nullptr;
};

Copycut_levels preset_copycut(zor_node_rec* field)
{
    zor_node_rec* node = &n_d2con_copy_paste_copy_copycut;
    Zor_basket_rec* model = active_model();
    Copycut_levels saved;
    saved.user = dbm_find_optional_enum(dbm_optional_level_user, node);
    saved.system = dbm_find_optional_enum(dbm_optional_level_system, node);
    saved.model = model != nullptr ? dbm_find_optional_enum(dbm_optional_level_model, node, model) : nullptr;
    dbm_set_optional_enum(node, field, dbm_optional_level_user, nullptr);
    dbm_set_optional_enum(node, field, dbm_optional_level_system, nullptr);
    if (model != nullptr)
        dbm_set_optional_enum(node, field, dbm_optional_level_model, model);
    return saved;
}

void restore_copycut(const Copycut_levels& saved)
{
    zor_node_rec* node = &n_d2con_copy_paste_copy_copycut;
    Zor_basket_rec* model = active_model();
    if (saved.user != nullptr)
        dbm_set_optional_enum(node, saved.user, dbm_optional_level_user, nullptr);
    else
        dbm_set_user_cfg_optional_enum_off(node);
    if (saved.system != nullptr)
        dbm_set_optional_enum(node, saved.system, dbm_optional_level_system, nullptr);
    else
        dbm_set_system_cfg_optional_enum_off(node);
    if (model == nullptr)
        return;
    if (saved.model != nullptr)
        dbm_set_optional_enum(node, saved.model, dbm_optional_level_model, model);
    else
        dbm_set_model_optional_enum_off(node, model);
}

// The copy command's dialog with its cut or copy choice preset for its run.
void copy_or_cut(zor_node_rec* field)
{
    const Copycut_levels saved = preset_copycut(field);
    basic_event_dialog().sub_create_action(&n_d2con_copy_paste_copy);
    restore_copycut(saved);
}

// The drawing fitted into a window that the dialog of "view_full" asks for.
void zoom_all() { basic_event_dialog().sub_create_action(&n_d23bs_view_full); }

bool is(const zor_node_rec* node, const zor_node_rec& hook) { return node == &hook; }

}  // namespace

Zor_application* v2uru_application() { return dbm_find_application(n_v2uru.number >> 14); }

void v2uru_gen_user_init() {}

void v2uru_extend_icon_path()
{
    // The program's environment keeps what is put in: one entry a process.
    static bool extended = false;
    if (extended)
        return;
    extended = true;
    Zor_dynstring directory;
    fut_extend_filename(Zor_dynstring("#/v2uru/bitmaps"), &directory);
    const std::string value = v2uru_icon_path(std::getenv("XBMLANGPATH"), directory.content());
    setenv("XBMLANGPATH", value.c_str(), 1);
}

std::string v2uru_icon_path(const char* old, const char* directory)
{
    const std::string own = std::string(directory != nullptr ? directory : "") + "/%B";
    return old != nullptr ? std::string(old) + ":" + own : own;
}

zor_node_rec* v2uru_part_type() { return part_type; }

void v2uru_load_part_type()
{
    if (part_type != nullptr)
        return;
    zor_node_rec* udot = dbm_blob_kind("udot");
    Zor_value* file = nullptr;
    if (udot == nullptr || !loc_string_to_symb_name(&file, "#/v2uru/udx/part.udo", udot))
        return;
    const std::unique_ptr<Zor_value> owner(file);
    // A file that is not there leaves the type unset without a word.
    if (!loc_exists_zor_blob(true, file, 0, udot))
        return;
    part_type = basic_ud_load_file(Basic_ud_kind::udot, file);
}

V2uru_application::~V2uru_application() = default;

void V2uru_application::INIT()
{
    v2uru_gen_user_init();
    // The configuration names stay the 2D module's: a module initialised
    // after the drawing module names them (see the module's notes).
    Basic_sys_globals::set_viewport_types(&n_d2con_d2_viewport, &n_lavis_structure, nullptr, nullptr);
    Basic_sys_globals::set_default_vp_scheme(&n_basic_vp_scheme_d2);
    for (zor_node_rec* type : {&n_v2uru_measure, &n_v2uru_symbol, &n_v2uru_text})
        globals_d2con_add_color_type(type);
    for (zor_node_rec* type : {&n_v2uru_measure, &n_v2uru_symbol, &n_v2uru_text})
        globals_d2con_add_redraw_type(type);
    for (zor_node_rec* type : {&n_v2uru_measure, &n_v2uru_symbol, &n_v2uru_text})
        globals_d2con_add_copy_type(type);
    // Annotations are made one beside each element they describe, yet the
    // geometry is evaluated and walked without them.
    for (zor_node_rec* type : {&n_v2uru_measure, &n_v2uru_symbol, &n_v2uru_text})
        dbm_keep_records_apart(type);
    v2uru_extend_icon_path();
    v2uru_install_module_hooks();
    v2uru_install_annotation_hooks();
    v2uru_install_measure_builders();
    v2uru_install_profile_routines();
    v2uru_mokra_check_options(fut_command_line());
}

// The model of the optionals carries the defaults of the dimensions.
void V2uru_application::INIT_NEW_FILE() { v2uru_install_command_defaults(); }

void V2uru_application::INIT_GRAPHICS()
{
    v2uru_load_part_type();
    v2uru_mokra_check_connection();
}

void V2uru_application::LOAD_FILE(Zor_basket_rec*, zor_node_rec*, const char*, int, uint8_t) {}

void V2uru_application::SAVE_FILE(Zor_basket_rec*, zor_node_rec*, const char*, int phase, uint8_t)
{
    (void)v2uru_notice_first_save(phase);
}

zor_boolean V2uru_application::CONVERT_FILE(const char* path, char* converted_name, zor_boolean skip)
{
    // The framework's buffer holds 4096 characters and a terminator.
    return v2uru_convert_file(path, converted_name, 4096, skip != 0);
}

void V2uru_application::CHANGE_BASKET(Zor_basket_rec*) {}

void V2uru_application::EXIT() { v2uru_notice_exit_program(); }

void V2uru_application::CONSISTENCY_CHECK() {}

void V2uru_application::CRASH_HANDLER() { v2uru_notice_crash(); }

void V2uru_application::CHANGE_USER_INTERFACE() {}

zor_boolean V2uru_application::handle_node_event(zor_node_rec* node, void* data)
{
    if (node == nullptr)
        return false;
    // "table" is a stored-file kind that another module adds to the basic
    // module's enumeration, so it is known by its name only.
    if (node->name != nullptr && std::strcmp(node->name, "table") == 0 && node->typ == appl_enum_fields_of_enum) {
        v2uru_register_locator_table();
        return true;
    }
    auto* value = static_cast<Zor_value*>(data);
    if (is(node, n_basic_basic_multi_purpos_file_desc_open))
        return v2uru_gen_set_file_descriptions(value, true);
    if (is(node, n_basic_basic_multi_purpos_file_desc_save))
        return v2uru_gen_set_file_descriptions(value, false);
    if (is(node, n_basic_basic_multi_purpos_filename_nodes)) {
        // The value types that may stand for a file name.
        auto** list = static_cast<zor_node_list_rec**>(data);
        if (list != nullptr)
            for (zor_node_rec* type : {&n_d23bs_string, &n_d23bs_blstring})
                dbm_add_to_nodelist(list, type, false);
        return true;
    }
    if (is(node, n_basic_basic_multi_purpos_filename_action))
        return v2uru_gen_add_filename_actions(static_cast<file_type_entry*>(data));
    if (is(node, n_basic_print_event)) {
        basic_event_dialog().sub_create_action(&n_d23bs_output_plotscaled);
        return true;
    }
    if (is(node, n_basic_cut_event) || is(node, n_basic_copy_event)) {
        copy_or_cut(is(node, n_basic_cut_event) ? &n_d2con_copy_paste_enu_cut : &n_d2con_copy_paste_enu_copy);
        return true;
    }
    if (is(node, n_basic_paste_event)) {
        basic_event_dialog().sub_create_action(&n_d2con_copy_paste_paste);
        return true;
    }
    if (is(node, n_basic_zoomall_event)) {
        zoom_all();
        return true;
    }
    return false;
}
