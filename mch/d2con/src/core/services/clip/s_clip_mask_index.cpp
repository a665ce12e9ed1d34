/*
 * Narrows the masks of a clip run to those whose boxes meet a given box, so that a curve need not
 * be clipped against every one. update() takes in what was appended to the list since the last
 * call, and add() gives each usable area the next position in masks_. Once there are enough masks,
 * the positions are also filed in a uniform grid, with oversized ones kept apart. candidates()
 * returns positions in ascending order, which is list order. The index keeps pointers to list
 * elements, so reset() has to go with emptying the list.
 */
#include "d2con_core/s_clip_mask_index.h"

#include "d2con_core/s_clip_areas.h"
#include "d2con_core/s_clip_list.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Below this many masks a scan of their boxes is as quick as the grid.
constexpr std::size_t grid_from = 32;
// A mask or a box spanning more cells than this each way is not looked up
// by cell.
constexpr int64_t most_cells = 16;

// Negative cells keep their bit pattern: (-1, 0) gives 0xFFFFFFFF00000000. The limit in cell_range
// keeps both numbers within 32 bits, so two cells never share a key.
uint64_t key(int64_t x, int64_t y) { return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y); }

} // namespace

void d2con_clip_mask_index::reset()
{
    masks_.clear();
    first_ = last_ = nullptr;
    cell_ = 0.0;
    cells_.clear();
    large_.clear();
}

void d2con_clip_mask_index::update(const clip_list& areas)
{
    // Another head element means another list, so the index starts afresh.
    if (areas.start != first_ || areas.start == nullptr)
        reset();
    first_ = areas.start;
    for (clip_list_elem* e = last_ != nullptr ? last_->nxt : areas.start; e != nullptr; e = e->nxt) {
        if (e->elem_typ == ISGDGCurve_rec && e->src != nullptr)
            add(e);
        // Skipped elements move last_ on too, so the next call does not look at them again.
        last_ = e;
    }
}

void d2con_clip_mask_index::add(clip_list_elem* elem)
{
    const auto* area = static_cast<const curve_rec*>(elem->src);
    boxing_rec box;
    bool first = true;
    // Only the top-level siblings count. The box is stored by value, so a later change to the
    // contours is not seen here.
    for (const curve_part_rec* c = area->cr_contour; c != nullptr; c = c->nxt) {
        if (first) {
            box = c->box;
            first = false;
            continue;
        }
        box.min.x = std::min(box.min.x, c->box.min.x);
        box.min.y = std::min(box.min.y, c->box.min.y);
        box.max.x = std::max(box.max.x, c->box.max.x);
        box.max.y = std::max(box.max.y, c->box.max.y);
    }
    if (first) {
        // An area without contours meets nothing; it keeps its place.
        constexpr double inf = std::numeric_limits<double>::infinity();
        box.min = GDGVector(inf, inf, 0.0);
        box.max = GDGVector(-inf, -inf, 0.0);
    }
    masks_.push_back({elem, box});
    // The cell size stays fixed once the grid stands. If build_grid finds no usable size, cell_
    // stays 0 and the next add tries again.
    if (cell_ > 0.0)
        insert(static_cast<uint32_t>(masks_.size() - 1));
    else if (masks_.size() >= grid_from)
        build_grid();
}

void d2con_clip_mask_index::build_grid()
{
    // Cells of twice the median mask, so that most masks cover few cells.
    std::vector<double> sizes;
    for (const Mask& m : masks_) {
        const double s = std::max(m.box.max.x - m.box.min.x, m.box.max.y - m.box.min.y);
        if (std::isfinite(s) && s > 0.0)
            sizes.push_back(s);
    }
    if (sizes.empty())
        return;
    // The median keeps one huge mask from stretching the cells: sizes 1, 2, 3 and 100 give 3,
    // hence cells of 6.
    std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2), sizes.end());
    cell_ = 2.0 * sizes[sizes.size() / 2];
    for (uint32_t i = 0; i < masks_.size(); ++i)
        insert(i);
}

bool d2con_clip_mask_index::cell_range(const boxing_rec& box, int64_t* x0, int64_t* y0, int64_t* x1, int64_t* y1) const
{
    const double fx0 = std::floor(box.min.x / cell_), fy0 = std::floor(box.min.y / cell_);
    const double fx1 = std::floor(box.max.x / cell_), fy1 = std::floor(box.max.y / cell_);
    // Far out, not a number or spanning many cells: not by cell.
    constexpr double limit = 1e9;
    // Written as a negation because a comparison with NaN is false, which sends NaN to the false
    // return.
    if (!(std::fabs(fx0) < limit && std::fabs(fy0) < limit && std::fabs(fx1) < limit && std::fabs(fy1) < limit))
        return false;
    // A difference of 15 still passes, so a box covers at most 16 by 16 cells.
    if (fx1 - fx0 >= most_cells || fy1 - fy0 >= most_cells)
        return false;
    *x0 = static_cast<int64_t>(fx0);
    *y0 = static_cast<int64_t>(fy0);
    *x1 = static_cast<int64_t>(fx1);
    *y1 = static_cast<int64_t>(fy1);
    return true;
}

void d2con_clip_mask_index::insert(uint32_t position)
{
    int64_t x0, y0, x1, y1;
    if (!cell_range(masks_[position].box, &x0, &y0, &x1, &y1)) {
        large_.push_back(position);
        return;
    }
    for (int64_t x = x0; x <= x1; ++x)
        for (int64_t y = y0; y <= y1; ++y)
            cells_[key(x, y)].push_back(position);
}

void d2con_clip_mask_index::candidates(const boxing_rec& box, std::vector<uint32_t>& out) const
{
    out.clear();
    int64_t x0, y0, x1, y1;
    // The plain scan yields ascending positions without duplicates, so it needs no sorting.
    if (cell_ <= 0.0 || !cell_range(box, &x0, &y0, &x1, &y1)) {
        for (uint32_t i = 0; i < masks_.size(); ++i)
            if (d2con_clip_boxes_overlap(box, masks_[i].box))
                out.push_back(i);
        return;
    }
    for (uint32_t i : large_)
        if (d2con_clip_boxes_overlap(box, masks_[i].box))
            out.push_back(i);
    for (int64_t x = x0; x <= x1; ++x)
        for (int64_t y = y0; y <= y1; ++y) {
            const auto found = cells_.find(key(x, y));
            if (found == cells_.end())
                continue;
            // Sharing a cell does not mean overlapping, so the boxes still decide.
            for (uint32_t i : found->second)
                if (d2con_clip_boxes_overlap(box, masks_[i].box))
                    out.push_back(i);
        }
    // A mask filed in several cells was pushed several times. clip_curve relies on the order and
    // reads the last entry as the last mask met.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}
