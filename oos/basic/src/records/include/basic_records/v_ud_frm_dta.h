#pragma once

// What the script forms of user definitions exchange with the events that
// change a definition: the definition (not owned), whether the change was
// made, and the nodes or the object concerned.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_ud_frm_dta : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_ud_frm_dta);

    Zor_value* definition = nullptr;
    bool event_ok = false;
    zor_node_rec* node = nullptr;
    zor_node_rec* node2 = nullptr;
    Zor_object* object = nullptr;
};
