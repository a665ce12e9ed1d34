/*
 * Answers two questions about a list of elements from a grid laid over their boxes: which ones may
 * meet a given element, and which one lies nearest a point. The grid is built on first use, and
 * again once the list's count or end links differ from those noted at the last build. Elements
 * without a finite box, or whose box covers too many cells, stay off the grid and are looked at
 * separately. Elements are known by their position in the list, so answers keep list order.
 * Questions share marks and buffers, so they must run one after another.
 */
#include "d2con_core/s_trace_box_index.h"

#include "d2con_core/s_trace_records.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double far_away = 1e300;
// An element whose box covers more cells is looked at by every question
// instead: a long diagonal would be listed in a whole square of cells.
constexpr int64_t most_cells = 64;

// The box is made on first need and then kept on the element. False means that no box can bound
// it, as with an endless line.
bool has_box(const MakeContObject* e)
{
    if (!e->boxKnown)
        e->makeBox();
    return !e->boxEverywhere;
}

}  // namespace

MakeContObjectList::MakeContObjectList() = default;
MakeContObjectList::~MakeContObjectList() = default;

MakeContBoxIndex& MakeContObjectList::boxIndex()
{
    // A rebuild destroys the old index, so a reference from an earlier call must not be kept
    // across changes to the list.
    if (index == nullptr || !index->describes(*this))
        index = std::make_unique<MakeContBoxIndex>(*this);
    return *index;
}

MakeContBoxIndex::MakeContBoxIndex(const MakeContObjectList& list)
    : count_(list.count), first_(list.first), last_(list.last)
{
    elements_.reserve(static_cast<size_t>(std::max(list.count, 0)));
    double lo_x = std::numeric_limits<double>::infinity(), lo_y = lo_x;
    double hi_x = -lo_x, hi_y = -lo_x;
    double extents = 0.0;
    size_t boxed = 0;
    for (const DoubleListData* link = list.first; link != nullptr; link = link->next) {
        auto* e = static_cast<MakeContObject*>(link->data);
        elements_.push_back(e);
        if (!has_box(e))
            continue;
        lo_x = std::min(lo_x, e->box[0]);
        lo_y = std::min(lo_y, e->box[1]);
        hi_x = std::max(hi_x, e->box[2]);
        hi_y = std::max(hi_y, e->box[3]);
        extents += std::max(e->box[2] - e->box[0], e->box[3] - e->box[1]);
        ++boxed;
    }
    seen_.assign(elements_.size(), 0);
    if (boxed == 0) {
        // With no box at all there is nothing to lay a grid over, so every element is listed
        // apart. An empty list also ends here.
        for (uint32_t i = 0; i < elements_.size(); ++i)
            apart_.push_back(i);
        return;
    }
    // Cells about as large as the boxes and about one element a cell, but
    // never more than a few cells an element.
    const double dx = hi_x - lo_x, dy = hi_y - lo_y;
    const auto n = static_cast<double>(boxed);
    // For 100 boxes averaging 5 across on a 1000 by 1000 area the candidates are 5, 100 and about
    // 0.24, so cells are 100 wide. The last term keeps the divisions below away from zero.
    cell_ = std::max({extents / n, std::sqrt(dx * dy / n), std::max(dx, dy) / 4096.0, 1e-9});
    const double room = 4.0 * n + 64.0;
    // Two boxes of size 1 at the ends of a strip 100000 by 1 start with cells of about 224, hence
    // 448 columns against room for 72. Three doublings bring that down to 56.
    while ((std::floor(dx / cell_) + 1.0) * (std::floor(dy / cell_) + 1.0) > room)
        cell_ *= 2.0;
    x0_ = lo_x;
    y0_ = lo_y;
    nx_ = static_cast<int32_t>(std::floor(dx / cell_)) + 1;
    ny_ = static_cast<int32_t>(std::floor(dy / cell_)) + 1;

    // Counted, then listed, cell by cell in list order.
    std::vector<Cells> ranges(elements_.size());
    // Each count goes one slot past its cell, so that the running sum turns it into the cell's
    // first position. Counts 2, 0, 1 become 0, 2, 2, 3, and cell k owns the entries from start_[k]
    // up to start_[k + 1].
    start_.assign(static_cast<size_t>(nx_) * static_cast<size_t>(ny_) + 1, 0);
    std::vector<bool> gridded(elements_.size(), false);
    for (uint32_t i = 0; i < elements_.size(); ++i) {
        const MakeContObject* e = elements_[i];
        if (!has_box(e)) {
            apart_.push_back(i);
            continue;
        }
        const Cells c = cells_of(e->box);
        // A box over 8 by 8 cells is still listed, one over 9 by 8 goes apart. An element is in
        // apart_ or in cells, not both, which meeting relies on to avoid duplicates.
        if (int64_t{c.x1 - c.x0 + 1} * int64_t{c.y1 - c.y0 + 1} > most_cells) {
            apart_.push_back(i);
            continue;
        }
        ranges[i] = c;
        gridded[i] = true;
        for (int32_t y = c.y0; y <= c.y1; ++y)
            for (int32_t x = c.x0; x <= c.x1; ++x)
                ++start_[static_cast<size_t>(y) * static_cast<size_t>(nx_) + static_cast<size_t>(x) + 1];
    }
    for (size_t k = 1; k < start_.size(); ++k)
        start_[k] += start_[k - 1];
    listed_.resize(start_.back());
    // The next free position of each cell. It is a copy, because start_ must keep the beginnings
    // for the questions.
    std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
    for (uint32_t i = 0; i < elements_.size(); ++i) {
        if (!gridded[i])
            continue;
        const Cells& c = ranges[i];
        for (int32_t y = c.y0; y <= c.y1; ++y)
            for (int32_t x = c.x0; x <= c.x1; ++x)
                listed_[fill[static_cast<size_t>(y) * static_cast<size_t>(nx_) + static_cast<size_t>(x)]++] = i;
    }
}

bool MakeContBoxIndex::describes(const MakeContObjectList& list) const
{
    return list.count == count_ && list.first == first_ && list.last == last_;
}

int32_t MakeContBoxIndex::column(double x) const
{
    const double f = (x - x0_) / cell_;
    // Written as a negation so that NaN also ends in column 0.
    if (!(f >= 0.0))
        return 0;
    // The comparison is made in double before the cast, since a far point could overflow an
    // int32_t.
    return f >= static_cast<double>(nx_ - 1) ? nx_ - 1 : static_cast<int32_t>(f);
}

int32_t MakeContBoxIndex::row(double y) const
{
    const double f = (y - y0_) / cell_;
    if (!(f >= 0.0))
        return 0;
    return f >= static_cast<double>(ny_ - 1) ? ny_ - 1 : static_cast<int32_t>(f);
}

MakeContBoxIndex::Cells MakeContBoxIndex::cells_of(const double* box) const
{
    // Both corners are clamped, so a box outside the grid gives border cells and no index out of
    // range.
    return Cells{column(box[0]), row(box[1]), column(box[2]), row(box[3])};
}

namespace {

// A new question's mark; the marks start again when the count runs round.
uint32_t next_stamp(uint32_t& stamp, std::vector<uint32_t>& seen)
{
    // Raising the stamp makes all earlier marks stale without touching them. 0 stays reserved for
    // "not seen", hence the restart at 1.
    if (++stamp == 0) {
        std::fill(seen.begin(), seen.end(), 0);
        stamp = 1;
    }
    return stamp;
}

}  // namespace

// The answer holds every element that may meet e, including e itself if listed, and also some that
// do not, so the caller still has to test. The reference is to a buffer that the next call
// overwrites.
const std::vector<MakeContObject*>& MakeContBoxIndex::meeting(const MakeContObject* e)
{
    answer_.clear();
    if (!has_box(e)) {
        answer_ = elements_;
        return answer_;
    }
    found_.assign(apart_.begin(), apart_.end());
    if (nx_ > 0) {
        const uint32_t mark = next_stamp(stamp_, seen_);
        const Cells c = cells_of(e->box);
        for (int32_t y = c.y0; y <= c.y1; ++y)
            for (int32_t x = c.x0; x <= c.x1; ++x) {
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(nx_) + static_cast<size_t>(x);
                for (uint32_t k = start_[at]; k < start_[at + 1]; ++k) {
                    const uint32_t i = listed_[k];
                    if (seen_[i] != mark) {
                        seen_[i] = mark;
                        found_.push_back(i);
                    }
                }
            }
    }
    // Cells give positions in grid order; sorting them brings back the order of the list.
    std::sort(found_.begin(), found_.end());
    answer_.reserve(found_.size());
    for (uint32_t i : found_)
        answer_.push_back(elements_[i]);
    return answer_;
}

MakeContObject* MakeContBoxIndex::nearest(const GDGVector& point)
{
    MakeContObject* best = nullptr;
    double best_distance = far_away;
    uint32_t best_at = 0;
    // As a walk in list order: strictly nearer wins, and of equals the one
    // listed first.
    const auto consider = [&](uint32_t i) {
        const double d = elements_[i]->distanceFromVector(point);
        // An element has to be nearer than far_away to win at all, so an empty list gives null.
        // The tie rule is needed because the rings do not meet elements in list order.
        if (d < best_distance || (best != nullptr && d == best_distance && i < best_at)) {
            best = elements_[i];
            best_distance = d;
            best_at = i;
        }
    };
    for (uint32_t i : apart_)
        consider(i);
    if (nx_ == 0)
        return best;
    const uint32_t mark = next_stamp(stamp_, seen_);
    const auto visit = [&](int32_t x, int32_t y) {
        if (x < 0 || y < 0 || x >= nx_ || y >= ny_)
            return;
        const size_t at = static_cast<size_t>(y) * static_cast<size_t>(nx_) + static_cast<size_t>(x);
        for (uint32_t k = start_[at]; k < start_[at + 1]; ++k) {
            const uint32_t i = listed_[k];
            if (seen_[i] != mark) {
                seen_[i] = mark;
                consider(i);
            }
        }
    };
    const int32_t cx = column(point.x), cy = row(point.y);
    for (int32_t r = 0;; ++r) {
        const int32_t x0 = cx - r, x1 = cx + r, y0 = cy - r, y1 = cy + r;
        // The ring of cells r away from the point's cell, as far as it
        // lies on the grid.
        const int32_t from_x = std::max(x0, 0), to_x = std::min(x1, nx_ - 1);
        // The rows already took the corners, so the columns leave them out; at r = 0 this range is
        // empty.
        const int32_t from_y = std::max(y0 + 1, 0), to_y = std::min(y1 - 1, ny_ - 1);
        for (int32_t x = from_x; x <= to_x; ++x) {
            visit(x, y0);
            if (y1 != y0)
                visit(x, y1);
        }
        for (int32_t y = from_y; y <= to_y; ++y) {
            visit(x0, y);
            if (x1 != x0)
                visit(x1, y);
        }
        // An element not met yet lies in cells beyond the rings on some
        // side that has cells left: at least this far from the point (its
        // box holds the element, with room to spare).
        double beyond = std::numeric_limits<double>::infinity();
        // With the grid starting at 0, cells of 10 and point.x = 34, ring 1 covers columns 2 to 4:
        // unmet elements are at least 14 away on the left and 16 on the right. On equality the
        // search goes on, as an equally near element may stand earlier in the list.
        if (x0 > 0)
            beyond = std::min(beyond, point.x - (x0_ + x0 * cell_));
        if (x1 < nx_ - 1)
            beyond = std::min(beyond, x0_ + (x1 + 1) * cell_ - point.x);
        if (y0 > 0)
            beyond = std::min(beyond, point.y - (y0_ + y0 * cell_));
        if (y1 < ny_ - 1)
            beyond = std::min(beyond, y0_ + (y1 + 1) * cell_ - point.y);
        // Every side without cells left (infinity), or nothing nearer left.
        if (!(beyond <= best_distance))
            break;
    }
    return best;
}
