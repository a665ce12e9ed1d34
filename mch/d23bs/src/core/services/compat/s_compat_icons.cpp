// Parameter icons from the texts of the former generation's programs: a
// 48 x 48 one-bit picture, row by row, the leftmost pixel of each byte in
// its lowest bit. The picture is stored by whoever installed an icon store
// (the frame's user icon caches); the core itself keeps no icons.

#include "d23bs_core/s_compat_inputs.h"

#include "dbm/zor_node.h"

#include <cctype>
#include <cstddef>

namespace {

constexpr std::size_t icon_bytes = static_cast<std::size_t>(d23bs_icon_row_bytes) * d23bs_icon_rows;
// User icon caches follow the forty caches of the application modules.
constexpr int16_t first_user_cache = 40;

D23bs_icon_store_interface& icon_store() { return zor_interface_slot<D23bs_icon_store_interface>().get(); }

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const int lower = std::tolower(static_cast<unsigned char>(c));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The four pixels of a digit, its most significant bit leftmost, as the
// low four bits of a byte with the leftmost pixel in bit 0.
uint8_t pixels_of_digit(int digit)
{
    uint8_t out = 0;
    for (int i = 0; i < 4; ++i)
        if (digit & (8 >> i))
            out = static_cast<uint8_t>(out | (1u << i));
    return out;
}

} // namespace

D23bs_icon_bits d23bs_icon_from_hex(const std::string& text)
{
    D23bs_icon_bits bits(icon_bytes, 0);
    std::size_t digits = 0;
    for (char c : text) {
        const int digit = hex_value(c);
        if (digit < 0)
            continue;
        const std::size_t byte = digits / 2;
        if (byte >= icon_bytes)
            break;
        const uint8_t part = pixels_of_digit(digit);
        bits[byte] = static_cast<uint8_t>(bits[byte] | (digits % 2 == 0 ? part : part << 4));
        ++digits;
    }
    return bits;
}

D23bs_icon_bits d23bs_icon_from_pixels(const std::string& text)
{
    D23bs_icon_bits bits(icon_bytes, 0);
    std::size_t pixel = 0;
    for (char c : text) {
        if (static_cast<unsigned char>(c) < ' ')
            continue;
        const std::size_t byte = pixel / 8;
        if (byte >= icon_bytes)
            break;
        if (c != ' ' && c != '0')
            bits[byte] = static_cast<uint8_t>(bits[byte] | (1u << (pixel % 8)));
        ++pixel;
    }
    return bits;
}

bool d23bs_store_parameter_icon(zor_node_rec* node, const D23bs_icon_bits& bits)
{
    if (node == nullptr || bits.size() != icon_bytes)
        return false;
    // A parameter that shows a user icon keeps its slot.
    const bool user_icon = node->applic_index >= first_user_cache && node->bitmap_index > 0;
    int16_t applic = user_icon ? node->applic_index : 0;
    int16_t index = user_icon ? node->bitmap_index : 0;
    if (!icon_store().store(bits, &applic, &index))
        return false;
    const int16_t shown_applic = node->applic_index, shown_index = node->bitmap_index;
    node->applic_index = applic;
    node->bitmap_index = index;
    if (!user_icon && shown_applic >= 0 && shown_applic < first_user_cache && shown_index != 0)
        icon_store().release(shown_applic, shown_index);
    return true;
}

D23bs_icon_store_interface* d23bs_install_icon_store(D23bs_icon_store_interface* store, const char* owner)
{
    return zor_interface_slot<D23bs_icon_store_interface>().install(store, owner);
}
