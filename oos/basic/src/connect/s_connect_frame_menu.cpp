// The menus' questions to the basic module: the events that make the
// dialog manager edit an object, and what the quit dialog needs to fill the
// module's save actions (the saved model, layer or definition, the boolean
// switches, the settings' save-unevaluated switch).

#include "s_connect.h"

#include "basic_core/v_uda_rec.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_layer_ref.h"
#include "basic_records/v_model_ref.h"
#include "basic_records/v_node_reference.h"
#include "basic_records/v_sys_globals.h"
#include "basic_records/v_udot_ref.h"
#include "basic_records/v_zor_group_rec_ref.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "dialog/dia_mode_dialogs.h"
#include "frame_menu/dui_menu.h"
#include "frame_menu/quit_hooks.h"

namespace {

Zor_event* node_event(zor_node_rec* event_node, zor_node_rec* node)
{
    Zor_event* event = dbm_new_event(event_node);
    if (auto* reference = dynamic_cast<Basic_node_reference*>(event != nullptr ? event->get_value() : nullptr))
        reference->node = node;
    return event;
}

class Connect_menu_dialog : public Frame_menu_dialog_interface {
public:
    zor_boolean active_obj(Zor_object* object, zor_node_rec** group, zor_node_rec** type) override
    {
        if (object == nullptr || group == nullptr || type == nullptr)
            return false;
        *group = *type = nullptr;
        dia_get_active_obj(object->get_main_type(), group, type);
        return *group != nullptr || *type != nullptr;
    }
    Zor_event* make_edit_event() override { return dbm_new_event(&n_basic_edit_event); }
    Zor_event* make_objgr_event(zor_node_rec* group) override { return node_event(&n_basic_objgr_event, group); }
    Zor_event* make_object_event(zor_node_rec* type) override { return node_event(&n_basic_object_event, type); }
    // The event frees the group with itself; without an event that can
    // hold it the caller keeps the group.
    Zor_event* make_group_event(Zor_group_rec* group) override
    {
        Zor_event* event = dbm_new_event(&n_basic_zor_group_rec_even);
        auto* reference = dynamic_cast<Basic_zor_group_rec_ref*>(event != nullptr ? event->get_value() : nullptr);
        if (reference == nullptr) {
            delete event;
            return nullptr;
        }
        reference->take(std::unique_ptr<Zor_group_rec>(group));
        return event;
    }
};

class Connect_quit : public Frame_quit_interface {
public:
    zor_boolean save_unevaluated() override { return glob_system_globals().get_save_unevaluated(); }
    // A model or external layer by its user object, a user-defined action
    // or object type by its node.
    zor_boolean set_saved_element(Zor_value* value, Zor_object* model, zor_node_rec* definition) override
    {
        if (model == nullptr) {
            if (auto* a = dynamic_cast<Basic_uda_ref*>(value); a != nullptr && definition != nullptr) {
                a->node = definition;
                return true;
            }
            if (auto* t = dynamic_cast<Basic_udot_ref*>(value); t != nullptr && definition != nullptr) {
                t->node = definition;
                return true;
            }
            return false;
        }
        if (auto* m = dynamic_cast<Basic_model_ref*>(value)) {
            m->model = model;
            return true;
        }
        if (auto* l = dynamic_cast<Basic_layer_ref*>(value)) {
            l->layer = model;
            return true;
        }
        return false;
    }
    Zor_value* new_boolean(zor_boolean on) override
    {
        auto* value = dynamic_cast<Basic_boolean*>(dbm_new_value(&n_basic_boolean));
        if (value != nullptr)
            value->data = on;
        return value;
    }
};

} // namespace

void basic_connect_frame_menu()
{
    static Connect_menu_dialog dialog;
    static Connect_quit quit;
    frame_install_menu_dialog(&dialog, basic_connect_owner);
    frame_install_quit(&quit, basic_connect_owner);
}
