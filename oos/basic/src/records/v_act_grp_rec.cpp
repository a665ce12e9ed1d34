#include "basic_records/v_act_grp_rec.h"

#include "basic_records/s_group_nodes.h"
#include "basic_records/s_value_display.h"
#include "basic_schema/basic_nodes_tree.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"

#include "dbm/dbm_models.h"
#include "dbm/dbm_services.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_node.h"
#include "file_io/fil_icons.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "kex/kex_symbol.h"
#include "runtime/id_manager.h"
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

#include <cstdlib>
#include <unordered_set>

namespace {
constexpr int record_version = 3;
constexpr int max_name = basic_max_group_name + 1;
constexpr uint32_t kind_predefined = 0x10000000u;
constexpr uint32_t kind_user_action = 0x20000000u;
constexpr uint32_t kind_user_object = 0x30000000u;

bool is_group_or_head(const zor_node_rec* node)
{
    return node != nullptr &&
           (node->typ == appl_actiongroups_of_application || basic_is_group_head(appl_actiongroups_of_application, node));
}

// Every node of the module below `node`, each once; references are not
// followed (their `down` is the node they name).
template <class Visit>
bool walk(zor_node_rec* node, std::unordered_set<const zor_node_rec*>* seen, Visit& visit)
{
    for (zor_node_rec* head = node->down; head != nullptr && !dbm_node_is_reference(node); head = head->down)
        for (zor_node_rec* m = head->right; m != nullptr; m = m->right) {
            if (!seen->insert(m).second)
                continue;
            if (visit(m) || walk(m, seen, visit))
                return true;
        }
    return false;
}
}  // namespace

BASIC_DEFINE_POOL(Basic_act_grp_rec, "act_grp_rec")

Basic_act_grp_rec::Basic_act_grp_rec() : prev_node(basic_last_group(appl_actiongroups_of_application)) {}
Basic_act_grp_rec::~Basic_act_grp_rec() = default;

Basic_act_grp_rec& Basic_act_grp_rec::operator=(const Basic_act_grp_rec&) = default;

BASIC_MEMBER_COPY(Basic_act_grp_rec)

bool Basic_act_grp_rec::is_icon_node(const zor_node_rec* node)
{
    if (node == nullptr || node->applic_index < 0 || node->applic_index >= basic_first_user_icon_table ||
        node->bitmap_index == 0 || basic_is_user_definition(node))
        return false;
    switch (node->typ) {
    case 1: case 2: case 3: case 4: case 5: case 21: case 22: case 26: case 29: case 32: case 45:
        return true;
    default:
        return false;
    }
}

void Basic_act_grp_rec::find_icon_node()
{
    if (act_grp == nullptr || icon_node != nullptr || act_grp->applic_index < 0 ||
        act_grp->applic_index >= basic_first_user_icon_table || act_grp->bitmap_index == 0)
        return;
    std::unordered_set<const zor_node_rec*> seen{&n_basic};
    auto same_icon = [this](zor_node_rec* n) {
        if (n == act_grp || n->applic_index != act_grp->applic_index ||
            std::abs(n->bitmap_index) != std::abs(act_grp->bitmap_index) || !is_icon_node(n))
            return false;
        icon_node = n;
        return true;
    };
    walk(&n_basic, &seen, same_icon);
}

void Basic_act_grp_rec::print(const char* title) const
{
    mes_printf("\n-------------------------------------");
    mes_printf("Basic_act_grp_rec %s\n", title != nullptr ? title : "");
    mes_printf("act_grp      : %s\n", dbm_node_name(act_grp));
    mes_printf("prev_node    : %s\n", dbm_node_name(prev_node));
    mes_printf("icon_node    : %s\n", dbm_node_name(icon_node));
    mes_printf("is_edit      : %d      write_down_list:%d\n", is_edit ? 1 : 0, write_down_list ? 1 : 0);
    mes_printf("-------------------------------------\n");
}

// ---- script form ---------------------------------------------------------------------------------

zor_boolean Basic_act_grp_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    icon_node = nullptr;
    element_pointer at = nullptr;
    zor_node_rec* previous = nullptr;
    if (!kex_group_get_first(cell->deref(), &at) || !basic_read_node(at, &previous) || !is_group_or_head(previous))
        return false;
    prev_node = previous;
    Zor_dynstring name;
    if (!kex_group_next(&at) || !kex_read_string(at, &name) || !basic_group_name_fits(name))
        return false;
    act_grp = basic_new_group(appl_actiongroups_of_application, name, 0, 0);
    if (zor_node_rec* existing = basic_find_group(appl_actiongroups_of_application, name)) {
        is_edit = true;
        act_grp->codeset |= existing->codeset & (att_actiongroup_user | att_actiongroup_system);
        prev_node = basic_group_before(appl_actiongroups_of_application, existing);
    } else {
        is_edit = false;
        act_grp->codeset |= att_actiongroup_user;
    }
    if (kex_group_next(&at)) {
        zor_node_rec* last = basic_new_entry_list(act_grp);
        element_pointer entry = nullptr;
        for (bool more = kex_group_get_first(at->deref(), &entry); more; more = kex_group_next(&entry)) {
            zor_node_rec* target = nullptr;
            if (!basic_read_node(entry, &target) || target == nullptr ||
                (target->typ != appl_actions_of_application && target->typ != appl_objects_of_application))
                return false;
            last = basic_append_entry(last, appl_ref_actions_of_actiongroup, target);
        }
        if (kex_group_next(&at)) {
            zor_node_rec* icon = nullptr;
            if (basic_read_node(at, &icon)) {
                if (icon == nullptr) {
                    mes_printf("ERROR: Basic_act_grp_rec::read_from_symbol - failed to read icon_node.");
                    return false;
                }
                if (!is_icon_node(icon)) {
                    mes_printf("ERROR: Basic_act_grp_rec::read_from_symbol - icon_node '%s' ignored (is user_defined "
                               "or wrong type).\n",
                               dbm_node_name(icon));
                    return false;
                }
                icon_node = icon;
            } else if (!basic_value_display().read_icon(at, &act_grp->applic_index, &act_grp->bitmap_index)) {
                return false;
            }
            if (kex_group_next(&at)) {
                message_io_rec message;
                if (!message.read_from_symbol(at))
                    return false;
                basic_set_node_message(act_grp, message);
            }
        }
    }
    write_down_list = true;
    if (icon_node != nullptr) {
        act_grp->applic_index = icon_node->applic_index;
        act_grp->bitmap_index = icon_node->bitmap_index;
    }
    return true;
}

void Basic_act_grp_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    basic_store_node(cell, prev_node);
    basic_store_string(cell, act_grp != nullptr && act_grp->name != nullptr ? act_grp->name : "");
    Kex_symbol_rec list;
    kex_init_group_return(&list);
    for (zor_node_rec* r = dbm_get_or_load_ref_actions_of_actiongroup(act_grp); r != nullptr; r = r->right)
        basic_store_node(&list, r->down);
    kex_store_group_symbol(cell, &list);
    if (act_grp == nullptr)
        return;
    if (act_grp->applic_index >= basic_first_user_icon_table)
        basic_value_display().write_icon(cell, act_grp->applic_index, act_grp->bitmap_index);
    if (icon_node != nullptr)
        basic_store_node(cell, icon_node);
    if (const message_io_rec* message = basic_node_message(act_grp)) {
        Kex_symbol_rec texts;
        message->write_to_symbol(&texts);
        kex_store_group_symbol(cell, &texts);
    }
}

// ---- file record ---------------------------------------------------------------------------------

zor_boolean Basic_act_grp_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    return write_record(basic_out(output));
}

zor_boolean Basic_act_grp_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    return read_record(basic_in(input), basic_record_version(input));
}

zor_boolean Basic_act_grp_rec::write_record(Zor_mif_buffer_class* out)
{
    if (out == nullptr)
        return false;
    find_icon_node();
    out->put_char(write_down_list ? 1 : 0);
    if (write_down_list) {
        basic_write_node_reference(act_grp);
        for (zor_node_rec* r = dbm_get_or_load_ref_actions_of_actiongroup(act_grp); r != nullptr; r = r->right) {
            const zor_node_rec* target = r->down;
            uint32_t kind = kind_predefined;
            if (basic_is_user_definition(target))
                kind = target != nullptr && target->typ == appl_objects_of_application ? kind_user_object
                                                                                        : kind_user_action;
            out->put_int(static_cast<int32_t>(kind));
            basic_write_node_reference(target);
        }
        out->put_int(0);
    } else {
        out->put_int(act_grp != nullptr ? static_cast<int32_t>(act_grp->codeset) : 0);
        out->put_string(act_grp != nullptr && act_grp->name != nullptr ? act_grp->name : "");
        basic_write_node_reference(act_grp);
        const bool image = icon_node == nullptr && act_grp != nullptr && act_grp->bitmap_index != 0;
        out->put_char(image ? 1 : 0);
        if (image && !fil_write_icon(act_grp->bitmap_index, act_grp->applic_index))
            return false;
    }
    out->put_char(icon_node != nullptr ? 1 : 0);
    if (icon_node != nullptr)
        out->put_int(icon_node->applic_index);
    out->put_char(icon_node != nullptr ? 1 : 0);
    if (icon_node != nullptr)
        out->put_int(icon_node->bitmap_index);
    const message_io_rec* message = basic_node_message(act_grp);
    out->put_char(message != nullptr ? 1 : 0);
    if (message != nullptr && !message->write_to_file(out))
        return false;
    out->put_char(icon_node != nullptr ? 1 : 0);
    if (icon_node != nullptr)
        basic_write_node_reference(icon_node);
    return true;
}

zor_boolean Basic_act_grp_rec::read_record(Zor_mif_buffer_class* in, int version)
{
    if (in == nullptr || version < 0 || version > record_version)
        return false;
    icon_node = nullptr;
    write_down_list = in->get_char() != 0;
    if (in->read_error())
        return false;
    if (write_down_list) {
        zor_node_rec* group = basic_read_node_reference();
        // Only an action group's list is replaced.
        if (group != nullptr && group->typ != appl_actiongroups_of_application)
            return false;
        zor_node_rec* last = group != nullptr ? basic_new_entry_list(group) : nullptr;
        act_grp = group;
        for (;;) {
            const uint32_t kind = static_cast<uint32_t>(in->get_int());
            if (in->read_error())
                return false;
            if (kind == 0)
                break;
            int32_t number = 0;
            zor_node_rec* target = basic_read_node_reference(&number);
            if (in->read_error())
                return false;
            if (target == nullptr && number != 0)
                target = kind == kind_user_object ? dbm_find_and_load_udot(static_cast<uint32_t>(number))
                                                  : dbm_load_uda_by_number(static_cast<uint32_t>(number));
            // An entry that resolves to nothing is dropped.
            if (target != nullptr && last != nullptr &&
                (target->typ == appl_actions_of_application || target->typ == appl_objects_of_application))
                last = basic_append_entry(last, appl_ref_actions_of_actiongroup, target);
        }
    } else {
        uint32_t attributes = att_actiongroup_user;
        if (version >= 1)
            attributes = static_cast<uint32_t>(in->get_int());
        char name[max_name];
        int32_t number = 0;
        if (!basic_get_text(in, name, max_name))
            return false;
        zor_node_rec* group = basic_read_node_reference(&number);
        const bool image = in->get_char() != 0;
        // A group that is not there is made under its stored number; a
        // record without one names nothing.
        if (in->read_error() || (group == nullptr && number == 0) ||
            (group != nullptr && group->typ != appl_actiongroups_of_application))
            return false;
        if (group == nullptr) {
            group = basic_new_group(appl_actiongroups_of_application, name, attributes, number);
            dbm_node_link_after(group, basic_last_group(appl_actiongroups_of_application), basic_applic_index);
        }
        if (image && !fil_read_icon(&group->bitmap_index, &group->applic_index))
            return false;
        act_grp = group;
    }
    if (version <= 1)
        return !in->read_error();
    if (version == record_version) {
        // The stored application index and icon number are those of the
        // icon node that the record names last; the group takes that node's
        // icon below. Without the node here they name no icon of this
        // program, and a group holding them could not be written again.
        if (in->get_char() != 0)
            in->get_int();
        if (in->get_char() != 0)
            in->get_int();
        if (in->read_error())
            return false;
        if (in->get_char() != 0) {
            message_io_rec message;
            if (!message.read_from_file(in))
                return false;
            basic_set_node_message(act_grp, message);
        }
    }
    if (in->get_char() != 0) {
        icon_node = basic_read_node_reference();
        if (icon_node == nullptr)
            mes_printf("ERROR: Basic_act_grp_rec::read_from_file - failed to read icon_node for action_group '%s'.\n",
                       dbm_node_name(act_grp));
    }
    if (in->read_error())
        return false;
    if (icon_node != nullptr && act_grp != nullptr) {
        act_grp->applic_index = icon_node->applic_index;
        act_grp->bitmap_index = icon_node->bitmap_index;
    }
    return true;
}

BASIC_NODE_OF(Basic_act_grp_rec, n_basic_act_grp_rec)
BASIC_STUB_COMPARISON(Basic_act_grp_rec)

// ---- its own file ------------------------------------------------------------------------------------

act_grp_model_output_class::act_grp_model_output_class(zor_node_rec* group, const char* path)
    : Zor_fil_model_output_class(&n_basic_zor_blob_type_enum_actgrp, nullptr,
                                 group != nullptr ? static_cast<uint32_t>(group->number) : 0, path, 1, 0, mode_file, 1)
{
    record_.act_grp = group;
    record_.icon_node = nullptr;
    record_.find_icon_node();
}

void act_grp_model_output_class::write_contents()
{
    if (ok_)
        fil_write_file_value(&record_);
}

void Basic_act_grp_rec::register_class()
{
    basic_record_pool<Basic_act_grp_rec>("act_grp_rec");
    basic_register_script_type(
        "Basic_act_grp_rec",
        {{"act_grp", basic_get_node<Basic_act_grp_rec, &Basic_act_grp_rec::act_grp>, basic_read_only},
         {"menu", basic_get_node<Basic_act_grp_rec, &Basic_act_grp_rec::menu>, basic_read_only},
         {"previous", basic_get_node<Basic_act_grp_rec, &Basic_act_grp_rec::prev_node>, basic_read_only},
         {"is_edit", basic_get_flag<Basic_act_grp_rec, &Basic_act_grp_rec::is_edit>,
          basic_set_flag<Basic_act_grp_rec, &Basic_act_grp_rec::is_edit>}});
    static const Zor_version stamp("oos/basic/src/v_act_grp_rec", __DATE__, __TIME__);
}
