#pragma once

// Where the masks of a clip run lie: a plot with image texts cuts every
// curve at every text frame, and most frames lie far from most curves.
// The masks (areas of type 5 in the manager's area list) are kept in list
// order with the box of their outer contours, in a grid of cells once there
// are enough of them; masks that span many cells (the window's) are always
// candidates. The area list only grows between two clears of the manager,
// which reset the index.

#include "d2con_values/s_contour_parts.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class clip_list;
struct clip_list_elem;

class d2con_clip_mask_index {
public:
    // Takes in what was appended to the list since the last call (all of
    // it when the list begins with another element).
    void update(const clip_list& areas);
    void reset();
    // The positions in list order of the masks whose box meets `box`.
    void candidates(const boxing_rec& box, std::vector<uint32_t>& out) const;
    uint32_t size() const { return static_cast<uint32_t>(masks_.size()); }
    clip_list_elem* mask(uint32_t position) const { return masks_[position].elem; }

private:
    struct Mask {
        clip_list_elem* elem;
        boxing_rec box;
    };
    void add(clip_list_elem* elem);
    void build_grid();
    void insert(uint32_t position);
    bool cell_range(const boxing_rec& box, int64_t* x0, int64_t* y0, int64_t* x1, int64_t* y1) const;

    std::vector<Mask> masks_;
    const clip_list_elem* first_ = nullptr;
    const clip_list_elem* last_ = nullptr;
    double cell_ = 0.0;  // 0: no grid yet, every mask is a candidate by its box
    std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
    std::vector<uint32_t> large_;
};
