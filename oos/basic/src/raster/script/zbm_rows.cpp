#include "raster/zor_bitmap.h"

#include <cctype>

// Row strings: one character a pixel ("1" black, blank white) or two
// hexadecimal digits for each eight pixels, each digit four pixels, its
// most significant bit first.

namespace {

constexpr std::size_t char_notation_length = 20;

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const int lower = std::tolower(static_cast<unsigned char>(c));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

bool all_hex(const std::string& row)
{
    for (char c : row)
        if (hex_digit(c) < 0)
            return false;
    return true;
}

// Hexadecimal text whose bits beyond the width are all clear, as the
// writer makes it.
bool hex_with_clear_padding(const std::string& row, std::size_t width)
{
    if (!all_hex(row))
        return false;
    for (std::size_t i = 0; i < row.size(); ++i)
        for (std::size_t k = 0; k < 4; ++k)
            if (i * 4 + k >= width && (hex_digit(row[i]) & (8 >> k)))
                return false;
    return true;
}

}  // namespace

std::vector<std::string> zbm_write_row_strings(int w, int h, const uint8_t* bits, zor_boolean pixel_chars)
{
    std::vector<std::string> rows;
    const std::size_t row_bytes = static_cast<std::size_t>((w + 7) / 8);
    static constexpr char digits[] = "0123456789ABCDEF";
    for (std::size_t y = 0; y < static_cast<std::size_t>(h); ++y) {
        std::string row;
        auto black = [&](std::size_t x) { return (bits[y * row_bytes + x / 8] >> (x % 8)) & 1; };
        if (pixel_chars) {
            for (std::size_t x = 0; x < static_cast<std::size_t>(w); ++x)
                row.push_back(black(x) ? '1' : ' ');
        } else {
            for (std::size_t x = 0; x < static_cast<std::size_t>(w); x += 4) {
                int digit = 0;
                for (std::size_t k = 0; k < 4; ++k)
                    if (x + k < static_cast<std::size_t>(w) && black(x + k))
                        digit |= 8 >> k;
                row.push_back(digits[digit]);
            }
            if (row.size() % 2)
                row.push_back('0');  // the last group of eight is filled with white
        }
        rows.push_back(row);
    }
    return rows;
}

bool zbm_read_row_strings(const std::vector<std::string>& rows, int width, int* w_out, std::vector<uint8_t>* bits)
{
    if (rows.empty() || rows[0].empty())
        return false;
    const std::size_t first = rows[0].size();
    // The notation: with a width given, the one whose length fits it, so
    // that what the writer wrote reads back; otherwise by the first row's
    // length, and a row that is no hexadecimal text is one character a pixel.
    bool chars;
    int w;
    if (width > 0) {
        const std::size_t hex_length = static_cast<std::size_t>((width + 7) / 8 * 2);
        const bool fits_chars = first == static_cast<std::size_t>(width);
        const bool fits_hex = first == hex_length && hex_with_clear_padding(rows[0], static_cast<std::size_t>(width));
        if (!fits_chars && !fits_hex)
            return false;
        // Both fit only at width 2 ("11" is two black pixels or the
        // digits 1 and 1): the writer's hexadecimal rows leave the padding
        // clear, so text that sets padding bits is one character a pixel.
        chars = fits_chars && (!fits_hex || first >= char_notation_length);
        w = width;
    } else {
        chars = first >= char_notation_length || !all_hex(rows[0]);
        if (first > static_cast<std::size_t>(Zor_bitmap::max_pixels))
            return false;
        w = static_cast<int>(chars ? first : first * 4);
    }
    std::size_t bytes = 0;
    if (!zbm_checked_data_size(w, static_cast<int64_t>(rows.size()), 1, &bytes))
        return false;
    const std::size_t row_bytes = static_cast<std::size_t>((w + 7) / 8);
    bits->assign(bytes, 0);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        const std::string& row = rows[y];
        auto set = [&](std::size_t x) { (*bits)[y * row_bytes + x / 8] = static_cast<uint8_t>((*bits)[y * row_bytes + x / 8] | 1u << (x % 8)); };
        if (chars) {
            if (row.size() != static_cast<std::size_t>(w))
                return false;
            for (std::size_t x = 0; x < row.size(); ++x)
                if (row[x] != ' ' && row[x] != '0')
                    set(x);
        } else {
            if (row.size() != first || !all_hex(row))
                return false;
            for (std::size_t i = 0; i < row.size(); ++i) {
                const int digit = hex_digit(row[i]);
                for (std::size_t k = 0; k < 4; ++k)
                    if ((digit & (8 >> k)) && i * 4 + k < static_cast<std::size_t>(w))
                        set(i * 4 + k);
            }
        }
    }
    *w_out = w;
    return true;
}
