/*
 * Declares the class through which command code acts on viewport windows without depending on how
 * they are drawn or placed. Callers name a viewport by pointer, found for instance by number or as
 * the current one, and pass it to the view, window and display operations.
 */
#pragma once

// The viewports' side of the view, zoom, viewport and display commands
// (Basic_view_ui_interface).

#include "basic_core/s_view_ui.h"

// The class has no data members, so an operation works from its arguments and program-wide state.
// With override on each method, a changed signature in the interface stops the build here.
class Basic_display_view_ui : public Basic_view_ui_interface {
public:
    zor_boolean is_2d(Zor_viewport_window* viewport) override;
    zor_boolean is_3d(Zor_viewport_window* viewport) override;
    zor_boolean size(Zor_viewport_window* viewport, double* w, double* h) override;
    // The array sizes are documentation: world arrives as a plain pointer, so the caller must
    // supply room for three doubles, and the compiler does not check it.
    void viewport_to_world(Zor_viewport_window* viewport, double px, double py, double world[3]) override;
    void world_to_viewport(Zor_viewport_window* viewport, const double world[3], double* px, double* py) override;
    Zor_viewport_window* current_viewport() override;
    Zor_viewport_window* viewport_of_number(int number) override;

    // These return nothing, so a caller gets no word here of a change that could not be made.
    void zoom(Zor_viewport_window* viewport, double factor) override;
    void pan(Zor_viewport_window* viewport, double dx, double dy) override;
    void rotate(Zor_viewport_window* viewport, double about_x, double about_y, double about_z) override;
    void reset_view(Zor_viewport_window* viewport) override;
    void set_view(Zor_viewport_window* viewport, const Basic_view_box& box) override;
    void redraw(Zor_viewport_window* viewport) override;
    void show_view(Zor_viewport_window* viewport, Zor_object* view) override;
    Zor_viewport_window* replace_viewport(Zor_viewport_window* viewport, Zor_object* view) override;
    void process_pending_events() override;

    zor_boolean open_from_rectangle(const Basic_selection_rec& pos, Zor_object* view) override;
    zor_boolean open_propor(Zor_object* view, double x, double y, double w, double h) override;
    zor_boolean default_rectangle(Basic_selection_rec* pos) override;
    zor_boolean is_movable(Zor_viewport_window* viewport) override;
    zor_boolean move(Zor_viewport_window* viewport, const Basic_selection_rec& position) override;
    // Takes a rectangle but no viewport, so the caller cannot choose the window through the
    // arguments.
    void resize(const Basic_selection_rec& pos) override;
    void close(Zor_viewport_window* viewport) override;
    void raise_or_lower(Zor_viewport_window* viewport, zor_boolean front) override;
    zor_boolean split(Zor_viewport_window* viewport, zor_boolean vertical, double position, Zor_object* view) override;
    void redefine_propor(Zor_viewport_window* viewport, double left, double top, double width,
                         double height) override;
    void set_mdi_state(Zor_viewport_window* viewport, Basic_mdi_state state) override;

    zor_boolean open_on_display(const char* display, Zor_object* view) override;
    zor_boolean close_display(Zor_viewport_window* viewport) override;

    zor_boolean ready_for_snapshot(Zor_viewport_window* viewport) override;
    zor_boolean write_snapshot(Zor_viewport_window* viewport, int x, int y, int w, int h,
                               const std::string& path) override;
};
