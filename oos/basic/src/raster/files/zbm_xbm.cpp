/*
 * Converts between X11 bitmap text and 8-bit images of two colours. Reading takes the size from
 * the first two lines after any leading comments, then turns the hexadecimal values after the
 * opening brace into pixels, eight to a value with the lowest bit leftmost. Writing makes a black
 * and white copy and prints it with the same bit order. The file methods add loading, saving and
 * the name used for the identifiers.
 */
#include "raster/zor_bitmap.h"

#include "colour/zbm_colour_services.h"
#include "files/zbm_bytes.h"

#include "runtime/mes_print.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// The decimal number that ends a line (0 when the line ends in no digit).
int64_t number_at_line_end(const std::string& line)
{
    // Walks back over the digits at the end: "#define logo_width 16" yields 16.
    std::size_t start = line.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(line[start - 1])))
        --start;
    // More than nine digits also count as 0. This keeps std::stoll from throwing and makes the
    // result fit an int.
    if (start == line.size() || line.size() - start > 9)
        return 0;
    return std::stoll(line.substr(start));
}

}  // namespace

zor_boolean Zor_bitmap::read_xbm_memory(const char* data, std::size_t size)
{
    if (size <= 10)
        return false;
    std::string text;
    text.reserve(size);
    // Carriage returns are dropped because number_at_line_end needs the digit to be the last
    // character: "16\r" would give 0.
    for (std::size_t i = 0; i < size; ++i)
        if (data[i] != '\r')
            text.push_back(data[i]);
    // Comments and blank lines that paint programs put before the size
    // lines are passed over: the size is on the first two lines after them.
    std::size_t start = 0;
    for (;;) {
        while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
            ++start;
        // At the end of the text `start` equals its size, which compare accepts; the empty
        // remainder differs from the comment mark and the loop ends.
        if (text.compare(start, 2, "/*") != 0)
            break;
        const std::size_t end = text.find("*/", start + 2);
        if (end == std::string::npos)
            return false;
        start = end + 2;
    }
    text.erase(0, start);
    if (text.find("#define") == std::string::npos || text.find("width") == std::string::npos ||
        text.find("height") == std::string::npos)
        return false;
    // Both lines must end in a line feed, and their order is fixed: the first gives the width and
    // the second the height, whatever words they carry.
    const std::size_t first_end = text.find('\n');
    const std::size_t second_end = first_end == std::string::npos ? std::string::npos : text.find('\n', first_end + 1);
    if (second_end == std::string::npos)
        return false;  // fewer than two lines: there is no size
    const int64_t width = number_at_line_end(text.substr(0, first_end));
    const int64_t height = number_at_line_end(text.substr(first_end + 1, second_end - first_end - 1));
    const int white_index = zbm_col::white_pixel(), black_index = zbm_col::black_pixel();
    init_colormap();
    // Set after init_colormap so that these two entries hold. Both indices must lie within 0..255,
    // as they also become pixel bytes.
    r[white_index] = g[white_index] = b[white_index] = 255;
    r[black_index] = g[black_index] = b[black_index] = 0;
    set_type("xbm");
    set_description("X11 bitmap");
    depth = 8;
    std::size_t bytes = 0;
    if (width == 0 || height == 0) {
        // The words were there; the size gives an image without pixels.
        w = static_cast<int>(width);
        h = static_cast<int>(height);
        return true;
    }
    if (!zbm_checked_data_size(width, height, 8, &bytes))
        return false;
    // Every byte value takes at least two characters in the text.
    const std::size_t row_values = static_cast<std::size_t>((width + 7) / 8);
    // Refuses sizes that the text cannot possibly fill before the pixels are allocated. A width of
    // 10 takes (10 + 7) / 8 = 2 values a row, so 1000 rows need 2000 values, more than a text of
    // 500 characters can hold.
    if (row_values * static_cast<std::size_t>(height) > text.size())
        return false;
    const std::size_t brace = text.find('{');
    if (brace == std::string::npos)
        return false;
    std::vector<uint8_t> pixels(bytes, static_cast<uint8_t>(white_index));
    // Starts at the first zero after the brace, where a "0x" prefix begins. When there is none,
    // the position is past the end and the first value fails below.
    std::size_t at = text.find('0', brace);
    for (int64_t y = 0; y < height; ++y) {
        for (std::size_t k = 0; k < row_values; ++k) {
            // Commas, blanks, line feeds and other characters that are not hexadecimal digits all
            // act as separators.
            while (at < text.size() && !std::isxdigit(static_cast<unsigned char>(text[at])))
                ++at;
            if (at >= text.size())
                return false;  // the text ends before the last value
            // The prefix has to be skipped as a whole; otherwise its zero would be taken for a
            // value of its own and the digits after the x for the next one.
            if (text[at] == '0' && at + 1 < text.size() && (text[at + 1] == 'x' || text[at + 1] == 'X'))
                at += 2;
            unsigned value = 0;
            int digits = 0;
            while (at < text.size() && std::isxdigit(static_cast<unsigned char>(text[at]))) {
                // Digits after the eighth are consumed but not added, so a long run still counts
                // as one value. "0x1f" gives 1 * 16 + 15 = 31.
                if (digits < 8)
                    value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(text[at]))
                                                                   ? text[at] - '0'
                                                                   : std::tolower(static_cast<unsigned char>(text[at])) - 'a' + 10);
                ++digits;
                ++at;
            }
            // Bits past the row's width are dropped (they are padding).
            for (int bit = 0; bit < 8; ++bit) {
                // Bit 0 is the leftmost of the eight pixels: 0x05 in the first value blackens
                // columns 0 and 2. With a width of 10 the second value covers columns 8 to 15, of
                // which only 8 and 9 are stored.
                const int64_t x = static_cast<int64_t>(k) * 8 + bit;
                if (x < width)
                    pixels[static_cast<std::size_t>(y * width + x)] =
                        static_cast<uint8_t>((value >> bit) & 1 ? black_index : white_index);
            }
        }
    }
    // Pixels and size are taken over together, only after the last value has been read.
    pic = std::move(pixels);
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

zor_boolean Zor_bitmap::read_xbm_bitmap(const char* filename)
{
    if (!filename || !*filename) {
        mes_print("ERROR: Zor_bitmap::read_xbm_bitmap - filename is empty or null.\n");
        return false;
    }
    std::vector<uint8_t> data;
    if (!zbm_read_whole_file(zbm_expand(filename).c_str(), &data))
        return false;
    // The file's bytes have no terminating zero; the size passed along bounds the scan.
    return read_xbm_memory(reinterpret_cast<const char*>(data.data()), data.size());
}

// Writes the image as C source into `out`, with `name` as the prefix of the three identifiers. The
// reduction to black and white happens on a copy, so this image keeps its colours.
zor_boolean Zor_bitmap::encode_xbm(const char* name, std::string* out) const
{
    if (!valid())
        return false;
    Zor_bitmap bw(*this);
    if (bw.depth != 8 && !bw.change_depth(8))
        return false;
    // The loop below sets a bit for pixels with index 1 and leaves it clear for others, so it
    // depends on the indices this call produces.
    if (!bw.set_black_and_white(true, false))
        return false;
    char line[512];
    out->clear();
    std::snprintf(line, sizeof line, "#define %s_width %d\n#define %s_height %d\nstatic char %s_bits[] = {\n ", name, w,
                  name, h, name);
    *out += line;
    int on_line = 0;
    const std::size_t width = static_cast<std::size_t>(w);
    // The number of values in all, needed to leave out the comma after the last one: 10 x 3 pixels
    // make 2 * 3 = 6 values and five commas.
    const std::size_t total = (width + 7) / 8 * static_cast<std::size_t>(h);
    std::size_t written = 0;
    for (std::size_t y = 0; y < static_cast<std::size_t>(h); ++y) {
        for (std::size_t x = 0; x < width; x += 8) {
            unsigned value = 0;
            // The second condition stops at the end of the row. Without it the padding bits would
            // be filled from the next row, or read past the last one.
            for (std::size_t k = 0; k < 8 && x + k < width; ++k)
                if (bw.pic[y * width + x + k] == 1)
                    value |= 1u << k;
            std::snprintf(line, sizeof line, "0x%02x", value);
            *out += line;
            if (++written < total)
                *out += ",";
            // Breaks the line after 15 values; this affects only the layout of the text.
            if (++on_line == 15) {
                *out += "\n ";
                on_line = 0;
            }
        }
    }
    *out += "};\n";
    return true;
}

zor_boolean Zor_bitmap::write_xbm_bitmap(const char* filename)
{
    if (!filename || !*filename) {
        mes_print("ERROR: Zor_bitmap::write_xbm_bitmap - specified filename is empty or null.\n");
        return false;
    }
    // The identifiers come from the file name without its directories and from the first dot on:
    // "/tmp/logo.v2.xbm" gives "logo". Slashes and dots could not stand in a C identifier.
    std::string base = filename;
    const std::size_t slash = base.rfind('/');
    if (slash != std::string::npos)
        base = base.substr(slash + 1);
    base = base.substr(0, base.find('.'));
    std::string text;
    if (!encode_xbm(base.c_str(), &text))
        return false;
    if (!zbm_write_whole_file(filename, text.data(), text.size())) {
        mes_printf("ERROR: Zor_bitmap::write_xbm_bitmap - failed to open file '%s'.\n", filename);
        return false;
    }
    return true;
}
