// Character mapping tables of the PostScript text output (data).
#include "grs_ps_charmap.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {
struct octal_entry {
    uint8_t byte;
    uint16_t code;  // octal digits as written, e.g. 0351
};

constexpr octal_entry text_octal[] = {
    {29, 0351},  {161, 0241}, {162, 0242}, {163, 0243}, {164, 0250}, {165, 0245}, {167, 0247},
    {168, 0310}, {170, 0343}, {171, 0253}, {173, 0261}, {180, 0302}, {182, 0266}, {183, 0267},
    {184, 0270}, {187, 0273}, {191, 0277}, {192, 0323}, {193, 0320}, {194, 0321}, {195, 0325},
    {196, 0322}, {197, 0324}, {199, 0326}, {200, 0332}, {201, 0327}, {202, 0330}, {203, 0331},
    {204, 0336}, {205, 0333}, {206, 0334}, {207, 0335}, {209, 0337}, {210, 0345}, {211, 0340},
    {212, 0342}, {213, 0346}, {214, 0344}, {216, 0351}, {217, 0357}, {218, 0354}, {219, 0355},
    {220, 0356}, {223, 0373}, {224, 0367}, {225, 0363}, {226, 0364}, {227, 0375}, {228, 0366},
    {229, 0374}, {231, 0376}, {232, 0201}, {233, 0377}, {234, 0177}, {235, 0200}, {236, 0205},
    {237, 0202}, {238, 0203}, {239, 0204}, {241, 0206}, {242, 0212}, {243, 0207}, {244, 0210},
    {245, 0213}, {246, 0211}, {248, 0371}, {249, 0220}, {250, 0215}, {251, 0216}, {252, 0217},
    {255, 0221},
};

constexpr octal_entry symbol_octal[] = {
    {1, 0255},   {2, 0257},   {3, 0254},   {4, 0256},   {25, 0273},  {27, 0136},
    {30, 0260},  {176, 0260}, {31, 0261},  {177, 0261}, {169, 0343}, {174, 0342},
    {181, 0155},
};

struct letter_entry {
    uint8_t byte;
    char letter;
};

constexpr letter_entry drawn_letters[] = {
    {6, 'e'},   {7, 'f'},   {11, 'g'},  {178, 'h'}, {179, 'i'}, {185, 'j'}, {186, 'k'},
    {188, 'l'}, {189, 'm'}, {190, 'n'}, {215, 'p'}, {222, 'r'}, {254, 'u'},
};

constexpr letter_entry bitmap_letters[] = {
    {9, 'c'}, {24, 'e'}, {127, 'f'}, {166, 'g'}, {172, 'h'}, {175, 'i'}, {247, 'z'},
};

constexpr uint8_t blank_bytes[] = {5, 8, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 26, 28};

// The format pads to three digits, so that a digit following in the text is not read as part of
// the escape: 0136 gives \136. With its terminator this takes five of the token's eight bytes.
grs_ps_char octal(uint16_t code, int kind)
{
    grs_ps_char c{};
    std::snprintf(c.token, sizeof c.token, "\\%03o", static_cast<unsigned>(code));
    c.kind = kind;
    return c;
}

grs_ps_char letter(char l, int kind)
{
    grs_ps_char c{};
    c.token[0] = l;
    c.kind = kind;
    return c;
}

using table = std::array<grs_ps_char, 256>;

// Fills the table in layers, a later step replacing an earlier one for the same byte: blanks
// everywhere, then printable ASCII, then the special lists, and last the bytes that depend on the
// font. Moving the blank fill down would wipe out the mappings.
table build(bool courier)
{
    table t{};
    for (auto& e : t) e = letter(' ', ps_kind_text);  // unmapped bytes become blanks
    for (int c = 32; c <= 126; ++c) {
        // These three have a meaning inside a PostScript string and need the backslash. The rest
        // of the token is zero, which terminates it.
        if (c == '(' || c == ')' || c == '\\') {
            t[c] = grs_ps_char{{'\\', static_cast<char>(c)}, ps_kind_text};
        } else {
            t[c] = letter(static_cast<char>(c), ps_kind_text);
        }
    }
    for (uint8_t b : blank_bytes) t[b] = letter(' ', ps_kind_text);
    for (const auto& e : text_octal) t[e.byte] = octal(e.code, ps_kind_text);
    for (const auto& e : symbol_octal) t[e.byte] = octal(e.code, ps_kind_symbol);
    for (const auto& e : drawn_letters) t[e.byte] = letter(e.letter, ps_kind_drawn);
    for (const auto& e : bitmap_letters) t[e.byte] = letter(e.letter, ps_kind_bitmap);
    if (!courier) {
        t[198] = octal(0341, ps_kind_text);
        t[230] = octal(0361, ps_kind_text);
        t[208] = letter('o', ps_kind_drawn);
    } else {
        // Only the kind changes. The token no longer matters, because font() hands composite bytes
        // to write_composite(), which takes its glyphs from the composite tables.
        t[198].kind = t[230].kind = t[208].kind = ps_kind_composite;
    }
    // Composites in both fonts. A byte marked this way needs an entry in grs_ps_find_composite()
    // for the same font; without one write_composite() returns early and the character is left
    // out.
    t[221].kind = t[240].kind = t[253].kind = ps_kind_composite;
    return t;
}

// Offsets are the font size divided by these numbers, cut to whole units: at size 30 the second
// glyph of byte 221 moves 5 right and 6 up. The order of rows is fixed by the indices in
// grs_ps_find_composite().
const grs_ps_composite helvetica_composites[] = {
    {'Y', "\\302", 6, 5, 0, "Y"},    // 221
    {'a', "\\317", 10, 0, 0, "a"},   // 240
    {'y', "\\302", 10, 0, 0, "y"},   // 253
};

// A negative divisor shifts backwards: at size 30, byte 208 moves its second glyph by -5 and, as
// 7.5 is cut, 7 up. Byte 198 adds 10 after its base letter.
const grs_ps_composite courier_composites[] = {
    {'A', "E", 3, 0, 3, "W."},       // 198
    {'D', ".", -6, 4, 0, "Y"},       // 208
    {'Y', "\\302", 0, 7, 0, "Y"},    // 221
    {'a', "e", 3, 0, 3, "W."},       // 230
    {'a', "\\317", 0, 0, 0, "a"},    // 240
    {'y', "\\302", 0, 0, 0, "y"},    // 253
};
}  // namespace

// Both tables are built on the first call, whichever font is asked for, and kept from then on.
grs_ps_char grs_ps_map_char(uint8_t c, bool courier)
{
    static const table helvetica = build(false);
    static const table courier_table = build(true);
    return courier ? courier_table[c] : helvetica[c];
}

const grs_ps_composite* grs_ps_find_composite(uint8_t c, bool courier)
{
    if (!courier) {
        switch (c) {
        case 221: return &helvetica_composites[0];
        case 240: return &helvetica_composites[1];
        case 253: return &helvetica_composites[2];
        default: return nullptr;
        }
    }
    switch (c) {
    case 198: return &courier_composites[0];
    case 208: return &courier_composites[1];
    case 221: return &courier_composites[2];
    case 230: return &courier_composites[3];
    case 240: return &courier_composites[4];
    case 253: return &courier_composites[5];
    default: return nullptr;
    }
}
