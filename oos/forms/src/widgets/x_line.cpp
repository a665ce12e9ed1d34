// Lines and shapes on a form or in a picture box: no widget of their own,
// drawn into the drawing widget's window and again on its exposures.
#include "core/forms_internal.h"
#include "forms/forms_shapes.h"
#include "runtime/zor_version.h"

#include <Xm/DrawnB.h>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

GC line_gc = nullptr;

Pixel background_of(Widget w)
{
    Pixel background = 0;
    XtVaGetValues(w, XtNbackground, &background, nullptr);
    return background;
}

template <class T>
void redraw_on_expose_callback(Widget, XtPointer client, XtPointer call)
{
    auto* data = static_cast<XmDrawnButtonCallbackStruct*>(call);
    if (data != nullptr && data->event != nullptr && data->event->type == Expose && data->event->xexpose.count != 0)
        return;
    static_cast<T*>(client)->draw(true);
}

template <class T>
void redraw_on_expose_event(Widget w, XtPointer client, XEvent* event, Boolean*)
{
    if (event->type != Expose || event->xexpose.count != 0 || !XtIsRealized(w) || !XtIsManaged(w))
        return;
    static_cast<T*>(client)->draw(true);
}

// Both elements die with their drawing widget and redraw on its exposures.
// The drawing widget's object stays the one found for that widget.
template <class T>
void attach(T* element, bool in_box)
{
    Widget w = element->widget;
    if (w == nullptr)
        return;
    XtAddCallback(w, XtNdestroyCallback, frm_object_destroyed, element);
    if (in_box)
        XtAddCallback(w, XmNexposeCallback, redraw_on_expose_callback<T>, element);
    else
        XtAddEventHandler(w, ExposureMask, False, redraw_on_expose_event<T>, element);
}

} // namespace

Forms_Line::Forms_Line(Forms_PictureBox* box, int ax1, int ay1, int ax2, int ay2)
    : x1(ax1), y1(ay1), x2(ax2), y2(ay2)
{
    widget = box->widget;
    parent_form = box->parent_form;
    set_own_type(&att_forms_Line);
    draw(true);
    attach(this, true);
}

// A form's work area is a bulletin board without an expose callback list:
// the line listens to its exposures as a shape does.
Forms_Line::Forms_Line(Forms_Form* form, int ax1, int ay1, int ax2, int ay2) : x1(ax1), y1(ay1), x2(ax2), y2(ay2)
{
    widget = form->widget;
    parent_form = form;
    set_own_type(&att_forms_Line);
    draw(true);
    attach(this, false);
}

void Forms_Line::draw(bool on)
{
    if (!visible || widget == nullptr || !XtIsRealized(widget))
        return;
    Display* d = XtDisplay(widget);
    if (line_gc == nullptr)
        line_gc = XCreateGC(d, XtWindow(widget), 0, nullptr);
    const unsigned long pixel = for_element_pixel(widget, border_color);
    const Pixel background = background_of(widget);
    if (draw_mode == for_xor_pen) {
        XSetFunction(d, line_gc, GXxor);
        XSetForeground(d, line_gc, background ^ pixel);
    } else {
        XSetFunction(d, line_gc, GXcopy);
        XSetForeground(d, line_gc, on ? pixel : background);
    }
    XDrawLine(d, XtWindow(widget), line_gc, x1, y1, x2, y2);
}

Forms_Shape::Forms_Shape(Forms_PictureBox* box, int l, int t, int w, int h) : left(l), top(t), width(w), height(h)
{
    widget = box->widget;
    parent_form = box->parent_form;
    set_own_type(&att_forms_Shape);
    draw(true);
    attach(this, true);
}

Forms_Shape::Forms_Shape(Forms_Form* form, int l, int t, int w, int h) : left(l), top(t), width(w), height(h)
{
    widget = form->widget;
    parent_form = form;
    set_own_type(&att_forms_Shape);
    draw(true);
    attach(this, false);
}

void Forms_Shape::draw(bool on)
{
    if (!visible || widget == nullptr || !XtIsRealized(widget))
        return;
    for_prepare_shape_resources(widget);
    for_draw_shape(XtWindow(widget), XtDisplay(widget), nullptr, shape_type, left, top, width, height, draw_mode,
                   for_element_pixel(widget, border_color), background_of(widget), on);
}
