#pragma once

// A value of any type together with the value node that types it, so that
// it can travel through one parameter or script group. The record owns the
// value; node and value always belong together: the value is one of the
// node (or both are none). Its script form is {node number, value}; it has
// no model-file form.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_value_data : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_value_data);
    Basic_value_data(const Basic_value_data&) = delete;

    zor_node_rec* node = nullptr;
    Zor_value* value = nullptr;
};
