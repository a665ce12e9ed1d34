#pragma once

// The display side of the module's objects (Basic_display_interface). A
// shown view whose layer list changes has its window follow it.

#include "basic_core/s_display.h"

class Basic_display_side : public Basic_display_interface {
public:
    int viewport_number(const Zor_viewport_window* viewport) override;
    zor_node_rec* viewport_type(const Zor_viewport_window* viewport) override;
    zor_boolean drawing_on() override;
    zor_boolean monochrome(const Zor_viewport_window* viewport) override;
    void select_highlight_colour(Zor_viewport_window* viewport, zor_boolean erase) override;
    Zor_object* shown_view(const Zor_viewport_window* viewport) override;
    void remove_graphics(Zor_object* object) override;
    void reeval_or_draw_first_time(Zor_object* object) override;
    void name_changed(Zor_object* object) override;
    void view_changed(Zor_object* view, Zor_value* old_record) override;
    void view_renamed(Zor_object* view) override;
    void view_destroyed(Zor_object* view) override;
    void object_type_added(zor_node_rec* type) override;
};
