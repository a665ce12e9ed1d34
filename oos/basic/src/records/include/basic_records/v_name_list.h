#pragma once

// A name with a list of names; its dialog is a script form. Its record is
// the name alone.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "runtime/zor_dynstring.h"

#include <vector>

class Basic_name_list : public Basic_value {
public:
    struct Entry {
        Zor_dynstring text;
        Zor_object* object = nullptr;  // entries made here have none
    };

    BASIC_VALUE_CLASS(Basic_name_list);

    Zor_dynstring name;
    std::vector<Entry> names;
};
