// The events that edit the configuration's menus, action groups and object
// groups: new and changed ones, hiding and showing them again, and removing
// user-defined ones. Their changes live in memory until the configuration
// is saved.

#include "basic_core/basic_classes_events.h"
#include "basic_core/s_config_lists.h"

#include "basic_records/v_act_grp_rec.h"
#include "basic_records/v_menu_rec.h"
#include "basic_records/v_node_reference.h"
#include "basic_records/v_objgrp_rec.h"
#include "basic_records/v_rm_ag_rec.h"

#include "dbm/zor_node.h"

namespace {

zor_node_rec* node_of(const Zor_event& event)
{
    const auto* reference = dynamic_cast<const Basic_node_reference*>(event.get_value());
    return reference != nullptr ? reference->node : nullptr;
}

void set_implicit(const Zor_event& event, uint32_t attribute, zor_boolean on)
{
    if (zor_node_rec* node = node_of(event))
        dbm_node_set_attribute(node, attribute, on);
}

} // namespace

void Basic_hide_objgrp_event::EXECUTE() { set_implicit(*this, att_objectgroup_implicit, true); }
void Basic_unhide_objgrp_even::EXECUTE() { set_implicit(*this, att_objectgroup_implicit, false); }
void Basic_hide_menu_event::EXECUTE() { set_implicit(*this, att_menu_implicit, true); }
void Basic_unhide_menu_event::EXECUTE() { set_implicit(*this, att_menu_implicit, false); }

void Basic_rm_objgrp_event::EXECUTE() { basic_remove_config_node(Basic_config_list::object_groups, node_of(*this)); }
void Basic_rm_menu_event::EXECUTE() { basic_remove_config_node(Basic_config_list::menus, node_of(*this)); }

void Basic_rm_act_grp_event::EXECUTE()
{
    if (const auto* data = dynamic_cast<const Basic_rm_ag_rec*>(get_value()))
        basic_remove_action_group_from_menu(data->menu, data->act_grp);
}

// A new or changed group belongs to the configuration once it is linked:
// the event's data lets go of it. A change that did not take leaves the
// node with the data.
void Basic_change_menu_event::EXECUTE()
{
    if (auto* data = dynamic_cast<Basic_menu_rec*>(get_value()))
        if (data->menu != nullptr &&
            basic_change_config_node(Basic_config_list::menus, data->menu, data->previous, data->is_edit))
            data->menu = nullptr;
}

void Basic_change_objgrp_even::EXECUTE()
{
    if (auto* data = dynamic_cast<Basic_objgrp_rec*>(get_value()))
        if (data->obj_grp != nullptr &&
            basic_change_config_node(Basic_config_list::object_groups, data->obj_grp, data->previous, data->is_edit))
            data->obj_grp = nullptr;
}

void Basic_change_act_grp_eve::EXECUTE()
{
    if (auto* data = dynamic_cast<Basic_act_grp_rec*>(get_value()))
        if (data->act_grp != nullptr && basic_change_action_group(data->act_grp, data->prev_node, data->is_edit))
            data->act_grp = nullptr;
}
