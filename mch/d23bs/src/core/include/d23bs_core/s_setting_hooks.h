#pragma once

// What another module learns when the user switches the length unit or the
// drawing standard, and the reduction of a real to significant digits.

struct zor_node_rec;

// A hook takes the new setting: the field of the option "unit" or "std".
using D23bs_setting_hook = void (*)(zor_node_rec* setting);

// Installs a hook; none installs the default, which does nothing.
void d23bs_set_units_changed_hook(D23bs_setting_hook hook);
void d23bs_set_standard_changed_hook(D23bs_setting_hook hook);
// Called by the setting-switch actions once the setting changed.
void d23bs_units_changed(zor_node_rec* setting);
void d23bs_standard_changed(zor_node_rec* setting);

// The value printed with "%.<digits>g" and read back: the nearest decimal
// of that many significant digits (digits above 17 add nothing).
double d23bs_round_significant(double value, int digits);
