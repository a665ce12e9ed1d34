#pragma once

// Packed statements: the commonest statements of long straight-line
// programs (a journal is one) kept as a few words each in a block instead of
// a tree of nodes. They are calls of a function by name, alone or with a
// variable taking the result, and variables given a constant, another
// variable or sums, differences and products of those (`x = x + 1`,
// `y = x * 2 - y`). Private to the interpreter.
//
// A statement's words: the head (its kind, the number of operands and a
// name: for a call the called name, an index into the unit's
// `called_names`; for an assignment of a value its target, an index into
// `shared_nodes`), its offset in the source, for an assignment of a call
// the target, and last the operands. An operand's first word tells in its
// top bits what it is: a node that serves every statement reading the same
// variable or constant (an index into `shared_nodes`), a small integer, a
// short decimal (the digits and the places after the point), a real whose
// bits follow in two words, a node of its own whose address follows in two
// words, a text of a straight-line statement whose bytes follow (a text
// read by one statement costs no node, cell and copy of its own), a sum,
// difference or product of two operands that follow (of the kinds before
// the node, or sums, differences and products again, at most
// `most_arithmetic_depth` deep), or a global variable's cell (an index into
// the unit's `global_cells`: a global that only packed statements name
// costs no node). The target of an assignment of a call is a shared node's
// index or such a cell.
//
// `x = x + ...` (the target the leftmost term of a chain of additions) is
// its own kind, assign_extend: a string or group target is extended where
// it is, as the tree's statement does, and a number is summed as usual.
//
// An `if` whose branches are packed statements only (or empty) is a
// statement of the block too, kind branch: its head, its offset, the
// address of its condition's node in two words, then the size in words of
// the statements taken when the condition holds and those words, then the
// size and words of the statements of its else.

#include "parsing/kex_tree.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace kex_packed {

enum Kind : uint32_t { call = 0, assign_call = 1, assign_value = 2, assign_extend = 3, branch = 4 };

constexpr uint32_t most_operands = 255;       // a call of more stays a tree
constexpr uint32_t most_names = 1u << 21;     // names and targets a head can give

constexpr uint32_t head(Kind kind, uint32_t operands, uint32_t name) { return kind | (operands << 3) | (name << 11); }
constexpr Kind kind_of(uint32_t head) { return static_cast<Kind>(head & 7); }
constexpr uint32_t operands_of(uint32_t head) { return (head >> 3) & 0xff; }
constexpr uint32_t name_of(uint32_t head) { return head >> 11; }

enum Tag : uint32_t {
    shared = 0,
    integer = 1u << 29,
    decimal = 2u << 29,
    real = 3u << 29,
    node = 4u << 29,
    arithmetic = 5u << 29,
    text = 6u << 29,
    global_cell = 7u << 29,
};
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

// A short decimal: digits below 2^25 and at most 7 places after the point;
// the value is the digits divided by the power of ten, which gives back the
// very double it was made from.
constexpr double decimal_powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
inline bool pack_decimal(double value, uint32_t& word)
{
    const double magnitude = std::fabs(value);
    for (uint32_t places = 0; places < 8; ++places) {
        const double scaled = magnitude * decimal_powers[places];
        if (!(scaled < 33554432.0))
            return false;
        const double digits = std::nearbyint(scaled);
        if (digits / decimal_powers[places] == magnitude) {
            word = decimal | (std::signbit(value) ? 1u << 28 : 0) | (places << 25) | static_cast<uint32_t>(digits);
            return true;
        }
    }
    return false;
}
inline double unpack_decimal(uint32_t word)
{
    const double v = static_cast<double>(word & ((1u << 25) - 1)) / decimal_powers[(word >> 25) & 7];
    return (word & (1u << 28)) ? -v : v;
}

inline void put_bits(uint32_t* at, const void* from) { std::memcpy(at, from, 8); }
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

// Texts of at most this many bytes are kept in words.
constexpr uint32_t most_text_bytes = 4096;
inline uint32_t text_words(uint32_t bytes) { return (bytes + 3) / 4; }
inline const char* text_bytes(const uint32_t* w) { return reinterpret_cast<const char*>(w + 1); }

// Arithmetic operands nested deeper than this keep their tree.
constexpr int most_arithmetic_depth = 4;

// The operation of an arithmetic operand.
constexpr Op arithmetic_ops[] = {Op::add, Op::sub, Op::mul};

// The words an operand takes, from its first.
inline uint32_t operand_size(const uint32_t* w)
{
    switch (*w & tag_mask) {
    case real:
    case node: return 3;
    case arithmetic: {
        const uint32_t first = operand_size(w + 1);
        return 1 + first + operand_size(w + 1 + first);
    }
    case text: return 1 + text_words(*w & value_mask);
    default: return 1;
    }
}

} // namespace kex_packed

// Runs the statements of a block node in the current frame.
void kex_run_block(const Kex_node* block);
