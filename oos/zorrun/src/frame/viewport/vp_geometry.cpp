/*
 * Supplies the arithmetic behind viewports: clipping tests, pixel geometry of child frames, click
 * timing, frame colours and the 2D view mapping. The clipping tests for segments and boxes combine
 * the outcodes of their corners. The view holds an origin and a scale in world units per pixel,
 * with world y running up and viewport y running down. Scrolling and zooming change only these
 * fields, so later mappings pick up the result.
 */
#include "frame/vp_geometry.h"

#include "runtime/zor_round.h"

#include <algorithm>
#include <cmath>

// Zero means inside, with the borders included; a point beyond a corner carries two bits.
int vp_outcode(double x, double y, double width, double height)
{
    int code = 0;
    if (x < 0)
        code |= vp_out_left;
    else if (x > width)
        code |= vp_out_right;
    if (y < 0)
        code |= vp_out_top;
    else if (y > height)
        code |= vp_out_bottom;
    return code;
}

zor_boolean vp_point_inside(double x, double y, double width, double height)
{
    return 0 <= x && x <= width && 0 <= y && y <= height;
}

// False only if both ends lie beyond one common side. In a 10 by 10 area, (-5,5) to (15,5) passes,
// because left and right share no bit.
zor_boolean vp_segment_inside(double x1, double y1, double x2, double y2, double width, double height)
{
    return (vp_outcode(x1, y1, width, height) & vp_outcode(x2, y2, width, height)) == 0;
}

// All four corners must share a side to be rejected, so a box that encloses the whole area still
// passes.
zor_boolean vp_box_inside(double x1, double y1, double x2, double y2, double width, double height)
{
    const int common = vp_outcode(x1, y1, width, height) & vp_outcode(x2, y2, width, height) &
                       vp_outcode(x1, y2, width, height) & vp_outcode(x2, y1, width, height);
    return common == 0;
}

Vp_mdi_geometry vp_compute_mdi_geometry(zor_boolean overlapping, double x, double y, double w, double h,
                                        double clip_width, double clip_height, int border, int title_height)
{
    Vp_mdi_geometry g;
    g.x = zor_round_to_int(x);
    g.y = zor_round_to_int(y);
    // Overlapping windows may give pixels or fractions, told apart by range alone. With clip width
    // 1000 and border 10, x 0.25 and w 0.5 give x 250 and width 500 - 5 = 495.
    const bool fractions = !overlapping || (0 <= x && x <= 1 && 0 <= y && y <= 1 && 0 <= w && w <= 2 && 0 <= h && h <= 2);
    if (fractions) {
        w = std::min(w, 1.0);
        h = std::min(h, 1.0);
        const double ww = clip_width * w, hh = clip_height * h;
        g.x = zor_round_to_int(clip_width * x);
        g.y = zor_round_to_int(clip_height * y);
        g.width = zor_round_to_int(ww - border / 2.0);
        g.height = zor_round_to_int(hh - border / 2.0);
    } else {
        g.width = zor_round_to_int(w) + 2 * border;
        g.height = zor_round_to_int(h) + title_height + 2 * border;
    }
    return g;
}

std::uint32_t vp_time_distance(std::uint32_t a, std::uint32_t b)
{
    // X time stamps wrap after 49 days; the nearer way round counts.
    const std::uint32_t d = a - b;
    // Unsigned subtraction carries over the wrap: a = 5 and b = 0xFFFFFFFB give 10.
    return std::min(d, static_cast<std::uint32_t>(0u - d));
}

zor_boolean vp_is_double_click(std::uint32_t now, std::uint32_t last_press, std::uint32_t click_time)
{
    return vp_time_distance(now, last_press) < click_time;
}

zor_boolean vp_is_drag(int button, std::uint32_t press, std::uint32_t release, std::uint32_t click_time)
{
    // With a click time of 400, holding for 250 is a drag on button 1 and still a click on the
    // others.
    const std::uint32_t limit = button == 1 ? click_time / 2 : click_time;
    return vp_time_distance(release, press) > limit;
}

Vp_rgb vp_frame_colour(int entry)
{
    static constexpr Vp_rgb table[vp_frame_colour_count] = {
        {49, 251, 255}, {49, 255, 206}, {181, 251, 0}, {255, 251, 0}, {255, 158, 0},
        {206, 16, 0},   {255, 16, 148}, {99, 24, 255}, {0, 52, 140},
    };
    // The remainder keeps the sign of entry, so the count is added before the second one: entry -1
    // selects the last colour.
    const int n = ((entry % vp_frame_colour_count) + vp_frame_colour_count) % vp_frame_colour_count;
    return table[n];
}

void Vp_view_2d::world_to_viewport(double wx, double wy, double* vx, double* vy) const
{
    *vx = (wx - origin_x) / scale;
    *vy = (origin_y - wy) / scale;
}

void Vp_view_2d::viewport_to_world(double vx, double vy, double* wx, double* wy) const
{
    *wx = origin_x + vx * scale;
    *wy = origin_y - vy * scale;
}

void Vp_view_2d::scroll(int direction, double view_width, double view_height)
{
    // Steps scale with the view, so they look equally large at every zoom: height 500 at scale 2
    // moves the origin by 100 world units, which is 50 pixels.
    const double tenth_w = view_width * scale / 10, tenth_h = view_height * scale / 10;
    const double half_h = view_height * scale / 2;
    switch (direction) {
    case 0: origin_y += tenth_h; break;
    case 1: origin_y -= tenth_h; break;
    case 2: origin_x -= tenth_w; break;
    case 3: origin_x += tenth_w; break;
    case 4: origin_y += half_h; break;
    case 5: origin_y -= half_h; break;
    default: break;
    }
}

zor_boolean Vp_view_2d::zoom_about(double factor, double vx, double vy)
{
    // The negated comparison also turns away NaN, which would otherwise spoil scale and origin for
    // good.
    if (!(factor > 0) || !std::isfinite(factor))
        return false;
    double wx = 0, wy = 0;
    viewport_to_world(vx, vy, &wx, &wy);
    // The world point was taken with the old scale, and the origin is now solved to keep it in
    // place. With origin_x 0, scale 4, vx 100 and factor 2, wx is 400, scale becomes 2 and
    // origin_x 200.
    scale /= factor;
    origin_x = wx - vx * scale;
    origin_y = wy + vy * scale;
    return true;
}
