// The plot frame's rubber bands drawn into the viewport window.

#include "d23bs_connect/s_plot_bands.h"

#include "d23bs_core/s_plot_support.h"
#include "d23bs_core/s_view_fit.h"

#include "frame/zor_window.h"

#include <X11/Xlib.h>

#include <algorithm>

namespace {

// X takes 16-bit coordinates; a frame far outside the window is cut there.
int x_coord(long v) { return static_cast<int>(std::clamp(v, -30000L, 30000L)); }
// X sizes are unsigned, so a negative width must become 0 before the cast; otherwise it would wrap
// to a huge number. The upper end, 60000, is the full span between the two limits of x_coord: -5
// gives 0 and 70000 gives 60000.
unsigned x_size(long v) { return static_cast<unsigned>(std::clamp(v, 0L, 60000L)); }

// Every band routine below ends here: the band is computed first as plain lines and rectangles,
// and only this function talks to X.
void draw(Display* display, Window window, GC gc, const D23bs_band& band)
{
    if (display == nullptr || window == 0)
        return;
    for (const D23bs_band_line& l : band.lines)
        XDrawLine(display, window, gc, x_coord(l.x1), x_coord(l.y1), x_coord(l.x2), x_coord(l.y2));
    // X outlines a rectangle one pixel beyond its size: 10 by 5 touches 11 by 6 pixels.
    for (const D23bs_band_rect& r : band.rects)
        XDrawRectangle(display, window, gc, x_coord(r.x), x_coord(r.y), x_size(r.width), x_size(r.height));
}

// The press the controller recorded, when it was in this window; its
// window's size with it.
bool press_in(Display* display, Window window, D23bs_pixel_point* press, double* width = nullptr,
              double* height = nullptr)
{
    Zor_window* pressed = nullptr;
    int button = 0, shift = 0;
    zor_boolean double_click = false;
    // The controller writes straight into press, so its contents count only when the answer is
    // true. A press in another window of the same display is treated as no press.
    if (!glob_cursor_controller.get_press_data_for_display(display, &pressed, &press->x, &press->y, &button, &shift,
                                                           &double_click) ||
        pressed == nullptr || pressed->get_x_window() != window)
        return false;
    if (width != nullptr)
        *width = pressed->get_width();
    if (height != nullptr)
        *height = pressed->get_height();
    return true;
}

}  // namespace

// The frame size is shared state: the cursor handler sets it with d23bs_set_plot_frame before it
// hands out this routine.
void d23bs_plot_frame_band(Display* display, Window window, GC gc, zor_dreal x, zor_dreal y, void*)
{
    draw(display, window, gc, d23bs_frame_band({x, y}, d23bs_plot_frame_width(), d23bs_plot_frame_height()));
}

// first_corner is the handler's anchor, or null while the other corner is not set.
void d23bs_plot_corner_band(Display* display, Window window, GC gc, zor_dreal x, zor_dreal y, void* first_corner)
{
    draw(display, window, gc,
         d23bs_corner_band({x, y}, static_cast<const D23bs_pixel_point*>(first_corner), d23bs_plot_frame_width(),
                           d23bs_plot_frame_height()));
}

void d23bs_plot_corner_drag_band(Display* display, Window window, GC gc, zor_dreal x, zor_dreal y,
                                 void* first_corner)
{
    // Declared outside the test because first may point to it until the band is computed.
    D23bs_pixel_point press{0, 0};
    const D23bs_pixel_point* first = static_cast<const D23bs_pixel_point*>(first_corner);
    if (first == nullptr && press_in(display, window, &press))
        first = &press;
    draw(display, window, gc, d23bs_corner_band({x, y}, first, d23bs_plot_frame_width(), d23bs_plot_frame_height()));
}

// Without a press in this window there is neither a start point nor a window size, so nothing is
// drawn.
void d23bs_view_centre_band(Display* display, Window window, GC gc, zor_dreal x, zor_dreal y, void*)
{
    D23bs_pixel_point press{0, 0};
    double width = 0, height = 0;
    if (press_in(display, window, &press, &width, &height))
        draw(display, window, gc, d23bs_centre_band({x, y}, press, width, height));
}
