// The start-up settings of the module, once the schemas are linked: the
// configuration's names, the viewport types and scheme of new models, the
// model extension, the resource lines of the viewports in every colour
// scheme, the stored-file kinds the locator knows, and two node
// attributes; and once the display is open, the events the dialog
// accepts.

#include "basic_core/s_application.h"
#include "basic_core/s_event_dialog.h"

#include "basic_records/v_fun_key_defs_val.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_actions_input.h"
#include "basic_schema/basic_nodes_viewports.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/zor_node.h"
#include "file_io/loc_type_locator.h"
#include "runtime/fut.h"

#include <cstring>
#include <string>

namespace {

// The line of the current scheme's row-column shadows; none for a scheme
// without one.
const char* scheme_line(const std::string& scheme)
{
    static constexpr struct {
        const char* scheme;
        const char* line;
    } lines[] = {
        {"classic", "Zor*Basic_x_2d_viewport*XmRowColumn*topShadowColor:cornsilk2"},
        {"boy", "Zor*Basic_x_2d_viewport*XmRowColumn*topShadowColor:lavenderblush2"},
        {"girl", "Zor*Basic_x_2d_viewport*XmRowColumn*topShadowColor:lightcyan2"},
        {"antique", "Zor*Basic_x_2d_viewport*XmRowColumn*topShadowColor:wheat3"},
        {"screendump", "Zor*Basic_x_2d_viewport*XmRowColumn*topShadowColor:white"},
    };
    for (const auto& l : lines)
        if (scheme == l.scheme)
            return l.line;
    return nullptr;
}

void add_viewport_resources(options_class& options)
{
    for (const char* line : {"Zor*Basic_x_2d_viewport*XmDrawingArea.background:white",
                             "Zor*Basic_x_2d_viewport*XmDrawingArea*XmLabel.background:white",
                             "Zor*Basic_x_2d_viewport*XmDrawingArea.highlightColor:red",
                             "Zor*Basic_x_2d_viewport*topShadowColor:grey80"})
        options.add_option(line);
    if (const char* line = scheme_line(options.get_current_scheme()))
        options.add_option(line);
    for (const char* line : {"Zor*Basic_x_3d_viewport*XmDrawingArea.background:snow3",
                             "Zor*Basic_x_3d_viewport*XmDrawingArea*XmLabel.background:snow3",
                             "Zor*Basic_x_3d_viewport*XmDrawingArea.highlightColor:yellow"})
        options.add_option(line);
}

// The part of the program path behind its last "/".
std::string program_name()
{
    const char* path = fut_main_argc > 0 && fut_main_argv[0] != nullptr ? fut_main_argv[0] : "";
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

} // namespace

void Basic_application::INIT()
{
    Basic_sys_globals& settings = glob_system_globals();
    settings.set_config_dir_name("zor_config");
    Basic_sys_globals::set_viewport_types(&n_basic_x_2d_viewport, &n_basic_x_3d_viewport, nullptr, nullptr);
    Basic_sys_globals::set_default_vp_scheme(&n_basic_vp_scheme_d2);
    settings.set_config_file_name(program_name().c_str());
    // The program is named after its top module: this one, until a module
    // initialised after it names it again.
    fut_application_title = "Basic";
    fut_icon_name = "Basic";
    settings.set_filename_node(&n_basic_filename);
    settings.set_model_ext("mod");
    // The schemes and the locator are the process's: what INIT adds to
    // them is added once, however often the start-up runs.
    static bool added = false;
    if (!added) {
        added = true;
        add_viewport_resources(settings.options);
        Zor_type_locator& locator = glob_type_locator();
        for (zor_node_rec* kind : {&n_basic_zor_blob_type_enum_model, &n_basic_zor_blob_type_enum_udot,
                                   &n_basic_zor_blob_type_enum_uda, &n_basic_zor_blob_type_enum_menu,
                                   &n_basic_zor_blob_type_enum_actgrp, &n_basic_zor_blob_type_enum_objgrp,
                                   &n_basic_zor_blob_type_enum_external_layer, &n_basic_zor_blob_type_enum_udv})
            locator.add_blob_type(kind);
    }
    dbm_node_set_attribute(&n_basic_model_load_only_1_window, att_par_implicit, true);
    dbm_node_set_attribute(&n_basic_model_load_only_1_window, att_par_post_action, false);
}

// The events the module's own commands post (the configuration edits,
// help, the optional switches, names, layers, deletions, refreshes, the
// settings and the function keys), in the order the dialog takes them
// into its input mask; and the system's key of the edit's undo.
void Basic_application::INIT_GRAPHICS()
{
    Basic_event_dialog_interface& dialog = basic_event_dialog();
    for (zor_node_rec* event :
         {&n_basic_change_menu_event, &n_basic_rm_menu_event, &n_basic_hide_menu_event, &n_basic_unhide_menu_event,
          &n_basic_change_act_grp_eve, &n_basic_rm_act_grp_event, &n_basic_change_objgrp_even, &n_basic_rm_objgrp_event,
          &n_basic_hide_objgrp_event, &n_basic_unhide_objgrp_even, &n_basic_help_event, &n_basic_switch_opt_on_even,
          &n_basic_switch_opt_off_eve, &n_basic_set_name_event, &n_basic_layer_mvob_event, &n_basic_undo_del_obj_event,
          &n_basic_del_obj_event, &n_basic_refresh_event, &n_basic_set_language_event, &n_basic_set_scheme_event,
          &n_basic_key_seq_pressed})
        dialog.accept_event(event);
    // Ctrl+Z takes back the last change of an edit; a menu program that
    // binds the key keeps its own binding.
    Basic_fun_key_defs_val* keys = glob_system_globals().get_hard_coded_fun_keys();
    const int key = Basic_fun_key_defs_val::key_index("Z");
    const int modifier = Basic_fun_key_defs_val::modifier_index("Ctrl");
    if (!keys->is_defined(key, modifier))
        keys->define_node(key, modifier, &n_basic_undo_event);
}
