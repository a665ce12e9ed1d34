// The arrangement grid: covering the free part of the main window with at
// most c_max_viewports rectangles, by trying four ways of growing a
// rectangle from the first free cell and backtracking.

#include "frame/vp_positions.h"

#include "runtime/zor_round.h"

#include <algorithm>

namespace {

constexpr int n = vpp_grid_size;

// A grid coordinate of a fraction, limited to the grid.
int grid_coord(double v) { return std::clamp(zor_round_to_int(v * n), 0, n); }

} // namespace

bool Vpp_arrange_grid::is_free(int x, int y) const
{
    if (x < 0 || x >= n || y < 0 || y >= n)
        return true;
    return cells_[std::size_t(y * n + x)] == 0;
}

void Vpp_arrange_grid::set(const Vpp_grid_rect& r, std::uint8_t value)
{
    for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, n); ++y)
        for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, n); ++x)
            cells_[std::size_t(y * n + x)] = value;
}

Vpp_grid_rect Vpp_arrange_grid::mark(double x, double y, double w, double h)
{
    const int x0 = grid_coord(x), y0 = grid_coord(y);
    const int x1 = grid_coord(x + w), y1 = grid_coord(y + h);
    const Vpp_grid_rect r{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    set(r, 1);
    return r;
}

bool Vpp_arrange_grid::first_free(int* fx, int* fy, int from) const
{
    for (int i = std::max(from, 0); i < n * n; ++i)
        if (cells_[std::size_t(i)] == 0) {
            *fx = i % n;
            *fy = i / n;
            return true;
        }
    return false;
}

Vpp_grid_rect Vpp_arrange_grid::grow(int way, int x, int y) const
{
    // Ways 3 and 4 are ways 1 and 2 on the transposed grid: `a` runs along
    // the first direction of growth, `b` across it.
    const bool transposed = way == 3 || way == 4;
    const bool guarded = way == 2 || way == 4;
    auto free_at = [&](int a, int b) { return transposed ? is_free(b, a) : is_free(a, b); };
    const int a0 = transposed ? y : x, b0 = transposed ? x : y;
    int a1 = a0;
    while (a1 < n && free_at(a1, b0))
        ++a1;
    auto line_free = [&](int b) {
        for (int a = a0; a < a1; ++a)
            if (!free_at(a, b))
                return false;
        return !guarded || (free_at(a0 - 1, b) && free_at(a1, b));
    };
    int b1 = b0 + 1;
    while (b1 < n && line_free(b1))
        ++b1;
    if (transposed)
        return {x, y, b1 - b0, a1 - a0};
    return {x, y, a1 - a0, b1 - b0};
}

namespace {

// Deeper levels only add marks, so their first free cell never lies before
// this level's: the scan starts there.
bool fill_from(Vpp_arrange_grid& grid, int from, int placed, int unarranged, std::vector<Vpp_grid_rect>* added)
{
    int fx = 0, fy = 0;
    if (!grid.first_free(&fx, &fy, from))
        return true;
    if (placed + unarranged >= c_max_viewports)
        return false;
    // Ways that grow the same rectangle lead to the same rest: try it once.
    std::vector<Vpp_grid_rect> tried;
    for (int way = 1; way <= 4; ++way) {
        const Vpp_grid_rect r = grid.grow(way, fx, fy);
        if (std::find(tried.begin(), tried.end(), r) != tried.end())
            continue;
        tried.push_back(r);
        grid.set(r, 1);
        added->push_back(r);
        if (fill_from(grid, fy * n + fx, placed + 1, unarranged, added))
            return true;
        added->pop_back();
        grid.set(r, 0);
    }
    return false;
}

} // namespace

bool vpp_fill_free_area(Vpp_arrange_grid& grid, int placed, int unarranged, std::vector<Vpp_grid_rect>* added)
{
    return fill_from(grid, 0, placed, unarranged, added);
}
