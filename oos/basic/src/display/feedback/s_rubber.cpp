/*
 * Draws the outlines that follow the pointer during viewport commands. Pure shape functions turn
 * positions into rounded rectangles, and the draw routines fetch the press from the cursor
 * controller, choose the window to draw on and pass the shape to Xlib. The zoom rectangle is drawn
 * in the viewport itself, in its own coordinates. Window outlines and the crosshair are drawn on
 * the parent, so the window's position is added to the pointer's first. Where a press is needed
 * but does not fit, the small pointer mark is drawn instead.
 */
#include "basic_display/rubber.h"

#include "basic_display/x_viewports.h"

#include "frame/win_events.h"
#include "frame/zor_shell_window.h"
#include "frame/zor_viewport_window.h"
#include "runtime/zor_round.h"

#include <algorithm>
#include <cmath>

double basic_placed_window_width = 0;
double basic_placed_window_height = 0;

namespace {
int r(double v)
{
    return zor_round_to_int(v);
}

Basic_rubber_rect rect(double x, double y, double w, double h)
{
    return {r(x), r(y), r(w), r(h)};
}

void draw(Display* display, Drawable drawable, GC gc, const Basic_rubber_rect& box)
{
    // Xlib takes unsigned sizes, so a negative width or height is raised to 0 first; cast
    // directly, -1 would become a huge number.
    XDrawRectangle(display, drawable, gc, box.x, box.y, static_cast<unsigned>(std::max(box.w, 0)),
                   static_cast<unsigned>(std::max(box.h, 0)));
}

// The window whose X window is the drawable, asked of every top-level
// window in turn.
Zor_window* window_under(Drawable drawable)
{
    for (Zor_window* top = glob_top_level_window_list; top != nullptr; top = top->get_next()) {
        Zor_window* found = nullptr;
        if (top->find_by_x_window(drawable, &found) && found != nullptr)
            return found;
    }
    return nullptr;
}

// The parent that the outlines are drawn on: it has a display and a window.
Zor_shell_window* drawing_parent(Zor_window* window)
{
    Zor_shell_window* parent = window != nullptr ? window->get_parent() : nullptr;
    return parent != nullptr && parent->get_x_display() != nullptr && parent->get_x_window() != 0 ? parent : nullptr;
}

// The position is relative to the pressed window, not to its parent.
struct Press {
    Zor_window* window = nullptr;
    double x = 0, y = 0;
};

// True only when a window came with the press, so callers may use press->window without a test of
// their own.
bool press_of(Display* display, Press* press)
{
    int button = 0, shift = 0;
    zor_boolean double_click = false;
    return glob_cursor_controller.get_press_data_for_display(display, &press->window, &press->x, &press->y, &button,
                                                             &shift, &double_click) &&
           press->window != nullptr;
}

void pointer_mark(Display* display, Drawable drawable, GC gc, double x, double y)
{
    draw(display, drawable, gc, basic_rubber_pointer_mark(x, y));
}

// The resize and move outlines: the fixed corner comes from the press.
template <class Corner>
void span_outline(Display* display, Drawable drawable, GC gc, double x, double y, Corner corner)
{
    Zor_window* window = window_under(drawable);
    Zor_shell_window* parent = drawing_parent(window);
    Press press;
    // The fixed corner and the pointer can only span a rectangle in the same coordinates, so the
    // pressed window and the one under the pointer must share a parent.
    if (parent == nullptr || !press_of(display, &press) || press.window->get_parent() != window->get_parent()) {
        pointer_mark(display, drawable, gc, x, y);
        return;
    }
    double fx = 0, fy = 0;
    corner(press, &fx, &fy);
    draw(parent->get_x_display(), parent->get_x_window(), gc,
         basic_rubber_span_shape(fx, fy, window->get_x() + x, window->get_y() + y));
}
}  // namespace

Basic_rubber_rect basic_rubber_zoom_shape(double x0, double y0, double x, double y, double view_w, double view_h)
{
    const double dx = x - x0;
    const double w = std::fabs(dx);
    // The height follows from the width alone. In a 400 x 200 viewport, a press at (100, 100) and
    // the pointer at (150, 90) give w = 50 and h = 25; the pointer is above the press, so the
    // result is 100, 75, 50, 25. A view of zero width gives height 0 instead of a division by
    // zero.
    const double h = view_w != 0 ? view_h * w / view_w : 0;
    if (dx >= 0)
        return y >= y0 ? rect(x0, y0, w, h) : rect(x0, y0 - h, w, h);
    return y < y0 ? rect(x, y0 - h, w, h) : rect(x, y0, w, h);
}

Basic_rubber_rect basic_rubber_span_shape(double fx, double fy, double r, double s)
{
    // The minimum size counts from the smaller coordinate. With fx = 100, r = 104 gives 100 to
    // 110, but r = 97 gives 97 to 107, which reaches past the fixed corner.
    const double w = std::max(std::fabs(r - fx), 10.0), h = std::max(std::fabs(s - fy), 10.0);
    return rect(r >= fx ? fx : r, s >= fy ? fy : s, w, h);
}

void basic_rubber_fixed_corner(double wx, double wy, double w, double h, double px, double py, double* fx,
                               double* fy)
{
    *fx = 2 * px > w ? wx : wx + w;
    *fy = 2 * py > h ? wy : wy + h;
}

Basic_rubber_rect basic_rubber_pointer_mark(double x, double y)
{
    return rect(x - 3, y - 3, 6, 6);
}

void basic_rubber_zoom_rect(Display* display, Drawable drawable, GC gc, double x, double y, void*)
{
    // The rectangle appears only while the pointer is in the viewport that was pressed, since the
    // press and the pointer are then in the same coordinates. The pointer mark is drawn in either
    // case.
    Press press;
    if (press_of(display, &press)) {
        auto* viewport = dynamic_cast<Zor_viewport_window*>(press.window);
        if (viewport != nullptr && viewport->get_x_window() == drawable)
            draw(display, drawable, gc,
                 basic_rubber_zoom_shape(press.x, press.y, x, y, viewport->get_view_width(),
                                         viewport->get_view_height()));
    }
    pointer_mark(display, drawable, gc, x, y);
}

void basic_rubber_window_outline(Display*, Drawable drawable, GC gc, double x, double y, void*)
{
    // The pointer marks the upper left corner of the outline. Its size comes from the two globals,
    // which must be set before the drawing starts.
    Zor_window* window = window_under(drawable);
    Zor_shell_window* parent = drawing_parent(window);
    if (parent == nullptr)
        return;
    draw(parent->get_x_display(), parent->get_x_window(), gc,
         rect(window->get_x() + x, window->get_y() + y, basic_placed_window_width, basic_placed_window_height));
}

void basic_rubber_resize_rect(Display* display, Drawable drawable, GC gc, double x, double y, void*)
{
    span_outline(display, drawable, gc, x, y, [](const Press& p, double* fx, double* fy) {
        // For a window at x = 50 with width 200, a press at 150 lies in the right half (300 >
        // 200), so the left edge, 50, stays fixed. A press at 40 keeps the right edge, 250.
        basic_rubber_fixed_corner(p.window->get_x(), p.window->get_y(), p.window->get_width(),
                                  p.window->get_height(), p.x, p.y, fx, fy);
    });
}

void basic_rubber_move_rect(Display* display, Drawable drawable, GC gc, double x, double y, void*)
{
    // Here the fixed corner is the press itself, moved into the parent's coordinates.
    span_outline(display, drawable, gc, x, y, [](const Press& p, double* fx, double* fy) {
        *fx = p.window->get_x() + p.x;
        *fy = p.window->get_y() + p.y;
    });
}

void basic_rubber_crosshair(Display*, Drawable drawable, GC gc, double x, double y, void*)
{
    Zor_window* window = window_under(drawable);
    Zor_shell_window* parent = drawing_parent(window);
    if (parent == nullptr)
        return;
    // The lines reach the parent's edges, whatever its size.
    const int rx = r(window->get_x() + x), sy = r(window->get_y() + y);
    const int right = r(parent->get_width()), bottom = r(parent->get_height());
    XDrawLine(parent->get_x_display(), parent->get_x_window(), gc, rx, sy, right, sy);
    XDrawLine(parent->get_x_display(), parent->get_x_window(), gc, rx, sy, rx, bottom);
}
