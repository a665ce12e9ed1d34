#pragma once

// A list of texts kept as one text whose entries are separated by '|'.
// Its record is that text; a trailing '|' is dropped when it is read.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "file_io/loc_string_list.h"

class Basic_history : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_history);

    Zor_string_list entries{nullptr, '|'};
};
