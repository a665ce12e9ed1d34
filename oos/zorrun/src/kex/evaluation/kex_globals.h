#pragma once

// The global variables of a program: a name and a cell each, found by the
// name's text. A journal names a new variable every other line, so the
// table is kept compact: the entries in chunks that never move (compiled
// trees point at their cells), the names side by side in blocks, and the
// index an open-addressed array of entry numbers.

#include "kex/kex_symbol.h"

#include <cstddef>
#include <cstdint>
#include <memory>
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
    // Cells stay where they are for the table's life.
    Kex_symbol_rec* make(std::string_view name);
    std::size_t size() const noexcept { return count_; }

private:
    struct Entry {
        Kex_symbol_rec cell;
        const char* name;
        uint32_t length;
        uint32_t hash;
    };
    // Chunk k holds first_chunk << k entries.
    static constexpr uint32_t first_chunk_bits = 4;
    static constexpr std::size_t first_name_block = 1024;

    static uint32_t hash_of(std::string_view name) noexcept;
    Entry& entry(uint32_t index) const noexcept;
    // The slot of the name, or of the empty slot where it would go.
    uint32_t slot_of(std::string_view name, uint32_t hash) const noexcept;
    const char* keep_name(std::string_view name);
    void grow_index();

    std::vector<Entry*> chunks_;             // raw storage; entries made in place
    std::vector<uint32_t> slots_;            // 0: empty, else entry number + 1
    std::vector<std::unique_ptr<char[]>> name_blocks_;
    char* name_free_ = nullptr;              // room left in the last name block
    std::size_t name_room_ = 0;
    std::size_t name_block_size_ = first_name_block;
    uint32_t count_ = 0;
};
