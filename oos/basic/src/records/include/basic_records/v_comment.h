#pragma once

// The comment a user enters when a model is saved (for its file history),
// or a general comment with its own label; its dialog part shows the
// file's history beside the field. Its record is the text.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "runtime/zor_dynstring.h"

class Basic_comment : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_comment);
    explicit Basic_comment(const char* text);
    void* COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok) override;

    Zor_dynstring data;
    Zor_dynstring label;
    bool general = false;
    Zor_dynstring title;
};
