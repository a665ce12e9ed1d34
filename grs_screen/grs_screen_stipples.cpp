// Fill-pattern stipples: three 4 x 4 bitmaps and one 2000 x 2000 pattern of
// dashed rows drawn once.
#include "grs_screen_stipples.h"

#include "grs_screen/grs_screen.h"

#include "frame/frame_display_life.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

struct display_stipples {
    Display* display = nullptr;
    std::array<Pixmap, 4> pixmaps{};
};

// Never destroyed: a display may close while the process exits.
std::vector<display_stipples>& tables()
{
    static auto* t = new std::vector<display_stipples>;
    return *t;
}

const char pattern_rows[3][4] = {
    {0x01, 0x00, 0x04, 0x00},  // one pixel in eight
    {0x05, 0x00, 0x05, 0x00},  // one in four
    {0x05, 0x0A, 0x05, 0x0A},  // checkerboard
};

Pixmap make_rows_pattern(Display* display, Drawable drawable)
{
    constexpr int size = 2000;
    const Pixmap p = XCreatePixmap(display, drawable, size, size, 1);
    XGCValues v{};
    v.line_width = 4;
    v.line_style = LineOnOffDash;
    v.cap_style = CapButt;
    v.join_style = JoinRound;
    v.fill_style = FillSolid;
    v.fill_rule = WindingRule;
    v.graphics_exposures = False;
    // Depth-1 pixels: 0 and 1, whatever the screen's black and white are.
    v.foreground = 0;
    v.background = 0;
    const GC gc = XCreateGC(display, p,
                            GCForeground | GCBackground | GCLineWidth | GCLineStyle |
                                GCCapStyle | GCJoinStyle | GCFillStyle | GCFillRule |
                                GCGraphicsExposures,
                            &v);
    XFillRectangle(display, p, gc, 0, 0, size, size);
    XSetForeground(display, gc, 1);
    const char dashes[2] = {8, 24};
    XSetDashes(display, gc, 0, dashes, 2);
    auto rows = [&](int x0) {
        int y = 0;
        for (int k = 0; y <= size; ++k) {
            XDrawLine(display, p, gc, x0, y, size + 1, y);
            y += 4 * k;
        }
    };
    rows(0);
    XSetLineAttributes(display, gc, 0, LineOnOffDash, CapButt, JoinRound);
    rows(-16);
    XFreeGC(display, gc);
    return p;
}

}  // namespace

Pixmap grs_screen_stipple(Display* display, int32_t pattern)
{
    if (!display || pattern < 0 || pattern > 3) return 0;
    display_stipples* entry = nullptr;
    for (display_stipples& t : tables())
        if (t.display == display) entry = &t;
    if (!entry) {
        // The stipples go with their display: one opened later at its
        // address makes its own.
        frame_on_display_close(grs_screen_forget_display);
        frame_watch_display(display);
        tables().push_back({display, {}});
        entry = &tables().back();
    }
    Pixmap& p = entry->pixmaps[static_cast<std::size_t>(pattern)];
    if (!p) {
        const Drawable root = RootWindow(display, DefaultScreen(display));
        p = pattern < 3 ? XCreateBitmapFromData(display, root, pattern_rows[pattern], 4, 4)
                        : make_rows_pattern(display, root);
    }
    return p;
}

void grs_screen_forget_display(Display* display)
{
    // Lines still held for this display go out while it is open.
    for (grs_rec* d = grs_get_next_device(nullptr); d; d = d->get_next())
        if (std::strcmp(d->get_short_name(), "scr") == 0) {
            grs_screen_rec* screen = static_cast<grs_screen_rec*>(d);
            if (screen->get_display() == display) screen->send_pending_lines();
        }
    auto& t = tables();
    for (auto it = t.begin(); it != t.end();)
        if (it->display == display) {
            for (Pixmap p : it->pixmaps)
                if (p) XFreePixmap(display, p);
            it = t.erase(it);
        } else {
            ++it;
        }
}
