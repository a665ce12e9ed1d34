/*
 * Base answers of the settings interface, and access to the implementation in use. Installing and
 * asking go through the same interface slot, and the unit factor functions ask it anew on every
 * call instead of keeping a reference.
 */
#include "d23bs_values/s_settings.h"

D23bs_settings_interface::~D23bs_settings_interface() = default;

int32_t D23bs_settings_interface::current_digits() { return digits; }
bool D23bs_settings_interface::current_zeros() { return zeros; }
double D23bs_settings_interface::current_unit_factor() { return unit_factor; }
double D23bs_settings_interface::model_unit_factor() { return model_factor; }
// The base version drops the message.
void D23bs_settings_interface::show_status(const char*, bool) {}

D23bs_settings_interface& d23bs_settings()
{
    return zor_interface_slot<D23bs_settings_interface>().get();
}

D23bs_settings_interface* d23bs_install_settings(D23bs_settings_interface* settings, const char* owner)
{
    return zor_interface_slot<D23bs_settings_interface>().install(settings, owner);
}

double d23bs_current_unit_factor()
{
    return d23bs_settings().current_unit_factor();
}

double d23bs_model_unit_factor()
{
    return d23bs_settings().model_unit_factor();
}
