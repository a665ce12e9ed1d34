#pragma once

// A double-precision number; its record is the 8-byte double.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_dreal : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_dreal);
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    double data = 0.0;
};
