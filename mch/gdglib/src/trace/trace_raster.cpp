// From a binary pixel grid to outline chains, and the whole vectorisation of
// a grid: every outline traced, the results gathered and joined.
#include "gdglib/gdg_trace.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {
// Clockwise on the screen (row 0 at the top): E, SE, S, SW, W, NW, N, NE.
constexpr std::array<int, 8> kDx = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr std::array<int, 8> kDy = {0, 1, 1, 1, 0, -1, -1, -1};

int direction_of(int dx, int dy)
{
    for (int k = 0; k < 8; ++k)
        if (kDx[static_cast<std::size_t>(k)] == dx && kDy[static_cast<std::size_t>(k)] == dy)
            return k;
    return 4;
}

struct GridView {
    const GDGPixelGrid& g;
    bool ink(int c, int r) const
    {
        return c >= 0 && r >= 0 && c < g.width && r < g.height
            && g.pixels[static_cast<std::size_t>(r) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(c)]
            != 0;
    }
};

// Marks the 8-connected region of (c, r) as seen, with an explicit stack.
void mark_region(const GridView& v, std::vector<uint8_t>& seen, int c, int r)
{
    const auto w = static_cast<std::size_t>(v.g.width);
    std::vector<std::pair<int, int>> stack{{c, r}};
    seen[static_cast<std::size_t>(r) * w + static_cast<std::size_t>(c)] = 1;
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        for (int k = 0; k < 8; ++k) {
            const int nx = x + kDx[static_cast<std::size_t>(k)], ny = y + kDy[static_cast<std::size_t>(k)];
            if (!v.ink(nx, ny))
                continue;
            uint8_t& s = seen[static_cast<std::size_t>(ny) * w + static_cast<std::size_t>(nx)];
            if (!s) {
                s = 1;
                stack.emplace_back(nx, ny);
            }
        }
    }
}

// The boundary through the ink pixel (c0, r0) next to the empty pixel
// (bx, by), by walking along it with the empty side on the left: the outer
// boundary of a region from its top-left pixel and the empty pixel left of
// it, or a hole's boundary from the ink pixel above the hole's top-left one.
std::vector<std::pair<int, int>> boundary(const GridView& v, int c0, int r0, int bx, int by)
{
    std::vector<std::pair<int, int>> chain{{c0, r0}};
    int cx = c0, cy = r0;
    int first_move = -1;
    // Every pixel is left at most once in each of 8 directions.
    const std::size_t limit = 8 * v.g.pixels.size() + 8;
    for (std::size_t steps = 0; steps < limit; ++steps) {
        const int b = direction_of(bx - cx, by - cy);
        int found = -1;
        for (int i = 1; i <= 8; ++i) {
            const int k = (b + i) % 8;
            if (v.ink(cx + kDx[static_cast<std::size_t>(k)], cy + kDy[static_cast<std::size_t>(k)])) {
                found = k;
                break;
            }
            bx = cx + kDx[static_cast<std::size_t>(k)];
            by = cy + kDy[static_cast<std::size_t>(k)];
        }
        if (found < 0)
            break; // a single pixel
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
    return chain;
}
// Flood of empty pixels over their four neighbours from the start pixels.
void flood_empty(const GDGPixelGrid& g, std::vector<uint8_t>& seen, std::vector<std::pair<int, int>>& stack)
{
    const auto w = static_cast<std::size_t>(g.width);
    constexpr int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        for (int k = 0; k < 4; ++k) {
            const int nx = x + dx[k], ny = y + dy[k];
            if (nx < 0 || ny < 0 || nx >= g.width || ny >= g.height)
                continue;
            const std::size_t i = static_cast<std::size_t>(ny) * w + static_cast<std::size_t>(nx);
            if (!g.pixels[i] && !seen[i]) {
                seen[i] = 1;
                stack.emplace_back(nx, ny);
            }
        }
    }
}

// Marks the empty pixels that reach the border.
void mark_outside(const GDGPixelGrid& g, std::vector<uint8_t>& seen)
{
    const auto w = static_cast<std::size_t>(g.width);
    std::vector<std::pair<int, int>> stack;
    auto seed = [&](int x, int y) {
        const std::size_t i = static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x);
        if (!g.pixels[i] && !seen[i]) {
            seen[i] = 1;
            stack.emplace_back(x, y);
        }
    };
    for (int x = 0; x < g.width; ++x) {
        seed(x, 0);
        seed(x, g.height - 1);
    }
    for (int y = 0; y < g.height; ++y) {
        seed(0, y);
        seed(g.width - 1, y);
    }
    flood_empty(g, seen, stack);
}

void mark_hole(const GDGPixelGrid& g, std::vector<uint8_t>& seen, int c, int r)
{
    std::vector<std::pair<int, int>> stack{{c, r}};
    seen[static_cast<std::size_t>(r) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(c)] = 1;
    flood_empty(g, seen, stack);
}
} // namespace

bool gdg_grid_outlines(const GDGPixelGrid& grid, double pixel_w, double pixel_h,
                       std::vector<std::vector<GDGVector>>& chains)
{
    chains.clear();
    if (grid.width < 0 || grid.height < 0 || !(pixel_w > 0) || !(pixel_h > 0))
        return false;
    const auto size = static_cast<uint64_t>(grid.width) * static_cast<uint64_t>(grid.height);
    if (size != grid.pixels.size())
        return false;
    const GridView v{grid};
    std::vector<uint8_t> seen(grid.pixels.size(), 0);
    auto add_chain = [&](const std::vector<std::pair<int, int>>& pixels) {
        std::vector<GDGVector> chain;
        chain.reserve(pixels.size());
        for (const auto& [x, y] : pixels)
            chain.emplace_back((x + 0.5) * pixel_w, (grid.height - y - 0.5) * pixel_h, 0.0);
        chains.push_back(std::move(chain));
    };
    for (int r = 0; r < grid.height; ++r)
        for (int c = 0; c < grid.width; ++c) {
            const std::size_t k = static_cast<std::size_t>(r) * static_cast<std::size_t>(grid.width)
                + static_cast<std::size_t>(c);
            if (!grid.pixels[k] || seen[k])
                continue;
            mark_region(v, seen, c, r);
            add_chain(boundary(v, c, r, c - 1, r));
        }
    // Holes: the empty pixels that no 4-connected path of empty pixels joins
    // to the border (ink joins across corners, so empty pixels do not).
    mark_outside(grid, seen);
    for (int r = 0; r < grid.height; ++r)
        for (int c = 0; c < grid.width; ++c) {
            const std::size_t k = static_cast<std::size_t>(r) * static_cast<std::size_t>(grid.width)
                + static_cast<std::size_t>(c);
            if (grid.pixels[k] || seen[k])
                continue;
            // The hole's top-left pixel: the one above it is ink.
            mark_hole(grid, seen, c, r);
            // Walked the other way round, the chain leaves its first pixel along
            // the hole's top row, as an outer chain does: the corner it closes at
            // is then the one the tracer rounds last.
            std::vector<std::pair<int, int>> hole = boundary(v, c, r - 1, c, r);
            std::reverse(hole.begin() + 1, hole.end());
            add_chain(hole);
        }
    return true;
}

bool gdg_trace_grid(GDGTraceContext& ctx, const GDGPixelGrid& grid, double pixel_w, double pixel_h, double factor,
                    double rotation, GDGObjectList& out)
{
    out.clear();
    std::vector<std::vector<GDGVector>> chains;
    if (!gdg_grid_outlines(grid, pixel_w, pixel_h, chains))
        return false;
    const double tol = (pixel_w > pixel_h ? pixel_w : pixel_h) * factor;
    mes_printf("tol:%lf   tol_factor:%lf\n", tol, factor);
    GDGUP gather(ctx, out, tol, rotation);
    GDGUP work(ctx);
    for (const auto& chain : chains) {
        work.set_points(chain.data(), static_cast<int>(chain.size()), tol, rotation);
        work.Trace(false);
        work.after_trace();
        gather.list()->append_list(*work.list());
    }
    gather.ConnectSpecialLines();
    gather.list()->sort_by_id();
    out.assign(*gather.list());
    mes_printf("ncont:%d\n", out.count());
    return true;
}
