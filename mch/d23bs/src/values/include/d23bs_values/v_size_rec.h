#pragma once

// A paper size: a DIN A sheet (A0 to A5), an ANSI sheet of the 8.5 x 11 or
// the 9 x 12 inch series (sizes A to E), upright or turned, or a free size
// of its own width and height in millimetres. The plot commands take it as
// the sheet of their output.
//
// Codes: 0-5 DIN A portrait, 10-15 landscape; 20-24 / 30-34 the 8.5 x 11
// series; 40-44 / 50-54 the 9 x 12 series; a negative code is a free size
// (written as -1); any other code (127: invalid) has no size at all.
// Its record is the code (4-byte integer), the width and the height
// (8-byte reals) of the size.

#include "d23bs_values/v_d23bs_value.h"
#include "basic_records/v_pattern.h"

#include <cstdint>
#include <string>

class D23bs_size_rec : public D23bs_value {
public:
    BASIC_VALUE_CLASS(D23bs_size_rec);
    void* COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    static constexpr int8_t free_code = -1;
    static constexpr int8_t invalid_code = 127;

    // What a code stands for. System 0 is the free size, 1 DIN A, 2 and 3
    // the two ANSI series, -1 a code outside the table.
    struct Decoded {
        int system;
        char size_char;
        bool portrait;
        double width;
        double height;
    };
    Decoded decode() const;
    // True for the codes of the table and the free sizes.
    static bool known_code(int32_t code);

    int8_t get_code() const { return code; }
    void set_code(int8_t value) { code = value; }
    double get_width() const { return decode().width; }
    double get_height() const { return decode().height; }
    void set_free_width(double mm) { free_width = mm; }
    void set_free_height(double mm) { free_height = mm; }

    // The size name ("din_a4_portrait", "ansi_c_9x12", "size_free"; codes
    // outside the table "size_invalid"), and the code of a name.
    std::string name() const;
    void set_from_name(const char* name);
    // The first character selects the size in the current system, always
    // upright; another character, or any while the size is free, gives the
    // free size.
    void set_size_char(const char* text);
    // A standard size turns to the orientation asked; others stay.
    void set_portrait(bool portrait);
    // A free dimension; a standard size becomes free with the other
    // dimension 0.
    void set_width(double mm);
    void set_height(double mm);

    int8_t code = 4;
    double free_height = 297.0;
    double free_width = 210.0;
};
