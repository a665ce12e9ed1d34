#include "raster/zbm_edge_grid.h"

#include "raster/zbm_edge.h"

#include <algorithm>
#include <bit>

void zbm_edge_grid::reset(std::size_t cells, std::size_t expected)
{
    cells_ = cells < unused ? cells : 0;
    filled_ = 0;
    records_.clear();
    filled_cells_.assign((cells_ + 63) / 64, 0);
    // At most three quarters full, so that probes stay short.
    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(64, expected + expected / 2));
    if (slots_.size() == capacity)
        std::fill(slots_.begin(), slots_.end(), Slot{unused, no_record});
    else
        slots_.assign(capacity, Slot{unused, no_record});
}

void zbm_edge_grid::release()
{
    slots_.clear();
    slots_.shrink_to_fit();
    records_.clear();
    records_.shrink_to_fit();
    filled_cells_.clear();
    filled_cells_.shrink_to_fit();
    filled_ = 0;
    cells_ = 0;
}

std::size_t zbm_edge_grid::home(uint32_t cell) const
{
    // Fibonacci hashing: neighbouring pixels land far apart.
    const auto bits = static_cast<unsigned>(std::countr_zero(slots_.size()));
    return static_cast<std::size_t>((uint64_t{cell} * 0x9E3779B97F4A7C15ull) >> (64 - bits));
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

edge_map* zbm_edge_grid::get(std::size_t cell) const
{
    if (cell >= cells_ || slots_.empty() || !(filled_cells_[cell / 64] >> (cell % 64) & 1))
        return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = home(static_cast<uint32_t>(cell));; i = (i + 1) & mask) {
        if (slots_[i].cell == cell)
            return slots_[i].record == no_record ? nullptr : records_[slots_[i].record - 1];
        if (slots_[i].cell == unused)
            return nullptr;
    }
}

void zbm_edge_grid::set(std::size_t cell, edge_map* record)
{
    if (cell >= cells_)
        return;
    if ((filled_ + 1) * 4 > slots_.size() * 3)
        grow();
    const uint32_t value = number(record);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = home(static_cast<uint32_t>(cell));; i = (i + 1) & mask) {
        if (slots_[i].cell == cell) {
            slots_[i].record = value;
            return;
        }
        if (slots_[i].cell == unused) {
            // An emptied cell that was never filled needs no slot.
            if (value == no_record)
                return;
            slots_[i] = {static_cast<uint32_t>(cell), value};
            filled_cells_[cell / 64] |= uint64_t{1} << (cell % 64);
            ++filled_;
            return;
        }
    }
}

void zbm_edge_grid::grow()
{
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(64, old.size() * 2), Slot{unused, no_record});
    filled_ = 0;
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (s.cell == unused)
            continue;
        std::size_t i = home(s.cell);
        while (slots_[i].cell != unused)
            i = (i + 1) & mask;
        slots_[i] = s;
        ++filled_;
    }
}
