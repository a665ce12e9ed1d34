// The smaller parts of the display side: rebuilding a viewport in a new look
// of the work window, and the visibility of the viewports for the image
// captures.

#include "install/s_install_rest.h"

#include "basic_display/vp_manage.h"

#include "frame/zor_viewport_window.h"

#include <X11/Intrinsic.h>

#include <array>

namespace {
// The last visibility state of each viewport's drawing area (0 unobscured).
std::array<int, c_max_viewports>& states()
{
    static std::array<int, c_max_viewports> table{};
    return table;
}

void visibility_eh(Widget, XtPointer data, XEvent* event, Boolean*)
{
    auto* viewport = static_cast<Zor_viewport_window*>(data);
    const int n = viewport->get_vp_number();
    if (event->type == VisibilityNotify && n >= 0 && n < c_max_viewports)
        states()[std::size_t(n)] = event->xvisibility.state;
}
}  // namespace

void Basic_mdi_rebuild::rebuild_viewport(Zor_viewport_window* window)
{
    basic_rebuild_viewport(window);
}

int Basic_image_viewports::visibility(const Zor_viewport_window* viewport)
{
    const int n = viewport != nullptr ? viewport->get_vp_number() : -1;
    return n >= 0 && n < c_max_viewports ? states()[std::size_t(n)] : 0;
}

void basic_follow_visibility(Zor_viewport_window* viewport)
{
    const int n = viewport->get_vp_number();
    if (n >= 0 && n < c_max_viewports)
        states()[std::size_t(n)] = 0;
    if (Widget w = viewport->get_drawing_widget())
        XtAddEventHandler(w, VisibilityChangeMask, False, visibility_eh, viewport);
}
