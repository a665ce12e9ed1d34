#pragma once

// A flag with the label that its script form shows beside it. Its record
// is one byte, 0 or 1.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "runtime/zor_dynstring.h"

class Basic_boolean : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_boolean);
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    // Calls the callback with the value as it is and with its flag
    // inverted; the flag is as it was afterwards. Parameters that list the
    // alternatives of a choice use it.
    using Traverse_callback = void (*)(void* argument, Basic_boolean* value, void* data);
    static void traverse_both_values(void* argument, Basic_boolean* value, Traverse_callback callback, void* data);

    bool data = false;
    bool no_checkbox = false;
    Zor_dynstring text;
};
