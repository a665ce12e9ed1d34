/*
 * Shows the pointer's place in the graphic window, by changing the cursor shape or by drawing
 * lines with the rubber GC. Tracking asks the X server for the pointer, turns its position into
 * graphic window coordinates and passes it to one of two replaceable functions, chosen by the
 * class found at that point. The two functions, the rubber anchor and the main loop step are
 * file-level variables shared by the calls here. A rectangle drag sets the anchor first and then
 * installs the function that reads it.
 */
#include "v3_xwin/v3_xwin.h"

#include "s_xwin_state.h"

#include "v3_base/v3_versions.h"

#include <cstdlib>

namespace {
const V3_source_version version("sysdir/src/xwindow_feedback", __DATE__, __TIME__);

V3_feedback graphic_feedback = xwin_crosshair_feedback;
V3_feedback popup_feedback = xwin_arrow_feedback;
V3_main_loop_step main_loop_step = nullptr;
int rubber_x = 0;
int rubber_y = 0;

// The shape last defined is remembered, so repeated pointer motion sends no request to the server
// while the shape stays the same.
void define_graphic_cursor(Cursor c)
{
    Xwin_state& s = xwin();
    if (s.graphic_current != c) {
        XDefineCursor(s.display, s.graphic, c);
        s.graphic_current = c;
    }
}

void line(int x0, int y0, int x1, int y1)
{
    Xwin_state& s = xwin();
    XDrawLine(s.display, s.graphic, s.rubber_gc, x0, y0, x1, y1);
}
} // namespace

void xwin_set_graphic_feedback(V3_feedback feedback)
{
    // Null puts the crosshair back, so the pointer is never empty and xwin_pointer_feedback can
    // call it unchecked.
    graphic_feedback = feedback ? feedback : xwin_crosshair_feedback;
}

V3_feedback xwin_graphic_feedback()
{
    return graphic_feedback;
}

void xwin_set_popup_feedback(V3_feedback feedback)
{
    popup_feedback = feedback ? feedback : xwin_arrow_feedback;
}

void xwin_set_main_loop_step(V3_main_loop_step step)
{
    main_loop_step = step;
}

void xwin_graphic_cursor()
{
    if (xwin_drawing())
        define_graphic_cursor(xwin().graphic_cursor);
}

void xwin_crosshair_feedback(int x, int y)
{
    if (!xwin_drawing())
        return;
    xwin_graphic_cursor();
    // With this option set the cursor shape alone marks the position and no lines are drawn.
    if (v3_xwin_options().x_crosshair)
        return;
    const V3_window& g = v3_windows().graphic;
    line(x, 0, x, g.height);
    line(0, y, g.width, y);
    XFlush(xwin().display);
}

void xwin_rubber_rectangle_feedback(int x, int y)
{
    if (!xwin_drawing())
        return;
    xwin_graphic_cursor();
    line(rubber_x, rubber_y, x, rubber_y);
    line(x, rubber_y, x, y);
    line(x, y, rubber_x, y);
    line(rubber_x, y, rubber_x, rubber_y);
    XFlush(xwin().display);
}

void xwin_corner_feedback(int x, int y)
{
    if (!xwin_drawing())
        return;
    xwin_graphic_cursor();
    const V3_window& g = v3_windows().graphic;
    line(x, y, x, g.height);
    line(x, y, g.width, y);
    XFlush(xwin().display);
}

void xwin_arrow_feedback(int, int)
{
    if (xwin_drawing())
        define_graphic_cursor(xwin().arrow_cursor);
}

void xwin_circle_feedback(int, int)
{
    if (xwin_drawing())
        define_graphic_cursor(xwin().circle_cursor);
}

void xwin_choose_motion_feedback()
{
    // Only the crosshair and the circle are exchanged for each other; a rubber rectangle, a corner
    // or a caller's own function stays installed.
    if (graphic_feedback != xwin_crosshair_feedback && graphic_feedback != xwin_circle_feedback)
        return;
    graphic_feedback = v3_accepted_classes() & v3_wc::graphic ? xwin_crosshair_feedback : xwin_circle_feedback;
}

void xwin_pointer_feedback(int x, int y)
{
    if (v3_graphic_class_at(x, y) != v3_wc::graphic)
        popup_feedback(x, y);
    else
        graphic_feedback(x, y);
}

void xwin_track_pointer()
{
    if (!xwin_drawing())
        return;
    Xwin_state& s = xwin();
    Window root, child;
    int rx, ry, x, y;
    unsigned int mask;
    if (!XQueryPointer(s.display, s.top, &root, &child, &rx, &ry, &x, &y, &mask))
        return;
    const V3_window& g = v3_windows().graphic;
    if (!v3_point_in_rect(x, y, g)) {
        // A negative x marks the pointer as outside the graphic window; y keeps its last value.
        s.feedback_x = -1;
        return;
    }
    s.feedback_x = x - g.x;
    s.feedback_y = y - g.y;
    xwin_pointer_feedback(s.feedback_x, s.feedback_y);
}

bool xwin_get_rectangle(V3_drag_rect& rectangle)
{
    if (!xwin_drawing())
        return false;
    const V3_window& g = v3_windows().graphic;
    V3_current_event& e = v3_current_event();
    // The event is shared and changes while waiting, so the first corner must be copied before the
    // wait.
    const int x0 = e.x;
    const int y0 = e.y;
    rubber_x = x0;
    rubber_y = y0;
    v3_reset_pick_state();
    xwin_set_graphic_feedback(xwin_rubber_rectangle_feedback);
    if (main_loop_step)
        main_loop_step();
    else
        xwin_wait_event();
    // An event of another class ends the drag and leaves the caller's rectangle untouched.
    if (e.window_class != v3_wc::graphic)
        return false;
    rectangle = v3_drag_rectangle(x0, y0, e.x, e.y, g.height);
    xwin_set_graphic_feedback(xwin_corner_feedback);
    return true;
}
