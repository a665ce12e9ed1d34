#pragma once

// The parser's index from the cells of globals to their numbers in a
// unit's global_cells. A journal names a new global every other line: the
// index is one open-addressed array, so a global costs no allocation of
// its own and the whole index is freed at once.

#include <cstddef>
#include <cstdint>
#include <vector>

struct Kex_symbol_rec;

class Kex_cell_index {
public:
    struct Slot {
        const Kex_symbol_rec* cell = nullptr; // null: empty
        uint32_t number = 0;
    };
    // The slot holding `cell`, or the empty slot where it goes, which the
    // caller may fill with take() before asking again.
    Slot& slot_of(const Kex_symbol_rec* cell)
    {
        // At most half the slots are taken once the caller fills this one.
        if ((count_ + 1) * 2 > slots_.size())
            grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t s = place(cell);; s = (s + 1) & mask) {
            Slot& slot = slots_[s];
            if (slot.cell == cell || !slot.cell)
                return slot;
        }
    }
    void take(Slot& empty, const Kex_symbol_rec* cell, uint32_t number)
    {
        empty.cell = cell;
        empty.number = number;
        ++count_;
    }
    std::size_t size() const noexcept { return count_; }

private:
    std::size_t place(const Kex_symbol_rec* cell) const noexcept
    {
        // The table makes its cells one after the other, at least 16 bytes
        // apart: by their addresses, cells made one after the other lie in
        // neighbouring slots, and a journal's lines reach the index in order.
        return static_cast<std::size_t>(reinterpret_cast<uintptr_t>(cell) >> 4) & (slots_.size() - 1);
    }
    void grow()
    {
        std::vector<Slot> old;
        old.swap(slots_);
        bits_ = old.empty() ? 6 : bits_ + 1;
        slots_.assign(std::size_t{1} << bits_, Slot{});
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& o : old) {
            if (!o.cell)
                continue;
            std::size_t s = place(o.cell);
            while (slots_[s].cell)
                s = (s + 1) & mask;
            slots_[s] = o;
        }
    }

    std::vector<Slot> slots_;
    unsigned bits_ = 0;
    std::size_t count_ = 0;
};
