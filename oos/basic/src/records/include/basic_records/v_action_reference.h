#pragma once

// A reference to an action of the model; it carries the pointer through
// COPY and has no script or file form.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_action_reference : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_action_reference);

    Zor_action* action = nullptr;
};
