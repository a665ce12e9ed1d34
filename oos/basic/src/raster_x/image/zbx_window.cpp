/*
 * Moves pictures between windows and bitmaps: it reads an area, draws, clears, and serves the
 * clipboard for widgets. The widget functions check that the widget is shown and pass its window
 * on to the functions for plain drawables, which cut the area to the geometry the server reports
 * and trap X errors. Drawing fetches the window's present pixels, replaces those the bitmap covers
 * and puts the whole area back. Copy, cut and paste are built from the same snapshot and draw,
 * with the clipboard bitmap of Zor_bitmap as shared state.
 */
#include "raster_x/zbx_ximage.h"

#include "image/zbx_context.h"

#include "runtime/mes_print.h"

#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <memory>

namespace {

struct Geometry {
    int w = 0, h = 0, depth = 0;
};

// Asks the server, so a drawable that no longer exists shows up as an X error, which the trap
// turns into false. *g is written only on success.
bool geometry(Display* d, Drawable drawable, Geometry* g)
{
    Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    zbx::X_error_trap trap(d);
    if (!XGetGeometry(d, drawable, &root, &x, &y, &w, &h, &border, &depth) || trap.failed())
        return false;
    *g = {static_cast<int>(w), static_cast<int>(h), static_cast<int>(depth)};
    return true;
}

// The null test has to come first, as the Xt calls read the widget.
bool widget_shown(Widget widget)
{
    return widget != nullptr && XtIsRealized(widget) && XtIsManaged(widget) && XtWindow(widget) != 0;
}

void widget_size(Widget widget, int* w, int* h)
{
    *w = widget->core.width;
    *h = widget->core.height;
}

// The visual of a window (its attributes), the default one when unknown;
// its colour map when it has one of its own (a dialog on an 8-bit visual
// of a deeper screen), else the colour table's.
Visual* window_visual(Display* d, Window window, Colormap* cmap)
{
    XWindowAttributes attributes{};
    *cmap = zbx::colormap(d);
    zbx::X_error_trap trap(d);
    if (XGetWindowAttributes(d, window, &attributes) && !trap.failed() && attributes.visual != nullptr) {
        // A window on the default visual stays with the colour table's map, even when it has
        // another one set.
        if (attributes.colormap != 0 && attributes.visual != DefaultVisual(d, DefaultScreen(d)))
            *cmap = attributes.colormap;
        return attributes.visual;
    }
    return DefaultVisual(d, DefaultScreen(d));
}

} // namespace

// A size of -1 means up to the edge of the drawable. Moving a negative x to 0 does not shorten w:
// x = -10 and w = 50 read columns 0 to 49. In a drawable 100 wide, x = 30 and w = 90 are cut to 70
// columns.
zor_boolean zbm_snapshot(Zor_bitmap& image, Drawable drawable, int x, int y, int w, int h)
{
    Display* d = zbx::display();
    if (drawable == 0 || d == nullptr)
        return false;
    Geometry g;
    if (!geometry(d, drawable, &g)) {
        mes_print("ERROR: Zor_bitmap::snapshot - failed to get geometry.\n");
        return false;
    }
    x = std::max(0, x);
    y = std::max(0, y);
    // The area is cut to the drawable: asking the server for more is an
    // error, not a larger picture.
    if (w == -1 || w > g.w - x)
        w = g.w - x;
    if (h == -1 || h > g.h - y)
        h = g.h - y;
    if (w <= 0 || h <= 0) {
        mes_print("ERROR: Zor_bitmap::snapshot - failed to get image.\n");
        return false;
    }
    XImage* ximage = nullptr;
    {
        zbx::X_error_trap trap(d);
        // A one-bit drawable is read as its single plane; deeper ones come with all planes packed
        // into each pixel.
        ximage = XGetImage(d, drawable, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
                           g.depth == 1 ? 1UL : AllPlanes, g.depth == 1 ? XYPixmap : ZPixmap);
        if (ximage != nullptr && trap.failed()) {
            XDestroyImage(ximage);
            ximage = nullptr;
        }
    }
    if (ximage == nullptr) {
        mes_print("ERROR: Zor_bitmap::snapshot - failed to get image.\n");
        return false;
    }
    const zor_boolean done = zbm_read_x_image(image, ximage, false);
    // The reader has copied the pixels into the bitmap, so the X image can go whether or not that
    // worked.
    XDestroyImage(ximage);
    return done;
}

zor_boolean zbm_snapshot(Zor_bitmap& image, Widget widget, int x, int y, int w, int h)
{
    // The steps and their two counters are set aside while the picture is replaced, and put back
    // at the end on success and failure alike, so a new grab does not cost the caller its history.
    std::vector<std::unique_ptr<Zor_bitmap>> history = std::move(image.steps);
    const int number_steps = image.number_steps, max_steps = image.max_steps;
    image.steps.clear();
    image.reset();
    zor_boolean done = false;
    if (!widget_shown(widget)) {
        mes_print("ERROR: Zor_bitmap::set - specified widget is invalid or not mapped.\n");
    } else {
        int ww = 0, wh = 0;
        widget_size(widget, &ww, &wh);
        x = std::max(0, x);
        y = std::max(0, y);
        // Here zero and any negative size mean the whole widget, not just -1 as for a plain
        // drawable.
        if (w <= 0)
            w = ww;
        if (h <= 0)
            h = wh;
        // The whole widget is W x H pixels (its last row and column too).
        w = std::min(w, ww - x);
        // A start beyond the widget leaves a size of 0 or less, which the drawable version
        // refuses: height 100 and y = 120 give -20.
        h = std::min(h, wh - y);
        done = zbm_snapshot(image, XtWindow(widget), x, y, w, h);
        if (!done)
            image.reset();
    }
    image.steps = std::move(history);
    image.number_steps = number_steps;
    image.max_steps = max_steps;
    return done;
}

// A negative w or h means the window's size. Without keep_size the bitmap is scaled to the area
// that is left after cutting to the window; with it, the bitmap keeps its scale and only the part
// that fits is drawn. The source stays unchanged, as scaling and finding the background work on a
// copy.
zor_boolean zbm_draw(const Zor_bitmap& source, Window window, int x, int y, int w, int h, zor_boolean transparent,
                     zor_boolean allocate_colors, zor_boolean keep_size, zor_boolean contrast)
{
    Display* d = zbx::display();
    Geometry g;
    if (!source.valid() || source.depth != 8 || d == nullptr || window == 0 || !geometry(d, window, &g)) {
        mes_print("ERROR: Zor_bitmap::draw - bitmap is invalid or widget is null or not yet mapped.\n");
        return false;
    }
    // In contrast mode each drawn pixel becomes black or white, so without a background to skip
    // the whole area would be painted over.
    if (contrast)
        transparent = true;
    x = std::max(0, x);
    y = std::max(0, y);
    if (w < 0)
        w = g.w;
    if (h < 0)
        h = g.h;
    // The sum is made in 64 bits because a large x and w could overflow an int.
    if (int64_t{x} + w > g.w)
        w = g.w - x;
    if (int64_t{y} + h > g.h)
        h = g.h - y;
    if (w <= 0 || h <= 0) {
        mes_print("ERROR: Zor_bitmap::draw - failed to get image - may be dimensions too big.\n");
        return false;
    }
    if (keep_size && (w != source.w || h != source.h)) {
        // The top left part that fits is drawn at its own size: a 50 x 40 bitmap in a 200 x 100
        // area stays 50 x 40. The inner call gets keep_size false, so it goes no deeper.
        std::unique_ptr<Zor_bitmap> part(source.get_sub_image(0, 0, std::min(w, source.w), std::min(h, source.h), 1, false));
        return part && zbm_draw(*part, window, x, y, part->w, part->h, transparent, allocate_colors, false, false);
    }
    zbx::X_error_trap trap(d);
    // The present contents are needed as the base, since background pixels are skipped below and
    // must go back to the window as they were.
    XImage* ximage = XGetImage(d, window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (ximage == nullptr || trap.failed()) {
        if (ximage != nullptr)
            XDestroyImage(ximage);
        mes_print("ERROR: Zor_bitmap::draw - failed to get image - may be dimensions too big.\n");
        return false;
    }
    Zor_bitmap copy(source);
    if ((copy.w != w || copy.h != h) && !copy.resize(w, h)) {
        XDestroyImage(ximage);
        return false;
    }
    // No uint8_t equals -1, so without transparency every pixel is drawn.
    const int bg = transparent ? copy.init_background_color() : -1;
    Colormap cmap = 0;
    Visual* visual = window_visual(d, window, &cmap);
    const auto pixels = zbx::index_pixels(copy, d, cmap, visual, g.depth, allocate_colors);
    const unsigned long white = WhitePixel(d, DefaultScreen(d)), black = BlackPixel(d, DefaultScreen(d));
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const uint8_t p = copy.pic[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(col)];
            if (p == bg)
                continue;
            if (contrast) {
                int r = 0, gr = 0, b = 0;
                const unsigned long under = XGetPixel(ximage, col, row);
                // The weights add up to 32, which makes this a brightness of 0..255. A pixel of
                // 100, 120, 80 gives 3420 / 32 = 106, which is dark and gets white. A colour that
                // cannot be read counts as light and gets black.
                const bool dark = zbx::pixel_rgb(d, ximage, under, &r, &gr, &b) && (11 * r + 16 * gr + 5 * b) / 32 <= 122;
                XPutPixel(ximage, col, row, dark ? white : black);
            } else {
                XPutPixel(ximage, col, row, pixels[p]);
            }
        }
    XGCValues values{};
    values.function = GXcopy;
    values.graphics_exposures = False;
    GC gc = XCreateGC(d, window, GCFunction | GCGraphicsExposures, &values);
    XPutImage(d, window, gc, ximage, 0, 0, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XFreeGC(d, gc);
    XDestroyImage(ximage);
    // Asking the trap waits for the server, so the result covers the XPutImage too.
    return !trap.failed();
}

zor_boolean zbm_draw(const Zor_bitmap& source, Widget widget, int x, int y, int w, int h, zor_boolean transparent,
                     zor_boolean allocate_colors, zor_boolean keep_size, zor_boolean contrast)
{
    if (!source.valid() || !widget_shown(widget)) {
        mes_print("ERROR: Zor_bitmap::draw - bitmap is invalid or widget is null or not yet mapped.\n");
        return false;
    }
    return zbm_draw(source, XtWindow(widget), x, y, w, h, transparent, allocate_colors, keep_size, contrast);
}

// A widget that is not shown has nothing to clear, and that counts as success.
zor_boolean zbm_clear(Widget widget, int x, int y, int w, int h)
{
    if (widget == nullptr || x < 0 || y < 0 || w == 0 || h == 0) {
        mes_printf("ERROR: Zor_bitmap::clear - specified widget or area are invalid: widget:%lx x:%d y:%d width;%d "
                   "height:%d.\n",
                   reinterpret_cast<unsigned long>(widget), x, y, w, h);
        return false;
    }
    if (widget_shown(widget)) {
        zbx::X_error_trap trap(XtDisplay(widget));
        // A negative size arrives here as 0, which XClearArea takes as up to the window's edge. A
        // size of 0 from the caller was refused above.
        XClearArea(XtDisplay(widget), XtWindow(widget), x, y, static_cast<unsigned>(std::max(w, 0)),
                   static_cast<unsigned>(std::max(h, 0)), False);
    }
    return true;
}

namespace {

zor_boolean widget_copy_or_cut(Widget widget, int x, int y, int w, int h, bool cut)
{
    auto grabbed = std::make_unique<Zor_bitmap>();
    if (!zbm_snapshot(*grabbed, widget, x, y, w, h) || !grabbed->valid())
        return false;
    // The copy must come before the clearing below, which reuses the same bitmap. If it fails, the
    // window is left as it was.
    if (!Zor_bitmap::clipboard_copy(grabbed.get(), nullptr, 0, 0, grabbed->w, grabbed->h))
        return false;
    if (!cut)
        return true;
    grabbed->init_background_color();
    grabbed->clear(-1);
    // The start is limited to 0 just as the snapshot did it, so the cleared area lands where the
    // picture was taken.
    return zbm_draw(*grabbed, widget, std::max(0, x), std::max(0, y), grabbed->w, grabbed->h, false, true, false, false);
}

} // namespace

zor_boolean zbm_clipboard_copy(Widget widget, int x, int y, int w, int h)
{
    return widget_copy_or_cut(widget, x, y, w, h, false);
}

zor_boolean zbm_clipboard_cut(Widget widget, int x, int y, int w, int h)
{
    return widget_copy_or_cut(widget, x, y, w, h, true);
}

// An empty clipboard gives false without a message. The picture is drawn with keep_size, so it is
// cut at the window's edge and not squeezed: 50 columns pasted at x = 80 into a window 100 wide
// show their first 20.
zor_boolean zbm_clipboard_paste(Widget widget, int x, int y, zor_boolean transparent, zor_boolean contrast)
{
    if (!Zor_bitmap::clipboard || !Zor_bitmap::clipboard->valid())
        return false;
    if (widget == nullptr) {
        mes_print("ERROR: Zor_bitmap::clipboard_paste - no target specified.\n");
        return false;
    }
    const Zor_bitmap& image = *Zor_bitmap::clipboard;
    return zbm_draw(image, widget, x, y, image.w, image.h, transparent, true, true, contrast);
}
