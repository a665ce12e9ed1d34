#pragma once

// The settings the module's records read while they show and convert
// numbers: the digits setting in force (places and trailing zeros), the
// length unit in force and the status line. The application object
// installs its own side, which looks at the options "digits" and "unit" of
// the running script and of the active model; the default side is the
// module state below, which a program may set directly.

#include "runtime/zor_interfaces.h"

#include <cstdint>

// The factors from millimetres to the two length units.
constexpr double d23bs_mm_factor = 1.0;
constexpr double d23bs_inch_factor = 0.03937007874015748;

class D23bs_settings_interface {
public:
    static constexpr const char* interface_name = "d23bs settings";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~D23bs_settings_interface();

    // The places (0..15, or 127: numbers are not shown) and the
    // trailing-zeros flag of the digits setting in force.
    virtual int32_t current_digits();
    virtual bool current_zeros();
    // The unit factor in force (the running script's option, else the
    // model's), and the model's own.
    virtual double current_unit_factor();
    virtual double model_unit_factor();
    // A text for the status line: replacing it, or appended to it. Without a
    // display nothing is shown.
    virtual void show_status(const char* text, bool replace);

    // The module state that the default side answers.
    int32_t digits = 3;
    bool zeros = false;
    double unit_factor = d23bs_mm_factor;
    double model_factor = d23bs_mm_factor;
};

// The side in force, and installing one (null puts the module state back;
// answers the one installed before; the caller keeps ownership).
D23bs_settings_interface& d23bs_settings();
D23bs_settings_interface* d23bs_install_settings(D23bs_settings_interface* settings, const char* owner);

double d23bs_current_unit_factor();
double d23bs_model_unit_factor();
