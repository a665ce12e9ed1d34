#pragma once

// What the module's event handlers need of the dialog manager and the
// frame: the nested create dialogs, the hold and temporary dialogs, the STOP
// of running operations, the optional parameters of the dialog, the redraw
// of the viewports and of one window, the file chosen from the recent
// files, the icon-bar actions and the program's own event queue. The
// display side (the connecting library) installs its implementation; the
// batch default has no dialog: nested dialogs fail, events posted are
// dropped and the rest does nothing.

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

class Kex_symbol_rec;

class Basic_event_dialog_interface {
public:
    static constexpr const char* interface_name = "basic event dialog";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Basic_event_dialog_interface() = default;

    // The create dialog of an action type or an object type run nested; true
    // when it was confirmed.
    virtual zor_boolean sub_create_action(zor_node_rec*) { return false; }
    virtual zor_boolean sub_create_object(zor_node_rec*) { return false; }
    virtual void toggle_hold() {}
    virtual void temp_dialog() {}
    // Tells every running interruptible operation to stop.
    virtual void stop_interrupt() {}
    // Switches an optional parameter of the dialog on or off.
    virtual void switch_optional(zor_node_rec*, zor_boolean) {}
    // Every viewport drawn again, with the redraw icon highlighted meanwhile.
    virtual void redraw_all() {}
    // A window (of a window reference) cleared and drawn again.
    virtual void refresh_window(void*) {}
    // The open icon: a file chosen from the recent files when one waits,
    // else the icon's action.
    virtual void open_icon() {}
    // The icon of the icon bar that posts this event does its command, as
    // when it is pressed.
    virtual void icon_action(zor_node_rec* /*event*/) {}
    // Undoes the last view change of the one viewport that shows the active
    // model, or asks for the viewport in the undo's dialog.
    virtual void zoom_undo() {}
    // The viewports' busy cursor on or off.
    virtual void busy_cursor(zor_boolean) {}
    // The script value of a menu of the menu programs (a function key
    // defined for it passes it to its procedure); the base leaves the cell.
    virtual void menu_script_value(void* /*menu*/, Kex_symbol_rec* /*cell*/) {}
    // The action group last shown as the user ruler (saved with the
    // configuration); none without a ruler.
    virtual zor_node_rec* last_user_ruler() { return nullptr; }
    // The dialog accepts the event from now on (its input mask).
    virtual void accept_event(zor_node_rec*) {}
    // Posts the event to the program's own queue, which takes it over; the
    // base deletes it.
    virtual void post_event(Zor_event* event);
};

Basic_event_dialog_interface& basic_event_dialog();
// Null puts the base back; answers the one installed before.
Basic_event_dialog_interface* basic_install_event_dialog(Basic_event_dialog_interface* dialog, const char* owner);
