// The events that change the system settings (colour scheme, language,
// viewport type of new viewports) and
// the key sequence of a function key: a key of the system table (the menu
// programs' "add_function_key") runs its action, object type or event, or
// calls its procedure in the first menu-bar program that has one; a key of
// the user's table ("define_fun_key") runs its target as well.

#include "basic_core/basic_classes_events.h"
#include "basic_core/s_event_dialog.h"

#include "basic_records/v_fun_key_defs_val.h"
#include "basic_records/v_key_seq_data.h"
#include "basic_records/v_language_rec.h"
#include "basic_records/v_scheme_rec.h"
#include "basic_records/v_sys_globals.h"
#include "basic_records/v_vptype_rec.h"

#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "kex/kex.h"

namespace {

void run_key_target(zor_node_rec* node)
{
    Basic_event_dialog_interface& dialog = basic_event_dialog();
    switch (node->typ) {
    case appl_actions_of_application:
        dialog.sub_create_action(node);
        break;
    case appl_objects_of_application:
        dialog.sub_create_object(node);
        break;
    case appl_events_of_application:
        if (Zor_event* event = dbm_new_event(node))
            dialog.post_event(event);
        break;
    default:
        break;
    }
}

// The first application whose menu-bar program has the procedure runs it;
// nothing is said when none has.
void call_menu_procedure(const char* procedure, void* menu)
{
    const Zor_applic_array& applications = glob_applic_array();
    for (int i = 0; i < applications.count(); ++i) {
        auto* area = static_cast<Kex_program_area*>(applications.get_menubar(i));
        if (area == nullptr)
            continue;
        Kex_symbol_rec argument;
        basic_event_dialog().menu_script_value(menu, &argument);
        Kex_symbol_rec result;
        if (area->call(procedure, &result, &argument, nullptr) == 0)
            return;
    }
}

} // namespace

void Basic_key_seq_pressed::EXECUTE()
{
    const auto* data = dynamic_cast<const Basic_key_seq_data*>(get_value());
    if (data == nullptr)
        return;
    Basic_sys_globals& settings = glob_system_globals();
    zor_node_rec* node = nullptr;
    Basic_fun_key_defs_val* system = settings.get_hard_coded_fun_keys();
    if (system != nullptr && system->find_target(data->key, data->modifier, &node) && node != nullptr) {
        run_key_target(node);
    } else if (system != nullptr) {
        Zor_dynstring procedure;
        Forms_Menu* menu = nullptr;
        if (system->get_function(data->key, data->modifier, &procedure, &menu) && !procedure.is_empty())
            call_menu_procedure(procedure.content(), menu);
    }
    node = nullptr;
    Basic_fun_key_defs_val* user = settings.get_glob_fun_key_defs();
    if (user != nullptr && user->find_target(data->key, data->modifier, &node) && node != nullptr)
        run_key_target(node);
}

// An unknown name is kept: choosing the scheme falls back to the first one.
void Basic_set_scheme_event::EXECUTE()
{
    if (const auto* data = dynamic_cast<const Basic_scheme_rec*>(get_value()))
        glob_system_globals().options.set_current_scheme(data->name.content());
}

void Basic_set_language_event::EXECUTE()
{
    if (const auto* data = dynamic_cast<const Basic_language_rec*>(get_value()))
        glob_system_globals().set_language(data->language.content(), true);
}

// New viewports take the chosen type.
void Basic_set_vptype_event::EXECUTE()
{
    if (const auto* data = dynamic_cast<const Basic_vptype_rec*>(get_value()))
        glob_system_globals().set_default_vptype(data->vptype);
}
