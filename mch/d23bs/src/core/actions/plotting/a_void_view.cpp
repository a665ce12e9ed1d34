// The view commands: everything drawn fitted into the window, and the view
// centred on a picked point at a screen scale; and the fitting service the
// drawing module calls for its own full view.

#include "d23bs_core/d23bs_classes_actions_viewing.h"
#include "d23bs_core/s_plot_view.h"
#include "d23bs_core/s_view_fit.h"
#include "d23bs_schema/d23bs_nodes_actions_viewing.h"

#include "basic_core/s_view_commands.h"
#include "basic_core/s_view_ui.h"
#include "basic_records/v_dreal.h"
#include "basic_records/v_selection_rec.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_action.h"
#include "runtime/zor_round.h"
#include "grs/grs.h"
#include "grs/grs_drawfull.h"
#include "grs/grs_drivers.h"
#include "runtime/mes_print.h"
#include "runtime/zor_stop.h"

#include <cmath>
#include <string>

namespace {

// The view zoomed by z with the world point (x, y) at the window's middle.
void zoom_about(Zor_viewport_window* window, double z, double x, double y)
{
    D23bs_plot_view_interface& view = d23bs_plot_view();
    double w = 0.0, h = 0.0;
    view.size(window, &w, &h);
    basic_view_undo_push(window);
    view.zoom(window, z);
    double px = 0.0, py = 0.0;
    view.world_to_viewport(window, x, y, &px, &py);
    view.pan(window, w / 2 - px, py - h / 2);
}

// The extent of what the window draws, in its pixels; false when it
// cannot be measured.
bool measure(Zor_viewport_window* window, D23bs_pixel_extent* extent)
{
    D23bs_plot_view_interface& view = d23bs_plot_view();
    grs_register_drivers();
    grs_rec* saved = grs_set_device();
    const std::string saved_name = saved != nullptr ? saved->get_name() : "";
    auto* driver = dynamic_cast<grs_drawfull_rec*>(grs_set_device("drawfull"));
    const bool measured = driver != nullptr && view.is_2d(window) && view.can_plot(window) &&
                          driver->open("", 297, 210, nullptr, 1, 0, 0, nullptr);
    if (measured) {
        view.redraw_dependents(window);
        view.draw_plot(window, driver);
        *extent = {driver->get_min().x, driver->get_min().y, driver->get_max().x, driver->get_max().y};
    }
    if (!saved_name.empty())
        grs_set_device(saved_name.c_str());
    return measured;
}

}  // namespace

void d23bs_fit_viewport(Zor_viewport_window* window, double fill_factor, bool redraw)
{
    // The measuring draws everything: the user may stop it, and the view
    // then stays as it was.
    const Zor_stop_scope fitting(d23bs_fit_stop_reason);
    D23bs_pixel_extent extent{};
    if (window == nullptr || !measure(window, &extent) || fitting.stopped())
        return;
    D23bs_plot_view_interface& view = d23bs_plot_view();
    double w = 0.0, h = 0.0;
    view.size(window, &w, &h);
    const D23bs_extent_fit fit = d23bs_fit_extent(extent, w, h, fill_factor);
    if (!fit.fits || !(fit.zoom > 0.0) || !std::isfinite(fit.zoom))
        return;
    double x = 0.0, y = 0.0;
    view.viewport_to_world(window, fit.centre_x, fit.centre_y, &x, &y);
    zoom_about(window, fit.zoom, x, y);
    if (redraw) {
        view.redraw_dependents(window);
        view.redraw(window);
    }
}

void D23bs_view_full::EXECUTE(zor_boolean& ok)
{
    zor_boolean found = false;
    const auto* pick = dynamic_cast<const Basic_selection_rec*>(select_value_par(&n_d23bs_view_full_vp, found));
    auto* window = pick != nullptr ? static_cast<Zor_viewport_window*>(pick->press.viewport) : nullptr;
    if (window == nullptr || basic_action_handled_by_application(this) || !ok)
        return;
    d23bs_fit_viewport(window, 1.0, true);
}

// A point given by a script without viewport is refused.
void D23bs_view_center::EXECUTE(zor_boolean& ok)
{
    if (basic_action_handled_by_application(this))
        return;
    zor_boolean found = false;
    const auto* centre = dynamic_cast<const Basic_selection_rec*>(select_value_par(&n_d23bs_view_center_c, found));
    const auto* scale = dynamic_cast<const Basic_dreal*>(select_value_par(&n_d23bs_view_center_sc, found));
    if (!ok || centre == nullptr || scale == nullptr)
        return;
    auto* window = static_cast<Zor_viewport_window*>(centre->press.viewport);
    if (window == nullptr) {
        mes_error_printf("View centre: the picked point names no viewport\n");
        ok = false;
        return;
    }
    D23bs_plot_view_interface& view = d23bs_plot_view();
    if (!view.is_2d(window))
        return;
    const double pixels_per_unit = view.world_to_viewport_length_x(window, 1.0);
    const double z = d23bs_center_zoom(scale->data, pixels_per_unit);
    if (!(z > 0.0) || !std::isfinite(z))
        return;
    double x = 0.0, y = 0.0;
    view.viewport_to_world(window, centre->press.x, centre->press.y, &x, &y);
    zoom_about(window, z, x, y);
    view.redraw_dependents(window);
    view.redraw(window);
}

// A skipped viewport is the current one.
zor_boolean D23bs_view_full_vp::SKIP(Zor_action*)
{
    Zor_key key;
    if (auto* pick = dynamic_cast<Basic_selection_rec*>(access_value(key))) {
        Zor_viewport_window* current = basic_view_ui().current_viewport();
        pick->press.viewport = pick->release.viewport = current;
    }
    update_value(key);
    return true;
}

// The scale the pick proposes: 1 for a click, else the scale at which twice
// the dragged width of the present view fills the window.
void D23bs_view_center_c::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_dialog || !is_set() || action == nullptr)
        return;
    const auto* pick = dynamic_cast<const Basic_selection_rec*>(get_value());
    if (pick == nullptr)
        return;
    auto* window = static_cast<Zor_viewport_window*>(pick->press.viewport);
    D23bs_plot_view_interface& view = d23bs_plot_view();
    double w = 0.0, h = 0.0;
    view.size(window, &w, &h);
    Basic_dreal scale;
    scale.data = d23bs_center_scale_proposal(pick->press.x, pick->release.x, w,
                                             window != nullptr ? view.world_to_viewport_length_x(window, 1.0) : 1.0);
    action->store_value_par(&scale, &n_d23bs_view_center_sc);
}
