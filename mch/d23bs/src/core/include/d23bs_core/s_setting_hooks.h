#pragma once

// What another module learns when the user switches the length unit or the
// drawing standard, and the reduction of a real to significant digits.
//
// The module above that keeps something of the unit (the drawing module's
// measure factor) installs its side once at its start-up; the base learns
// nothing, which is a program without such a module.

#include "runtime/zor_interfaces.h"

struct zor_node_rec;

class D23bs_setting_change_interface {
public:
    static constexpr const char* interface_name = "d23bs setting change";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~D23bs_setting_change_interface() = default;
    // Called by the switch actions once the setting changed and the model
    // was refreshed, with the new setting: the field of the option "unit"
    // or "std".
    virtual void units_changed(zor_node_rec* /*unit*/) {}
    virtual void standard_changed(zor_node_rec* /*standard*/) {}
};
D23bs_setting_change_interface& d23bs_setting_change();
// Null puts the base back; answers the one installed before.
D23bs_setting_change_interface* d23bs_install_setting_change(D23bs_setting_change_interface* change,
                                                             const char* owner);

// The value printed with "%.<digits>g" and read back: the nearest decimal
// of that many significant digits (digits above 17 add nothing).
double d23bs_round_significant(double value, int digits);
