#pragma once

// Error diffusion of RGB pixels onto a table of colours.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Error diffusion over rows of red, green, blue from the top, pixels from
// the left, with two rows of ints (current and next). `pick` gets the
// pixel's three values (after the errors that reached it; it may correct
// them), answers the index chosen and sets the three errors to spread:
// 7/16 right, and on every row but the last 5/16 below, 3/16 below left and
// 1/16 below right, each divided rounding towards zero.
template <class Pick>
std::vector<uint8_t> zbm_diffuse_rgb(const uint8_t* rgb, int w, int h, Pick pick)
{
    const std::size_t width = static_cast<std::size_t>(w);
    std::vector<int> cur(width * 3), next(width * 3);
    std::vector<uint8_t> out(width * static_cast<std::size_t>(h));
    auto load = [&](std::vector<int>& row, int y) {
        const uint8_t* src = rgb + static_cast<std::size_t>(y) * width * 3;
        for (std::size_t i = 0; i < width * 3; ++i)
            row[i] = src[i];
    };
    load(cur, 0);
    for (int y = 0; y < h; ++y) {
        const bool last_row = y == h - 1;
        if (!last_row)
            load(next, y + 1);
        for (std::size_t x = 0; x < width; ++x) {
            int err[3] = {0, 0, 0};
            out[static_cast<std::size_t>(y) * width + x] = pick(&cur[x * 3], err);
            for (std::size_t c = 0; c < 3; ++c) {
                if (x + 1 < width)
                    cur[(x + 1) * 3 + c] += err[c] * 7 / 16;
                if (!last_row) {
                    next[x * 3 + c] += err[c] * 5 / 16;
                    if (x > 0)
                        next[(x - 1) * 3 + c] += err[c] * 3 / 16;
                    if (x + 1 < width)
                        next[(x + 1) * 3 + c] += err[c] / 16;
                }
            }
        }
        std::swap(cur, next);
    }
    return out;
}
