#pragma once

// A uniform grid of buckets over boxes in the plane, to find the few
// entries near a position or inside a window among many. Entries are
// numbered by the caller (their place in a walk); a query answers the
// numbers in ascending order, so the caller visits them in the walk's
// order. An entry without a finite box is in every answer.

#include <cstdint>
#include <vector>

struct D2con_index_box {
    double lo_x = 0, lo_y = 0, hi_x = 0, hi_y = 0;
};

class D2con_spatial_index {
public:
    // Made anew from the boxes; known[i] false (or a box that is not
    // finite) puts entry i in every answer.
    void build(const std::vector<D2con_index_box>& boxes, const std::vector<bool>& known);
    void clear();

    // The entries whose box meets the window (edges count), ascending.
    std::vector<uint32_t> within(const D2con_index_box& window) const;
    // The entries whose box lies no farther than r from (x, y), ascending.
    std::vector<uint32_t> near(double x, double y, double r) const;

    std::size_t size() const { return boxes_.size(); }
    // Entry i's box; false for an entry that is in every answer.
    bool box(uint32_t i, D2con_index_box* out) const;
    // The extent of the finite boxes; false with none.
    bool extent(D2con_index_box* out) const;

private:
    std::vector<uint32_t> collect(const D2con_index_box& window, double x, double y, double r, bool by_distance) const;
    std::vector<D2con_index_box> boxes_;
    std::vector<uint32_t> always_;       // entries without a finite box
    std::vector<uint32_t> large_;        // boxes over many buckets, tested one by one
    std::vector<uint32_t> cell_start_;   // columns * rows + 1 offsets into cell_items_
    std::vector<uint32_t> cell_items_;
    D2con_index_box extent_{};
    bool has_extent_ = false;
    int columns_ = 0, rows_ = 0;
    double cell_w_ = 1, cell_h_ = 1;
};
