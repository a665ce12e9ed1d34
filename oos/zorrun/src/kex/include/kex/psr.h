#pragma once

// Parsing names and numbers from text.

#include "runtime/zor_types.h"

// Small readers over a text cursor, shared by the interpreter's lexer and
// by callers that parse texts of their own. Blanks are the bytes 1 to 32.
// Every reader moves the cursor only when it succeeds.

// Reads a name (a letter or '$', then letters, digits and '_') after blanks
// into a buffer of `size` bytes (at most size - 1 characters are kept, the
// rest is read and dropped) and moves past it and the blanks after it.
// False, with the cursor unmoved, when there is no name.
zor_boolean psr_parse_name(const char** cursor, char* name, int size = 32);
zor_boolean psr_parse_name(char** cursor, char* name, int size = 32);

// Number kinds of psr_parse_number.
enum : int {
    psr_no_number = 0,
    psr_integer = 1,
    psr_real = 2,
    psr_out_of_range = -1,   // an integer of 2147483647 or more
    psr_power_overflow = -2, // the exponent overflowed
};
// Flags of psr_parse_number.
enum : int {
    psr_decimal_comma = 1, // a ',' not followed by a blank also starts the fraction
};
// Reads a number after blanks: an optional sign, decimal digits or "0x" and
// hexadecimal digits, in decimal an optional fraction and an exponent
// ("e" or "E", optional sign, digits); skips the blanks after it. Answers
// the kind; the value goes to `integer` (kind 1) or `real` (kind 2). On
// psr_no_number the cursor is unmoved.
int psr_parse_number(const char** cursor, int* integer, double* real, int flags = 0);
int psr_parse_number(char** cursor, int* integer, double* real, int flags = 0);

// After blanks, matches the keyword; when its last character is a letter or
// digit, the text must not go on with a letter, digit or '_'. On a match the
// cursor moves past the keyword and the blanks after it.
zor_boolean psr_parse_keyword(const char** cursor, const char* keyword);
zor_boolean psr_parse_keyword(char** cursor, const char* keyword);
zor_boolean psr_match_keyword(const char** cursor, const char* keyword);
// As psr_parse_keyword, but only when the cursor stands on the keyword's
// first character (no blanks are skipped before it).
zor_boolean fast_parse_keyword(const char** cursor, const char* keyword);

// Reads a bracketed text: after blanks the opening character ('[', '{' or
// '(' are closed by ']', '}' or ')'; any other closes itself), then the
// characters up to the closing one into the buffer (at most size - 1) and
// moves past the closing character. False when the opening character is
// missing, the buffer is full or the text ends first.
zor_boolean psr_parse_bracketed(const char** cursor, char open, char* buffer, int size);

// The number at the start of the text (the syntax of psr_parse_number) as a
// real; when the text does not begin with a number, errno becomes -1 and
// the answer is 0. The interactive program reads a decimal comma too (a
// ',' not followed by a blank): a setting of the program, off by default.
double my_strtod(const char* text);
void my_strtod_set_decimal_comma(zor_boolean on);
zor_boolean my_strtod_decimal_comma();

class Kex_symbol_rec;

// Reads one literal after blanks into the cell, never evaluating anything:
// a number (with an optional sign), a quoted string with the string
// constant's escapes, true or false, or a group of literals in braces
// separated by commas ("{1, "a", {2.5}}", at most psr_literal_depth levels
// deep). Moves past it and the blanks after it. False, with the cursor
// unmoved and the cell invalid, for anything else.
inline constexpr int psr_literal_depth = 32;
zor_boolean psr_parse_literal(const char** cursor, Kex_symbol_rec* result);
