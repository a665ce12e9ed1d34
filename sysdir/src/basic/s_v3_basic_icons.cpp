// The basic application's icon sheet: read from its readable source by the
// installation's tool, loaded from the installation at start.

#include "v3_basic/v3_basic_units.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>
#include "v3_base/v3_versions.h"

namespace {
// Holds the icon sheet, one bit for each pixel, and turns readable icon text into the same layout.
// The text form goes through v3_icon_sheet_from_source into a buffer of the caller's, while the
// finished binary is read by v3_basic_load_icon_sheet into a static buffer shared through
// v3_basic_icon_sheet. Reading and writing of pixels both find their bit with bit_at, so the two
// cannot disagree about the layout.
const V3_source_version version("s_v3_basic_icons", __DATE__, __TIME__);

constexpr int row_bytes = v3_icon_sheet_width / 8;
constexpr int icon_count = (v3_icon_sheet_width / v3_icon_size) * (v3_icon_sheet_height / v3_icon_size);

uint8_t sheet[v3_icon_sheet_bytes];

// Icons are laid out row by row, and the leftmost pixel of a byte is its lowest bit. Pixel x = 10,
// y = 0 of icon 0 is in byte 1 with shift 2.
std::size_t bit_at(int icon, int x, int y, int* shift)
{
    const int per_row = v3_icon_sheet_width / v3_icon_size;
    const int px = (icon % per_row) * v3_icon_size + x;
    const int py = (icon / per_row) * v3_icon_size + y;
    *shift = px % 8;
    return static_cast<std::size_t>(py) * row_bytes + static_cast<std::size_t>(px / 8);
}

bool refuse(int line, const char* why)
{
    mes_printf("icon source line %d: %s\n", line, why);
    return false;
}

} // namespace

uint8_t* v3_basic_icon_sheet() { return sheet; }

bool v3_icon_pixel(const uint8_t* bits, int icon, int x, int y)
{
    // Anything outside the sheet reads as an unset pixel, so callers need not check their ranges.
    if (!bits || icon < 0 || icon >= icon_count || x < 0 || y < 0 || x >= v3_icon_size || y >= v3_icon_size)
        return false;
    int shift = 0;
    const std::size_t at = bit_at(icon, x, y, &shift);
    return (bits[at] >> shift) & 1;
}

bool v3_icon_sheet_from_source(const char* text, std::size_t size, uint8_t* out)
{
    // Filled aside and copied at the very end, so a refused source leaves the caller's buffer
    // untouched.
    std::vector<uint8_t> bits(v3_icon_sheet_bytes, 0);
    std::string_view rest(text, size);
    int line_number = 0;
    // -1 means that no heading has been read. Afterwards the row count tells whether the next line
    // is a pixel row or something between icons.
    int icon = -1;
    int row = 0;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        ++line_number;
        // Until all rows of an icon are read, each line must be a row; blank lines and comments
        // are allowed only between icons.
        if (icon >= 0 && row < v3_icon_size) {
            if (line.size() != static_cast<std::size_t>(v3_icon_size))
                return refuse(line_number, "an icon row has 48 pixels");
            for (int x = 0; x < v3_icon_size; ++x) {
                if (line[x] != '#' && line[x] != '.')
                    return refuse(line_number, "a pixel is '#' or '.'");
                if (line[x] == '#') {
                    int shift = 0;
                    const std::size_t at = bit_at(icon, x, row, &shift);
                    // Bits are only ever added, so an icon given twice ends up with the pixels of
                    // both.
                    bits[at] |= static_cast<uint8_t>(1u << shift);
                }
            }
            ++row;
            continue;
        }
        if (line.empty() || line.starts_with("//"))
            continue;
        if (!line.starts_with("icon "))
            return refuse(line_number, "expected \"icon N\"");
        int n = 0;
        std::string_view digits = line.substr(5);
        // Three digits at most also keep n below 1000, so it can't overflow.
        if (digits.empty() || digits.size() > 3)
            return refuse(line_number, "an icon number is from 0 to 159");
        for (char c : digits) {
            if (c < '0' || c > '9')
                return refuse(line_number, "an icon number is from 0 to 159");
            n = n * 10 + (c - '0');
        }
        if (n >= icon_count)
            return refuse(line_number, "an icon number is from 0 to 159");
        icon = n;
        row = 0;
    }
    // Catches a text that ends in the middle of an icon, which the loop itself doesn't notice.
    if (icon >= 0 && row < v3_icon_size)
        return refuse(line_number, "the last icon has fewer than 48 rows");
    std::memcpy(out, bits.data(), bits.size());
    return true;
}

bool v3_basic_load_icon_sheet(const char* path)
{
    // Cleared first, so a failed load leaves a blank sheet and not the previous one.
    std::memset(sheet, 0, sizeof sheet);
    std::string bytes;
    // The file has no header: its size must equal the sheet's exactly, which is the only check on
    // its content.
    if (!fut_read_regular_file(path, bytes, sizeof sheet + 1) || bytes.size() != sizeof sheet) {
        mes_printf("icon sheet %s is not loaded: the icons stay blank\n", path);
        return false;
    }
    std::memcpy(sheet, bytes.data(), sizeof sheet);
    return true;
}
