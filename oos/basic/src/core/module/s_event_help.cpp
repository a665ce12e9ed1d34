// The help event: the help program ("#/zorrun/kex/call_help.kex") shows an
// item's help or the documentation in the web browser, once a browser is
// configured ("browser.cfg" in the user's configuration directory, made by
// the browser configuration action when it is missing).

#include "basic_core/basic_classes_events.h"
#include "basic_core/s_event_dialog.h"

#include "basic_records/v_help_rec.h"
#include "basic_records/v_pattern.h"
#include "basic_records/v_sys_globals.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "file_io/loc_blob.h"
#include "kex/kex.h"
#include "kex/kex_system_types.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <string>

namespace {

// Tests whether the configuration file can be read and, if not, starts the configuration action,
// whose answer from the dialog then counts. A false result ends the help event; it also covers a
// missing directory and an action file that cannot be read or loaded.
zor_boolean browser_configured()
{
    Basic_sys_globals& settings = glob_system_globals();
    Zor_dynstring directory;
    if (!settings.get_config_dir(directory, true))
        return false;
    const std::string path = std::string(directory.content()) + "/browser.cfg";
    // The expanded name is an array owned by this function, so it is released before any return.
    // The null test stands before the access check, while delete[] itself accepts null.
    char* expanded = fut_extend_filename(path.c_str());
    const zor_boolean readable = expanded != nullptr && loc_check_file_access(expanded, 'r', false);
    delete[] expanded;
    if (readable)
        return true;
    // Without the installation's browser configuration there is nothing to
    // ask the user.
    char* action_file = fut_extend_filename("#/zorrun/udx/browser_config.uda");
    zor_node_rec* action = action_file != nullptr && fut_test_access_rights(action_file, 'r')
                               ? dbm_load_uda_file(action_file, true)
                               : nullptr;
    delete[] action_file;
    return action != nullptr && basic_event_dialog().sub_create_action(action);
}

// Runs an expression of the help program with the busy cursor.
void evaluate_busy(Kex_program_area& area, const char* expression)
{
    Basic_event_dialog_interface& dialog = basic_event_dialog();
    dialog.busy_cursor(true);
    Kex_symbol_rec result;
    area.kex_evaluate_expression(expression, &result);
    dialog.busy_cursor(false);
}

// A definition counts as having a file only when its record, the record's basket and a non-empty
// file name are all there. With any of them lacking the item is treated as unsaved.
zor_boolean definition_has_file(const zor_node_rec* node)
{
    const auto* record =
        static_cast<const Zor_user_definition_rec*>(dbm_get_info_from_node(node, glob_udot_or_uda_info_id));
    return record != nullptr && record->basket != nullptr && !record->basket->file_name.is_empty();
}

// Help needs the definition's file: an unsaved user definition has none.
zor_boolean item_has_help(const zor_node_rec* node)
{
    Zor_application* basic = basic_application();
    // The tests for user definitions come first, so that an unsaved one gets the message that
    // names it.
    if (cdl_node_is_uda_node(node) && !definition_has_file(node)) {
        mes_report_error(basic, 77, MES_WARNING, "UDA  %s  must be saved before help is available", node->name);
        return false;
    }
    if (cdl_node_is_udot_node(node) && !definition_has_file(node)) {
        mes_report_error(basic, 78, MES_WARNING, "UDOT  %s  must be saved before help is available", node->name);
        return false;
    }
    // An applic_index of 40 or more puts a node in this class whatever its typ, but the test below
    // exempts user definitions: a saved action with index 45 still has help.
    const bool group_or_menu = node->typ == appl_actiongroups_of_application ||
                               node->typ == appl_menus_of_application || node->applic_index >= 40;
    if (!cdl_node_is_uda_node(node) && !cdl_node_is_udot_node(node) && group_or_menu) {
        mes_report_error(nullptr, 18, MES_ERROR, "No help available for action groups or menus");
        return false;
    }
    return true;
}

} // namespace

void Basic_help_event::EXECUTE()
{
    const auto* data = dynamic_cast<const Basic_help_rec*>(get_value());
    if (data == nullptr)
        return;
    // The browser check stands before the choice of the kind, so it applies to unknown kinds as
    // well.
    if (!browser_configured())
        return;
    // The help program is read only when it is run.
    switch (data->kind) {
    case Basic_help_rec::on_index:
    case Basic_help_rec::on_toc:
        return;
    case Basic_help_rec::on_item: {
        if (data->node == nullptr || !item_has_help(data->node))
            return;
        // The area lives to the end of this case, because the expression has to be evaluated in
        // the same area in which the program was executed.
        Kex_program_area area("#/zorrun/kex/call_help.kex");
        if (!area.is_loaded())
            return;
        // The nodes go to the program as one list, the item first and node2 after it; with node2
        // null the list holds one entry.
        Kex_symbol_rec list;
        kex_init_group_return(&list);
        kex_store_group_object(&list, &kex_node_type, data->node);
        if (data->node2 != nullptr)
            kex_store_group_object(&list, &kex_node_type, data->node2);
        area.execute(&list);
        evaluate_busy(area, "JumpToItem ()");
        return;
    }
    case Basic_help_rec::on_documentation: {
        Kex_program_area area("#/zorrun/kex/call_help.kex");
        if (!area.is_loaded())
            return;
        // This request has no node, so the program gets an initialised list without entries.
        Kex_symbol_rec list;
        kex_init_group_return(&list);
        area.execute(&list);
        evaluate_busy(area, "CallDocumentation ()");
        return;
    }
    default:
        mes_report_error(basic_application(), 72, MES_WARNING, "No Online Help available for this item");
        return;
    }
}
