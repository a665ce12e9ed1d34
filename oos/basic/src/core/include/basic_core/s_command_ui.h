#pragma once

// What the module's model commands need of the display and the dialog
// manager beyond the script bindings: the windows of a model, the viewport
// scheme of a new model, the file dialog of a save question and the events
// the commands post to the program's own window. The display side installs
// its implementation; the base is the batch behaviour (no windows, no
// dialog, nothing posted).

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

class Zor_viewport_window;

class Basic_command_ui_interface {
public:
    static constexpr const char* interface_name = "basic commands ui";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Basic_command_ui_interface() = default;

    // The windows of a model that was just loaded: one window on the model
    // when asked (or when exactly one stored window waits), otherwise the
    // stored windows at their places.
    virtual void open_model_windows(Zor_object* /*model*/, zor_boolean /*one_window*/) {}
    // One window on the model (its first view, else a new one) at the
    // rectangle of the work area given as fractions of it; the window, or
    // none when none was made (ten are open: the display's message).
    virtual Zor_viewport_window* open_model_window_at(Zor_object* /*model*/, double /*left*/, double /*top*/,
                                                      double /*width*/, double /*height*/)
    {
        return nullptr;
    }
    // Closes every viewport window that shows a view of the model and
    // forgets the view remembered for it.
    virtual void close_model_viewports(Zor_object* /*model*/) {}
    // Whether a viewport window shows a view of the model.
    virtual zor_boolean model_in_viewport(Zor_object* /*model*/) { return false; }
    // Whether a viewport window shows the view object.
    virtual zor_boolean view_in_viewport(Zor_object* /*view*/) { return false; }
    // Opens the viewport scheme (a field of "vp_scheme") on a new model;
    // without a display there is nothing to open.
    virtual zor_boolean create_viewport_scheme(Zor_object* /*model*/, zor_node_rec* /*scheme*/) { return true; }
    // Asks for a file name in a sub-dialog on the value; false when the
    // user cancelled (batch: there is no one to ask).
    virtual zor_boolean ask_file_name(Zor_value* /*file_name*/) { return false; }
    // The model's preview image from its viewport window, before a save.
    virtual void take_model_preview(Zor_object* /*model*/) {}
    // The objects of the model that are drawn marked are drawn unmarked.
    virtual void unmark_model(Zor_basket_rec* /*model*/) {}
    // The dialog's parameter window shows the parameters again.
    virtual void redraw_parameter_window() {}
    // The dialog's flag that fits the next form to its content; answers
    // the previous value.
    virtual zor_boolean set_fit_form_to_content(zor_boolean /*on*/) { return false; }
    // The cancel event and the cancel-action event, posted to the program's
    // own window, and the wait for a posted select event.
    virtual void post_cancel_event() {}
    virtual void post_cancel_action_event() {}
    // The pseudo temporary action event of the action, posted to the
    // program's own window: the dialog runs a nested create dialog of the
    // action next.
    virtual void post_temporary_action(zor_node_rec* /*action*/) {}
    // The star position event carrying the object, posted to the program's
    // own window: the dialog's repetition goes to the entry that holds it.
    // False when nothing was posted.
    virtual zor_boolean post_star_position(Zor_object* /*object*/) { return false; }
    virtual void wait_for_select_event() {}
    // Handles pending window events while a KEX program runs.
    virtual void flush_events_for_kex() {}
    // Before a model's objects go: the dialog forgets those it remembers
    // (the last created object, the object under redefinition, the
    // evaluating action, a pending event that carries one of them, the
    // selector's current object and the members of its current selection).
    virtual void forget_model(Zor_basket_rec* /*model*/) {}
};

Basic_command_ui_interface& basic_command_ui();
// Installs the display side's implementation (null puts the batch default
// back); answers the one installed before.
Basic_command_ui_interface* basic_install_command_ui(Basic_command_ui_interface* ui, const char* owner);
