/*
 * Draws a small picture into a packed bitmap, one bit per pixel, on the first request and hands
 * out the same array afterwards. Pixels are written through set(), which clips them; line() and
 * the loops in draw() only choose them.
 */
#include "d2con_core/s_app_icon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

using Bits = std::array<uint8_t, d2con_icon_row_bytes * d2con_icon_height>;

void set(Bits& bits, int x, int y)
{
    if (x < 0 || y < 0 || x >= d2con_icon_width || y >= d2con_icon_height)
        return;
    // The lowest bit of a byte is its leftmost pixel: x = 10, y = 0 sets bit 2 of byte 1.
    bits[static_cast<std::size_t>(y * d2con_icon_row_bytes + x / 8)] |= static_cast<uint8_t>(1u << (x % 8));
}

void line(Bits& bits, int x0, int y0, int x1, int y1)
{
    // One step per pixel along the longer axis leaves no gaps: (10, 64) to (90, 12) takes 80
    // steps. Equal ends give 0 steps and one pixel.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        const double t = steps == 0 ? 0.0 : static_cast<double>(i) / steps;
        set(bits, static_cast<int>(std::lround(x0 + t * (x1 - x0))), static_cast<int>(std::lround(y0 + t * (y1 - y0))));
    }
}

// A construction in a frame: a line through two marked points and a circle
// about the second.
Bits draw()
{
    Bits bits{};
    line(bits, 0, 0, d2con_icon_width - 1, 0);
    line(bits, 0, d2con_icon_height - 1, d2con_icon_width - 1, d2con_icon_height - 1);
    line(bits, 0, 0, 0, d2con_icon_height - 1);
    line(bits, d2con_icon_width - 1, 0, d2con_icon_width - 1, d2con_icon_height - 1);
    line(bits, 10, 64, 90, 12);
    // At radius 22 a degree is about 0.38 pixel of arc, so the circle closes.
    for (int a = 0; a < 360; ++a) {
        const double r = a * 3.14159265358979323846 / 180.0;
        set(bits, static_cast<int>(std::lround(62 + 22 * std::cos(r))), static_cast<int>(std::lround(30 + 22 * std::sin(r))));
    }
    for (const auto& [cx, cy] : {std::pair{23, 56}, std::pair{62, 30}})
        for (int d = -3; d <= 3; ++d) {
            set(bits, cx + d, cy);
            set(bits, cx, cy + d);
        }
    return bits;
}

}  // namespace

const std::array<uint8_t, d2con_icon_row_bytes * d2con_icon_height>& d2con_icon_bits()
{
    static const Bits bits = draw();
    return bits;
}
