/*
 * Finds the boxes that meet a window or lie within a distance of a point, without testing every
 * box. build() sorts the entries into three groups: those with no usable box, those spread over
 * too many buckets, and the rest, which go into a grid over the joint extent. within() and near()
 * both run through collect(), which draws on all three groups and returns entry numbers in
 * ascending order, each once. The numbers are positions in the vector given to build(), which
 * drops the old contents first.
 */
#include "d2con_display/s_spatial_index.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

bool finite_box(const D2con_index_box& b)
{
    return std::isfinite(b.lo_x) && std::isfinite(b.lo_y) && std::isfinite(b.hi_x) && std::isfinite(b.hi_y) &&
           b.lo_x <= b.hi_x && b.lo_y <= b.hi_y;
}

double box_distance(const D2con_index_box& b, double x, double y)
{
    // Each part is zero while the point lies within the box's range on that axis. For a box from 0
    // to 10 both ways, the point (13, 14) gives 3 and 4, so a distance of 5.
    const double dx = x < b.lo_x ? b.lo_x - x : (x > b.hi_x ? x - b.hi_x : 0.0);
    const double dy = y < b.lo_y ? b.lo_y - y : (y > b.hi_y ? y - b.hi_y : 0.0);
    return std::hypot(dx, dy);
}

bool meets(const D2con_index_box& a, const D2con_index_box& b)
{
    return a.lo_x <= b.hi_x && b.lo_x <= a.hi_x && a.lo_y <= b.hi_y && b.lo_y <= a.hi_y;
}

// The bucket of a coordinate, clamped in floating point first so that a
// far or endless value never overflows the conversion.
int bucket_of(double v, double origin, double size, int count)
{
    // The upper edge of the extent divides to count itself and is clamped into the last bucket:
    // with 5 buckets of size 2 from 0, the value 10 gives 5, then 4.
    const double b = std::floor((v - origin) / size);
    return static_cast<int>(std::clamp(std::isnan(b) ? 0.0 : b, 0.0, static_cast<double>(count - 1)));
}

}  // namespace

bool D2con_spatial_index::box(uint32_t i, D2con_index_box* out) const
{
    // The binary search needs always_ ascending, which holds because build() adds the entries in
    // index order.
    if (i >= boxes_.size() || std::binary_search(always_.begin(), always_.end(), i))
        return false;
    *out = boxes_[i];
    return true;
}

void D2con_spatial_index::clear()
{
    boxes_.clear();
    always_.clear();
    large_.clear();
    cell_start_.clear();
    cell_items_.clear();
    has_extent_ = false;
    columns_ = rows_ = 0;
}

void D2con_spatial_index::build(const std::vector<D2con_index_box>& boxes, const std::vector<bool>& known)
{
    clear();
    boxes_ = boxes;
    std::size_t finite = 0;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (i >= known.size() || !known[i] || !finite_box(boxes_[i])) {
            always_.push_back(static_cast<uint32_t>(i));
            continue;
        }
        const D2con_index_box& b = boxes_[i];
        if (!has_extent_) {
            extent_ = b;
            has_extent_ = true;
        } else {
            extent_ = {std::min(extent_.lo_x, b.lo_x), std::min(extent_.lo_y, b.lo_y), std::max(extent_.hi_x, b.hi_x),
                       std::max(extent_.hi_y, b.hi_y)};
        }
        ++finite;
    }
    if (!has_extent_)
        return;
    // About two entries a bucket over a square-ish grid of the extent.
    const double w = std::max(extent_.hi_x - extent_.lo_x, 1e-9), h = std::max(extent_.hi_y - extent_.lo_y, 1e-9);
    // For example, 200 boxes over an extent of 100 by 25 give 100 cells, a side of sqrt(2500 /
    // 100) = 5, and so 20 columns and 5 rows. The least width and height of 1e-9 keep side above
    // zero when the boxes all lie on one line or point.
    const double cells = std::max(1.0, static_cast<double>(finite) / 2.0);
    const double side = std::sqrt(w * h / cells);
    columns_ = static_cast<int>(std::clamp(std::ceil(w / side), 1.0, 4096.0));
    rows_ = static_cast<int>(std::clamp(std::ceil(h / side), 1.0, 4096.0));
    cell_w_ = w / columns_;
    cell_h_ = h / rows_;
    auto column_of = [&](double x) { return bucket_of(x, extent_.lo_x, cell_w_, columns_); };
    auto row_of = [&](double y) { return bucket_of(y, extent_.lo_y, cell_h_, rows_); };
    const std::size_t count = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    std::vector<uint32_t> fill(count + 1, 0);
    // A box over many buckets (a long diagonal line) would fill them all:
    // such boxes are kept aside and tested one by one.
    constexpr int most_buckets = 64;
    auto spread = [&](const D2con_index_box& b) {
        return (static_cast<int64_t>(column_of(b.hi_x)) - column_of(b.lo_x) + 1) *
               (static_cast<int64_t>(row_of(b.hi_y)) - row_of(b.lo_y) + 1);
    };
    // Two passes: count the entries of each bucket, then place them; each
    // bucket keeps its entries ascending.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            if (i >= known.size() || !known[i] || !finite_box(boxes_[i]))
                continue;
            const D2con_index_box& b = boxes_[i];
            // A box over 9 columns and 8 rows touches 72 buckets and is set aside, noted in the
            // first pass only so that it is listed once.
            if (spread(b) > most_buckets) {
                if (pass == 0)
                    large_.push_back(static_cast<uint32_t>(i));
                continue;
            }
            for (int r = row_of(b.lo_y); r <= row_of(b.hi_y); ++r)
                for (int c = column_of(b.lo_x); c <= column_of(b.hi_x); ++c) {
                    const std::size_t cell = static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) +
                                             static_cast<std::size_t>(c);
                    if (pass == 0)
                        ++fill[cell + 1];
                    else
                        cell_items_[fill[cell]++] = static_cast<uint32_t>(i);
                }
        }
        if (pass == 0) {
            // Turns counts into start positions: counts of 2, 0 and 3 are held as 0, 2, 0, 3 and
            // become 0, 2, 2, 5. cell_start_ keeps a copy, because the second pass moves the
            // starts in fill forward as it places entries.
            for (std::size_t c = 0; c < count; ++c)
                fill[c + 1] += fill[c];
            cell_start_ = fill;
            cell_items_.assign(fill[count], 0);
        }
    }
}

bool D2con_spatial_index::extent(D2con_index_box* out) const
{
    if (has_extent_)
        *out = extent_;
    return has_extent_;
}

std::vector<uint32_t> D2con_spatial_index::collect(const D2con_index_box& window, double x, double y, double r,
                                                   bool by_distance) const
{
    // Entries without a usable box are part of each result, whatever the window or radius, so a
    // result lists candidates and not proven hits.
    std::vector<uint32_t> found = always_;
    for (uint32_t i : large_)
        if (by_distance ? box_distance(boxes_[i], x, y) <= r : meets(boxes_[i], window))
            found.push_back(i);
    // Without an extent cell_start_ is empty and must not be read, so this test comes before the
    // bucket loops.
    if (has_extent_ && meets(window, extent_)) {
        auto column_of = [&](double v) { return bucket_of(v, extent_.lo_x, cell_w_, columns_); };
        auto row_of = [&](double v) { return bucket_of(v, extent_.lo_y, cell_h_, rows_); };
        const int c0 = column_of(std::max(window.lo_x, extent_.lo_x)), c1 = column_of(std::min(window.hi_x, extent_.hi_x));
        const int r0 = row_of(std::max(window.lo_y, extent_.lo_y)), r1 = row_of(std::min(window.hi_y, extent_.hi_y));
        for (int row = r0; row <= r1; ++row)
            for (int c = c0; c <= c1; ++c) {
                const std::size_t cell =
                    static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c);
                for (uint32_t k = cell_start_[cell]; k < cell_start_[cell + 1]; ++k) {
                    const uint32_t i = cell_items_[k];
                    if (by_distance ? box_distance(boxes_[i], x, y) <= r : meets(boxes_[i], window))
                        found.push_back(i);
                }
            }
    }
    // An entry over several buckets is found once in each. Many entries
    // are put in order through a bit a place, in one pass over the bits.
    if (found.size() < 4096) {
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }
    // Setting a bit twice changes nothing, which drops the repeats, and reading the bits upwards
    // gives the same ascending order as the sort. The size rounds up: 65 entries take 2 words.
    std::vector<uint64_t> bits((boxes_.size() + 63) / 64, 0);
    for (uint32_t i : found)
        bits[i / 64] |= uint64_t{1} << (i % 64);
    found.clear();
    for (std::size_t w = 0; w < bits.size(); ++w)
        for (uint64_t word = bits[w]; word != 0; word &= word - 1)
            found.push_back(static_cast<uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(word))));
    return found;
}

std::vector<uint32_t> D2con_spatial_index::within(const D2con_index_box& window) const
{
    return collect(window, 0, 0, 0, false);
}

std::vector<uint32_t> D2con_spatial_index::near(double x, double y, double r) const
{
    // The square round the circle picks the buckets, and the distance test then cuts its corners:
    // with r = 5, a box 4 away on both axes meets the square but is about 5.66 off and is left
    // out.
    return collect({x - r, y - r, x + r, y + r}, x, y, r, true);
}
