#pragma once

// The display of numbers: every number the module shows to the user is
// formatted here with the places and trailing-zeros flag of the digits
// setting in force.

#include <cstddef>
#include <cstdint>
#include <string>

// Places that switch the display of numbers off.
constexpr int32_t d23bs_digits_off = 127;
// The smallest text buffer d23bs_format_number needs.
constexpr std::size_t d23bs_number_text_size = 32;

// The digits setting in force (d23bs_settings()).
int32_t d23bs_current_digits();
bool d23bs_current_zeros();

// Writes the display text of the value into text (at least
// d23bs_number_text_size bytes) and answers true. Places 127 give the empty
// text; other places are clamped to 0..15. Values of 9999999999 and more
// are shown in exponent notation, others in fixed notation with at most 15
// significant places; without zeros the trailing zeros (and a point left
// at the end) are dropped.
bool d23bs_format_number(double value, int32_t places, bool zeros, char* text,
                         std::size_t size = d23bs_number_text_size);
std::string d23bs_format_number(double value, int32_t places, bool zeros);

// The label of a status line text: the module catalogue's text of set 3
// (the information and status texts), or the default.
const char* d23bs_status_label(int32_t number, const char* text);
// "label" followed by the number shown with the digits setting in force,
// on the status line; nothing while the display of numbers is off.
void d23bs_show_number(double value, bool replace, const char* label);
