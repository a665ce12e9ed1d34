#pragma once

// What the script bindings ask of the dialog manager while the script
// waits: a click in a viewport, the pointer's last position, a position
// argument read as a viewport coordinate, the current action, and the
// highlighting of objects. The class sits below the dialog's interface for
// scripts (state/dia_interfaces.cpp), which adds the model operations.

#include "pcl/pcl_hooks.h"

class Dia_script_waits : public Pcl_dialog_interface {
public:
    zor_boolean pick_mouse(int* x, int* y, Zor_object** view) override;
    zor_boolean peek_cursor(int* x, int* y, Zor_object** view) override;
    zor_boolean read_viewport_coord(Kex_symbol_rec* cell, zor_viewport_coord* coord) override;
    Zor_action* current_action() override;
    void highlight_object(Zor_object* object) override;
    void show_object_after_change(Zor_object* object) override;
};

// A drag of at most this many pixels in x and in y counts as a click.
inline constexpr double dia_click_tolerance = 5;
