#pragma once

// The small raster image of the module's bitmap tests: 5 x 3 pixels of
// four colours (0 black, 1 red, 2 blue, 3 white), rows top down as files
// hold them, written to a raster file of the type.

#include "raster/zor_bitmap.h"

#include <cstdint>
#include <string>
#include <vector>

inline const std::vector<uint8_t> photo_pixels = {0, 1, 2, 3, 0, 1, 1, 2, 2, 3, 3, 3, 3, 0, 1};

inline bool write_photo(const std::string& name, const char* type)
{
    Zor_bitmap image(5, 3, 8, 0, photo_pixels.data());
    const uint8_t r[] = {0, 255, 0, 255}, g[] = {0, 0, 0, 255}, b[] = {0, 0, 255, 255};
    for (int i = 0; i < 4; ++i) {
        image.r[i] = r[i];
        image.g[i] = g[i];
        image.b[i] = b[i];
    }
    return image.write_bitmap_file(name.c_str(), type, false);
}
