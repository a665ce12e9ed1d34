/*
 * Reads and sets a widget's place and size through toolkit resources, widening the toolkit's
 * 16-bit types to doubles on the way out and refusing values that do not fit them on the way in.
 */
#include "window/x_widget.h"

#include <Xm/Xm.h>

void win_widget_size(Widget widget, double* width, double* height)
{
    *width = 0;
    *height = 0;
    if (widget == nullptr)
        return;
    // XtVaGetValues writes at the resource's own width, so it needs Dimension variables and not
    // the caller's doubles.
    Dimension w = 0, h = 0;
    XtVaGetValues(widget, XmNwidth, &w, XmNheight, &h, nullptr);
    *width = w;
    *height = h;
}

void win_widget_geometry(Widget widget, double* x, double* y, double* width, double* height)
{
    if (widget == nullptr)
        return;
    Position px = 0, py = 0;
    Dimension w = 0, h = 0;
    XtVaGetValues(widget, XmNx, &px, XmNy, &py, XmNwidth, &w, XmNheight, &h, nullptr);
    *x = px;
    *y = py;
    *width = w;
    *height = h;
}

void win_widget_set_size(Widget widget, int width, int height)
{
    // The toolkit's dimensions are unsigned 16-bit: a negative or zero size is not applied.
    if (widget == nullptr || width <= 0 || height <= 0 || width > 65535 || height > 65535)
        return;
    XtVaSetValues(widget, XmNwidth, static_cast<XtArgVal>(width), XmNheight, static_cast<XtArgVal>(height), nullptr);
}

void win_widget_set_position(Widget widget, int x, int y)
{
    // A Position is signed 16-bit, so zero and negative values are valid here; 40000 is refused
    // because it would wrap to -25536.
    if (widget == nullptr || x < -32768 || x > 32767 || y < -32768 || y > 32767)
        return;
    XtVaSetValues(widget, XmNx, static_cast<XtArgVal>(x), XmNy, static_cast<XtArgVal>(y), nullptr);
}
