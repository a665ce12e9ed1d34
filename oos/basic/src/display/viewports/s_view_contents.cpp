/*
 * Draws the objects a view shows into its viewport, and builds the 2D and 3D X viewports. Drawing
 * goes from the viewport to its view, over the view's link to a user, and through the objects in
 * that user's content. Marked objects are held back and drawn in a second pass, so that others
 * cannot cover them. Both factory functions go through one template, which also hooks the new
 * viewport up to visibility handling.
 */
#include "basic_display/x_viewports.h"

#include "basic_display/s_view_links.h"
#include "install/s_install_rest.h"

#include "basic_core/o_view.h"
#include "basic_core/s_display.h"
#include "basic_schema/basic_nodes_viewports.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "runtime/fut.h"

#include <vector>

void basic_draw_view_contents(Zor_viewport_window* viewport)
{
    Zor_object* view = viewport != nullptr ? viewport->get_corresponding_view() : nullptr;
    // The view is evaluated before its link is read; a view that fails this or is not valid draws
    // nothing.
    if (view == nullptr || !view->eval() || !view->valid_on())
        return;
    const Basic_view_link* link = basic_view_link(view);
    Zor_basket_rec* content = link != nullptr && link->user != nullptr ? link->user->get_user_rec() : nullptr;
    if (content == nullptr)
        return;
    // One slot, null at the start, is passed to every draw call of both passes.
    void* reason = nullptr;
    void** data = &reason;
    std::vector<Zor_object*> marked;
    for (Zor_object* o = content->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        const uint32_t state = o->graphic_state();
        // Normally an object must be present, visible and shown. In batch mode being visible in
        // this viewport is enough.
        const bool drawn = (gra_is_present(state, viewport) && gra_is_visible(state, viewport) && gra_is_shown(state)) ||
                           (fut_batch && gra_is_visible(state, viewport));
        if (!drawn)
            continue;
        if (gra_is_marked(state))
            marked.push_back(o);
        else
            basic_draw_direct(o, false, false, viewport, data);
    }
    // The highlighted objects come last, over the others.
    const bool mono = basic_display().monochrome(viewport);
    for (Zor_object* o : marked) {
        if (mono) {
            // With one colour, highlighting needs its own draw call. The foreground is set for
            // each object, so one left by the previous object does not carry over.
            viewport->set_foreground(nullptr, true, false);
            basic_highlight_direct(o, false, viewport, data);
        } else {
            basic_draw_direct(o, true, false, viewport, data);
        }
    }
}

namespace {
template <class Viewport>
Zor_viewport_window* make(const char* name, zor_node_rec* vptype, Zor_shell_window* parent, zor_boolean flag,
                          zor_boolean x_relative, double x, zor_boolean y_relative, double y, zor_boolean w_relative,
                          double w, zor_boolean h_relative, double h)
{
    // The constructor wants the parent first and the type node after the flag, unlike this
    // template's own order.
    auto* viewport = new Viewport(parent, name, flag, vptype, x_relative, x, y_relative, y, w_relative, w, h_relative, h);
    basic_follow_visibility(viewport);
    return viewport;
}
}  // namespace

Zor_viewport_window* basic_make_x_2d_viewport(Zor_shell_window* parent, zor_boolean flag, zor_boolean x_relative,
                                              double x, zor_boolean y_relative, double y, zor_boolean w_relative,
                                              double w, zor_boolean h_relative, double h)
{
    return make<Basic_x_2d_viewport>("x_2d_viewport", &n_basic_x_2d_viewport, parent, flag, x_relative, x,
                                     y_relative, y, w_relative, w, h_relative, h);
}

Zor_viewport_window* basic_make_x_3d_viewport(Zor_shell_window* parent, zor_boolean flag, zor_boolean x_relative,
                                              double x, zor_boolean y_relative, double y, zor_boolean w_relative,
                                              double w, zor_boolean h_relative, double h)
{
    // The node matters beyond naming: Basic_x_3d_viewport::draw_contents compares against this
    // very address before it draws the axis cross.
    return make<Basic_x_3d_viewport>("x_3d_viewport", &n_basic_x_3d_viewport, parent, flag, x_relative, x,
                                     y_relative, y, w_relative, w, h_relative, h);
}
