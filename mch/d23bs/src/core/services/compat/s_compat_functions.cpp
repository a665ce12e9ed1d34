// The script functions of the former generation's 2D programs ("deridu
// functions"): value dialogs, the output fonts, the width of a text, and
// commands whose arguments came in another order, each forwarded to the
// command of this system.

#include "d23bs_core/s_compat_functions.h"
#include "d23bs_core/s_compat_inputs.h"
#include "d23bs_core/s_compat_models.h"

#include "d23bs_schema/d23bs_nodes_values.h"
#include "d23bs_schema/d23bs_nodes_actions_configure.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d23bs_values/v_font_rec.h"
#include "d23bs_values/v_format_rec.h"
#include "d23bs_values/v_styletype_rec.h"

#include "basic_schema/basic_nodes_actions_group.h"
#include "dbm/zor_value.h"
#include "grs/grs_font.h"
#include "kex/kex_error.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"
#include "pcl/pcl.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

// The error number of every report of these functions.
constexpr int compat_error_number = 999;

// The name under which the function was called (two names share one).
const char* called_name(Kex_symbol_rec* self)
{
    // The symbol a function is called through refers to its entry in the function table, which
    // holds the name.
    auto* entry = static_cast<const kex_func_rec*>(kex_get_object(self->deref()));
    return entry != nullptr && entry->name != nullptr ? entry->name : "";
}

// Values from dbm_new_value go back through dbm_delete_value; the pointer type sees to that on
// every early return of popup.
struct Value_deleter {
    void operator()(Zor_value* value) const { dbm_delete_value(value); }
};
using Value_ptr = std::unique_ptr<Zor_value, Value_deleter>;

// ---- value dialogs -------------------------------------------------------------------------

enum class Popup_first { record, string, integer };

// What sets one value dialog apart from another: the node of the value, the text for the error
// report and how the first argument is read. Setting `boolean_second` makes popup treat the value
// as a D23bs_styletype_rec, so it fits that node only.
struct Popup {
    zor_node_rec* node;
    const char* expected;
    Popup_first first;
    bool boolean_second = false;
};

// Fills the dialog's starting value from the script's argument; false means that the argument does
// not suit and ends in the report of wrong arguments.
bool read_first(Zor_value* value, Kex_symbol_rec* arg, Popup_first how)
{
    switch (how) {
    case Popup_first::record: return dbm_read_value_from_symbol(value, arg, &dbm_read_write_for_kex);
    case Popup_first::integer:
        // The type is tested first, so only an integer symbol reaches the general reader; a real
        // is refused.
        return arg->deref()->type() == symbol_integer && dbm_read_value_from_symbol(value, arg, &dbm_read_write_for_kex);
    case Popup_first::string: {
        const char* text = kex_get_string_readonly(arg->deref());
        if (text == nullptr)
            return false;
        // The cast is unchecked: the string kind may only go with n_d23bs_format_rec.
        static_cast<D23bs_format_rec*>(value)->data = text;
        return true;
    }
    }
    return false;
}

// Common path of the value dialogs: make a value, fill it from the arguments, let the user edit it
// and write it to the result. In batch, without a value or with wrong arguments it returns early
// and leaves the result alone.
void popup(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result, const Popup& kind)
{
    if (fut_batch) {
        d23bs_compat_report(self, "can not be used in batch !!! ");
        return;
    }
    Value_ptr value(dbm_new_value(kind.node));
    if (!value)
        return;
    // Record and string kinds may be called without arguments, and the dialog then starts from the
    // new value as it is. The integer kind needs its argument.
    const bool no_argument_allowed = kind.first != Popup_first::integer;
    const int most = kind.boolean_second ? 2 : 1;
    // So popup_digits takes exactly one argument, popup_font none or one, and popup_linestyle up
    // to two.
    bool ok = count <= most && (count > 0 || no_argument_allowed);
    if (ok && count > 0)
        ok = read_first(value.get(), &args[0], kind.first);
    // Stays true when the second argument is left out.
    bool broken_allowed = true;
    if (ok && count == 2)
        ok = kex_read_boolean(args[1].deref(), &broken_allowed);
    if (!ok) {
        d23bs_compat_wrong_arguments(self, kind.expected);
        return;
    }
    // Set after reading the record, so that the argument, or its default of true, has the last
    // word.
    if (kind.boolean_second)
        static_cast<D23bs_styletype_rec*>(value.get())->set_broken_allowed(broken_allowed);
    // Changed or not, the value goes back to the program.
    (void)pcl_dialog().select_simple_value(kind.node, value.get(), nullptr, false);
    value->WRITE_TO_SYMBOL(result, &dbm_read_write_for_kex);
}

void popup_digits(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    popup(self, args, count, result, {&n_d23bs_digits_rec, "digits_rec", Popup_first::integer});
}
void popup_font(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    popup(self, args, count, result, {&n_d23bs_font_rec, "font selection", Popup_first::record});
}
// Also serves the name popup_interface; an error report still shows the name used, since
// called_name takes it from the symbol.
void popup_format(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    popup(self, args, count, result, {&n_d23bs_format_rec, "formattype", Popup_first::string});
}
void popup_linestyle(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    popup(self, args, count, result, {&n_d23bs_styletype_rec, "styletype_rec, boolean", Popup_first::record, true});
}
void popup_plane(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    popup(self, args, count, result, {&n_d23bs_fillstyle_rec, "fillstyle_rec", Popup_first::record});
}
void popup_size(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    popup(self, args, count, result, {&n_d23bs_size_rec, "size_rec", Popup_first::record});
}

// ---- fonts and text widths -----------------------------------------------------------------

void fonts_loaded(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec* result)
{
    // The list holds the newest font first.
    std::vector<const char*> names;
    // The names are gathered first so that they can be stored backwards: a list of C, B, A comes
    // out as the group A, B, C, oldest font first.
    for (grs_font_rec* font = grs_font_list_head(); font != nullptr; font = font->get_next())
        names.push_back(font->get_name());
    kex_init_group_return(result);
    Kex_symbol_rec name;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        name.set_string(*it);
        kex_store_group_symbol(result, &name);
    }
}

// Stricter than kex_read_real alone: the symbol must already be of type real, so an integer is
// refused.
bool read_real_only(Kex_symbol_rec* arg, double* value)
{
    const Kex_symbol_rec* cell = arg->deref();
    return cell->type() == symbol_real && kex_read_real(cell, value);
}

void get_world_length_of_string(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    // The count is tested before any argument is touched. A wrong count leaves `text` null, which
    // stops the condition below before it reads args[1] to args[3].
    const char* text = count == 4 ? kex_get_string_readonly(args[0].deref()) : nullptr;
    D23bs_font_rec font;
    double first = 0.0, second = 0.0;
    if (text == nullptr || !dbm_read_value_from_symbol(&font, &args[1], &dbm_read_write_for_kex) ||
        !read_real_only(&args[2], &first) || !read_real_only(&args[3], &second)) {
        d23bs_compat_wrong_arguments(self, "string,font,real,real");
        return;
    }
    // A font that is not found is no error: the width is then 0 and so is the result.
    grs_font_rec* output_font = grs_font_rec_find(font.data);
    const double width = output_font != nullptr ? output_font->text_width(text) : 0.0;
    // Both reals are plain factors: a text width of 1.5 with the arguments 10 and 2 gives 1.5 x 2
    // x 10 = 30.
    kex_return_real(result, width * second * first);
}

// ---- commands with their arguments rearranged ----------------------------------------------

void move_set_to_layer(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    // The arguments keep their order here; only the command's name differs.
    d23bs_compat_call(&n_basic_layer_move_objects, args, count, result);
}

// With exactly `expected` arguments the action gets those at the places in
// `order`; with any other number it gets them all as they came.
template <std::size_t n>
void call_rearranged(zor_node_rec* node, Kex_symbol_rec* args, int count, Kex_symbol_rec* result, int expected,
                     const int (&order)[n])
{
    if (count != expected) {
        d23bs_compat_call(node, args, count, result);
        return;
    }
    // Each place in `order` must lie below `expected`, because the count test above vouches for no
    // more arguments than that. The list may be shorter than `expected`, which drops arguments.
    Kex_symbol_rec picked[n];
    for (std::size_t i = 0; i < n; ++i)
        picked[i] = args[order[i]];
    d23bs_compat_call(node, picked, static_cast<int>(n), result);
}

// The two arguments change places: group_abs(a, b) runs the group command with (b, a).
void group_abs(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    call_rearranged(&n_basic_group_create, args, count, result, 2, {1, 0});
}

// The third argument is left out.
void tab_one(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    // Arguments a, b, c, d reach the table command as a, b, d.
    call_rearranged(&n_d23bs_tab_file, args, count, result, 4, {0, 1, 3});
}

// The old boolean becomes the name of a unit: true gives "inch", false "mm". Anything but a single
// boolean goes to the command unchanged, so a call that already names the unit is passed on as
// well.
void drawing_inch_mm(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    bool inch = false;
    // The count comes first, as args[0] exists only then, and the type test keeps other symbols
    // from being read as booleans.
    if (count != 1 || args[0].deref()->type() != symbol_boolean || !kex_read_boolean(args[0].deref(), &inch)) {
        d23bs_compat_call(&n_d23bs_switch_units, args, count, result);
        return;
    }
    Kex_symbol_rec unit;
    unit.set_string(inch ? "inch" : "mm");
    d23bs_compat_call(&n_d23bs_switch_units, &unit, 1, result);
}

// Script names and their routines; one routine may stand under two names, as with inpar_icon. The
// pair of null pointers marks the end and has to stay last.
const kex_func_rec compat_functions[] = {
    {"popup_digits", popup_digits},
    {"popup_font", popup_font},
    {"popup_format", popup_format},
    {"popup_linestyle", popup_linestyle},
    {"popup_interface", popup_format},
    {"popup_plane", popup_plane},
    {"popup_size", popup_size},
    {"fonts_loaded", fonts_loaded},
    {"tab_one", tab_one},
    {"drawing_inch_mm", drawing_inch_mm},
    {"group_abs", group_abs},
    {"move_set_to_layer", move_set_to_layer},
    {"input_new", d23bs_compat_input_new},
    {"input_read", d23bs_compat_input_read},
    {"output_save", d23bs_compat_output_save},
    {"user_symbol", d23bs_compat_user_symbol},
    {"inpar", d23bs_compat_inpar},
    {"inpar_ttype", d23bs_compat_inpar_ttype},
    {"inpar_icon", d23bs_compat_inpar_icon},
    {"inpar_iconascii", d23bs_compat_inpar_icon},
    {"get_world_length_of_string", get_world_length_of_string},
    {nullptr, nullptr},
};

// A static object: its constructor receives the table during static initialisation, before any
// function here is called.
Kex_function_table compat_table("deridu functions", compat_functions);

}  // namespace

// The action runner takes its action as a symbol, so the node is wrapped in a temporary cell that
// lives for the length of the call.
void d23bs_compat_call(zor_node_rec* node, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    Kex_symbol_rec node_cell;
    node_cell.set_object(&pcl_action_node_type, node, false);
    pcl_run_action_node(&node_cell, args, count, result);
}

// In batch the message stays on one line, such as "Function popup_font : can not be used in batch
// !!! "; otherwise a line break follows the function's name.
void d23bs_compat_report(Kex_symbol_rec* self, const char* text)
{
    std::string message = std::string("Function ") + called_name(self) + " : ";
    if (!fut_batch)
        message += " \n";
    message += text;
    kex_command_error(message.c_str(), compat_error_number);
}

// `expected` is only wording for the message, for example "string,font,real,real"; it is not
// checked against what the function really reads.
void d23bs_compat_wrong_arguments(Kex_symbol_rec* self, const char* expected)
{
    d23bs_compat_report(self, (std::string("wrong argument(s): ( ") + expected + " ) expected.").c_str());
}

// The body is empty, yet the call from INIT matters: when this code sits in a static library, the
// reference makes the linker take in this object file, and compat_table with it.
void d23bs_declare_compat_functions() {}
