#include "v3_forms/v3_icon_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_icon_tools", __DATE__, __TIME__);

constexpr int last = v3_icon_size - 1;

bool inside(int x, int y) { return x >= 0 && x <= last && y >= 0 && y <= last; }
} // namespace

void V3_icon_canvas::clear()
{
    std::fill(std::begin(grid.cells), std::end(grid.cells), std::uint8_t{0});
    min_x = min_y = last;
    max_x = max_y = 0;
}

void V3_icon_canvas::put(int x, int y, std::uint8_t value)
{
    if (inside(x, y))
        grid.cells[v3_icon_size * x + y] = value;
}

void V3_icon_canvas::clamp_box()
{
    min_x = std::clamp(min_x, 0, last);
    min_y = std::clamp(min_y, 0, last);
    max_x = std::clamp(max_x, 0, last);
    max_y = std::clamp(max_y, 0, last);
}

void V3_icon_canvas::set(int x, int y)
{
    if (!inside(x, y))
        return;
    put(x, y, draw_value);
    if (draw_value == 255) {
        min_x = std::min(min_x, x);
        min_y = std::min(min_y, y);
        max_x = std::max(max_x, x);
        max_y = std::max(max_y, y);
    }
    clamp_box();
}

void V3_icon_canvas::line(int x1, int y1, int x2, int y2)
{
    if (!inside(x2, y2))
        return;
    const int dx = x2 - x1, dy = y2 - y1;
    const int n = std::max(std::abs(dx), std::abs(dy));
    if (n == 0) {
        set(x1, y1);
        return;
    }
    double x = x1 + 0.5, y = y1 + 0.5;
    for (int k = 0; k <= n; ++k) {
        set(static_cast<int>(x), static_cast<int>(y));
        x += static_cast<double>(dx) / n;
        y += static_cast<double>(dy) / n;
    }
}

void V3_icon_canvas::rectangle(int x1, int y1, int x2, int y2, bool filled)
{
    set(x1, y1);
    if (!inside(x2, y2))
        return;
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            if (filled || x == left || x == right || y == top || y == bottom)
                set(x, y);
}

void V3_icon_canvas::circle(int cx, int cy, int px, int py, bool filled)
{
    set(cx, cy);
    if (!inside(px, py))
        return;
    const double r = std::hypot(double(px - cx), double(py - cy));
    int x = 0;
    int y = static_cast<int>(r);
    double d = 3 - 2 * r;
    auto eight = [&](int a, int b) {
        set(cx + a, cy + b), set(cx - a, cy + b), set(cx + a, cy - b), set(cx - a, cy - b);
        set(cx + b, cy + a), set(cx - b, cy + a), set(cx + b, cy - a), set(cx - b, cy - a);
        if (filled)
            for (int c = a; c < b; ++c) {
                set(cx + a, cy + c), set(cx - a, cy + c), set(cx + a, cy - c), set(cx - a, cy - c);
                set(cx + c, cy + a), set(cx - c, cy + a), set(cx + c, cy - a), set(cx - c, cy - a);
            }
    };
    while (x < y) {
        eight(x, y);
        if (d < 0) {
            d += 4 * x + 6;
        } else {
            d += 4 * (x - y) + 10;
            --y;
        }
        ++x;
    }
    if (x == y)
        eight(x, y);
}

void V3_icon_canvas::shift_down(int row)
{
    if (min_x > max_x || row < 0 || row > last)
        return;
    for (int y = std::min(max_y, last - 1); y >= row; --y)
        for (int x = min_x; x <= max_x; ++x)
            put(x, y + 1, grid.at(x, y));
    for (int x = min_x; x <= max_x; ++x)
        put(x, row, 0);
    if (max_y < last)
        ++max_y;
}

void V3_icon_canvas::shift_up(int row)
{
    if (min_x > max_x || row < 0 || row > last)
        return;
    for (int y = row; y <= max_y; ++y)
        for (int x = min_x; x <= max_x; ++x)
            put(x, y - 1, grid.at(x, y));
    for (int x = min_x; x <= max_x; ++x)
        put(x, max_y, 0);
    if (max_y > 0)
        --max_y;
}

void V3_icon_canvas::shift_right(int column)
{
    if (min_y > max_y || column < 0 || column > last)
        return;
    for (int x = std::min(max_x, last - 1); x >= column; --x)
        for (int y = min_y; y <= max_y; ++y)
            put(x + 1, y, grid.at(x, y));
    for (int y = min_y; y <= max_y; ++y)
        put(column, y, 0);
    if (max_x < last)
        ++max_x;
}

void V3_icon_canvas::shift_left(int column)
{
    if (min_y > max_y || column < 0 || column > last)
        return;
    for (int x = column; x <= max_x; ++x)
        for (int y = min_y; y <= max_y; ++y)
            put(x - 1, y, grid.at(x, y));
    for (int y = min_y; y <= max_y; ++y)
        put(max_x, y, 0);
    if (max_x > 0)
        --max_x;
}

void V3_icon_canvas::brush(int px, int py, int pen)
{
    if (px < 0 || py < 0)
        return;
    const int cx = px / 8, cy = py / 8;
    if (pen == 4) {
        set(cx, cy);
        return;
    }
    for (int x = cx - 1; x <= cx + 1; ++x)
        for (int y = cy - 1; y <= cy + 1; ++y)
            if (pen == 5 || (std::abs(8 * x + 4 - px) <= 7 && std::abs(8 * y + 4 - py) <= 7))
                set(x, y);
}

void V3_icon_canvas::capture(const std::function<bool(int x, int y)>& drawn)
{
    for (int x = 0; x < v3_icon_size; ++x)
        for (int y = 0; y < v3_icon_size; ++y)
            if (drawn(x, y))
                set(x, y);
}

V3_icon_data V3_icon_canvas::pack() const
{
    V3_icon_data data{};
    for (int y = 0; y < v3_icon_size; ++y)
        for (int k = 0; k < 6; ++k)
            data[static_cast<std::size_t>(6 * y + k)] = grid.pack_byte(y, k);
    return data;
}

void V3_icon_canvas::take(std::span<const std::uint8_t, v3_icon_bytes> icon)
{
    const std::uint8_t keep = draw_value;
    draw_value = 255;
    for (int y = 0; y < v3_icon_size; ++y)
        for (int x = 0; x < v3_icon_size; ++x)
            if (icon[static_cast<std::size_t>(6 * y + x / 8)] & (1u << (x % 8)))
                set(x, y);
    draw_value = keep;
}

bool V3_icon_strip::previous()
{
    const int was = first;
    first = std::max(0, first - 10);
    return first != was;
}

bool V3_icon_strip::next()
{
    const int was = first;
    first = std::max(was, std::min(first + 10, count - 10));
    return first != was;
}

bool V3_icon_strip::begin()
{
    const int was = first;
    first = 0;
    return first != was;
}

bool V3_icon_strip::end()
{
    const int was = first;
    first = std::max(0, count - 10);
    return first != was;
}

int V3_icon_strip::slot_at(int x)
{
    if (x < 21)
        return -1;
    const int slot = (x - 21) / 57;
    return slot <= 11 ? slot : -1;
}
