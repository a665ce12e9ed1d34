#pragma once

// The module's answer to what definition mode needs of the frame
// (Basic_ud_frame_interface): the menu entries of the eight definition
// buttons, the master's window and its preview, the load rule's hint.

#include "basic_core/s_ud_frame.h"

class Basic_display_ud_frame : public Basic_ud_frame_interface {
public:
    void set_button(bool udot, Basic_ud_button button, bool enabled) override;
    void* open_master_window(Zor_object* model, double left, double top, double right, double bottom) override;
    void keep_master_preview(Zor_object* model, void* window) override;
    void close_master_window(void* window) override;
    void post_prop_or_par_event(zor_node_rec* node) override;
    void redraw_model_windows(Zor_object* model) override;
    void apply_vis_specs(zor_node_rec* type) override;
    void show_action_group_entries(zor_node_rec* marked) override;
    void rebuild_command_columns() override;
};
