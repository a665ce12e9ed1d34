#pragma once

// How a closed area is filled: the hatch kind ("hatch_no", "hatch_single",
// "hatch_cross") and whether the area hides what lies below it. Its record
// is one byte of the hidden flag and a 4-byte integer of the kind.

#include "d23bs_values/v_d23bs_value.h"
#include "basic_records/v_pattern.h"

#include <cstdint>

class D23bs_fillstyle_rec : public D23bs_value {
public:
    BASIC_VALUE_CLASS(D23bs_fillstyle_rec);
    void* COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    enum : int32_t { hatch_no = 0, hatch_single = 1, hatch_cross = 2 };

    bool get_hidden() const { return hidden != 0; }
    int32_t get_hatch() const { return hatch; }
    void set_hidden(uint8_t flag) { hidden = flag != 0 ? 1 : 0; }
    void set_hatch(int32_t kind) { hatch = kind; }
    // The name of the kind; "hatch_undefined" outside 0..2.
    static const char* hatch_name(int32_t kind);
    const char* hatch_name() const { return hatch_name(hatch); }
    // Sets the kind of that name and answers true; any other text changes
    // nothing.
    bool set_hatch_by_name(const char* name);

    uint8_t hidden = 0;
    int32_t hatch = hatch_single;
};
