#pragma once

// Icons read from bitmap files for the frame.

#include "raster/zor_bitmap.h"

#include <cstdint>
#include <vector>

// Icons from image files and from the frame's icon caches.

// The image file padded to a square, dithered and scaled to the icon size:
// one byte a pixel, 1 for foreground and 0 for white. Empty on failure.
std::vector<uint8_t> zbm_icon_from_bitmap(const char* filename);
// The image becomes a copy of an icon of the icon caches (its own undo
// history kept); false for a missing icon.
zor_boolean zbm_read_icon_bitmap(Zor_bitmap& image, int applic_index, int bitmap_index);
