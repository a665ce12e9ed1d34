#pragma once

// The process-wide modes of the object system that the layers above set or
// read around loading, converting and instantiating.

#include "dbm/dbm_defs.h"

#include <cstdint>

// The modes that every evaluation asks, one bit each of dbm_mode_word, so
// that a replayed step asks them all in one test. A mode is read and set as
// a boolean through its Dbm_mode_flag, whose assignment is the only writer
// of its bit: no writer can leave the word behind the flag.
inline constexpr uint32_t dbm_mode_debug = 1u << 0;
inline constexpr uint32_t dbm_mode_dummy_creation = 1u << 1;
inline constexpr uint32_t dbm_mode_loading = 1u << 2;
inline constexpr uint32_t dbm_mode_change_batch = 1u << 3;
extern uint32_t dbm_mode_word;

template <uint32_t Bit>
class Dbm_mode_flag {
public:
    constexpr Dbm_mode_flag() = default;
    Dbm_mode_flag(const Dbm_mode_flag&) = delete;
    operator zor_boolean() const { return (dbm_mode_word & Bit) != 0; }
    Dbm_mode_flag& operator=(zor_boolean on)
    {
        dbm_mode_word = on ? dbm_mode_word | Bit : dbm_mode_word & ~Bit;
        ++dbm_step_words_serial;
        return *this;
    }
    Dbm_mode_flag& operator=(const Dbm_mode_flag& other) { return *this = static_cast<zor_boolean>(other); }
};

// Debug mode of the object system ("-bug_dbm"): more messages.
extern Dbm_mode_flag<dbm_mode_debug> dbm_debug;
// Set while the basic module creates dummy elements of user definitions and
// for the whole run of the model converter: an object without a basket is
// then not evaluated.
extern Dbm_mode_flag<dbm_mode_dummy_creation> dbm_dummy_creation_mode;
// True while a model is read or added: evaluation skips the dialog's
// bookkeeping and the journal.
extern Dbm_mode_flag<dbm_mode_loading> dbm_loading_model;
// Set while objects are prepared in another basket (the basic module's
// user-object class reads it while it is constructed).
extern zor_boolean dbm_preparing_in_basket;
// The marker the basic module holds while it builds instances of user
// definitions; dbm_invalid_marker when none.
extern int dbm_instance_marker;
// Evaluation-free mode of family traversals (set by ordered traversals).
extern zor_boolean dbm_evaluation_free_mode;
// When set, a visualisation method is offered for a viewport type only when
// it lists that viewport type among its own (off: its direct and indirect
// marks decide alone).
extern zor_boolean dbm_vis_methods_by_listed_vptypes;
