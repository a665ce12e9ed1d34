#pragma once

// A record of three words that no operation reads; it is only copied.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

#include <cstdint>

class Basic_par_reference : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_par_reference);

    int32_t words[3] = {};
};
