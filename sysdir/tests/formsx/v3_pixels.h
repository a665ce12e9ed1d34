#pragma once

// One pixel of a screenshot, for the tests' exact colour checks.

#include "gui_harness.h"

#include <cstddef>

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
inline Rgb pixel(const gui::Image& image, int x, int y)
{
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x));
    return {image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
}
