/*
 * Clears the caller's buffer, 512 bytes for the 64 x 64 size, then sets the bits of the icon's
 * lines in it.
 */
#include "xstart/win_default_icon.h"

#include <cstring>

void win_default_icon_bits(unsigned char* bits)
{
    constexpr int n = win_default_icon_size;
    constexpr int row = n / 8;
    std::memset(bits, 0, row * n);
    // The lowest bit is the leftmost pixel: x = 10, y = 4 sets bit 2 of byte 4 * 8 + 1 = 33.
    const auto set = [&](int x, int y) { bits[y * row + x / 8] |= static_cast<unsigned char>(1u << (x % 8)); };
    for (int i = 4; i < n - 4; ++i) {
        set(i, 4);
        set(i, n - 5);
        set(4, i);
        set(n - 5, i);
        set(i, i);
    }
}
