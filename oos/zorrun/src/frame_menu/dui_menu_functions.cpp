// The window commands of the menu programs and their function keys: the
// built-in table "kex_form_functions", one table registered explicitly.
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
    {"add_function_key", kex_add_function_key},
    {nullptr, nullptr},
};
} // namespace

void dui_register_form_functions()
{
    static Kex_function_table table("kex_form_functions", menu_functions);
}
