#pragma once

// The tracer's grid of owning edges over an image: a record a pixel, but
// only the pixels that were given one are stored, so that a large picture
// costs memory for its strokes only (a full pointer grid faults in eight
// bytes for every pixel).

#include <cstddef>
#include <cstdint>
#include <vector>

struct edge_map;

class zbm_edge_grid {
public:
    // An empty grid over `cells` pixels (below 2^32 - 1, as every image
    // is); `expected` pixels sizes the table.
    void reset(std::size_t cells, std::size_t expected = 0);
    // No grid at all.
    void release();
    bool empty() const { return cells_ == 0; }
    // The number of pixels the grid covers.
    std::size_t size() const { return cells_; }
    // Null for a cell never given a record, or beyond the grid.
    edge_map* get(std::size_t cell) const;
    // Null empties the cell.
    void set(std::size_t cell, edge_map* record);

private:
    // A cell and the number of its record: eight bytes a stored pixel.
    struct Slot {
        uint32_t cell;
        uint32_t record;
    };
    static constexpr uint32_t unused = ~uint32_t{0};
    static constexpr uint32_t no_record = 0;
    std::size_t home(uint32_t cell) const;
    uint32_t number(edge_map* record);
    void grow();

    std::vector<Slot> slots_;
    std::size_t filled_ = 0;
    std::size_t cells_ = 0;
    // Record number k + 1 is records_[k].
    std::vector<edge_map*> records_;
    // One bit a cell, set once the cell has held a record: most cells asked
    // for (the squares searched around chain ends) were never filled, and
    // are answered without a probe into the table.
    std::vector<uint64_t> filled_cells_;
};
