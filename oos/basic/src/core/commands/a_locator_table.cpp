// The command that edits one of the two location tables (the user's or
// the system's), stores it at once and brings the location services up to
// date, searching the table's directories again when asked.

#include "basic_core/basic_classes_actions_configure.h"
#include "basic_core/s_command_ui.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_loc_table.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_actions_configure.h"

#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "file_io/loc_type_locator.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "runtime/zor_heap.h"

#include <cstdint>

namespace {

// The heap key under which an action keeps whether the type "icons" was
// implicit before the command hid it.
const char icons_key[] = "locator_table_update icons";

// The dialog's fit-form flag as it was before the table's form was asked.
zor_boolean fit_form_before = false;

bool asked(const Dbm_reason* reason)
{
    return reason == &dbm_pre_or_post_for_dialog || reason == &dbm_pre_or_post_for_kex;
}

bool for_user(const Zor_action* action)
{
    return action->select_enum_par(&n_basic_locator_table_upda_type) != &n_basic_config_enum_system;
}

bool boolean_par(const Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    auto* value = dynamic_cast<Basic_boolean*>(action->select_value_par(node, found));
    return value != nullptr && value->data;
}

// Sets a boolean parameter's value through an update of the parameter.
void set_boolean(Zor_par* par, bool on)
{
    Zor_key key;
    if (auto* value = dynamic_cast<Basic_boolean*>(par->access_value(key)))
        value->data = on;
    par->update_value(key);
}

void print_state(const Basic_loc_table& table, const char* title)
{
    table.print(title);
    glob_type_locator().print("glob_zor_type_locator: \n");
}

}  // namespace

// The type offers only "user" and "system" while the command asks.
void Basic_locator_table_upda::PRE_ACTION(const Dbm_reason* reason)
{
    if (!asked(reason))
        return;
    delete static_cast<uint8_t*>(glob_zor_heap.get_data(this, icons_key, nullptr));
    auto* was = new uint8_t(dbm_node_has_attribute(&n_basic_config_enum_icons, att_enum_field_implicit) ? 1 : 0);
    glob_zor_heap.put_data(was, this, icons_key, nullptr);
    dbm_node_set_attribute(&n_basic_config_enum_icons, att_enum_field_implicit, true);
}

void Basic_locator_table_upda::POST_ACTION(const Dbm_reason* /*reason*/)
{
    auto* was = static_cast<uint8_t*>(glob_zor_heap.get_data(this, icons_key, nullptr));
    if (was == nullptr)
        return;
    dbm_node_set_attribute(&n_basic_config_enum_icons, att_enum_field_implicit, *was != 0);
    glob_zor_heap.remove_data(this, icons_key, nullptr);
    delete was;
}

void Basic_locator_table_upda::EXECUTE(zor_boolean& ok)
{
    zor_boolean found = false;
    auto* table = dynamic_cast<Basic_loc_table*>(select_value_par(&n_basic_locator_table_upda_table, found));
    const bool user = for_user(this);
    const bool rehash = boolean_par(this, &n_basic_locator_table_upda_rehash);
    const bool show_versions = boolean_par(this, &n_basic_locator_table_upda_sho_ver);
    basic_command_ui().set_fit_form_to_content(fit_form_before);
    if (!ok)
        return;
    if (table == nullptr) {
        ok = false;
        return;
    }
    Basic_loc_table& target = user ? user_loc_table() : system_loc_table();
    target.COPY(table, 0);
    target.save(false);
    if (fut_debug)
        print_state(target, user ? "before clean_up: use\n" : "before clean_up: system");
    Zor_type_locator& locator = glob_type_locator();
    locator.clean_up();
    locator.mark_table_entries();
    locator.init_directory_list();
    if (rehash)
        locator.rehash(user);
    if (fut_debug)
        print_state(target, user ? "after clean_up und maybe rehash: user" : "after clean_up und maybe rehash: system");
    locator.set_show_versions(show_versions);
}

// The table to edit starts as the table of the chosen type.
void Basic_locator_table_upda_table::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (!asked(reason))
        return;
    const bool duplicates = boolean_par(action, &n_basic_locator_table_upda_duplicates);
    // The table's form takes its natural size.
    fit_form_before = basic_command_ui().set_fit_form_to_content(true);
    Zor_key key;
    if (auto* table = dynamic_cast<Basic_loc_table*>(access_value(key))) {
        table->COPY(for_user(action) ? &user_loc_table() : &system_loc_table(), 0);
        table->check_duplicates = duplicates;
    }
    update_value(key);
}

void Basic_locator_table_upda_duplicates::INIT_VAL_PAR(Zor_action* /*action*/)
{
    set_boolean(this, true);
}

zor_boolean Basic_locator_table_upda_duplicates::SKIP(Zor_action* /*action*/)
{
    set_boolean(this, true);
    return true;
}

void Basic_locator_table_upda_sho_ver::PRE_ACTION(Zor_action* /*action*/, const Dbm_reason* reason)
{
    if (asked(reason))
        set_boolean(this, glob_type_locator().get_show_versions());
}

zor_boolean Basic_locator_table_upda_sho_ver::SKIP(Zor_action* /*action*/)
{
    set_boolean(this, false);
    return true;
}
