#pragma once

// One untyped word that a command hands on to another; it has neither a
// script nor a model-file form.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_univ_ptr : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_univ_ptr);

    void* pointer = nullptr;
};
