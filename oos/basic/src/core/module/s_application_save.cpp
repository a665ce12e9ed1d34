// What the module writes into the files the model writer writes: into a
// configuration file its menus, object groups, the last user ruler and the
// system settings; into the file of a model's content the model's choice
// between installed and embedded definitions and, when asked, the user
// definitions that live only inside models.

#include "basic_core/s_application.h"

#include "basic_core/s_config_lists.h"
#include "basic_core/s_event_dialog.h"
#include "basic_core/s_internal_definitions.h"
#include "basic_records/v_act_grp_rec.h"
#include "basic_records/v_menu_rec.h"
#include "basic_records/v_objgrp_rec.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_configure.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/fil_output.h"

zor_boolean basic_is_user_defined_node(const zor_node_rec* node)
{
    return node != nullptr && (static_cast<uint32_t>(node->number) & 0x8000000u) != 0;
}

namespace {

struct Group_bits {
    uint32_t implicit, user, system;
};

// The system configuration carries every user group; a user's only those
// the system does not (and the implicit ones in both).
bool written(const zor_node_rec* node, const Group_bits& bits, int mode)
{
    if (dbm_node_has_attribute(node, bits.implicit))
        return true;
    return dbm_node_has_attribute(node, bits.user) && (mode == 2 || !dbm_node_has_attribute(node, bits.system));
}

// Each group with the node in front of it (the list head for the first),
// in the short form of the configuration.
template <class Record, class Fill>
void write_groups(Basic_config_list list, const Group_bits& bits, int mode, Fill fill)
{
    zor_node_rec* previous = basic_config_list_head(list);
    for (zor_node_rec* node = previous != nullptr ? previous->right : nullptr; node != nullptr;
         previous = node, node = node->right) {
        if (!written(node, bits, mode))
            continue;
        Record record;
        fill(record, node, previous);
        fil_write_file_value(&record);
    }
}

void write_configuration(int mode)
{
    write_groups<Basic_menu_rec>(Basic_config_list::menus, {att_menu_implicit, att_menu_user, att_menu_system}, mode,
                                 [](Basic_menu_rec& r, zor_node_rec* node, zor_node_rec* previous) {
                                     r.menu = node;
                                     r.previous = previous;
                                     r.full_contents = false;
                                 });
    write_groups<Basic_objgrp_rec>(
        Basic_config_list::object_groups, {att_objectgroup_implicit, att_objectgroup_user, att_objectgroup_system},
        mode, [](Basic_objgrp_rec& r, zor_node_rec* node, zor_node_rec* previous) {
            r.obj_grp = node;
            r.previous = previous;
            r.complete = false;
        });
    if (zor_node_rec* ruler = basic_event_dialog().last_user_ruler()) {
        Basic_act_grp_rec record;
        record.act_grp = ruler;
        record.write_down_list = false;
        fil_write_file_value(&record);
    }
    fil_write_file_value(&glob_system_globals());
}

// A model's content: the basket of a user object in the top basket that
// the list of models shows.
bool is_model_content(const Zor_basket_rec* basket)
{
    const Zor_object* owner = basket != nullptr ? basket->get_owner() : nullptr;
    if (owner == nullptr || owner->get_basket() != dbm_global_basket() || !owner->is_of_type(&n_basic_user))
        return false;
    const Zor_basket_rec* record = owner->get_user_rec();
    return record == nullptr || !record->hidden_model;
}

} // namespace

// Mode 0 comes before anything is written and 4 at the end: nothing then.
// 2 and 3 are the system's and the user's configuration, 1 a model.
void Basic_application::SAVE_FILE(Zor_basket_rec* basket, zor_node_rec* kind, const char* file_name, int mode,
                                  uint8_t save_internal)
{
    if (mode < 1 || mode > 3)
        return;
    if (mode != 1)
        write_configuration(mode);
    if (!is_model_content(basket))
        return;
    fil_write_optional(&n_basic_option_load_rule_extern, kind);
    if (save_internal != 0)
        basic_save_internal_definitions(file_name, basket, mode == 1);
}
