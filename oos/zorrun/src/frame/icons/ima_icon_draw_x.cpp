// One icon drawn into an X window: in colour through its pixels, or in
// black and white through its 1-bit pixmap, optionally masked by it.
#include "frame/ima_icon_cache.h"

#include "frame/ima_cells.h"
#include "frame/ima_draw.h"
#include "frame/ima_props.h"

#include "raster/zor_bitmap.h"
#include "runtime/fau.h"
#include "runtime/mes_print.h"

#include <X11/Intrinsic.h>

#include <map>

namespace {

// The pixmaps made per open display, with the icon each was made for: a
// pixmap is freed only while its display is known to be open (a display
// being closed forgets them all), and only for its own icon (a display
// opened later at the same address may give another icon the same id).
std::map<Display*, std::map<Pixmap, const Zor_icon*>>& live_pixmaps()
{
    static auto* all = new std::map<Display*, std::map<Pixmap, const Zor_icon*>>;
    return *all;
}

bool pixmap_live(const Zor_icon& icon)
{
    auto found = live_pixmaps().find(icon.pixmap_display);
    if (found == live_pixmaps().end())
        return false;
    auto p = found->second.find(icon.pixmap);
    return p != found->second.end() && p->second == &icon;
}

// The icon at w x h in black and white: bit x of a row is bit x mod 8 of
// byte x div 8, 1 where the picture is dark.
Pixmap make_bw_pixmap(Display* d, Window window, const Zor_bitmap& source, int w, int h)
{
    Zor_bitmap image(source);
    if (image.depth != 8 && !image.change_depth(8))
        return 0;
    if ((image.w != w || image.h != h) && !image.resize(w, h))
        return 0;
    if (!image.change_depth(1) || !image.valid())
        return 0;
    return XCreateBitmapFromData(d, window, reinterpret_cast<const char*>(image.pic.data()),
                                 static_cast<unsigned>(w), static_cast<unsigned>(h));
}

// The largest part of w x h at (x, y) that lies inside the window.
bool limit_to_window(Display* d, Window window, int x, int y, int* w, int* h)
{
    Window root = 0;
    int wx = 0, wy = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(d, window, &root, &wx, &wy, &width, &height, &border, &depth))
        return false;
    if (*w > static_cast<int>(width))
        *w = static_cast<int>(width);
    if (*h > static_cast<int>(height))
        *h = static_cast<int>(height);
    return *w > 0 && *h > 0 && x < static_cast<int>(width) && y < static_cast<int>(height);
}

} // namespace

void ima_forget_icon_pixmaps(Display* display)
{
    auto found = live_pixmaps().find(display);
    if (found == live_pixmaps().end())
        return;
    for (const auto& [pixmap, icon] : found->second)
        XFreePixmap(display, pixmap);
    live_pixmaps().erase(found);
}

namespace {

// Frees the pixmaps this file made, while their display is open.
class Icon_pixmaps final : public Ima_pixmap_interface {
public:
    void free_pixmap(Zor_icon& icon) override
    {
        if (icon.pixmap == 0 || icon.pixmap_display == nullptr || !pixmap_live(icon))
            return;
        live_pixmaps()[icon.pixmap_display].erase(icon.pixmap);
        XFreePixmap(icon.pixmap_display, icon.pixmap);
    }
};

// Installed with the first pixmap: a program that never drew an icon has
// none to free.
void note_pixmap_made()
{
    static Icon_pixmaps pixmaps;
    if (&ima_pixmaps() != &pixmaps)
        ima_install_pixmaps(&pixmaps, "frame");
}

} // namespace

zor_boolean Zor_icon::draw(Display* d, Window window, int x, int y, int w, int h, zor_boolean highlighted,
                           zor_boolean merge, zor_boolean black_white, zor_boolean masked)
{
    if (d == nullptr || window == 0)
        return false;
    // A load may succeed without giving a picture (an icon without file).
    if (!valid() && (!load(true) || !valid()))
        return false;
    if (w < 0)
        w = ima_props.get_icon_width();
    if (h < 0)
        h = ima_props.get_icon_height();
    if (w <= 0 || h <= 0)
        return false;
    const Fau_quiet_x_errors quiet;
    const ima_display_state_rec& state = ima_display_state;
    const unsigned long ground = highlighted ? state.highlight : state.background;
    XGCValues values{};
    values.function = GXcopy;
    values.foreground = state.foreground;
    values.background = ground;
    values.graphics_exposures = False;
    GC gc = XCreateGC(d, window, GCFunction | GCForeground | GCBackground | GCGraphicsExposures, &values);
    bool drawn = false;

    if (black_white || ima_props.get_bw_only() || state.bw_screen) {
        // A pixmap of a closed display is no longer live, even where the
        // display now open has its address.
        if (pixmap != 0 &&
            (pixmap_display != d || !pixmap_live(*this) || pixmap_width != w || pixmap_height != h))
            release_pixmap();
        if (pixmap == 0) {
            pixmap = make_bw_pixmap(d, window, *bitmap, w, h);
            if (pixmap != 0) {
                pixmap_display = d;
                pixmap_width = w;
                pixmap_height = h;
                live_pixmaps()[d][pixmap] = this;
                ima_watch_display(d);
                note_pixmap_made();
            }
        }
        if (pixmap == 0) {
            mes_print("ERROR: Zor_icon::draw - failed to create pixmap.\n");
        } else {
            if (masked) {
                // Only the set bits reach the window.
                XSetClipOrigin(d, gc, x + 2, y + 2);
                XSetClipMask(d, gc, pixmap);
            }
            XCopyPlane(d, pixmap, window, gc, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), x + 2,
                       y + 2, 1);
            if (masked)
                XSetClipMask(d, gc, None);
            drawn = true;
        }
    } else if (limit_to_window(d, window, x + 2, y + 2, &w, &h)) {
        if (!merge) {
            XSetForeground(d, gc, ground);
            XFillRectangle(d, window, gc, x + 2, y + 2, static_cast<unsigned>(w), static_cast<unsigned>(h));
        }
        // The icon's background pixels are left out: the window (or the
        // ground just filled) shows there.
        const int background =
            bitmap->background != Zor_bitmap::no_background ? static_cast<int>(bitmap->background) : 0;
        ima_paint_icon(d, window, gc, *bitmap, x + 2, y + 2, w, h, nullptr, background);
        drawn = true;
    }
    XFreeGC(d, gc);
    XFlush(d);
    return drawn;
}

zor_boolean Zor_icon::draw(Widget widget, int x, int y, int w, int h, zor_boolean highlighted, zor_boolean merge,
                           zor_boolean black_white, zor_boolean masked)
{
    if (widget == nullptr || !XtIsManaged(widget) || XtWindow(widget) == 0)
        return false;
    return draw(XtDisplay(widget), XtWindow(widget), x, y, w, h, highlighted, merge, black_white, masked);
}

zor_boolean Zor_icon_cache::draw_icon(Display* d, Window window, int slot, int x, int y, int w, int h,
                                      zor_boolean highlighted, zor_boolean merge, zor_boolean black_white,
                                      zor_boolean masked)
{
    if (w == -1)
        w = icon_width;
    if (h == -1)
        h = icon_height;
    Zor_icon* icon = slot >= 0 ? get_icon(slot + 1) : nullptr;
    if (icon == nullptr)
        return false;
    return icon->draw(d, window, x, y, w, h, highlighted, merge, black_white, masked);
}

zor_boolean Zor_icon_cache::draw_icon(Widget widget, int slot, int x, int y, int w, int h, zor_boolean highlighted,
                                      zor_boolean merge, zor_boolean black_white, zor_boolean masked)
{
    if (widget == nullptr || !XtIsManaged(widget) || XtWindow(widget) == 0)
        return false;
    return draw_icon(XtDisplay(widget), XtWindow(widget), slot, x, y, w, h, highlighted, merge, black_white,
                     masked);
}
