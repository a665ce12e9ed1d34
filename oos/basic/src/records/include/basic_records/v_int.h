#pragma once

// An integer, typed into a text field as a script expression; its record
// is the 32-bit word.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

#include <cstdint>

class Basic_int : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_int);
    void* COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    int32_t data = 0;
};
