/*
 * Turns a broken-down time into separate day and time texts by cutting the C library's
 * fixed-column asctime form; full names and the month number come from the interpreter's lookups.
 */
#include "v3_kexlib/v3_kexlib_date.h"

#include "v3_kex/v3_kex.h"

#include <cstdio>
#include <cstring>

V3_date_texts v3_kexlib_date_texts(const std::tm& local)
{
    // Taken apart from the standard text form, "Sun Sep 16 01:03:52 1973\n".
    char text[64] = {};
    std::tm copy = local;
    // On failure both lists are empty, so check before indexing.
    if (!asctime_r(&copy, text) || std::strlen(text) < 24)
        return {};
    const std::string all(text);
    const std::string weekday = all.substr(0, 3), month = all.substr(4, 3);
    char number[8];
    std::snprintf(number, sizeof number, "%02d", v3_kex_month_number(month.c_str()));
    V3_date_texts texts;
    texts.day = {all.substr(8, 2), number, all.substr(20, 4), weekday, v3_kex_day_name(weekday.c_str()),
                 month, v3_kex_month_name(month.c_str())};
    texts.time = {all.substr(11, 2), all.substr(14, 2), all.substr(17, 2)};
    return texts;
}
