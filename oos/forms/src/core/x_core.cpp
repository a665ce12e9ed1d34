// The common Motif properties of the core widgets.
#include "core/forms_internal.h"
#include "core/x_engine_colours.h"

#include "frame/col_engine.h"
#include "runtime/zor_version.h"

#include <X11/IntrinsicP.h>
#include <Xm/Xm.h>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// Runs either as an event handler or as a plain call from for_core_set_SetFocus with null for the
// other arguments, so it may use nothing but the widget.
void focus_on_expose(Widget w, XtPointer, XEvent*, Boolean*)
{
    // Twice: the first traversal may only reach the widget's manager.
    XmProcessTraversal(w, XmTRAVERSE_CURRENT);
    XmProcessTraversal(w, XmTRAVERSE_CURRENT);
    // Makes the handler work once. Xt finds the entry by procedure and client data, so the null
    // here must match the one given at registration.
    XtRemoveEventHandler(w, ExposureMask, False, focus_on_expose, nullptr);
}

Colormap colormap_of(Widget w)
{
    Colormap map = 0;
    XtVaGetValues(w, XtNcolormap, &map, nullptr);
    // A widget without this resource leaves the zero in place, and the screen's default map is
    // used.
    if (map == 0)
        map = DefaultColormapOfScreen(XtScreen(w));
    return map;
}

} // namespace

int for_core_get_Left(Widget widget)
{
    // Xt writes a value of the resource's own size through the pointer, so this has to be a
    // Position and not an int; likewise the Dimension variables below.
    Position x = 0;
    XtVaGetValues(widget, XtNx, &x, nullptr);
    return x;
}

void for_core_set_Left(Widget widget, int value)
{
    XtVaSetValues(widget, XtNx, static_cast<Position>(value), nullptr);
}

int for_core_get_Top(Widget widget)
{
    Position y = 0;
    XtVaGetValues(widget, XtNy, &y, nullptr);
    return y;
}

void for_core_set_Top(Widget widget, int value)
{
    XtVaSetValues(widget, XtNy, static_cast<Position>(value), nullptr);
}

int for_core_get_Width(Widget widget)
{
    Dimension width = 0;
    XtVaGetValues(widget, XtNwidth, &width, nullptr);
    return width;
}

int for_core_get_Height(Widget widget)
{
    Dimension height = 0;
    XtVaGetValues(widget, XtNheight, &height, nullptr);
    return height;
}

// XtResizeWidget takes all three measures, so the current height and border are read first and
// handed back unchanged.
void for_core_set_Width(Widget widget, int value)
{
    Dimension height = 0, border = 0;
    XtVaGetValues(widget, XtNheight, &height, XtNborderWidth, &border, nullptr);
    // Directly, without a geometry request to the parent.
    XtResizeWidget(widget, static_cast<Dimension>(value), height, border);
}

void for_core_set_Height(Widget widget, int value)
{
    Dimension width = 0, border = 0;
    XtVaGetValues(widget, XtNwidth, &width, XtNborderWidth, &border, nullptr);
    XtResizeWidget(widget, width, static_cast<Dimension>(value), border);
}

bool for_core_get_Enabled(Widget widget) { return XtIsSensitive(widget); }
void for_core_set_Enabled(Widget widget, bool value) { XtSetSensitive(widget, value); }
bool for_core_get_Visible(Widget widget) { return XtIsManaged(widget); }

void for_core_set_Visible(Widget widget, bool value)
{
    if (value)
        XtManageChild(widget);
    else
        XtUnmanageChild(widget);
}

void for_core_set_SetFocus(Widget widget, bool value)
{
    if (value)
        XtAddEventHandler(widget, ExposureMask, False, focus_on_expose, nullptr);
    // A widget already on the screen may get no further exposure, so the focus moves now; the call
    // also takes out the handler added above.
    if (XtIsRealized(widget) && XtIsManaged(widget))
        focus_on_expose(widget, nullptr, nullptr, nullptr);
}

bool for_core_get_color(Widget widget, const char* resource, int& red, int& green, int& blue)
{
    // Without a colour table the engine's conversion returns false and the server is asked
    // instead.
    if (zor_program_behaviour().engine && for_engine_get_color(widget, resource, red, green, blue))
        return true;
    Pixel pixel = 0;
    XtVaGetValues(widget, resource, &pixel, nullptr);
    XColor colour{};
    colour.pixel = pixel;
    XQueryColor(XtDisplay(widget), colormap_of(widget), &colour);
    // The server's intensities have 16 bits; the high byte gives 0-255, so 0x8080 becomes 0x80,
    // which is 128.
    red = colour.red >> 8;
    green = colour.green >> 8;
    blue = colour.blue >> 8;
    return true;
}

bool for_core_set_color(Widget widget, const char* resource, int red, int green, int blue)
{
    if (zor_program_behaviour().engine && for_engine_set_color(widget, resource, red, green, blue))
        return true;
    XColor colour{};
    // Multiplying by 257 repeats the byte in both halves: 255 gives 65535, and 128 gives 0x8080,
    // which for_core_get_color turns back into 128. The mask makes 256 count as 0.
    colour.red = static_cast<unsigned short>((red & 0xff) * 257);
    colour.green = static_cast<unsigned short>((green & 0xff) * 257);
    colour.blue = static_cast<unsigned short>((blue & 0xff) * 257);
    colour.flags = DoRed | DoGreen | DoBlue;
    if (!XAllocColor(XtDisplay(widget), colormap_of(widget), &colour))
        return false;
    XtVaSetValues(widget, resource, colour.pixel, nullptr);
    return true;
}

void for_core_set_BorderStyle(Widget widget, int value)
{
    if (value == -1 || value == -2) {
        // The size is noted before border and shadow change, because a Motif widget may work out a
        // new size from them; it is put back afterwards.
        const int width = for_core_get_Width(widget);
        const int height = for_core_get_Height(widget);
        XtVaSetValues(widget, XtNborderWidth, 0, XmNshadowType, value == -1 ? XmSHADOW_OUT : XmSHADOW_IN,
                      XmNshadowThickness, 3, XtNwidth, width, XtNheight, height, nullptr);
        for_core_set_Width(widget, width);
        for_core_set_Height(widget, height);
        return;
    }
    // Other negative values mean no border; cast to the unsigned Dimension, -3 would become 65533.
    XtVaSetValues(widget, XtNborderWidth, static_cast<Dimension>(value < 0 ? 0 : value), nullptr);
}
