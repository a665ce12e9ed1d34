#pragma once

// A text of at most 31 characters kept in the value itself. Longer texts
// from scripts and forms are cut; a stored text that does not fit is a
// failed read.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_shortstring : public Basic_value {
public:
    static constexpr int size = 32;

    BASIC_VALUE_CLASS(Basic_shortstring);
    void* COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    // Takes the first 31 characters.
    void set(const char* text_in);

    char text[size] = {};
};

// Copies at most size - 1 characters and the NUL.
void basic_copy_text(char* target, int size, const char* text);
