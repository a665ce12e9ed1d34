#pragma once

// Lengths and angles as the texts the drawing fonts show, and the
// substring of the string actions. Every number goes through the module's
// number formatter (d23bs_format_number): places 127 show nothing, trailing
// zeros are kept only when asked.

#include "d23bs_values/s_settings.h"

#include <string>
#include <string_view>

// The drawing fonts' degree mark; minutes and seconds are "'" and '"'.
constexpr char d23bs_degree_mark = 30;
constexpr char d23bs_minute_mark = '\'';
constexpr char d23bs_second_mark = '"';

// A length in millimetres shown in the unit of the factor.
std::string d23bs_length_text(double mm, double factor, int places, bool zeros);

enum class D23bs_angle_form { radian, degree, minutes };

// An angle in radians as a text of the form. Degrees, minutes and seconds
// carry a rounded 60 upwards, drop zero minutes and seconds without
// `zeros`, and give the seconds `places` - 4 decimals; they fail (false,
// empty text) when the seconds would show nothing (places 127). The other
// forms never fail.
bool d23bs_angle_text(double radians, D23bs_angle_form form, int places, bool zeros, std::string& text);

// `nr` characters of the text from character number `start` (the first is
// 1); both are rounded to the nearest whole number, halves away from zero.
// A start outside the text or a count below 1 gives the empty text.
std::string d23bs_substring(std::string_view text, double start, double nr);
