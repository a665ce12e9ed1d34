#pragma once

// A pressed key combination (a key and a modifier index of the function
// key tables): the payload of the key event. A new one names no key (38).

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_key_seq_data : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_key_seq_data);

    int32_t key = 38;
    int32_t modifier = 0;
};
