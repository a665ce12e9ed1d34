/*
 * Declares the built-in functions with one common signature, so that a single table can hold them
 * and the interpreter can call them all alike. Arguments come in as an array of cells with its
 * length, and an answer goes out through the result cell. The functions return nothing, so a
 * failure shows only as a reported error or a result left unset. Count and types are checked
 * inside the implementations.
 */
#pragma once

// The built-in functions of the table "pcl_standard_functions", by the
// unit that implements them. Each takes (its own function cell, the
// argument cells, their count, the result cell).

#include "kex/kex.h"

// The semicolon is left to the place of use. The args array holds arg_count cells, so an
// implementation must test the count before it reads one.
#define PCL_BUILTIN(name) \
    void name(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)

// values, objects and optionals
PCL_BUILTIN(pcl_copy_value);
PCL_BUILTIN(pcl_new_value);
PCL_BUILTIN(pcl_new_object);
PCL_BUILTIN(pcl_optional_set);
PCL_BUILTIN(pcl_get_optional);
PCL_BUILTIN(pcl_set_optional_on);
PCL_BUILTIN(pcl_set_optional_off);
// Not to be mixed up with pcl_read_value, the reader that gives C++ callers the value behind a
// cell.
PCL_BUILTIN(pcl_read_value_fn);
PCL_BUILTIN(pcl_search_effect);
PCL_BUILTIN(pcl_drawn_in_viewport);
PCL_BUILTIN(pcl_test_property_suppressed);

// layers
PCL_BUILTIN(pcl_layer_get_color);
PCL_BUILTIN(pcl_layer_set_color);
PCL_BUILTIN(pcl_layer_change_access);

// user attributes
PCL_BUILTIN(pcl_create_attrib);
PCL_BUILTIN(pcl_set_attrib);
PCL_BUILTIN(pcl_protocol_set_attrib);
PCL_BUILTIN(pcl_create_attrib_expr);
PCL_BUILTIN(pcl_set_attrib_expr);
PCL_BUILTIN(pcl_protocol_set_attrib_expr);
PCL_BUILTIN(pcl_copy_user_atts);
PCL_BUILTIN(pcl_delete_attrib);
PCL_BUILTIN(pcl_protocol_delete_attrib);

// keys, windows, popups and coordinates
PCL_BUILTIN(pcl_read_cursor_pos);
PCL_BUILTIN(pcl_reset_fun_keys);
PCL_BUILTIN(pcl_define_fun_key);
PCL_BUILTIN(pcl_peek_key);
PCL_BUILTIN(pcl_read_key);
PCL_BUILTIN(pcl_who);
PCL_BUILTIN(pcl_popup_sel_name);
PCL_BUILTIN(pcl_popup_color);
PCL_BUILTIN(pcl_popup_language);
PCL_BUILTIN(pcl_popup_3choices);
PCL_BUILTIN(pcl_popup_filename);
PCL_BUILTIN(pcl_popup_multiplelist);
PCL_BUILTIN(pcl_popup_largelist);
PCL_BUILTIN(pcl_popup_list);
PCL_BUILTIN(pcl_popup_boolean);
PCL_BUILTIN(pcl_map_window);
PCL_BUILTIN(pcl_iconify_window);
PCL_BUILTIN(pcl_raise_window);
PCL_BUILTIN(pcl_lower_window);
PCL_BUILTIN(pcl_show_highlighted);
PCL_BUILTIN(pcl_show_normal);
PCL_BUILTIN(pcl_viewport_to_world);
PCL_BUILTIN(pcl_world_to_viewport);

// messages, models and status
PCL_BUILTIN(pcl_translate_message);
PCL_BUILTIN(pcl_file_edit);
PCL_BUILTIN(pcl_load_objects_of_og);
PCL_BUILTIN(pcl_load_actions_of_ag);
PCL_BUILTIN(pcl_load_ag_of_menu);
PCL_BUILTIN(pcl_get_locator_table);
PCL_BUILTIN(pcl_set_active_model);
PCL_BUILTIN(pcl_show_status_percent);
PCL_BUILTIN(pcl_prompt_comment);
PCL_BUILTIN(pcl_update_mode);
PCL_BUILTIN(pcl_update_graphics);
PCL_BUILTIN(pcl_redraw_param_column);

// picking
PCL_BUILTIN(pcl_pick);
PCL_BUILTIN(pcl_pick_group);
PCL_BUILTIN(pcl_pick_multiple_objects);
PCL_BUILTIN(pcl_pick_rectangle);
PCL_BUILTIN(pcl_pick_mouse);
PCL_BUILTIN(pcl_peek_cursor);

// model access and editing
PCL_BUILTIN(pcl_model_fn);
PCL_BUILTIN(pcl_search_obj);
PCL_BUILTIN(pcl_search_action);
PCL_BUILTIN(pcl_applic_obj);
PCL_BUILTIN(pcl_applic_action);
PCL_BUILTIN(pcl_id_fn);
PCL_BUILTIN(pcl_name_fn);
PCL_BUILTIN(pcl_delete_fn);
PCL_BUILTIN(pcl_undo_delete);
PCL_BUILTIN(pcl_redefine);
PCL_BUILTIN(pcl_redefine_effect);
PCL_BUILTIN(pcl_remove_manipulator);
PCL_BUILTIN(pcl_remove_action);
PCL_BUILTIN(pcl_move_object_to_layer);
PCL_BUILTIN(pcl_set_objval);
PCL_BUILTIN(pcl_set_objval_in_user);
PCL_BUILTIN(pcl_layer_is_a);
PCL_BUILTIN(pcl_udo_is_a);
PCL_BUILTIN(pcl_analyse_model);
PCL_BUILTIN(pcl_analyse_basket);
PCL_BUILTIN(pcl_redraw_fn);
PCL_BUILTIN(pcl_sync_fn);
PCL_BUILTIN(pcl_flush_fn);

// calculation, views, user definitions and editing
PCL_BUILTIN(pcl_calculate_objval);
// Answers with a group: first the value of the result, then one subgroup for each effect.
PCL_BUILTIN(pcl_calculate_objval_all);
PCL_BUILTIN(pcl_uda_load);
PCL_BUILTIN(pcl_udo_load);
PCL_BUILTIN(pcl_view_reset);
// The rectangle is given as two groups of two integers, and the call acts on each viewport that
// has a view.
PCL_BUILTIN(pcl_view_unzoomrectangle);
PCL_BUILTIN(pcl_view_zoomrectangle);
PCL_BUILTIN(pcl_view_translate);
PCL_BUILTIN(pcl_move_sublayer_to_layer);
// Takes a name, a state of "active", "selectable" or "inactive", and a boolean that locks the new
// layer.
PCL_BUILTIN(pcl_layer_normal);
// The type of the first argument decides what is edited; an object alone opens a dialog.
PCL_BUILTIN(pcl_edit_fn);
