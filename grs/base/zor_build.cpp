/*
 * Supplies a fixed platform name and the compile date as six digits, built on the first call and
 * kept in a static buffer.
 */
#include "grs/zor_build.h"

#include <cstring>

const char* zor_build_platform() { return "LINUX"; }

const char* zor_build_date()
{
    // __DATE__ is "Mmm dd yyyy".
    static char text[7] = {};
    if (text[0] == 0) {
        static const char* months = "JanFebMarAprMayJunJulAugSepOctNovDec";
        const char* d = __DATE__;
        int month = 1;
        for (int i = 0; i < 12; ++i)
            if (std::strncmp(months + 3 * i, d, 3) == 0) month = i + 1;
        // Year, month, day: "Jul  4 2021" becomes 210704.
        text[0] = d[9];
        text[1] = d[10];
        text[2] = static_cast<char>('0' + month / 10);
        text[3] = static_cast<char>('0' + month % 10);
        text[4] = d[4] == ' ' ? '0' : d[4];
        text[5] = d[5];
        text[6] = 0;
    }
    return text;
}
