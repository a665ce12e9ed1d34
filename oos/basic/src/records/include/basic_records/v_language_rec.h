#pragma once

// The language the user chooses for the user interface (a code or a name
// as the settings accept it); its dialog is a script form. Its record is
// the text.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "runtime/zor_dynstring.h"

class Basic_language_rec : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_language_rec);

    Zor_dynstring language;
    Zor_dynstring language2;
};
