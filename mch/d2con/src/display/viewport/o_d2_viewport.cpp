/*
 * Draws one 2D view of a model into an X window, or through another driver when its output is
 * redirected to a plot. Updating the window builds a set of pens from the hiding colours, and
 * can_draw refuses screen drawing while they are missing. Redraws enter through draw_contents,
 * which either draws the contents itself or hands the viewport to the shared ordered redraw,
 * depending on view options and output flags. Objects that a drawing leaves out lose their visible
 * mark, and the count of such marks tells the display list when it is out of date.
 */
#include "d2con_display/o_d2_viewport.h"

#include "d2con_display/s_display_list.h"
#include "d2con_display/s_grid.h"
#include "d2con_display/s_mask_window.h"
#include "d2con_display/s_object_boxes.h"
#include "d2con_display/s_order.h"
#include "d2con_display/s_sketch_controls.h"
#include "d2con_display/s_trace_controls.h"

#include "basic_schema/basic_nodes_enums.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "d2con_core/s_annotation_hooks.h"
#include "d2con_core/s_plot_options.h"
#include "d2con_values/v_vp_options_rec.h"

#include "dbm/zor_application.h"
#include "frame/g_strategy.h"
#include "frame/zor_color.h"
#include "grs_screen/grs_screen.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/zor_rgb_list.h"

#include <Xm/Xm.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <typeinfo>

namespace {

// The screen driver of a viewport number ("screen_0" .. "screen_9").
grs_screen_rec* screen_driver_of(int number)
{
    if (number < 0 || number >= c_max_viewports)
        return nullptr;
    grs_screen_devices();
    const std::string name = "screen_" + std::to_string(number);
    return grs_screen_device(name.c_str());
}

// Without a colour table only the background is told apart: it becomes white and the other hiding
// colours black, so lines still contrast with it.
unsigned long hiding_pixel(Display* display, special_color special)
{
    const Zor_color color(special);
    Zor_colortable* table = col_find_colortable(display);
    if (table == nullptr)
        return special == col_hiding_background ? WhitePixel(display, DefaultScreen(display))
                                                : BlackPixel(display, DefaultScreen(display));
    // The colour table holds the hiding colours themselves only where it
    // gave them colour planes; otherwise they show as the nearest numbered
    // colours.
    if (Zor_rgb_list::get_hiding_priorities())
        return col_translate_pixel(table->get_x_pixel(color.get_rgb()));
    int r = 0, g = 0, b = 0;
    color.get_rgb(&r, &g, &b);
    return col_translate_pixel(table->get_x_pixel(Zor_color(r, g, b).get_rgb()));
}

}  // namespace

D2con_d2_viewport::D2con_d2_viewport(Zor_shell_window* parent_window, const char* name, zor_boolean flag,
                                     zor_node_rec* vptype, zor_boolean x_relative, zor_dreal xd,
                                     zor_boolean y_relative, zor_dreal yd, zor_boolean width_relative, zor_dreal wd,
                                     zor_boolean height_relative, zor_dreal hd)
    : Basic_x_2d_viewport(parent_window, name, flag, vptype, x_relative, xd, y_relative, yd, width_relative, wd,
                          height_relative, hd)
{
    // screen_ keeps the viewport's own driver, and the output starts on the same pointer. Later
    // code tells a plot from the screen by comparing the two.
    screen_ = screen_driver_of(get_vp_number());
    output_.driver = screen_;
    output_.flags = static_cast<uint16_t>(output_.flags & ~d2con_out_second_style);
    // The qualified call runs this class's version; an override in a derived class could not run
    // yet during construction.
    D2con_d2_viewport::set_default_view();
}

D2con_d2_viewport::~D2con_d2_viewport()
{
    ske_sketch_viewport_closing(this);
    // The driver is detached, not deleted, so that it no longer refers to the display, window and
    // GC of this viewport.
    if (screen_ != nullptr)
        screen_->set_drawable(nullptr, nullptr, nullptr, 1.0);
    free_pens();
}

// Each pen is nulled as it is freed, so a second call does nothing and can_draw sees that the pens
// are gone.
void D2con_d2_viewport::free_pens()
{
    for (GC& pen : pens_) {
        if (pen != nullptr && x_display != nullptr)
            XFreeGC(x_display, pen);
        pen = nullptr;
    }
}

zor_boolean D2con_d2_viewport::is_a(const char* class_name) const
{
    return (class_name != nullptr && std::strcmp(class_name, "D2con_d2_viewport") == 0) ||
           Basic_x_2d_viewport::is_a(class_name);
}

zor_boolean D2con_d2_viewport::is_special_window(void* schema_node, zor_boolean)
{
    return schema_node == &n_basic_basic_multi_purpos_has_tooltip;
}

Zor_window* D2con_d2_viewport::update_x_window()
{
    Zor_window* made = Basic_x_2d_viewport::update_x_window();
    if (made == nullptr || x_display == nullptr || x_window == 0)
        return made;
    const unsigned long hl = hiding_pixel(x_display, col_hiding_highlight);
    const unsigned long bg = hiding_pixel(x_display, col_hiding_background);
    const unsigned long p[4] = {hiding_pixel(x_display, col_hiding_priority_1), hiding_pixel(x_display, col_hiding_priority_2),
                                hiding_pixel(x_display, col_hiding_priority_3), hiding_pixel(x_display, col_hiding_priority_4)};
    if (drawing_widget != nullptr) {
        XtVaSetValues(drawing_widget, XmNbackground, bg, XmNforeground, p[0], XmNhighlightColor, hl, nullptr);
        XSetWindowBackground(x_display, x_window, bg);
    }
    // In an output window the highlight and the priority pens all take the colour of priority 1.
    output_mode_ = is_output_window() != 0;
    // The priority pens combine by "or" where the colour map gives each
    // class a plane of its own; elsewhere an "or" of two pixels is a third
    // colour, so they copy.
    const bool planes = Zor_rgb_list::get_hiding_priorities() && !col_get_true_color_mode();
    const int priority_function = output_mode_ || !planes ? GXcopy : GXor;
    free_pens();
    // The display list's runs hold the GCs they were drawn with. Its key contains this number, so
    // raising it keeps a list from being replayed with the GCs just freed.
    ++pen_generation_;
    // XCreateGC reads only the fields named in the mask, so whatever is set in extra must also be
    // named in extra_mask.
    auto make = [&](int function, unsigned long foreground, unsigned long extra_mask, XGCValues extra) {
        XGCValues v = extra;
        v.function = function;
        v.foreground = foreground;
        v.background = bg;
        v.join_style = JoinRound;
        return XCreateGC(x_display, x_window, GCFunction | GCForeground | GCBackground | GCJoinStyle | extra_mask,
                         &v);
    };
    XGCValues none{};
    XGCValues no_exposures{};
    no_exposures.graphics_exposures = False;
    XGCValues solid{};
    solid.fill_style = FillSolid;
    const unsigned long p1 = p[0];
    // Drawing twice restores the background. With bg 0xFF and highlight 0x0F the foreground is
    // 0xF0: the first pass turns 0xFF into 0x0F, the second turns it back into 0xFF.
    pens_[0] = make(GXxor, (output_mode_ ? p1 : hl) ^ bg, GCGraphicsExposures, no_exposures);
    pens_[1] = make(GXcopy, bg, 0, none);
    pens_[2] = make(GXcopy, output_mode_ ? p1 : hl, GCFillStyle, solid);
    // Pens 3 to 6 go from priority 4 down to priority 1, against the order of p: pen 4 takes p[2],
    // which is priority 3.
    pens_[3] = make(priority_function, output_mode_ ? p1 : p[3], 0, none);
    pens_[4] = make(priority_function, output_mode_ ? p1 : p[2], 0, none);
    pens_[5] = make(priority_function, output_mode_ ? p1 : p[1], 0, none);
    pens_[6] = make(GXcopy, p1, 0, none);
    pens_[7] = make(GXcopy, p1, 0, none);
    if (gc != nullptr) {
        XSetForeground(x_display, gc, p1);
        XSetBackground(x_display, gc, bg);
        // This GC is changed in place, not made anew, so anything remembered under it would be out
        // of date.
        grs_screen_forget_gc(gc);
    }
    return made;
}

D2con_display_list& D2con_d2_viewport::display_list()
{
    if (display_list_ == nullptr)
        display_list_ = std::make_unique<D2con_display_list>();
    return *display_list_;
}

D2con_model_index& D2con_d2_viewport::model_index()
{
    if (model_index_ == nullptr)
        model_index_ = std::make_unique<D2con_model_index>();
    return *model_index_;
}

void D2con_d2_viewport::mark_not_drawn(Zor_object* o)
{
    // What a plot leaves out says nothing about the screen.
    if (plotting())
        return;
    // Outside the window of the last list, which answers for it already:
    // its mark stays for the next window that holds it.
    if (display_list_ != nullptr && display_list_->left_out_by_window(o))
        return;
    uint32_t state = o->graphic_state();
    gra_set_not_visible(&state, this);
    // An object already without its mark is neither written nor counted, so one that leaves itself
    // out again on a replay does not end the display list.
    if (state == o->graphic_state())
        return;
    o->set_graphic_state_quietly(state);
    // The display list stores this count when it is built and compares it before and after a
    // replay; a newly left-out object makes it build again.
    ++not_drawn_marks_;
}

// Null while the output goes to another driver, which keeps the display list from capturing or
// replaying lines then.
grs_screen_rec* D2con_d2_viewport::screen_driver() const
{
    return output_.driver == screen_ ? screen_ : nullptr;
}

bool D2con_d2_viewport::plotting() const
{
    // The flag alone is not enough: with the plot flag set but the screen's driver still in place,
    // drawing counts as screen drawing.
    return (output_.flags & d2con_out_plot) != 0 && output_.driver != nullptr && output_.driver != screen_;
}

bool D2con_d2_viewport::can_draw() const
{
    if (plotting())
        return true;
    // forced_ overrides only the permission to draw; display, window and pens are still required.
    // One pen stands for the set, since they are made and freed together.
    return (drawing_allowed() || forced_) && x_display != nullptr && x_window != 0 && pens_[6] != nullptr;
}

void D2con_d2_viewport::clear()
{
    note_drawing();
    Basic_x_2d_viewport::clear();
}

void D2con_d2_viewport::draw_contents(int reason)
{
    note_drawing();
    if (!drawing_allowed())
        return;
    // A batch run draws without a viewable window, but the graphics must be initialised in either
    // case.
    if (!(is_init_graphic_ok() && (fut_batch || is_viewable())))
        return;
    sync_size();
    // Messages stay off until the end of the method, so a return added in between must restore
    // them first.
    const message_visualiser saved = disable_messages();
    if ((output_.flags & d2con_out_plot) != 0) {
        d2con_hand_plot_settings(output_.driver);
        d2con_annotation_hooks().plot_begins();
    }
    // A hiding redraw inside a clip run hides what lies outside the window
    // before anything is drawn. On the screen the window's corners are its
    // pixels (the screen driver's scale is its density in pixels per
    // millimetre, no unit of its coordinates); a plot driver draws in
    // units of its own.
    if ((output_.flags & d2con_out_hiding) != 0)
        d2con_clip_add_viewport_window(this, plotting() ? output_.driver : nullptr);
    const D2con_vp_options_rec* options = d2con_viewport_options(this);
    // Without view options this branch is skipped, and the flags alone choose between the
    // unordered drawing and the shared redraw.
    if (options != nullptr && !options->hiddenline) {
        Basic_x_2d_viewport::draw_contents(reason);
        d2con_draw_grid(this, false);
        Zor_viewport_window::draw_contents(reason);
        d2con_viewport_redrawn(this);
    } else if ((output_.flags & d2con_out_unordered) != 0) {
        Basic_x_2d_viewport::draw_contents(reason);
        Zor_viewport_window::draw_contents(reason);
        d2con_viewport_redrawn(this);
    } else {
        Zor_viewport_window* one[1] = {this};
        d2con_redraw_viewports(one, 1);
    }
    enable_messages(saved);
}

void D2con_d2_viewport::set_default_view()
{
    sync_size();
    const double w = view_width, h = view_height;
    if (w <= 0 || h <= 0) {
        // Without a drawing area (no display yet) the view is that of a
        // square area of 400 pixels: the same scale and corner.
        transform.width = transform.height = 400;
        transform.set_from_points({0, 0, 1}, {-10, -10, 0}, {-10, 90, 0}, {90, -10, 0});
        return;
    }
    // The scale is four pixels to a unit with the lower left corner at (-10, -10). An area of 800
    // by 400 pixels reaches from -10 to 190 in x and from -10 to 90 in y.
    set_view({0, 0, 1}, {-10, -10, 0}, {-10, h / 4 - 10, 0}, {w / 4 - 10, -10, 0});
}

void D2con_d2_viewport::zoom(double factor)
{
    const double scale = get_scale() * factor;
    // The limits apply to the resulting scale, not to the factor: at scale 4 a factor of 0.5 is
    // tested as 2. Negating the valid range also refuses a NaN. A refused zoom leaves the view
    // unchanged.
    if (!(scale > d2con_zoom_min && scale <= d2con_zoom_max)) {
        mes_report_error(dbm_find_application("d2con"), 103, 2, "Invalid zoomfactor");
        return;
    }
    note_drawing();
    Basic_x_2d_viewport::zoom(factor);
}

void d2con_viewport_redrawn(D2con_d2_viewport* vp)
{
    // A plot leaves the screen as it was, so the tracing code is not told of it.
    if (vp != nullptr && !vp->plotting())
        d2con_tracing_viewport_redrawn(vp);
}

D2con_d2_viewport* d2con_as_d2_viewport(Zor_viewport_window* window)
{
    if (window == nullptr)
        return nullptr;
    // Asked for every object drawn; the window classes answer by their
    // class alone, so the answer is kept for the class asked last.
    static const std::type_info* last_class = nullptr;
    static bool last_answer = false;
    // typeid on the dereferenced pointer gives the object's actual class, and would throw on null,
    // which is why null returns earlier.
    const std::type_info* window_class = &typeid(*window);
    // Comparing addresses suffices: if one class had two type_info objects, is_a would merely be
    // asked again.
    if (window_class != last_class) {
        last_answer = window->is_a("D2con_d2_viewport");
        last_class = window_class;
    }
    // The cast relies on is_a accepting this name only for this class and classes derived from it.
    return last_answer ? static_cast<D2con_d2_viewport*>(window) : nullptr;
}

Zor_viewport_window* d2con_make_d2_viewport(Zor_shell_window* parent, zor_boolean flag, zor_boolean x_relative,
                                            double x, zor_boolean y_relative, double y, zor_boolean w_relative,
                                            double w, zor_boolean h_relative, double h)
{
    auto* viewport = new D2con_d2_viewport(parent, "d2_viewport", flag, &n_d2con_d2_viewport, x_relative, x,
                                           y_relative, y, w_relative, w, h_relative, h);
    basic_follow_visibility(viewport);
    return viewport;
}
