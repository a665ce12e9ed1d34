#include "basic_records/v_objgrp_rec.h"

#include "basic_records/s_group_nodes.h"
#include "basic_records/s_group_records.h"
#include "basic_records/s_value_display.h"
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
constexpr int record_version = 1;
constexpr int16_t group_kind = appl_objectgroups_of_application;
constexpr int16_t member_kind = appl_ref_objects_of_objectgroup;
}  // namespace

BASIC_DEFINE_POOL(Basic_objgrp_rec, "objgrp_rec")

Basic_objgrp_rec::Basic_objgrp_rec() = default;
Basic_objgrp_rec::~Basic_objgrp_rec() = default;

Basic_objgrp_rec& Basic_objgrp_rec::operator=(const Basic_objgrp_rec&) = default;

BASIC_MEMBER_COPY(Basic_objgrp_rec)

// {previous, name, {object types}[, icon]}; what was set before a failing
// element stays set.
zor_boolean Basic_objgrp_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    element_pointer at = nullptr;
    if (!kex_group_get_first(cell->deref(), &at) || !basic_read_node(at, &previous) || previous == nullptr ||
        (previous->typ != group_kind && !basic_is_group_head(group_kind, previous)))
        return false;
    Zor_dynstring name;
    if (!kex_group_next(&at) || !kex_read_string(at, &name) || !basic_group_name_fits(name))
        return false;
    obj_grp = basic_new_group(group_kind, name, 0, 0);
    if (zor_node_rec* existing = basic_find_group(group_kind, name)) {
        is_edit = true;
        obj_grp->codeset |= existing->codeset & (att_objectgroup_user | att_objectgroup_system);
        previous = basic_group_before(group_kind, existing);
    } else {
        is_edit = false;
        obj_grp->codeset |= att_objectgroup_user;
    }
    if (!kex_group_next(&at) || at->deref()->type() != symbol_group)
        return false;
    zor_node_rec* last = basic_new_entry_list(obj_grp);
    element_pointer member = nullptr;
    for (bool more = kex_group_get_first(at->deref(), &member); more; more = kex_group_next(&member)) {
        zor_node_rec* type = nullptr;
        if (!basic_read_node(member, &type) || type == nullptr || type->typ != appl_objects_of_application)
            return false;
        last = basic_append_entry(last, member_kind, type);
    }
    if (kex_group_next(&at) && !basic_value_display().read_icon(at, &obj_grp->applic_index, &obj_grp->bitmap_index))
        return false;
    complete = true;
    return true;
}

void Basic_objgrp_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    basic_store_node(cell, previous);
    basic_store_string(cell, obj_grp != nullptr && obj_grp->name != nullptr ? obj_grp->name : "");
    Kex_symbol_rec members;
    kex_init_group_return(&members);
    for (zor_node_rec* m = dbm_get_or_load_ref_objects_of_objectgroup(obj_grp); m != nullptr; m = m->right)
        basic_store_node(&members, m->down);
    kex_store_group_symbol(cell, &members);
    if (obj_grp != nullptr && obj_grp->applic_index >= basic_first_user_icon_table)
        basic_value_display().write_icon(cell, obj_grp->applic_index, obj_grp->bitmap_index);
}

zor_boolean Basic_objgrp_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    if (out == nullptr)
        return false;
    out->put_char(complete ? 1 : 0);
    if (!complete) {
        basic_write_group_definition(out, obj_grp, previous);
        return true;
    }
    basic_write_node_reference(obj_grp);
    if (!basic_write_group_icon(out, obj_grp))
        return false;
    for (zor_node_rec* m = dbm_get_or_load_ref_objects_of_objectgroup(obj_grp); m != nullptr; m = m->right)
        basic_write_node_reference(m->down);
    out->put_int(0);
    return true;
}

// Acts on the configuration, and the value holds what was read, so that it
// writes the same record again.
zor_boolean Basic_objgrp_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in(input);
    if (in == nullptr)
        return false;
    const bool complete_form = in->get_char() != 0;
    if (in->read_error())
        return false;
    if (!complete_form) {
        const int version = basic_record_version(input);
        if (version < 0 || version > record_version ||
            !basic_read_group_definition(in, group_kind, att_objectgroup_user, version >= 1, &obj_grp, &previous))
            return false;
        complete = false;
        return true;
    }
    zor_node_rec* group = basic_read_node_reference();
    // Only an object group's members are replaced.
    if (group != nullptr && group->typ != group_kind)
        return false;
    zor_node_rec* last = group != nullptr ? basic_new_entry_list(group) : nullptr;
    obj_grp = group;
    complete = true;
    if (!basic_read_group_icon(in, group))
        return false;
    return basic_read_entries(in, [&](zor_node_rec* type, int32_t number) {
        if (type == nullptr && number != 0)
            type = dbm_find_and_load_udot(static_cast<uint32_t>(number));
        if (type != nullptr && type->typ == appl_objects_of_application && last != nullptr)
            last = basic_append_entry(last, member_kind, type);
        return true;
    });
}

BASIC_NODE_OF(Basic_objgrp_rec, n_basic_objgrp_rec)
BASIC_STUB_COMPARISON(Basic_objgrp_rec)

obj_grp_model_output_class::obj_grp_model_output_class(zor_node_rec* group, zor_node_rec* previous, const char* path)
    : Zor_fil_model_output_class(&n_basic_zor_blob_type_enum_objgrp, nullptr,
                                 group != nullptr ? static_cast<uint32_t>(group->number) : 0, path, 1, 0, mode_file, 1)
{
    record_.obj_grp = group;
    record_.previous = previous;
    record_.complete = true;
}

void obj_grp_model_output_class::write_contents()
{
    if (ok_)
        fil_write_file_value(&record_);
}

void Basic_objgrp_rec::register_class()
{
    basic_record_pool<Basic_objgrp_rec>("objgrp_rec");
    basic_register_script_type(
        "Basic_objgrp_rec",
        {{"obj_grp", basic_get_node<Basic_objgrp_rec, &Basic_objgrp_rec::obj_grp>, basic_read_only},
         {"previous", basic_get_node<Basic_objgrp_rec, &Basic_objgrp_rec::previous>, basic_read_only},
         {"is_edit", basic_get_flag<Basic_objgrp_rec, &Basic_objgrp_rec::is_edit>,
          basic_set_flag<Basic_objgrp_rec, &Basic_objgrp_rec::is_edit>}});
    static const Zor_version stamp("oos/basic/src/v_objgrp_rec", __DATE__, __TIME__);
}
