// Marker figures, filled rectangles and small geometry of the symbol and
// dimension drawing.

#include "v3_plot/sym_draw.h"
#include "v3_plot/g2d_device.h"
#include "v3_plot/plot_output.h"

#include <cmath>

// Symbol parts are turned into basic device calls: filled boxes, circles and numbered marker
// figures, next to helpers that only compute points. Each drawing function tests the device entry
// first, so a device that lacks an operation leaves out that part and draws the rest.
// sym_draw_marker works through the file's own line, circle, arc and triangle helpers, which pass
// width 1. The geometry functions keep no state and write only to the results of the caller.
void sym_fill_rectangle(int x1, int y1, int x2, int y2, int colour)
{
    g2d_device& d = g2d_current_device;
    if (d.set_attributes != nullptr)
        d.set_attributes(0, 1, 0, colour);
    const g2d_int_point box[5] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    if (d.fill_polygon != nullptr)
        d.fill_polygon(box, 5, 2);
}

void sym_draw_circle(int x, int y, double radius)
{
    if (g2d_current_device.circle != nullptr)
        g2d_current_device.circle(x, y, std::trunc(radius), 0);
}

void sym_box_extent(g2d_point p, double w, double h, double c, double s, g2d_point* min, g2d_point* max)
{
    *min = p;
    *max = p;
    // The box starts at p, with its width along (c, s) and its height along (-s, c); these are the
    // other three corners. With p = (0,0), w = 4, h = 2, c = 0 and s = 1 they are (0,4), (-2,0)
    // and (-2,4), so the extent runs from (-2,0) to (0,4).
    const double corners[3][2] = {{p.x + w * c, p.y + w * s}, {p.x - h * s, p.y + h * c},
                                  {p.x + w * c - h * s, p.y + w * s + h * c}};
    for (const auto& corner : corners) {
        for (int axis = 0; axis < 2; ++axis) {
            double& low = axis == 0 ? min->x : min->y;
            double& high = axis == 0 ? max->x : max->y;
            if (corner[axis] < low)
                low = corner[axis];
            else if (corner[axis] > high)
                high = corner[axis];
        }
    }
}

void sym_extend_segment(int x1, int y1, int x2, int y2, double l, double e, int out[2])
{
    out[0] = x1;
    out[1] = y1;
    // With a length below 5, or a NaN, the result stays at the first point. This also keeps the
    // division by l away from zero.
    if (!(l >= 5.0))
        return;
    const double k = e / l;
    // The result lies e beyond the second point when l is the segment's length: (0,0) to (100,0)
    // with l = 100 and e = 20 gives (120,0). An axis with equal coordinates keeps its value
    // exactly.
    if (x1 != x2)
        out[0] = plot_round(x2 + k * (double(x2) - x1));
    if (y1 != y2)
        out[1] = plot_round(y2 + k * (double(y2) - y1));
}

void sym_shift_point(g2d_point base, g2d_point from, g2d_point to, g2d_point* out, double t)
{
    // The points come in by value, so out may be the same variable as one of them. With t = 0.5,
    // from (0,0) and to (10,4), base moves by (5,2).
    out->x = base.x + (to.x - from.x) * t;
    out->y = base.y + (to.y - from.y) * t;
}

namespace {

void line(int x1, int y1, int x2, int y2)
{
    if (g2d_current_device.line != nullptr)
        g2d_current_device.line(x1, y1, x2, y2, 1);
}

void circle(int x, int y, double r)
{
    if (g2d_current_device.circle != nullptr)
        g2d_current_device.circle(x, y, r, 1);
}

void arc(int x1, int y1, int x2, int y2, int xc, int yc, double r)
{
    if (g2d_current_device.arc != nullptr)
        g2d_current_device.arc(x1, y1, 0, 0, x2, y2, xc, yc, r, 1);
}

void triangle(int x1, int y1, int x2, int y2, int x3, int y3)
{
    if (g2d_current_device.fill_triangle != nullptr)
        g2d_current_device.fill_triangle(x1, y1, x2, y2, x3, y3, 1);
}

std::int16_t size16(double v)
{
    // The rounded size must lie within 16 bits, which for the largest one, 2.0 * s, means at most
    // 32767.
    return static_cast<std::int16_t>(plot_round(v));
}

} // namespace

void sym_draw_marker(int kind, double s, int x1, int y1, int x2, int y2)
{
    // The sum is formed in double, so that two large coordinates cannot overflow int.
    const int cx = plot_round((double(x1) + x2) / 2.0), cy = plot_round((double(y1) + y2) / 2.0);
    // With s = 10 these are p = 15, q = 20, r = 5, m = 8 (7.5 rounded up) and n = 10.
    const int p = size16(1.5 * s), q = size16(2.0 * s), r = size16(0.5 * s), m = size16(0.75 * s), n = size16(s);
    switch (kind) {
    case 0:
        line(cx - p, cy, cx + p, cy);
        break;
    case 1:
        circle(cx, cy, p);
        break;
    case 2:
    case 5:
        // The centre is p below the marker's centre, so the half circle, run counter-clockwise
        // from right to left, has its top at cy where y points up. Kind 5 adds the line across its
        // open side.
        arc(cx + p, cy - p, cx - p, cy - p, cx, cy - p, p);
        if (kind == 5)
            line(cx + p, cy - p, cx - p, cy - p);
        break;
    case 3:
        // Four lines close a slanted box. With s = 10 its upper side runs from -15 to 20 and its
        // lower side from -20 to 15 around cx.
        line(cx + q, cy + r, cx - p, cy + r);
        line(cx - q, cy - r, cx + p, cy - r);
        line(cx - p, cy + r, cx - q, cy - r);
        line(cx + p, cy - r, cx + q, cy + r);
        break;
    case 4:
        circle(cx, cy, 2 * r);
        line(cx + p, cy + p, cx + r, cy - p);
        line(cx - r, cy + p, cx - p, cy - p);
        break;
    case 6:
        line(cx + p, cy + p, cx, cy - p);
        line(cx, cy + p, cx - p, cy - p);
        break;
    case 7:
        line(cx + p, cy - p, cx - p, cy - p);
        line(cx, cy - p, cx, cy + p);
        break;
    case 8:
        line(cx + p, cy - p, cx - p, cy - p);
        line(cx - p, cy - p, cx + p, cy + p);
        break;
    case 9:
        line(cx - p, cy - p, cx + p, cy + p);
        // The arrow head has its tip at the line's end; the other two corners mirror each other
        // across the diagonal.
        triangle(cx + p, cy + p, cx, cy + r, cx + r, cy);
        break;
    case 10:
        circle(cx, cy, p);
        line(cx + q, cy, cx - q, cy);
        line(cx, cy + q, cx, cy - q);
        break;
    case 11:
        circle(cx, cy, p);
        circle(cx, cy, q);
        break;
    case 12:
        line(cx + q, cy, cx - q, cy);
        line(cx + p, cy + r, cx - p, cy + r);
        line(cx + p, cy - r, cx - p, cy - r);
        break;
    case 13: {
        // Two parallel diagonals with arrow heads, joined at their starts. With s = 10 the first
        // runs from (-15,-10) to (5,10) around the centre and the second lies 10 to its right, so
        // the figure spans 15 to either side.
        const int y0 = cy - n, i = cx - p + q, j = y0 + q;
        line(cx - p, y0, cx - p + n, y0);
        line(cx - p, y0, i, j);
        line(cx - p + n, y0, i + n, j);
        triangle(i, j, i - n, j - m, i - m, j - n);
        triangle(i + n, j, i, j - m, i + n - m, j - n);
        break;
    }
    default:
        break;
    }
}
