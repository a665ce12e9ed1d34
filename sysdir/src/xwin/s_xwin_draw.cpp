/*
 * Paints the areas of the window table: frames, blanked areas, icons of 48 pixels on rows 50
 * pixels apart, and popup grids. Most areas are drawn at their table position inside the top
 * window, while the graphic area starts at 0, 0 of its own window. Clearing goes through fill,
 * which leaves the foreground of text_gc changed, and also drops the highlight and cursor marks
 * that no longer match the screen. Opening a popup saves the pixels beneath it and closing copies
 * them back, with V3_popup_grid carrying the link between the two calls.
 */
#include "v3_xwin/v3_xwin.h"

#include "s_xwin_state.h"

#include "v3_base/v3_versions.h"

#include <algorithm>

namespace {
const V3_source_version version("sysdir/src/xwindow_draw", __DATE__, __TIME__);

bool is_graphic(const V3_window& w)
{
    return w.window_class == v3_wc::graphic;
}

// The graphic area draws from its own origin.
int origin_x(const V3_window& w)
{
    return is_graphic(w) ? 0 : w.x;
}

int origin_y(const V3_window& w)
{
    return is_graphic(w) ? 0 : w.y;
}

// A negative background counts as colour 0. Sizes of zero or less return early, because the cast
// to unsigned would turn -1 into a huge extent.
void fill(const V3_window& w, int x, int y, int width, int height)
{
    Xwin_state& s = xwin();
    if (width <= 0 || height <= 0 || !w.drawable)
        return;
    xwin_set_foreground(s.text_gc, xwin_pixel(std::max(w.background, 0)));
    XFillRectangle(s.display, w.drawable, s.text_gc, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
}
} // namespace

// Except in monochrome this also blanks the inside, so the contents have to be drawn after the
// frame.
void xwin_draw_frame(V3_window& w)
{
    if (!xwin_drawing())
        return;
    Xwin_state& s = xwin();
    if (!s.monochrome) {
        fill(w, origin_x(w), origin_y(w), w.width, w.height);
        xwin_flush_if_true_color();
    }
    // Needed after fill, which left the background colour in text_gc.
    xwin_set_foreground(s.text_gc, xwin_pixel(w.foreground));
    // The line runs one pixel outside the area: x = 10 with width 100 draws at 9 and 110, leaving
    // 10 to 109 free. It goes into the top window even for the graphic area, whose own window
    // would cut it off.
    XDrawRectangle(s.display, s.top, s.text_gc, w.x - 1, w.y - 1, static_cast<unsigned>(w.width + 1),
                   static_cast<unsigned>(w.height + 1));
    xwin_flush_if_true_color();
}

void xwin_draw_all_frames()
{
    V3_window_table& t = v3_windows();
    for (V3_window* w : {&t.text, &t.status, &t.panel, &t.top_box, &t.graphic})
        xwin_draw_frame(*w);
}

void xwin_clear_text_area(V3_window& w)
{
    // Position 0 means that nothing was written on the line, so there is nothing to blank.
    if (!xwin_drawing() || w.text_position == 0)
        return;
    fill(w, origin_x(w), origin_y(w), w.width, w.height);
    w.text_position = 0;
    w.cursor_shown = false;
}

void xwin_clear_window(V3_window& w)
{
    if (!xwin_drawing())
        return;
    fill(w, origin_x(w), origin_y(w), w.width, w.height);
    xwin_flush_if_true_color();
    // Row numbers start at 1, and -1 means no row is highlighted.
    w.highlighted_row = -1;
    w.cursor_shown = false;
}

void xwin_clear_rest(V3_window& w)
{
    if (!xwin_drawing())
        return;
    fill(w, origin_x(w), origin_y(w) + w.vertical_position, 50, w.height - w.vertical_position);
    // Row n ends at n * 50. When clearing starts at 100, a highlight on row 3 (ending at 150) is
    // dropped, while row 2 (ending at 100) keeps its mark.
    if (w.vertical_position < w.highlighted_row * 50) {
        w.highlighted_row = -1;
        w.cursor_shown = false;
    }
}

// Icons count from 1 and lie 80 to a line in the sheet, so icon 83 is read from x = 96, y = 48.
// Rows also count from 1: row 3 starts 100 pixels down. An icon of 0 or less clears the whole
// window, not just the row.
void xwin_draw_icon(V3_window& w, unsigned long sheet, int icon, int row)
{
    if (!xwin_drawing())
        return;
    if (icon <= 0) {
        xwin_clear_window(w);
        return;
    }
    const int top = 50 * (row - 1);
    if (row < 1 || top >= w.height)
        return;
    // The last row may be cut short: at height 130, row 3 gets only 30 pixel lines.
    const int rows = std::min(48, w.height - top);
    Xwin_state& s = xwin();
    XCopyPlane(s.display, sheet, w.drawable, s.icon_gc, (icon - 1) % 80 * 48, (icon - 1) / 80 * 48, 48,
               static_cast<unsigned>(rows), origin_x(w), origin_y(w) + top, 1);
    // The plain copy has painted over the highlight, so the row must not count as highlighted any
    // more.
    if (row == w.highlighted_row)
        w.highlighted_row = -1;
}

// Wraps the data, which must hold 288 bytes, in a sheet with a single icon. The pixmap can be
// freed at once because the server handles requests in order.
void xwin_draw_icon_data(V3_window& w, const unsigned char* bits, int row)
{
    if (!xwin_drawing())
        return;
    Xwin_state& s = xwin();
    Pixmap p = XCreateBitmapFromData(s.display, s.top, reinterpret_cast<const char*>(bits), 48, 48);
    xwin_draw_icon(w, p, 1, row);
    XFreePixmap(s.display, p);
}

// Finds the icon as xwin_draw_icon does but combines it with the pixels already there through
// icon_highlight_gc. Where that context uses XOR, a second identical call undoes the first. The
// highlighted_row mark is left to the caller.
void xwin_copy_icon(V3_window& w, unsigned long sheet, int icon, int row)
{
    if (!xwin_drawing() || row <= 0 || 50 * (row - 1) >= w.height)
        return;
    Xwin_state& s = xwin();
    const int top = 50 * (row - 1);
    const int rows = std::min(48, w.height - top);
    XCopyPlane(s.display, sheet, s.top, s.icon_highlight_gc, (icon - 1) % 80 * 48, (icon - 1) / 80 * 48, 48,
               static_cast<unsigned>(rows), w.x, w.y + top, 1);
}

void xwin_open_popup(int x, int y, int width, int height, int columns, int rows, unsigned long target,
                     V3_popup_grid& grid)
{
    if (!xwin_drawing())
        return;
    v3_popup_open(x, y, width, height, columns, rows, target, grid);
    Xwin_state& s = xwin();
    const V3_window& p = *grid.record;
    // The covered pixels must be saved before the fill below destroys them. The copy is capped at
    // v3_popup_width by v3_popup_height, and closing uses the same cap.
    XCopyArea(s.display, target, grid.saved, s.popup_gc, x, y, static_cast<unsigned>(std::min(p.width, v3_popup_width)),
              static_cast<unsigned>(std::min(p.height, v3_popup_height)), 0, 0);
    XFillRectangle(s.display, target, s.popup_fill_gc, x, y, static_cast<unsigned>(p.width), static_cast<unsigned>(p.height));
    // One line more than there are rows, so that the last row is closed: 3 rows need 4 lines.
    for (int i = 0; i <= grid.rows; ++i)
        XDrawLine(s.display, target, s.popup_gc, x, y + i * grid.cell_height, x + grid.columns * grid.cell_width,
                  y + i * grid.cell_height);
    for (int i = 0; i <= grid.columns; ++i)
        XDrawLine(s.display, target, s.popup_gc, x + i * grid.cell_width, y, x + i * grid.cell_width,
                  y + grid.rows * grid.cell_height);
}

// Does nothing for a grid without a record. The pixels are copied back before v3_popup_close,
// while the record and the saved pixmap can still be read from the grid.
void xwin_close_popup(V3_popup_grid& grid)
{
    if (!grid.record)
        return;
    Xwin_state& s = xwin();
    if (xwin_drawing()) {
        const V3_window& p = *grid.record;
        XCopyArea(s.display, grid.saved, p.drawable, s.popup_gc, 0, 0, static_cast<unsigned>(std::min(p.width, v3_popup_width)),
                  static_cast<unsigned>(std::min(p.height, v3_popup_height)), p.x, p.y);
    }
    v3_popup_close(grid);
    if (xwin_drawing() && s.graphic_current != s.circle_cursor) {
        XDefineCursor(s.display, s.graphic, s.circle_cursor);
        s.graphic_current = s.circle_cursor;
    }
}
