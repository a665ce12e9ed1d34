#pragma once

// The shell's default 64 x 64 icon: a frame with a diagonal, as XBM bits.
inline constexpr int win_default_icon_size = 64;
void win_default_icon_bits(unsigned char* bits); // 64 * 64 / 8 bytes
