#pragma once

// The geometry checks of the curve constructions give a code: 0 is a sound
// geometry; every other code is reported as a warning of the module and the
// construction fails. Codes are 16-bit: only the low 16 bits count.

#include "runtime/zor_types.h"

#include <cstdint>

struct D2con_geometry_message {
    int number;
    const char* text;
};

// The message of a code (number 0 and no text for code 0).
D2con_geometry_message d2con_geometry_check_message(int32_t code);
// True for code 0; otherwise reports the code's message and answers false.
zor_boolean d2con_report_geometry_check(int32_t code);
