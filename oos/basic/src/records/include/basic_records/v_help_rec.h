#pragma once

// What help is asked for: the index, the table of contents, the
// documentation, or the page of one or two schema nodes (an action and one
// of its parameters): the payload of the help event.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_help_rec : public Basic_value {
public:
    enum Kind : int32_t { on_index = 0, on_item = 1, none = 2, on_toc = 3, on_documentation = 4 };

    BASIC_VALUE_CLASS(Basic_help_rec);

    int32_t kind = none;
    zor_node_rec* node = nullptr;
    zor_node_rec* node2 = nullptr;
};
