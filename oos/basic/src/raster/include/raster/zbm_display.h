#pragma once

// What images need from the X display: its white and black pixels, the
// colour of a pixel value, outline shapes and texts drawn by the server. The
// X layer of the raster images installs its subclass; the base is the batch
// behaviour: white is index 0, black index 1, a pixel's colour is what the
// image's own colour map says, new colours find room in that map, and
// shapes and texts cannot be drawn.

#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

#include <cstdint>
#include <vector>

class Zor_bitmap;

class Zbm_display_interface {
public:
    static constexpr const char* interface_name = "raster display";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Zbm_display_interface() = default;

    virtual int white_pixel() { return 0; }
    virtual int black_pixel() { return 1; }
    // The display's colour (0..255 a component) of a pixel value that is a
    // colour index; false when the image's own colour map has to answer.
    virtual zor_boolean pixel_color(int /*pixel*/, int* /*red*/, int* /*green*/, int* /*blue*/) { return false; }
    // Where pixel values are colour indices of the display's colour table:
    // the pixel the table gives for a colour (its nearest numbered colour),
    // and for the grey and the inverse of a pixel's colour. -1 where the
    // image's own colour map holds the colours (and finds room for new ones).
    virtual int pixel_of_rgb(int /*red*/, int /*green*/, int /*blue*/) { return -1; }
    virtual int grey_pixel(int /*pixel*/) { return -1; }
    virtual int inverse_pixel(int /*pixel*/) { return -1; }
    // An outline shape (kinds 0, 1, 2, 3, 6, 7) drawn by the server into a
    // one-bit mask of image_w x image_h, one byte a pixel (1 where drawn).
    virtual zor_boolean shape_mask(int kind, int x, int y, int w, int h, int image_w, int image_h,
                                   std::vector<uint8_t>* mask);
    // The text rendered in a font (null: the default) as an 8-bit image of
    // the display's black text on its white.
    virtual zor_boolean render_text(const char* text, const char* font, Zor_bitmap* image);
};

Zbm_display_interface& zbm_display();
Zbm_display_interface* zbm_install_display(Zbm_display_interface* display, const char* owner);

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> raster_interfaces();
