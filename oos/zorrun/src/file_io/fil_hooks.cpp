/*
 * Gives access to two interface slots, basic and display, and to the build identification text.
 * Callers fetch the current implementation from its slot; a forwarding display installs itself
 * there and remembers the one it covers. The identification is put together at the first request
 * from the compile date, unless a build date was set before.
 */
#include "file_io/fil_hooks.h"

#include "runtime/mes.h"
#include "runtime/zor_interfaces.h"

#include <cstdio>
#include <cstring>

zor_boolean Fil_display_interface::ask_overwrite(const char* file_name, const char*)
{
    mes_report_error(nullptr, 110, MES_WARNING, "File %s\nalready exists but is no Tarsel model.\nWas overwritten.\n",
                     file_name);
    return true;
}

Fil_basic_interface& fil_basic() { return zor_interface_slot<Fil_basic_interface>().get(); }
Fil_display_interface& fil_display() { return zor_interface_slot<Fil_display_interface>().get(); }

Fil_basic_interface* fil_install_basic(Fil_basic_interface* basic, const char* owner)
{
    return zor_interface_slot<Fil_basic_interface>().install(basic, owner);
}

Fil_display_interface* fil_install_display(Fil_display_interface* display, const char* owner)
{
    return zor_interface_slot<Fil_display_interface>().install(display, owner);
}

void Fil_display_forwarding::install_over_current(const char* owner)
{
    // Already current: before_ holds the earlier display, which a second installation would
    // overwrite.
    if (&fil_display() == this)
        return;
    Fil_display_interface* before = fil_install_display(this, owner);
    before_ = before != this ? before : nullptr;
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
        // A one-digit day is padded with a blank, so "Mar  7 2024" gives day 07 and the whole date
        // 240307.
        const int day = (built[4] == ' ' ? 0 : built[4] - '0') * 10 + (built[5] - '0');
        std::snprintf(date, sizeof date, "%c%c%02d%02d", built[9], built[10], month, day);
    }
    return date;
}

char identification[16];
}  // namespace

void fil_set_build_date(const char* yymmdd)
{
    // Nine columns and at most six characters make 15, which with the terminator just fills the
    // buffer of 16.
    std::snprintf(identification, sizeof identification, "%-9s%.6s", "LINUX", yymmdd != nullptr ? yymmdd : "");
}

const char* fil_build_identification()
{
    if (identification[0] == 0)
        fil_set_build_date(compiled_date());
    return identification;
}
