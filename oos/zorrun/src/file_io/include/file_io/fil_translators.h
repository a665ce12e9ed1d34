#pragma once

// The two tables of a read that turn stored numbers back into numbers of
// this process.
//
// The session translator maps a file session number (announced by a session
// record) to the index of that session in the process's session table.
// Entry i holds the index for file session number i; entries never stored
// hold 0. It starts with 50 entries inside the object and grows in one step
// to six times the first number that does not fit; file session numbers have
// twelve bits, so it never holds more than 4096 entries.
//
// The number translator maps a stored number to a fresh number of the
// running session, so that a file merged into a model gets numbers of its
// own. The same stored number always gives the same new number within one
// read. A stored number is a session's index in its upper 16 bits and a
// counter below: the fresh numbers live in one array of 65536 for every
// session met, so a lookup is two reads, and the numbers of a file, which
// mostly follow each other, are looked up one cache line after the other.

#include "runtime/zor_types.h"

#include <cstdint>
#include <memory>
#include <vector>

class session_translator {
public:
    static constexpr int inline_entries = 50;
    static constexpr int max_entries = 4096;

    session_translator() = default;
    session_translator(const session_translator&) = delete;
    session_translator& operator=(const session_translator&) = delete;

    // False (nothing stored) for an index outside 0 ... 4095.
    zor_boolean set(int index, int32_t session_index);
    // Inline: every number a read meets goes through it.
    int32_t get(int index) const { return index >= 0 && index < capacity_ ? storage_[index] : 0; }
    int capacity() const noexcept { return capacity_; }
    int highest() const noexcept { return highest_; }

private:
    int32_t inline_[inline_entries] = {};
    std::unique_ptr<int32_t[]> grown_;
    int32_t* storage_ = inline_;
    int capacity_ = inline_entries;
    int highest_ = -1;
};

struct number_pair {
    uint32_t stored;
    uint32_t fresh;
};

class number_translator {
public:
    number_translator() = default;
    number_translator(const number_translator&) = delete;
    number_translator& operator=(const number_translator&) = delete;

    // The pair of a stored number, made with a fresh number when `create`;
    // valid until the next call. None when there is none (a fresh number of
    // 0, from a session table that is full, counts as none).
    number_pair* lookup(uint32_t stored, zor_boolean create);
    uint32_t translate(uint32_t stored, zor_boolean create);
    int count() const noexcept { return count_; }
    // Every pair, by stored number.
    std::vector<number_pair> pairs() const;

private:
    // The fresh numbers of one session, by the lower 16 bits; 0 for none.
    std::vector<std::unique_ptr<uint32_t[]>> sessions_;
    number_pair answer_{0, 0};
    int count_ = 0;
};

number_pair* fil_number_translator_lookup(number_translator* table, uint32_t stored, zor_boolean create);
uint32_t fil_number_translator_translate(number_translator* table, uint32_t stored, zor_boolean create);

// The debug listings.
void fil_print_session_translator(const session_translator* table);
void fil_print_number_translator(number_translator* table, zor_boolean sorted);
