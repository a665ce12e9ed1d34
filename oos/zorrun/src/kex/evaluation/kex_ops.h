#pragma once

// Operations on values: arithmetic, comparison, group algebra, string
// patterns and the text forms of values. Private to the interpreter.

#include "kex/kex_symbol.h"
#include "parsing/kex_tree.h"

#include <string>

// Applies a two-operand operator (add ... shr, or_ / and_ on non-booleans);
// type errors are reported and leave `out` invalid.
void kex_binary(Op op, const Kex_symbol_rec& a, const Kex_symbol_rec& b, Kex_symbol_rec& out);
void kex_negate(const Kex_symbol_rec& a, Kex_symbol_rec& out);
void kex_not(const Kex_symbol_rec& a, Kex_symbol_rec& out);

// Compares two values for one of lt ... ne: -1, 0 or 1, and whether the
// comparison is valid (incompatible kinds report a type error for the
// ordering operators). Reals compare with the relative precision in force.
int kex_compare(const Kex_symbol_rec& a, const Kex_symbol_rec& b, Op op, bool& valid);
// "=" as membership and the group operators use it: valid and equal.
bool kex_equal(const Kex_symbol_rec& a, const Kex_symbol_rec& b);
// The comparison's answer for the operator.
bool kex_comparison_result(Op op, int order);
// Membership of a value in a group.
bool kex_member(const Kex_symbol_rec& value, const Kex_symbol_rec& group);

// The string `text` matched against a pattern whose '*' stands for one or
// more characters (none only at the end); the characters the '*'s took.
bool kex_pattern_match(const char* text, const char* pattern, std::string& taken);

// Options of the text form of a value.
struct Kex_format {
    int width = 0;          // negative: left-aligned
    int precision = 0;      // 0: the default
    char letter = 0;        // e E f g G x X, or none
    bool print = false;     // as the print statement (strings never quoted)
    bool literal = false;   // literal notation that evaluates back to the value
    int string_limit = 0;   // without a precision, strings are cut at this length (0: never)
};

// Appends the text form of a value; false when it has none (an invalid
// value, too wide a width, or in literal notation a kind without literal).
bool kex_format_value(const Kex_symbol_rec& value, const Kex_format& format, std::string& out);
// The 24-character calendar text of a date.
std::string kex_date_text(int64_t seconds);

// The nearest integer, halves away from zero. Values beyond the 32-bit range
// report "convert float to int : number too big" as a run-time error of the
// running program and give the limit.
int runtime_round(double value);
