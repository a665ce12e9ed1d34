/*
 * Draws text and the block cursor in the windows, switches fonts and paints the activity bar in
 * the status window. Drawing text moves the window's text position on, so that successive writes
 * follow each other and the cursor appears after them. A font switch changes both the GCs and the
 * shared current font, whose metrics give the widths, baselines and cursor size. The activity
 * object decides what the status bar shows, and one painter here carries it out.
 */
#include "v3_xwin/v3_xwin.h"

#include "s_xwin_state.h"

#include "v3_screen/v3_activity.h"
#include "v3_screen/v3_field.h"

#include "v3_base/v3_versions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {
const V3_source_version version("sysdir/src/xwindow_text", __DATE__, __TIME__);

constexpr std::size_t font_cache_size = 100;

// Text in the graphic window is placed from that window's own corner; the other classes add the
// window's offset.
int origin_x(const V3_window& w)
{
    return w.window_class == v3_wc::graphic ? 0 : w.x;
}

int origin_y(const V3_window& w)
{
    return w.window_class == v3_wc::graphic ? 0 : w.y;
}

int text_width(const std::string& text)
{
    return XTextWidth(xwin().font, text.data(), static_cast<int>(text.size()));
}

int line_height()
{
    return xwin().font->ascent + xwin().font->descent;
}

void center_baseline(V3_window& w)
{
    const XFontStruct* f = xwin().font;
    // With height 20, ascent 10 and descent 2 the baseline is (20 - 12) / 2 + 10 = 14.
    w.vertical_position = (w.height - f->ascent - f->descent) / 2 + f->ascent;
}

// Only the GCs change here; callers must set s.font as well, or widths would be measured with
// another font than the one drawn.
void set_font_everywhere(Font id)
{
    Xwin_state& s = xwin();
    XSetFont(s.display, s.text_gc, id);
    XSetFont(s.display, s.popup_gc, id);
}
} // namespace

int xwin_cell_width()
{
    return xwin().font ? xwin().font->max_bounds.width : 0;
}

int xwin_draw_text(V3_window& w, const char* text)
{
    if (!xwin_drawing() || !text || !w.drawable)
        return 0;
    Xwin_state& s = xwin();
    xwin_set_foreground(s.text_gc, xwin_pixel(w.foreground));
    if (w.background != -1)
        xwin_set_background(s.text_gc, xwin_pixel(w.background));
    std::string t = text;
    int start = w.text_position;
    // Text starting left of the window loses characters from its front. With 8 pixel characters a
    // start of -10 becomes -2 and then 6, so two are dropped.
    while (start < 0 && !t.empty()) {
        start += text_width(t.substr(0, 1));
        t.erase(0, 1);
    }
    const int width = text_width(t);
    // The position moves on by the width before the cut at the right edge, so it can end beyond
    // the window.
    w.text_position += width;
    int drawn_width = width;
    // Characters that do not fit are dropped from the end. With width 100 and start 80 there is
    // room for 21 pixels, so five characters of 8 are cut to two.
    while (!t.empty() && w.width - start + 1 < drawn_width) {
        t.pop_back();
        drawn_width = text_width(t);
    }
    if (t.empty())
        return 0;
    int x = origin_x(w) + start;
    const int y = origin_y(w) + w.vertical_position;
    // A background of -1 means that only the glyphs are drawn; otherwise the image calls fill the
    // background behind them too.
    const bool image = w.background != -1;
    if (!v3_xwin_options().chinese || xwin_font_is_loaded("Weld.font")) {
        if (image)
            XDrawImageString(s.display, w.drawable, s.text_gc, x, y, t.data(), static_cast<int>(t.size()));
        else
            XDrawString(s.display, w.drawable, s.text_gc, x, y, t.data(), static_cast<int>(t.size()));
        return static_cast<int>(t.size());
    }
    // The cell width is taken before any font switch, because the runs below advance in cells of
    // the normal font.
    const int cw = xwin_cell_width();
    for (const V3_text_run& run : v3_text_runs(t)) {
        if (!run.two_byte) {
            const int n = static_cast<int>(run.bytes.size());
            if (image)
                XDrawImageString(s.display, w.drawable, s.text_gc, x, y, run.bytes.data(), n);
            else
                XDrawString(s.display, w.drawable, s.text_gc, x, y, run.bytes.data(), n);
            x += cw * n;
            continue;
        }
        std::vector<XChar2b> chars;
        // XChar2b holds the high byte first, so code 0x3021 becomes 0x30, 0x21.
        for (std::uint16_t code : run.codes)
            chars.push_back({static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code & 0xFF)});
        xwin_select_font("chinese.font");
        const int n = static_cast<int>(chars.size());
        if (image)
            XDrawImageString16(s.display, w.drawable, s.text_gc, x, y, chars.data(), n);
        else
            XDrawString16(s.display, w.drawable, s.text_gc, x, y, chars.data(), n);
        xwin_restore_font();
        // A two-byte character takes two cells: three of them with 8 pixel cells advance x by 48.
        x += 2 * cw * n;
    }
    return static_cast<int>(t.size());
}

// True only if the named font is the current one; a cached font that is not selected gives false.
bool xwin_font_is_loaded(const char* name)
{
    Xwin_state& s = xwin();
    if (!s.font || !name)
        return false;
    for (const Xwin_font_entry& e : s.font_cache)
        if (e.name == name)
            return e.font == s.font;
    return false;
}

void xwin_select_font(const char* name)
{
    Xwin_state& s = xwin();
    if (!s.display || !name)
        return;
    // Saved before the lookup, so a restore is right even if the load fails. There is one level
    // only: a second select replaces the saved font.
    s.saved_font = s.font;
    for (const Xwin_font_entry& e : s.font_cache)
        if (e.name == name) {
            set_font_everywhere(e.font->fid);
            s.font = e.font;
            return;
        }
    // With a full cache or an overlong name the current font simply stays in use.
    if (s.font_cache.size() >= font_cache_size || std::strlen(name) > 255)
        return;
    XFontStruct* f = XLoadQueryFont(s.display, name);
    if (!f)
        return;
    s.font_cache.push_back({name, f});
    set_font_everywhere(f->fid);
    s.font = f;
}

void xwin_restore_font()
{
    Xwin_state& s = xwin();
    if (!s.display || !s.saved_font)
        return;
    // The saved font is kept, so a repeated restore sets the same font again.
    s.font = s.saved_font;
    set_font_everywhere(s.font->fid);
}

void xwin_draw_cursor(V3_window& w)
{
    if (!xwin_drawing() || !w.drawable)
        return;
    Xwin_state& s = xwin();
    XFillRectangle(s.display, w.drawable, s.rubber_gc, origin_x(w) + w.text_position,
                   origin_y(w) + w.vertical_position - s.font->ascent, static_cast<unsigned>(xwin_cell_width()),
                   static_cast<unsigned>(line_height()));
}

void xwin_set_cursor_visible(V3_window& w, bool show)
{
    if (!xwin_drawing())
        return;
    // The same fill both shows and hides the cursor, so it must run only when the state changes.
    // Calling xwin_draw_cursor directly does not update cursor_shown.
    if (w.cursor_shown != show)
        xwin_draw_cursor(w);
    w.cursor_shown = show;
}

void xwin_move_cursor(V3_window& w, int cells)
{
    if (!xwin_drawing())
        return;
    const bool shown = w.cursor_shown;
    // Hiding draws at the present text position, so it must happen before the position changes, or
    // the old block would stay behind.
    xwin_set_cursor_visible(w, false);
    // At least 1, because the width is divided by it below and is 0 without a font.
    const int cw = std::max(xwin_cell_width(), 1);
    long position = static_cast<long>(w.text_position) + static_cast<long>(cells) * cw;
    if (position < 0)
        position = 0;
    if (position >= w.width)
        position = cw * (w.width / cw);
    w.text_position = static_cast<int>(position);
    xwin_set_cursor_visible(w, shown);
}

void xwin_move_text_cursor(int cells)
{
    xwin_move_cursor(v3_windows().text, cells);
}

void xwin_show_text_cursor(bool show)
{
    xwin_set_cursor_visible(v3_windows().text, show);
}

void xwin_center_text_cursor()
{
    if (!xwin_drawing())
        return;
    V3_window& t = v3_windows().text;
    center_baseline(t);
    xwin_draw_cursor(t);
}

void xwin_write_text_window(const char* text)
{
    if (!xwin_drawing())
        return;
    V3_window& t = v3_windows().text;
    center_baseline(t);
    xwin_draw_text(t, text);
}

void xwin_clear_text_window()
{
    if (!xwin_drawing())
        return;
    V3_window& t = v3_windows().text;
    center_baseline(t);
    xwin_clear_text_area(t);
    // Drawing the two spaces also moves the text position on by their width.
    xwin_draw_text(t, "  ");
}

void xwin_show_status_window_text(const char* text)
{
    if (!xwin_drawing())
        return;
    V3_window& w = v3_windows().status;
    center_baseline(w);
    xwin_draw_text(w, text);
}

void xwin_clear_status_window()
{
    if (!xwin_drawing())
        return;
    V3_window& w = v3_windows().status;
    center_baseline(w);
    xwin_clear_text_area(w);
    xwin_draw_text(w, "  ");
}

void xwin_print_value(const char* format, double value)
{
    if (!xwin_drawing() || !format)
        return;
    char text[256];
    // The format must take one double; longer results are cut to 255 characters.
    std::snprintf(text, sizeof text, format, value);
    xwin_draw_text(v3_windows().text, text);
}

void xwin_show_message(const char* text)
{
    if (!xwin_drawing() || !v3_activity().on() || !text)
        return;
    xwin_clear_text_window();
    xwin_write_text_window(text);
    // Flushed so that the message appears even if the program works on without returning to the
    // event loop.
    XFlush(xwin().display);
}

namespace {
void paint_status(const V3_status_paint& p)
{
    if (!p.paint || !xwin_drawing())
        return;
    Xwin_state& s = xwin();
    const V3_window& w = v3_windows().status;
    // The order matters: the background goes first, then the bar, then the text, since each covers
    // what lies below it.
    if (p.clear) {
        xwin_set_foreground(s.text_gc, xwin_pixel(std::max(w.background, 0)));
        XFillRectangle(s.display, s.top, s.text_gc, w.x, w.y, static_cast<unsigned>(w.width), static_cast<unsigned>(w.height));
    }
    if (p.bar_width > 0) {
        xwin_set_foreground(s.text_gc, xwin_pixel(5));
        // The bar is inset by one pixel on each side, which is why callers give the window's width
        // less 2 as its full length.
        XFillRectangle(s.display, s.top, s.text_gc, w.x + 1, w.y + 1, static_cast<unsigned>(p.bar_width),
                       static_cast<unsigned>(std::max(w.height - 2, 1)));
    }
    if (!p.text.empty()) {
        xwin_set_foreground(s.text_gc, xwin_pixel(7));
        // With height 20 and ascent 10 the baseline is 15 below the window's top, about centred
        // for capitals.
        XDrawString(s.display, s.top, s.text_gc, w.x + 5, w.y + w.height + s.font->ascent / 2 - w.height / 2,
                    p.text.data(), static_cast<int>(p.text.size()));
    }
    XFlush(s.display);
}
} // namespace

void xwin_switch_show_activity(bool on)
{
    const bool drawing = xwin_drawing();
    // Without drawing the activity display stays off, even when it is asked for.
    v3_activity().switch_on(on && drawing);
    // Switching off wipes the window, so that the last bar or text does not remain.
    if (!on && drawing) {
        V3_status_paint clear;
        clear.paint = clear.clear = true;
        paint_status(clear);
    }
}

void xwin_show_percent(int percent)
{
    if (!xwin_drawing())
        return;
    paint_status(v3_activity().percent(percent, v3_windows().status.width - 2));
}

void xwin_show_activity(bool start, bool stop)
{
    if (!xwin_drawing())
        return;
    paint_status(v3_activity().activity(start, stop, static_cast<std::int64_t>(std::time(nullptr)),
                                        v3_windows().status.width - 2));
}
