#pragma once

// Boxes by the cells of a plane grid over their x and y extent, for "which
// of these boxes may come near this one" in the offset code: each box is
// listed in every cell its extent touches, and a query visits every box
// listed in the cells that its own box touches, each box once. The grid has
// at most 64 cells a side; a box that lies off it counts as in its border
// cells, so no box is ever missed, only a few more looked at.

#include "gdglib/gdg_box.h"
#include "offset/offset_scratch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

class OffsetBoxGrid {
public:
    // The boxes (boxes[i] for i below boxes.size()), and the cell size they
    // suggest: about the mean box extent and at least `reach`.
    template <typename Boxes>
    OffsetBoxGrid(const Boxes& boxes, double reach)
    {
        if (boxes.size() == 0)
            return;
        GDGBox& all = all_;
        all = boxes[0];
        double size = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const GDGBox& b = boxes[i];
            all.unite(b);
            size += std::max(b.dx(), b.dy());
        }
        const double extent = std::max(all.dx(), all.dy());
        // No more than about two cells a box: the cells of a few boxes spread
        // over a large extent are mostly empty, and a walk visits them all.
        cell_ = std::max({size / static_cast<double>(boxes.size()) + reach, extent / 64,
                          extent / std::sqrt(2 * static_cast<double>(boxes.size())), 1e-9});
        if (!std::isfinite(cell_) || !std::isfinite(all.xmin) || !std::isfinite(all.ymin)) {
            nx_ = ny_ = 1; // everything in one cell
            cell_ = 1;
        } else {
            x0_ = all.xmin;
            y0_ = all.ymin;
            nx_ = std::min<int64_t>(static_cast<int64_t>(all.dx() / cell_) + 1, 64);
            ny_ = std::min<int64_t>(static_cast<int64_t>(all.dy() / cell_) + 1, 64);
        }
        inverse_ = 1 / cell_;
        last_x_ = static_cast<double>(nx_ - 1);
        last_y_ = static_cast<double>(ny_ - 1);
        std::vector<uint32_t>& first = *first_;
        first.assign(static_cast<size_t>(nx_ * ny_) + 1, 0);
        // Counted, then filled, from each box's cell range found once.
        ScratchVector<Range, 0> range_scratch(boxes.size());
        std::vector<Range>& ranges = *range_scratch;
        for (size_t i = 0; i < boxes.size(); ++i) {
            ranges[i] = range_of(boxes[i]);
            for_cells(ranges[i], [&](size_t at) { ++first[at + 1]; });
        }
        for (size_t k = 1; k < first.size(); ++k)
            first[k] += first[k - 1];
        listed_->resize(first.back());
        ScratchVector<uint32_t, 3> fill_scratch;
        std::vector<uint32_t>& fill = *fill_scratch;
        fill.assign(first.begin(), first.end() - 1);
        std::vector<uint32_t>& listed = *listed_;
        for (size_t i = 0; i < boxes.size(); ++i)
            for_cells(ranges[i], [&](size_t at) { listed[fill[at]++] = static_cast<uint32_t>(i); });
        seen_->assign(boxes.size(), 0);
    }

    // The box of all the boxes (the cleared box when there are none).
    const GDGBox& all() const { return all_; }

    // Calls visit(i) once for every box listed in a cell that `box` touches;
    // a visit that returns true (where it returns a value) ends the walk.
    template <typename Visit>
    [[gnu::always_inline]] void visit(const GDGBox& box, Visit&& visit)
    {
        const std::vector<uint32_t>& first = *first_;
        const std::vector<uint32_t>& listed = *listed_;
        std::vector<uint32_t>& seen = *seen_;
        if (first.empty())
            return;
        ++stamp_;
        const Range r = range_of(box);
        for (int64_t j = r.j0; j <= r.j1; ++j)
            for (int64_t c = r.i0; c <= r.i1; ++c) {
                const auto at = static_cast<size_t>(j * nx_ + c);
                for (uint32_t n = first[at]; n < first[at + 1]; ++n) {
                    const uint32_t i = listed[n];
                    if (seen[i] == stamp_)
                        continue;
                    seen[i] = stamp_;
                    if constexpr (std::is_same_v<decltype(visit(size_t{})), bool>) {
                        if (visit(static_cast<size_t>(i)))
                            return;
                    } else {
                        visit(static_cast<size_t>(i));
                    }
                }
            }
    }

private:
    // Rising with v, which is all that a box and a query in touching cells
    // need: boxes that overlap share a cell.
    int64_t index(double v, double origin, int64_t n, double last) const
    {
        const double f = (v - origin) * inverse_;
        if (!(f >= 0)) // below the grid, or not a number
            return 0;
        return f >= last ? n - 1 : static_cast<int64_t>(f);
    }
    struct Range {
        int64_t i0, i1, j0, j1;
    };
    Range range_of(const GDGBox& b) const
    {
        const int64_t i0 = index(b.xmin, x0_, nx_, last_x_), j0 = index(b.ymin, y0_, ny_, last_y_);
        return {i0, std::max(i0, index(b.xmax, x0_, nx_, last_x_)), j0, std::max(j0, index(b.ymax, y0_, ny_, last_y_))};
    }
    template <typename Cell>
    void for_cells(const Range& r, Cell&& cell) const
    {
        for (int64_t j = r.j0; j <= r.j1; ++j)
            for (int64_t i = r.i0; i <= r.i1; ++i)
                cell(static_cast<size_t>(j * nx_ + i));
    }

    GDGBox all_;
    double cell_ = 1, inverse_ = 1, x0_ = 0, y0_ = 0, last_x_ = 0, last_y_ = 0;
    int64_t nx_ = 1, ny_ = 1;
    ScratchVector<uint32_t, 0> first_;  // the boxes of cell k: listed_[first_[k] .. first_[k + 1])
    ScratchVector<uint32_t, 1> listed_;
    ScratchVector<uint32_t, 2> seen_;   // the query that last visited each box
    uint32_t stamp_ = 0;
};
