/*
 * Builds short identifications of the program from a platform name and a compile date, as
 * blank-padded text followed by six digits for year, month and day. The results lie in static
 * buffers that the next call overwrites, so a caller who needs one longer must copy it. The
 * platform and date parts are cut out of the shorter form, which is built anew for them.
 */
#include "v3_base/v3_build_id.h"

#include <cstdio>
#include <cstring>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_build_id", __DATE__, __TIME__);
} // namespace

namespace {

constexpr const char* platform_name = "LINUX";
// The day on which this source was compiled; it moves only when this file is compiled again.
constexpr const char* build_day = __DATE__;

char identification_a[16];
char identification_b[17];
char platform_part[10];
char date_part[7];

// Fills the buffer: the platform at most `width` characters, blanks to the
// date, the date digits from `width` on.
void fill(char* buffer, const char* platform, const char* date, int width, bool cut_gnu)
{
    std::memset(buffer, ' ', 16);
    std::size_t n = std::strlen(platform);
    if (cut_gnu && n > 3 && n >= 4 && (std::strcmp(platform + n - 4, "_GNU") == 0 || std::strcmp(platform + n - 4, "_gnu") == 0))
        n -= 4;
    std::memcpy(buffer, platform, n < static_cast<std::size_t>(width) ? n : static_cast<std::size_t>(width));
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char month_name[4] = {};
    int day = 0;
    int year = 0;
    std::sscanf(date ? date : "", "%3s %d %d", month_name, &day, &year);
    int month = 0;
    for (int m = 0; m < 12; ++m)
        if (std::strcmp(month_name, months[m]) == 0)
            month = m + 1;
    // "Mar  5 2024" gives 24, 3 and 5; with "LINUX" and width 9 the buffer becomes "LINUX
    // 240305". The remainders keep each value within 0 to 99, so two digits suffice. A null or
    // unreadable date leaves zeros, hence "000000".
    const int digits[3] = {(year % 100 + 100) % 100, month, (day % 100 + 100) % 100};
    for (int i = 0; i < 3; ++i) {
        buffer[width + 2 * i] = static_cast<char>('0' + digits[i] / 10);
        buffer[width + 2 * i + 1] = static_cast<char>('0' + digits[i] % 10);
    }
    buffer[width + 6] = '\0';
}

} // namespace

const char* build_identification_of(const char* platform, const char* date)
{
    fill(identification_a, platform, date, 9, true);
    return identification_a;
}

const char* build_identification_16_of(const char* platform, const char* date)
{
    fill(identification_b, platform, date, 10, false);
    return identification_b;
}

const char* build_identification() { return build_identification_of(platform_name, build_day); }
const char* build_identification_16() { return build_identification_16_of(platform_name, build_day); }

const char* build_platform()
{
    const char* a = build_identification();
    std::size_t n = 0;
    // Stops at the first blank, since blanks pad the name up to the date at position 9.
    while (n < 9 && a[n] != ' ' && a[n] != '\0')
        ++n;
    std::memcpy(platform_part, a, n);
    platform_part[n] = '\0';
    return platform_part;
}

const char* build_date()
{
    std::snprintf(date_part, sizeof date_part, "%s", build_identification() + 9);
    return date_part;
}
