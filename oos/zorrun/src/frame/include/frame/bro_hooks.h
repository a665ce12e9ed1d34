#pragma once

// What the column windows and the structure browser need of the dialog
// manager and the basic module. The base is the behaviour of a program
// without them (batch): no current object, type or action, no anchor, and
// no event is made.

#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

#include <X11/Intrinsic.h>

#include <vector>

class Zor_action;
class Zor_object;
struct zor_node_rec;

// What the user is doing besides the current action: a name, tooltip or
// layer dialog is open, an indirect selection runs, or the browser is
// walked to pick a property, parameter or result for a user definition.
constexpr int udot_popup_no = 0;
constexpr int udot_popup_set_prop = 1;
constexpr int uda_popup_no = 0;
constexpr int uda_popup_set_par = 1;
constexpr int uda_popup_set_result_obj = 2;
struct Bro_dialog_flags {
    zor_boolean in_set_name = false;
    zor_boolean in_set_tooltip = false;
    zor_boolean in_layer = false;
    zor_boolean select_indirect = false;
    int udot_browse_reason = udot_popup_no;
    int uda_browse_reason = uda_popup_no;
};

// The basic module's event classes that the browser posts.
enum class Bro_event {
    prop_or_par,
    star_next,
    star_ok,
    enum_field,
    act_rec,
    recurs_act,
    act_or_obj,
    action,
    actgr,
    star_redefine,
    star_insert,
    star_append,
    star_delete,
    star_first,
    star_last,
    star_prev,
    add_object,
    remove_object,
    objgr,
    menu,
    unhide_menu,
    unhide_objgrp,
};
// The class name of an event ("Basic_prop_or_par_event" ...).
const char* bro_event_class_name(Bro_event event);

class Frame_browser_interface {
public:
    static constexpr const char* interface_name = "frame browser";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Frame_browser_interface() = default;

    // The dialog manager's state.
    virtual Zor_object* current_object() { return nullptr; }
    virtual zor_node_rec* current_object_node() { return nullptr; }
    virtual zor_node_rec* current_action_node() { return nullptr; }
    virtual zor_node_rec* anchor_node() { return nullptr; }
    virtual void set_anchor_node(zor_node_rec* /*node*/) {}
    // The object types chosen for deletion.
    virtual std::vector<zor_node_rec*> del_obj_types() { return {}; }
    virtual Zor_action* current_action() { return nullptr; }
    virtual zor_node_rec* current_action_group_node() { return nullptr; }
    // The parameter, property or objval asked for now.
    virtual zor_node_rec* current_par_node() { return nullptr; }
    virtual Bro_dialog_flags dialog_flags() { return {}; }
    virtual zor_boolean is_lock_action(Zor_action* /*action*/) { return false; }
    // Whether the definition record of a user-defined action has its KEX file.
    virtual zor_boolean uda_has_kex_file(zor_node_rec* /*node*/) { return false; }

    // The popup menu nodes' special records: the sensitive flag of an
    // element, the Motif popup built from the node (null: none), and the
    // user callback of the menu's special record when it has one.
    virtual void popup_set_sensitive(zor_node_rec* /*menu*/, const char* /*element*/, zor_boolean /*on*/) {}
    virtual Widget popup_create(zor_node_rec* /*menu*/, Widget /*parent*/) { return nullptr; }
    virtual void popup_call_user_callback(zor_node_rec* /*menu*/) {}
    // Switches a whole popup menu node on or off.
    virtual void popup_set_menu_sensitive(zor_node_rec* /*menu*/, zor_boolean /*on*/) {}
    // Adds the node's elements to a popup made by the caller; answers it.
    virtual Widget popup_fill(zor_node_rec* /*menu*/, Widget /*parent*/, Widget popup) { return popup; }

    // Object groups and menus of the dialog: the current ones, the explicit
    // object groups in the dialog's order (first to last, no wrapping), and
    // the explicit menus of one kind (temporary or ordinary) in order.
    virtual zor_node_rec* current_object_group_node() { return nullptr; }
    virtual zor_node_rec* current_menu_node() { return nullptr; }
    virtual std::vector<zor_node_rec*> explicit_object_groups() { return {}; }
    virtual std::vector<zor_node_rec*> explicit_menus(zor_boolean /*temporary*/) { return {}; }

    // Makes an event of the class carrying the item (a node, an action or an
    // object) and posts it to the own window; false when none was made.
    virtual zor_boolean post_event(Bro_event /*event*/, void* /*item*/) { return false; }

    // The prompt of a node that a user definition made (its definition's
    // KEX file answers it); false when there is none. `column_name` is the
    // name of the column window asking.
    virtual zor_boolean user_definition_prompt(const char* /*column_name*/, zor_node_rec* /*node*/,
                                               char** /*prompt*/)
    {
        return false;
    }
};
Frame_browser_interface& frame_browser();
Frame_browser_interface* frame_install_browser(Frame_browser_interface* browser, const char* owner);
