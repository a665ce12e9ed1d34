/*
 * Makes 8-bit images from X images and windows, draws them on drawables of other depths too, and
 * copies byte buffers. Conversion and capture are left to zbm_convert_to_8bit and
 * zbm_snapshot_window, after the arguments are checked and the area is cut to the window. Drawing
 * asks the server for the drawable's depth and either sends the image directly or builds a
 * temporary translated one. While the conversion switch is on, window captures return null.
 */
#include "basic_image_x/bim_ximage.h"

#include "frame/zor_color.h"
#include "raster_x/zbx_error_trap.h"
#include "raster_x/zbx_ximage.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

bool g_conversion = false;

} // namespace

zor_boolean image_ximage_is_8bit(const XImage* image)
{
    return image != nullptr && image->depth == 8 && image->data != nullptr;
}

void bim_set_model_conversion(bool on) { g_conversion = on; }
bool bim_model_conversion() { return g_conversion; }

zor_boolean convert_to_8bit(XImage* source, Widget /*widget*/, XImage** result)
{
    if (result == nullptr)
        return false;
    return zbm_convert_to_8bit(source, result);
}

XImage* bim_capture_window(Display* display, Window window, int x, int y, int width, int height)
{
    if (display == nullptr || window == 0 || bim_model_conversion())
        return nullptr;
    Window root = 0;
    int gx = 0, gy = 0;
    unsigned gw = 0, gh = 0, border = 0, depth = 0;
    {
        // The window may no longer exist, so the error is trapped and tested. The block ends this
        // trap before the capture starts.
        zbx::X_error_trap trap(display);
        if (!XGetGeometry(display, window, &root, &gx, &gy, &gw, &gh, &border, &depth) || trap.failed())
            return nullptr;
    }
    // The area ends at the window's last row and column: an area that
    // reaches one pixel beyond it would make every attempt fail or shrink.
    x = std::max(x, 0);
    y = std::max(y, 0);
    // The origin is clamped first because the size depends on it: in a window 100 wide, x = 10 and
    // a width of 200 leave 90.
    width = std::min(width, static_cast<int>(gw) - x);
    height = std::min(height, static_cast<int>(gh) - y);
    return zbm_snapshot_window(window, x, y, width, height);
}

void put_ximage(Display* display, Drawable drawable, GC gc, XImage* image, int src_x, int src_y, int dest_x,
                int dest_y, unsigned width, unsigned height)
{
    if (display == nullptr || drawable == 0 || !image_ximage_is_8bit(image))
        return;
    zbx::X_error_trap trap(display);
    Window root = 0;
    int gx = 0, gy = 0;
    unsigned gw = 0, gh = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, drawable, &root, &gx, &gy, &gw, &gh, &border, &depth) || trap.failed())
        return;
    if (depth == 8) {
        XPutImage(display, drawable, gc, image, src_x, src_y, dest_x, dest_y, width, height);
        return;
    }
    // The part of the image asked for, at the drawable's depth.
    const int x0 = std::max(src_x, 0), y0 = std::max(src_y, 0);
    // The cap comes before the cast, since a huge unsigned width would turn negative as an int.
    const int w = std::min(static_cast<int>(std::min(width, 32767u)), image->width - x0);
    const int h = std::min(static_cast<int>(std::min(height, 32767u)), image->height - y0);
    if (w <= 0 || h <= 0)
        return;
    XImage* deep = XCreateImage(display, DefaultVisual(display, DefaultScreen(display)), depth, ZPixmap, 0, nullptr,
                                static_cast<unsigned>(w), static_cast<unsigned>(h), 32, 0);
    if (deep == nullptr)
        return;
    // The memory must come from calloc or malloc, because XDestroyImage releases it with free.
    deep->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(deep->bytes_per_line) * static_cast<std::size_t>(h), 1));
    if (deep->data == nullptr) {
        XDestroyImage(deep);
        return;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            XPutPixel(deep, x, y, col_translate_pixel(XGetPixel(image, x0 + x, y0 + y)));
    // A negative source origin moves the target by the same amount: src_x = -5 with dest_x = 100
    // draws at 105.
    XPutImage(display, drawable, gc, deep, 0, 0, dest_x + (x0 - src_x), dest_y + (y0 - src_y),
              static_cast<unsigned>(w), static_cast<unsigned>(h));
    XDestroyImage(deep);
}

void copy_buffer(const char* source, int length, char** buffer, int* out_length)
{
    if (buffer == nullptr || out_length == nullptr)
        return;
    // The old buffer must come from new[] or be null, and the source must not point into it, as it
    // is gone before the copy.
    delete[] *buffer;
    *buffer = nullptr;
    if (source == nullptr || length <= 0) {
        *out_length = 0;
        return;
    }
    *out_length = length;
    *buffer = new char[static_cast<std::size_t>(length)];
    std::memcpy(*buffer, source, static_cast<std::size_t>(length));
}
