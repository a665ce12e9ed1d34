// Function keys of the menu programs.
#include "frame_main/dui_function_keys.h"

#include "forms/forms_base.h"

#include "kex/kex_error.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"
#include "runtime/fau.h"
#include "runtime/zor_interfaces.h"

#include <Xm/Xm.h>

#include <cstring>
#include <string>

// Binds function keys to the entries of a menu, for C++ callers and for the script method
// add_function_key. The script side checks its arguments in kex_add_function_key and passes them
// to dui_add_function_key, which writes the accelerator text and registers the key. The
// registration goes to whatever Frame_function_keys_interface sits in the shared interface slot.
Frame_function_keys_interface& frame_function_keys()
{
    return zor_interface_slot<Frame_function_keys_interface>().get();
}
Frame_function_keys_interface* frame_install_function_keys(Frame_function_keys_interface* keys, const char* owner)
{
    return zor_interface_slot<Frame_function_keys_interface>().install(keys, owner);
}

// A null menu_entry is allowed: the key is then registered without a text being shown.
zor_boolean dui_add_function_key(Widget menu_entry, const char* modifier, const char* key, const char* action_name)
{
    if (modifier == nullptr || key == nullptr || action_name == nullptr)
        return false;
    if (std::strlen(key) > dui_max_function_key_length ||
        std::strlen(modifier) > dui_max_function_key_modifier_length) {
        fau_severe_error("modifier key too long");
        return false;
    }
    if (menu_entry != nullptr) {
        const std::string accelerator = std::string(modifier) + "+" + key;
        XmString text = XmStringCreateLocalized(const_cast<char*>(accelerator.c_str()));
        XtVaSetValues(menu_entry, XmNacceleratorText, text, nullptr);
        // The widget keeps its own copy of the compound string, so this one has to be freed here.
        XmStringFree(text);
    }
    std::string bound = key;
    // Only a lower case first letter is raised: "f5" is registered as "F5", while the menu shows
    // the key as it was given.
    if (!bound.empty() && bound[0] >= 'a' && bound[0] <= 'z')
        bound[0] = static_cast<char>(bound[0] - 'a' + 'A');
    frame_function_keys().add_hard_coded_fun_keys(bound.c_str(), modifier, action_name, menu_entry);
    return true;
}

void kex_add_function_key(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    Kex_object_type* type = nullptr;
    Forms_Base* menu = arg_count == 4 ? Forms_Base::from_value(&args[0], &type) : nullptr;
    const char* texts[3] = {};
    bool ok = menu != nullptr && type == &att_forms_Menu;
    // Stops at the first argument that is not a text, so all three pointers are set when ok
    // survives.
    for (int i = 0; ok && i < 3; ++i)
        ok = kex_read_string(&args[i + 1], &texts[i]) && texts[i] != nullptr;
    if (!ok) {
        kex_command_error(nullptr, 190, 6, "method argument error : valid arguments are : %s",
                          "add_function_key ( <menu>, \"<modifier>\", \"<key>\", \"<action_name>\" )");
        return;
    }
    dui_add_function_key(menu->widget, texts[0], texts[1], texts[2]);
}
