#pragma once

// The interface of the main window's function keys.

#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

#include <X11/Intrinsic.h>

struct Kex_symbol_rec;

// Function keys of the menu programs: a menu entry shows the key as its
// accelerator text and the system settings bind the key to an action.

// Where the keys are bound: the system settings' list of hard-coded
// function keys. Without the basic module nothing is bound.
class Frame_function_keys_interface {
public:
    static constexpr const char* interface_name = "frame function keys";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Frame_function_keys_interface() = default;
    virtual void add_hard_coded_fun_keys(const char* /*key*/, const char* /*modifier*/, const char* /*action_name*/,
                                         Widget /*menu_entry*/)
    {
    }
};
Frame_function_keys_interface& frame_function_keys();
Frame_function_keys_interface* frame_install_function_keys(Frame_function_keys_interface* keys, const char* owner);

// Longest key and modifier a menu program may give.
constexpr int dui_max_function_key_length = 5;
constexpr int dui_max_function_key_modifier_length = 246;

// Sets the entry's accelerator text to modifier + "+" + key, makes the key's
// first letter upper case and hands the key to the settings. A key or a
// modifier that is too long is reported ("modifier key too long") and
// nothing is added; false then.
zor_boolean dui_add_function_key(Widget menu_entry, const char* modifier, const char* key, const char* action_name);

// The built-in "add_function_key" ( <menu>, "<modifier>", "<key>", "<action_name>" ),
// of the menu programs' table "kex_form_functions" (dui_register_form_functions).
void kex_add_function_key(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result);
