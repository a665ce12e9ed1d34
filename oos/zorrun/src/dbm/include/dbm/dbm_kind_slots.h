#pragma once

// Short names of the records that the script layer keeps on an object for
// what it found its value to be (Zor_object::value_kind).
//
// Such a record stands for one kind of value, so a program holds a few
// hundred of them where a model holds millions of objects: an object keeps
// the record's 16-bit slot in the free top bits of a word it has anyway,
// where the record's address took a word of its own.
//
// Invariants: slot 0 names no record and holds none; a record keeps the slot
// it was given for the program's life (the records are never freed), and no
// two slots hold the same record. When every slot is taken a further record
// gets 0, and objects then keep nothing for it (it is found again at each
// ask). The table is the program's; it is not for threads.

#include <cstddef>
#include <cstdint>

constexpr std::size_t dbm_kind_slots = std::size_t(1) << 16;

extern const void* dbm_kind_slot_table[dbm_kind_slots];

// The record of a slot (none for 0).
inline const void* dbm_kind_of_slot(uint16_t slot)
{
    return dbm_kind_slot_table[slot];
}

// The record's slot, given on its first use; 0 for none, or when no slot is
// left.
uint16_t dbm_kind_slot(const void* kind);
