#pragma once

// A colour of the display's colour table as its 32-bit colour word (red,
// green and blue in the low three bytes, the kind in the top byte; a new
// colour is the undefined word 0x01000000). Colours set from components or
// names are snapped to the nearest numbered colour by the display side.
// Its record is the word.

#include "basic/v_basic_value.h"
#include "basic_records/v_pattern.h"

#include <cstdint>

class Basic_color : public Basic_value {
public:
    BASIC_POOLED_RECORDS;
    Basic_color();
    ~Basic_color() override;
    Basic_color& operator=(const Basic_color& other);

    void COPY(const Zor_value* source, int flag) override;
    zor_boolean READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason) override;
    void WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason) override;
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class* input) override;
    zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class* output) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;
    zor_node_rec* get_node() const override;
    bool operator==(const Zor_value& other) const override;

    void get_rgb(int* red, int* green, int* blue) const;
    // The first named colour whose snapped word is this colour's; none.
    const char* name() const;

    static void register_class();

    uint32_t data = 0x01000000u;
};

struct Basic_named_color {
    const char* name;
    int red, green, blue;
};
// The named colours, in the order in which names are matched.
extern const Basic_named_color basic_named_colors[11];
