// Wrappers of the device's operations and the visibility tests of the
// visible world window (a point on the border is inside).

#include "v3_plot/g2d_draw.h"

namespace {
// Passes drawing calls on to whatever device is current and tests shapes against one shared
// visible window. Each wrapper looks up its operation in g2d_current_device at the time of the
// call and skips it when null, so callers need not know which device is installed or what it
// supports. The invisibility tests read the window that callers set through the reference from
// g2d_visible_window; they are quick rejections, not exact clipping.
g2d_window visible;
}

int g2d_set_pen(std::int16_t line_type, std::uint8_t width_class, int flags, int colour)
{
    auto* op = g2d_current_device.set_attributes;
    // Without an operation the answer is 1, whereas g2d_draw_segments answers 0.
    return op != nullptr ? op(line_type, width_class, flags, colour) : 1;
}

void g2d_draw_marker(int x, int y, int kind)
{
    if (auto* op = g2d_current_device.point)
        op(x, y, kind);
}

void g2d_draw_line(int x1, int y1, int x2, int y2, int width)
{
    if (auto* op = g2d_current_device.line)
        op(x1, y1, x2, y2, width);
}

void g2d_draw_polyline(const int* xs, const int* ys, int n, int width)
{
    if (auto* op = g2d_current_device.polyline)
        op(xs, ys, n, width);
}

int g2d_draw_segments(int* xs, int* ys, int n, int width)
{
    auto* op = g2d_current_device.line_pairs;
    return op != nullptr ? op(xs, ys, n, width) : 0;
}

void g2d_draw_circle(int x, int y, double radius, int width)
{
    if (auto* op = g2d_current_device.circle)
        op(x, y, radius, width);
}

void g2d_draw_arc(int x1, int y1, int m1, int m2, int x2, int y2, int xc, int yc, double radius, int width)
{
    if (auto* op = g2d_current_device.arc)
        op(x1, y1, m1, m2, x2, y2, xc, yc, radius, width);
}

void g2d_draw_text(const char* text, int length, int x, int y, double c, double s, double h, double f1, double f2,
                   int width, int mode, int font, int end[2])
{
    // The end point is preset to the start, so the caller reads defined values even when the
    // device has no text operation.
    end[0] = x;
    end[1] = y;
    if (auto* op = g2d_current_device.text)
        op(text, length, x, y, c, s, h, f1, f2, width, mode, font, end);
}

void g2d_fill_triangle(int x1, int y1, int x2, int y2, int x3, int y3, int width)
{
    if (auto* op = g2d_current_device.fill_triangle)
        op(x1, y1, x2, y2, x3, y3, width);
}

void g2d_polyline_add_point(int x, int y, int* count, int* xs, int* ys)
{
    // Both arrays need room for 120 points, and *count must be 0 to 119 on entry.
    xs[*count] = x;
    ys[*count] = y;
    // The kept point joins the runs without a gap, so each further run takes 119 new points: 239
    // points make exactly two calls. Points left over at the end are not drawn here; the caller
    // has to draw them.
    if (++*count == 120) {
        g2d_draw_polyline(xs, ys, 120, 1);
        xs[0] = xs[119];
        ys[0] = ys[119];
        *count = 1;
    }
}

void g2d_draw_box_outline(int x1, int y1, int x2, int y2, int width)
{
    // Five points, the first repeated, close the outline.
    const int xs[5] = {x1, x2, x2, x1, x1};
    const int ys[5] = {y1, y1, y2, y2, y1};
    g2d_draw_polyline(xs, ys, 5, width);
}

g2d_window& g2d_visible_window()
{
    return visible;
}

int g2d_point_invisible(double x, double y)
{
    return x < visible.xmin || x > visible.xmax || y < visible.ymin || y > visible.ymax ? 1 : 0;
}

std::uint8_t g2d_window_outcode(double x, double y)
{
    // One bit per side: 1 left, 2 right, 4 below, 8 above. In a window from 0 to 10 both ways,
    // (-1, 12) gives 1 + 8 = 9 and a point inside gives 0.
    std::uint8_t code = 0;
    if (x < visible.xmin)
        code |= 1;
    else if (x > visible.xmax)
        code |= 2;
    if (y < visible.ymin)
        code |= 4;
    else if (y > visible.ymax)
        code |= 8;
    return code;
}

int g2d_segment_invisible(double x1, double y1, double x2, double y2)
{
    // A shared bit means both ends lie beyond the same side, so nothing can show. The reverse does
    // not hold: with the window 0 to 10, (-4, 8) to (4, 14) has codes 1 and 8 and returns 0,
    // though it passes outside the corner.
    return (g2d_window_outcode(x1, y1) & g2d_window_outcode(x2, y2)) != 0 ? 1 : 0;
}

std::uint8_t g2d_circle_invisible(double x, double y, double r)
{
    // Tests the circle's bounding square, so a circle just off a corner may still count as
    // visible. Invisible is 255 here, not 1, so test for nonzero.
    return x - r > visible.xmax || x + r < visible.xmin || y - r > visible.ymax || y + r < visible.ymin ? 255 : 0;
}

int g2d_box_invisible(double x1, double y1, double x2, double y2)
{
    // The corners may come in any order. A box that surrounds the window has no bit common to all
    // corners and stays visible.
    const std::uint8_t all = g2d_window_outcode(x1, y1) & g2d_window_outcode(x2, y2) & g2d_window_outcode(x1, y2) &
                             g2d_window_outcode(x2, y1);
    return all != 0 ? 1 : 0;
}
