#pragma once

// The stroke fonts of the V3 drawing: a table of up to 100 fonts (the
// project's built-in "Helvetica" and "Courier" and every file of the font
// directory), text lengths, and texts drawn through the current device.
// A glyph is a program of 16-bit words in 1/1000 of the text height: its
// advance, then commands 1 move, 2 line, 3 and 5 arcs, 4 circle, ended by 0.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr int FONT_TABLE_SIZE = 100;
inline constexpr std::uint16_t FONT_NOT_FOUND = 0xFFFF;

enum class Font_script { latin, cyrillic, chinese };

// A font file's tables: n positions into m words (read big-endian).
struct font_tables {
    std::vector<std::int32_t> index;
    std::vector<std::int16_t> words;
};
// Checks and reads a font file's bytes: n and m against the size, every
// position inside the words. False with a reason when it cannot be used.
bool font_parse_file(std::span<const std::uint8_t> bytes, font_tables& out, std::string& reason);

// The table's first start: the built-in fonts (latin only) and the font
// directory `directory` (empty: "#/v3x/fonts", "fonts_cyrill" or
// "fonts_chinese"). False when the directory cannot be opened (the V3
// start-up then ends).
bool font_init(Font_script script, const std::string& directory = {});
// Empties the table (a new start).
void font_reset();
// 0 when the name exists; else its new index. A damaged file is
// registered without glyphs (it draws nothing) and reported.
int font_register_file(const std::string& name, const std::string& path);
std::uint16_t font_find(const std::string& name);
std::uint16_t font_select(const std::string& name);
std::uint16_t font_current();
int font_highest_index();
// The highest glyph number of a font, -1 without glyphs.
std::int32_t font_highest_glyph(int font);

// The text's length in units of the text height (current font).
double font_text_length(const char* text, int length);

// Draws through the current device's line, circle and arc operations
// (width 1); mode 0 normal, 1 to 3 mirrored; end receives the end point.
void font_draw_text_device(const char* text, int length, int x, int y, double c, double s, double h, double f1,
                           double f2, int width, int mode, int font, int end[2]);

// Puts the fonts' text operation into the plot devices (font_init does).
void font_install_plot_text();
