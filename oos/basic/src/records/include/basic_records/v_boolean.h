#pragma once

// A flag with the label that its script form shows beside it. Its record
// is one byte, 0 or 1.

#include "basic/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "runtime/zor_dynstring.h"

class Basic_boolean : public Basic_value {
public:
    BASIC_POOLED_RECORDS;
    Basic_boolean();
    ~Basic_boolean() override;
    Basic_boolean& operator=(const Basic_boolean& other);

    void COPY(const Zor_value* source, int flag) override;
    zor_boolean READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason) override;
    void WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason) override;
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class* input) override;
    zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class* output) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;
    zor_node_rec* get_node() const override;
    bool operator==(const Zor_value& other) const override;

    // Calls the callback with the value as it is and with its flag
    // inverted; the flag is as it was afterwards. Parameters that list the
    // alternatives of a choice use it.
    using Traverse_callback = void (*)(void* argument, Basic_boolean* value, void* data);
    static void traverse_both_values(void* argument, Basic_boolean* value, Traverse_callback callback, void* data);

    static void register_class();

    bool data = false;
    bool no_checkbox = false;
    Zor_dynstring text;
};
