// Lengths and angles as text, and the substring.

#include "d23bs_core/s_value_text.h"

#include "d23bs_values/s_number_format.h"

#include "runtime/zor_round.h"

#include <cmath>

std::string d23bs_length_text(double mm, double factor, int places, bool zeros)
{
    return d23bs_format_number(mm * factor, places, zeros);
}

namespace {

std::string format(double value, int places, bool zeros) { return d23bs_format_number(value, places, zeros); }

// Degrees, minutes and seconds: each part rounds on its own, so a seconds
// text of 60 carries into the minutes and a minutes text of 60 into the
// degrees; a part that reads as zero is dropped without `zeros` unless a
// finer part follows it.
bool minutes_text(double v, int d, bool z, std::string& text)
{
    const bool negative = v < 0;
    if (negative)
        v = -v;
    double x = v * 57.29577951308232;
    double degrees = std::floor(x);
    x = (x - degrees) * 60;
    double minutes = std::floor(x);
    const double seconds = (x - minutes) * 60;
    // The first four places are spent on minutes and seconds, the rest become decimals of the
    // seconds: 6 places give 2 decimals, 4 or fewer give whole seconds.
    const int sd = d == d23bs_digits_off ? d23bs_digits_off : (d > 4 ? d - 4 : 0);

    std::string t = format(seconds, sd, z);
    if (t.empty()) {
        text.clear();
        return false;
    }
    std::string seconds_part = t + d23bs_second_mark;
    // Seconds are below 60 before formatting, so a text starting with "60" can only come from
    // rounding: 59.999 with 2 decimals reads "60.00". Testing the prefix covers any number of
    // decimals.
    if (t.rfind("60", 0) == 0) {
        minutes += 1;
        t = format(0, sd, z);
        seconds_part = t + d23bs_second_mark;
    }
    if (!z && t == "0")
        seconds_part.clear();

    t = format(minutes, 0, true);
    std::string running = t + d23bs_minute_mark + seconds_part;
    // The floor leaves at most 59 minutes, so 60 arises only through the carry from the seconds.
    if (t.rfind("60", 0) == 0) {
        degrees += 1;
        t = format(0, sd, z);
        running = t + d23bs_minute_mark;
    }
    // Zero minutes stay when seconds follow, as the seconds would otherwise stand directly behind
    // the degrees; without seconds, only the degrees remain.
    if (!z && !t.empty() && t[0] == '0' && running.find(d23bs_second_mark) == std::string::npos)
        running.clear();

    running = format(degrees, 0, true) + d23bs_degree_mark + running;
    // The parts were taken from the magnitude, so the sign goes once before the whole text.
    // Flooring a negative angle would have pushed the degrees one too low.
    text = negative ? "-" + running : running;
    return true;
}

}  // namespace

bool d23bs_angle_text(double radians, D23bs_angle_form form, int places, bool zeros, std::string& text)
{
    switch (form) {
    case D23bs_angle_form::radian:
        text = format(radians, places, zeros);
        return true;
    case D23bs_angle_form::degree:
        text = format(radians * 180 / 3.141592653589793, places, zeros);
        if (!text.empty())
            text += d23bs_degree_mark;
        return true;
    case D23bs_angle_form::minutes:
        return minutes_text(radians, places, zeros, text);
    }
    // Reached only for a form outside the three cases; the text is then left as the caller passed
    // it.
    return true;
}

// The start counts from 1, and both numbers are rounded to whole ones first. In "abcdef", start 3
// and length 2 give "cd"; start 5 and length 10 are cut to "ef".
std::string d23bs_substring(std::string_view text, double start, double nr)
{
    const long long first = zor_round_to_int(start);
    const long long wanted = zor_round_to_int(nr);
    const auto n = static_cast<long long>(text.size());
    if (first <= 0 || first > n)
        return {};
    long long count = n - first + 1;
    if (wanted < count)
        count = wanted;
    // Only a wanted length of zero or less gets here, since a valid start leaves at least one
    // character.
    if (count <= 0)
        return {};
    return std::string(text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(count)));
}
