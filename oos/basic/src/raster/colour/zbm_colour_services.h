#pragma once

// Colour helpers of the raster images: fixed pixels and colour comparisons.

#include "raster/zbm_display.h"

#include <array>
#include <cstdint>

class Zor_bitmap;

// The colour services that images need from the display (through the
// installed display interface). Without a display (batch, tests) the white
// pixel is 0, the black pixel 1, two colours are the
// same only when equal, and the colour of a pixel value is answered from
// the image's own colour map.
namespace zbm_col {

inline int white_pixel() { return zbm_display().white_pixel(); }
inline int black_pixel() { return zbm_display().black_pixel(); }
inline bool same_color(int r1, int g1, int b1, int r2, int g2, int b2)
{
    return r1 == r2 && g1 == g2 && b1 == b2;
}
// Lightness (max + min) / 2 of the components, scaled to 0..1.
double lightness(int red, int green, int blue);
inline int grey_value(int red, int green, int blue) { return (11 * red + 16 * green + 5 * blue) >> 5; }
// How often each value occurs on the border band that decides an 8-bit
// image's background (Zor_bitmap::get_background_color); the image is
// valid, at depth 8 and more than 3 pixels each way.
std::array<int64_t, 256> border_counts(const Zor_bitmap& image);
// The most frequent value of the counts, the lowest on a tie.
int most_frequent(const std::array<int64_t, 256>& counts);
// The mean lightness of an 8-bit image from its colour counts.
double mean_lightness(const Zor_bitmap& image, const std::array<int, 256>& counts);
// The value each pixel value takes in Zor_bitmap::set_black_and_white, from
// the image's colour counts and the number of colours used.
std::array<uint8_t, 256> black_and_white_values(const Zor_bitmap& image, const std::array<int, 256>& counts,
                                                int used, bool standard);

}  // namespace zbm_col
