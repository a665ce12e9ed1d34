// The chain of a stroke whose flood steps from each pixel to a neighbour of
// it, without the tables of the general steps. Such a flood stores every
// pixel after the one before, so the chain is the flood's order; what the
// cleaning and the sorting walk then do depends only on which pixels touch,
// which the matrix answers for most pixels (a pixel of a thinned stroke
// touches the pixels before and after it, and little else). Only where the
// walk jumps farther than the general steps append a pixel outright does
// this give up, and the caller takes the general steps.
#include "trace/zbm_trace.h"

#include "trace/zbm_cell_runs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace {

constexpr int steps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

// The stroke's pixels by cell, kept from one stroke to the next.
thread_local zbm_cell_runs order_of_cell;

class Stroke {
public:
    Stroke(const std::vector<zbm_pixel>& pixels, const Zor_bitmap& bitmap)
        : p_(pixels), w_(bitmap.w), h_(bitmap.h), m_(bitmap.mat2.data()), black_(bitmap.black)
    {
        const std::size_t cells = static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_);
        if (order_of_cell.cells() != cells)
            order_of_cell.cover(cells);
        for (std::size_t k = 0; k < p_.size(); ++k)
            order_of_cell.at(cell(p_[k].x, p_[k].y)) = static_cast<int32_t>(k);
    }
    ~Stroke() { order_of_cell.clear(); }
    Stroke(const Stroke&) = delete;
    Stroke& operator=(const Stroke&) = delete;

    bool black(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_ && m_[cell(x, y)] == black_; }

    // The number of the stroke's pixel at (x, y), a black pixel next to
    // pixel k (or at it): the neighbours along the order are known without
    // a look-up.
    int32_t order_near(int32_t k, int x, int y) const
    {
        const auto n = static_cast<int32_t>(p_.size());
        if (k > 0 && p_[static_cast<std::size_t>(k - 1)].x == x && p_[static_cast<std::size_t>(k - 1)].y == y)
            return k - 1;
        if (k + 1 < n && p_[static_cast<std::size_t>(k + 1)].x == x && p_[static_cast<std::size_t>(k + 1)].y == y)
            return k + 1;
        return order_of_cell.find(cell(x, y));
    }
    int32_t order_at(int x, int y) const { return order_of_cell.find(cell(x, y)); }

private:
    std::size_t cell(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x);
    }

    const std::vector<zbm_pixel>& p_;
    int w_, h_;
    const uint8_t* m_;
    uint8_t black_;
};

}  // namespace

void zbm_release_step_chain_buffers() { order_of_cell = zbm_cell_runs(); }

bool zbm_chain_of_steps(const std::vector<zbm_pixel>& pixels, const Zor_bitmap& bitmap, std::vector<zbm_pixel>& chain)
{
    const auto n = static_cast<int32_t>(pixels.size());
    if (n <= 3)
        return false;
    for (int32_t k = 1; k < n; ++k) {
        const int dx = pixels[static_cast<std::size_t>(k)].x - pixels[static_cast<std::size_t>(k - 1)].x;
        const int dy = pixels[static_cast<std::size_t>(k)].y - pixels[static_cast<std::size_t>(k - 1)].y;
        if (dx < -1 || dx > 1 || dy < -1 || dy > 1)
            return false;
    }
    const Stroke stroke(pixels, bitmap);
    auto px = [&pixels](int32_t k) { return pixels[static_cast<std::size_t>(k)]; };

    // Cleaning: each pixel not yet taken takes the later pixels touching it
    // (two or more places on), and those leave the chain. Every pixel of
    // the stroke is on the chain once, so the pixels touching one are its
    // black neighbours.
    std::vector<char> marked(pixels.size(), 0), dropped(pixels.size(), 0);
    for (int32_t i = 0; i < n - 3; ++i) {
        if (marked[static_cast<std::size_t>(i)])
            continue;
        const zbm_pixel p = px(i);
        for (const auto& s : steps) {
            const int x = p.x + s[0], y = p.y + s[1];
            if (!stroke.black(x, y))
                continue;
            const int32_t k = stroke.order_near(i, x, y);
            if (k < 0)
                return false;
            if (k >= i + 2 && !marked[static_cast<std::size_t>(k)])
                marked[static_cast<std::size_t>(k)] = dropped[static_cast<std::size_t>(k)] = 1;
        }
        marked[static_cast<std::size_t>(i)] = 1;
    }
    std::vector<int32_t> kept;
    kept.reserve(pixels.size());
    for (int32_t k = 0; k < n; ++k)
        if (!dropped[static_cast<std::size_t>(k)])
            kept.push_back(k);
    chain.clear();
    if (kept.size() <= 2) {
        for (const int32_t k : kept)
            chain.push_back(px(k));
        return true;
    }

    // The start: the first stroke end, else the first pixel with the fewest
    // neighbours on the chain.
    std::size_t start = 0;
    {
        int best = 10;
        bool end_found = false;
        for (std::size_t j = 0; j < kept.size() && !end_found; ++j) {
            const zbm_pixel p = px(kept[j]);
            int around = 0, on = 0;
            bool only_on_chain = false;
            for (const auto& s : steps) {
                const int x = p.x + s[0], y = p.y + s[1];
                if (!stroke.black(x, y))
                    continue;
                const int32_t k = stroke.order_near(kept[j], x, y);
                if (k < 0)
                    return false;
                const bool chained = !dropped[static_cast<std::size_t>(k)];
                if (++around == 1)
                    only_on_chain = chained;
                on += chained ? 1 : 0;
            }
            if (around == 1 && only_on_chain) {
                start = j;
                end_found = true;
            } else if (on >= 1 && on < best) {
                best = on;
                start = j;
            }
        }
    }

    // The sorting walk: from each pixel to the nearest one left, the first
    // in chain order among equals, a straight neighbour before any other.
    // Left pixels are black, so the matrix sieves the cells looked at.
    std::vector<char> left(pixels.size(), 0);
    for (const int32_t k : kept)
        left[static_cast<std::size_t>(k)] = 1;
    std::size_t remaining = kept.size();
    int32_t current = kept[start];
    chain.push_back(px(current));
    for (;;) {
        left[static_cast<std::size_t>(current)] = 0;
        if (--remaining == 0)
            break;
        const zbm_pixel c = px(current);
        int32_t best = -1;
        for (int s = 0; s < 8; s += 2) {
            const int x = c.x + steps[s][0], y = c.y + steps[s][1];
            if (!stroke.black(x, y))
                continue;
            const int32_t k = stroke.order_near(current, x, y);
            if (k < 0)
                return false;
            if (left[static_cast<std::size_t>(k)] && (best < 0 || k < best))
                best = k;
        }
        if (best < 0) {
            int64_t best_distance = 0;
            for (int r = 1; r <= 4 && (best < 0 || int64_t{r} * r <= best_distance); ++r)
                for (int dy = -r; dy <= r; ++dy) {
                    const int step = (dy == -r || dy == r) ? 1 : 2 * r;
                    for (int dx = -r; dx <= r; dx += step) {
                        const int x = c.x + dx, y = c.y + dy;
                        if (!stroke.black(x, y))
                            continue;
                        const int32_t k = r == 1 ? stroke.order_near(current, x, y) : stroke.order_at(x, y);
                        if (k < 0)
                            return false;
                        if (!left[static_cast<std::size_t>(k)])
                            continue;
                        const int64_t d = int64_t{dx} * dx + int64_t{dy} * dy;
                        if (best < 0 || d < best_distance || (d == best_distance && k < best)) {
                            best_distance = d;
                            best = k;
                        }
                    }
                }
            // Farther than the general steps append a pixel outright.
            if (best < 0 || best_distance > 9)
                return false;
        }
        current = best;
        chain.push_back(px(current));
    }
    return true;
}
