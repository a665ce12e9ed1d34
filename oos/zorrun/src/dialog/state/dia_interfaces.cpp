/*
 * Connects the dialog to the script bindings, the object system, the frame and the output through
 * small adapter classes, which mostly forward each call to a dia_ or gra_ function.
 * dia_install_interfaces registers one static object of each adapter and switches on the dialog's
 * other hooks; dia_uninstall_interfaces takes them back by passing null or false. Calls therefore
 * arrive through the interfaces and end in the shared dialog state or the graphics, while the
 * adapters themselves keep next to no state. The cancel callback posts its event to the frame's
 * message queue instead of acting directly.
 */
#include "dialog/dia_delete.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_layer.h"
#include "dialog/dialog.h"
#include "dialog/dia_value.h"
#include "scripts/dia_script_waits.h"
#include "dialog/dia_edit.h"
#include "dialog/dia_script_attributes.h"
#include "dialog/dia_stop.h"
#include "dialog/dia_fault_box.h"

#include "dbm/dbm_hooks.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_node.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "frame/bro_hooks.h"
#include "frame/eve_messages.h"
#include "frame_popups/for_popups.h"
#include "frame/frame_hooks.h"
#include "frame_popups/mot_dialogs.h"
#include "frame/g_strategy.h"
#include "grs/grs.h"
#include "runtime/fut.h"

#include <cstring>

// What the script bindings ask of the dialog manager, as far as the dialog
// state, its registries and its graphics answer it; the rest keeps the
// batch behaviour.

namespace {

class Dialog_for_scripts : public Dia_script_waits {
public:
    zor_boolean gui_ready() override { return dia_is_gui_ready(); }
    zor_boolean search_par_pick_pos(Zor_par* par, zor_pick_coord* coord) override
    {
        return dia_search_par_pick_pos(par, coord);
    }
    // Looks at the pending event before taking it: only an event whose node has the wanted name is
    // accepted, and for another name the method returns false without accepting it.
    zor_boolean consume_pending_event(const char* name) override
    {
        if (!dia_has_event() || name == nullptr)
            return false;
        Zor_event* pending = dia_poll_event();
        const zor_node_rec* node = pending != nullptr ? pending->get_node() : nullptr;
        if (node == nullptr || node->name == nullptr || std::strcmp(node->name, name) != 0)
            return false;
        dia_accept_event();
        return true;
    }

    void remove_object_graphics(Zor_object* object) override
    {
        // In batch mode there are no graphics to change, and an object whose graphic state is
        // marked is passed over. restore_object_graphics has the same condition, so both calls of
        // a remove and restore pair skip such an object.
        if (!fut_batch && !gra_is_marked(object->graphic_state()))
            dia_gra_remove_object_if_drawable(object);
    }
    void restore_object_graphics(Zor_object* object) override
    {
        if (!fut_batch && !gra_is_marked(object->graphic_state()))
            gra_restore_object_or_draw_object_first_time(object, &reason);
    }
    void layer_change_graphics(Zor_object* object, Zor_object* old_layer, Zor_object* new_layer) override
    {
        // Only batch mode is checked here; a marked graphic state does not hold back a layer
        // change.
        if (!fut_batch)
            gra_layer_change(object, old_layer, new_layer, &reason);
    }
    void close_and_draw_object(Zor_object* object) override { dia_close_and_draw_object(object); }
    void uneval_object_graphics(Zor_object* object, zor_boolean full) override
    {
        dia_uneval_object_graphics(object, full);
    }
    void draw_object_first_time(Zor_object* object) override { dia_draw_object_first_time(object); }
    int set_active_layer(Zor_basket_rec* basket) override { return dia_set_active_layer(basket); }
    zor_boolean select_simple_value(zor_node_rec* node, Zor_value* value, const char* title,
                                    zor_boolean title_given) override
    {
        // The answer comes back through ok, which starts as false so that a dialog that never sets
        // it counts as not answered.
        zor_boolean ok = false;
        dia_sub_select_simple_value(node, value, &ok, title, title_given);
        return ok;
    }
    // A removed action's victims and products, each walk under one marker.
    void uneval_victims(const std::vector<Zor_object*>& victims) override
    {
        // Declared outside the loop so that all victims share it. reeval_victims makes a marker of
        // its own, so its walk does not depend on marks set during this one.
        Dbm_scoped_marker marker;
        for (Zor_object* v : victims)
            dia_uneval_object_graphics(v, true, marker.get());
    }
    void reeval_victims(const std::vector<Zor_object*>& victims) override
    {
        Dbm_scoped_marker marker;
        for (Zor_object* v : victims)
            dia_reeval_object_graphics(v, false, true, marker.get());
    }
    // The callee gets the address of this method's own copy of the pointer, so a change it makes
    // to the pointer does not reach the caller.
    void remove_product(Zor_object* product) override { dia_remove_graphics_and_mark_deleted(&product); }
    // A "$" argument: the parameter asked nested in whatever runs.
    zor_boolean ask_parameter(Zor_par* par, zor_node_rec* node, Zor_action* action, Zor_object* object) override
    {
        zor_boolean ok = false;
        // The dialog works on the action's node when an action is given, and on a null node
        // otherwise.
        Zor_par* asked =
            dia_sub_uda_par_dialog(action, object, action != nullptr ? action->get_node() : nullptr, node, &ok);
        // The dialog may answer with a parameter other than par; its content is then copied so
        // that the caller finds the answer in the parameter it passed. When both are the same
        // there is nothing to copy, and a null par still gives true if something was answered.
        if (ok && asked != nullptr && asked != par && par != nullptr)
            dbm_copy_par(par, asked);
        return ok && asked != nullptr;
    }

private:
    // The graphics calls take the address of a plain void pointer, so this has to be a modifiable
    // member, and the cast removes the const of dbm_no_reason. The shared reason itself must not
    // be written through it.
    void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
};

// Where the output drivers draw: a screen redraw is one that a viewport's
// arrow keys and right clicks stop.
class Dialog_for_output : public Dialog_output_interface {
public:
    zor_boolean current_output_is_screen() override { return grs_output_to_screen; }
};

// The graphics of the object system's changes, and where it stands.
class Dialog_for_object_system : public Dbm_display_interface {
public:
    void uneval_object(Zor_object* object) override { dia_gra_uneval_object(object); }
    void reeval_object(Zor_object* object) override { dia_gra_reeval_object_if_drawable_and_not_deleted(object); }
    // The family calls go through the dia_ functions with their full argument set, whereas the two
    // object calls above go straight to the graphics of the one object.
    void uneval_family(Zor_object* object) override { dia_uneval_object_graphics(object, true); }
    void reeval_family(Zor_object* object) override { dia_reeval_object_graphics(object, false, true); }
    void set_executing_action(Zor_action* action) override { dia_set_evaluating_action(action); }
    void set_active_layer(Zor_basket_rec* basket) override { dia_set_active_layer(basket); }
    void copy_par_pick_pos(Zor_par* source, Zor_par* destination) override
    {
        zor_pick_coord coord;
        // coord has no value of its own until the search succeeds, so it is read only then; a
        // source without a pick position leaves the destination as it was.
        if (dia_search_par_pick_pos(source, &coord))
            dia_push_par_pick_pos(destination, coord);
    }
};

// The frame's popups: the status line and the STOP button.
class Dialog_for_popups : public For_dialog_interface {
public:
    void status_line(const char* text) override
    {
        // Until the dialog windows exist, the text goes to the interface's default implementation
        // instead of being dropped by dia_show_prompt.
        if (dia_is_gui_ready())
            dia_show_prompt(text, false);
        else
            For_dialog_interface::status_line(text);
    }
    void show_stop_button(bool on) override
    {
        if (on)
            dia_show_stop_button();
        else
            dia_hide_stop_button();
    }
    bool stop_pressed() override { return dia_stop_button_pressed(); }
    // Nested work counts by depth: 1 and 3 both answer true, and only 0 means that nothing
    // interruptible runs.
    bool interruptible_running() override { return dia_stop_control().depth > 0; }
};

// The layer dialogs' Cancel: the dialog's cancel event.
class Dialog_for_layer_dialogs : public Mot_layer_interface {
public:
    // The callback ignores its three arguments, so nulls are enough outside a widget's callback.
    void cancel() override { dia_cancel_form_cb(nullptr, nullptr, nullptr); }
};

// Whether the dialog windows exist, for the strategy's complaints.
class Dialog_for_strategy : public Frame_strategy_interface {
public:
    zor_boolean gui_ready() override { return dia_is_gui_ready(); }
};

} // namespace

Pcl_dialog_interface& dia_dialog_interface()
{
    // Created on the first call and the same object ever after, so a caller of this function and
    // the installed script interface share one adapter.
    static Dialog_for_scripts scripts;
    return scripts;
}

void dia_install_interfaces()
{
    // Static because the installers receive bare addresses that are used long after this function
    // has returned.
    static Dialog_for_output output;
    static Dialog_for_strategy strategy;
    static Dialog_for_object_system object_system;
    static Dialog_for_popups popups;
    static Dialog_for_layer_dialogs layer_dialogs;
    pcl_install_dialog(&dia_dialog_interface(), "dialog");
    dbm_install_display(&object_system, "dialog");
    for_install_dialog(&popups, "dialog");
    mot_install_layer(&layer_dialogs, "dialog");
    frame_install_browser(&dia_browser_interface(), "dialog");
    frame_install_strategy(&strategy, "dialog");
    dialog_install_output(&output, "dialog");
    dia_install_event_translation();
    dia_install_kex_host(true);
    dia_install_script_attributes(true);
    dia_install_stop(true);
    dia_install_fault_box(true);
}

// The adapters are static and outlive this call; only the registrations go, so
// dia_install_interfaces can be called again later.
void dia_uninstall_interfaces()
{
    pcl_install_dialog(nullptr, nullptr);
    dbm_install_display(nullptr, nullptr);
    frame_install_strategy(nullptr, nullptr);
    dialog_install_output(nullptr, nullptr);
    frame_install_dialog(nullptr, nullptr);
    for_install_dialog(nullptr, nullptr);
    mot_install_layer(nullptr, nullptr);
    frame_install_browser(nullptr, nullptr);
    dia_install_kex_host(false);
    dia_install_script_attributes(false);
    dia_install_stop(false);
    dia_install_fault_box(false);
}

void dia_cancel_form_cb(Widget, XtPointer, XtPointer)
{
    // Posts nothing when the event node is not found or no event can be made from it.
    if (zor_node_rec* node = search_event("cancel_event"))
        if (Zor_event* event = dbm_new_event(node))
            eve_own_message(event);
}
