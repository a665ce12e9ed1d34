#include "file_io/fil_hooks.h"

#include <cstdio>
#include <cstring>

Fil_basic_hooks& fil_basic_hooks()
{
    static Fil_basic_hooks hooks;
    return hooks;
}

namespace {
// "Mmm dd yyyy" of the compiler as YYMMDD.
const char* compiled_date()
{
    static char date[16] = {};
    if (date[0] == 0) {
        static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
        const char* built = __DATE__;
        int month = 1;
        for (int m = 0; m < 12; ++m)
            if (std::strncmp(built, months + 3 * m, 3) == 0)
                month = m + 1;
        const int day = (built[4] == ' ' ? 0 : built[4] - '0') * 10 + (built[5] - '0');
        std::snprintf(date, sizeof date, "%c%c%02d%02d", built[9], built[10], month, day);
    }
    return date;
}

char identification[16];
}  // namespace

void fil_set_build_date(const char* yymmdd)
{
    std::snprintf(identification, sizeof identification, "%-9s%.6s", "LINUX", yymmdd != nullptr ? yymmdd : "");
}

const char* fil_build_identification()
{
    if (identification[0] == 0)
        fil_set_build_date(compiled_date());
    return identification;
}
