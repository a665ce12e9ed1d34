#pragma once

// The module's two viewport window classes: Basic_x_2d_viewport shows a
// view in a plane with pan and zoom, Basic_x_3d_viewport adds a spatial view
// rotated about the three axes. Both draw their view's contents through the
// objects' visualisation methods (basic_draw_view_contents) and an axis
// symbol; other modules derive their viewports from the 2D class.

#include "basic_display/vp_transform.h"

#include "dbm/dbm_defs.h"
#include "frame/zor_viewport_window.h"

// The module's viewport base class.
class Basic_viewporttype : public Zor_viewport_window {
public:
    using Zor_viewport_window::Zor_viewport_window;
    ~Basic_viewporttype() override;
};

class Basic_x_2d_viewport : public Basic_viewporttype {
public:
    Basic_x_2d_viewport(Zor_shell_window* parent, const char* name, zor_boolean flag, zor_node_rec* vptype,
                        zor_boolean x_relative, zor_dreal x, zor_boolean y_relative, zor_dreal y,
                        zor_boolean width_relative, zor_dreal width, zor_boolean height_relative, zor_dreal height);
    ~Basic_x_2d_viewport() override;

    void set_size_and_position() override;
    void scroll(int direction) override;
    zor_boolean is_a(const char* class_name) const override;
    void draw_contents(int reason) override;
    void world_to_viewport(double x, double y, double z, double* vx, double* vy) const override;
    void viewport_to_world(double vx, double vy, double* x, double* y, double* z, double* dx, double* dy,
                           double* dz) const override;
    double world_to_viewport_length_x(double v) const override { return v * transform.m[3][3]; }
    double viewport_to_world_length_x(double v) const override { return v * transform.n[3][3]; }
    double world_to_viewport_length_y(double v) const override { return v * transform.m[3][3]; }
    double viewport_to_world_length_y(double v) const override { return v * transform.n[3][3]; }
    void set_default_view() override;
    // Direction, origin, a point on the window's y axis, one on its x axis.
    void set_view(const zor_world_coord& normal, const zor_world_coord& origin, const zor_world_coord& on_y,
                  const zor_world_coord& on_x) override;
    virtual void pan(double dx, double dy);
    virtual void zoom(double factor);
    // An expose draws the contents as a full redraw does.
    void redraw() override;

    const Basic_view_transform& get_transform() const { return transform; }

protected:
    // The transformation works on the current drawing-area size.
    void sync_size();
    virtual bool three_d() const { return false; }
    // The contents are drawn only inside a full redraw or an expose.
    bool drawing_allowed() const;
    void redraw_contents();
    bool redrawing_ = false;

    // The transformation keeps its own size; viewport_to_world answers with
    // the size it had when it was last set.
    mutable Basic_view_transform transform;
};

class Basic_x_3d_viewport : public Basic_x_2d_viewport {
public:
    Basic_x_3d_viewport(Zor_shell_window* parent, const char* name, zor_boolean flag, zor_node_rec* vptype,
                        zor_boolean x_relative, zor_dreal x, zor_boolean y_relative, zor_dreal y,
                        zor_boolean width_relative, zor_dreal width, zor_boolean height_relative, zor_dreal height);
    ~Basic_x_3d_viewport() override;

    zor_boolean is_a(const char* class_name) const override;
    void draw_contents(int reason) override;
    double world_to_viewport_length_z(double v) const override { return v * transform.m[3][3]; }
    double viewport_to_world_length_z(double v) const override { return v * transform.n[3][3]; }
    void set_default_view() override;
    void rotate_view(double about_x, double about_y, double about_z) override;

protected:
    bool three_d() const override { return true; }
};

// A view applied to its viewport (viewport n): every drawable type gets its
// default vis method and drawing mode and is invisible; every model and
// layer becomes invisible and unselectable; the layers the view shows
// become visible, those it lets be picked selectable; every
// type the view's list covers (its own entry or its nearest listed
// ancestor's) becomes visible with the listed vis method, unless listed as
// hidden. The whole application runs these four in this order.
void basic_apply_default_vis_methods(Zor_viewport_window* viewport);
void basic_apply_default_vis_method(zor_node_rec* type, Zor_viewport_window* viewport);
void basic_clear_layer_bits_of_viewport(Zor_viewport_window* viewport);
void basic_apply_layer_spec_to_viewport(Zor_viewport_window* viewport);
void basic_apply_vis_spec_to_viewport(Zor_viewport_window* viewport);
void basic_apply_vis_spec_to_type(zor_node_rec* type, Zor_viewport_window* viewport);
void basic_apply_vis_spec_to_type_everywhere(zor_node_rec* type);
void basic_apply_view_to_viewport(Zor_viewport_window* viewport);
// Whether the objects right in a user object's content can be picked in the
// viewport (bit 10 + n of the content's viewport word), and setting it.
zor_boolean basic_is_owner_selectable(const Zor_object* owner, const Zor_viewport_window* viewport);
void basic_set_owner_selectable(Zor_object* owner, const Zor_viewport_window* viewport, zor_boolean on);
// The selectable bits alone, from the view the viewport shows: every model
// and layer unselectable there, then those the view lets be picked
// selectable (the present bits follow the view through the strategy).
void basic_apply_layer_selection_to_viewport(Zor_viewport_window* viewport);
// Every viewport whose view shows the model is cleared and drawn again.
void basic_redraw_viewports_of_model(Zor_object* model);

// The view the viewport shows takes the viewport's geometry: its viewing
// direction and the world points of its lower-left, upper-left and
// lower-right corners (after every pan, zoom, rotation and new standard
// view, so that what the record keeps is what is shown).
void basic_store_viewport_view(Zor_viewport_window* viewport);

// Draws the objects of the viewport's view: first those not highlighted,
// then the highlighted ones over them.
void basic_draw_view_contents(Zor_viewport_window* viewport);

// A viewport reports its visibility from its creation on (the factories of
// every module's viewport types call it).
void basic_follow_visibility(Zor_viewport_window* viewport);

// The factories of the two viewport types (set into their node specs when
// the display side is installed).
Zor_viewport_window* basic_make_x_2d_viewport(Zor_shell_window* parent, zor_boolean flag, zor_boolean x_relative,
                                              double x, zor_boolean y_relative, double y, zor_boolean w_relative,
                                              double w, zor_boolean h_relative, double h);
Zor_viewport_window* basic_make_x_3d_viewport(Zor_shell_window* parent, zor_boolean flag, zor_boolean x_relative,
                                              double x, zor_boolean y_relative, double y, zor_boolean w_relative,
                                              double w, zor_boolean h_relative, double h);
