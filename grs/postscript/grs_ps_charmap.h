#pragma once
// How each byte of a text is written with PostScript fonts.
#include <cstdint>

enum : int {
    ps_kind_text = 0,      // Thel / Tcou, chosen by the font
    ps_kind_symbol = -1,   // Symb
    ps_kind_bitmap = -2,   // BitSymb
    ps_kind_drawn = -3,    // AnalFont
    ps_kind_composite = 50 // overprinted pair, see grs_ps_composite
};

struct grs_ps_char {
    char token[8];
    int kind;
};

// The mapping of byte c; courier selects the Courier variants.
grs_ps_char grs_ps_map_char(uint8_t c, bool courier);

struct grs_ps_composite {
    char base;                 // base letter
    const char* second;        // overprinted glyph token
    int dx_div, dy_div;        // offsets F/div (0: none; negative: minus)
    int advance_div;           // advance F/div after the base, 0 none
    const char* width_token;   // token whose width later replays use
};

// The composite for byte c in that font; null when c is not one there.
const grs_ps_composite* grs_ps_find_composite(uint8_t c, bool courier);
