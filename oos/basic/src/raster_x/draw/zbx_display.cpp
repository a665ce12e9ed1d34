/*
 * Answers the raster code's questions to the display: which index is white, black, a grey or an
 * inverse, which colour an index has, and which pixels a figure or a text covers. Colour questions
 * go to the frame's colour table on an indexed display, and otherwise get a fixed answer or, for
 * the colour of an index, the true-colour numbering. Figures and texts are drawn by the server
 * into a one-bit pixmap, read back and turned into bytes or a bitmap. The single object that does
 * this keeps no state and is handed out by the install function at the end.
 */
#include "raster_x/zbx_ximage.h"

#include "image/zbx_context.h"

#include "raster/zbm_display.h"

#include "frame/zor_color.h"

#include "runtime/mes_print.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <string>

namespace {

// A plain cast would turn -5 into 4294967291, while this gives 0.
unsigned dim(int v) { return static_cast<unsigned>(std::max(v, 0)); }

// Whether the default display's pixel values are colour indices: on an
// indexed screen whose colours the frame's colour table keeps. Without
// that table (a program with only the script widgets) the images' own
// colour maps say what an index is, and drawing allocates the colours.
bool indexed_display(Display* d)
{
    return d != nullptr && col_find_colortable(d) != nullptr && zbx::indexed_depth(DefaultDepth(d, DefaultScreen(d)));
}

// A table pixel as an image index; -1 for none or one beyond an index.
int index_or_none(long pixel) { return pixel >= 0 && pixel <= 255 ? static_cast<int>(pixel) : -1; }

// A one-bit pixmap of the size with a GC drawing 1 on 0; freed at the end.
class Bit_canvas {
public:
    // The contents of a new pixmap are undefined, so it is filled with 0 before the foreground
    // becomes 1 for the drawing that follows.
    Bit_canvas(Display* d, int w, int h) : d_(d)
    {
        pixmap_ = XCreatePixmap(d, RootWindow(d, DefaultScreen(d)), static_cast<unsigned>(w), static_cast<unsigned>(h), 1);
        // Xlib hands out the id before the server has answered, so a nonzero id is no proof of
        // success. The users of this class therefore also ask their error trap.
        if (pixmap_ == 0)
            return;
        gc_ = XCreateGC(d, pixmap_, 0, nullptr);
        XSetFunction(d, gc_, GXcopy);
        XSetForeground(d, gc_, 0);
        XFillRectangle(d, pixmap_, gc_, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
        XSetForeground(d, gc_, 1);
    }
    // Both users declare their trap before the canvas, so the canvas goes first and errors from
    // freeing still fall into the trap.
    ~Bit_canvas()
    {
        if (gc_ != nullptr)
            XFreeGC(d_, gc_);
        if (pixmap_ != 0)
            XFreePixmap(d_, pixmap_);
    }
    // A copy would free the same pixmap and GC a second time.
    Bit_canvas(const Bit_canvas&) = delete;
    Bit_canvas& operator=(const Bit_canvas&) = delete;
    Pixmap pixmap() const { return pixmap_; }
    GC gc() const { return gc_; }

private:
    Display* d_;
    Pixmap pixmap_ = 0;
    GC gc_ = nullptr;
};

// Coordinates beyond the 16-bit range of the protocol would wrap around.
bool in_protocol_range(int x, int y, int w, int h)
{
    // The sums are made in 64 bits, as x + w could overflow an int. With x = 32000 and w = 1000
    // the right edge is 33000, beyond 32767, and the answer is false.
    auto ok = [](int64_t v) { return v >= -32768 && v <= 32767; };
    return ok(x) && ok(y) && ok(int64_t{x} + w) && ok(int64_t{y} + h) && ok(w) && ok(h);
}

class X_display final : public Zbm_display_interface {
public:
    // Without an indexed display, or when the table's pixel does not fit an index, white is 0 and
    // black is 1, so the two defaults stay distinct.
    int white_pixel() override
    {
        Display* d = zbx::display();
        if (!indexed_display(d))
            return 0;
        const long p = col_get_white_pixel();
        return p >= 0 && p <= 255 ? static_cast<int>(p) : 0;
    }
    int black_pixel() override
    {
        Display* d = zbx::display();
        if (!indexed_display(d))
            return 1;
        const long p = col_get_black_pixel();
        return p >= 0 && p <= 255 ? static_cast<int>(p) : 1;
    }
    zor_boolean pixel_color(int pixel, int* red, int* green, int* blue) override
    {
        // On an indexed display an index is a pixel with a colour of its
        // own; in true-colour mode it is a colour number, whose colour is
        // that of the pixel it translates to; elsewhere the image's colour
        // map answers.
        Display* d = zbx::display();
        if (pixel < 0 || pixel > 255)
            return false;
        if (!indexed_display(d)) {
            if (d == nullptr || !col_get_true_color_mode())
                return false;
            // The number must survive the way to a pixel and back. Otherwise the pixel belongs to
            // another number, and its colour would be no answer for this one.
            const unsigned long shown = col_translate_pixel(static_cast<unsigned long>(pixel));
            return col_untranslate_pixel(shown) == static_cast<unsigned long>(pixel) &&
                   zbx::pixel_rgb(d, nullptr, shown, red, green, blue);
        }
        return zbx::pixel_rgb(d, nullptr, static_cast<unsigned long>(pixel), red, green, blue);
    }
    // The caller gets -1 when there is no indexed display or when the table's pixel lies outside
    // 0..255, so a result of 0 or more can be stored as an image index.
    int pixel_of_rgb(int red, int green, int blue) override
    {
        if (!indexed_display(zbx::display()))
            return -1;
        return index_or_none(col_get_pixel_from_rgb(red, green, blue));
    }
    int grey_pixel(int pixel) override
    {
        if (!indexed_display(zbx::display()) || pixel < 0 || pixel > 255)
            return -1;
        return index_or_none(col_get_grey_pixel(static_cast<unsigned long>(pixel)));
    }
    int inverse_pixel(int pixel) override
    {
        if (!indexed_display(zbx::display()) || pixel < 0 || pixel > 255)
            return -1;
        return index_or_none(col_get_inverted_pixel(static_cast<unsigned long>(pixel)));
    }
    // The mask gets one byte per image pixel, row by row, 1 where the figure was drawn and 0
    // elsewhere. It is assigned only after the pixmap has been read back, so a failure leaves the
    // caller's vector as it was.
    zor_boolean shape_mask(int kind, int x, int y, int w, int h, int image_w, int image_h,
                           std::vector<uint8_t>* mask) override
    {
        Display* d = zbx::display();
        if (d == nullptr || image_w <= 0 || image_h <= 0 || image_w > zbx_max_side || image_h > zbx_max_side) {
            mes_print("ERROR: Zor_bitmap::draw_shape - failed to create pixmap.\n");
            return false;
        }
        zbx::X_error_trap trap(d);
        Bit_canvas canvas(d, image_w, image_h);
        if (canvas.pixmap() == 0 || trap.failed()) {
            mes_print("ERROR: Zor_bitmap::draw_shape - failed to create pixmap.\n");
            return false;
        }
        // A figure out of range is left out, and the call still succeeds with a mask of zeros.
        if (in_protocol_range(x, y, w, h))
            zbx_draw_figure(d, canvas.pixmap(), canvas.gc(), kind, x, y, w, h);
        XImage* ximage = XGetImage(d, canvas.pixmap(), 0, 0, dim(image_w), dim(image_h), 1, XYPixmap);
        if (ximage == nullptr || trap.failed()) {
            if (ximage != nullptr)
                XDestroyImage(ximage);
            mes_print("ERROR: Zor_bitmap::draw_shape - failed to get image from pixmap.\n");
            return false;
        }
        mask->assign(static_cast<std::size_t>(image_w) * static_cast<std::size_t>(image_h), 0);
        for (int row = 0; row < image_h; ++row)
            for (int col = 0; col < image_w; ++col)
                (*mask)[static_cast<std::size_t>(row) * static_cast<std::size_t>(image_w) + static_cast<std::size_t>(col)] =
                    static_cast<uint8_t>(XGetPixel(ximage, col, row) & 1);
        XDestroyImage(ximage);
        return true;
    }
    zor_boolean render_text(const char* text, const char* font_name, Zor_bitmap* image) override
    {
        Display* d = zbx::display();
        XFontStruct* font = d != nullptr ? load_font(d, font_name) : nullptr;
        if (font == nullptr) {
            mes_print("ERROR: Zor_bitmap::clipboard_copy_text - unable to load font.\n");
            return false;
        }
        // Frees the font on every return below. It is declared before the trap and the canvas, so
        // it is released after both.
        struct Font_release {
            Display* d;
            XFontStruct* f;
            ~Font_release() { XFreeFont(d, f); }
        } release{d, font};
        // Text beyond 4096 bytes is cut, which also keeps the length within an int.
        const int length = static_cast<int>(std::min<std::size_t>(std::char_traits<char>::length(text), 4096));
        // The height comes from the font and not from the letters used. With ascent 8 and descent
        // 2 the canvas has 10 rows and the baseline is at y = 8.
        const int w = XTextWidth(font, text, length), h = font->ascent + font->descent;
        zbx::X_error_trap trap(d);
        if (w <= 0 || h <= 0 || w > zbx_max_side || h > zbx_max_side) {
            mes_print("ERROR: Zor_bitmap::clipboard_copy_text - failed to create pixmap.\n");
            return false;
        }
        Bit_canvas canvas(d, w, h);
        if (canvas.pixmap() == 0 || trap.failed()) {
            mes_print("ERROR: Zor_bitmap::clipboard_copy_text - failed to create pixmap.\n");
            return false;
        }
        XSetFont(d, canvas.gc(), font->fid);
        XDrawString(d, canvas.pixmap(), canvas.gc(), 0, font->ascent, text, length);
        XImage* ximage = XGetImage(d, canvas.pixmap(), 0, 0, dim(w), dim(h), 1, XYPixmap);
        if (ximage == nullptr || trap.failed()) {
            if (ximage != nullptr)
                XDestroyImage(ximage);
            mes_print("ERROR: Zor_bitmap::clipboard_copy_text - failed to get XImage.\n");
            return false;
        }
        // The image has depth 1, so the reader turns set bits into the black index and the others
        // into the white one.
        zbm_read_x_image(*image, ximage, false);
        XDestroyImage(ximage);
        return true;
    }

private:
    static XFontStruct* load_font(Display* d, const char* name)
    {
        zbx::X_error_trap trap(d);
        return XLoadQueryFont(d, name != nullptr && *name != 0 ? name : "6x10");
    }
};

X_display g_display;

} // namespace

// Kinds 1 and 3 take the shorter side and centre it along the longer one: x = 0, w = 30 and h = 10
// give side 10 at sx = 10. Rectangles and arcs reach x + w and y + h inclusive, one pixel more
// than the size. An unknown kind draws nothing.
void zbx_draw_figure(Display* d, Drawable p, GC gc, int kind, int x, int y, int w, int h)
{
    const int side = std::min(w, h);
    int sx = x, sy = y;
    if (kind == 1 || kind == 3) {
        if (w > h)
            sx += (w - side) / 2;
        else
            sy += (h - side) / 2;
    }
    switch (kind) {
    case 0:
        // A side below 1 makes the rectangle a line, which keeps the direction of a negative size
        // that dim would cut to 0.
        if (w < 1 || h < 1)
            XDrawLine(d, p, gc, x, y, x + w, y + h);
        else
            XDrawRectangle(d, p, gc, x, y, dim(w), dim(h));
        break;
    case 1:
        XDrawRectangle(d, p, gc, sx, sy, dim(side), dim(side));
        break;
    case 2:
        // X counts angles in 64ths of a degree, so this is the full ellipse.
        XDrawArc(d, p, gc, x, y, dim(w), dim(h), 0, 360 * 64);
        break;
    case 3:
        XDrawArc(d, p, gc, sx, sy, dim(side), dim(side), 0, 360 * 64);
        break;
    case 6:
        // A line in any direction; only one without length is not drawn.
        if (w != 0 || h != 0)
            XDrawLine(d, p, gc, x, y, x + w, y + h);
        break;
    case 7:
        XDrawPoint(d, p, gc, x, y);
        break;
    default:
        break;
    }
}

void zbm_install_x_interfaces() { zbm_install_display(&g_display, "raster_x"); }
