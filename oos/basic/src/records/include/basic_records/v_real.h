#pragma once

// A single-precision number for value parameters that the user types in.
// A number beyond the single-precision range is stored as the largest
// one with its sign and refused. Its record is the 4-byte single.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_real : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_real);
    void* COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    // Stores the number narrowed; false (and the largest single with the
    // number's sign stored) beyond the range.
    zor_boolean set(double number);

    float value = 0.0f;
};
