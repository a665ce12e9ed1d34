#pragma once

// The name of a text font, a text value ("Helvetica" by default). In the
// data context a script may give a font number 0..4 instead of the name. A
// name that the output drivers' font list lacks is kept and reported
// ("Font  %s  not found. Helvetica used").

#include "d23bs_values/v_d23bs_value.h"
#include "basic_records/v_dynstring.h"

class D23bs_font_rec : public Basic_dynstring {
public:
    D23bs_font_rec();
    ~D23bs_font_rec() override;

    void COPY(const Zor_value* source, int flag) override;
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class* input) override;
    zor_boolean READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason) override;
    void* COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok) override;
    zor_node_rec* get_node() const override;
    static void register_class();

    // The font name of a font number; none outside 0..4.
    static const char* font_of_number(int32_t number);
    // True when the output drivers' font list has a font of that name.
    static bool font_known(const char* name);
};
