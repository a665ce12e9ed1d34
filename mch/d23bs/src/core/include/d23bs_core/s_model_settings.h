#pragma once

// The settings side that the module's application object installs: the
// digits and the length unit in force come from the options of the two
// switches ("switch_digits" digits, "switch_units" unit). While a user
// script runs, its own setting of the option counts first; otherwise the
// setting for the model of the active basket; otherwise the defaults
// (3 places without trailing zeros, millimetres). The model unit factor
// asks the model alone. The status line stays the default's (nothing
// without a display); the display side derives from this class to show it.

#include "d23bs_values/s_settings.h"

struct zor_node_rec;

class D23bs_model_settings : public D23bs_settings_interface {
public:
    int32_t current_digits() override;
    bool current_zeros() override;
    double current_unit_factor() override;
    double model_unit_factor() override;
};

// The factor of a field of the enumeration "unit" (its conversion): 1 for
// "mm" and for no field.
double d23bs_unit_factor_of(zor_node_rec* field);

// Installs the module's side (INIT) unless a side of this kind (the
// display's) is in force already.
void d23bs_install_model_settings();
