#pragma once

#include "v3_font/v3_font.h"

class grs_font_rec;

struct font_entry {
    std::string name;
    font_tables tables;
    const grs_font_rec* builtin = nullptr;
    std::int32_t highest = -1;
    // The words from the glyph's advance to the end of the font's words;
    // empty when the font has no such glyph.
    std::span<const std::int16_t> program(std::int32_t code) const;
};

const font_entry* font_entry_at(int font);
bool font_chinese_mode();
