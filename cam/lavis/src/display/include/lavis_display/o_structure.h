#pragma once

// The structure window: a viewport window of the viewport type "structure"
// that shows, instead of model geometry, the tree of layers and user
// objects of the model in its view. Its tree viewport (xb_viewport_class)
// lays the tree out and draws it; the structure features fill it from the
// model's events. The basic viewport commands work on it (pan, zoom, move,
// front, back); a zoom widens or narrows the shown region of the tree.
//
// Every operation that draws or converts does nothing until the window's
// graphics are initialised and it is viewable.

#include "basic_display/x_viewports.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>

class struct_info;
class xb_node_class;
class xb_viewport_class;
class Lavis_save_lavis_rec;

class Lavis_structure : public Basic_x_2d_viewport {
public:
    Lavis_structure(Zor_shell_window* parent, const char* name, zor_boolean flag, zor_node_rec* vptype,
                    zor_boolean x_relative, zor_dreal x, zor_boolean y_relative, zor_dreal y,
                    zor_boolean width_relative, zor_dreal width, zor_boolean height_relative, zor_dreal height);
    ~Lavis_structure() override;

    void redraw() override;
    void clear() override;
    zor_boolean is_a(const char* class_name) const override;
    Zor_window* update_x_window() override;
    void draw_contents(int reason) override;
    void world_to_viewport(double x, double y, double z, double* vx, double* vy) const override;
    void viewport_to_world(double vx, double vy, double* x, double* y, double* z, double* dx, double* dy,
                           double* dz) const override;
    double world_to_viewport_length_x(double v) const override;
    double viewport_to_world_length_x(double v) const override;
    double world_to_viewport_length_y(double v) const override;
    double viewport_to_world_length_y(double v) const override;
    // View all: the base's, then the tree fits the window at every redraw.
    void set_default_view() override;
    // A structure window has no model view to set.
    void set_view(const zor_world_coord&, const zor_world_coord&, const zor_world_coord&,
                  const zor_world_coord&) override
    {
    }
    void viewport_to_world_box(zor_world_coord* dir, zor_world_coord* p1, zor_world_coord* p2,
                               zor_world_coord* p3) const override;
    // The view's saved record learns which view it belongs to.
    void set_shown_object(Basic_view* view) override;
    void pan(double dx, double dy) override;
    void zoom(double factor) override;
    // Shrinks (z > 1) or widens the shown region of the tree by 1 / z.
    virtual void set_zoom(double z);
    virtual void delete_window();

    // Window pixel to tree point.
    void window_to_tree(int32_t px, int32_t py, int32_t* x, int32_t* y) const;
    void clear_focus();
    void set_focus(xb_node_class* node);
    // Every element of the object gets its row colours back.
    void unhighlight_object(Zor_object* object);
    // The tree of a saved record rebuilt: its structure information taken
    // over, direction and fill, one element per entry (entries of hidden
    // objects left out); the entries are consumed.
    void restore_tree(Lavis_save_lavis_rec* record);

    // The model's objects through their visualisation method, as one
    // group: the tree takes in what it lacks (objects made before the window
    // could draw them). Nothing is drawn.
    void take_model_objects();

    struct_info* info() const { return info_.get(); }
    xb_viewport_class* tree() const { return tree_.get(); }
    uint8_t get_orientation() const { return orientation_; }
    void set_orientation(uint8_t orientation) { orientation_ = orientation; }
    uint8_t get_fill() const { return fill_; }
    double get_zoom_factor() const { return zoom_factor_; }
    // Whether drawing and converting may go on now.
    bool ready() const;

private:
    std::unique_ptr<struct_info> info_;
    std::unique_ptr<xb_viewport_class> tree_;
    uint8_t orientation_ = 1;
    uint8_t fill_ = 1;
    double zoom_factor_ = 1.0;
    bool redrawing_tree_ = false;
    Pixmap small_icon_ = 0;
    Pixmap large_icon_ = 0;
};

// The number of structure windows made and not yet destroyed.
int lavis_structure_window_count();

// The factory of the viewport type "structure".
Zor_viewport_window* lavis_make_structure(Zor_shell_window* parent, zor_boolean flag, zor_boolean x_relative,
                                          double x, zor_boolean y_relative, double y, zor_boolean w_relative,
                                          double w, zor_boolean h_relative, double h);

// The structure window, none for any other window.
Lavis_structure* lavis_structure_of(Zor_window* window);
