/*
 * Draws cell texts, slot labels, hatching and the cursor image with plain Xlib calls. Small layout
 * helpers work out lines, labels and offsets from numbers alone, and the drawing functions turn
 * their results into X requests. A GC and two fonts are kept per display in one map, filled at
 * first use and emptied by ima_forget_display when the display goes. That GC is shared, so
 * ima_cursor_icon, which changes its colours and drawing mode, sets them back before it returns.
 */
#include "frame/ima_cells.h"
#include "frame/ima_draw.h"

#include "frame/frame_display_life.h"

#include "frame/ima_cell_text.h"
#include "frame/ima_icon_cache.h"
#include "frame/ima_props.h"
#include "frame/zor_font_table.h"


#include <cstdlib>
#include <cstring>
#include <map>

namespace {

// A cell's x and y name the outer corner of its frame, so contents start this many pixels further
// in.
constexpr int frame_width = 2;
constexpr int strip_height = 20;

// A null small_font has two meanings, which small_font_sought tells apart: not looked for yet, or
// looked for and not there.
struct Display_gc {
    GC gc = nullptr;
    XFontStruct* font = nullptr;
    XFontStruct* small_font = nullptr;
    bool small_font_sought = false;
};

// Never destroyed: a display may close while the process exits.
std::map<Display*, Display_gc>& gcs()
{
    static auto* all = new std::map<Display*, Display_gc>;
    return *all;
}

// The entry of a display, which goes when the display closes.
Display_gc& gc_of(Display* display)
{
    // The display is watched before its entry exists, so no entry is made for a display whose
    // closing would go unnoticed.
    ima_watch_display(display);
    // Makes an empty entry at first use. References into a std::map stay valid when others are
    // inserted, so a caller may hold its entry while it calls functions that come back here, as
    // ima_icon_gc does.
    return gcs()[display];
}

int icon_w() { return ima_props.get_icon_width(); }
int icon_h() { return ima_props.get_icon_height(); }

unsigned long foreground(Display* d) { return BlackPixel(d, DefaultScreen(d)); }
unsigned long background(Display* d) { return WhitePixel(d, DefaultScreen(d)); }

void draw_label(Display* d, Window window, GC gc, const std::string& text, int x, int y)
{
    // X takes y as the baseline of the text, not its top, which is why callers add the font's
    // ascent to the top of a line.
    XDrawString(d, window, gc, x, y, text.c_str(), int(text.size()));
}

} // namespace

// Breaks the text at a fixed number of characters, without regard to words, and centres the block
// of lines in the height. With w 50 and characters 6 wide, c is 8; a text of 12 characters then
// needs (12 + 8) / 8 = 2 lines, of 8 and 4 characters.
Ima_text_layout ima_text_layout(const std::string& text, int w, int h, int ascent, int descent, int char_width)
{
    Ima_text_layout layout;
    layout.line_height = ascent + descent;
    // Keeps both divisors below above zero: a width of at least one character gives c >= 1.
    // Otherwise the layout goes back without lines.
    if (layout.line_height <= 0 || char_width <= 0 || w < char_width)
        return layout;
    const int fitting = h / layout.line_height;
    const int c = w / char_width;
    const int length = int(text.size());
    const int needed = (length + c) / c;
    const int drawn = fitting < needed ? fitting : needed;
    layout.chars_per_line = c;
    layout.top = (h - layout.line_height * drawn) / 2;
    int at = 0;
    for (int i = 0; i < drawn; ++i) {
        int n = i == drawn - 1 ? (length - at) % c : c;
        if (at + n > length)
            n = length > at ? length - at : 0;
        layout.lines.push_back(text.substr(std::size_t(at < length ? at : length), std::size_t(n)));
        at += c;
    }
    return layout;
}

// The sign marks a reference: at icon height 25 or more, -3 gives "-3 Ref" and 3 gives the number
// followed by blanks. Lower icons get the bare number.
std::string ima_index_label(int index, int icon_height)
{
    if (icon_height < 25)
        return std::to_string(index);
    return std::to_string(index) + " " + (index < 0 ? "Ref" : "    ");
}

// Starting points 15 pixels apart: a width of 40 gives 0, 15 and 30, a width of zero or less gives
// none.
std::vector<int> ima_hatch_offsets(int w)
{
    std::vector<int> offsets;
    for (int o = 0; o < w; o += 15)
        offsets.push_back(o);
    return offsets;
}

XFontStruct* ima_icon_font(Display* display)
{
    Display_gc& entry = gc_of(display);
    // A font that could not be loaded stays null here, so the next call tries again, unlike the
    // small font.
    if (entry.font == nullptr)
        entry.font = glob_active_fonts.load_or_search(display, "6x10");
    return entry.font;
}

XFontStruct* ima_small_cell_font(Display* display)
{
    constexpr const char* name = "5x8";
    Display_gc& entry = gc_of(display);
    if (!entry.small_font_sought) {
        // Set before the server is asked, so a missing font costs one query per display and not
        // one per drawn text.
        entry.small_font_sought = true;
        // Asked first: the font table reports a font it cannot load, and
        // a server without this one only loses the smaller font.
        int count = 0;
        // One name is enough to prove that the font exists. The list belongs to Xlib and has to be
        // released with XFreeFontNames.
        if (char** names = XListFonts(display, name, 1, &count)) {
            XFreeFontNames(names);
            if (count > 0)
                entry.small_font = glob_active_fonts.load_or_search(display, name);
        }
    }
    return entry.small_font;
}

zor_boolean ima_draw_cell_text(Display* d, Window window, GC gc, const char* text, int x, int y, int w, int h)
{
    if (d == nullptr || window == 0 || gc == nullptr)
        return false;
    // The order is the order of preference: ima_cell_text takes the first font in which whole
    // words fit. Leaving out null fonts here keeps fonts and metrics in step, since t.font is an
    // index into both.
    std::vector<XFontStruct*> fonts;
    for (XFontStruct* f : {ima_icon_font(d), ima_small_cell_font(d)})
        if (f != nullptr)
            fonts.push_back(f);
    if (fonts.empty())
        return false;
    std::vector<Ima_cell_font> metrics;
    // The largest bounds stand for all characters, which suits fixed-width fonts such as these
    // two; centring a line multiplies its length by this width.
    for (const XFontStruct* f : fonts)
        metrics.push_back({f->max_bounds.ascent, f->max_bounds.descent, f->max_bounds.width});
    const Ima_cell_text t = ima_cell_text(text != nullptr ? text : "", w, h, metrics);
    // No font leaves room for even one character. The cell stays without text, and this does not
    // count as a failure.
    if (t.font < 0)
        return true;
    const XFontStruct* font = fonts[static_cast<std::size_t>(t.font)];
    const Ima_cell_font& m = metrics[static_cast<std::size_t>(t.font)];
    XSetFont(d, gc, font->fid);
    int line_y = y + frame_width + t.top;
    for (const std::string& line : t.lines) {
        draw_label(d, window, gc, line, x + frame_width + ima_cell_line_x(line, w, m), line_y + m.ascent);
        line_y += t.line_height;
    }
    return true;
}

// Makes the GC on the first call for a display and hands out the same one afterwards. The caller
// must not free it, as ima_forget_display does that.
GC ima_icon_gc(Display* display, Drawable drawable)
{
    Display_gc& entry = gc_of(display);
    if (entry.gc == nullptr) {
        XGCValues v{};
        v.function = GXcopy;
        v.foreground = foreground(display);
        v.background = background(display);
        // Without this, each copy between drawables would bring exposure events back to the
        // client.
        v.graphics_exposures = False;
        entry.gc = XCreateGC(display, drawable != 0 ? drawable : DefaultRootWindow(display),
                             GCFunction | GCForeground | GCBackground | GCGraphicsExposures, &v);
        if (XFontStruct* font = ima_icon_font(display))
            XSetFont(display, entry.gc, font->fid);
    }
    return entry.gc;
}

void ima_watch_display(Display* display)
{
    // Runs on each gc_of call, so both calls have to bear being repeated for the same display.
    frame_on_display_close(ima_forget_display);
    frame_watch_display(display);
}

// Has to run while the connection is still open, because XFreeGC needs it.
void ima_forget_display(Display* display)
{
    ima_forget_icon_pixmaps(display);
    // With the pointer cleared, the next cell drawn takes its colours afresh, even if a new
    // display gets the same address.
    if (ima_display_state.display == display)
        ima_display_state.display = nullptr;
    auto found = gcs().find(display);
    if (found == gcs().end())
        return;
    if (found->second.gc != nullptr)
        XFreeGC(display, found->second.gc);
    // The font stays the font table's.
    gcs().erase(found);
}

zor_boolean ima_draw_text(Display* d, Window window, const char* text, int x, int y, int w, int h, GC gc)
{
    if (d == nullptr || window == 0)
        return false;
    if (gc == nullptr)
        gc = ima_icon_gc(d, window);
    if (text == nullptr)
        text = "default";
    if (w == -1)
        w = icon_w();
    if (h == -1)
        h = icon_h();
    XFontStruct* font = ima_icon_font(d);
    if (font == nullptr)
        return false;
    const Ima_text_layout layout =
        ima_text_layout(text, w, h, font->max_bounds.ascent, font->max_bounds.descent, font->max_bounds.width);
    int line_y = y + layout.top;
    for (const std::string& line : layout.lines) {
        draw_label(d, window, gc, line, x + frame_width, line_y + font->max_bounds.ascent);
        line_y += layout.line_height;
    }
    return true;
}

void ima_draw_index(Display* d, Window window, int index, int x, int y)
{
    if (d == nullptr || window == 0)
        return;
    GC gc = ima_icon_gc(d, window);
    // The strip lies above the cell, from y - 20 to y. With index display on, the full cell width
    // is cleared before the new label; XDrawString paints no background, so an old number would
    // otherwise show through.
    if (ima_props.get_show_bitmap_index()) {
        XClearArea(d, window, x, y - strip_height, unsigned(icon_w() + 2 * frame_width), strip_height, False);
        draw_label(d, window, gc, ima_index_label(index, icon_h()), x + frame_width, y - frame_width);
        return;
    }
    if (index >= 0)
        XClearArea(d, window, x, y - strip_height, 40, strip_height, False);
    else
        draw_label(d, window, gc, "Ref", x + frame_width, y - frame_width);
}

// Two sets of parallel lines, one from the top edge to the right edge, the other from the left
// edge to the bottom. In a 40 by 40 cell, offset 15 gives (15,0) to (40,25) and (0,15) to (25,40).
void ima_draw_hatch(Display* d, Window window, int x, int y)
{
    if (d == nullptr || window == 0)
        return;
    Zor_icon_cache* cache = Zor_icon_cache::get_icon_cache(0);
    const int w = cache != nullptr && cache->icon_width > 0 ? cache->icon_width : icon_w();
    const int h = cache != nullptr && cache->icon_height > 0 ? cache->icon_height : icon_h();
    GC gc = ima_icon_gc(d, window);
    const int X = x + frame_width, Y = y + frame_width;
    for (int o : ima_hatch_offsets(w)) {
        XDrawLine(d, window, gc, X + o, Y, X + w, Y + h - o);
        XDrawLine(d, window, gc, X, Y + o, X + w - o, Y + h);
    }
}

zor_boolean ima_cursor_icon(Display* d, Window window, int x, int y, int applic_index, int bitmap_index,
                            const char* text, unsigned long colour)
{
    if (d == nullptr || window == 0)
        return false;
    GC gc = ima_icon_gc(d, window);
    XSetForeground(d, gc, colour);
    XSetBackground(d, gc, 0);
    // With exclusive-or, drawing the same image again at the same place with the same colour
    // brings the old pixels back.
    XSetFunction(d, gc, GXxor);
    bool drawn = false;
    if (bitmap_index != 0) {
        Zor_icon_cache* cache = Zor_icon_cache::get_icon_cache(applic_index);
        // A negative index names the same slot as its positive value.
        Zor_icon* icon = cache != nullptr ? cache->get_icon(std::abs(bitmap_index), text) : nullptr;
        const Zor_bitmap* bitmap = icon != nullptr && icon->valid() ? icon->bitmap.get() : nullptr;
        // The loop below reads one byte per pixel, so the data size has to be exactly w * h.
        if (bitmap != nullptr && bitmap->w > 0 && bitmap->h > 0 &&
            bitmap->get_data_size() == int64_t(bitmap->w) * bitmap->h) {
            // Black and white: every pixel off the icon's background is set.
            std::vector<XPoint> points;
            for (int py = 0; py < bitmap->h; ++py)
                for (int px = 0; px < bitmap->w; ++px)
                    if (bitmap->pic[std::size_t(py) * std::size_t(bitmap->w) + std::size_t(px)] != 0)
                        points.push_back({short(x + frame_width + px), short(y + frame_width + py)});
            if (!points.empty())
                XDrawPoints(d, window, gc, points.data(), int(points.size()), CoordModeOrigin);
            drawn = true;
        }
    } else {
        drawn = ima_draw_text(d, window, text, x, y, icon_w(), icon_h(), gc);
    }
    // Back to the values ima_icon_gc set up, since later drawings on this display share the GC.
    XSetFunction(d, gc, GXcopy);
    XSetForeground(d, gc, foreground(d));
    XSetBackground(d, gc, background(d));
    return drawn;
}
