#pragma once

// A value for each cell of an image, -1 where none was stored, kept in runs
// of 16 cells that are made when a cell of theirs is first stored. A stroke
// touches few runs however large its box, and finding a cell is two reads,
// where a hash table over the stroke's positions would probe and compare.
// clear() empties only the runs that were used, so that one table serves
// stroke after stroke.

#include <cstddef>
#include <cstdint>
#include <vector>

class zbm_cell_runs {
public:
    // Covers `cells` cells, all empty.
    void cover(std::size_t cells)
    {
        if (cells == cells_) {
            clear();
            return;
        }
        cells_ = cells;
        runs_.assign((cells + run_length - 1) / run_length, 0);
        values_.clear();
        used_.clear();
    }
    std::size_t cells() const { return cells_; }

    int32_t find(std::size_t cell) const
    {
        const uint32_t run = runs_[cell / run_length];
        return run == 0 ? -1 : values_[(run - 1) * run_length + cell % run_length];
    }
    // The value of the cell, to be stored; valid until the next call.
    int32_t& at(std::size_t cell)
    {
        uint32_t& run = runs_[cell / run_length];
        if (run == 0) {
            values_.resize(values_.size() + run_length, -1);
            run = static_cast<uint32_t>(values_.size() / run_length);
            used_.push_back(cell / run_length);
        }
        return values_[(run - 1) * run_length + cell % run_length];
    }
    void clear()
    {
        for (const std::size_t r : used_)
            runs_[r] = 0;
        used_.clear();
        values_.clear();
    }

private:
    static constexpr std::size_t run_length = 16;
    std::size_t cells_ = 0;
    // Run r's values are values_[(runs_[r] - 1) * 16 ...]; 0 for a run
    // not yet made.
    std::vector<uint32_t> runs_;
    std::vector<int32_t> values_;
    std::vector<std::size_t> used_;
};
