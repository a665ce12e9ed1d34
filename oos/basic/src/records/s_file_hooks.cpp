#include "basic_records/s_file_hooks.h"

#include "basic_image/v_image.h"
#include "basic_records/s_login.h"
#include "basic_records/v_loc_table.h"
#include "basic_records/v_lockinfo.h"
#include "basic_records/v_pattern.h"
#include "basic_records/v_sys_globals.h"
#include "basic_records/v_ud_fil_tab.h"
#include "basic_records/v_udv_def.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "file_io/fil_input.h"
#include "file_io/his_entry.h"
#include "file_io/loc_type_locator.h"
#include "runtime/zor_interfaces.h"

#include <cstring>
#include <memory>
#include <vector>

Zor_value* Basic_file_hooks::ud_table_to_value(const Fil_ud_file_table& table)
{
    return basic_ud_table_to_value(table);
}

zor_boolean Basic_file_hooks::ud_table_from_value(Zor_value* value, Fil_ud_file_table* table)
{
    return basic_ud_table_from_value(value, table);
}

// The image record after every model's header is the module's: a program
// that registers the module writes and reads the same record as the
// engine, never an image value without body.
Zor_value* Basic_file_hooks::preview_image()
{
    return basic_model_image();
}

// The saved file's history header names the versions that its model image
// keeps, so that they are listed afterwards.
std::vector<int32_t> Basic_file_hooks::picture_versions()
{
    int count = 0;
    int* numbers = nullptr;
    Basic_image::get_versions(basic_model_image(), &count, &numbers);
    std::vector<int32_t> versions;
    if (numbers != nullptr)
        versions.assign(numbers, numbers + count);
    delete[] numbers;
    return versions;
}

// A model's basket is its user record, which is also a value: the record
// of the node "user_rec" (the module's core defines its class). Any other
// basket has none to write.
Zor_value* Basic_file_hooks::user_record_value(Zor_basket_rec* basket)
{
    auto* record = dynamic_cast<Zor_value*>(basket);
    return record != nullptr && record->get_node() == &n_basic_user_rec ? record : nullptr;
}

zor_node_rec* Basic_file_hooks::settings_node()
{
    return &n_basic_filename;
}

// A ".udv" file holds its definition as one value record; the definition
// goes onto its node with the file as its file name.
zor_node_rec* Basic_file_hooks::read_udv_record(uint32_t, zor_boolean, const char* path)
{
    return basic_udv_read_body(path);
}

// A group file holds one value record of its kind's record node; reading
// it builds the group's entries.
zor_boolean Basic_file_hooks::read_group_record(zor_node_rec*, zor_node_rec* kind)
{
    zor_node_rec* record = nullptr;
    if (kind == &n_basic_zor_blob_type_enum_menu)
        record = &n_basic_menu_rec;
    else if (kind == &n_basic_zor_blob_type_enum_actgrp)
        record = &n_basic_act_grp_rec;
    else if (kind == &n_basic_zor_blob_type_enum_objgrp)
        record = &n_basic_objgrp_rec;
    if (record == nullptr)
        return false;
    Zor_value* read = nullptr;
    const zor_boolean ok = fil_read_next_value(record, read);
    delete read;
    return ok;
}

// The directory of a new file joins the user's location table, which is
// saved with it; the locator counted the row already.
void Basic_file_hooks::add_user_row(const char* directory)
{
    if (directory == nullptr)
        return;
    user_loc_table().append_counted(directory, glob_type_locator().find_or_create_entry(directory, true, true));
}

// ---- reservations -------------------------------------------------------------------------------

zor_boolean Basic_file_hooks::may_write(const char* path)
{
    if (reserved_by_this_run(path))
        return true;
    zor_boolean same_user = false;
    return !basic_lockinfo().check_reservation(basic_normalised_file(path), nullptr, &same_user);
}

zor_boolean Basic_file_hooks::reserved_by_this_run(const char* path)
{
    return path != nullptr && basic_list_contains(basic_lockinfo().list_session, basic_normalised_file(path));
}

Zor_dynstring Basic_file_hooks::reservation_user(const char* path)
{
    Zor_history_entry reservation;
    Basic_lockinfo::read_reservation(path, &reservation);
    return reservation.user;
}

void Basic_file_hooks::clear_reservation(const char* path)
{
    basic_lockinfo().release(path, nullptr);
}

zor_boolean Basic_file_hooks::reservation_record(const char* path, Zor_history_entry* entry)
{
    return Basic_lockinfo::read_reservation(path, entry) && !entry->user.is_empty();
}

// The locator's check-out: the file is opened for write access by this run
// (refused while another user holds it).
zor_boolean Basic_file_hooks::reserve(const char* path, zor_node_rec* type, int, const char* user)
{
    return basic_lockinfo().open_for_write(path, type, user);
}

zor_boolean Basic_file_hooks::release(const char* path, zor_node_rec* type)
{
    return basic_lockinfo().release(path, type);
}

// State 0: free, 1: reserved by the user, 2: by another user.
zor_boolean Basic_file_hooks::is_reserved(const char* path, const char* user, int* state)
{
    Zor_history_entry reservation;
    Basic_lockinfo::read_reservation(path, &reservation);
    const bool reserved = !reservation.user.is_empty();
    const Zor_dynstring who = user != nullptr && user[0] != 0 ? Zor_dynstring(user) : basic_login_name();
    if (state != nullptr)
        *state = !reserved ? 0 : reservation.user == who ? 1 : 2;
    return reserved;
}

zor_boolean Basic_file_hooks::release_all(const char*)
{
    // A run that holds nothing touches no file (the end of every run asks).
    if (basic_lockinfo().list_session.empty())
        return true;
    return basic_lockinfo().release_session(nullptr);
}

zor_boolean Basic_file_hooks::config_dir(zor_boolean user, Zor_dynstring& dir)
{
    Basic_sys_globals& settings = glob_system_globals();
    // Until the module's INIT names its directory the file layer keeps its own.
    if (settings.config_dir_name.is_empty())
        return false;
    // The user's is made when missing, as the settings make it; the
    // system's lies in the installation, which is only read.
    if (user) {
        if (!settings.get_config_dir(dir, true))
            dir = "";
    } else {
        dir = settings.config_dir_text(false);
    }
    return true;
}

void basic_install_file_hooks()
{
    // A program (a test) that put its own side in place keeps it.
    for (const Zor_installed_interface& i : zor_installed_interfaces())
        if (i.name == Fil_basic_interface::interface_name)
            return;
    static Basic_file_hooks hooks;
    fil_install_basic(&hooks, "basic records");
}
