// The popups that let the user edit one free value of the basic module in
// the value dialog: a file name, a colour, a language. The value is made
// for the call and deleted on every way out; the script gets what the
// confirmed value says, nothing when the user cancelled.

#include "pcl_builtins.h"

#include "pcl/pcl.h"
#include "pcl/pcl_popup_values.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "runtime/mes.h"
#include "runtime/zor_interfaces.h"

#include <cstring>
#include <memory>
#include <string>

Pcl_popup_values_interface& pcl_popup_values() { return zor_interface_slot<Pcl_popup_values_interface>().get(); }

Pcl_popup_values_interface* pcl_install_popup_values(Pcl_popup_values_interface* values, const char* owner)
{
    return zor_interface_slot<Pcl_popup_values_interface>().install(values, owner);
}

namespace {

zor_node_rec* basic_value_node(const char* name)
{
    Zor_application* basic = dbm_find_application("basic");
    if (basic == nullptr)
        return nullptr;
    for (zor_node_rec* v = cdl_get_values_of_application(basic->get_root()); v != nullptr; v = v->right)
        if (std::strcmp(dbm_node_name(v), name) == 0)
            return v;
    return nullptr;
}

struct Value_deleter {
    void operator()(Zor_value* value) const { dbm_delete_value(value); }
};
using Owned_value = std::unique_ptr<Zor_value, Value_deleter>;

// A free value of the basic module's node. Without the node (no basic
// module), or without the basic module's value operations when the popup
// needs them, the call is refused as in batch mode.
struct Free_value {
    zor_node_rec* node = nullptr;
    Owned_value value;

    Free_value(const char* node_name, const char* function_name, bool needs_operations)
    {
        node = basic_value_node(node_name);
        if (node != nullptr && (!needs_operations || pcl_popup_values().available()))
            value.reset(dbm_new_value(node));
        if (!value)
            pcl_report_batch(function_name);
    }

    // The value dialog on the node; true when the user confirmed.
    bool edit(const char* title, bool title_given)
    {
        return pcl_dialog().select_simple_value(node, value.get(), title, title_given);
    }
};

// A name pattern "<filter>.<extension>": the extension goes to a value
// that has none yet and leaves the filter; a pattern whose last "." is its
// first character (".kexrc") stays whole.
void apply_name_pattern(Pcl_popup_values_interface& values, Zor_value* value, const std::string& pattern)
{
    const std::size_t dot = pattern.rfind('.');
    if (dot != std::string::npos && dot != 0 && values.filename_extension(value).is_empty()) {
        values.filename_set_extension(value, pattern.substr(dot + 1).c_str());
        values.filename_set_name_filter(value, pattern.substr(0, dot).c_str());
        return;
    }
    values.filename_set_name_filter(value, pattern.c_str());
}

}  // namespace

void pcl_popup_filename(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    const char* name = pcl_function_name(self);
    if (pcl_dialog().refuses(name))
        return;
    if (arg_count > 5) {
        pcl_error(129, "popup_filename : argument error : too many arguments");
        return;
    }
    const char* text[5] = {"", "", "", "", ""};
    for (int i = 0; i < arg_count; ++i) {
        text[i] = kex_get_string_readonly(&args[i]);
        if (text[i] == nullptr) {
            pcl_error(128, "popup_filename : argument error : string(s) expected");
            return;
        }
    }
    Free_value file("filename", name, true);
    if (!file.value)
        return;
    // Later arguments first, so that a directory given on its own wins over
    // the path's and a pattern's extension only fills what the path left
    // open. An empty text counts as not given.
    Pcl_popup_values_interface& values = pcl_popup_values();
    Zor_value* value = file.value.get();
    values.filename_set_defaults(value);
    if (*text[4] != '\0')
        values.filename_set_io_reason(value, text[4]);
    if (*text[3] != '\0')
        values.filename_set_path(value, text[3]);
    if (*text[2] != '\0')
        values.filename_set_directory(value, text[2]);
    if (*text[1] != '\0')
        apply_name_pattern(values, value, text[1]);
    const char* title = *text[0] != '\0' ? text[0] : "Filename";
    if (file.edit(title, true))
        kex_return_string(result, values.filename_get_full_name(value));
}

void pcl_popup_color(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    const char* name = pcl_function_name(self);
    if (pcl_dialog().refuses(name))
        return;
    bool flag = false;
    if (arg_count > 1 || (arg_count == 1 && !kex_read_boolean(&args[0], &flag))) {
        pcl_error_arg(205, MES_ERROR, "Invalid parameter type : %s", "popup_color");
        return;
    }
    Free_value color("color", name, false);
    if (color.value && color.edit(nullptr, false))
        color.value->WRITE_TO_SYMBOL(result, &dbm_read_write_for_kex);
}

void pcl_popup_language(Kex_symbol_rec* self, Kex_symbol_rec*, int arg_count, Kex_symbol_rec* result)
{
    const char* name = pcl_function_name(self);
    if (pcl_dialog().refuses(name))
        return;
    if (arg_count != 0) {
        pcl_error(133, "popup_language : no argument expected");
        return;
    }
    Free_value language("language_rec", name, true);
    if (!language.value || !language.edit(nullptr, false))
        return;
    Kex_symbol_rec chosen;
    language.value->WRITE_TO_SYMBOL(&chosen, &dbm_read_write_for_kex);
    const char* language_name = kex_get_string_readonly(&chosen);
    kex_return_string(result, pcl_popup_values().language_code_of_name(language_name != nullptr ? language_name : ""));
}
