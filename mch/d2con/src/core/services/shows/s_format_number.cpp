// Number texts for the display. The work text is bounded: every value,
// however large or small, fits the 80-character buffer (the exponent form
// takes over for every magnitude above 9999999999, so the fixed form never
// prints more than 10 integer digits).

#include "d2con_core/s_format_number.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr double largest_fixed = 9999999999.0;

// Prints with a width of 10 + d, then trims both ends. For 2.5 with 3 digits the format is
// "%13.3lf", which gives "2.500" after leading spaces; stripping leaves "2.5".
std::string number_text(double value, int16_t digits, bool strip_zeros)
{
    if (digits == d2con_no_number_digits)
        return {};
    // The clamp to one digit keeps the built format at seven characters plus the terminator,
    // exactly the size of the array. The marker for no number is tested before it and so never
    // turns into a digit count.
    const int d = digits < 0 ? 0 : digits > 9 ? 9 : digits;
    const bool exponent = std::fabs(value) > largest_fixed;
    char format[8];
    std::snprintf(format, sizeof format, exponent ? "%%1%d.7le" : "%%1%d.%dlf", d, d);
    char buffer[80];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    std::size_t length = n < 0 ? 0 : static_cast<std::size_t>(n) < sizeof buffer ? static_cast<std::size_t>(n)
                                                                                    : sizeof buffer - 1;
    std::string text(buffer, length);
    // The point protects the zeros of an integer from the stripping below.
    if (!exponent && d == 0)
        text += '.';
    std::size_t first = 0;
    while (first < text.size() && text[first] == ' ')
        ++first;
    for (std::size_t i = first; i < text.size(); ++i)
        if ((text[i] >= '0' && text[i] <= '9') || text[i] == '-') {
            first = i;
            break;
        }
    std::size_t end = text.size();
    const bool strip = strip_zeros && !exponent;
    // At least one character survives. With stripping, 0.000 shrinks to "0." and then to "0"; an
    // integer 100 printed as "100." stops at its point and keeps both zeros.
    while (end > first + 1 && (text[end - 1] == ' ' || (strip && text[end - 1] == '0')))
        --end;
    if (end > first + 1 && text[end - 1] == '.')
        --end;
    return text.substr(first, end - first);
}

}  // namespace

std::string d2con_format_number(const char* prefix, const char* suffix, double value, int16_t digits,
                                bool strip_zeros)
{
    std::string out = prefix != nullptr ? prefix : "";
    out += number_text(value, digits, strip_zeros);
    if (suffix != nullptr)
        out += suffix;
    return out;
}

void d2con_format_number(const char* prefix, const char* suffix, double value, int16_t digits, bool strip_zeros,
                         char* out, std::size_t size)
{
    if (out == nullptr || size == 0)
        return;
    const std::string text = d2con_format_number(prefix, suffix, value, digits, strip_zeros);
    // Text that is too long is cut to leave room for the terminator: "12.5" in a buffer of 4
    // becomes "12.".
    const std::size_t n = text.size() < size ? text.size() : size - 1;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

void d2con_format_number_dyn(const Zor_dynstring& prefix, const char* suffix, double value, int16_t digits,
                             bool strip_zeros, Zor_dynstring& out)
{
    // The tail is complete before out is assigned, so suffix may point into the old text of out.
    const std::string tail = d2con_format_number("", suffix, value, digits, strip_zeros);
    out = prefix;
    out += tail.c_str();
}

std::string d2con_format_scale(double scale, const char* prefix)
{
    const double x = std::fabs(scale);
    std::string head = prefix != nullptr ? prefix : "";
    // The sign is dropped and the larger side carries the number: 2.5 gives "2.5:1", 0.5 gives
    // "1:2", and exactly 1 takes the lower branch as "1:1".
    if (x > 1.0)
        return d2con_format_number(head.c_str(), ":1", x, 3, true);
    head += "1:";
    return d2con_format_number(head.c_str(), "", 1.0 / x, 3, true);
}
