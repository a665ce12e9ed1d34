#pragma once

// The tracer's grid of owning edges over an image: a record a pixel, but
// only the runs of 16 pixels along a row of which one was given a record are
// stored, so that a large picture costs memory for its strokes only (a full
// pointer grid faults in eight bytes for every pixel).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct edge_map;

class zbm_edge_grid {
public:
    // An empty grid over `cells` pixels (below 2^32 - 1, as every image
    // is); `expected` pixels sizes the storage.
    void reset(std::size_t cells, std::size_t expected = 0);
    // No grid at all.
    void release();
    bool empty() const { return cells_ == 0; }
    // The number of pixels the grid covers.
    std::size_t size() const { return cells_; }
    // Null for a cell never given a record, or beyond the grid.
    edge_map* get(std::size_t cell) const
    {
        if (cell >= cells_)
            return nullptr;
        const uint32_t run = runs_[cell / run_length];
        if (run == no_run)
            return nullptr;
        const uint32_t record = numbers_[run][cell % run_length];
        return record == no_record ? nullptr : records_[record - 1];
    }
    // Null empties the cell.
    void set(std::size_t cell, edge_map* record);

private:
    // The cells by runs of 16 along a row, one cache line of record
    // numbers each: the pixels of a stroke are looked up together.
    static constexpr std::size_t run_length = 16;
    static constexpr uint32_t unused = ~uint32_t{0};
    static constexpr uint32_t no_run = ~uint32_t{0};
    static constexpr uint32_t no_record = 0;
    uint32_t number(edge_map* record);

    std::size_t cells_ = 0;
    // For each run of cells the place of its numbers in numbers_, or no_run
    // for a run no cell of which was given a record.
    std::vector<uint32_t> runs_;
    // A run's numbers are appended whole, all no_record (zero).
    static_assert(no_record == 0);
    std::vector<std::array<uint32_t, run_length>> numbers_;
    // Record number k + 1 is records_[k].
    std::vector<edge_map*> records_;
};
