/*
 * Holds what the X image code shares: a scoped trap for X errors, conversion between pixels and
 * colours, and creation of zeroed X images. Traps form a chain through g_trap, and the handler
 * marks each one that the display and serial of an error match, so they must end in the reverse
 * order of their creation. Colours are decoded from an image's masks where it has them, and
 * otherwise asked of the server under a trap. Drawing code gets a table of 256 pixels and looks up
 * each image index in it.
 */
#include "image/zbx_context.h"

#include "frame/zor_color.h"

#include "runtime/fau.h"
#include "runtime/mes_print.h"

#include <X11/Xutil.h>

#include <bit>
#include <cstdlib>

namespace zbx {

namespace {

// The traps now active, innermost first: an error counts for each of them.
X_error_trap::State* g_trap = nullptr;

// Returning lets the program go on, where Xlib's default handler would end it. The serial keeps
// errors of requests sent before a trap began from counting against it.
int trap_handler(Display* display, XErrorEvent* event)
{
    for (X_error_trap::State* t = g_trap; t != nullptr; t = t->outer)
        if (t->display == display && event->serial >= t->first_serial)
            t->failed = true;
    return 0;
}

// The component of a masked pixel, scaled to 0..255.
int channel(unsigned long pixel, unsigned long mask)
{
    // An empty mask would give top = 0 and a division by zero. For mask 0xF800 the shift is 11 and
    // top is 31, so a field of 16 becomes 16 * 255 / 31 = 131.
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long top = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255 / top);
}

unsigned long to_channel(int value, unsigned long mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long top = mask >> shift;
    // Adding 127 rounds to the nearest step: 131 under mask 0xF800 gives (131 * 31 + 127) / 255 =
    // 16, shifted to 0x8000.
    return ((static_cast<unsigned long>(value) * top + 127) / 255) << shift;
}

} // namespace

X_error_trap::X_error_trap(Display* display) : display_(display)
{
    report_ = fau_get_x_error_report();
    fau_set_x_error_report(false);
    if (display_ == nullptr)
        return;
    // Errors of earlier requests are flushed out to the handler still in place, before this trap
    // takes over.
    XSync(display_, False);
    state_ = {display_, NextRequest(display_), false, g_trap};
    g_trap = &state_;
    previous_ = XSetErrorHandler(trap_handler);
}

X_error_trap::~X_error_trap()
{
    if (display_ != nullptr) {
        // Errors of the scope's last requests must arrive before the old handler returns, or they
        // would reach that one.
        XSync(display_, False);
        XSetErrorHandler(previous_);
        g_trap = state_.outer;
    }
    fau_set_x_error_report(report_);
}

// Each call waits for the server, so the answer covers all requests sent so far. Without a display
// the trap counts as failed.
bool X_error_trap::failed()
{
    if (display_ == nullptr)
        return true;
    XSync(display_, False);
    return state_.failed;
}

Display* display() { return col_get_default_display(); }

Colormap colormap(Display* d)
{
    Zor_colortable* table = d != nullptr ? col_find_colortable(d) : nullptr;
    if (table != nullptr && *table->get_colormap() != 0)
        return *table->get_colormap();
    return d != nullptr ? DefaultColormap(d, DefaultScreen(d)) : 0;
}

// The components are written only on success. Without masks each pixel costs round trips to the
// server, so callers do well to ask once per distinct value.
bool pixel_rgb(Display* d, const XImage* ximage, unsigned long pixel, int* r, int* g, int* b)
{
    if (ximage != nullptr && !indexed_depth(ximage->depth) && ximage->red_mask != 0 && ximage->green_mask != 0 &&
        ximage->blue_mask != 0) {
        *r = channel(pixel, ximage->red_mask);
        *g = channel(pixel, ximage->green_mask);
        *b = channel(pixel, ximage->blue_mask);
        return true;
    }
    if (d == nullptr)
        return false;
    XColor color{};
    color.pixel = pixel;
    X_error_trap trap(d);
    XQueryColor(d, colormap(d), &color);
    if (trap.failed())
        return false;
    *r = color.red >> 8;
    *g = color.green >> 8;
    *b = color.blue >> 8;
    return true;
}

unsigned long true_pixel(const Visual* visual, int r, int g, int b)
{
    return to_channel(r, visual->red_mask) | to_channel(g, visual->green_mask) | to_channel(b, visual->blue_mask);
}

std::array<unsigned long, 256> index_pixels(const Zor_bitmap& image, Display* d, Colormap cmap, Visual* visual,
                                            int depth, bool allocate)
{
    std::array<unsigned long, 256> pixels{};
    std::array<int, 256> counts{};
    image.color_statistics(counts.data());
    for (int i = 0; i < 256; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        pixels[k] = static_cast<unsigned long>(i);
        // An index the image does not use keeps its own number and takes up no colour cell.
        if (counts[k] == 0)
            continue;
        if (allocate) {
            XColor color{};
            // X components have 16 bits, and 257 maps the range exactly: 255 * 257 = 65535.
            color.red = static_cast<unsigned short>(image.r[k] * 257);
            color.green = static_cast<unsigned short>(image.g[k] * 257);
            color.blue = static_cast<unsigned short>(image.b[k] * 257);
            color.flags = DoRed | DoGreen | DoBlue;
            if (XAllocColor(d, cmap, &color)) {
                pixels[k] = color.pixel;
            } else {
                mes_printf("ERROR: ERROR: Zor_bitmap::draw - failed to find pixel of rgb %d,%d,%d.\n", image.r[k],
                           image.g[k], image.b[k]);
                pixels[k] = 0;
            }
        } else if (!indexed_depth(depth) && visual != nullptr) {
            pixels[k] = true_pixel(visual, image.r[k], image.g[k], image.b[k]);
        }
    }
    return pixels;
}

XImage* create_image(Display* d, Visual* visual, int depth, int w, int h)
{
    XImage* ximage = XCreateImage(d, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                                  static_cast<unsigned>(w), static_cast<unsigned>(h), 32, 0);
    if (ximage == nullptr)
        return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(ximage->bytes_per_line) * static_cast<std::size_t>(h);
    // XDestroyImage releases the data with free, so the buffer has to come from calloc and not
    // from new.
    ximage->data = static_cast<char*>(std::calloc(bytes > 0 ? bytes : 1, 1));
    if (ximage->data == nullptr) {
        XDestroyImage(ximage);
        return nullptr;
    }
    return ximage;
}

} // namespace zbx
