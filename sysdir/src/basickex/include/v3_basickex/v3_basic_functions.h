#pragma once

// The basic application's side of the V3 interpreter: its own creation,
// edit and delete of layers and groups (the script hooks), and the layer
// functions that replay the layer lines of a journal.

#include "v3_kex/v3_kex.h"

#include "v3_tables/v3_element.h"

#include <cstdint>
#include <string>

// The hooks of the basic application. A call of the creation type's
// objects (auxiliary: the primitive node, data: the definition node)
// creates a layer ("name", "active" | "selectable" | "inactive", locked)
// or a group ("name", { members }); the command type refuses every call.
// `edit` takes the element and its new values (invalid keeps one);
// `remove` deletes a layer (and "move_up") and answers false for any
// other element, which the general delete takes.
struct V3_basic_script_hooks {
    const v3_kex_object_type* creation = nullptr;
    const v3_kex_object_type* command = nullptr;
    v3_kex_builtin edit = nullptr;
    bool (*remove)(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol* result) = nullptr;
};
// Registers the object types and their interpreters on the first call.
const V3_basic_script_hooks& v3_basic_script_hooks();

// Marks the element deleted and erased and draws it, its application told
// with the element events 12 before and 13 after (and its hook table's
// notify hook where set).
void v3_kex_hide_element_notified(v3_element* element);

void v3_basic_special_edit(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol* result);
bool v3_basic_special_delete(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol* result);

// The icon of an input parameter from a program's text: 48 rows of 6
// bytes, the leftmost pixel of a byte in bit 0. Hexadecimal: other
// characters skipped, a digit is four pixels (its top bit leftmost), the
// first digit of a pair the byte's low half. Pixels: characters below the
// blank skipped, each other one a pixel, set unless ' ' or '0'.
constexpr int v3_icon_bytes = 288;
void v3_icon_from_hex(const char* text, uint8_t (&bits)[v3_icon_bytes]);
void v3_icon_from_pixels(const char* text, uint8_t (&bits)[v3_icon_bytes]);

// The query types of layers and user elements (list_all, list_out,
// list_<type>, el_<number>), user elements and the top model (filename,
// max_number), layers (layername, status, locked), tables (tabname,
// col_tn, ext_tab), table instances (tabname, colname, gt_lt) and groups
// (list), reached from every element object by shortcuts on the
// interpreter's element type, which must be registered first (nothing
// without it).
void v3_basic_queries_register();
// A parameter value list as a group: elements as objects, lists as nested
// groups, values by their text form evaluated (restricted) as KEX. The
// rule nodes go along the list, one shared by all when `repetition`.
void param_list_to_group(v3_value_slot* list, v3_rule_node* rule, bool repetition, v3_kex_symbol* result);

// Registers the hooks, the table "glob functions", the query types and then the table "basic functions" (once; later
// calls do nothing).
void v3_basic_functions_register();

// Runs the program file (a logical name resolved) without arguments and
// answers its status; the command's status becomes failure unless it is
// 0. While a model is read or converted nothing runs (-3).
int cmd_run_script(const std::string& name, uint8_t* status);
