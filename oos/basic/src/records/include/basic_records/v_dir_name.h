#pragma once

// A directory name; its dialog is a small directory browser. Its record is
// the directory.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "runtime/zor_dynstring.h"

class Basic_dir_name : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_dir_name);
    void FORM(void* form) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    Zor_dynstring data{"."};
    bool normalise = false;
};
