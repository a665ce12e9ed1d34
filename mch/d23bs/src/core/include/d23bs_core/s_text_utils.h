#pragma once

// Small text functions the module's table files, dialog fields and
// configuration files share: a wildcard match for filter fields, a line
// reader, an argument splitter and number parsing with a status.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// "*" matches any run of characters, also an empty one; every other
// character matches only itself, case counting. An empty pattern and "*"
// match every text.
bool d23bs_wildcard_match(std::string_view text, std::string_view pattern);

// The next line of the stream without its line feed (a carriage return is
// kept); nothing at the end of the stream when no character was read.
std::optional<std::string> d23bs_read_line(std::FILE* stream);

// The words of the text, separated by runs of blanks and tabs; the list
// ends at the end of the text or at the first one-character word, which is
// not taken.
std::vector<std::string> d23bs_split_arguments(std::string_view text);

// Statuses of the number parsers.
enum : int {
    d23bs_parse_not_a_number = 0, // nothing could be read, or an empty text
    d23bs_parse_whole = 1,        // the number is the whole text (a lone sign gives 0)
    d23bs_parse_trailing = 2,     // a number followed by further characters
    d23bs_parse_overflow = 3,     // beyond the largest double, or the largest int
    d23bs_parse_underflow = 4,    // the smallest int
};

// A decimal floating-point text (leading white space allowed, exponent
// form accepted). A real beyond the largest double of either sign is an
// overflow (status 3).
int d23bs_parse_real(const char* text, double& value);
// A decimal integer with an optional sign. The largest and smallest int,
// typed exactly or reached by clamping, give statuses 3 and 4.
int d23bs_parse_int(const char* text, int32_t& value);

bool d23bs_is_line_end(char c);
// True for the field separator of table files ("|"); otherwise the code
// becomes 3.
bool d23bs_is_field_separator(char c, int& code);
