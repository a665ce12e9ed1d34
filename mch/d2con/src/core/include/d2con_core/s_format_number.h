#pragma once

// The texts of numbers shown in the drawing and in feedback: variable
// values, scale ratios, angles and lengths of the construction helpers.
// Ordinary values get a fixed-point form with the given decimals, values
// whose magnitude is above 9999999999 the exponent form with 7 decimals;
// the decimal point is always a full stop (the process runs in the "C"
// locale).

#include "runtime/zor_dynstring.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The digit count that means "no number": only prefix and suffix are written.
inline constexpr int16_t d2con_no_number_digits = 127;

// prefix + number + suffix. Digits other than 127 are clamped to 0..9;
// with strip_zeros the trailing zeros of the decimals go (never those of
// the exponent form), and a trailing decimal point always goes.
std::string d2con_format_number(const char* prefix, const char* suffix, double value, int16_t digits,
                                bool strip_zeros);
// The same into a caller's buffer of `size` bytes; the text is cut to fit
// and always terminated (nothing is written when size is 0).
void d2con_format_number(const char* prefix, const char* suffix, double value, int16_t digits, bool strip_zeros,
                         char* out, std::size_t size);
// out := prefix, then the number and the suffix appended.
void d2con_format_number_dyn(const Zor_dynstring& prefix, const char* suffix, double value, int16_t digits,
                             bool strip_zeros, Zor_dynstring& out);

// The ratio of a scale factor, 3 digits with zeros stripped: 2 gives
// "2:1", 0.5 "1:2", 1 "1:1", 2.5 "2.5:1"; the sign of the factor is ignored.
std::string d2con_format_scale(double scale, const char* prefix);
