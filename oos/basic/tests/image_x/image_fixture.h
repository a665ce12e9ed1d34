#pragma once

#include "basic_image/v_image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An image value of w x h pixels (one byte each, rows from the top) whose
// colour map holds the given entries, each at the index of its pixel.
struct Entry {
    int pixel;
    int red, green, blue;  // 16-bit scale
};
std::unique_ptr<Basic_image> make_image(int w, int h, const std::vector<uint8_t>& pixels,
                                        const std::vector<Entry>& entries);
// The pixel bytes of the value.
std::vector<uint8_t> pixels_of(const Basic_image& image);
// A colour of the 8-bit scale in the value's 16-bit form.
inline Entry entry8(int pixel, int r, int g, int b) { return {pixel, r << 8, g << 8, b << 8}; }
