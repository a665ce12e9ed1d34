#pragma once

// A question with the labels of its confirming and its cancelling button;
// its dialog is a script form. Its record is the three texts.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "runtime/zor_dynstring.h"

class Basic_message_rec : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_message_rec);

    Zor_dynstring message;
    Zor_dynstring ok;
    Zor_dynstring cancel;
};
