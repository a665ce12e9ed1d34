/*
 * Answers the frame's questions about views and models, and finds, creates and opens views for a
 * model's windows. Neither class declares data of its own: the answers come from the view links,
 * the view records and the models' baskets. A view read from a file has to get its link before its
 * type, owner or window can be found, so the positions class makes the link when it finds or opens
 * such a view.
 */
#pragma once

// The module's side of the frame's viewports: their views and models
// (Frame_view_interface) and the windows of a model's views
// (Frame_view_positions_interface).

#include "frame/vp_hooks.h"
#include "frame/vp_positions.h"

class Basic_frame_view : public Frame_view_interface {
public:
    zor_boolean view_evaluates(Basic_view* view) override;
    zor_node_rec* view_type(Basic_view* view) override;
    Zor_viewport_window* view_window(Basic_view* view) override;
    // Link and record are both set, as each is read separately; a null window clears both.
    void view_set_window(Basic_view* view, Zor_viewport_window* window) override;
    // Deletes the view only if it is unnamed and without creator.
    void view_release(Basic_view* view) override;
    void view_undelete(Basic_view* view) override;
    Basic_user* view_user(Basic_view* view) override;
    Basic_user* active_user() override;
    std::string user_name(Basic_user* user) override;
    std::string user_file_name(Basic_user* user) override;
    zor_boolean user_read_only(Basic_user* user) override;
    zor_boolean user_in_file(Basic_user* user) override;
    zor_boolean activate_user(Basic_user* user) override;
    void viewport_opened(int number) override;
    void viewport_closing(Zor_viewport_window* window) override;
    void mark_model_visible(Zor_viewport_window* window, Basic_user* user) override;
    void pick(zor_node_rec* type, zor_node_list_rec* types, const zor_pick_coord& at, Zor_group_rec* group) override;
    Widget create_popup(Zor_viewport_window* window) override;
    void close_model_question(Zor_viewport_window* window) override;
    // Returns false and leaves pick and show untouched when the view has no entry for the layer;
    // either pointer may be null.
    zor_boolean view_layer_flags(Zor_object* view, Zor_object* layer, zor_boolean* pick, zor_boolean* show) override;
    void set_view_layer_flags(Zor_object* view, Zor_object* layer, zor_boolean pick, zor_boolean show) override;
    void set_layer_display_state(Zor_object* layer, zor_boolean visible, zor_boolean selectable) override;
};

class Basic_view_positions : public Frame_view_positions_interface {
public:
    void release_if_unreferenced(Zor_object* view) override;
    Zor_object* first_view_of_current_model() override;
    Zor_object* create_default_view() override;
    Zor_object* create_view(zor_node_rec* vptype, Zor_object* owner) override;
    Zor_object* view_owner(Zor_object* view) override;
    zor_node_rec* view_type(Zor_object* view) override;
    std::string view_type_name(Zor_object* view) override;
    // The one relative flag applies to x, y, w and h alike.
    void create_viewport(Zor_shell_window* parent, Zor_object* view, zor_boolean relative, zor_boolean x_flex,
                         zor_boolean y_flex, zor_boolean w_flex, zor_boolean h_flex, double x, double y, double w,
                         double h) override;
};
