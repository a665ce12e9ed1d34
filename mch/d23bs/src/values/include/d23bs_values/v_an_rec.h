#pragma once

// An angle in radians; scripts see it in degrees, its "data" and "norm"
// attributes in radians. Its record is the 8-byte double.

#include "d23bs_values/v_d23bs_value.h"
#include "basic_records/v_pattern.h"

class D23bs_an_rec : public D23bs_value {
public:
    BASIC_VALUE_CLASS(D23bs_an_rec);
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    double get_value() const { return value; }
    void set_value(double radians) { value = radians; }
    // The angle in degrees on the status line after the label ("a = " when
    // none), unless the display of numbers is off.
    void show_value(bool replace, const char* label = nullptr) const;

    double value = 0.0;
};
