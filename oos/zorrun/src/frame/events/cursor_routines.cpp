/*
 * Draws cursor figures made of lines and outlined rectangles into an X window, and creates an X
 * cursor that shows no pixels. The figure routines take a position, have win_cursor_shape compute
 * the geometry for it and send the result to the server with the caller's GC. The plain figures
 * depend on the position alone, while the rubber ones also use the press read from
 * glob_cursor_controller.
 */
#include "frame/win_events.h"

#include "frame/zor_color.h"

namespace {

// Widths and heights must not be negative: the cast to unsigned would turn -1 into a huge size.
void draw_shape(Display* d, Window w, GC gc, const Win_cursor_shape& shape)
{
    for (const auto& s : shape.segments)
        XDrawLine(d, w, gc, s.x1, s.y1, s.x2, s.y2);
    for (const auto& r : shape.rectangles)
        XDrawRectangle(d, w, gc, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
}

// The default press only fills the parameter; the figures drawn this way do not use it.
void draw_plain(Win_cursor_figure figure, Display* d, Window w, GC gc, zor_dreal x, zor_dreal y)
{
    draw_shape(d, w, gc, win_cursor_shape(figure, x, y, Win_cursor_press{}));
}

// The press a rubber figure starts from, as the controller recorded it.
Win_cursor_press press_for(Display* d, Window w)
{
    Win_cursor_press press;
    Zor_window* window = nullptr;
    int button = 0, shift = 0;
    zor_boolean dbl = false;
    press.present = glob_cursor_controller.get_press_data_for_display(d, &window, &press.x, &press.y, &button,
                                                                      &shift, &dbl);
    // Without a recorded press, or when its window is not known, the window fields keep the
    // defaults of Win_cursor_press.
    if (press.present && window != nullptr) {
        press.same_window = window->get_x_window() == w;
        press.window_width = window->get_width();
        press.window_height = window->get_height();
    }
    return press;
}

void draw_rubber(Win_cursor_figure figure, Display* d, Window w, GC gc, zor_dreal x, zor_dreal y)
{
    draw_shape(d, w, gc, win_cursor_shape(figure, x, y, press_for(d, w)));
}

} // namespace

// Has the signature of the drawing routines, so it can stand where one of them is expected.
void win_cursor_none(Display*, Window, GC, zor_dreal, zor_dreal, void*) {}

// Each routine draws one figure; the rubber ones start at the recorded press.
#define ZOR_CURSOR_ROUTINE(name, figure, how)                                         \
    void name(Display* d, Window w, GC gc, zor_dreal x, zor_dreal y, void*)           \
    {                                                                                 \
        how(Win_cursor_figure::figure, d, w, gc, x, y);                               \
    }
ZOR_CURSOR_ROUTINE(win_cursor_crosshair, crosshair, draw_plain)
ZOR_CURSOR_ROUTINE(win_cursor_crosshair_2, crosshair, draw_plain)
ZOR_CURSOR_ROUTINE(win_cursor_cross_mark, cross_mark, draw_plain)
ZOR_CURSOR_ROUTINE(win_cursor_vertical, vertical, draw_plain)
ZOR_CURSOR_ROUTINE(win_cursor_horizontal, horizontal, draw_plain)
ZOR_CURSOR_ROUTINE(win_cursor_lines_right_down, lines_right_down, draw_plain)
ZOR_CURSOR_ROUTINE(win_cursor_lines_left_up, lines_left_up, draw_plain)
ZOR_CURSOR_ROUTINE(win_cursor_rubber_line, rubber_line, draw_rubber)
ZOR_CURSOR_ROUTINE(win_cursor_rubber_rectangle, rubber_rectangle, draw_rubber)
ZOR_CURSOR_ROUTINE(win_cursor_rubber_rectangle_proportional, rubber_rectangle_proportional, draw_rubber)
#undef ZOR_CURSOR_ROUTINE

Cursor win_create_dummy_cursor(Display* display, Window window)
{
    unsigned int w = 16, h = 16;
    if (!XQueryBestCursor(display, window, 1, 1, &w, &h)) {
        w = 16;
        h = 16;
    }
    // Both sizes end up between 1 and 16, because a pixmap of size zero is an X error. An answer
    // of 64 by 64 becomes 16 by 16 with the hot spot at 8, 8.
    if (w > 16)
        w = 16;
    if (h > 16)
        h = 16;
    if (w == 0)
        w = 1;
    if (h == 0)
        h = 1;
    XColor colour{};
    colour.pixel = 1;
    Zor_colortable* table = col_find_colortable(display);
    const Colormap cmap = table != nullptr ? *table->get_colormap() : DefaultColormap(display, DefaultScreen(display));
    colour.pixel = col_translate_pixel(1);
    XQueryColor(display, cmap, &colour);
    // The source and the mask of a pixmap cursor must have depth 1.
    const Pixmap source = XCreatePixmap(display, window, w, h, 1);
    const Pixmap mask = XCreatePixmap(display, window, w, h, 1);
    XGCValues values;
    // A new pixmap has undefined contents. GXclear writes zeros whatever the foreground is, and a
    // mask of zeros lets no pixel of the cursor show.
    values.function = GXclear;
    const GC gc = XCreateGC(display, source, GCFunction, &values);
    XFillRectangle(display, source, gc, 0, 0, w, h);
    XFillRectangle(display, mask, gc, 0, 0, w, h);
    const Cursor cursor = XCreatePixmapCursor(display, source, mask, &colour, &colour, w / 2, h / 2);
    // The server keeps what the cursor needs, so the pixmaps can go at once. The cursor itself is
    // left to the caller to free.
    XFreePixmap(display, source);
    XFreePixmap(display, mask);
    XFreeGC(display, gc);
    return cursor;
}
