#include "browser/col_draw.h"

#include "frame/ima_draw.h"
#include "frame/ima_props.h"

#include "runtime/fau.h"

#include <Xm/Xm.h>

#include <cstring>

namespace {

// The second icon's mark: a small framed box with the first letters of its
// name, a quarter of an icon, in the lower right corner of the cell's
// inside (w x h).
void draw_second_icon(Widget widget, int x, int y, int w, int h, const char* name_with)
{
    Display* d = XtDisplay(widget);
    const Window win = XtWindow(widget);
    const int qw = ima_props.get_icon_width() / 2, qh = ima_props.get_icon_height() / 2;
    const int bx = x + 2 + w - qw, by = y + 2 + h - qh;
    Pixel fg = 0, bg = 0;
    XtVaGetValues(widget, XmNforeground, &fg, XmNbackground, &bg, nullptr);
    GC gc = XCreateGC(d, win, 0, nullptr);
    XSetForeground(d, gc, bg);
    XFillRectangle(d, win, gc, bx, by, static_cast<unsigned>(qw), static_cast<unsigned>(qh));
    XSetForeground(d, gc, fg);
    XDrawRectangle(d, win, gc, bx, by, static_cast<unsigned>(qw - 1), static_cast<unsigned>(qh - 1));
    if (name_with != nullptr && *name_with != '\0') {
        const int n = static_cast<int>(std::strlen(name_with));
        XDrawString(d, win, gc, bx + 1, by + qh - 2, name_with, n > 2 ? 2 : n);
    }
    XFreeGC(d, gc);
}

} // namespace

void col_draw_cell(Widget widget, int x, int y, int w, int h, int appl, int index, const char* name,
                   bool highlighted, bool with, int, int, const char* name_with)
{
    const int inside_w = w - 2 * ima_props.get_border_width_x();
    const int inside_h = h - 2 * ima_props.get_border_width_y();
    // Left of the mark where that leaves an icon's width; an icon-sized
    // cell's mark lies over its text.
    const int beside_mark = inside_w - ima_props.get_icon_width() / 2;
    const int text_width = with && beside_mark >= ima_props.get_icon_width() ? beside_mark : -1;
    if (!ima_draw_node_cell(widget, x, y, inside_w, inside_h, appl, index, name, highlighted, text_width) || !with)
        return;
    const zor_boolean report = fau_get_x_error_report();
    fau_set_x_error_report(false);
    draw_second_icon(widget, x, y, inside_w, inside_h, name_with);
    fau_set_x_error_report(report);
}

void col_draw_hatch(Widget widget, int x, int y, int w, int h)
{
    if (widget == nullptr || XtWindow(widget) == 0 || w <= 4 || h <= 4)
        return;
    Display* d = XtDisplay(widget);
    const Window win = XtWindow(widget);
    Pixel fg = 0;
    XtVaGetValues(widget, XmNforeground, &fg, nullptr);
    GC gc = XCreateGC(d, win, 0, nullptr);
    XSetForeground(d, gc, fg);
    XRectangle clip{static_cast<short>(x + 2), static_cast<short>(y + 2), static_cast<unsigned short>(w - 4),
                    static_cast<unsigned short>(h - 4)};
    XSetClipRectangles(d, gc, 0, 0, &clip, 1, Unsorted);
    // Lines from lower left to upper right, every 6 pixels.
    for (int k = -h; k < w; k += 6)
        XDrawLine(d, win, gc, x + k, y + h, x + k + h, y);
    XFreeGC(d, gc);
}
