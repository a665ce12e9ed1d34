#pragma once

// Shapes by the cells of a plane grid that they pass, for "which of these
// shapes may come within reach of this one" in the offset code. A shape is a
// segment grown by a radius (a capsule) or a box grown by a margin, seen in
// x and y (a shape in space is listed where its shadow on the plane lies,
// which only lists it in more cells). A segment is listed only in the cells
// along it, not in every cell of its box: a polygon's long slanted sides
// fill a box grid's cells with sides that pass far from them.
//
// Listing is generous: a cell gets every shape that may reach into it, with
// room for rounding, and a shape off the grid counts in the border cells.
// So two shapes that come within their radii of each other share a cell;
// the caller's tests decide. The cells are about as many as the shapes and
// at least `cell` wide, with no fixed limit per side.

#include "gdglib/gdg_box.h"
#include "gdglib/gdg_vector.h"
#include "offset/offset_scratch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

class OffsetCapsuleGrid {
public:
    struct Shape {
        GDGVector p, q;   // a segment: p..q; a box: its corners (min, max)
        double grow = 0;  // the radius of the capsule, or the box's margin
        bool box = false;
        // A polygon of `points` corners (xs[k], ys[k]) in place of the
        // segment, grown by `grow`, with p and q the corners of its box:
        // listed in each row where its edges are.
        const double* xs = nullptr;
        const double* ys = nullptr;
        size_t points = 0;
    };

    // shapes(k, shape) fills shape k of count; `cell` is the smallest cell
    // wanted (about the reach that queries look across).
    template <typename Shapes>
    OffsetCapsuleGrid(size_t count, Shapes&& shapes, double cell)
    {
        ScratchVector<Shape, 10> shape_scratch(count);
        std::vector<Shape>& all = *shape_scratch;
        double xmin = 1e300, ymin = 1e300, xmax = -1e300, ymax = -1e300, size = 0;
        for (size_t k = 0; k < count; ++k) {
            Shape& s = all[k];
            shapes(k, s);
            xmin = std::min({xmin, s.p.x - s.grow, s.q.x - s.grow});
            xmax = std::max({xmax, s.p.x + s.grow, s.q.x + s.grow});
            ymin = std::min({ymin, s.p.y - s.grow, s.q.y - s.grow});
            ymax = std::max({ymax, s.p.y + s.grow, s.q.y + s.grow});
        }
        size = std::max({std::fabs(xmin), std::fabs(xmax), std::fabs(ymin), std::fabs(ymax)});
        const double dx = xmax - xmin, dy = ymax - ymin;
        if (count == 0 || !std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(cell)) {
            nx_ = ny_ = 1; // everything in one cell
        } else {
            // About two cells a shape, never below the cell asked for.
            const double cells = 2 * static_cast<double>(count) + 16;
            cell_ = std::max({cell, std::sqrt(dx * dy / cells), std::max(dx, dy) / cells, 1e-300});
            while ((std::floor(dx / cell_) + 1) * (std::floor(dy / cell_) + 1) > 2 * cells)
                cell_ *= 1.5;
            x0_ = xmin;
            y0_ = ymin;
            nx_ = static_cast<int64_t>(dx / cell_) + 1;
            ny_ = static_cast<int64_t>(dy / cell_) + 1;
        }
        inverse_ = 1 / cell_;
        // Room for the rounding of the cell bounds and of the caller's
        // distances.
        slack_ = 1e-6 * cell_ + 1e-12 * size;
        // Each shape's cells found once, then sorted into the cells' lists.
        ScratchVector<uint32_t, 14> cell_scratch, shape_of_scratch;
        std::vector<uint32_t>& cells_of = *cell_scratch;
        std::vector<uint32_t>& shape_of = *shape_of_scratch;
        cells_of.reserve(2 * count);
        shape_of.reserve(2 * count);
        std::vector<uint32_t>& first = *first_;
        first.assign(static_cast<size_t>(nx_ * ny_) + 1, 0);
        for (size_t k = 0; k < count; ++k)
            for_cells(all[k], [&](size_t at) {
                cells_of.push_back(static_cast<uint32_t>(at));
                shape_of.push_back(static_cast<uint32_t>(k));
                ++first[at + 1];
            });
        for (size_t k = 1; k < first.size(); ++k)
            first[k] += first[k - 1];
        std::vector<uint32_t>& listed = *listed_;
        listed.resize(first.back());
        // Filled from the back with each cell's end as its cursor, which ends
        // at the cell's start: first[c + 1] is then cell c's start, so the
        // starts move down by one and the total goes last.
        for (size_t m = cells_of.size(); m-- > 0;)
            listed[--first[cells_of[m] + 1]] = shape_of[m];
        for (size_t k = 0; k + 1 < first.size(); ++k)
            first[k] = first[k + 1];
        first.back() = static_cast<uint32_t>(listed.size());
        seen_->assign(count, 0);
    }

    // Calls visit(k) once for every shape k above `after` listed in a cell
    // that `query` passes; a visit that returns true (where it returns a
    // value) ends the walk.
    template <typename Visit>
    [[gnu::always_inline]] void visit(const Shape& query, Visit&& visit, int64_t after = -1)
    {
        const std::vector<uint32_t>& first = *first_;
        const std::vector<uint32_t>& listed = *listed_;
        std::vector<uint32_t>& seen = *seen_;
        if (listed.empty())
            return;
        ++stamp_;
        for_cells(query, [&](size_t at) {
            for (uint32_t n = first[at]; n < first[at + 1]; ++n) {
                const uint32_t k = listed[n];
                if (static_cast<int64_t>(k) <= after || seen[k] == stamp_)
                    continue;
                seen[k] = stamp_;
                if constexpr (std::is_same_v<decltype(visit(size_t{})), bool>) {
                    if (visit(static_cast<size_t>(k)))
                        return true;
                } else {
                    visit(static_cast<size_t>(k));
                }
            }
            return false;
        });
    }

    // The shapes listed in the cell of point p.
    template <typename Visit>
    [[gnu::always_inline]] void visit_point(const GDGVector& p, Visit&& visit) const
    {
        const std::vector<uint32_t>& first = *first_;
        const std::vector<uint32_t>& listed = *listed_;
        if (listed.empty())
            return;
        const auto at = static_cast<size_t>(index(p.y, y0_, ny_) * nx_ + index(p.x, x0_, nx_));
        for (uint32_t n = first[at]; n < first[at + 1]; ++n)
            if (visit(static_cast<size_t>(listed[n])))
                return;
    }

private:
    // Rising with v; off the grid (or not a number) the border cells.
    int64_t index(double v, double origin, int64_t n) const
    {
        const double f = (v - origin) * inverse_;
        if (!(f >= 0))
            return 0;
        return f >= static_cast<double>(n - 1) ? n - 1 : static_cast<int64_t>(f);
    }

    // The cells a shape may reach into, row by row: those of a box, or for
    // a capsule in each row the span of the segment's part within the row
    // grown by the radius, grown by the radius again. cell(at) returning
    // true ends the walk.
    template <typename Cell>
    void for_cells(const Shape& s, Cell&& cell) const
    {
        const double g = s.grow + slack_;
        auto call = [&](size_t at) {
            if constexpr (std::is_same_v<decltype(cell(size_t{})), bool>)
                return cell(at);
            else {
                cell(at);
                return false;
            }
        };
        if (s.points > 0) {
            polygon_cells(s, g, call);
            return;
        }
        const int64_t j0 = index(std::min(s.p.y, s.q.y) - g, y0_, ny_);
        const int64_t j1 = index(std::max(s.p.y, s.q.y) + g, y0_, ny_);
        const int64_t i0 = index(std::min(s.p.x, s.q.x) - g, x0_, nx_);
        const int64_t i1 = index(std::max(s.p.x, s.q.x) + g, x0_, nx_);
        // One row or one column: the box's cells are those the segment passes.
        if (s.box || i0 == i1 || j0 == j1) {
            for (int64_t j = j0; j <= j1; ++j)
                for (int64_t i = i0; i <= i1; ++i)
                    if (call(static_cast<size_t>(j * nx_ + i)))
                        return;
            return;
        }
        const double dy = s.q.y - s.p.y;
        for (int64_t j = j0; j <= j1; ++j) {
            // The row's y span, open at the border rows, grown by g.
            const double lo = j == 0 ? -1e300 : y0_ + static_cast<double>(j) * cell_ - g - slack_;
            const double hi = j == ny_ - 1 ? 1e300 : y0_ + static_cast<double>(j + 1) * cell_ + g + slack_;
            double xlo, xhi;
            if (dy == 0 || lo == -1e300 || hi == 1e300) {
                xlo = std::min(s.p.x, s.q.x);
                xhi = std::max(s.p.x, s.q.x);
            } else {
                double t0 = (lo - s.p.y) / dy, t1 = (hi - s.p.y) / dy;
                if (t0 > t1)
                    std::swap(t0, t1);
                t0 = std::max(t0, 0.0);
                t1 = std::min(t1, 1.0);
                if (t0 > t1)
                    continue;
                const double xa = s.p.x + (s.q.x - s.p.x) * t0, xb = s.p.x + (s.q.x - s.p.x) * t1;
                xlo = std::min(xa, xb);
                xhi = std::max(xa, xb);
            }
            const int64_t i0 = index(xlo - g - slack_, x0_, nx_), i1 = index(xhi + g + slack_, x0_, nx_);
            for (int64_t i = i0; i <= i1; ++i)
                if (call(static_cast<size_t>(j * nx_ + i)))
                    return;
        }
    }

    // A polygon's cells: in each row the span of its edges' parts within
    // the row grown by g (the region's part in the row lies between them),
    // grown by g again.
    template <typename Call>
    void polygon_cells(const Shape& s, double g, Call& call) const
    {
        double ylo = 1e300, yhi = -1e300;
        for (size_t k = 0; k < s.points; ++k) {
            ylo = std::min(ylo, s.ys[k]);
            yhi = std::max(yhi, s.ys[k]);
        }
        const int64_t j0 = index(ylo - g, y0_, ny_), j1 = index(yhi + g, y0_, ny_);
        for (int64_t j = j0; j <= j1; ++j) {
            const double lo = j == 0 ? -1e300 : y0_ + static_cast<double>(j) * cell_ - g - slack_;
            const double hi = j == ny_ - 1 ? 1e300 : y0_ + static_cast<double>(j + 1) * cell_ + g + slack_;
            double xlo = 1e300, xhi = -1e300;
            for (size_t k = 0, m = s.points - 1; k < s.points; m = k++) {
                const double xa = s.xs[m], ya = s.ys[m], xb = s.xs[k], yb = s.ys[k];
                if ((ya < lo && yb < lo) || (ya > hi && yb > hi))
                    continue;
                const double dy = yb - ya;
                double t0 = 0, t1 = 1;
                if (dy != 0 && lo != -1e300 && hi != 1e300) {
                    t0 = (lo - ya) / dy;
                    t1 = (hi - ya) / dy;
                    if (t0 > t1)
                        std::swap(t0, t1);
                    t0 = std::max(t0, 0.0);
                    t1 = std::min(t1, 1.0);
                }
                const double x0 = xa + (xb - xa) * t0, x1 = xa + (xb - xa) * t1;
                xlo = std::min({xlo, x0, x1});
                xhi = std::max({xhi, x0, x1});
            }
            if (!(xlo <= xhi))
                continue;
            const int64_t i0 = index(xlo - g - slack_, x0_, nx_), i1 = index(xhi + g + slack_, x0_, nx_);
            for (int64_t i = i0; i <= i1; ++i)
                if (call(static_cast<size_t>(j * nx_ + i)))
                    return;
        }
    }

    double cell_ = 1, inverse_ = 1, x0_ = 0, y0_ = 0, slack_ = 0;
    int64_t nx_ = 1, ny_ = 1;
    ScratchVector<uint32_t, 10> first_; // the shapes of cell k: listed_[first_[k] .. first_[k + 1])
    ScratchVector<uint32_t, 11> listed_;
    ScratchVector<uint32_t, 12> seen_;
    uint32_t stamp_ = 0;
};
