#pragma once

// The module's answers to what its model commands and view records need of
// the viewports and the dialog (Basic_command_ui_interface,
// Basic_view_window_interface).

#include "basic_core/s_command_ui.h"
#include "basic_core/s_view_windows.h"

class Zor_event;

// The model's first view that is not deleted, else none.
Zor_object* basic_first_view_of(Zor_object* model);
// A viewport on the model (its first view, else a new one) at fractions of
// the work window, made without journal statements; none when none was
// made.
Zor_viewport_window* basic_open_model_window_at(Zor_object* model, double left, double top, double width,
                                                double height);
// The event posted to the program's own window; none when there is no
// receiver to take it (the event is then freed).
Zor_event* basic_post_own_event(Zor_event* event);

// Journaling stops for the scope and goes on as it was: windows a command
// opens are the command's, no statements of their own.
class Basic_journal_paused {
public:
    Basic_journal_paused();
    ~Basic_journal_paused();
    Basic_journal_paused(const Basic_journal_paused&) = delete;
    Basic_journal_paused& operator=(const Basic_journal_paused&) = delete;

private:
    bool was_on_;
};

class Basic_display_command_ui : public Basic_command_ui_interface {
public:
    void open_model_windows(Zor_object* model, zor_boolean one_window) override;
    Zor_viewport_window* open_model_window_at(Zor_object* model, double left, double top, double width,
                                              double height) override;
    void close_model_viewports(Zor_object* model) override;
    zor_boolean model_in_viewport(Zor_object* model) override;
    zor_boolean view_in_viewport(Zor_object* view) override;
    zor_boolean create_viewport_scheme(Zor_object* model, zor_node_rec* scheme) override;
    zor_boolean ask_file_name(Zor_value* file_name) override;
    void take_model_preview(Zor_object* model) override;
    void redraw_parameter_window() override;
    zor_boolean set_fit_form_to_content(zor_boolean on) override;
    void post_cancel_event() override;
    void post_cancel_action_event() override;
    void post_temporary_action(zor_node_rec* action) override;
    zor_boolean post_star_position(Zor_object* object) override;
    void wait_for_select_event() override;
    void flush_events_for_kex() override;
    void forget_model(Zor_basket_rec* model) override;
};

// Read window definitions wait in the frame's list of loaded positions until
// the model's windows open; the definitions of views made without a display
// are the frame's saved positions.
class Basic_display_view_windows : public Basic_view_window_interface {
public:
    zor_boolean window_definition(Zor_viewport_window* window, Basic_window_definition* out) override;
    zor_boolean has_pending_definitions() override;
    zor_boolean pending_definition(Zor_object* view, Basic_window_definition* out) override;
    void add_read_definition(Zor_object* view, const Basic_window_definition& definition) override;
    zor_boolean zoom_factor(Zor_viewport_window* window, double* zoom) override;
};
