/*
 * Keeps one process-wide icon bitmap and draws it into a form twice: enlarged as a grid of cells
 * left of object 8, and as a picture of single pixels below that object's top edge. Binding checks
 * the form's objects and registers the drawing routine on object 23. Each draw reads the shared
 * canvas afresh, so changes made through the returned reference show at the next draw.
 */
#include "v3_formsx/v3_icon_editor_x.h"

#include <X11/Xlib.h>

#include "runtime/mes_print.h"
#include "v3_base/v3_versions.h"
#include "v3_rsc/v3_rsc_menu.h"
#include "v3_screen/v3_windows.h"
#include "v3_xwin/v3_xwin.h"

namespace {
const V3_source_version version("s_v3_icon_editor_x", __DATE__, __TIME__);

constexpr int cell = 8;
} // namespace

V3_icon_canvas& icon_editor_canvas()
{
    // Built and cleared at the first call; later callers get the same canvas with its contents.
    static V3_icon_canvas canvas = [] {
        V3_icon_canvas c;
        c.clear();
        return c;
    }();
    return canvas;
}

bool icon_editor_bind(Rsc_form* form)
{
    Rsc_object* draw_value = rsc_form_object(form, 8);
    Rsc_object* grid = rsc_form_object(form, 23);
    // The callback is registered only once both objects are known to exist, and a failure leaves
    // all states and flags untouched.
    if (!draw_value || !grid || !rsc_set_callback(grid, 1, icon_editor_draw_grid)) {
        mes_printf("ACTION-object not found\n");
        return false;
    }
    draw_value->state |= rsc_state::selected;
    for (int hidden : {2, 1, 3, 4, 6, 5})
        if (Rsc_object* o = rsc_form_object(form, hidden))
            o->flags |= rsc_flag::hidden;
    return true;
}

void icon_editor_draw_grid(Rsc_form* form, Rsc_object*)
{
    Display* d = static_cast<Display*>(xwin_display());
    const Rsc_object* anchor = rsc_form_object(form, 8);
    if (!d || !anchor)
        return;
    const Drawable target = v3_windows().graphic.drawable;
    int32_t ax = 0, ay = 0;
    rsc_absolute_position(anchor, &ax, &ay);
    const int gx = ax - 396, gy = ay;
    const unsigned long fg = xwin_pixel(form->foreground), bg = xwin_pixel(form->background);
    GC gc = XCreateGC(d, target, 0, nullptr);
    XSetForeground(d, gc, fg);
    // The lines: the grid filled, the cells drawn over it.
    XFillRectangle(d, target, gc, gx, gy, v3_icon_size * cell + 1, v3_icon_size * cell + 1);
    const V3_icon_grid& grid = icon_editor_canvas().grid;
    for (int x = 0; x < v3_icon_size; ++x)
        for (int y = 0; y < v3_icon_size; ++y) {
            XSetForeground(d, gc, grid.at(x, y) ? fg : bg);
            // Seven of the eight pixels are painted, so the fill shows through as lines: cell (2,
            // 3) covers gx + 17 to gx + 23 and gy + 25 to gy + 31.
            XFillRectangle(d, target, gc, gx + cell * x + 1, gy + cell * y + 1, cell - 1, cell - 1);
        }
    XSetForeground(d, gc, bg);
    XFillRectangle(d, target, gc, ax, ay + 324, 49, 49);
    XSetForeground(d, gc, fg);
    XDrawRectangle(d, target, gc, ax, ay + 324, 48, 48);
    for (int x = 0; x < v3_icon_size; ++x)
        for (int y = 0; y < v3_icon_size; ++y)
            if (grid.at(x, y))
                XDrawPoint(d, target, gc, ax + 1 + x, ay + 325 + y);
    XFreeGC(d, gc);
}
