// The monochrome pixel form of picture values: rows of characters (one a
// pixel) or of hexadecimal digits (four pixels each), and the packed bits
// behind them (ceil(width / 8) bytes a row, bit 0 the leftmost pixel).
#include "forms/forms_shapes.h"
#include "runtime/zor_version.h"

#include <cstddef>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// From this length on a first row is one character a pixel.
constexpr std::size_t character_row_length = 20;

// Only digits and capital A to F carry a value. Any other character, lower-case letters included,
// counts as 0 and raises no error.
int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

// Hexadecimal digits have the leftmost pixel in the highest bit, the packed form has it in bit 0.
// Mirroring a byte converts either way: 0xA1 becomes 0x85, and 0x85 becomes 0xA1 again.
uint8_t reversed(uint8_t b)
{
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        if ((b & (1u << i)) != 0)
            r = static_cast<uint8_t>(r | (0x80u >> i));
    return r;
}

// Rounds up to whole bytes: a width of 8 gives 1, a width of 10 gives (10 + 7) / 8 = 2.
std::size_t row_bytes(int width) { return (static_cast<std::size_t>(width) + 7) / 8; }

} // namespace

std::vector<uint8_t> for_make_monochrome_bits(int width, int height, const std::vector<std::string>& rows,
                                              bool hexadecimal)
{
    // Must come before the sizes are cast to unsigned, where a negative number would turn into a
    // huge one.
    if (width <= 0 || height <= 0)
        return {};
    const std::size_t stride = row_bytes(width);
    // All pixels start clear, so short or missing rows need no filling. Rows beyond the height are
    // ignored by the loop.
    std::vector<uint8_t> bits(stride * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height && static_cast<std::size_t>(y) < rows.size(); ++y) {
        const std::string& row = rows[static_cast<std::size_t>(y)];
        uint8_t* out = bits.data() + stride * static_cast<std::size_t>(y);
        if (!hexadecimal) {
            // Any character but a space or '0' sets its pixel. Character 9 of a row lands in byte
            // 1, bit 1. Characters past the width are dropped.
            for (std::size_t j = 0; j < static_cast<std::size_t>(width) && j < row.size(); ++j)
                if (row[j] != ' ' && row[j] != '0')
                    out[j / 8] = static_cast<uint8_t>(out[j / 8] | (1u << (j % 8)));
            continue;
        }
        // Two digits a byte, the first the high one; a missing last digit
        // leaves the last four pixels clear.
        for (std::size_t k = 0; k < stride && 2 * k < row.size(); ++k) {
            // The digits "A1" give 16 * 10 + 1 = 0xA1, mirrored to 0x85, which sets pixels 0, 2
            // and 7. A lone "F" is read as 0xF0 and sets pixels 0 to 3.
            const int high = hex_value(row[2 * k]);
            const int low = 2 * k + 1 < row.size() ? hex_value(row[2 * k + 1]) : 0;
            out[k] = reversed(static_cast<uint8_t>(16 * high + low));
        }
    }
    return bits;
}

// Accepts a group of rows, with or without a leading width and height. The three outputs are
// written only on success, so a caller's values survive a false return.
bool for_read_monochrome_pixels(const Kex_symbol_rec* value, int* width, int* height, std::vector<uint8_t>* bits)
{
    if (value == nullptr)
        return false;
    value = value->deref();
    element_pointer at = nullptr;
    if (!kex_init_group_read(value) || !kex_group_get_first(value, &at))
        return false;
    int given_width = -1;
    // Without leading numbers every element is a row, so the group's length is the height.
    int rows_count = kex_group_length(value);
    if (kex_read_integer(at, &given_width)) {
        // A leading integer is the width and must be followed by an integer height and at least
        // one more element.
        if (!kex_group_next(&at) || !kex_read_integer(at, &rows_count) || !kex_group_next(&at))
            return false;
    } else {
        // Restores the mark for "no width given", whatever the failed read did to the variable.
        given_width = -1;
    }
    if (rows_count <= 0)
        return false;
    std::vector<std::string> rows;
    for (int i = 0; i < rows_count; ++i) {
        const char* text = kex_get_string_readonly(at);
        if (at == nullptr || text == nullptr)
            return false;
        rows.emplace_back(text);
        const bool more = kex_group_next(&at);
        // There must be a next element after every row but the last. With a height of 3 the
        // expected answers are true, true, false; a group of two rows fails at the second.
        if (more != (i + 1 < rows_count))
            return false; // too few or too many elements
    }
    // The first row alone decides the form for all rows. With 19 characters it is hexadecimal and
    // 76 pixels wide; with 20 it is one character a pixel and 20 wide.
    const std::size_t n = rows.front().size();
    const bool hexadecimal = n < character_row_length;
    const int pixels = static_cast<int>(hexadecimal ? 4 * n : n);
    // A given width is only a check and must match exactly: six hexadecimal digits need a width of
    // 24. An empty first row gives 0 pixels and is refused.
    if (pixels <= 0 || (given_width >= 0 && pixels != given_width))
        return false;
    *width = pixels;
    *height = rows_count;
    *bits = for_make_monochrome_bits(pixels, rows_count, rows, hexadecimal);
    return true;
}

// Writes width, height and then one string a row, the order in which for_read_monochrome_pixels
// takes a group with leading numbers.
void for_write_monochrome_pixels(int width, int height, bool characters, const std::vector<uint8_t>& bits,
                                 Kex_symbol_rec* result)
{
    kex_init_group_return(result);
    Kex_symbol_rec cell;
    cell.set_integer(width);
    kex_store_group_symbol(result, &cell);
    cell.set_integer(height);
    kex_store_group_symbol(result, &cell);
    const std::size_t stride = row_bytes(width);
    static const char digits[] = "0123456789ABCDEF";
    for (int y = 0; y < height; ++y) {
        std::string row;
        const std::size_t start = stride * static_cast<std::size_t>(y);
        for (std::size_t k = 0; k < stride; ++k) {
            // Bytes beyond the end of bits count as clear, so a short vector still yields all the
            // rows.
            const uint8_t byte = start + k < bits.size() ? bits[start + k] : 0;
            if (characters) {
                // Stops at the width inside the last byte: with 10 pixels the second byte adds
                // only two characters.
                for (int j = 0; j < 8 && static_cast<int>(8 * k) + j < width; ++j)
                    row += (byte & (1u << j)) != 0 ? '1' : ' ';
            } else {
                // The hexadecimal form writes whole bytes, two digits each with the high one
                // first, so a row 10 pixels wide becomes four digits.
                const uint8_t r = reversed(byte);
                row += digits[r >> 4];
                row += digits[r & 15];
            }
        }
        cell.set_string(row.c_str());
        kex_store_group_symbol(result, &cell);
    }
}
