// The table "pcl_standard_functions": the built-ins through which programs
// reach the model and the application, registered once under that name.

#include "pcl/pcl.h"
#include "pcl_builtins.h"

namespace {

// Binds the names that scripts call to the C++ functions behind them and hands the whole list to
// the interpreter in one registration. The start-up code calls pcl_link_units, which registers
// this table and then calls into two units that would otherwise just register themselves. A guard
// makes later calls do nothing. To add a function, put its pair before the closing null pair and
// raise the count in the assertion below.
const kex_func_rec pcl_standard_functions[] = {
    // values, objects and optionals
    {"copy_value", pcl_copy_value},
    {"new_value", pcl_new_value},
    {"new_object", pcl_new_object},
    {"optional_set", pcl_optional_set},
    {"get_optional", pcl_get_optional},
    {"set_optional_on", pcl_set_optional_on},
    {"set_optional_off", pcl_set_optional_off},
    {"read_value", pcl_read_value_fn},
    {"search_effect", pcl_search_effect},
    {"drawn_in_viewport", pcl_drawn_in_viewport},
    {"test_property_suppressed", pcl_test_property_suppressed},
    // layers
    {"layer_get_color", pcl_layer_get_color},
    {"layer_set_color", pcl_layer_set_color},
    {"layer_change_access", pcl_layer_change_access},
    // user attributes
    {"create_attrib", pcl_create_attrib},
    {"set_attrib", pcl_set_attrib},
    {"protocol_set_attrib", pcl_protocol_set_attrib},
    {"create_attrib_expr", pcl_create_attrib_expr},
    {"set_attrib_expr", pcl_set_attrib_expr},
    {"protocol_set_attrib_expr", pcl_protocol_set_attrib_expr},
    {"copy_user_atts", pcl_copy_user_atts},
    {"delete_attrib", pcl_delete_attrib},
    {"protocol_delete_attrib", pcl_protocol_delete_attrib},
    // keys, windows, popups and coordinates
    {"read_cursor_pos", pcl_read_cursor_pos},
    {"reset_fun_keys", pcl_reset_fun_keys},
    {"define_fun_key", pcl_define_fun_key},
    {"peek_key", pcl_peek_key},
    {"read_key", pcl_read_key},
    {"who", pcl_who},
    {"popup_sel_name", pcl_popup_sel_name},
    {"popup_color", pcl_popup_color},
    {"popup_language", pcl_popup_language},
    {"popup_3choices", pcl_popup_3choices},
    {"popup_filename", pcl_popup_filename},
    {"popup_multiplelist", pcl_popup_multiplelist},
    {"popup_largelist", pcl_popup_largelist},
    {"popup_list", pcl_popup_list},
    {"popup_boolean", pcl_popup_boolean},
    {"map_window", pcl_map_window},
    {"iconify_window", pcl_iconify_window},
    {"raise_window", pcl_raise_window},
    {"lower_window", pcl_lower_window},
    {"show_highlighted", pcl_show_highlighted},
    {"show_normal", pcl_show_normal},
    {"viewport_to_world", pcl_viewport_to_world},
    {"world_to_viewport", pcl_world_to_viewport},
    // messages, models and status
    {"translate_message", pcl_translate_message},
    {"file_edit", pcl_file_edit},
    {"load_objects_of_og", pcl_load_objects_of_og},
    {"load_actions_of_ag", pcl_load_actions_of_ag},
    {"load_ag_of_menu", pcl_load_ag_of_menu},
    {"get_locator_table", pcl_get_locator_table},
    {"set_active_model", pcl_set_active_model},
    {"show_status_percent", pcl_show_status_percent},
    {"prompt_comment", pcl_prompt_comment},
    {"update_mode", pcl_update_mode},
    {"update_graphics", pcl_update_graphics},
    {"redraw_param_column", pcl_redraw_param_column},
    // picking
    {"pick", pcl_pick},
    {"pick_group", pcl_pick_group},
    {"pick_multiple_objects", pcl_pick_multiple_objects},
    {"pick_rectangle", pcl_pick_rectangle},
    {"pick_mouse", pcl_pick_mouse},
    {"peek_cursor", pcl_peek_cursor},
    // model access and editing
    {"model", pcl_model_fn},
    {"search_obj", pcl_search_obj},
    {"search_action", pcl_search_action},
    {"applic_obj", pcl_applic_obj},
    {"applic_action", pcl_applic_action},
    {"id", pcl_id_fn},
    {"name", pcl_name_fn},
    {"delete", pcl_delete_fn},
    {"undo_delete", pcl_undo_delete},
    {"redefine", pcl_redefine},
    {"redefine_effect", pcl_redefine_effect},
    {"remove_manipulator", pcl_remove_manipulator},
    {"remove_action", pcl_remove_action},
    {"move_object_to_layer", pcl_move_object_to_layer},
    {"set_objval", pcl_set_objval},
    {"set_objval_in_user", pcl_set_objval_in_user},
    {"layer_is_a", pcl_layer_is_a},
    {"udo_is_a", pcl_udo_is_a},
    {"analyse_model", pcl_analyse_model},
    {"analyse_basket", pcl_analyse_basket},
    {"redraw", pcl_redraw_fn},
    {"sync", pcl_sync_fn},
    {"flush", pcl_flush_fn},
    // calculation, views, user definitions and editing
    {"calculate_objval", pcl_calculate_objval},
    {"calculate_objval_all", pcl_calculate_objval_all},
    {"uda_load", pcl_uda_load},
    {"udo_load", pcl_udo_load},
    {"view_reset", pcl_view_reset},
    {"view_unzoomrectangle", pcl_view_unzoomrectangle},
    {"view_zoomrectangle", pcl_view_zoomrectangle},
    {"view_translate", pcl_view_translate},
    {"move_sublayer_to_layer", pcl_move_sublayer_to_layer},
    {"layer_normal", pcl_layer_normal},
    {"edit", pcl_edit_fn},
    {nullptr, nullptr},
};

// The count includes the closing null pair, so 98 functions make 99 entries. A pair that is added
// or dropped without changing this number stops the build, which catches a line lost in an edit.
static_assert(sizeof pcl_standard_functions / sizeof pcl_standard_functions[0] == 99,
              "98 functions and the end pair");

}  // namespace

// The work lies in the constructor of the static object: the first call registers the table, later
// calls find it built and do nothing. Being static, it also stays alive until the program ends.
void pcl_register_functions()
{
    static Kex_function_table table("pcl_standard_functions", pcl_standard_functions);
}

// Units that only register are kept through these.
void cfg_dbm_link_unit();
void run_attrib_link_units();

// Must run before a script uses the built-ins; pcl_start calls it last, after the type locator,
// the history functions and the object system are set up.
void pcl_link_units()
{
    static bool done = false;
    if (done)
        return;
    // Set before the calls and not after them, so that a call coming back here from one of the
    // units returns at once instead of registering twice.
    done = true;
    pcl_register_functions();
    // These calls refer to symbols of the two units, which makes a linker take them out of a
    // static library; their registering objects would otherwise be left out of the program.
    cfg_dbm_link_unit();
    run_attrib_link_units();
}
