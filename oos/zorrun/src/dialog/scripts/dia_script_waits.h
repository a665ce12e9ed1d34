#pragma once

// What the script bindings ask of the dialog manager while the script
// waits: a click in a viewport, the pointer's last position, a position
// argument read as a viewport coordinate, the selections (at a position or
// in a rectangle without interaction, one object, several, by name), the
// edit dialog of one object, one parameter asked for a script's "$", the
// comment line, the parameter column, the current action, and the highlighting of
// objects. The class sits below the dialog's interface for
// scripts (state/dia_interfaces.cpp), which adds the model operations.

#include "pcl/pcl_hooks.h"

class Dia_script_waits : public Pcl_dialog_interface {
public:
    zor_boolean pick_mouse(int* x, int* y, Zor_object** view) override;
    zor_boolean peek_cursor(int* x, int* y, Zor_object** view) override;
    zor_boolean read_viewport_coord(Kex_symbol_rec* cell, zor_viewport_coord* coord) override;
    zor_boolean select_single(zor_node_list_rec* types, const zor_viewport_coord* at, Zor_object** picked,
                              zor_pick_coord* coord) override;
    zor_boolean select_group(zor_node_list_rec* types, const zor_viewport_coord* corners, Zor_object* layer,
                             Zor_group_rec* group, zor_pick_coord* coord) override;
    zor_boolean select_multiple(zor_node_rec* node, zor_node_list_rec* types, Zor_group_rec* group) override;
    zor_boolean select_by_name(zor_node_rec* type, Zor_group_rec* group) override;
    void edit_object_dialog(Zor_object* object) override;
    void comment_line(const char* text) override;
    void refresh_param_column() override;
    zor_boolean ask_parameter(Zor_par* par, zor_node_rec* node, Zor_action* action, Zor_object* object) override;
    Zor_action* current_action() override;
    void highlight_object(Zor_object* object) override;
    void show_object_after_change(Zor_object* object) override;
};

// A drag of at most this many pixels in x and in y counts as a click.
inline constexpr double dia_click_tolerance = 5;
