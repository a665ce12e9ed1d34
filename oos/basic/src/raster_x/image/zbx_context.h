#pragma once

// The display and colour context of raster images on the X server.

#include "raster/zor_bitmap.h"
#include "raster_x/zbx_error_trap.h"

#include <X11/Xlib.h>

#include <array>
#include <cstdint>

// The display the raster images use, and X errors caught for a scope.

namespace zbx {

Display* display();
Colormap colormap(Display* display);
// Whether pixel values of this depth are colour indices (depth 8 or less).
inline bool indexed_depth(int depth) { return depth <= 8; }

// Colour (0..255 a component) of a pixel of an X image of the depth:
// decoded from the masks when the image has them, else asked of the server.
bool pixel_rgb(Display* display, const XImage* ximage, unsigned long pixel, int* r, int* g, int* b);

// The pixel of a colour on a visual that is not indexed.
unsigned long true_pixel(const Visual* visual, int r, int g, int b);

// Pixel values for the colour indices of an image drawn into a drawable of
// the depth and visual: allocated cells of the image's colours
// (`allocate`), the indices themselves (indexed depth) or the pixels of the
// image's colours.
std::array<unsigned long, 256> index_pixels(const Zor_bitmap& image, Display* display, Colormap cmap,
                                            Visual* visual, int depth, bool allocate);

// A new X image of ZPixmap form and its own zeroed pixel buffer.
XImage* create_image(Display* display, Visual* visual, int depth, int w, int h);

} // namespace zbx
