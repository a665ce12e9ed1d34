#include "raster/zbm_edge_grid.h"

#include "raster/zbm_edge.h"

#include <algorithm>

void zbm_edge_grid::reset(std::size_t cells, std::size_t expected)
{
    cells_ = cells < unused ? cells : 0;
    records_.clear();
    runs_.assign((cells_ + run_length - 1) / run_length, no_run);
    numbers_.clear();
    // Each pixel given a record opens at most one run. The reservation is
    // only address space until runs are opened; a speckled scan, whose
    // pixels mostly open runs of their own, then never moves the numbers.
    numbers_.reserve(std::min(runs_.size(), expected + 1));
}

void zbm_edge_grid::release()
{
    runs_.clear();
    runs_.shrink_to_fit();
    numbers_.clear();
    numbers_.shrink_to_fit();
    records_.clear();
    records_.shrink_to_fit();
    cells_ = 0;
}

uint32_t zbm_edge_grid::number(edge_map* record)
{
    if (!record)
        return no_record;
    // Runs of cells get the same record: the last one is asked first.
    if (!records_.empty() && records_.back() == record)
        return static_cast<uint32_t>(records_.size());
    // The record keeps its number, which is this grid's when this grid's
    // list holds the record there (a number from an earlier grid is not).
    const uint32_t known = record->grid_number;
    if (known != no_record && known <= records_.size() && records_[known - 1] == record)
        return known;
    records_.push_back(record);
    record->grid_number = static_cast<uint32_t>(records_.size());
    return record->grid_number;
}

void zbm_edge_grid::set(std::size_t cell, edge_map* record)
{
    if (cell >= cells_)
        return;
    const uint32_t value = number(record);
    uint32_t& run = runs_[cell / run_length];
    if (run == no_run) {
        // An emptied cell that was never filled needs no run.
        if (value == no_record)
            return;
        run = static_cast<uint32_t>(numbers_.size());
        numbers_.emplace_back();
    }
    numbers_[run][cell % run_length] = value;
}
