#pragma once

#include "raster/zbm_display.h"

#include <cstdint>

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

}  // namespace zbm_col
