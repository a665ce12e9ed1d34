#pragma once

// The texts of a dimension: the value formatted from the measured value and
// the control data, and the other text parts collected from the objects the
// dimension refers to (pre text, deviations or fit, comment) with its text
// height, italic angle and width proportion.
//
// The value text is a byte string: the drawing fonts show the byte 30 as
// the degree sign and the byte 186 as the sign of the 400-part unit (gon).

#include "v2uru_values/s_control_data.h"

#include <optional>
#include <string>

class g2d_makeup;
class measure_rec;

constexpr char v2uru_degree_sign = static_cast<char>(30);
constexpr char v2uru_gon_sign = static_cast<char>(186);

// The value text of a dimension of that kind (empty when digits is -1):
// the angle kinds angle3points, angle2lines and anglesector in the control's
// angle unit with its sign, other kinds times the factor; a repeat symbol
// writes "count x value (= total)"; a comma for the decimal point unless
// show_point.
std::string v2uru_format_measure_value(const control_rec& control, measure_kind kind, double value);

// Degrees (given in degrees) as degrees, minutes and seconds: digits 0
// rounds to whole degrees, 1 to whole minutes; minutes and seconds that are
// 0 are left out unless show_zeros.
std::string v2uru_format_degminsec(double degrees, bool show_zeros, int digits);

// The text parts of a dimension. Each text is there only when its object
// evaluates and the text is not empty; a deviation, fit or comment starts
// with a blank, the pre text ends with one unless digits is -1. The upper
// deviation is the post text's second text, the lower its first. The three
// numbers are set only when their object evaluates.
struct V2uru_measure_texts {
    std::optional<std::string> pre;
    std::optional<std::string> fit;        // post-text kind pfit
    std::optional<std::string> symmetric;  // post-text kind pminismax
    std::optional<std::string> lower;
    std::optional<std::string> upper;
    std::optional<std::string> comment;
    std::optional<double> height;
    std::optional<double> italic_angle;
    std::optional<double> proportion;
};
V2uru_measure_texts v2uru_measure_text_parts(const measure_rec& measure, const g2d_makeup& makeup);
