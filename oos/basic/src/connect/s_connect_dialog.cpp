// The dialog manager's questions to the basic module: what its events
// carry (the node, object, action or group of a reference value, the pick
// of a selection record) and making such events, and the execution-cursor
// and preselection switches of the system settings.

#include "s_connect.h"

#include "basic_records/v_action_reference.h"
#include "basic_records/v_group_rec.h"
#include "basic_records/v_node_reference.h"
#include "basic_records/v_object_reference.h"
#include "basic_records/v_selection_rec.h"
#include "basic_records/v_sys_globals.h"
#include "basic_records/v_zor_group_rec_ref.h"

#include "dbm/zor_value.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_value.h"

namespace {

class Connect_event_data : public Dia_event_data_interface {
public:
    void* event_item(Zor_event* event) override
    {
        Zor_value* value = event != nullptr ? event->get_value() : nullptr;
        if (auto* n = dynamic_cast<Basic_node_reference*>(value))
            return n->node;
        if (auto* o = dynamic_cast<Basic_object_reference*>(value))
            return o->object;
        if (auto* a = dynamic_cast<Basic_action_reference*>(value))
            return a->action;
        if (auto* g = dynamic_cast<Basic_zor_group_rec_ref*>(value))
            return g->group;
        return nullptr;
    }
    // The item goes where the event's value keeps that kind of item; an
    // event without such a value is made all the same (it carries nothing).
    Zor_event* make_event(zor_node_rec* event_node, void* item) override
    {
        Zor_event* event = event_node != nullptr ? dbm_new_event(event_node) : nullptr;
        if (event == nullptr)
            return nullptr;
        Zor_value* value = event->get_value();
        if (auto* n = dynamic_cast<Basic_node_reference*>(value))
            n->node = static_cast<zor_node_rec*>(item);
        else if (auto* o = dynamic_cast<Basic_object_reference*>(value))
            o->object = static_cast<Zor_object*>(item);
        else if (auto* a = dynamic_cast<Basic_action_reference*>(value))
            a->action = static_cast<Zor_action*>(item);
        else if (auto* g = dynamic_cast<Basic_zor_group_rec_ref*>(value))
            g->group = static_cast<Zor_group_rec*>(item);
        return event;
    }
};

class Connect_create_host : public Dia_create_host_interface {
public:
    zor_boolean exec_cursor_on() override { return glob_system_globals().get_execcursor_on(); }
    // Choosing an action group preselects its first entry.
    zor_boolean preselection_on() override { return glob_system_globals().get_first_entry_default(); }
};

class Connect_value_events : public Dia_value_events_interface {
public:
    zor_boolean select_coordinates(Zor_event* event, zor_viewport_coord* first, zor_viewport_coord* second) override
    {
        const auto* selection =
            dynamic_cast<const Basic_selection_rec*>(event != nullptr ? event->get_value() : nullptr);
        if (selection == nullptr)
            return false;
        if (first != nullptr)
            *first = selection->press;
        if (second != nullptr)
            *second = selection->release;
        return true;
    }
    Zor_group_rec* group_of(Zor_value* value) override { return dynamic_cast<Basic_group_rec*>(value); }
    zor_node_list_rec* group_pick_types(Zor_value* value) override
    {
        auto* group = dynamic_cast<Basic_group_rec*>(value);
        if (group == nullptr)
            return nullptr;
        return group->initial_sel_types != nullptr ? group->initial_sel_types : group->allowed_types;
    }
};

} // namespace

void basic_connect_dialog()
{
    static Connect_event_data data;
    static Connect_create_host host;
    static Connect_value_events events;
    dia_install_event_data(&data, basic_connect_owner);
    dia_install_create_host(&host, basic_connect_owner);
    dia_install_value_events(&events, basic_connect_owner);
}
