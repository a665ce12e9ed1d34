// The statements that switch the basic module's menu entries, exactly as its
// menu program expects them.
#include "frame_menu/dui_menu.h"

// Gives each switchable menu entry one row: its name, the change_enabled statement with true and
// the one with false. set_switch picks a row by position through Switch_index and passes one of
// the two texts to dui_evaluate_in_basic_menu. The rows must therefore stay in the order of that
// enum: a row inserted in the middle would make the setters behind it switch the wrong entry.
const Dui_menu_switch dui_menu_switches[] = {
    {"edit_uda_definition_widget", "change_enabled ( \"edit_uda_definition_widget\",true  )",
     "change_enabled ( \"edit_uda_definition_widget\",false )"},
    {"abort_uda_definition_widget", "change_enabled ( \"abort_uda_definition_widget\",true  )",
     "change_enabled ( \"abort_uda_definition_widget\",false )"},
    {"close_uda_definition_widget", "change_enabled ( \"close_uda_definition_widget\",true  )",
     "change_enabled ( \"close_uda_definition_widget\",false )"},
    {"init_uda_definition_widget", "change_enabled ( \"init_uda_definition_widget\",true  )",
     "change_enabled ( \"init_uda_definition_widget\",false )"},
    {"edit_udot_definition_widget", "change_enabled ( \"edit_udot_definition_widget\",true  )",
     "change_enabled ( \"edit_udot_definition_widget\",false )"},
    {"abort_udot_definition_widget", "change_enabled ( \"abort_udot_definition_widget\",true  )",
     "change_enabled ( \"abort_udot_definition_widget\",false )"},
    {"close_udot_definition_widget", "change_enabled ( \"close_udot_definition_widget\",true  )",
     "change_enabled ( \"close_udot_definition_widget\",false )"},
    {"init_udot_definition_widget", "change_enabled ( \"init_udot_definition_widget\",true  )",
     "change_enabled ( \"init_udot_definition_widget\",false )"},
    {"lay_status_widget", "change_enabled ( \"lay_status_widget\",true  )",
     "change_enabled ( \"lay_status_widget\",false )"},
};
// Derived from the array, so it follows when a row is added; the nine rows above give 9.
const int dui_menu_switch_count = static_cast<int>(sizeof dui_menu_switches / sizeof dui_menu_switches[0]);

// Runs the callback of the entry in the last row instead of switching it.
const char* const dui_layer_status_callback_statement = "execute_callback ( \"lay_status_widget\" )";
