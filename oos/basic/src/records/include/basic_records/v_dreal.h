#pragma once

// A double-precision number; its record is the 8-byte double.

#include "basic/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_dreal : public Basic_value {
public:
    BASIC_POOLED_RECORDS;
    Basic_dreal();
    ~Basic_dreal() override;
    Basic_dreal& operator=(const Basic_dreal& other);

    void COPY(const Zor_value* source, int flag) override;
    zor_boolean READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason) override;
    void WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason) override;
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class* input) override;
    zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class* output) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;
    zor_node_rec* get_node() const override;
    bool operator==(const Zor_value& other) const override;

    static void register_class();

    double data = 0.0;
};
