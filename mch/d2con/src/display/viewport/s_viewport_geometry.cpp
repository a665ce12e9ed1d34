/*
 * Tests whether a box lies within a rectangle, and cuts the endless line through two points at the
 * edges of an area from (0,0) to (w,h).
 */
#include "d2con_display/s_viewport_geometry.h"

#include "frame/zor_viewport_window.h"

#include <algorithm>
#include <cmath>
#include <utility>

bool globals_d2con_box_in_rectangle(Point p, Point q, Point lo, Point hi)
{
    // p and q may be any opposite corners, but lo must hold the minima; touching edges count as
    // inside.
    return !(std::min(p.x, q.x) < lo.x || std::max(p.x, q.x) > hi.x || std::min(p.y, q.y) < lo.y ||
             std::max(p.y, q.y) > hi.y);
}

bool d2con_clip_line_to_area(Point a, Point b, double w, double h, Point out[4])
{
    constexpr double flat = 0.00001;
    if (std::fabs(b.y - a.y) < flat) {
        out[0] = {a.x < b.x ? 0.0 : w, a.y};
        out[1] = {a.x < b.x ? w : 0.0, a.y};
        return a.y >= 0 && a.y <= h;
    }
    if (std::fabs(b.x - a.x) < flat) {
        out[0] = {a.x, b.y > a.y ? 0.0 : h};
        out[1] = {a.x, b.y > a.y ? h : 0.0};
        return a.x >= 0 && a.x <= w;
    }
    // Neither difference is near zero here, so m can be divided by below.
    const double m = (b.y - a.y) / (b.x - a.x);
    const double e = a.y - a.x * m;
    // A corner hit counts for both its edges, so out needs four places.
    int n = 0;
    auto within = [](double v, double limit) { return v >= 0 && v <= limit; };
    if (const double x = -e / m; within(x, w))
        out[n++] = {x + 0.5, 0};
    if (const double x = (h - e) / m; within(x, w))
        out[n++] = {x + 0.5, h + 0.5};
    if (const double y = e; within(y, h))
        out[n++] = {0, y + 0.5};
    if (const double y = e + m * w; within(y, h) && n < 4)
        out[n++] = {w + 0.5, y + 0.5};
    if (n == 0)
        return false;
    if (n == 1)
        out[1] = out[0];
    // With w 100, h 50, a (0,10) and b (10,20), the hits (40.5,50.5) and (0,10.5) are swapped to
    // run from a towards b.
    if ((a.x < b.x && out[0].x >= out[1].x) || (a.x >= b.x && out[0].x < out[1].x))
        std::swap(out[0], out[1]);
    return true;
}

bool globals_d2con_clip_line_to_viewport(Point a, Point b, Point out[4], const Zor_viewport_window* viewport)
{
    // A null viewport gives false and leaves out untouched.
    return viewport != nullptr &&
           d2con_clip_line_to_area(a, b, viewport->get_view_width(), viewport->get_view_height(), out);
}
