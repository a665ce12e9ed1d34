#pragma once

// Pixels of a session's screenshots read and compared.

#include "gui_harness.h"

#include <cstddef>

namespace session_picture {

// The colour of a pixel as one number, -1 outside the picture.
inline long colour(const gui::Image& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return -1;
    const std::size_t k = (static_cast<std::size_t>(y) * image.width + x) * 3;
    return (long(image.rgb[k]) << 16) | (long(image.rgb[k + 1]) << 8) | image.rgb[k + 2];
}

// The pixels in which two pictures of one size differ (-1 for sizes apart).
inline int differing(const gui::Image& a, const gui::Image& b)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    int n = 0;
    for (std::size_t k = 0; k + 2 < a.rgb.size(); k += 3)
        n += a.rgb[k] != b.rgb[k] || a.rgb[k + 1] != b.rgb[k + 1] || a.rgb[k + 2] != b.rgb[k + 2] ? 1 : 0;
    return n;
}

} // namespace session_picture
