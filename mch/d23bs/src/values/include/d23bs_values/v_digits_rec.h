#pragma once

// The number display setting: the decimal places (0..15, or 127: numbers
// are not shown) and whether trailing zeros are shown. Scripts give both as
// one number, the places plus 10 with trailing zeros. Its record is one
// byte of the flag and a 4-byte integer of the places.

#include "d23bs_values/v_d23bs_value.h"
#include "basic_records/v_pattern.h"

#include <cstdint>

class D23bs_digits_rec : public D23bs_value {
public:
    BASIC_VALUE_CLASS(D23bs_digits_rec);
    void* COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    bool get_zeros() const { return zeros != 0; }
    int32_t get_digits() const { return digits; }
    void set_zeros(uint8_t flag) { zeros = flag != 0 ? 1 : 0; }
    void set_digits(int8_t places) { digits = places; }
    // The packed script number.
    int32_t script_number() const;
    // Places that a record may hold: 0..15 and 127.
    static bool valid_places(int32_t places);

    uint8_t zeros = 0;
    int8_t digits = 3;
};
