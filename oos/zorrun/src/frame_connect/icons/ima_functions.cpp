/*
 * Checks and carries out the icon calls of the script language, and converts between icons and
 * script groups. Each drawing call ends once its arguments have proved well formed, or reports a
 * syntax error. A script icon passes through Zor_icon_cache::read_icon_from_symbol(), which stores
 * it as a user icon and hands back the pair of numbers that names it; set_icon puts this pair into
 * a node, and icon_editor passes it on to the editor. The calls become known to the script
 * language through ima_register_icon_functions().
 */
#include "frame/ima_icon_cache.h"
#include "frame_connect/ima_model_files.h"

#include "dbm/zor_node.h"
#include "kex/kex.h"
#include "kex/kex_system_types.h"
#include "pcl/pcl.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <cstring>
#include <memory>

// The built-in table "icon_cache functions" and the conversion between
// icons and script icons (the groups the raster layer reads and writes).
// Drawing needs the forms' widgets on a display; without one a well-formed
// call draws nothing.

namespace {

// Bit 27 of a node number marks a node that a user defined at run time.
constexpr int32_t user_node_bit = 1 << 27;

// Follows a reference to the value itself. The index is not checked, so callers compare it with
// the argument count first.
const Kex_symbol_rec* arg(Kex_symbol_rec* args, int i) { return args[i].deref(); }

// The user icon that "icon_editor" edits and the one "draw_icon" makes
// from a script icon; reused, so that repeated calls overwrite one slot.
int16_t editor_applic = 0, editor_index = 0;
int16_t drawn_applic = 0, drawn_index = 0;

// Leaves *value alone when the argument is not an integer.
bool read_int(Kex_symbol_rec* args, int i, int* value)
{
    int32_t v = 0;
    if (!kex_read_integer(arg(args, i), &v))
        return false;
    *value = v;
    return true;
}

// Null when the argument is not a node, which callers treat as a wrong argument.
zor_node_rec* read_node(Kex_symbol_rec* args, int i)
{
    void* node = nullptr;
    return kex_read_object(arg(args, i), &node, &kex_node_type) ? static_cast<zor_node_rec*>(node) : nullptr;
}

// Reads the first three arguments that the drawing calls share: form or frame, x and y. The count
// is tested first so that no missing argument is read.
bool form_cell(Kex_symbol_rec* args, int count, int* x, int* y)
{
    return count >= 3 && ima_read_form_widget(arg(args, 0), nullptr) && read_int(args, 1, x) && read_int(args, 2, y);
}

// The fourth argument is either a node, with an optional shadow node after it, or a script icon on
// its own. A script icon is stored in the slot kept for this call.
void draw_icon_function(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    int x = 0, y = 0;
    if (count > 3 && form_cell(args, count, &x, &y)) {
        zor_node_rec* node = read_node(args, 3);
        if (node != nullptr && (count == 4 || (count == 5 && read_node(args, 4) != nullptr)))
            return;  // drawn into the form's window when there is one
        // Reached only when the fourth argument is no node. A fifth argument after a script icon
        // is an error.
        if (node == nullptr && count == 4 && kex_init_group_read(arg(args, 3)) &&
            Zor_icon_cache::read_icon_from_symbol(arg(args, 3), &drawn_applic, &drawn_index))
            return;
    }
    kex_command_error(nullptr, 216, MES_ERROR, "Syntax error : %s ( Form or Frame, x, y, node <,shadow_node> )",
                      "draw_icon");
}

// Takes nodes only: unlike draw_icon, it refuses a script icon as the fourth argument.
void highlight_icon_function(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    int x = 0, y = 0;
    if ((count == 4 || count == 5) && form_cell(args, count, &x, &y) && read_node(args, 3) != nullptr &&
        (count == 4 || read_node(args, 4) != nullptr))
        return;
    kex_command_error(nullptr, 216, MES_ERROR, "Syntax error : %s ( Form or Frame, x, y, node <,shadow_node> )",
                      "highlight_icon");
}

void hatch_icon_function(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    int x = 0, y = 0;
    if (count == 3 && form_cell(args, count, &x, &y))
        return;
    pcl_runtime_error(nullptr, 217, MES_ERROR, "Syntax error : hatch_icon ( Form or Frame, x, y )");
}

// Gives a node that a user defined a new icon. The node is written only after all the checks have
// passed, so a failed call leaves its icon as it was.
void set_icon_function(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    if (count != 2) {
        pcl_runtime_error(nullptr, 108, MES_ERROR,
                          "set_icon : invalid number of arguments : object and group expected");
        return;
    }
    zor_node_rec* node = read_node(args, 0);
    if (node == nullptr) {
        pcl_runtime_error(nullptr, 107, MES_ERROR, "set_icon : invalid first argument : object expected");
        return;
    }
    // A node that shows an application icon starts from 0, 0, so that the shared icon is not
    // overwritten; otherwise the node's own slot is used again.
    const bool application_icon = Zor_icon_cache::get_icon_kind(node->applic_index, node->bitmap_index) == 3;
    int16_t applic = application_icon ? 0 : node->applic_index;
    int16_t index = application_icon ? 0 : node->bitmap_index;
    // Bit 27 is 134217728: a node numbered 134217733 passes, one numbered 5 is refused.
    if ((node->number & user_node_bit) == 0) {
        pcl_runtime_error(nullptr, 106, MES_ERROR, "set_icon : application defined icons cannot be changed");
        return;
    }
    // The numbers are local copies, so what a failed read does to them does not reach the node.
    if (!Zor_icon_cache::read_icon_from_symbol(arg(args, 1), &applic, &index)) {
        pcl_runtime_error(nullptr, 105, MES_ERROR, "set_icon : invalid second argument : group expected");
        return;
    }
    node->applic_index = applic;
    node->bitmap_index = index;
}

void icon_editor_function(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    if (count != 1 || !Zor_icon_cache::read_icon_from_symbol(arg(args, 0), &editor_applic, &editor_index)) {
        pcl_runtime_error(nullptr, 197, MES_ERROR, "icon_editor : invalid argument : kex-icon expected");
        return;
    }
    // The result is written only when the editor reports success; otherwise it stays untouched.
    // The closing -1 selects the top shadow colour in write_icon_to_symbol().
    if (glob_user_icon_bitmap != nullptr && glob_user_icon_bitmap->edit_user_icon(&editor_applic, &editor_index, 0, 0))
        Zor_icon_cache::write_icon_to_symbol(result, editor_applic, editor_index, nullptr, true, false, true, false, 15,
                                             -1);
}

void icon_width_function(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec* result)
{
    kex_return_integer(result, ima_props.get_icon_width());
}

void icon_height_function(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec* result)
{
    kex_return_integer(result, ima_props.get_icon_height());
}

// The pair of nulls marks the end of the table.
const kex_func_rec icon_cache_functions[] = {
    {"draw_icon", draw_icon_function},
    {"highlight_icon", highlight_icon_function},
    {"hatch_icon", hatch_icon_function},
    {"set_icon", set_icon_function},
    {"icon_editor", icon_editor_function},
    {"icon_width_in_gui", icon_width_function},
    {"icon_height_in_gui", icon_height_function},
    {nullptr, nullptr},
};

}  // namespace

// Accepts an object by the name of its type. widget may be null when only the check is wanted, and
// it is not written when the answer is false.
zor_boolean ima_read_form_widget(const Kex_symbol_rec* argument, void** widget)
{
    void* element = nullptr;
    Kex_object_type* type = nullptr;
    // An object without a type or a type name is refused here, since strcmp() below needs a text.
    if (!kex_read_object_and_type(argument, &element, &type) || type == nullptr || type->name == nullptr)
        return false;
    for (const char* name : {"FormsForm", "FormsFrame", "FormsLabel", "FormsPictureBox"})
        if (std::strcmp(type->name, name) == 0) {
            if (widget != nullptr)
                *widget = element;
            return true;
        }
    return false;
}

void ima_register_icon_functions()
{
    // The table is static, so it is registered on the first call and later calls add nothing.
    static Kex_function_table table("icon_cache functions", icon_cache_functions);
}

// False for a null symbol, an unreadable or invalid bitmap, or when there is no store of user
// icons. The two cells name the slot on the way in and on the way out.
zor_boolean Zor_icon_cache::read_icon_from_symbol(const Kex_symbol_rec* symbol, int16_t* applic_cell,
                                                  int16_t* index_cell)
{
    auto bitmap = std::make_unique<Zor_bitmap>();
    if (symbol == nullptr || !bitmap->read_from_symbol(symbol) || !bitmap->valid())
        return false;
    // Brought to the size of the icons in the user interface before it is stored.
    bitmap->resize(ima_props.get_icon_width(), ima_props.get_icon_height());
    // The bitmap is freed when this function returns, so set_user_icon() must not keep the
    // pointer.
    return glob_user_icon_bitmap != nullptr && glob_user_icon_bitmap->set_user_icon(bitmap.get(), applic_cell, index_cell);
}

zor_boolean Zor_icon_cache::write_icon_to_symbol(Kex_symbol_rec* symbol, int applic, int bitmap_index,
                                                 const char* text, zor_boolean flag1, zor_boolean flag2,
                                                 zor_boolean flag3, zor_boolean hatch, int hatch_step,
                                                 int hatch_colour)
{
    std::unique_ptr<Zor_icon> text_icon;
    // Index 0 asks for an icon made from the text, and the applic number is then passed as 0 too.
    Zor_icon* icon = get_icon(bitmap_index == 0 ? 0 : applic, bitmap_index, text);
    // Taken over before the checks, so that a text icon is also freed on the error return. Other
    // icons stay with the cache.
    if (bitmap_index == 0)
        text_icon.reset(icon);  // a text icon belongs to the caller
    if (icon == nullptr || !icon->valid()) {
        mes_printf("ERROR: ima_bitmap_bitmap::write_icon_to_symbol - icon not found (applic_index:%d "
                   "bitmap:index:%d name:%s).\n",
                   applic, bitmap_index, text ? text : "NULL");
        return false;
    }
    // A hatch colour of -1 stands for the current top shadow colour; another value is passed on as
    // it is.
    return icon->bitmap->write_to_symbol(symbol, flag1, flag2, flag3, hatch, hatch_step,
                                         hatch_colour == -1 ? static_cast<int>(ima_display_state.top_shadow)
                                                            : hatch_colour);
}
