#pragma once

// A free multi-line text entered in a dialog of its own; none until one is
// entered (an empty text confirmed is an empty text, not none).

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "runtime/zor_dynstring.h"

#include <optional>

class Basic_formstring : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_formstring);
    void FORM(void* form) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    std::optional<Zor_dynstring> text;
};
