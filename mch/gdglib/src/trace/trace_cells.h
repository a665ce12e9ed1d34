#pragma once

// An index of numbered points by square cells, for the tracer's questions
// "which points lie within r of this one": with cells of size r they all lie
// in the 3 x 3 cells about it. Items are numbered 0 .. n - 1 by the caller;
// each cell lists its items, the one inserted last first, so items inserted
// in falling order are listed in rising order. The cells are kept in an open
// hash table that is never more than half full, and the lists are threaded
// through one array of the items.

#include "gdglib/gdg_vector.h"

#include <cmath>
#include <cstdint>
#include <vector>

class TraceCellIndex {
public:
    // Empties the index for the items 0 .. n - 1 and cells of the given size (> 0).
    void reset(int n, double cell)
    {
        cell_ = cell;
        cells_ = 0;
        std::size_t slots = 16;
        while (slots < 2 * static_cast<std::size_t>(n > 0 ? n : 0))
            slots *= 2;
        keys_.assign(slots, 0);
        heads_.assign(slots, kFree);
        next_.assign(static_cast<std::size_t>(n > 0 ? n : 0), kNone);
        slot_of_.assign(static_cast<std::size_t>(n > 0 ? n : 0), kNone);
    }
    // Empties the index until the next reset, keeping its arrays.
    void invalidate()
    {
        cell_ = 0.0;
        next_.clear();
    }
    double cell() const { return cell_; }
    int size() const { return static_cast<int>(next_.size()); }

    // The cell of a coordinate and the key of a cell, as the tracer has always
    // formed them.
    int64_t cell_of(double v) const { return static_cast<int64_t>(std::floor(v / cell_)); }
    static int64_t key(int64_t cx, int64_t cy)
    {
        return static_cast<int64_t>((static_cast<uint64_t>(cx) << 32) ^ (static_cast<uint64_t>(cy) & 0xffffffffu));
    }

    // Puts an item that is not in the index into the cell of p.
    void insert(int item, const GDGVector& p)
    {
        const int32_t slot = make_slot(key(cell_of(p.x), cell_of(p.y)));
        next_[static_cast<std::size_t>(item)] = heads_[static_cast<std::size_t>(slot)];
        heads_[static_cast<std::size_t>(slot)] = item;
        slot_of_[static_cast<std::size_t>(item)] = slot;
    }

    // Takes an item out of its cell; an item that is not in the index stays out.
    void remove(int item)
    {
        const int32_t slot = slot_of_[static_cast<std::size_t>(item)];
        if (slot == kNone)
            return;
        int32_t* link = &heads_[static_cast<std::size_t>(slot)];
        while (*link != item)
            link = &next_[static_cast<std::size_t>(*link)];
        *link = next_[static_cast<std::size_t>(item)];
        slot_of_[static_cast<std::size_t>(item)] = kNone;
    }

    // Calls visit(item) for the items of the 3 x 3 cells about p, cell by
    // cell, each in its list order; a visit that answers false ends its cell.
    template <typename Visit>
    void visit_near(const GDGVector& p, Visit&& visit) const
    {
        const int64_t cx = cell_of(p.x), cy = cell_of(p.y);
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy) {
                const int32_t slot = find_slot(key(cx + dx, cy + dy));
                if (slot == kNone)
                    continue;
                for (int32_t item = heads_[static_cast<std::size_t>(slot)]; item != kNone;
                     item = next_[static_cast<std::size_t>(item)])
                    if (!visit(static_cast<int>(item)))
                        break;
            }
    }

private:
    static constexpr int32_t kNone = -1; // no item, no slot
    static constexpr int32_t kFree = -2; // a slot that holds no cell

    // The slot of the cell, or the free slot where it would go.
    std::size_t probe(int64_t k) const
    {
        const std::size_t mask = keys_.size() - 1;
        uint64_t h = static_cast<uint64_t>(k) * 0x9e3779b97f4a7c15u;
        h ^= h >> 29;
        std::size_t i = static_cast<std::size_t>(h) & mask;
        while (heads_[i] != kFree && keys_[i] != k)
            i = (i + 1) & mask;
        return i;
    }
    int32_t find_slot(int64_t k) const
    {
        const std::size_t i = probe(k);
        return heads_[i] == kFree ? kNone : static_cast<int32_t>(i);
    }
    int32_t make_slot(int64_t k)
    {
        std::size_t i = probe(k);
        if (heads_[i] != kFree)
            return static_cast<int32_t>(i);
        // Items that move make new cells: the table grows before it is half full.
        if (2 * (cells_ + 1) > keys_.size()) {
            grow();
            i = probe(k);
        }
        keys_[i] = k;
        heads_[i] = kNone;
        ++cells_;
        return static_cast<int32_t>(i);
    }
    void grow()
    {
        std::vector<int64_t> keys(2 * keys_.size(), 0);
        std::vector<int32_t> heads(2 * keys_.size(), kFree);
        keys.swap(keys_);
        heads.swap(heads_);
        for (std::size_t j = 0; j < keys.size(); ++j) {
            if (heads[j] == kFree)
                continue;
            const std::size_t i = probe(keys[j]);
            keys_[i] = keys[j];
            heads_[i] = heads[j];
            for (int32_t item = heads[j]; item != kNone; item = next_[static_cast<std::size_t>(item)])
                slot_of_[static_cast<std::size_t>(item)] = static_cast<int32_t>(i);
        }
    }

    double cell_ = 0.0;
    std::size_t cells_ = 0; // slots that hold a cell
    // Slots of the table: a cell's key and its first item (kNone: none,
    // kFree: the slot holds no cell). At most half of them hold one.
    std::vector<int64_t> keys_;
    std::vector<int32_t> heads_;
    std::vector<int32_t> next_;    // the item after each in its cell
    std::vector<int32_t> slot_of_; // each item's slot, kNone when it is out
};
