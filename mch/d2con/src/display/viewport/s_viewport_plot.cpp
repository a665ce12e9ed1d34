#include "d2con_display/s_viewport_plot.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_annotation_pass.h"
#include "d2con_display/s_clip_plot.h"
#include "d2con_display/s_display_list.h"
#include "d2con_display/s_drawing_side.h"
#include "d2con_display/s_order.h"
#include "d2con_display/s_plot_segments.h"

#include "basic_core/o_user.h"
#include "d2con_core/d2con_classes_vis.h"
#include "d2con_core/s_annotation_hooks.h"
#include "d2con_core/s_plot_options.h"
#include "d2con_core/s_drawing.h"
#include "d2con_core/s_drawable_state.h"
#include "d23bs_core/s_plot_view.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "basic_core/s_display.h"
#include "dbm/dbm_defs.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "frame/g_strategy.h"
#include "grs/grs.h"
#include "grs/grs_drawfull.h"
#include "grs_screen/grs_screen.h"

#include <iterator>
#include <span>
#include <typeinfo>
#include <utility>
#include <vector>

D2con_plot_output::D2con_plot_output(D2con_d2_viewport* viewport, grs_rec* driver, bool every_figure)
    : viewport_(viewport), driver_(viewport->output().driver), flags_(viewport->output().flags)
{
    D2con_output_rec& out = viewport->output();
    // The screen's lines held back go out before the record changes.
    if (grs_screen_rec* screen = viewport->screen_driver())
        screen->flush_lines();
    out.driver = driver;
    uint16_t flags = static_cast<uint16_t>(flags_ | d2con_out_plot | d2con_out_not_screen);
    flags = static_cast<uint16_t>(flags & ~(d2con_out_full_drawing | d2con_out_all_visible));
    if (every_figure)
        flags = static_cast<uint16_t>(flags | d2con_out_all_visible);
    out.flags = flags;
}

D2con_plot_output::~D2con_plot_output()
{
    viewport_->output().driver = driver_;
    viewport_->output().flags = flags_;
}

namespace {
bool passing_left_out = true;
constexpr std::size_t prefetch_ahead = 8;
}  // namespace

void d2con_plot_pass_left_out(bool on) { passing_left_out = on; }

bool d2con_draw_viewport_to(D2con_d2_viewport* vp, grs_rec* driver)
{
    Zor_object* user = vp->get_user();
    Zor_basket_rec* basket = user != nullptr ? user->get_user_rec() : nullptr;
    if (basket == nullptr || driver == nullptr)
        return false;
    // Every object the viewport shows, whatever its last redraw left out of
    // the window. The extent driver measures everything the viewport would draw, also
    // what lies outside its window now.
    const bool measure = dynamic_cast<grs_drawfull_rec*>(driver) != nullptr;
    const D2con_plot_output plot(vp, driver, measure);
    if (!measure)
        d2con_hand_plot_settings(driver);
    // What the annotations plotted the last time covers nothing of this plot.
    d2con_annotation_hooks().plot_begins();
    // Every object asks whether its world hides it; the model stays as it
    // is while it is drawn, so each world answers once.
    const D2con_world_hidden_scope worlds;
    void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
    // The order the screen keeps for an unchanged model, made here when
    // there is none.
    // Each object is drawn by its type's method (basic_draw_direct), found
    // once a type: the plot asks it for every object.
    const int number = basic_display().viewport_number(vp);
    // The drawing methods of points and worlds, with this module's drawing
    // side, leave every object out of a plot before they ask it anything:
    // the plot passes those objects by as their method would (and a point
    // between lines no longer sends the lines held before it).
    const bool own_side = passing_left_out && dynamic_cast<D2con_drawing_side*>(&d2con_drawing()) != nullptr;
    const auto left_out_of_plots = [&](Zor_vis_method* m) {
        return own_side && m != nullptr &&
               (typeid(*m) == typeid(D2con_point_normal) || typeid(*m) == typeid(D2con_world_normal));
    };
    struct Type_method {
        const zor_node_rec* type;
        Zor_vis_method* method;
        bool left_out;
    };
    std::vector<Type_method> methods;
    const auto method_of = [&](const zor_node_rec* type) {
        for (const Type_method& t : methods)
            if (t.type == type)
                return t;
        Zor_vis_method* m = basic_vis_method(type, number);
        return methods.emplace_back(Type_method{type, m, left_out_of_plots(m)});
    };
    // The segments of lines one after the other go to the driver together
    // while their pen stays; any other object's drawing comes after them.
    D2con_plot_segments held(vp, driver);
    // The kept order, lent without a copy while the plot draws from it.
    const D2con_display_list::Lent_order lent(vp->display_list(), vp, basket);
    const std::span<const D2con_draw_item> order = lent.items();
    D2con_annotation_pass annotations(vp, order);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The objects lie apart in memory: the next ones are asked for
        // while this one is drawn.
        if (i + prefetch_ahead < order.size())
            __builtin_prefetch(order[i + prefetch_ahead].object);
        const D2con_draw_item& item = order[i];
        if (d2con_draw_stop_requested())
            return false;
        if (item.object == nullptr || !basic_display().drawing_on())
            continue;
        const Type_method m = method_of(item.object->get_main_type());
        if (m.method == nullptr)
            continue;
        annotations.before(i);
        if (m.left_out && (vp->output().flags & d2con_out_plot) != 0) {
            // What the method does first, also for an object it leaves out.
            d2con_element_drawn() = true;
            continue;
        }
        // A plot shows no highlight.
        held.take_lines(m.type == &n_d2con_line);
        m.method->DRAW_DIRECT(item.object, false, false, vp, &reason);
    }
    held.take_lines(false);
    driver->flush_deferred();
    return true;
}

namespace {

class D2con_plot_view : public D23bs_plot_view_interface {
public:
    bool can_plot(Zor_viewport_window* window) override;
    bool is_2d(Zor_viewport_window* window) override;
    bool is_structure(Zor_viewport_window* window) override;
    void size(Zor_viewport_window* window, double* width, double* height) override;
    void viewport_to_world(Zor_viewport_window* window, double px, double py, double* x, double* y) override;
    void world_to_viewport(Zor_viewport_window* window, double x, double y, double* px, double* py) override;
    void zoom(Zor_viewport_window* window, double factor) override;
    void pan(Zor_viewport_window* window, double dx, double dy) override;
    void redraw_dependents(Zor_viewport_window* window) override;
    void redraw(Zor_viewport_window* window) override;
    void draw_plot(Zor_viewport_window* window, grs_rec* driver) override;
    bool begin_output(Zor_viewport_window* window, grs_rec* driver) override;
    void change_output_flags(Zor_viewport_window* window, uint16_t set, uint16_t clear) override;
    void end_output(Zor_viewport_window* window) override;
    void plot_begin() override { d2con_clip_plot_begin(); }
    void plot_end() override { d2con_clip_plot_end(); }

private:
    // The records put aside, the latest last.
    std::vector<std::pair<D2con_d2_viewport*, D2con_output_rec>> aside_;
};

}  // namespace

bool D2con_plot_view::can_plot(Zor_viewport_window* window)
{
    return d2con_as_d2_viewport(window) != nullptr;
}

bool D2con_plot_view::is_2d(Zor_viewport_window* window)
{
    return d2con_as_d2_viewport(window) != nullptr || D23bs_plot_view_interface::is_2d(window);
}

bool D2con_plot_view::is_structure(Zor_viewport_window* window)
{
    return window != nullptr && window->is_a("Lavis_structure");
}

void D2con_plot_view::size(Zor_viewport_window* window, double* width, double* height)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(window);
    if (vp == nullptr)
        return D23bs_plot_view_interface::size(window, width, height);
    *width = vp->get_view_width();
    *height = vp->get_view_height();
}

void D2con_plot_view::viewport_to_world(Zor_viewport_window* window, double px, double py, double* x, double* y)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(window);
    if (vp == nullptr)
        return D23bs_plot_view_interface::viewport_to_world(window, px, py, x, y);
    double z = 0, dx = 0, dy = 0, dz = 1;
    vp->viewport_to_world(px, py, x, y, &z, &dx, &dy, &dz);
}

void D2con_plot_view::world_to_viewport(Zor_viewport_window* window, double x, double y, double* px, double* py)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(window);
    if (vp == nullptr)
        return D23bs_plot_view_interface::world_to_viewport(window, x, y, px, py);
    vp->world_to_viewport(x, y, 0.0, px, py);
}

void D2con_plot_view::zoom(Zor_viewport_window* window, double factor)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(window);
    if (vp == nullptr)
        return D23bs_plot_view_interface::zoom(window, factor);
    vp->zoom(factor);
}

void D2con_plot_view::pan(Zor_viewport_window* window, double dx, double dy)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(window);
    if (vp == nullptr)
        return D23bs_plot_view_interface::pan(window, dx, dy);
    vp->pan(dx, dy);
}

void D2con_plot_view::redraw_dependents(Zor_viewport_window* window)
{
    if (D2con_d2_viewport* vp = d2con_as_d2_viewport(window); vp != nullptr && vp->get_x_window() != 0)
        vp->redraw_dependents();
}

void D2con_plot_view::redraw(Zor_viewport_window* window)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(window);
    if (vp == nullptr)
        return D23bs_plot_view_interface::redraw(window);
    // A viewport without a window has nothing on a screen to draw again.
    if (vp->get_x_window() != 0)
        D23bs_plot_view_interface::redraw(window);
}

void D2con_plot_view::draw_plot(Zor_viewport_window* window, grs_rec* driver)
{
    if (D2con_d2_viewport* vp = d2con_as_d2_viewport(window))
        (void)d2con_draw_viewport_to(vp, driver);
}

bool D2con_plot_view::begin_output(Zor_viewport_window* window, grs_rec* driver)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(window);
    if (vp == nullptr || driver == nullptr)
        return false;
    if (grs_screen_rec* screen = vp->screen_driver())
        screen->flush_lines();
    aside_.emplace_back(vp, vp->output());
    // The driver's own flags; the viewport draws through a driver other
    // than the screen only as a plot.
    vp->output() = {static_cast<uint16_t>(driver->get_capabilities() | d2con_out_plot | d2con_out_not_screen), driver};
    return true;
}

void D2con_plot_view::change_output_flags(Zor_viewport_window* window, uint16_t set, uint16_t clear)
{
    if (D2con_d2_viewport* vp = d2con_as_d2_viewport(window))
        vp->output().flags = static_cast<uint16_t>((vp->output().flags & ~clear) | set);
}

void D2con_plot_view::end_output(Zor_viewport_window* window)
{
    for (auto at = aside_.rbegin(); at != aside_.rend(); ++at)
        if (at->first == window) {
            at->first->output() = at->second;
            aside_.erase(std::next(at).base());
            return;
        }
}

D23bs_plot_view_interface& d2con_plot_view()
{
    static D2con_plot_view view;
    return view;
}
