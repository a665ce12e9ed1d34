// The frame's answers to the script attributes of viewport windows,
// windows and displays.

#include "frame/fsc_bridge.h"
#include "script/fsc_attributes.h"

#include "frame/fsc_script.h"
#include "frame/win_events.h"
#include "frame/zor_viewport_window.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "kex/kex.h"
#include "runtime/zor_round.h"

#include <X11/Shell.h>
#include <X11/Xlib.h>

#include <cstring>

namespace fsc {

namespace {

// Answers script attributes of viewport windows, widgets and displays by comparing the name and
// storing a value in the result. The three functions share one convention: true ends the request,
// even if nothing was stored because the window is gone or has no such part, and false lets the
// caller try elsewhere. Window geometry is given with the window manager's frame included, which
// is why the position and size are corrected by the offsets of the widget's shell.
bool is(const char* name, const char* wanted) { return std::strcmp(name, wanted) == 0; }

// The offsets of a widget's shell inside the window manager's frame (its
// parent window): x, and y minus x; both 0 without window or frame.
void frame_offsets(Widget widget, int* frame_w, int* frame_h)
{
    *frame_w = *frame_h = 0;
    Widget shell = widget;
    // Other shells, such as those of dialogs, are passed over, so a widget in a dialog gets the
    // offsets of the main window above it.
    while (shell != nullptr && !XtIsApplicationShell(shell) && !XtIsTopLevelShell(shell))
        shell = XtParent(shell);
    if (shell == nullptr || XtWindow(shell) == 0)
        return;
    Display* d = XtDisplay(shell);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(d, XtWindow(shell), &root, &parent, &children, &n) == 0)
        return;
    // Only the parent is wanted, but XQueryTree also allocates the list of children, which the
    // caller has to free; it is null when there are none.
    if (children != nullptr)
        XFree(children);
    XWindowAttributes a{};
    // A parent that is the root means there is no frame around the shell, and both offsets stay 0.
    // Otherwise a parent at x = 4, y = 24 gives frame_w = 4 and frame_h = 20.
    if (parent == 0 || parent == root || XGetWindowAttributes(d, parent, &a) == 0)
        return;
    *frame_w = a.x;
    *frame_h = a.y - a.x;
}

} // namespace

bool viewport_attribute(void* viewport, const char* name, Kex_symbol_rec* result)
{
    // Only open viewports answer: an element may outlive its window.
    auto* window = static_cast<Zor_viewport_window*>(viewport);
    bool open = false;
    // Compares addresses only; the pointer is not followed until it has been found among the open
    // viewports.
    for (Zor_viewport_window* w : glob_viewport_arr)
        open = open || (w != nullptr && w == window);
    if (!open)
        return true;
    // May be null; the branches that use the view test it themselves.
    Zor_object* view = view_of_window(window);
    if (is(name, "corresponding_view")) {
        if (view != nullptr)
            kex_return_object(result, &kex_zor_object_type, view);
    } else if (is(name, "window")) {
        if (window->get_widget() != nullptr)
            kex_return_object(result, &kex_window_type, window->get_widget());
    } else if (is(name, "cursor_gc")) {
        if (window->get_cursor_gc() != nullptr)
            kex_return_object(result, &kex_gc_type, window->get_cursor_gc());
    } else if (is(name, "gc")) {
        if (window->get_gc() != nullptr)
            kex_return_object(result, &kex_gc_type, window->get_gc());
    } else if (is(name, "bgcolor")) {
        int rgb[3] = {0, 0, 0};
        window->get_background_color().get_rgb(&rgb[0], &rgb[1], &rgb[2]);
        kex_init_group_return(result);
        Kex_symbol_rec part;
        for (int v : rgb) {
            part.set_integer(v);
            kex_store_group_symbol(result, &part);
        }
    } else if (is(name, "display")) {
        if (window->get_widget() != nullptr)
            kex_return_object(result, &kex_display_type, XtDisplay(window->get_widget()));
    } else if (is(name, "model")) {
        // Goes from the view to its basket, to that basket's model and to the owner. A null on the
        // way leaves the result unset, yet the attribute counts as answered.
        Zor_basket_rec* basket = view != nullptr && view->get_basket() != nullptr ? view->get_basket()->get_model()
                                                                                   : nullptr;
        if (basket != nullptr && basket->get_owner() != nullptr)
            kex_return_object(result, &kex_zor_object_type, basket->get_owner());
    } else if (is(name, "type")) {
        if (window->get_vptype_node() != nullptr)
            kex_return_object(result, &kex_node_type, window->get_vptype_node());
    } else if (is(name, "number")) {
        // Scripts see the number one higher than the window keeps it: 0 is reported as 1.
        kex_return_integer(result, window->get_vp_number() + 1);
    } else {
        // The MDI states wait for the MDI layer.
        return false;
    }
    return true;
}

bool window_attribute(void* element, const char* name, Kex_symbol_rec* result)
{
    auto widget = static_cast<Widget>(element);
    // A widget that is not realized has no X window and so no geometry to report.
    if (widget == nullptr || XtWindow(widget) == 0)
        return true;
    int frame_w = 0, frame_h = 0;
    frame_offsets(widget, &frame_w, &frame_h);
    // Answered first, since these two need no further requests to the server.
    if (is(name, "frame_w") || is(name, "frame_h")) {
        kex_return_integer(result, is(name, "frame_w") ? frame_w : frame_h);
        return true;
    }
    Display* d = XtDisplay(widget);
    XWindowAttributes a{};
    if (XGetWindowAttributes(d, XtWindow(widget), &a) == 0)
        return true;
    int rx = 0, ry = 0;
    Window child = 0;
    // Translates the widget's origin to the root window, because a.x and a.y are relative to the
    // parent window only.
    XTranslateCoordinates(d, XtWindow(widget), RootWindow(d, DefaultScreen(d)), 0, 0, &rx, &ry, &child);
    // Example with frame_w = 4, frame_h = 20, an origin at 104, 224 on the root and a widget of
    // 600 by 400: x = 100, y = 200, w = 608, h = 428.
    if (is(name, "x"))
        kex_return_integer(result, rx - frame_w);
    else if (is(name, "y"))
        kex_return_integer(result, ry - frame_w - frame_h);
    else if (is(name, "w"))
        kex_return_integer(result, a.width + 2 * frame_w);
    else if (is(name, "h"))
        kex_return_integer(result, a.height + 2 * frame_w + frame_h);
    else
        return false;
    return true;
}

bool display_attribute(void* element, const char* name, Kex_symbol_rec* result)
{
    auto* display = static_cast<Display*>(element);
    if (display == nullptr)
        return true;
    if (is(name, "name")) {
        kex_return_string(result, DisplayString(display));
        return true;
    }
    if (!is(name, "get_cursor_press_data"))
        return false;
    Zor_window* window = nullptr;
    zor_dreal x = 0, y = 0;
    int button = 0, shift = 0;
    zor_boolean double_click = false;
    // Without a press, or when its window has no widget or X window any more, the answer is false
    // and the request goes on. The tests run from left to right, so the widget is known to exist
    // before XtWindow reads it.
    if (!glob_cursor_controller.get_press_data_for_display(display, &window, &x, &y, &button, &shift, &double_click) ||
        window == nullptr || window->get_widget() == nullptr || XtWindow(window->get_widget()) == 0)
        return false;
    kex_init_group_return(result);
    Kex_symbol_rec part;
    // The group holds the widget, x and y, the coordinates rounded to integers. Button, shift and
    // double click are fetched with the press but not passed to the script.
    part.set_object(&kex_window_type, window->get_widget());
    kex_store_group_symbol(result, &part);
    part.set_integer(zor_round_to_int(x));
    kex_store_group_symbol(result, &part);
    part.set_integer(zor_round_to_int(y));
    kex_store_group_symbol(result, &part);
    return true;
}

} // namespace fsc
