#pragma once

// The application icon: 100 x 76 pixels, one bit a pixel, rows padded to
// whole bytes (13 bytes a row, 988 in all), in the X bitmap layout (the
// least significant bit is the leftmost pixel).

#include <array>
#include <cstdint>

inline constexpr int d2con_icon_width = 100;
inline constexpr int d2con_icon_height = 76;
inline constexpr int d2con_icon_row_bytes = (d2con_icon_width + 7) / 8;

const std::array<uint8_t, d2con_icon_row_bytes * d2con_icon_height>& d2con_icon_bits();
