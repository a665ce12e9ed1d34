/*
 * Turns a real into display text with a chosen number of decimal places and shows it on the status
 * line. The buffer form of d23bs_format_number does the work: it limits the places to what 15
 * digits can carry, prints in fixed or exponent form, and strips trailing zeros on request. The
 * string form and d23bs_show_number wrap it, the latter taking places and zeros from the current
 * settings.
 */
#include "d23bs_values/s_number_format.h"

#include "d23bs_values/s_settings.h"

#include "dbm/zor_application.h"
#include "runtime/mes.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

int32_t d23bs_current_digits()
{
    return d23bs_settings().current_digits();
}

bool d23bs_current_zeros()
{
    return d23bs_settings().current_zeros();
}

namespace {
// Drops the zeros in front of the "e" and then a point left there.
void drop_exponent_zeros(char* text)
{
    char* e = std::strchr(text, 'e');
    if (e == nullptr)
        return;
    // Walks back from the "e": "1.500e+10" becomes "1.5e+10" and "1.000e+10" becomes "1e+10". The
    // exponent's own zeros stay.
    char* end = e;
    while (end > text && end[-1] == '0')
        --end;
    if (end > text && end[-1] == '.')
        --end;
    std::memmove(end, e, std::strlen(e) + 1);
}

void drop_fixed_zeros(char* text)
{
    // Without a point the zeros belong to the integer part: "100" must stay, while "100.000"
    // becomes "100".
    if (std::strchr(text, '.') == nullptr)
        return;
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == '0')
        --n;
    if (n > 0 && text[n - 1] == '.')
        --n;
    text[n] = 0;
}
}  // namespace

bool d23bs_format_number(double value, int32_t places, bool zeros, char* text, std::size_t size)
{
    if (text == nullptr || size == 0)
        return false;
    text[0] = 0;
    // The off marker is compared before the places are clamped; it gives an empty text and still
    // counts as success.
    if (places == d23bs_digits_off)
        return true;
    places = places < 0 ? 0 : places > 15 ? 15 : places;
    const double magnitude = std::fabs(value);
    // The count of integer digits.
    int32_t n = 0;
    // Keeps zero away from log10, whose result could not be converted to an integer.
    if (magnitude > DBL_MIN) {
        n = static_cast<int32_t>(std::trunc(std::log10(magnitude)));
        if (n >= 0)
            ++n;
    }
    char printed[64];
    const bool exponent = magnitude >= 9999999999.0;
    if (exponent) {
        std::snprintf(printed, sizeof printed, "%1.*e", static_cast<int>(places), value);
    } else {
        // 123.456 has log10 of about 2.09, so n is 3; 0.05 gives -1 and is raised to 1 for the
        // leading zero.
        if (n < 1)
            n = 1;
        // 12345678.9 has 8 integer digits, so a request for 15 places is cut to 7.
        if (n + places > 15)
            places = 15 - n;
        std::snprintf(printed, sizeof printed, "%*.*f", static_cast<int>(n), static_cast<int>(places), value);
    }
    const char* start = printed;
    while (*start == ' ')
        ++start;
    std::snprintf(text, size, "%s", start);
    if (!zeros) {
        if (exponent)
            drop_exponent_zeros(text);
        else
            drop_fixed_zeros(text);
    }
    return true;
}

std::string d23bs_format_number(double value, int32_t places, bool zeros)
{
    char text[d23bs_number_text_size];
    d23bs_format_number(value, places, zeros, text, sizeof text);
    return text;
}

const char* d23bs_status_label(int32_t number, const char* text)
{
    return mes_get_catalog_text(dbm_find_application("d23bs"), number, dbm_class_info, text);
}

void d23bs_show_number(double value, bool replace, const char* label)
{
    const int32_t places = d23bs_current_digits();
    if (places == d23bs_digits_off)
        return;
    char number[d23bs_number_text_size];
    d23bs_format_number(value, places, d23bs_current_zeros(), number, sizeof number);
    // Label and number hold at most 99 characters together.
    char text[100];
    std::snprintf(text, sizeof text, "%s%s", label != nullptr ? label : "", number);
    d23bs_settings().show_status(text, replace);
}
