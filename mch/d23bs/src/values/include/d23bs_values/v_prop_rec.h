#pragma once

// A proportion: a factor without unit. Its record is the 8-byte double.

#include "d23bs_values/v_d23bs_value.h"
#include "basic_records/v_pattern.h"

class D23bs_prop_rec : public D23bs_value {
public:
    BASIC_VALUE_CLASS(D23bs_prop_rec);
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    double get_prop() const { return value; }
    void set_value(double factor) { value = factor; }
    void show_value(bool replace, const char* label = nullptr) const;

    double value = 0.0;
};
