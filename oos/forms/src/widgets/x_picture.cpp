// Picture boxes: a drawn button that shows a pixmap as its label and
// reports the mouse on it.
#include "core/forms_internal.h"
#include "forms/forms_shapes.h"

#include "raster/zor_bitmap.h"
#include "raster_x/zbx_ximage.h"
#include "runtime/zor_version.h"

#include <Xm/DrawnB.h>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// The time of the last remembered button press, for every double click of
// the process.
Time last_press_time = 0;

void call_with_mouse(Forms_EventBinding* binding, const XButtonEvent& event)
{
    if (binding->area == nullptr || !kex_procedure_program_alive(&binding->procedure))
        return;
    binding->args[0].set_integer(frm_button_code(event.button));
    binding->args[1].set_integer(frm_shift_state(event.state));
    binding->args[2].set_integer(event.x);
    binding->args[3].set_integer(event.y);
    Kex_symbol_rec result;
    Kex_symbol_rec* args[5] = {&binding->self, &binding->args[0], &binding->args[1], &binding->args[2],
                               &binding->args[3]};
    Forms_callback_scope scope;
    binding->area->call_with(&binding->procedure, &result, 5, args);
}

// The raster images take the layer's display when the program has none of
// its own (a KEX program without the application frame).
Display* raster_display()
{
    if (col_get_default_display() == nullptr && for_get_app_context() != nullptr)
        col_set_default_display(for_get_display());
    return col_get_default_display();
}

// The image's colour index of a widget pixel: the pixel itself where pixels
// are indices, else the index of its colour, added to the image if needed.
unsigned long image_index_of(Zor_bitmap& image, Widget w, Pixel pixel)
{
    if (pixel < 256)
        return pixel;
    XColor c{};
    c.pixel = pixel;
    Colormap map = 0;
    XtVaGetValues(w, XtNcolormap, &map, nullptr);
    XQueryColor(XtDisplay(w), map != 0 ? map : DefaultColormapOfScreen(XtScreen(w)), &c);
    int index = -1;
    const int red = c.red >> 8, green = c.green >> 8, blue = c.blue >> 8;
    if (!image.find_color(red, green, blue, &index) && !image.add_color(red, green, blue, &index))
        return pixel; // refused by the image with its own message
    return static_cast<unsigned long>(index);
}

} // namespace

int frm_double_click_time() { return 200; }

void frm_double_click_handler(Widget, XtPointer client, XEvent* event, Boolean*)
{
    if (event->type != ButtonPress)
        return;
    // Buttons beyond the third (the wheel) are no clicks.
    if (frm_button_code(event->xbutton.button) == 0)
        return;
    const Time now = event->xbutton.time;
    if (static_cast<unsigned long>(now - last_press_time) > static_cast<unsigned long>(frm_double_click_time())) {
        last_press_time = now;
        return;
    }
    for_store_cursor_position(event);
    call_with_mouse(static_cast<Forms_EventBinding*>(client), event->xbutton);
}

void Forms_PictureBox::create(Widget parent, int left, int top, int width, int height)
{
    Pixel foreground = 0;
    XtVaGetValues(parent, XtNforeground, &foreground, nullptr);
    Arg args[10];
    Cardinal n = 0;
    XtSetArg(args[n], XtNx, left); ++n;
    XtSetArg(args[n], XtNy, top); ++n;
    XtSetArg(args[n], XmNlabelType, XmPIXMAP); ++n;
    XtSetArg(args[n], XtNwidth, width > 0 ? width : 1); ++n;
    XtSetArg(args[n], XtNheight, height > 0 ? height : 1); ++n;
    XtSetArg(args[n], XmNshadowThickness, 0); ++n;
    XtSetArg(args[n], XtNborderWidth, 1); ++n;
    XtSetArg(args[n], XtNborderColor, foreground); ++n;
    XtSetArg(args[n], XmNtraversalOn, False); ++n;
    widget = XtCreateManagedWidget("Box", xmDrawnButtonWidgetClass, parent, args, n);
    set_own_type(&att_forms_PictureBox);
    delete_with_widget();
}

Forms_PictureBox::Forms_PictureBox(Forms_Frame* frame, int left, int top, int width, int height)
    : Forms_Core(frame->parent_form)
{
    create(frame->widget, left, top, width, height);
    XtVaSetValues(widget, XmNrecomputeSize, True, nullptr);
}

// The name is accepted and not used.
Forms_PictureBox::Forms_PictureBox(Forms_Form* form, int left, int top, int width, int height, const char*)
    : Forms_Core(form)
{
    create(form->widget, left, top, width, height);
}

bool Forms_PictureBox::set_Picture(const Kex_symbol_rec* value)
{
    if (raster_display() == nullptr)
        return false;
    Zor_bitmap image;
    if (!image.read_from_symbol(value))
        return false;
    int depth = 0;
    Pixel background = 0;
    XtVaGetValues(widget, XtNdepth, &depth, XtNbackground, &background, nullptr);
    if (!image.set_background_color(image_index_of(image, widget, background)))
        return false;
    const Pixmap pixmap = zbm_write_to_pixmap(image, depth);
    if (pixmap == 0)
        return false;
    // The previous pixmap stays: a copy of the label may still refer to it.
    XtVaSetValues(widget, XmNlabelPixmap, pixmap, XmNlabelInsensitivePixmap, pixmap, nullptr);
    return true;
}

void Forms_PictureBox::get_Picture(Kex_symbol_rec* result) const
{
    kex_init_group_return(result);
    Pixmap pixmap = XmUNSPECIFIED_PIXMAP;
    XtVaGetValues(widget, XmNlabelPixmap, &pixmap, nullptr);
    if (pixmap == 0 || pixmap == XmUNSPECIFIED_PIXMAP || raster_display() == nullptr)
        return;
    Zor_bitmap image;
    if (zbm_snapshot(image, pixmap, 0, 0, -1, -1) && image.valid())
        // The colour form: rows of colour indices with their colours.
        image.write_to_symbol(result, true, false, true, false, 0, 0);
}

bool for_bind_box_event(Forms_PictureBox* box, const Kex_symbol_rec& procedure, Forms_box_event event)
{
    auto* binding = new Forms_EventBinding;
    binding->procedure = procedure;
    binding->self = box->own_value;
    // Moves and releases run in the form's program, the others in the one
    // that bound them.
    const bool in_form = event == Forms_box_event::mouse_move || event == Forms_box_event::mouse_up;
    binding->area = in_form && box->parent_form != nullptr ? box->parent_form->area : kex_get_active_program_area();
    Widget w = box->widget;
    switch (event) {
    case Forms_box_event::click:
        XtAddCallback(w, XmNactivateCallback, frm_call_procedure_callback, binding);
        break;
    case Forms_box_event::double_click:
        XtAddRawEventHandler(w, ButtonPressMask, False, frm_double_click_handler, binding);
        break;
    case Forms_box_event::mouse_down:
        XtAddRawEventHandler(w, ButtonPressMask, False, frm_event_handler, binding);
        break;
    case Forms_box_event::mouse_up:
        XtAddRawEventHandler(w, ButtonReleaseMask, False, frm_event_handler, binding);
        break;
    case Forms_box_event::mouse_move:
        XtAddEventHandler(w, PointerMotionMask, False, frm_event_handler, binding);
        break;
    }
    XtAddCallback(w, XtNdestroyCallback, frm_binding_destroyed, binding);
    return true;
}

zor_boolean draw_shape(Zor_bitmap& image, const Forms_Shape* shape)
{
    if (shape == nullptr || shape->widget == nullptr || raster_display() == nullptr)
        return false;
    // Colour indices of images are the colour table's pixels; without a
    // table only a display of depth 8 or less has such pixels.
    int colour = -1;
    const std::uint32_t word = shape->border_color.get_rgb();
    Zor_colortable* table = col_get_default_colortable();
    if (!shape->border_color.is_defined())
        colour = -1;
    else if (table != nullptr)
        colour = static_cast<int>(table->get_x_pixel(word & 0xFFFFFFu));
    else if (DefaultDepthOfScreen(XtScreen(shape->widget)) <= 8)
        colour = static_cast<int>(for_element_pixel(shape->widget, shape->border_color));
    return image.draw_shape(shape->shape_type, shape->left, shape->top, shape->width, shape->height, colour, true,
                            false);
}
