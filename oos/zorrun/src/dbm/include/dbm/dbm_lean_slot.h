#pragma once

// Room a replayed order keeps for each of its lean steps, offered to the
// step's EXECUTE: an execution whose common road reads where records stand
// keeps those reads there and takes them again at the next replay while
// the words serial (dbm_step_words_serial) holds the value it had when they
// were read. The same rule as a class's run's slots (Dbm_step_slot in
// dbm/dbm_step_run.h): every change that can move what a kept pointer
// names moves that serial. Only pointers are kept; every number is read
// from the records at each execution.

#include "dbm/dbm_defs.h"
#include "dbm/dbm_step_run.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

// One step's kept reads while the words serial stands at `at` (0: never
// read; the serial starts at 1 and only rises).
struct Dbm_lean_slot {
    uint64_t at = 0;
    alignas(void*) unsigned char reads[5 * sizeof(void*)];
};

// The room of the order being replayed for its lean steps' reads, a slot
// for each of its step records `steps`, while its replay lasts (an evaluation
// within it may replay another order): none until its recording filled one
// or one of its EXECUTEs asked for room (dbm_lean_slots_wanted), made for
// its next replay.
struct Dbm_lean_room {
    const Dbm_replay_step* steps = nullptr;
    Dbm_lean_slot* slots = nullptr;
};
extern Dbm_lean_room dbm_lean_room;

// What the lean step offers while its creator's EXECUTE runs: its step in
// the order, whose slot the room holds (as a walk that records the order
// offers each step's creator the slot the order will keep for it). Made to
// that creator alone and cleared after the EXECUTE, so that no other
// execution (one the EXECUTE asks for, or one called any other way) sees
// it.
struct Dbm_lean_offer {
    const Zor_action* creator = nullptr;
    const Dbm_replay_step* step = nullptr;
};
extern Dbm_lean_offer dbm_lean_offer;
// Set by an EXECUTE offered a step of an order without room.
extern bool dbm_lean_slots_wanted;
// Whether the kept check mode runs, set for each replay of an order.
extern bool dbm_lean_checked;

// The kept check mode found an execution's kept reads not those a fresh
// read finds.
[[noreturn]] void dbm_lean_slot_stale();

// The offer taken by an EXECUTE at its start: the slot when it is made to
// this action (the offer then cleared, so that what the execution
// evaluates sees none), none otherwise.
struct Dbm_lean_taken {
    Dbm_lean_slot* slot = nullptr;
};
[[gnu::always_inline]] inline Dbm_lean_taken dbm_take_lean_slot(const Zor_action* action)
{
    if (dbm_lean_offer.creator != action)
        return {};
    dbm_lean_offer.creator = nullptr;
    Dbm_lean_slot* slots = dbm_lean_room.slots;
    if (slots == nullptr) [[unlikely]] {
        dbm_lean_slots_wanted = true;
        return {};
    }
    return {slots + (dbm_lean_offer.step - dbm_lean_room.steps)};
}

// An execution's common road: its reads, then `write(reads)`, which
// answers whether the road was taken; `otherwise()` where it was not. The
// reads are the kept ones while the serial holds where they were read and
// they still hold, else `read(fresh)`'s (false: refused, the slot left as
// it was, and the road not taken), kept in the slot taken. Reads are
// pointers and answer `holds()` for what the read tests of the records'
// contents (a number, or a pointer a record holds), asked again of kept
// reads; they compare equal where they name the same records the serial
// guards. The kept check mode reads afresh and stops the program where a
// fresh read finds other such records, or refuses what the kept reads
// would take (the read asks nothing the serial does not guard but what
// `holds` asks).
template <class Reads>
[[gnu::always_inline]] inline const Reads& dbm_lean_kept(const Dbm_lean_slot& slot)
{
    static_assert(sizeof(Reads) <= sizeof(Dbm_lean_slot::reads) && alignof(Reads) <= alignof(void*) &&
                      std::is_trivially_copyable_v<Reads> && std::equality_comparable<Reads>,
                  "kept reads fit a slot, copy as bytes and compare");
    return *std::launder(reinterpret_cast<const Reads*>(slot.reads));
}

// The road where a slot was taken but its kept reads are not taken at
// once: none kept at this serial, none that hold, or the check mode (the
// caller keeps it out of line, so that the common cases keep their
// registers).
template <class Reads, class Read, class Write, class Otherwise>
[[gnu::always_inline]] inline void dbm_lean_road_read(Dbm_lean_slot& slot, Read read, Write write,
                                                      Otherwise otherwise)
{
    Reads fresh;
    const uint64_t serial = dbm_step_words_serial;
    if (slot.at == serial) {
        const Reads& kept = dbm_lean_kept<Reads>(slot);
        if (dbm_lean_checked) {
            const bool read_now = read(fresh);
            if (read_now ? !(fresh == kept) : kept.holds())
                dbm_lean_slot_stale();
        }
        if (kept.holds()) {
            if (!write(kept))
                otherwise();
            return;
        }
    }
    if (read(fresh)) {
        std::construct_at(reinterpret_cast<Reads*>(slot.reads), fresh);
        slot.at = serial;
        if (write(fresh))
            return;
    }
    otherwise();
}

// The reads in registers, as on a road without a slot: read, or copied
// from the slot; one write for both. `read_slot(slot)` takes the road of
// dbm_lean_road_read.
template <class Reads, class Read, class Write, class Otherwise, class Read_slot>
[[gnu::always_inline]] inline void dbm_lean_road(Dbm_lean_taken taken, Read read, Write write, Otherwise otherwise,
                                                 Read_slot read_slot)
{
    Reads reads;
    if (taken.slot == nullptr) {
        if (!read(reads))
            return otherwise();
    } else {
        Dbm_lean_slot& slot = *taken.slot;
        if (slot.at != dbm_step_words_serial || dbm_lean_checked) [[unlikely]]
            return read_slot(slot);
        reads = dbm_lean_kept<Reads>(slot);
        if (!reads.holds()) [[unlikely]]
            return read_slot(slot);
    }
    if (!write(reads))
        otherwise();
}
