/*
 * Grabs an area of a window and returns it as an 8-bit X image. The snapshot function reads the
 * pixels from the server under an error trap and passes them to the converter, which hands an
 * 8-bit image straight through or builds a new one with the frame's colour table. An image of one
 * single colour counts as no capture on both ways. As the result can be the source image itself,
 * the two pointers must be compared before either is destroyed.
 */
#include "raster_x/zbx_ximage.h"

#include "image/zbx_context.h"

#include "frame/zor_color.h"

#include "runtime/mes_print.h"

#include <X11/Xutil.h>

#include <unordered_map>

// On false *result stays null, and on true it is either the source or a new image the caller must
// destroy. The source itself is not freed here.
zor_boolean zbm_convert_to_8bit(XImage* source, XImage** result)
{
    *result = nullptr;
    if (source == nullptr || source->data == nullptr || source->width <= 0 || source->height <= 0)
        return false;
    if (source->depth == 8) {
        // Already the screen's pixels; a single colour is still no capture.
        const unsigned long first = XGetPixel(source, 0, 0);
        for (int y = 0; y < source->height; ++y)
            for (int x = 0; x < source->width; ++x)
                if (XGetPixel(source, x, y) != first) {
                    *result = source;
                    return true;
                }
        return false;
    }
    Display* d = zbx::display();
    Zor_colortable* table = d != nullptr ? col_find_colortable(d) : nullptr;
    if (table == nullptr || source->width <= 0 || source->height <= 0 || source->width > zbx_max_side ||
        source->height > zbx_max_side || int64_t{source->width} * source->height > Zor_bitmap::max_pixels) {
        mes_print("ERROR: Basic_image::convert_to_8bit - no colour table or wrong image size.\n");
        return false;
    }
    zbx::X_error_trap trap(d);
    XImage* out = zbx::create_image(d, DefaultVisual(d, DefaultScreen(d)), 8, source->width, source->height);
    if (out == nullptr)
        return false;
    // Each distinct colour is looked up once.
    std::unordered_map<unsigned long, unsigned long> pixels;
    for (int y = 0; y < source->height; ++y)
        for (int x = 0; x < source->width; ++x) {
            const unsigned long v = XGetPixel(source, x, y);
            auto found = pixels.find(v);
            if (found == pixels.end()) {
                int r = 0, g = 0, b = 0;
                zbx::pixel_rgb(d, source, v, &r, &g, &b);
                found = pixels.emplace(v, table->get_x_pixel(r, g, b)).first;
            }
            XPutPixel(out, x, y, found->second);
        }
    // The map is keyed by source pixel, so one entry means one colour in the source, whatever the
    // table made of it.
    if (pixels.size() <= 1) {
        XDestroyImage(out);
        return false;
    }
    *result = out;
    return true;
}

XImage* zbm_snapshot_window(Window window, int x, int y, int w, int h)
{
    Display* d = zbx::display();
    if (d == nullptr || window == 0)
        return nullptr;
    XImage* captured = nullptr;
    {
        zbx::X_error_trap trap(d);
        // The area is inset by 10 at the top left and shrinks by 10 on each failed try. For 100 x
        // 50 the tries are 90 x 40, 80 x 30, 70 x 20 and 60 x 10.
        for (int cw = w - 10, ch = h - 10; cw > 0 && ch > 0 && captured == nullptr; cw -= 10, ch -= 10) {
            captured = XGetImage(d, window, x + 10, y + 10, static_cast<unsigned>(cw), static_cast<unsigned>(ch),
                                 AllPlanes, ZPixmap);
            if (captured != nullptr && trap.failed()) {
                XDestroyImage(captured);
                captured = nullptr;
            }
            if (cw <= 10 || ch <= 10)
                break;
        }
    }
    if (captured == nullptr)
        return nullptr;
    XImage* result = nullptr;
    const zor_boolean done = zbm_convert_to_8bit(captured, &result);
    // An 8-bit capture is its own result, and destroying it here would free the image about to be
    // returned.
    if (result != captured)
        XDestroyImage(captured);
    if (!done || result == nullptr || result->depth != 8 || result->data == nullptr) {
        if (result != nullptr && result != captured)
            XDestroyImage(result);
        return nullptr;
    }
    return result;
}
