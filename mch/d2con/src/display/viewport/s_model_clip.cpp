// The model clip of a 2D viewport (see s_model_clip.h).

#include "d2con_display/s_model_clip.h"

#include "d2con_display/o_d2_viewport.h"

#include "d2con_core/s_clip_manager.h"
#include "d2con_core/s_clip_records.h"

#include "basic_core/o_view.h"
#include "basic_core/s_view_ui.h"

#include "d2con_schema/d2con_nodes_viewports.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "frame/win_events.h"
#include "frame/zor_viewport_window.h"
#include "runtime/fut.h"

#include <chrono>
#include <thread>

namespace {

// The window that shows the view, else the last 2D window that shows the
// active model (borrowed); none when no 2D window shows the model.
D2con_d2_viewport* window_for(Basic_view* view, bool* borrowed)
{
    D2con_d2_viewport* last = nullptr;
    for (Zor_viewport_window* w : glob_viewport_arr) {
        auto* vp = dynamic_cast<D2con_d2_viewport*>(w);
        if (vp == nullptr || w->get_vptype_node() != &n_d2con_d2_viewport || !dwi_active_model_in_viewport(w))
            continue;
        if (w->get_corresponding_view() == view) {
            *borrowed = false;
            return vp;
        }
        last = vp;
    }
    *borrowed = last != nullptr;
    return last;
}

// A window draws nothing while it has no graphics or, outside a batch run,
// is not mapped (iconified, behind another tab): its clip would make an
// empty model and report it made.
bool can_draw(const D2con_d2_viewport* viewport)
{
    return viewport->is_init_graphic_ok() && (fut_batch || viewport->is_viewable());
}

// A program that runs as the program starts (a journal played again)
// may come to the clip before the window's first showing has been
// handled (its graphics made, its mapping): the clip waits for it, a few
// seconds at most, rather than fail. A window shown before (iconified,
// covered) is not waited for.
void wait_for_first_showing(const D2con_d2_viewport* viewport)
{
    if (fut_batch || viewport->is_minimised() || viewport->is_init_graphic_ok())
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!can_draw(viewport) && std::chrono::steady_clock::now() < deadline) {
        win_process_pending_events();
        if (!can_draw(viewport))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

bool d2con_model_clip_window(D2con_d2_viewport* viewport, Zor_basket_rec* into, Zor_action* action)
{
    if (viewport == nullptr || into == nullptr || globals_d2con_get_clip_manager().is_active() || !can_draw(viewport))
        return false;
    d2con_clip_model_begin(into, action);
    uint16_t& flags = viewport->output().flags;
    const uint16_t saved = flags;
    flags = static_cast<uint16_t>(flags | d2con_out_all_visible | d2con_out_hiding | d2con_out_descending);
    {
        // Drawn as in a full redraw of the windows.
        const zor_boolean was_redrawing = gra_redraw_in_progress;
        gra_redraw_in_progress = true;
        viewport->draw_contents(0);
        gra_redraw_in_progress = was_redrawing;
    }
    flags = saved;
    d2con_clip_model_end();
    return true;
}

D2con_model_clip_outcome d2con_model_clip_view(Basic_view* view, const char* name, Zor_action* action)
{
    bool borrowed = false;
    D2con_d2_viewport* window = window_for(view, &borrowed);
    if (window == nullptr)
        return D2con_model_clip_outcome::no_window;
    Basic_view* own = window->get_corresponding_view();
    // What the window showed, given back with its view: a view record
    // need not follow its window's zoom and pan.
    zor_world_coord dir, lower_left, upper_left, lower_right;
    window->viewport_to_world_box(&dir, &lower_left, &upper_left, &lower_right);
    Basic_view_ui_interface& ui = basic_view_ui();
    if (borrowed)
        ui.show_view(window, view);
    D2con_model_clip_outcome outcome = D2con_model_clip_outcome::failed;
    wait_for_first_showing(window);
    // The model is made only where the window can draw the clip.
    if (window->get_corresponding_view() == view && name != nullptr && can_draw(window)) {
        Zor_object* model = dbm_new_model(name, "", true, false, action, nullptr);
        // The clip's model starts without its valid mark (flag 8).
        if (model != nullptr)
            model->set_flag(flag_valid, false);
        Zor_basket_rec* into = model != nullptr ? model->get_user_rec() : nullptr;
        if (into != nullptr) {
            into->read_only = false;
            if (d2con_model_clip_window(window, into, action))
                outcome = D2con_model_clip_outcome::done;
        }
    }
    if (borrowed) {
        ui.show_view(window, own);
        window->set_view(dir, lower_left, upper_left, lower_right);
        ui.redraw(window);
    } else if (outcome == D2con_model_clip_outcome::done) {
        // The clip's pass drew the window's pieces in its own order (the
        // geometry over the annotations and the axes): the window shows
        // its model as before.
        ui.redraw(window);
    }
    return outcome;
}
