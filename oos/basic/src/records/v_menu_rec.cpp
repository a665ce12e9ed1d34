#include "basic_records/v_menu_rec.h"

#include "basic_records/s_group_nodes.h"
#include "basic_records/s_group_records.h"
#include "basic_records/s_value_display.h"
#include "basic_records/v_act_grp_rec.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"

#include "dbm/dbm_services.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_node.h"
#include "file_io/fil_output.h"
#include "kex/kex_symbol.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

namespace {
constexpr int record_version = 2;
constexpr int16_t menu_kind = appl_menus_of_application;
constexpr int16_t entry_kind = appl_ref_actiongroups_of_menu;

const char* name_of(const zor_node_rec* node)
{
    return node != nullptr && node->name != nullptr ? node->name : "";
}
}  // namespace

BASIC_DEFINE_POOL(Basic_menu_rec, "menu_rec")

Basic_menu_rec::Basic_menu_rec() = default;
Basic_menu_rec::~Basic_menu_rec() = default;

Basic_menu_rec& Basic_menu_rec::operator=(const Basic_menu_rec&) = default;

BASIC_MEMBER_COPY(Basic_menu_rec)

// {previous, name, {action groups}[, temporary][, icon]}; the nodes made
// before a failing element stay made.
zor_boolean Basic_menu_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    element_pointer at = nullptr;
    if (!kex_group_get_first(cell->deref(), &at) || !basic_read_node(at, &previous) || previous == nullptr ||
        (previous->typ != menu_kind && !basic_is_group_head(menu_kind, previous)))
        return false;
    Zor_dynstring name;
    if (!kex_group_next(&at) || !kex_read_string(at, &name) || !basic_group_name_fits(name))
        return false;
    menu = basic_new_group(menu_kind, name, 0, 0);
    if (zor_node_rec* existing = basic_find_group(menu_kind, name)) {
        is_edit = true;
        menu->codeset |= existing->codeset & (att_menu_user | att_menu_system);
    } else {
        is_edit = false;
        menu->codeset |= att_menu_user;
    }
    if (!kex_group_next(&at) || at->deref()->type() != symbol_group)
        return false;
    zor_node_rec* last = basic_new_entry_list(menu);
    const bool system = (menu->codeset & att_menu_system) != 0;
    element_pointer entry = nullptr;
    for (bool more = kex_group_get_first(at->deref(), &entry); more; more = kex_group_next(&entry)) {
        zor_node_rec* group = nullptr;
        if (!basic_read_node(entry, &group) || group == nullptr || group->typ != appl_actiongroups_of_application)
            return false;
        dbm_node_set_attribute(group, att_actiongroup_system, system);
        last = basic_append_entry(last, entry_kind, group);
    }
    bool ok = true;
    if (kex_group_next(&at)) {
        bool temporary = false;
        bool icon_follows = true;
        if (kex_read_boolean(at, &temporary)) {
            dbm_node_set_attribute(menu, att_menu_temporary, temporary);
            icon_follows = kex_group_next(&at);
        }
        if (icon_follows)
            ok = basic_value_display().read_icon(at, &menu->applic_index, &menu->bitmap_index);
    }
    if (ok)
        full_contents = true;
    return ok;
}

void Basic_menu_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    basic_store_node(cell, previous);
    basic_store_string(cell, name_of(menu));
    Kex_symbol_rec groups;
    kex_init_group_return(&groups);
    for (zor_node_rec* e = dbm_get_or_load_ref_actiongroups_of_menu(menu); e != nullptr; e = e->right)
        basic_store_node(&groups, e->down);
    kex_store_group_symbol(cell, &groups);
    basic_store_boolean(cell, dbm_node_has_attribute(menu, att_menu_temporary));
    if (menu != nullptr && menu->applic_index >= basic_first_user_icon_table)
        basic_value_display().write_icon(cell, menu->applic_index, menu->bitmap_index);
}

zor_boolean Basic_menu_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    if (out == nullptr)
        return false;
    out->put_char(full_contents ? 1 : 0);
    if (!full_contents) {
        basic_write_group_definition(out, menu, previous);
        return true;
    }
    basic_write_node_reference(menu);
    if (!basic_write_group_icon(out, menu))
        return false;
    for (zor_node_rec* e = dbm_get_or_load_ref_actiongroups_of_menu(menu); e != nullptr; e = e->right) {
        zor_node_rec* group = e->down;
        basic_write_node_reference(group);
        if (!basic_is_user_definition(group))
            continue;
        // The user's action group itself, so that reading the file makes
        // it again.
        out->put_char(static_cast<char>(n_basic_act_grp_rec.version_nr));
        Basic_act_grp_rec definition;
        definition.act_grp = group;
        definition.write_down_list = false;
        if (!definition.write_record(out))
            return false;
    }
    out->put_int(0);
    return true;
}

zor_boolean Basic_menu_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in(input);
    if (in == nullptr)
        return false;
    full_contents = in->get_char() != 0;
    if (in->read_error())
        return false;
    const int own_version = basic_record_version(input);
    if (!full_contents)
        return own_version >= 0 && own_version <= record_version &&
               basic_read_group_definition(in, menu_kind, att_menu_user, own_version >= 2, &menu, &previous);
    zor_node_rec* node = basic_read_node_reference();
    if (node != nullptr && node->typ != menu_kind)
        return false;
    // A menu that does not exist: its entries are read for no menu.
    zor_node_rec* last = node != nullptr ? basic_new_entry_list(node) : nullptr;
    menu = node;
    if (!basic_read_group_icon(in, node))
        return false;
    return basic_read_entries(in, [&](zor_node_rec* group, int32_t number) {
        if ((static_cast<uint32_t>(number) & 0x8000000u) != 0) {
            // The user's action group follows, with its version byte in
            // records of a version above 0.
            const int version = own_version > 0 ? static_cast<unsigned char>(in->get_char()) : 0;
            Basic_act_grp_rec definition;
            if (in->read_error() || !definition.read_record(in, version))
                return false;
            group = definition.act_grp;
        }
        if (group != nullptr && group->typ == appl_actiongroups_of_application && last != nullptr)
            last = basic_append_entry(last, entry_kind, group);
        return true;
    });
}

BASIC_NODE_OF(Basic_menu_rec, n_basic_menu_rec)
BASIC_STUB_COMPARISON(Basic_menu_rec)

menu_model_output_class::menu_model_output_class(zor_node_rec* menu, zor_node_rec* previous, const char* path)
    : Zor_fil_model_output_class(&n_basic_zor_blob_type_enum_menu, nullptr,
                                 menu != nullptr ? static_cast<uint32_t>(menu->number) : 0, path, 1, 0, mode_file, 1)
{
    record_.menu = menu;
    record_.previous = previous;
    record_.full_contents = true;
}

void menu_model_output_class::write_contents()
{
    if (ok_)
        fil_write_file_value(&record_);
}

void Basic_menu_rec::register_class()
{
    basic_record_pool<Basic_menu_rec>("menu_rec");
    basic_register_script_type(
        "Basic_menu_rec",
        {{"menu", basic_get_node<Basic_menu_rec, &Basic_menu_rec::menu>, basic_read_only},
         {"previous", basic_get_node<Basic_menu_rec, &Basic_menu_rec::previous>, basic_read_only},
         {"is_edit", basic_get_flag<Basic_menu_rec, &Basic_menu_rec::is_edit>,
          basic_set_flag<Basic_menu_rec, &Basic_menu_rec::is_edit>}});
    static const Zor_version stamp("oos/basic/src/v_menu_rec", __DATE__, __TIME__);
}
