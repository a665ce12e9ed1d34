#pragma once

// A reference to a schema node: the payload of the events that hide and
// show menus and object groups. Its script form is the node, or "NULL".

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_node_reference : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_node_reference);

    zor_node_rec* node = nullptr;
};
