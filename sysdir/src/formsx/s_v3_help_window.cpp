#include "v3_formsx/v3_help_window.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "v3_base/v3_versions.h"
#include "v3_screen/v3_windows.h"
#include "v3_xwin/v3_xwin.h"

namespace {
const V3_source_version version("s_v3_help_window", __DATE__, __TIME__);

struct Help_state {
    XFontStruct* fonts[10] = {};
    int heights[10] = {};
    GC gc = nullptr;
};
Help_state& help() {
    static Help_state state;
    return state;
}

Display* display() { return static_cast<Display*>(xwin_display()); }
Drawable graphic() { return v3_windows().graphic.drawable; }

void set_style(int style)
{
    Help_state& h = help();
    static const char dashes[][6] = {{16, 16}, {16, 4, 4, 4}, {16, 4, 4, 4, 4, 4}, {4, 4}};
    int pattern = -1, n = 0;
    switch (style) {
    case 0: case 1: break;
    case 2: case 6: pattern = 0, n = 2; break;
    case 3: pattern = 1, n = 4; break;
    case 4: pattern = 2, n = 6; break;
    case 5: pattern = 3, n = 2; break;
    default: return; // larger numbers keep the style
    }
    if (pattern < 0) {
        XSetLineAttributes(display(), h.gc, 0, LineSolid, CapButt, JoinMiter);
        return;
    }
    XSetLineAttributes(display(), h.gc, 0, LineOnOffDash, CapButt, JoinMiter);
    XSetDashes(display(), h.gc, 0, dashes[pattern], n);
}

void select_font(int k)
{
    if (help().fonts[k])
        XSetFont(display(), help().gc, help().fonts[k]->fid);
}

// A text block at the node's origin: lines end at 13, "@d" changes the font.
void draw_text(const std::string& text, bool first, int ox, int oy)
{
    Help_state& h = help();
    select_font(0);
    int height = h.heights[0];
    int baseline = oy + 5 - (first ? 6 : 0);
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\r', at), text.size());
        int tallest = 0;
        for (std::size_t k = at; k + 1 < end; ++k)
            if (text[k] == '@' && std::isdigit(static_cast<unsigned char>(text[k + 1])))
                tallest = std::max(tallest, h.heights[(text[k + 1] - '0') % 9]);
        if (tallest > 0)
            height = tallest;
        baseline += height + (at == 0 ? 0 : 5);
        std::string run;
        auto flush = [&] {
            if (!run.empty())
                XDrawString(display(), graphic(), h.gc, ox + 20, baseline, run.data(), static_cast<int>(run.size()));
            run.clear();
        };
        for (std::size_t k = at; k < end; ++k) {
            if (text[k] == '@' && k + 1 < end && std::isdigit(static_cast<unsigned char>(text[k + 1]))) {
                flush();
                select_font((text[k + 1] - '0') % 9);
                ++k;
            } else {
                run.push_back(text[k]);
            }
        }
        flush();
        if (end >= text.size())
            break;
        at = end + 1;
    }
}

void draw_node(const V3_help_page& page, const V3_help_record& r, int wx, int wy)
{
    Display* d = display();
    GC gc = help().gc;
    const int32_t* v = r.values;
    if (r.kind != 3 && r.kind != 4)
        set_style(r.style);
    switch (r.kind) {
    case 0: XDrawLine(d, graphic(), gc, v[0], v[1], v[2], v[3]); break;
    case 1: XDrawArc(d, graphic(), gc, v[0] - v[2], v[1] - v[2], 2u * unsigned(v[2]), 2u * unsigned(v[2]), 0, 23040); break;
    case 2: {
        const int radius = static_cast<int>(std::lround(r.real));
        XDrawArc(d, graphic(), gc, v[6] - radius, v[7] - radius, 2u * unsigned(radius), 2u * unsigned(radius), v[8], v[9]);
        break;
    }
    case 3:
        draw_text(page.texts[static_cast<std::size_t>(v[5])], v[4] != 0, wx + v[0] + 5, wy + v[1] + 5);
        break;
    case 4: XFillArc(d, graphic(), gc, v[0] - 4, v[1] - 4, 8, 8, 0, 23040); break;
    default: break;
    }
}

} // namespace

void help_init_fonts()
{
    Display* d = display();
    if (!d || !graphic())
        return;
    Help_state& h = help();
    XFontStruct* text_font = XLoadQueryFont(d, "fixed");
    for (int k = 0; k < 10; ++k) {
        const std::string name = "font" + std::to_string(k);
        h.fonts[k] = k < 9 ? XLoadQueryFont(d, name.c_str()) : nullptr;
        if (!h.fonts[k])
            h.fonts[k] = text_font;
        h.heights[k] = h.fonts[k] ? h.fonts[k]->max_bounds.ascent + h.fonts[k]->max_bounds.descent : 13;
    }
    XGCValues values{};
    values.foreground = xwin_pixel(10);
    values.background = xwin_pixel(11);
    h.gc = XCreateGC(d, graphic(), GCForeground | GCBackground, &values);
    if (text_font)
        XSetFont(d, h.gc, text_font->fid);
}

void help_show_page(const V3_help_page& page, int x, int y, const std::string& back, const std::string& leave)
{
    Display* d = display();
    Help_state& h = help();
    if (!d || !h.gc)
        return;
    XSetForeground(d, h.gc, xwin_pixel(11));
    XFillRectangle(d, graphic(), h.gc, x, y, v3_help_width + 1, v3_help_height + 1);
    XSetForeground(d, h.gc, xwin_pixel(10));
    XSetBackground(d, h.gc, xwin_pixel(11));
    set_style(0);
    XDrawRectangle(d, graphic(), h.gc, x + 5, y + 5, 690, 490);
    XDrawLine(d, graphic(), h.gc, x + 5, y + 465, x + 695, y + 465);
    select_font(4);
    const std::string footer = back + std::string(53, ' ') + leave;
    XDrawString(d, graphic(), h.gc, x + 25, y + 485, footer.data(), static_cast<int>(footer.size()));
    for (const V3_help_record* r = page.list.head; r; r = r->next)
        draw_node(page, *r, x, y);
    XFlush(d);
}
