#pragma once

// The name of an output format (an output driver), a text value
// ("postscript" by default).

#include "d23bs_values/v_d23bs_value.h"
#include "basic_records/v_dynstring.h"

class D23bs_format_rec : public Basic_dynstring {
public:
    D23bs_format_rec();
    ~D23bs_format_rec() override;

    void COPY(const Zor_value* source, int flag) override;
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class* input) override;
    void* COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok) override;
    zor_node_rec* get_node() const override;
    static void register_class();
};
