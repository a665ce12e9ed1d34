#pragma once

// Splitting an axis into blocks when a bitmap is shrunk.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/zor_round.h"

// The block geometry shared by the resizing strategies.

// Shrinking n to new_n: blocks one larger than the step when it does not
// divide; block k starts at k * step (exact) or at k * n / new_n cut towards
// zero, moved back so that the block lies inside.
struct Zbm_shrink_axis {
    Zbm_shrink_axis(int n_, int new_n_)
        : n(n_), new_n(new_n_), exact(n_ % new_n_ == 0), size(n_ / new_n_ + (n_ % new_n_ == 0 ? 0 : 1))
    {
    }
    int start(int k) const
    {
        const int s = exact ? k * size : static_cast<int>(k * (static_cast<double>(n) / new_n));
        return std::max(0, std::min(s, n - size));
    }
    int n, new_n;
    bool exact;
    int size;
};

// Enlarging by replication: each source pixel fills a block one larger than
// the step, so that neighbouring blocks overlap and leave no gap; later
// pixels overwrite earlier ones.
inline void zbm_replicate(const uint8_t* in, int w, int h, uint8_t* out, int new_w, int new_h)
{
    const bool exact_x = new_w % w == 0, exact_y = new_h % h == 0;
    const int bw = new_w / w + (exact_x ? 0 : 1), bh = new_h / h + (exact_y ? 0 : 1);
    const double fx = static_cast<double>(new_w) / w, fy = static_cast<double>(new_h) / h;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const int tx = exact_x ? col * bw : zor_round_to_int(col * fx);
            const int ty = exact_y ? row * bh : zor_round_to_int(row * fy);
            const uint8_t v = in[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(col)];
            for (int y = ty; y < std::min(new_h, ty + bh + 1); ++y)
                for (int x = tx; x < std::min(new_w, tx + bw + 1); ++x)
                    out[static_cast<std::size_t>(y) * static_cast<std::size_t>(new_w) + static_cast<std::size_t>(x)] = v;
        }
}
