#pragma once

// Interruptible operations and the STOP button.
//
// While at least one long operation runs (a redraw, a model load, a zoom, a
// locator search) the frame's stop window is shown and the operation polls
// `dia_stop_requested`. Nobody dispatches X events meanwhile, so the poll
// looks into the X queue itself, at most once every poll_period + 1 polls,
// and takes only what concerns it: a click on the stop window, and during a
// screen redraw an arrow key or a right click in a viewport, which is put
// back so that the event loop still handles it.
//
// Reasons are event nodes of the basic module, one per kind of operation;
// a stop request runs the EXECUTE of the reasons it stops. An operation of
// a kind that already runs does not nest.

#include "dbm/dbm_defs.h"
#include "dbm/dbm_nodelist.h"
#include "runtime/zor_interfaces.h"

#include <X11/Intrinsic.h>

#include <functional>

struct Dia_stop_control {
    zor_node_list_rec* reasons = nullptr;
    int depth = 0;
    int poll_count = 0;
    int poll_period = 150;
    zor_boolean interrupted = false;
    zor_boolean shown = false;
    zor_boolean viewport_input_stops = false;
};

// The process-wide controller.
Dia_stop_control& dia_stop_control();

void dia_stop_begin(Dia_stop_control& control, zor_node_rec* reason);
void dia_stop_end(Dia_stop_control& control, zor_node_rec* reason);
zor_boolean dia_stop_requested(Dia_stop_control& control, zor_node_rec* reason);
// The same, the reason found only by a poll that looks into the X queue:
// finding a reason by its name costs more than most polls.
zor_boolean dia_stop_requested(Dia_stop_control& control, const std::function<zor_node_rec*()>& find_reason);
void dia_stop_request(Dia_stop_control& control, zor_node_rec* reason);
// Frees the reason list and clears the rest but the depth.
void dia_stop_reset(Dia_stop_control& control);

void dia_show_stop_button();
void dia_hide_stop_button();
// A check for a click on the STOP button without a controller.
zor_boolean dia_stop_button_pressed();

// The frame's stop window (null: no STOP button) and the reason whose
// operation is a redraw, which a viewport's arrow keys and right clicks
// interrupt when it draws to the screen.
void dia_set_stop_window(Widget window);
// The same for the frame's icon window, whose highlight then shows the
// button pressed from the click a poll takes until the button is hidden.
class Zor_icon_window;
void dia_set_stop_icon_window(Zor_icon_window* window);
void dia_set_draw_reason(zor_node_rec* reason);

// Installs (or removes) the controller as the answer to the long operations
// of the lower layers (runtime/zor_stop.h); dia_install_interfaces does it.
void dia_install_stop(bool on);

// What the dialog asks of the output drivers: whether the current driver
// draws to the screen. The default (no drivers) answers false; the dialog's
// start-up (dia_install_interfaces) installs the drivers' answer.
class Dialog_output_interface {
public:
    static constexpr const char* interface_name = "dialog output";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Dialog_output_interface() = default;
    virtual zor_boolean current_output_is_screen() { return false; }
};
Dialog_output_interface& dialog_output();
Dialog_output_interface* dialog_install_output(Dialog_output_interface* output, const char* owner);
