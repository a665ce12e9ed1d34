// Setting-change hooks and significant digits.

#include "d23bs_core/s_setting_hooks.h"

#include <cstdio>
#include <cstdlib>

namespace {

void no_hook(zor_node_rec*) {}

D23bs_setting_hook units_hook = no_hook;
D23bs_setting_hook standard_hook = no_hook;

}  // namespace

void d23bs_set_units_changed_hook(D23bs_setting_hook hook) { units_hook = hook ? hook : no_hook; }
void d23bs_set_standard_changed_hook(D23bs_setting_hook hook) { standard_hook = hook ? hook : no_hook; }
void d23bs_units_changed(zor_node_rec* setting) { units_hook(setting); }
void d23bs_standard_changed(zor_node_rec* setting) { standard_hook(setting); }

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
