#pragma once

// The words of a model file. Every record and most items inside records
// begin with a 32-bit word whose top four bits (the code) say what follows;
// the rest is a number in file form: the file session number in bits 16 and
// up (announced by a session record before its first use) and the low 16
// bits of the number. All words are most significant byte first.

#include "locator/loc_model_access.h"

#include <cstdint>

// How a model file begins (fil_magic) and the bytes of its identification
// are known to the locator too: locator/loc_model_access.h.
// The file-I/O version this program writes and the newest it reads.
inline constexpr int32_t fil_io_version_written = 8;
inline constexpr char fil_version_prefix[] = "file_IO_version_";
inline constexpr int fil_version_line_bytes = 24;

constexpr uint32_t fil_code(uint32_t word) { return word >> 28; }
constexpr uint32_t fil_tag(uint32_t code) { return code << 28; }

// Codes (top four bits). Several codes mean different things at the top
// level of a basket and inside a record.
enum : uint32_t {
    fil_code_end = 0x0,        // end of a basket or of a repetition
    fil_code_objval = 0x1,     // a further object value of an object
    fil_code_action = 0x2,     // action record
    fil_code_size = 0x3,       // basket size record (top level)
    fil_code_result = 0x3,     // result reference; value in an object's sequence
    fil_code_object = 0x4,     // object record
    fil_code_session = 0x6,    // session record
    fil_code_value = 0x7,      // value record; definition path prefix
    fil_code_path = 0x8,       // path step of a reference; node reference
    fil_code_reference = 0x9,  // object reference
    fil_code_id = 0xA,         // id record; start of a sequence's content
    fil_code_name = 0xB,       // counted string; start of a repetition
    fil_code_enum = 0xC,       // enumeration field
    fil_code_number = 0xD,     // unique number; optional record (top level)
    fil_code_effect = 0xE,     // effect reference
};

// The flag byte of an object record, after its version byte.
enum class Fil_object_flag : uint8_t {
    hidden_effect = 0x01,
    deleted = 0x02,
    valid = 0x04,
    properties_follow = 0x08, // the object's own properties follow its values
    no_creator = 0x10,        // no creating action, in a file not saved evaluated
    user_attributes = 0x20,   // the user attributes follow the flag byte
    inherited = 0x40,         // part of an instance of a user-defined object type
};

// The flag byte of an action record, after its version byte.
enum class Fil_action_flag : uint8_t {
    inherited = 0x01,
    not_valid = 0x02,
    other_basket = 0x04, // a reference to the owner of the action's basket follows
};

// The flag byte is stored as it is; these name its bits on both sides.
template <class Flag>
constexpr uint8_t fil_flag_bit(Flag flag)
{
    return static_cast<uint8_t>(flag);
}
template <class Flag>
constexpr bool fil_has_flag(uint8_t flags, Flag flag)
{
    return (flags & fil_flag_bit(flag)) != 0;
}

inline constexpr uint32_t fil_low28 = 0x0FFFFFFF;
// Bit 27: a node number made at run time (session-numbered).
inline constexpr uint32_t fil_marked = 0x08000000;
// Bits 24 to 27 of a reference's first word: 1 marks the level word.
inline constexpr uint32_t fil_level_mark = 0x01000000;
inline constexpr uint32_t fil_level_mask = 0x00FFFFFF;
inline constexpr uint32_t fil_definition_prefix = 0x72000000;
// Bits 24 to 27 of a word: the mark that qualifies its code (the level mark
// of a reference, the definition-path mark of a value word).
constexpr uint32_t fil_mark(uint32_t word) { return (word >> 24) & 0xF; }
inline constexpr uint32_t fil_node_marked_tag = 0x88000000;
// A counted string's count lives in the low 28 bits of its word.
inline constexpr uint32_t fil_counted_string = 0xB0000000;
// An object reference kind word of a user attribute.
inline constexpr uint32_t fil_attribute_object_kind = 256;
// File session numbers fit twelve bits (bits 16 to 27 of a number).
inline constexpr int32_t fil_max_file_session = 0xFFF;
// Deepest chain of baskets a reference follows, and deepest nesting of
// baskets read inside values.
inline constexpr int fil_max_basket_levels = 2000;
inline constexpr int fil_max_read_nesting = 200;
// Sessions announced before the objects of a model.
inline constexpr int fil_session_preamble = 682;
// Longest object name read.
inline constexpr int fil_max_name = 4096;
