#pragma once

// The class of the value node "symbolic_name". The module's start-up gives
// that node the factory of the file name, so values made for it are file
// names; this class has no data and matters only for a value made with its
// own constructor. Two of them are equal: there is nothing to compare.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_symbolic_name : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_symbolic_name);
    void* COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;
};
