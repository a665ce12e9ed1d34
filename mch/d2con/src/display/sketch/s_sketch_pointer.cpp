// The inner areas of the viewports and whether the pointer is in one.

#include "d2con_display/s_sketch_pointer.h"

#include "frame/zor_viewport_window.h"

#include <cmath>

namespace {

constexpr double inner_margin = 10.0;

// The drawing area's size in whole pixels (a viewport without widgets
// has its window's size only).
void area_size(const Zor_viewport_window* viewport, double* width, double* height)
{
    *width = viewport->get_view_width();
    *height = viewport->get_view_height();
    if (*width <= 0.0 || *height <= 0.0) {
        *width = viewport->get_width();
        *height = viewport->get_height();
    }
    *width = std::round(*width);
    *height = std::round(*height);
}

// The pointer in the viewport's window; false when it is not over it.
bool pointer_in(Zor_viewport_window* viewport, double* x, double* y)
{
    if (viewport->get_x_window() != 0) {
        Zor_window* found = nullptr;
        int px = 0, py = 0;
        if (!viewport->query_pointer(&found, &px, &py))
            return false;
        *x = px;
        *y = py;
        return true;
    }
    if (glob_pointer_viewport != viewport)
        return false;
    *x = glob_pointer_x;
    *y = glob_pointer_y;
    return true;
}

}  // namespace

bool ske_in_inner_area(const Zor_viewport_window* viewport, double x, double y)
{
    if (viewport == nullptr)
        return false;
    double width = 0.0, height = 0.0;
    area_size(viewport, &width, &height);
    return x >= inner_margin && x <= width - inner_margin && y >= inner_margin && y <= height - inner_margin;
}

bool ske_pointer_outside_viewports(const Zor_viewport_window* sketch_viewport)
{
    if (sketch_viewport == nullptr)
        return true;
    for (Zor_viewport_window* viewport : glob_viewport_arr) {
        if (viewport == nullptr)
            continue;
        double x = 0.0, y = 0.0;
        if (!pointer_in(viewport, &x, &y))
            continue;
        if (viewport == sketch_viewport) {
            double width = 0.0, height = 0.0;
            area_size(viewport, &width, &height);
            if (x >= 0.0 && x < width && y >= 0.0 && y < height)
                return false;
        } else if (ske_in_inner_area(viewport, x, y)) {
            return false;
        }
    }
    return true;
}
