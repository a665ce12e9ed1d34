#pragma once

// The name of a colour scheme: the payload of the event that chooses one
// (its dialog is a script form). Its record is the name.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "runtime/zor_dynstring.h"

class Basic_scheme_rec : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_scheme_rec);

    Zor_dynstring name;
};
