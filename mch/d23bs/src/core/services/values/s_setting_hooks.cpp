// Setting-change notices and significant digits.

#include "d23bs_core/s_setting_hooks.h"

#include <cstdio>
#include <cstdlib>

D23bs_setting_change_interface& d23bs_setting_change()
{
    return zor_interface_slot<D23bs_setting_change_interface>().get();
}

D23bs_setting_change_interface* d23bs_install_setting_change(D23bs_setting_change_interface* change,
                                                             const char* owner)
{
    return zor_interface_slot<D23bs_setting_change_interface>().install(change, owner);
}

double d23bs_round_significant(double value, int digits)
{
    // The format is built as the module always did, "%%.%dg" giving
    // "%.<n>g"; beyond 17 digits a double has nothing more to show.
    if (digits < 0)
        digits = 0;
    if (digits > 17)
        digits = 17;
    char format[16];
    std::snprintf(format, sizeof format, "%%.%dg", digits);
    char text[30];
    std::snprintf(text, sizeof text, format, value);
    return std::strtod(text, nullptr);
}
