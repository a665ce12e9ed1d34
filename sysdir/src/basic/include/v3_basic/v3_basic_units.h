#pragma once

// Where the basic application's dispatch meets the units that take its
// cases: the parameter inputs and commands of the model-level commands,
// the script hooks, and the application's own start-up state.

#include "v3_tables/v3_element.h"
#include "v3_tables/v3_rule_node.h"

#include <cstdint>
#include <vector>

// The targets of the parameter events (entry 9), by primitive and
// parameter node. A target without a unit answers 0 and does nothing.
enum class V3_basic_param_target {
    display_settings,  // 119: 121, 123, 124
    colour_selection,  // 125: 127, 128
    model_file_name,   // 133: 135
    model_input,       // 138: 140, 141, 143, 145, 157
    script_file_name,  // 160: 162
    count
};
using V3_basic_param_unit = int (*)(int code, v3_rule_node* parameter, v3_element* element, v3_value_slot* slot);
void v3_basic_set_param_unit(V3_basic_param_target target, V3_basic_param_unit unit);
// The event of a parameter of an element of the basic application: only
// when the element's definition belongs to its primitive's application.
int v3_basic_param_event(int code, v3_rule_node* parameter, v3_element* element, v3_value_slot* slot);

// The state changes (entry 15) of user elements, table instances and
// tables, by definition; nothing for the others.
int v3_basic_state_change(void* pointer, v3_rule_node* node, v3_element* element, const char* text, int32_t kind);

// The commands (entry 14), by definition node. A command receives the
// parameters its definition takes: for each of the element's first two
// top-level parameters a pointer to its value, the element it refers to,
// or null when the command takes none.
struct V3_basic_command_arguments {
    void* first = nullptr;
    void* second = nullptr;
};
using V3_basic_command = void (*)(v3_element* element, const V3_basic_command_arguments& arguments, uint8_t* status);
// False for a definition that is not one of the commands.
bool v3_basic_set_command(int definition, V3_basic_command command);
// Runs the command of the element's definition; returns at once when the
// status is already failure; a definition that is not a command, or a
// command without its unit, answers failure without effect.
int v3_basic_execute_command(v3_element* element, v3_rule_node* definition, int32_t number, uint8_t* status);

// Registers the model-level commands (v3_basic_commands.h) for their
// definitions; the start calls it. The run-a-script command (161) is the
// interpreter side's (v3_basickex).
void v3_basic_register_commands();
// What the commands need of the display: whether it shows colours and
// whether drawing is on. The window layer's start-up sets them.
struct V3_basic_display_state {
    bool colours = true;
    bool drawing = true;
};
V3_basic_display_state& v3_basic_display();

// The value check (entry 25): the dialog's text window asks for a number
// into `number` (a double); the status is 255 when one was given, else 0.
int v3_basic_value_check(v3_element* element, void* number, void* status);

// Copies a value of `size` bytes (4 for the nil value, 8, and the 408-byte
// row_index and 716-byte layer records, whole as they are in memory) from
// `source` into the element's value, marks it valid and computed and, when
// `journal` is true and the journal records, writes the element's edit
// statement. False for another size, or one larger than the element's
// value record.
bool v3_basic_set_value(v3_element* element, const void* source, int32_t size, bool journal);

// What the start operation resets, and the registration of the basic
// application's script hooks, which the script functions fill.
struct V3_basic_state {
    int application = -1;
    std::vector<v3_rule_node*> user_definitions; // the user definitions loaded
};
V3_basic_state& v3_basic_state();
using V3_basic_start_hooks = void (*)(int application);
void v3_basic_set_script_hooks(V3_basic_start_hooks hooks);

// The icon sheet (entries 8, 16, 17): 3840 x 96 pixels, two rows of 80
// icons of 48 x 48, one bit a pixel, 480 bytes a row, the leftmost pixel
// in a byte's lowest bit. Icon n lies at column n % 80 of row n / 80.
constexpr int v3_icon_sheet_width = 3840;
constexpr int v3_icon_sheet_height = 96;
constexpr int v3_icon_size = 48;
constexpr int v3_icon_sheet_bytes = v3_icon_sheet_width / 8 * v3_icon_sheet_height;
uint8_t* v3_basic_icon_sheet();
bool v3_icon_pixel(const uint8_t* sheet, int icon, int x, int y);
// The readable source of a sheet: lines "icon N" (N from 0 to 159), each
// followed by 48 lines of 48 characters, '#' a set pixel and '.' a clear
// one; lines starting with "//" and empty lines between icons are
// comments. False with a message naming the line for anything else.
bool v3_icon_sheet_from_source(const char* text, std::size_t size, uint8_t* sheet);
// Loads the installed sheet "basic_2.1.icons" (the installation's tool
// writes it); a missing or short file leaves the sheet blank with a message.
bool v3_basic_load_icon_sheet(const char* path);
