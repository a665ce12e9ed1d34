// Construction and destruction of viewport windows, their frame colours and
// the close request of the close button.

#include "frame/zor_viewport_window.h"

#include "frame/eve_messages.h"
#include "frame/vp_geometry.h"
#include "frame/vp_hooks.h"
#include "frame/win_events.h"
#include "viewport/vp_handlers.h"
#include "viewport/vp_input.h"
#include "window/win_handlers.h"
#include "window/x_widget.h"

#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <Xm/DrawingA.h>
#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/Xm.h>

#include <vector>

namespace {

int colours_handed_out = 0;

void close_activated(Widget, XtPointer data, XtPointer)
{
    dwi_close_viewport_request(static_cast<Zor_viewport_window*>(data));
}

// Takes the queued events of the given windows off the queue; those of
// other windows stay (another viewport's input must not be lost).
struct Window_set {
    std::vector<Window> ids;
};
Bool of_windows(Display*, XEvent* event, XPointer arg)
{
    const auto* set = reinterpret_cast<const Window_set*>(arg);
    for (Window id : set->ids)
        if (event->xany.window == id)
            return True;
    return False;
}

} // namespace

void dwi_set_click_time(std::uint32_t milliseconds) { vp_input.click_time = milliseconds; }

void dwi_force_press_time(Zor_viewport_window* window)
{
    if (window != nullptr)
        vp_input.force_press_time(window->get_vp_number());
}

unsigned long dwi_get_viewport_icon_color(Zor_viewport_window*, Basic_user* user)
{
    auto pixel = [](int entry) {
        const Vp_rgb c = vp_frame_colour(entry);
        return col_translate_pixel(static_cast<unsigned long>(col_get_pixel_from_rgb(c.r, c.g, c.b)));
    };
    if (user == nullptr)
        return pixel(0);
    for (Zor_viewport_window* w : glob_viewport_arr)
        if (w != nullptr && w->get_user() == user)
            return w->get_frame_color();
    return pixel(colours_handed_out++ % vp_frame_colour_count);
}

Zor_viewport_window::Zor_viewport_window(Zor_shell_window* parent_window, const char* name,
                                         zor_boolean is_overlapping, zor_node_rec* vptype, zor_boolean x_relative,
                                         zor_dreal xd, zor_boolean y_relative, zor_dreal yd,
                                         zor_boolean width_relative, zor_dreal wd, zor_boolean height_relative,
                                         zor_dreal hd)
    : Zor_window(parent_window, x_relative, xd, y_relative, yd, width_relative, wd, height_relative, hd)
{
    set_own_cursor(true);
    vptype_node = vptype;
    overlapping = is_overlapping ? 1 : 0;
    set_user_callback(nullptr, dwi_viewport_popup_builder);
    if (parent != nullptr && parent->get_widget() != nullptr)
        build_widgets(name, xd, yd, wd, hd);
    set_init_graphic_ok(false);
    register_in_table();
    if (Basic_user* user = dwi_get_viewport_user())
        frame_view().mark_model_visible(this, user);
    update_icon_tooltip();
}

void Zor_viewport_window::build_widgets(const char* name, zor_dreal xd, zor_dreal yd, zor_dreal wd, zor_dreal hd)
{
    Widget frame_parent = parent->get_widget();
    double cw = 0, ch = 0;
    win_widget_size(frame_parent, &cw, &ch);
    const Vp_mdi_geometry g =
        vp_compute_mdi_geometry(overlapping != 0, xd, yd, wd, hd, cw, ch, vp_border_width, vp_title_height);
    overlapping = 1;
    // Too small a child still gets a drawing area of one pixel.
    const int child_w = std::max(g.width, 2 * vp_border_width + 1);
    const int child_h = std::max(g.height, vp_title_height + 2 * vp_border_width + 1);
    frame_pixel = dwi_get_viewport_icon_color(this, dwi_get_viewport_user());
    const char* widget_name = name != nullptr ? name : "viewport";
    widget = XtVaCreateWidget(widget_name, xmFormWidgetClass, frame_parent, XmNx, static_cast<XtArgVal>(g.x), XmNy,
                              static_cast<XtArgVal>(g.y), XmNwidth, static_cast<XtArgVal>(child_w), XmNheight,
                              static_cast<XtArgVal>(child_h), XmNbackground, static_cast<XtArgVal>(frame_pixel),
                              XmNborderWidth, 0, XmNresizePolicy, XmRESIZE_NONE, XmNmarginWidth, 0,
                              XmNmarginHeight, 0, nullptr);
    close_widget = XtVaCreateManagedWidget(
        "close", xmPushButtonWidgetClass, widget, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, vp_border_width,
        XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, vp_border_width, XmNheight, vp_title_height, XmNwidth,
        vp_title_height, XmNrecomputeSize, False, XmNshadowThickness, 1, XmNmarginWidth, 0, XmNmarginHeight, 0,
        XmNbackground, static_cast<XtArgVal>(frame_pixel), nullptr);
    XtAddCallback(close_widget, XmNactivateCallback, close_activated, this);
    title_widget = XtVaCreateManagedWidget(
        "title", xmLabelWidgetClass, widget, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, vp_border_width,
        XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, vp_border_width, XmNrightAttachment, XmATTACH_WIDGET,
        XmNrightWidget, close_widget, XmNheight, vp_title_height, XmNrecomputeSize, False, XmNalignment,
        XmALIGNMENT_BEGINNING, XmNbackground, static_cast<XtArgVal>(frame_pixel), XmNmarginHeight, 0, nullptr);
    client_widget = XtVaCreateManagedWidget(
        "client", xmFormWidgetClass, widget, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset,
        vp_border_width + vp_title_height, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, vp_border_width,
        XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, vp_border_width, XmNbottomAttachment, XmATTACH_FORM,
        XmNbottomOffset, vp_border_width, XmNmarginWidth, 0, XmNmarginHeight, 0, nullptr);
    register_widget(this, widget, true);
    register_widget(this, client_widget, true);
    register_widget(this, title_widget, true);
    XtAddEventHandler(widget, StructureNotifyMask, False, dwi_viewport_structure_eh, this);

    view_width = child_w - 2 * vp_border_width;
    view_height = child_h - vp_title_height - 2 * vp_border_width;
    x = g.x;
    y = g.y;
    width = child_w;
    height = child_h;

    const bool own_drawing = vptype_node != nullptr && vp_is_3d_type_with_own_widget(vptype_node);
    if (!own_drawing) {
        drawing_widget = XtVaCreateWidget(
            "da_widget", xmDrawingAreaWidgetClass, client_widget, XmNresizePolicy, XmRESIZE_ANY, XmNtopAttachment,
            XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM,
            XmNrightAttachment, XmATTACH_FORM, XmNleftOffset, 0, XmNrightOffset, 0, XmNtopOffset, 0,
            XmNbottomOffset, 0, XmNmarginWidth, 0, XmNmarginHeight, 0, nullptr);
        register_widget(this, drawing_widget, true);
        XtAddCallback(drawing_widget, XmNinputCallback, dwi_viewport_input_cb, this);
        XtAddCallback(drawing_widget, XmNexposeCallback, dwi_expose_cb, this);
        XtAddCallback(drawing_widget, XmNresizeCallback, dwi_viewport_resize_cb, this);
        XtAddEventHandler(drawing_widget, KeyPressMask, False, dwi_key_press_eh, this);
        XtAddEventHandler(drawing_widget, EnterWindowMask | LeaveWindowMask | PointerMotionMask, False,
                          dwi_viewport_crossing_eh, this);
        x_display = XtDisplay(widget);
        x_window = 0;
        if (fut_batch) {
            XtVaSetValues(widget, XtNmappedWhenManaged, False, nullptr);
            XtVaSetValues(drawing_widget, XtNmappedWhenManaged, False, nullptr);
        }
        XtManageChild(drawing_widget);
        dwi_set_click_time(vp_default_click_time);
    }
    x_display = XtDisplay(widget);
    if (DefaultDepth(x_display, DefaultScreen(x_display)) == 1)
        state |= state_monochrome;
    color_table = col_find_colortable(x_display);
    vp_mdi_add(this);
}

void Zor_viewport_window::register_in_table()
{
    int n = 0;
    while (n < c_max_viewports && glob_viewport_arr[n] != nullptr)
        ++n;
    if (n == c_max_viewports) {
        fau_make_it_crash("Someone allocated more viewports than allowed!");
        return;
    }
    glob_viewport_arr[n] = this;
    vp_number = static_cast<std::int16_t>(n);
    glob_last_used_viewport = this;
    vp_input.reset(n);
    frame_view().viewport_opened(n);
}

void Zor_viewport_window::remove_handlers()
{
    if (widget != nullptr)
        XtRemoveEventHandler(widget, StructureNotifyMask, False, dwi_viewport_structure_eh, this);
    if (close_widget != nullptr)
        XtRemoveCallback(close_widget, XmNactivateCallback, close_activated, this);
    if (drawing_widget != nullptr) {
        XtRemoveCallback(drawing_widget, XmNinputCallback, dwi_viewport_input_cb, this);
        XtRemoveCallback(drawing_widget, XmNexposeCallback, dwi_expose_cb, this);
        XtRemoveCallback(drawing_widget, XmNresizeCallback, dwi_viewport_resize_cb, this);
        XtRemoveEventHandler(drawing_widget, KeyPressMask, False, dwi_key_press_eh, this);
        XtRemoveEventHandler(drawing_widget, EnterWindowMask | LeaveWindowMask | PointerMotionMask, False,
                             dwi_viewport_crossing_eh, this);
    }
}

Zor_viewport_window::~Zor_viewport_window()
{
    frame_view().viewport_closing(this);
    Window_set own;
    for (Widget w : {widget, client_widget, title_widget, close_widget, drawing_widget}) {
        if (w != nullptr && XtWindow(w) != 0)
            own.ids.push_back(XtWindow(w));
        register_widget(this, w, false);
    }
    if (widget != nullptr) {
        Zor_window::manage(false);
        XmUpdateDisplay(widget);
        XSync(x_display, False);
        XEvent discarded;
        while (XCheckIfEvent(x_display, &discarded, of_windows, reinterpret_cast<XPointer>(&own))) {
        }
    }
    remove_handlers();
    vp_mdi_remove(this);
    set_shown_object(nullptr);
    if (glob_last_used_viewport == this)
        glob_last_used_viewport = nullptr;
    if (glob_pointer_viewport == this)
        glob_pointer_viewport = nullptr;
    if (glob_popup_win == this)
        glob_popup_win = nullptr;
    if (vp_number >= 0 && vp_number < c_max_viewports && glob_viewport_arr[vp_number] == this) {
        glob_viewport_arr[vp_number] = nullptr;
        vp_input.reset(vp_number);
    }
    if (widget != nullptr && x_display != nullptr) {
        if (gc != nullptr)
            XFreeGC(x_display, gc);
        gc = nullptr;
        if (x_dummy_cursor != 0) {
            glob_cursor_controller.remove_cursor(x_display);
            XFreeCursor(x_display, x_dummy_cursor);
            x_dummy_cursor = 0;
        }
    }
    glob_cursor_controller.eventually_remove_cursor_from_stack_for_window(this);
    if (own_cursor_gc && cursor_gc != nullptr && x_display != nullptr)
        XFreeGC(x_display, cursor_gc);
    cursor_gc = nullptr;
    if (has_image && image != nullptr) {
        XDestroyImage(image);
        image = nullptr;
    }
    drawing_widget = nullptr;
    client_widget = title_widget = close_widget = nullptr;
    // The base destroys the frame widget and with it its children.
}

void dwi_close_viewport_request(Zor_viewport_window* window)
{
    if (window == nullptr)
        return;
    if (mes_has_visualiser() && dwi_is_last_viewport_of_model(window) && window->get_frame_widget() != nullptr) {
        vp_defer_close_question(window);
        return;
    }
    delete window;
}
