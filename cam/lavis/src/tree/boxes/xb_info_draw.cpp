// The drawing of a node's box in its six shapes: each row is a filled
// polygon with an outline and its text, the box casts a shadow q = 11
// units to the right and down (when the viewport draws shadows).

#include "lavis_tree/xb_info.h"

#include "lavis_tree/xb_node.h"
#include "lavis_tree/xb_viewport.h"

#include "grs/grs.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws a box by turning its rows into flat lists of x, y pairs and handing them to the viewport
// as polygons. The shape selects one of three methods, which go down the rows, fill each polygon
// and write the text over it. Slanted and pointed outlines start as a profile of the whole box
// side, from which each row cuts its own band. Rectangles and the shape with two points get one
// shadow after the rows, outside the box; the other shapes put a shifted copy under each row
// before filling it.
constexpr int32_t unit = xb_layout_unit;

int32_t text_height(const xb_row& row) { return xb_row_extent(row).height; }

void add(std::vector<int32_t>& points, int32_t x, int32_t y)
{
    points.push_back(x);
    points.push_back(y);
}

int32_t count(const std::vector<int32_t>& points) { return static_cast<int32_t>(points.size() / 2); }

void shadow(xb_viewport_class* viewport, uint32_t color, const std::vector<int32_t>& points)
{
    // The colour is set even when no shadow is drawn, so later drawing cannot count on the colour
    // that was current before; fill_row and write_text set their own.
    viewport->set_color(color);
    if (viewport->get_shadow())
        viewport->draw_filled_polygon(count(points), points.data(), 0);
}

}  // namespace

std::vector<int32_t> xb_clip_profile(const std::vector<int32_t>& profile, int32_t y0, int32_t y1)
{
    std::vector<int32_t> out;
    const int n = static_cast<int>(profile.size() / 2);
    auto px = [&](int i) { return profile[std::size_t(2 * i)]; };
    auto py = [&](int i) { return profile[std::size_t(2 * i + 1)]; };
    // Gives the x at height y on the segment from a to b. The product is formed before the integer
    // division to keep precision, and a level segment returns its first x instead of dividing by
    // zero.
    auto at = [&](int a, int b, int32_t y) {
        const int32_t dy = py(b) - py(a);
        return dy == 0 ? px(a) : px(a) + (px(b) - px(a)) * (y - py(a)) / dy;
    };
    int i = 0;
    // Relies on y never falling along the profile, as does the loop below that stops at the first
    // point past y1.
    while (i < n && py(i) < y0)
        ++i;
    if (i == n)
        return out;
    // The band starts inside a segment, so its upper end is interpolated. For the profile (17,0)
    // (0,68) (17,136) and the band 34 to 68 this adds x = 17 - 578 / 68 = 9, and the loop then
    // adds (0,68).
    if (py(i) != y0 && i > 0)
        add(out, at(i - 1, i, y0), y0);
    // Starting one point back lets a band that lies wholly inside one segment still get its lower
    // end from that segment. It is -1 when the profile starts at or below the band's top.
    int last = i - 1;
    for (int j = i; j < n && py(j) <= y1; ++j) {
        add(out, px(j), py(j));
        last = j;
    }
    // The next band computes its upper end from the same segment and height, so neighbouring rows
    // meet without a gap.
    if (last >= 0 && last + 1 < n && py(last) != y1)
        add(out, at(last, last + 1, y1), y1);
    return out;
}

void xb_info_class::fill_row(xb_viewport_class* viewport, const xb_row& row, const std::vector<int32_t>& points) const
{
    // A driver that reports no colours gets white for the background; without a driver the row's
    // own colour is used.
    const grs_rec* driver = viewport->get_driver();
    if (driver != nullptr && driver->get_use_colors() == 0)
        viewport->set_color(viewport->white_index());
    else
        viewport->set_color(row.fill_color);
    viewport->draw_filled_polygon(count(points), points.data(), row.flags | xb_row_flag_drawn);
}

void xb_info_class::write_text(xb_viewport_class* viewport, const xb_row& row, int32_t x, int32_t y) const
{
    viewport->set_color(row.text_color);
    // An absent text is passed on as a null pointer, not as an empty string. The call has to come
    // after fill_row, or the background would cover the text.
    viewport->draw_text(row.text ? row.text->c_str() : nullptr, x, y, row.flags | xb_row_flag_drawn);
}

void xb_info_class::draw(xb_viewport_class* viewport, int32_t x, int32_t y) const
{
    // The comparison is by address, so an equal copy of the chosen content is skipped as well.
    if (xb_only_this_content != nullptr && xb_only_this_content != this)
        return;
    switch (shape_) {
    case 1:
    case 2:
        draw_rectangles(viewport, x, y);
        break;
    case 3:
    case 5:
    case 6:
        draw_profiled(viewport, x, y);
        break;
    case 4:
        draw_pointed(viewport, x, y);
        break;
    default:
        break;
    }
}

void xb_info_class::draw_rectangles(xb_viewport_class* viewport, int32_t x, int32_t y) const
{
    const xb_extent letter = xb_letter_extent();
    const int32_t s = letter.height;
    // The factor matches the 0.9 * 0.9 in get_size and recurs in the other drawing methods;
    // changed in one place alone, the drawn box and the reported size would part.
    const int32_t w = static_cast<int32_t>(std::trunc((widest_text() + letter.width) * 0.81));
    const int32_t q = letter.height / 3;
    int32_t t = y;
    for (const xb_row& row : rows_) {
        // The letter height is padding, half above and half below the text: a one-line row is 34 +
        // 34 = 68 high and its text starts 17 below the top.
        const int32_t b = t + text_height(row) + s;
        fill_row(viewport, row, {x, t, x + w, t, x + w, b, x, b});
        if (shape_ == 2) {
            // With a letter height of 34 the second polygon lies 5 units inside the first, on all
            // four sides.
            const int32_t i = s / 6;
            fill_row(viewport, row, {x + i, t + i, x + w - i, t + i, x + w - i, b - i, x + i, b - i});
        }
        write_text(viewport, row, x + letter.width / 2, t + s / 2);
        t = b;
    }
    // After the loop t is the bottom of the last row. The six points form an L of width q along
    // the right and lower edges, which does not overlap the rows and can therefore be drawn after
    // them.
    shadow(viewport, shadow_color_,
           {x + w, y + q, x + w + q, y + q, x + w + q, t + q, x + q, t + q, x + q, t, x + w, t});
}

void xb_info_class::draw_profiled(xb_viewport_class* viewport, int32_t x, int32_t y) const
{
    const xb_extent letter = xb_letter_extent();
    const int32_t w0 = static_cast<int32_t>(std::trunc((widest_text() + letter.width) * 0.81));
    const int32_t w = w0 + unit / 2;
    const int32_t q = letter.height / 3;
    int32_t h = 0;
    for (const xb_row& row : rows_)
        h += text_height(row) + letter.height;
    // The left profile, and the right one mirrored at the right edge (for
    // the slanted shape the left one moved right by the width).
    std::vector<int32_t> left, right;
    bool mirrored = true;
    // Profile x values are offsets from the box edge. The slanted side runs from 8 to -8, and the
    // right side is the same line moved by w. Otherwise the right offsets are subtracted from x +
    // w, so 17 lies inward and 0 on the edge.
    switch (shape_) {
    case 3:
        left = {unit / 4, 0, -unit / 4, h};
        right = left;
        mirrored = false;
        break;
    case 5:
        left = {unit / 2, 0, 0, h / 2, unit / 2, h};
        right = {0, 0, 0, h};
        break;
    default:
        left = {0, 0, 0, h};
        right = {unit / 2, 0, 0, h / 2, unit / 2, h};
        break;
    }
    int32_t t = 0;
    for (const xb_row& row : rows_) {
        const int32_t th = text_height(row);
        const std::vector<int32_t> l = xb_clip_profile(left, t, t + th);
        const std::vector<int32_t> r = xb_clip_profile(right, t, t + th);
        std::vector<int32_t> polygon;
        // The left side is taken downward and the right side upward, so the points run once round
        // the row without crossing.
        for (std::size_t i = 0; i + 1 < l.size(); i += 2)
            add(polygon, x + l[i], y + l[i + 1]);
        for (std::size_t i = r.size(); i >= 2; i -= 2) {
            const int32_t rx = mirrored ? x + w - r[i - 2] : x + w + r[i - 2];
            add(polygon, rx, y + r[i - 1]);
        }
        // Both coordinates move by q. The shadow reaches into the top of the next row, whose fill
        // then covers it, so the rows have to be drawn from top to bottom.
        std::vector<int32_t> moved = polygon;
        for (std::size_t i = 0; i < moved.size(); ++i)
            moved[i] += q;
        shadow(viewport, shadow_color_, moved);
        fill_row(viewport, row, polygon);
        // On the slanted shape the text starts at the row's own upper left point and follows the
        // slant; for shape 5 it starts 17 in, past the depth of the tip.
        const int32_t text_x = shape_ == 3 ? (polygon.empty() ? x : polygon[0]) : shape_ == 5 ? x + unit / 2 : x;
        write_text(viewport, row, text_x, y + t);
        t += th;
    }
}

void xb_info_class::draw_pointed(xb_viewport_class* viewport, int32_t x, int32_t y) const
{
    const xb_extent letter = xb_letter_extent();
    // Several rows share a smaller padding, 11 instead of 34 for a letter height of 34. The same s
    // has to go into h and into the bands, so that the last band ends where the profile does.
    const int32_t s = rows_.size() > 1 ? letter.height / 3 : letter.height;
    const int32_t w0 = static_cast<int32_t>(std::trunc((widest_text() + letter.width) * 0.81));
    const int32_t w = w0 + unit;
    const int32_t q = letter.height / 3;
    int32_t h = 0;
    for (const xb_row& row : rows_)
        h += text_height(row) + s;
    const std::vector<int32_t> profile = {unit / 2, 0, 0, h / 2, unit / 2, h};
    // The extremes of all row points, in point order.
    bool any = false;
    int32_t rx = 0, ry = 0, x_min = 0, y_max = 0, c = 0, y_min = 0;
    // Ties keep the point seen first. As the left side comes first in each polygon, c becomes the
    // left end of the bottom edge.
    auto track = [&](int32_t px, int32_t py) {
        if (!any) {
            any = true;
            rx = px, ry = py, x_min = px, y_max = py, c = px, y_min = py;
            return;
        }
        if (px > rx) {
            rx = px;
            ry = py;
        } else if (px < x_min) {
            x_min = px;
        }
        if (py > y_max) {
            y_max = py;
            c = px;
        }
        if (py < y_min)
            y_min = py;
    };
    int32_t t = 0;
    for (const xb_row& row : rows_) {
        const int32_t band = text_height(row) + s;
        const std::vector<int32_t> side = xb_clip_profile(profile, t, t + band);
        std::vector<int32_t> polygon;
        for (std::size_t i = 0; i + 1 < side.size(); i += 2)
            add(polygon, x + side[i], y + side[i + 1]);
        for (std::size_t i = side.size(); i >= 2; i -= 2)
            add(polygon, x + w - side[i - 2], y + side[i - 1]);
        for (std::size_t i = 0; i + 1 < polygon.size(); i += 2)
            track(polygon[i], polygon[i + 1]);
        fill_row(viewport, row, polygon);
        write_text(viewport, row, x + unit / 2 + letter.width / 4, y + t + s / 2);
        t += band;
    }
    if (!any)
        return;
    // Takes the box as symmetric to get the other end of the bottom edge from c. For x points from
    // 0 to 100 and c = 17, x_lb is 17 and x_rb is 100 - 17 = 83.
    int32_t x_lb = 0, x_rb = 0;
    if (c - x_min < rx - c) {
        x_lb = c;
        x_rb = rx - (c - x_min);
    } else {
        x_rb = c;
        x_lb = x_min + (rx - c);
    }
    int32_t k = 0;
    int32_t first_x = x_rb, first_y = y_min;
    // k is how far the slanted edge runs sideways while it drops by q. With q 11, rx 100, x_rb 83
    // and a drop of 34 it is trunc(5.5 + 0.5) = 6, so the shadow starts on the edge at (89, y_min
    // + 11). A drop below 2 keeps k at 0 and avoids dividing by zero.
    if (std::abs(ry - y_min) >= 2) {
        k = static_cast<int32_t>(std::trunc(q * static_cast<double>(rx - x_rb) / (ry - y_min) + 0.5));
        first_x = x_rb + k;
        first_y = y_min + q;
    }
    // The first five points follow the box outline moved by q, the last three return along its
    // real lower and right edges, so only the strip that shows is filled.
    shadow(viewport, shadow_color_,
           {first_x, first_y, x_rb + q, y_min + q, rx + q, ry + q, x_rb + q, y_max + q, x_lb + q, y_max + q,
            x_lb + k, y_max, x_rb, y_max, rx, ry});
}
