/*
 * Converts between X images and bitmaps, scales one-bit X images and makes pixmaps. Reading splits
 * by depth: up to 8 bits the pixel values serve as indices, while deeper pixels are collected by
 * distinct value and numbered, or kept at 24 bits when there are too many. Either way a local
 * bitmap is filled first, and the caller's is replaced only at the end. Writing sets the pixels of
 * X images one by one with XPutPixel, so Xlib takes care of their layout. Which index means white
 * or black comes from the installed display interface.
 */
#include "raster_x/zbx_ximage.h"

#include "image/zbx_context.h"

#include "raster/zbm_display.h"

#include "frame/zor_color.h"

#include "runtime/mes_print.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace {

// The area is counted in 64 bits before it is compared, so the product of the sides cannot
// overflow.
bool usable(const XImage* ximage)
{
    return ximage != nullptr && ximage->width > 0 && ximage->height > 0 && ximage->data != nullptr &&
           ximage->width <= zbx_max_side && ximage->height <= zbx_max_side &&
           int64_t{ximage->width} * ximage->height <= Zor_bitmap::max_pixels;
}

// The white and black indices of images read from the display.
int white_index() { return std::clamp(zbm_display().white_pixel(), 0, 255); }
// The limit lets both results be stored as bytes and used as indices into the 256-entry colour
// maps.
int black_index() { return std::clamp(zbm_display().black_pixel(), 0, 255); }

// Pixels of an indexed X image: the values are the indices.
void read_indexed(Zor_bitmap& image, XImage* ximage, zor_boolean black_and_white, Display* d)
{
    const int w = ximage->width, h = ximage->height;
    // The counts show which indices occur. They decide whether the image has just two colours, and
    // spare colour lookups for unused indices.
    std::array<int64_t, 256> counts{};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned long v = XGetPixel(ximage, x, y);
            if (v > 255) {
                mes_printf("ERROR: Zor_bitmap::read_x_image - not yet implemented: pixel %d is > %d\n",
                           static_cast<int>(v), 255);
                // Replaced before the counting below, as v is used as an index into 256 counters.
                v = static_cast<unsigned long>(white_index());
            }
            image.pic[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                static_cast<uint8_t>(v);
            ++counts[v];
        }
    bool high = false;
    for (int i = 2; i < 256; ++i)
        high = high || counts[static_cast<std::size_t>(i)] > 0;
    const bool two = counts[0] > 0 || counts[1] > 0;
    // Taken when nothing but indices 0 and 1 occurs, for a one-bit image or when the caller asks
    // for it. One of the two is enough, so a blank one-bit image comes this way as well.
    if ((ximage->depth == 1 || black_and_white) && two && !high) {
        image.init_colormap();
        // The caller wants plain 0 and 1, so the pixels stay as read and just entry 0 is set to
        // white.
        if (black_and_white) {
            image.r[0] = image.g[0] = image.b[0] = 255;
            return;
        }
        const uint8_t white = static_cast<uint8_t>(white_index()), black = static_cast<uint8_t>(black_index());
        // A set bit is foreground and becomes the display's black index, a clear one the white
        // index. With white 0 and black 1 the pixels do not change.
        for (uint8_t& p : image.pic)
            p = p == 1 ? black : white;
        image.r[black] = image.g[black] = image.b[black] = 0;
        image.r[white] = image.g[white] = image.b[white] = 255;
        return;
    }
    for (int i = 0; i < 256; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        int r = 0, g = 0, b = 0;
        // Each lookup may ask the server, so it is made only for indices in use. When it fails,
        // the entry keeps what the colour map held.
        if (counts[k] > 0 && zbx::pixel_rgb(d, ximage, k, &r, &g, &b)) {
            image.r[k] = static_cast<uint8_t>(r);
            image.g[k] = static_cast<uint8_t>(g);
            image.b[k] = static_cast<uint8_t>(b);
        }
    }
}

// Pixels of a deeper X image: each distinct pixel gets an index, the
// colour table's number of its colour when the frame translates that
// number into exactly this pixel, else a free one; beyond 256 colours the
// image keeps them at 24 bits.
bool read_true(Zor_bitmap& image, XImage* ximage, Display* d)
{
    const int w = ximage->width, h = ximage->height;
    struct Seen {
        int r = 0, g = 0, b = 0, index = -1;
    };
    // Keyed by pixel value, so each colour is decoded once and the second step can give it an
    // index.
    std::unordered_map<unsigned long, Seen> seen;
    for (int y = 0; y < h && seen.size() <= 256; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned long v = XGetPixel(ximage, x, y);
            if (seen.count(v))
                continue;
            Seen s;
            if (!zbx::pixel_rgb(d, ximage, v, &s.r, &s.g, &s.b))
                return false;
            seen.emplace(v, s);
            // The 257th distinct value already proves that 8 bits are not enough, so the rest need
            // not be collected. The outer loop stops on the same count.
            if (seen.size() > 256)
                break;
        }
    if (seen.size() > 256) {
        // This replaces the 8-bit buffer the caller set up with one of three bytes per pixel, in
        // the order red, green, blue. In a 10 wide image the pixel x = 2, y = 1 starts at byte (10
        // + 2) * 3 = 36.
        if (!image.set(w, h, 24, 0, nullptr))
            return false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int r = 0, g = 0, b = 0;
                zbx::pixel_rgb(d, ximage, XGetPixel(ximage, x, y), &r, &g, &b);
                uint8_t* p = image.pic.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
                p[0] = static_cast<uint8_t>(r);
                p[1] = static_cast<uint8_t>(g);
                p[2] = static_cast<uint8_t>(b);
            }
        return true;
    }
    std::array<bool, 256> taken{};
    // The table's numbers matter only in true-colour mode. Without it all pixels get free indices
    // below.
    Zor_colortable* table = d != nullptr && col_get_true_color_mode() ? col_find_colortable(d) : nullptr;
    if (table != nullptr)
        for (auto& [v, s] : seen) {
            const unsigned long number = table->get_x_pixel(s.r, s.g, s.b);
            int tr = 0, tg = 0, tb = 0;
            table->get_color(number).get_rgb(&tr, &tg, &tb);
            // The table may answer with a near colour, so the number is used only if it fits a
            // byte, leads back to exactly this pixel and has exactly this colour. The taken test
            // keeps two pixels from sharing one index.
            if (number < 256 && !taken[number] && col_translate_pixel(number) == v && tr == s.r && tg == s.g &&
                tb == s.b) {
                s.index = static_cast<int>(number);
                taken[number] = true;
            }
        }
    // There are at most 256 distinct pixels for 256 places, so the search finds a free one before
    // the end. With 0, 1 and 3 taken, the next two pixels get 2 and 4. The map has no fixed order,
    // so nothing may depend on which pixel gets which free index.
    std::size_t next = 0;
    for (auto& [v, s] : seen) {
        if (s.index >= 0)
            continue;
        while (taken[next])
            ++next;
        s.index = static_cast<int>(next);
        taken[next] = true;
    }
    image.init_colormap();
    for (const auto& [v, s] : seen) {
        const std::size_t k = static_cast<std::size_t>(s.index);
        image.r[k] = static_cast<uint8_t>(s.r);
        image.g[k] = static_cast<uint8_t>(s.g);
        image.b[k] = static_cast<uint8_t>(s.b);
    }
    // The first pass has seen every pixel of the image, so this lookup finds its entry and adds
    // none.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.pic[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                static_cast<uint8_t>(seen[XGetPixel(ximage, x, y)].index);
    return true;
}

} // namespace

// The X image stays the caller's and is not changed. A null, empty or oversized one gives false.
zor_boolean zbm_read_x_image(Zor_bitmap& image, XImage* ximage, zor_boolean black_and_white)
{
    if (!usable(ximage))
        return false;
    Display* d = zbx::display();
    zbx::X_error_trap trap(d);
    Zor_bitmap result;
    // Set up for 8 bits, which both readers expect; the one for deeper images changes it to 24 if
    // it must.
    if (!result.set(ximage->width, ximage->height, 8, 0, nullptr))
        return false;
    if (zbx::indexed_depth(ximage->depth))
        read_indexed(result, ximage, black_and_white, d);
    else if (!read_true(result, ximage, d))
        return false;
    result.uneval_background_color();
    // The first write to the caller's bitmap, so a read that failed above has left its old picture
    // in place.
    image.set(result, true);
    return image.valid();
}

// Makes a one-bit X image in the layout the caller asks for; other depths are refused. The caller
// owns the result and frees it with XDestroyImage.
XImage* zbm_write_x_image(const Zor_bitmap& image, Display* display, Visual* visual, int depth, int format,
                          int offset, int bitmap_pad, int bytes_per_line)
{
    if (!image.valid() || image.depth != 8 || display == nullptr || image.w > zbx_max_side || image.h > zbx_max_side) {
        mes_print("ERROR: wrong call of function Zor_bitmap::write_x_image.\n");
        return nullptr;
    }
    if (depth != 1) {
        mes_printf("ERROR: Zor_bitmap::write_x_image - depth = %d not yet implemented.\n", depth);
        return nullptr;
    }
    zbx::X_error_trap trap(display);
    // Created without data, because the line length needed for the buffer is known only once Xlib
    // has worked it out.
    XImage* ximage = XCreateImage(display, visual, 1, format, offset, nullptr, static_cast<unsigned>(image.w),
                                  static_cast<unsigned>(image.h), bitmap_pad, bytes_per_line);
    if (ximage == nullptr || ximage->bytes_per_line <= 0) {
        if (ximage != nullptr)
            XDestroyImage(ximage);
        mes_print("ERROR: Zor_bitmap::write_x_image - function convert_8bit_to_1bit_data has failed.\n");
        return nullptr;
    }
    // Filled through XPutPixel, so that any line length and bit order the
    // caller asked for is honoured.
    const std::size_t bytes = static_cast<std::size_t>(ximage->bytes_per_line) * static_cast<std::size_t>(image.h);
    ximage->data = static_cast<char*>(std::calloc(bytes, 1));
    if (ximage->data == nullptr) {
        XDestroyImage(ximage);
        return nullptr;
    }
    // Each index other than white becomes a set bit: with white 0, the pixels 0, 7, 0 give 0, 1,
    // 0. The colours in the bitmap's own map are not looked at.
    const int white = white_index();
    for (int y = 0; y < image.h; ++y)
        for (int x = 0; x < image.w; ++x)
            XPutPixel(ximage, x, y,
                      image.pic[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.w) + static_cast<std::size_t>(x)] != white ? 1 : 0);
    return ximage;
}

// Writes the common area from the top left corner, and pixels of the X image beyond it keep their
// values. The bitmap is not const, as merging may have to define its background.
zor_boolean zbm_write_to_x_image(Zor_bitmap& image, XImage* ximage, zor_boolean merge)
{
    if (!image.valid() || image.depth != 8 || ximage == nullptr || ximage->data == nullptr) {
        mes_print("ERROR: wrong call of function Zor_bitmap::write_to_x_image.\n");
        return false;
    }
    const int w = std::min(image.w, ximage->width), h = std::min(image.h, ximage->height);
    if (ximage->depth == 1) {
        // The change to black and white is made on a copy, so the caller's colours are kept.
        Zor_bitmap copy(image);
        zor_boolean standard = false;
        if (!copy.is_black_and_white(&standard) || !standard)
            copy.set_black_and_white(true, false);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                XPutPixel(ximage, x, y, copy.pic[static_cast<std::size_t>(y) * static_cast<std::size_t>(copy.w) + static_cast<std::size_t>(x)] ? 1 : 0);
        return true;
    }
    if (ximage->depth != 8) {
        mes_printf("ERROR: Zor_bitmap::write_to_x_image - image depth %d not yet implemented.\n", ximage->depth);
        return false;
    }
    if (merge && image.background == Zor_bitmap::no_background) {
        mes_print("WARNING: Zor_bitmap::write_to_x_image - cannot merge if no background is defined - will define "
                  "it now.\n");
        image.init_background_color();
    }
    // When merging, background pixels are skipped and the X image shows through. Otherwise -1
    // matches no pixel and all are written.
    const int bg = merge ? static_cast<int>(image.background) : -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t p = image.pic[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.w) + static_cast<std::size_t>(x)];
            if (p != bg)
                XPutPixel(ximage, x, y, p);
        }
    return true;
}

// Loads the file, brings it to 8 bits and scales it before writing. A size of -1 takes that side
// from the X image: for 64 x 48, width 32 and height -1 give a picture of 32 x 48 in the left
// half.
zor_boolean zbm_write_to_x_image(const char* filename, XImage* ximage, int width, int height)
{
    if (filename == nullptr || *filename == 0 || ximage == nullptr) {
        mes_print("ERROR: wrong call of function Zor_bitmap::write_to_x_image.\n");
        return false;
    }
    if (ximage->depth != 8) {
        mes_printf("ERROR: Zor_bitmap::write_to_x_image - image depth %d not yet implemented.\n", ximage->depth);
        return false;
    }
    Zor_bitmap file_image;
    if (!file_image.read_bitmap_file(filename) || !file_image.valid()) {
        mes_print("ERROR: Zor_bitmap::write_to_x_image - failure in Zor_bitmap::read_bitmap_file.\n");
        return false;
    }
    if (file_image.depth != 8 && !file_image.change_depth(8))
        return false;
    const int w = width == -1 ? ximage->width : width, h = height == -1 ? ximage->height : height;
    if (!file_image.resize(w, h))
        return false;
    return zbm_write_to_x_image(file_image, ximage, false);
}

// Scales in place and returns the same pointer on success and on failure, so a caller learns the
// outcome from the image's width and height. On failure the image is unchanged.
XImage* zbm_resize_x_image(XImage* ximage, int new_w, int new_h, zor_boolean black_and_white)
{
    if (ximage == nullptr || new_w <= 0 || new_h <= 0) {
        mes_printf("ERROR: wrong call of function Zor_bitmap::resize_x_image: src:%lx new_width:%d new_height:%d\n",
                   reinterpret_cast<unsigned long>(ximage), new_w, new_h);
        return ximage;
    }
    if (ximage->depth != 1) {
        mes_printf("Zor_bitmap::resize_x_image - image depth %d not yet implemented.\n", ximage->depth);
        return ximage;
    }
    std::size_t bytes = 0;
    if (!usable(ximage) || new_w > zbx_max_side || new_h > zbx_max_side ||
        !zbm_checked_data_size(new_w, new_h, 8, &bytes)) {
        mes_printf("ERROR: wrong call of function Zor_bitmap::resize_x_image: src:%lx new_width:%d new_height:%d\n",
                   reinterpret_cast<unsigned long>(ximage), new_w, new_h);
        return ximage;
    }
    // Read through XGetPixel: any line padding and bit order is honoured.
    const int w = ximage->width, h = ximage->height;
    std::vector<uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                static_cast<uint8_t>(XGetPixel(ximage, x, y) & 1);
    const std::vector<uint8_t> scaled = resize_8bit_bw(pixels, w, h, new_w, new_h, true);
    // Lines are rounded up to whole bytes: 10 pixels need (10 + 7) / 8 = 2 bytes.
    const int line = (new_w + 7) / 8;
    char* data = static_cast<char*>(std::calloc(static_cast<std::size_t>(line) * static_cast<std::size_t>(new_h), 1));
    if (data == nullptr || scaled.size() != static_cast<std::size_t>(new_w) * static_cast<std::size_t>(new_h)) {
        std::free(data);
        return ximage;
    }
    // The old data goes only now that the new buffer and the scaled pixels are there, so the
    // failures above leave a whole image. It is released with free, as XDestroyImage would do.
    std::free(ximage->data);
    ximage->data = data;
    ximage->width = new_w;
    ximage->height = new_h;
    // XPutPixel finds a bit through the line length and the offset, so both must describe the new
    // buffer before the loop below runs.
    ximage->bytes_per_line = line;
    ximage->xoffset = 0;
    (void)black_and_white;
    for (int y = 0; y < new_h; ++y)
        for (int x = 0; x < new_w; ++x)
            XPutPixel(ximage, x, y, scaled[static_cast<std::size_t>(y) * static_cast<std::size_t>(new_w) + static_cast<std::size_t>(x)]);
    return ximage;
}

// The caller owns the pixmap and frees it with XFreePixmap. The source may have another depth than
// 8, as the conversion is made on a copy.
Pixmap zbm_write_to_pixmap(const Zor_bitmap& source, int depth)
{
    Display* d = zbx::display();
    if (!source.valid() || d == nullptr || source.w > zbx_max_side || source.h > zbx_max_side)
        return 0;
    zbx::X_error_trap trap(d);
    Zor_bitmap image(source);
    if (image.depth != 8 && !image.change_depth(8))
        return 0;
    const int screen = DefaultScreen(d);
    const Window root = RootWindow(d, screen);
    const unsigned w = static_cast<unsigned>(image.w), h = static_cast<unsigned>(image.h);
    if (depth == 1) {
        const std::vector<uint8_t> bits = convert_8bit_to_1bit_data(image.w, image.h, image.pic.data(), false);
        // The foreground is 0 and the background 1, so a set bit in the data becomes 0 in the
        // pixmap and a clear one becomes 1.
        Pixmap pixmap = bits.empty() ? 0
                                     : XCreatePixmapFromBitmapData(d, root, reinterpret_cast<char*>(const_cast<uint8_t*>(bits.data())),
                                                                   w, h, 1, 0, 1);
        if (pixmap == 0 || trap.failed()) {
            mes_print("ERROR: Zor_bitmap::write_to_pixmap - failed to create pixmap.\n");
            return 0;
        }
        return pixmap;
    }
    Pixmap pixmap = XCreatePixmap(d, root, w, h, static_cast<unsigned>(depth));
    if (pixmap == 0 || trap.failed()) {
        mes_print("ERROR: Zor_bitmap::write_to_pixmap - failed to create pixmap.\n");
        return 0;
    }
    Visual* visual = DefaultVisual(d, screen);
    XImage* ximage = zbx::create_image(d, visual, depth, image.w, image.h);
    if (ximage == nullptr) {
        mes_print("ERROR: Zor_bitmap::write_to_pixmap - failed to create image.\n");
        return pixmap;
    }
    // No colours are allocated here: up to depth 8 the indices themselves are written, and beyond
    // it the pixels are composed from the visual's masks.
    const auto pixels = zbx::index_pixels(image, d, zbx::colormap(d), visual, depth, false);
    for (int y = 0; y < image.h; ++y)
        for (int x = 0; x < image.w; ++x)
            XPutPixel(ximage, x, y, pixels[image.pic[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)]]);
    XGCValues values{};
    values.function = GXcopy;
    values.graphics_exposures = False;
    // A GC fits only drawables of the depth it was made for, so it is created from this pixmap and
    // not from the root window.
    GC gc = XCreateGC(d, pixmap, GCFunction | GCGraphicsExposures, &values);
    XPutImage(d, pixmap, gc, ximage, 0, 0, 0, 0, w, h);
    XFreeGC(d, gc);
    XDestroyImage(ximage);
    return pixmap;
}
