// The window commands of the menu programs in the built-in table
// "kex_form_functions" (the function keys are in the same table).
#include "frame_main/dui_function_keys.h"
#include "frame_menu/dui_kex_form.h"
#include "frame_menu/dui_menu.h"
#include "frame_menu/quit_hooks.h"

#include "kex/kex_types.h"

namespace {
const kex_func_rec menu_functions[] = {
    {"make_ok_button", kex_form_make_ok_button},
    {"make_cancel_button", kex_form_make_cancel_button},
    {"set_help_button", kex_set_help_button},
    {"quick_edit", kex_quick_edit},
    {"edit_last_obj", kex_edit_last_obj},
    {"layer_status", kex_layer_status},
    {"quit_application", kex_quit_application},
    {nullptr, nullptr},
};
Kex_function_table menu_function_table("kex_form_functions", menu_functions);
} // namespace

// Called by the menu-bar builder so that a program linking it has the
// table, the function keys' part of it included.
void dui_link_menu_functions()
{
    static Kex_builtin_function const function_keys = kex_add_function_key;
    (void)function_keys;
}
