#pragma once

// Packed statements: the commonest statements of long straight-line
// programs (a journal is one) kept as a few words each in a block instead of
// a tree of nodes. They are calls of a function by name, alone or with a
// variable taking the result, and variables given a constant or another
// variable. Private to the interpreter.
//
// A statement's words: the head (kind and number of operands), its offset
// in the source, then for a call the called name (an index into the unit's
// `called_names`), for an assignment the target variable (an index into
// `shared_nodes`), and last the operands. An operand is one word whose top
// bits tell what it is: a node that serves every statement reading the same
// variable or constant (an index into `shared_nodes`), a small integer, a
// real whose bits follow in two words, or a node of its own whose address
// follows in two words.

#include "parsing/kex_tree.h"

#include <cstdint>
#include <cstring>

namespace kex_packed {

enum Kind : uint32_t { call = 0, assign_call = 1, assign_value = 2 };

constexpr uint32_t head(Kind kind, uint32_t operands) { return kind | (operands << 8); }
constexpr Kind kind_of(uint32_t head) { return static_cast<Kind>(head & 0xff); }
constexpr uint32_t operands_of(uint32_t head) { return head >> 8; }
// The most operands a packed call takes; a call of more stays a tree.
constexpr uint32_t most_operands = 255;

enum Tag : uint32_t { shared = 0, integer = 1u << 29, real = 2u << 29, node = 3u << 29 };
constexpr uint32_t tag_mask = 7u << 29;
constexpr uint32_t value_mask = ~tag_mask;
// Integers in [-2^28, 2^28) are kept in the operand word itself.
constexpr int32_t small_limit = 1 << 28;

inline bool small_integer(int32_t v) { return v >= -small_limit && v < small_limit; }
inline uint32_t pack_integer(int32_t v) { return integer | (static_cast<uint32_t>(v) & value_mask); }
inline int32_t unpack_integer(uint32_t word)
{
    // The 29 low bits, sign-extended.
    const uint32_t v = word & value_mask;
    return static_cast<int32_t>(v ^ (1u << 28)) - small_limit;
}

inline void put_bits(uint32_t* at, const void* from)
{
    std::memcpy(at, from, 8);
}
inline double unpack_real(const uint32_t* at)
{
    double r;
    std::memcpy(&r, at, sizeof r);
    return r;
}
inline const Kex_node* unpack_node(const uint32_t* at)
{
    const Kex_node* n;
    std::memcpy(&n, at, sizeof n);
    return n;
}

// The words an operand takes, from its first.
inline uint32_t operand_size(uint32_t word)
{
    const uint32_t tag = word & tag_mask;
    return tag == real || tag == node ? 3 : 1;
}

} // namespace kex_packed

// Runs the statements of a block node in the current frame.
void kex_run_block(const Kex_node* block);
