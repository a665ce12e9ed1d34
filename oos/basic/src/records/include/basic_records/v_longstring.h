#pragma once

// A text of at most 255 characters in a fixed array: the value of the
// module's text event. Longer texts are cut; a stored text that does not
// fit is a failed read.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_longstring : public Basic_value {
public:
    static constexpr int size = 256;

    BASIC_VALUE_CLASS(Basic_longstring);
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    char text[size] = {};
};
