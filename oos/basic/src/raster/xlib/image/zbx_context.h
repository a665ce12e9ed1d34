#pragma once

#include "raster/zor_bitmap.h"

#include <X11/Xlib.h>

#include <array>
#include <cstdint>

// The display the raster images use, and X errors caught for a scope.

namespace zbx {

// Switches the frame's X error reporting off and catches every X error of
// the display until the end of the scope (the previous handler and
// reporting state are restored on every way out).
class X_error_trap {
public:
    explicit X_error_trap(Display* display);
    ~X_error_trap();
    X_error_trap(const X_error_trap&) = delete;
    X_error_trap& operator=(const X_error_trap&) = delete;
    // Whether an X error arrived since the start (waits for the server).
    bool failed();

    struct State {
        Display* display = nullptr;
        unsigned long first_serial = 0;
        bool failed = false;
        State* outer = nullptr;
    };

private:
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*) = nullptr;
    zor_boolean report_ = false;
    State state_;
};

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
