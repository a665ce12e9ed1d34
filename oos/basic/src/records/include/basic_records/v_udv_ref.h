#pragma once

// The user-defined value type that a command parameter names, by its
// schema node; its script form is the node. It has no model-file form.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_udv_ref : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_udv_ref);

    zor_node_rec* node = nullptr;
};
