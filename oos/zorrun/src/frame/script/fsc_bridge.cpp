/*
 * Offers the frame's main window, key and event handling and viewport table as free functions.
 * Viewports are named by table number or by untyped pointer; views travel as Zor_object, which
 * frame_script() translates to and from Basic_view. Stacking, position and key requests first look
 * up the shell's X window and do nothing or report failure while there is none. The functions at
 * the end give access to the installed interface behind frame_script() and replace it.
 */
#include "frame/fsc_bridge.h"

#include "frame/eve_messages.h"
#include "frame/fsc_script.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame/zor_viewport_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace fsc {

namespace {
Window shell_window()
{
    // XtWindow gives 0 for a widget that is not realized yet, so 0 covers that case as well as a
    // missing display or shell.
    return glob_display != nullptr && glob_app_shell != nullptr ? XtWindow(glob_app_shell) : 0;
}

// Null for a free entry and for a number outside 0 to 9, so callers may pass unchecked numbers.
Zor_viewport_window* open_entry(int number)
{
    return number >= 0 && number < c_max_viewports ? glob_viewport_arr[number] : nullptr;
}
} // namespace

bool screen_open() { return shell_window() != 0; }

void window_operation(int operation)
{
    const Window window = shell_window();
    if (window == 0)
        return;
    // Any number other than 0, 1 and 2, negative ones included, lowers the window.
    switch (operation) {
    case 0: XMapWindow(glob_display, window); break;
    case 1: XIconifyWindow(glob_display, window, DefaultScreen(glob_display)); break;
    case 2: XRaiseWindow(glob_display, window); break;
    default: XLowerWindow(glob_display, window); break;
    }
    // Xlib only buffers the requests above; without the flush they could wait until the next event
    // read.
    XFlush(glob_display);
}

bool main_window_position(int* x, int* y)
{
    const Window window = shell_window();
    if (window == 0)
        return false;
    Window child = 0;
    int rx = 0, ry = 0;
    // Translates the shell's own origin into root coordinates. The outputs are written only on
    // success.
    if (!XTranslateCoordinates(glob_display, window, DefaultRootWindow(glob_display), 0, 0, &rx, &ry, &child))
        return false;
    *x = rx;
    *y = ry;
    return true;
}

int read_key(bool wait)
{
    if (!screen_open())
        return -1;
    const int key = win_read_key(wait);
    // Zero and negative results all become -1, so a caller has one value for "no key".
    return key > 0 ? key : -1;
}

const char* program_title() { return win_get_application_title(); }

void set_main_title(const char* title) { win_set_main_title(title); }

void post_own_event(Zor_event* event) { eve_own_message(event); }

void process_pending_events() { win_process_pending_events(); }

void synchronize(bool on) { win_set_synchronize(on); }

void redraw_all()
{
    for (int n = 0; n < c_max_viewports; ++n)
        update_viewport(n);
}

void flush_all()
{
    if (glob_display != nullptr)
        XFlush(glob_display);
}

void update_viewport(int number)
{
    if (Zor_viewport_window* window = open_entry(number))
        window->redraw();
}

Zor_object* view_of_viewport(int number)
{
    Zor_viewport_window* window = open_entry(number);
    return window != nullptr ? view_of_window(window) : nullptr;
}

Zor_object* view_of_window(void* viewport)
{
    auto* window = static_cast<Zor_viewport_window*>(viewport);
    if (window == nullptr || window->get_corresponding_view() == nullptr)
        return nullptr;
    return frame_script().view_object(window->get_corresponding_view());
}

void* viewport_of_view(Zor_object* view)
{
    Basic_view* shown = view != nullptr ? frame_script().object_view(view) : nullptr;
    if (shown == nullptr)
        return nullptr;
    // A view shown in several windows yields the one with the lowest entry.
    for (Zor_viewport_window* window : glob_viewport_arr)
        if (window != nullptr && window->get_corresponding_view() == shown)
            return window;
    return nullptr;
}

void viewport_to_world(void* viewport, double x, double y, double out[6])
{
    // The first three values of out are the point, the last three the direction. The pointer must
    // not be null.
    static_cast<Zor_viewport_window*>(viewport)->viewport_to_world(x, y, &out[0], &out[1], &out[2], &out[3], &out[4],
                                                                   &out[5]);
}

void world_to_viewport(void* viewport, const double in[3], double out[2])
{
    static_cast<Zor_viewport_window*>(viewport)->world_to_viewport(in[0], in[1], in[2], &out[0], &out[1]);
}

bool current_viewport_cursor(Zor_object** view, double* x, double* y)
{
    if (glob_pointer_viewport == nullptr)
        return false;
    *view = view_of_window(glob_pointer_viewport);
    *x = glob_pointer_x;
    *y = glob_pointer_y;
    // The position is already stored when this answers false for a window without a view.
    return *view != nullptr;
}

} // namespace fsc

Frame_script_interface& frame_script() { return zor_interface_slot<Frame_script_interface>().get(); }

Frame_script_interface* frame_install_script(Frame_script_interface* script, const char* owner)
{
    return zor_interface_slot<Frame_script_interface>().install(script, owner);
}
