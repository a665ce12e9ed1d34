// From a binary pixel grid to outline chains, and the whole vectorisation of
// a grid: every outline traced, the results gathered and joined.
#include "gdglib/gdg_trace.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {
// Clockwise on the screen (row 0 at the top): E, SE, S, SW, W, NW, N, NE.
constexpr std::array<int, 8> kDx = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr std::array<int, 8> kDy = {0, 1, 1, 1, 0, -1, -1, -1};

// The direction from a pixel to a neighbour (W for anything else), by
// (dy + 1) * 3 + dx + 1.
constexpr std::array<int, 9> kDirectionOf = {5, 6, 7, 4, 4, 0, 3, 2, 1};

int direction_of(int dx, int dy)
{
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1)
        return 4;
    return kDirectionOf[static_cast<std::size_t>((dy + 1) * 3 + dx + 1)];
}

struct GridView {
    const GDGPixelGrid& g;
    bool ink(int c, int r) const
    {
        return static_cast<unsigned>(c) < static_cast<unsigned>(g.width)
            && static_cast<unsigned>(r) < static_cast<unsigned>(g.height)
            && g.pixels[static_cast<std::size_t>(r) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(c)]
            != 0;
    }
};

// The boundary through the ink pixel (c0, r0) next to the empty pixel
// (bx, by), by walking along it with the empty side on the left: the outer
// boundary of a region from its top-left pixel and the empty pixel left of
// it, or a hole's boundary from the ink pixel above the hole's top-left one.
void boundary(const GridView& v, int c0, int r0, int bx, int by, std::vector<std::pair<int, int>>& chain)
{
    chain.assign(1, {c0, r0});
    int cx = c0, cy = r0;
    int first_move = -1;
    const int w = v.g.width, h = v.g.height;
    const uint8_t* pixels = v.g.pixels.data();
    // The neighbours' offsets in the pixels, for pixels off the border.
    std::array<std::ptrdiff_t, 8> offset{};
    for (std::size_t k = 0; k < 8; ++k)
        offset[k] = static_cast<std::ptrdiff_t>(kDy[k]) * w + kDx[k];
    // Every pixel is left at most once in each of 8 directions.
    const std::size_t limit = 8 * v.g.pixels.size() + 8;
    for (std::size_t steps = 0; steps < limit; ++steps) {
        const int b = direction_of(bx - cx, by - cy);
        const bool inside = cx > 0 && cy > 0 && cx < w - 1 && cy < h - 1;
        const uint8_t* at = inside ? pixels + static_cast<std::ptrdiff_t>(cy) * w + cx : nullptr;
        int found = -1;
        int last_empty = -1;
        for (int i = 1; i <= 8; ++i) {
            const int k = (b + i) & 7;
            const bool set = inside ? at[offset[static_cast<std::size_t>(k)]] != 0
                                    : v.ink(cx + kDx[static_cast<std::size_t>(k)], cy + kDy[static_cast<std::size_t>(k)]);
            if (set) {
                found = k;
                break;
            }
            last_empty = k;
        }
        if (found < 0)
            break; // a single pixel
        if (last_empty >= 0) {
            bx = cx + kDx[static_cast<std::size_t>(last_empty)];
            by = cy + kDy[static_cast<std::size_t>(last_empty)];
        }
        if (cx == c0 && cy == r0) {
            if (first_move < 0)
                first_move = found;
            else if (found == first_move)
                break;
        }
        cx += kDx[static_cast<std::size_t>(found)];
        cy += kDy[static_cast<std::size_t>(found)];
        chain.emplace_back(cx, cy);
    }
    // The walk ends where it began; the chain does not repeat its first pixel.
    if (chain.size() > 1 && chain.back() == chain.front())
        chain.pop_back();
}
// The grid's rows as runs of equal pixels, joined into regions: ink runs
// over their eight neighbours, empty runs over their four, and the empty
// runs that reach the border into one region outside everything.
struct Runs {
    struct Run {
        int32_t row, x0, x1; // pixels x0 .. x1 - 1
        bool ink;
        uint32_t parent;
    };
    std::vector<Run> runs;
    static constexpr uint32_t outside = 0; // runs[0] stands for the outside

    uint32_t root(uint32_t i)
    {
        while (runs[i].parent != i) {
            runs[i].parent = runs[runs[i].parent].parent;
            i = runs[i].parent;
        }
        return i;
    }
    void unite(uint32_t a, uint32_t b)
    {
        a = root(a);
        b = root(b);
        if (a != b)
            runs[std::max(a, b)].parent = std::min(a, b); // the outside stays a root
    }

    // A row has one run more than changes between neighbouring pixels. A
    // dithered sheet has millions of runs: grown by doubling, the list
    // would be copied into fresh pages again and again.
    // Eight pixels a word: the top bit of each byte of m tells whether the
    // pixel is ink (adding 0x7f to the low seven bits carries into the top
    // bit of every other non-zero byte, never across bytes); each byte is
    // compared with the one before it, the first with the last of the word
    // before.
    static std::size_t count_runs(const GDGPixelGrid& g)
    {
        constexpr uint64_t low7 = 0x7f7f7f7f7f7f7f7full, top = 0x8080808080808080ull;
        const auto w = static_cast<std::size_t>(g.width);
        std::size_t n = 1; // the outside
        for (int32_t r = 0; r < g.height && w > 0; ++r) {
            const uint8_t* row = g.pixels.data() + static_cast<std::size_t>(r) * w;
            n += 1;
            uint64_t before = row[0] != 0 ? uint64_t{0x80} << 56 : 0; // pixel 0 compares with itself
            std::size_t x = 0;
            for (; x + 8 <= w; x += 8) {
                uint64_t word;
                std::memcpy(&word, row + x, 8);
                const uint64_t m = (((word & low7) + low7) | word) & top;
                // The changed top bits summed by a multiply: a count of bits
                // would be a library call without the instruction.
                const uint64_t changed = (m ^ ((m << 8) | (before >> 56))) >> 7;
                n += static_cast<std::size_t>((changed * 0x0101010101010101ull) >> 56);
                before = m;
            }
            bool ink = x == 0 ? row[0] != 0 : (before >> 63) != 0;
            for (; x < w; ++x) {
                const bool here = row[x] != 0;
                n += here != ink;
                ink = here;
            }
        }
        return n;
    }

    explicit Runs(const GDGPixelGrid& g)
    {
        runs.reserve(count_runs(g));
        runs.push_back({-1, 0, 0, false, 0});
        size_t prev_begin = 1, prev_end = 1;
        const auto w = static_cast<std::size_t>(g.width);
        for (int32_t r = 0; r < g.height; ++r) {
            const uint8_t* row = g.pixels.data() + static_cast<std::size_t>(r) * w;
            const size_t begin = runs.size();
            for (int32_t x = 0; x < g.width;) {
                const bool ink = row[x] != 0;
                int32_t e = x + 1;
                if (ink) {
                    while (e < g.width && row[e])
                        ++e;
                } else {
                    // Empty runs are long: skip whole words of zeros.
                    while (e + 8 <= g.width) {
                        uint64_t word;
                        std::memcpy(&word, row + e, 8);
                        if (word)
                            break;
                        e += 8;
                    }
                    while (e < g.width && !row[e])
                        ++e;
                }
                const auto id = static_cast<uint32_t>(runs.size());
                runs.push_back({r, x, e, ink, id});
                if (!ink && (r == 0 || r == g.height - 1 || x == 0 || e == g.width))
                    unite(id, outside);
                x = e;
            }
            // Join with the runs of the row above that touch this one.
            size_t k = prev_begin;
            for (size_t i = begin; i < runs.size(); ++i) {
                const Run cur = runs[i];
                const int32_t reach = cur.ink ? 1 : 0;
                while (k < prev_end && runs[k].x1 + reach <= cur.x0)
                    ++k;
                for (size_t m = k; m < prev_end && runs[m].x0 < cur.x1 + reach; ++m)
                    if (runs[m].ink == cur.ink)
                        unite(static_cast<uint32_t>(i), static_cast<uint32_t>(m));
            }
            prev_begin = begin;
            prev_end = runs.size();
        }
    }
};
} // namespace

namespace {
bool grid_accepted(const GDGPixelGrid& grid, double pixel_w, double pixel_h)
{
    if (grid.width < 0 || grid.height < 0 || !(pixel_w > 0) || !(pixel_h > 0))
        return false;
    const auto size = static_cast<uint64_t>(grid.width) * static_cast<uint64_t>(grid.height);
    return size == grid.pixels.size();
}

// Hands each outline of an accepted grid to `take`, in the order
// gdg_grid_outlines lists them, in one buffer that the next outline
// overwrites.
template <typename Take>
void walk_outlines(const GDGPixelGrid& grid, double pixel_w, double pixel_h, Take&& take)
{
    const GridView v{grid};
    std::vector<std::pair<int, int>> pixels;
    std::vector<GDGVector> chain;
    auto hand_over = [&]() {
        chain.clear();
        for (const auto& [x, y] : pixels)
            chain.emplace_back((x + 0.5) * pixel_w, (grid.height - y - 0.5) * pixel_h, 0.0);
        take(chain);
    };
    // A region's first run in row order begins at its top-left pixel. Holes
    // are the empty regions apart from the outside (ink joins across
    // corners, so empty pixels do not).
    Runs runs(grid);
    std::vector<uint8_t> done(runs.runs.size(), 0);
    std::vector<std::pair<int, int>> holes;
    for (uint32_t i = 1; i < runs.runs.size(); ++i) {
        const uint32_t root = runs.root(i);
        if (done[root] || root == Runs::outside)
            continue;
        done[root] = 1;
        const Runs::Run& run = runs.runs[i];
        if (run.ink) {
            boundary(v, run.x0, run.row, run.x0 - 1, run.row, pixels);
            hand_over();
        } else {
            holes.emplace_back(run.x0, run.row);
        }
    }
    for (const auto& [c, r] : holes) {
        // From the ink pixel above the hole's top-left one. Walked the other
        // way round, the chain leaves its first pixel along the hole's top
        // row, as an outer chain does: the corner it closes at is then the
        // one the tracer rounds last.
        boundary(v, c, r - 1, c, r, pixels);
        std::reverse(pixels.begin() + 1, pixels.end());
        hand_over();
    }
}
} // namespace

bool gdg_grid_outlines(const GDGPixelGrid& grid, double pixel_w, double pixel_h,
                       std::vector<std::vector<GDGVector>>& chains)
{
    chains.clear();
    if (!grid_accepted(grid, pixel_w, pixel_h))
        return false;
    walk_outlines(grid, pixel_w, pixel_h, [&](const std::vector<GDGVector>& chain) { chains.push_back(chain); });
    return true;
}

bool gdg_trace_grid(GDGTraceContext& ctx, const GDGPixelGrid& grid, double pixel_w, double pixel_h, double factor,
                    double rotation, GDGObjectList& out)
{
    out.clear();
    if (!grid_accepted(grid, pixel_w, pixel_h))
        return false;
    const double tol = (pixel_w > pixel_h ? pixel_w : pixel_h) * factor;
    mes_printf("tol:%lf   tol_factor:%lf\n", tol, factor);
    GDGUP gather(ctx, out, tol, rotation);
    GDGUP work(ctx);
    // Each outline is traced as it is found: none is kept.
    walk_outlines(grid, pixel_w, pixel_h, [&](const std::vector<GDGVector>& chain) {
        work.set_points(chain.data(), static_cast<int>(chain.size()), tol, rotation);
        work.Trace(false);
        work.after_trace();
        // The working list is emptied for the next chain: its entries move.
        gather.list()->append_moved(*work.list());
    });
    gather.ConnectSpecialLines();
    gather.list()->sort_by_id();
    out.clear();
    out.append_moved(*gather.list());
    mes_printf("ncont:%d\n", out.count());
    return true;
}
