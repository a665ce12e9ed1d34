#pragma once

// The viewport type of the 2D construction: the window in which 2D models
// are shown, drawn, picked and sketched. On top of the module "basic"'s 2D
// viewport it owns its output record on the screen driver of its number
// ("screen_0" to "screen_9"), the eight pens of the hiding colour scheme,
// the grid with its status text, zoom limits and a default view of four
// pixels a unit with the model point (-10, -10) at the lower left corner.
//
// The pens exist once the drawing widget has a window (update_x_window);
// until then every pen is null and nothing is drawn.

#include "basic_display/x_viewports.h"

#include <X11/Xlib.h>

#include <array>
#include <cstdint>
#include <memory>

class grs_rec;
class grs_screen_rec;
class D2con_display_list;
class D2con_model_index;

// The zoom range: a scale s (pixels a model unit) is accepted when
// d2con_zoom_min < s <= d2con_zoom_max.
inline constexpr double d2con_zoom_min = 1e-20;
inline constexpr double d2con_zoom_max = 40000.0;

// The output record of a viewport: the flag word and the driver the
// drawing goes to (the viewport's screen driver, or a plot driver for the
// time of a plot).
struct D2con_output_rec {
    uint16_t flags = 0;
    grs_rec* driver = nullptr;
};

// Output flags.
inline constexpr uint16_t d2con_out_unordered = 0x1;
inline constexpr uint16_t d2con_out_descending = 0x2;
inline constexpr uint16_t d2con_out_full_drawing = 0x4;
inline constexpr uint16_t d2con_out_hiding = 0x8;
// Every visibility test passes (a complete redraw).
inline constexpr uint16_t d2con_out_all_visible = 0x10;
inline constexpr uint16_t d2con_out_second_style = 0x100;
inline constexpr uint16_t d2con_out_plot = 0x200;
inline constexpr uint16_t d2con_out_not_screen = 0x400;

class D2con_d2_viewport : public Basic_x_2d_viewport {
public:
    D2con_d2_viewport(Zor_shell_window* parent, const char* name, zor_boolean flag, zor_node_rec* vptype,
                      zor_boolean x_relative, zor_dreal x, zor_boolean y_relative, zor_dreal y,
                      zor_boolean width_relative, zor_dreal width, zor_boolean height_relative, zor_dreal height);
    ~D2con_d2_viewport() override;

    zor_boolean is_a(const char* class_name) const override;
    zor_boolean is_special_window(void* schema_node, zor_boolean) override;
    // The pens are made with the window (the graphics initialisation).
    Zor_window* update_x_window() override;
    void draw_contents(int reason) override;
    void clear() override;
    void set_default_view() override;
    // Within the zoom range the base zoom runs; otherwise message 103
    // "Invalid zoomfactor" and the view stays.
    void zoom(double factor) override;

    // Pixels a model unit.
    double get_scale() const { return transform.m[3][3]; }
    D2con_output_rec& output() { return output_; }
    // The screen driver while the drawing goes to it; none during a plot.
    grs_screen_rec* screen_driver() const;
    // The drawing goes to a driver other than the screen (plot flag set):
    // the figures are drawn without the window's pens.
    bool plotting() const;

    GC get_cursor_gc() const { return pens_[0]; }
    GC get_erase_gc() const { return pens_[1]; }
    GC get_highlight_gc() const { return pens_[2]; }
    GC get_priority_gc_1() const { return pens_[3]; }
    GC get_priority_gc_2() const { return pens_[4]; }
    GC get_priority_gc_3() const { return pens_[5]; }
    GC get_normal_gc() const { return pens_[6]; }
    GC get_copy_gc() const { return pens_[7]; }
    Display* get_x_display() const { return x_display; }
    Window get_x_window() const { return x_window; }
    // Draws in output mode: an output window, or the colour scheme
    // "screendump".
    bool output_mode() const { return output_mode_; }

    // Whether the drawing reaches the window now: inside a redraw or an
    // expose (or while forced: the grid set by a command), with a window;
    // and always during a plot.
    bool can_draw() const;
    bool drawing_forced() const { return forced_; }
    // Whether a redraw or an expose of this viewport is drawing it now.
    bool redrawing() const { return redrawing_; }
    void force_drawing(bool on) { forced_ = on; }
    // Whether the visibility tests pass every figure (output flag 0x10).
    bool all_visible() const { return (output_.flags & d2con_out_all_visible) != 0; }

    // Takes the visible mark of this viewport off an object that its
    // drawing left out (outside the window, hidden): the viewport's own
    // note, which changes no picture and so is no change of the model; the
    // marks are counted here instead.
    void mark_not_drawn(Zor_object* o);
    uint64_t not_drawn_marks() const { return not_drawn_marks_; }
    // Counts what drew into the window (a redraw, an object drawn or
    // erased, the grid, a clear, a zoom): a copy of the window's pixels
    // taken at one count still holds them while the count stays.
    uint64_t drawings() const { return drawings_; }
    void note_drawing() { ++drawings_; }
    // Whether the picture fell behind the model: a change that the window
    // could not draw when it came (it draws inside redraws only), an erase
    // whose repair is no redraw's, an area drawn out of its level's order.
    // The display's update at the end of a command redraws such a window.
    bool picture_behind() const { return picture_behind_; }
    void note_picture_behind() { picture_behind_ = true; }
    void picture_caught_up() { picture_behind_ = false; }
    // Counts the making of the pens (their handles may come again).
    uint64_t pen_generation() const { return pen_generation_; }
    // What the viewport keeps of its last ordered redraw.
    D2con_display_list& display_list();
    // The list once a redraw made it, else none.
    const D2con_display_list* made_display_list() const { return display_list_.get(); }
    // The index of its model's objects by their boxes, for the pick.
    D2con_model_index& model_index();

private:
    void free_pens();

    D2con_output_rec output_;
    grs_screen_rec* screen_ = nullptr;
    std::array<GC, 8> pens_{};
    bool output_mode_ = false;
    bool forced_ = false;
    bool picture_behind_ = false;
    uint64_t not_drawn_marks_ = 0;
    uint64_t pen_generation_ = 0;
    uint64_t drawings_ = 0;
    std::unique_ptr<D2con_display_list> display_list_;
    std::unique_ptr<D2con_model_index> model_index_;
};

// Called at the end of every redraw of the viewport: what is drawn over
// its picture (the tracing's feedback) is drawn again.
void d2con_viewport_redrawn(D2con_d2_viewport* vp);

// The 2D viewport of a window, none for another window.
D2con_d2_viewport* d2con_as_d2_viewport(Zor_viewport_window* window);

// The factory of the viewport type "d2_viewport".
Zor_viewport_window* d2con_make_d2_viewport(Zor_shell_window* parent, zor_boolean flag, zor_boolean x_relative,
                                            double x, zor_boolean y_relative, double y, zor_boolean w_relative,
                                            double w, zor_boolean h_relative, double h);
