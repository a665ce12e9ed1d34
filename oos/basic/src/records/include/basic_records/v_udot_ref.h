#pragma once

// The user-defined object type that a command parameter names, by its
// schema node; its script form is the node. It has no model-file form.
// "programmed_too" is one switch of the program, not of a record: while it
// is on, the selection form of a type also offers the programmed types.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_udot_ref : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_udot_ref);

    zor_node_rec* node = nullptr;
};

zor_boolean basic_udot_ref_programmed_too();
void basic_set_udot_ref_programmed_too(zor_boolean on);
