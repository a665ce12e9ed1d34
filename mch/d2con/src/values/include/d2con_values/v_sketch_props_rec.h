#pragma once

// The sketch properties of the module: four switches and a number, which
// the sketch input reads from the properties in force. Reading a script
// value makes the record the properties in force.
//
// File form: the four switches (a byte each), the number (4 bytes).

#include "d2con_values/v_d2con_value.h"
#include "basic_records/v_pattern.h"

#include <cstdint>

class D2con_sketch_props_rec : public D2con_value {
public:
    BASIC_VALUE_CLASS(D2con_sketch_props_rec);

    // Stored as read from a file: any byte other than 0 is on.
    uint8_t option1 = 0;
    uint8_t option2 = 0;
    uint8_t option3 = 0;
    uint8_t option4 = 1;
    int32_t number = 200;
};

// The sketch properties a script set go to the module's globals
// (d2con_values/s_hooks.h).
