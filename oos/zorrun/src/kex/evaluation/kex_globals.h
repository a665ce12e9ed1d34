#pragma once

// The global variables of a program: a name and a cell each, found by the
// name's text. A journal names a new variable every other line, so the
// table is kept compact: the entries in chunks that never move (compiled
// trees point at their cells), the names side by side in one array, and
// the index an open-addressed array of entry numbers.

#include "kex/kex_symbol.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class Kex_global_table {
public:
    Kex_global_table() = default;
    ~Kex_global_table();
    Kex_global_table(const Kex_global_table&) = delete;
    Kex_global_table& operator=(const Kex_global_table&) = delete;

    // The cell of the name; null when there is none.
    Kex_symbol_rec* find(std::string_view name) const noexcept;
    // The cell of the name, an unset one made for it when there is none.
    // Cells stay where they are for the table's life. Null when the names
    // would pass the table's 4 GB.
    Kex_symbol_rec* make(std::string_view name);
    std::size_t size() const noexcept { return count_; }
    // Sizes the index for this many entries at once, so that a table filled
    // from a long program does not build its index again as it grows.
    void reserve(std::size_t entries);
    // The number of the entry whose cell this is, in the order the cells
    // were made (0 first); no_entry for a cell of no entry of this table.
    static constexpr uint32_t no_entry = UINT32_MAX;
    uint32_t index_of(const Kex_symbol_rec* cell) const noexcept;

private:
    struct Entry {
        Kex_symbol_rec cell;
        uint32_t name_at; // in names_: the length (one byte, or 255 and four), then the text
        uint32_t hash;
    };
    // Chunk k holds 2^(first_chunk_bits + k) entries.
    static constexpr uint32_t first_chunk_bits = 4;

    static uint32_t hash_of(std::string_view name) noexcept;
    Entry& entry(uint32_t index) const noexcept;
    std::string_view name_of(const Entry& e) const noexcept;
    // A slot holds the entry number + 1 in its low bits and the name's hash
    // in the bits above (tag_mask), so that a search passes most other
    // names without reading their entries.
    uint32_t tag_mask() const noexcept;
    uint32_t slot_value(uint32_t index, uint32_t hash) const noexcept;
    uint32_t index_in(uint32_t slot) const noexcept;
    // The slot of the name, or of the empty slot where it would go.
    uint32_t slot_of(std::string_view name, uint32_t hash) const noexcept;
    uint32_t keep_name(std::string_view name);
    void grow_index() { rebuild_index(slots_.empty() ? 16 : slots_.size() * 2); }
    void rebuild_index(std::size_t size);

    std::vector<Entry*> chunks_;             // raw storage; entries made in place
    std::vector<uint32_t> slots_;            // 0: empty, else entry number + 1
    std::vector<char> names_;
    uint32_t count_ = 0;
};
