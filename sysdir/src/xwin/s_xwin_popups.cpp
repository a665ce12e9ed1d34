/*
 * Draws text popups and a character table, and maps a pointer position back to a popup field. Text
 * is laid out into numbered lines and fields, a window is opened to fit it in character cells, and
 * each line is drawn centred with boxes around its fields. The hit test lays the text out again
 * with the same geometry, so it needs the same text, grid and font as the drawing.
 */
#include "v3_xwin/v3_xwin.h"

#include "s_xwin_state.h"

#include "v3_screen/v3_text_popup.h"

#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("sysdir/src/xwindow_popups", __DATE__, __TIME__);

int cell_width()
{
    return xwin_cell_width();
}

int line_height()
{
    return xwin().font->ascent + xwin().font->descent;
}

// Without a record the position and width keep the struct's defaults, while the cell sizes are
// still filled in.
V3_popup_geometry geometry(const V3_popup_grid& grid)
{
    V3_popup_geometry g;
    if (grid.record) {
        g.x = grid.record->x;
        g.y = grid.record->y;
        g.width = grid.record->width;
    }
    g.cell_width = cell_width();
    g.line_height = line_height();
    return g;
}
} // namespace

void xwin_draw_popup_line(const V3_popup_grid& grid, const char* text, int length, int line, int& x, int& y)
{
    const V3_popup_geometry g = geometry(grid);
    // The position is set even when nothing is drawn. Ten characters of 8 pixels in a width of 200
    // start 60 pixels from the left.
    x = g.x + (g.width - length * g.cell_width) / 2;
    y = g.y + line * g.line_height;
    if (!xwin_drawing() || !grid.record)
        return;
    Xwin_state& s = xwin();
    XDrawImageString(s.display, grid.record->drawable, s.popup_gc, x, y, text, length);
}

void xwin_draw_field_box(int line_x, int baseline, int first, int last, bool is_default, unsigned long drawable)
{
    if (!xwin_drawing())
        return;
    Xwin_state& s = xwin();
    const int cw = cell_width();
    const int e = s.font->max_bounds.ascent + s.font->max_bounds.descent;
    const int left = line_x + first * cw + cw / 2;
    // With ascent 10 and descent 2, e is 12: the box starts 16 above the baseline and is 24 high,
    // which centres it on the text.
    const int top = baseline - s.font->ascent - e / 2;
    const int width = (last - first) * cw;
    XDrawRectangle(s.display, drawable, s.popup_gc, left, top, static_cast<unsigned>(width), static_cast<unsigned>(2 * e));
    if (is_default) {
        xwin_set_foreground(s.text_gc, xwin_pixel(4));
        // The default field gets a second frame one pixel outside the first, hence 2 more in width
        // and height.
        XDrawRectangle(s.display, drawable, s.text_gc, left - 1, top - 1, static_cast<unsigned>(width + 2),
                       static_cast<unsigned>(2 * e + 2));
    }
}

int xwin_text_popup(int x, int y, const char* text, unsigned long target, V3_popup_grid& grid)
{
    if (!xwin_drawing() || !text)
        return -1;
    const V3_popup_layout layout = v3_layout_text_popup(text);
    const int cw = cell_width();
    const int lh = line_height();
    xwin_open_popup(x, y, (layout.longest + 3) * cw, layout.line_count * lh + lh / 2, 1, 1, target, grid);
    for (const V3_popup_line& line : layout.lines) {
        int lx = 0, ly = 0;
        xwin_draw_popup_line(grid, line.text.c_str(), static_cast<int>(line.text.size()), line.number, lx, ly);
        // The boxes use the lx and ly that drawing the line has just set, so the line must come
        // first.
        for (const V3_popup_field& f : layout.fields)
            if (f.line == line.number)
                xwin_draw_field_box(lx, ly, f.first, f.last, f.number == layout.default_field, target);
    }
    return layout.default_field;
}

int xwin_popup_text_hit(const char* text, const V3_popup_grid& grid)
{
    if (!xwin().font || !text)
        return 0;
    const V3_current_event& e = v3_current_event();
    return v3_popup_field_at(v3_layout_text_popup(text), geometry(grid), e.x, e.y);
}

void xwin_char_table_popup(int columns, int rows, unsigned long target, V3_popup_grid& grid, bool& done,
                           const unsigned char* characters)
{
    done = false;
    if (!xwin_drawing() || !characters)
        return;
    Xwin_state& s = xwin();
    const int cw = cell_width();
    const int c = 2 * cw + 4;
    const int d = line_height() + 4;
    const V3_window& g = v3_windows().graphic;
    // One eighth of the spare width goes to the left: with 8 pixel cells, 32 columns of 20 take
    // 640 of 800, so x is 20.
    const int x = (g.width - columns * c) / 8;
    const int y = (g.height - rows * d) * 19 / 20;
    xwin_open_popup(x, y, columns * c, rows * d, columns, rows, target, grid);
    // The loops run over 8 rows of 32 whatever columns and rows say, so characters must hold 256
    // bytes.
    for (int j = 1; j <= 8; ++j)
        for (int k = 1; k <= 32; ++k) {
            const char ch = static_cast<char>(characters[(j - 1) * 32 + (k - 1)]);
            XDrawString(s.display, target, s.popup_gc, x + (c - cw) / 2 + (k - 1) * c, y + j * d, &ch, 1);
        }
    done = true;
}
