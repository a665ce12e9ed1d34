// Construction and destruction of viewport windows, their frame colours and
// the close request of the close button.

#include "frame/zor_viewport_window.h"

#include "frame/eve_messages.h"
#include "frame/vp_geometry.h"
#include "frame/zor_color.h"
#include "frame/vp_hooks.h"
#include "frame/vp_tooltip_hooks.h"
#include "frame/win_events.h"
#include "viewport/vp_handlers.h"
#include "viewport/vp_input.h"
#include "window/win_handlers.h"
#include "window/x_widget.h"

#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/zor_round.h"

#include <Xm/DrawingA.h>
#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/Xm.h>

#include <vector>

namespace {

// Counts the colours given to users that had no viewport in the table. It is not reduced when a
// viewport closes, so the colours go round in turn.
int colours_handed_out = 0;

// Takes the queued events of the given windows off the queue; those of
// other windows stay (another viewport's input must not be lost).
struct Window_set {
    std::vector<Window> ids;
};
// Predicate for XCheckIfEvent: true takes the event off the queue, false leaves it there. Xlib
// calls it while it holds the queue, so it must only compare and may not call Xlib itself.
Bool of_windows(Display*, XEvent* event, XPointer arg)
{
    const auto* set = reinterpret_cast<const Window_set*>(arg);
    for (Window id : set->ids)
        if (event->xany.window == id)
            return True;
    return False;
}

} // namespace

// The time is shared by all viewports. build_widgets sets it back to the default whenever it
// creates a drawing area, so another value has to be set after that.
void dwi_set_click_time(std::uint32_t milliseconds) { vp_input.click_time = milliseconds; }

void dwi_force_press_time(Zor_viewport_window* window)
{
    if (window != nullptr)
        vp_input.force_press_time(window->get_vp_number());
}

// Viewports of one user share a colour: the first table entry with the same user supplies its
// frame colour. Only a user without such an entry takes the next colour of the cycle; after the
// last entry the modulo starts again at 0.
unsigned long dwi_get_viewport_icon_color(Zor_viewport_window*, Basic_user* user)
{
    auto pixel = [](int entry) {
        const Vp_rgb c = vp_frame_colour(entry);
        return col_translate_pixel(static_cast<unsigned long>(col_get_pixel_from_rgb(c.r, c.g, c.b)));
    };
    // Without a user the colour is entry 0, and the cycle does not advance.
    if (user == nullptr)
        return pixel(0);
    for (Zor_viewport_window* w : glob_viewport_arr)
        if (w != nullptr && w->get_user() == user)
            return w->get_frame_color();
    return pixel(colours_handed_out++ % vp_frame_colour_count);
}

// Builds the widgets first and enters the window in the table afterwards. The colour search in
// build_widgets walks that table, so it cannot meet this window while its own colour is still
// being chosen.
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
    // Without a parent widget no widgets are made, but the window still gets its viewport number
    // below; other methods therefore test the widgets for null.
    if (parent != nullptr && parent->get_widget() != nullptr)
        build_widgets(name, xd, yd, wd, hd);
    set_init_graphic_ok(false);
    register_in_table();
    if (Basic_user* user = dwi_get_viewport_user())
        frame_view().mark_model_visible(this, user);
    update_icon_tooltip();
}

// Makes the child window, computes its place from the requested values and the parent's clip size,
// then adds the drawing area. x, y, width and height describe the whole child with frame and
// title, view_width and view_height only the area inside.
void Zor_viewport_window::build_widgets(const char* name, zor_dreal xd, zor_dreal yd, zor_dreal wd, zor_dreal hd)
{
    // The frame colours are pixels of the program's own display; a viewport
    // on another display takes that screen's black.
    Widget parent_widget = parent->get_widget();
    const bool own_display = XtDisplay(parent_widget) == col_get_default_display();
    frame_pixel = own_display ? dwi_get_viewport_icon_color(this, dwi_get_viewport_user())
                              : BlackPixelOfScreen(XtScreen(parent_widget));
    child_frame = frame_vp_child().make_child(this, parent, name != nullptr ? name : "viewport", zor_round_to_int(xd),
                                              zor_round_to_int(yd), zor_round_to_int(wd), zor_round_to_int(hd),
                                              frame_pixel);
    // On failure this returns before widget and client_widget are assigned, so no handlers are
    // added and the window goes on without widgets.
    if (!child_frame || child_frame->frame_widget() == nullptr || child_frame->client_widget() == nullptr) {
        mes_print("ERROR: Zor_viewport_window::Zor_viewport_window - no child window for the viewport.\n");
        child_frame.reset();
        return;
    }
    widget = child_frame->frame_widget();
    client_widget = child_frame->client_widget();
    register_widget(this, widget, true);
    register_widget(this, client_widget, true);
    register_widget(this, child_frame->title_widget(), true);
    XtAddEventHandler(widget, StructureNotifyMask, False, dwi_viewport_structure_eh, this);

    const int border = child_frame->border_width();
    const int title_h = child_frame->title_height();
    double cw = 0, ch = 0;
    child_frame->clip_size(&cw, &ch);
    // The requested overlap flag is an input here, so it may be set to 1 only after this call.
    const Vp_mdi_geometry g = vp_compute_mdi_geometry(overlapping != 0, xd, yd, wd, hd, cw, ch, border, title_h);
    overlapping = 1;
    // Too small a child still gets a drawing area of one pixel.
    const int child_w = std::max(g.width, 2 * border + 1);
    const int child_h = std::max(g.height, title_h + 2 * border + 1);
    child_frame->set_geometry(g.x, g.y, child_w, child_h);

    view_width = child_w - 2 * border;
    view_height = child_h - title_h - 2 * border;
    x = g.x;
    y = g.y;
    width = child_w;
    height = child_h;

    // Types with their own widget get no drawing area here, so drawing_widget is not set and the
    // handlers below are not added; remove_handlers allows for that.
    const bool own_drawing = vptype_node != nullptr && vp_is_3d_type_with_own_widget(vptype_node);
    if (!own_drawing) {
        // Created unmanaged, so that its callbacks and handlers are in place before XtManageChild
        // can cause the first resize or expose.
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
        // In batch mode the widgets are managed and laid out as usual, but managing them does not
        // map them, so nothing appears on the screen.
        if (fut_batch) {
            XtVaSetValues(widget, XtNmappedWhenManaged, False, nullptr);
            XtVaSetValues(drawing_widget, XtNmappedWhenManaged, False, nullptr);
        }
        XtManageChild(drawing_widget);
        // Managing a child can make the Motif forms above it negotiate a new size, so the computed
        // geometry is set once more.
        child_frame->set_geometry(g.x, g.y, child_w, child_h);
        dwi_set_click_time(vp_default_click_time);
    }
    x_display = XtDisplay(widget);
    if (DefaultDepth(x_display, DefaultScreen(x_display)) == 1)
        state |= state_monochrome;
    color_table = col_find_colortable(x_display);
}

// Takes the lowest free place, and its index becomes the viewport number: with places 0 and 2 in
// use the new window gets 1. Numbers are thus reused after a viewport closes.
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
    // An event still pending under this number would belong to an earlier window, so it is dropped
    // before input arrives.
    vp_input.reset(n);
    frame_view().viewport_opened(n);
}

// Xt finds an entry by procedure and client data together, so each call must repeat exactly what
// build_widgets registered, and the event masks must match too. A handler added there needs its
// counterpart here.
void Zor_viewport_window::remove_handlers()
{
    if (widget != nullptr)
        XtRemoveEventHandler(widget, StructureNotifyMask, False, dwi_viewport_structure_eh, this);
    if (drawing_widget != nullptr) {
        XtRemoveCallback(drawing_widget, XmNinputCallback, dwi_viewport_input_cb, this);
        XtRemoveCallback(drawing_widget, XmNexposeCallback, dwi_expose_cb, this);
        XtRemoveCallback(drawing_widget, XmNresizeCallback, dwi_viewport_resize_cb, this);
        XtRemoveEventHandler(drawing_widget, KeyPressMask, False, dwi_key_press_eh, this);
        XtRemoveEventHandler(drawing_widget, EnterWindowMask | LeaveWindowMask | PointerMotionMask, False,
                             dwi_viewport_crossing_eh, this);
    }
}

// Takes the window out of everything that can still reach it, in order: the hooks, the queued
// events, the handlers, the global pointers and the table, and last its X resources. The base
// class destructor runs after this and still needs the frame widget.
Zor_viewport_window::~Zor_viewport_window()
{
    // The hooks come first, while the window still has its number, widgets and table entry.
    frame_view().viewport_closing(this);
    frame_viewport_tooltip().viewport_closing(this);
    Window_set own;
    Widget title_widget = child_frame ? child_frame->title_widget() : nullptr;
    // The X window ids are gathered now, because the event filter below compares ids and not
    // widgets. A widget that is not realized has id 0 and is left out.
    for (Widget w : {widget, client_widget, title_widget, drawing_widget}) {
        if (w != nullptr && XtWindow(w) != 0)
            own.ids.push_back(XtWindow(w));
        register_widget(this, w, false);
    }
    if (widget != nullptr) {
        if (child_frame)
            child_frame->hide();
        XmUpdateDisplay(widget);
        // XSync waits until the server has handled the hiding, so the events it caused are already
        // in the queue when the loop below empties it. XCheckIfEvent does not wait for further
        // ones.
        XSync(x_display, False);
        XEvent discarded;
        while (XCheckIfEvent(x_display, &discarded, of_windows, reinterpret_cast<XPointer>(&own))) {
        }
    }
    remove_handlers();
    set_shown_object(nullptr);
    if (glob_last_used_viewport == this)
        glob_last_used_viewport = nullptr;
    if (glob_pointer_viewport == this)
        glob_pointer_viewport = nullptr;
    if (glob_popup_win == this)
        glob_popup_win = nullptr;
    // The place is freed only if it really holds this window: one that found the table full was
    // not entered and must not clear another's place.
    if (vp_number >= 0 && vp_number < c_max_viewports && glob_viewport_arr[vp_number] == this) {
        glob_viewport_arr[vp_number] = nullptr;
        vp_input.reset(vp_number);
    }
    if (widget != nullptr && x_display != nullptr) {
        if (gc != nullptr)
            XFreeGC(x_display, gc);
        gc = nullptr;
        if (x_dummy_cursor != 0) {
            // The controller drops the cursor before XFreeCursor makes its id invalid.
            glob_cursor_controller.remove_cursor(x_display);
            XFreeCursor(x_display, x_dummy_cursor);
            x_dummy_cursor = 0;
        }
    }
    glob_cursor_controller.eventually_remove_cursor_from_stack_for_window(this);
    // A cursor GC that is not the window's own is only forgotten here, not freed.
    if (own_cursor_gc && cursor_gc != nullptr && x_display != nullptr)
        XFreeGC(x_display, cursor_gc);
    cursor_gc = nullptr;
    if (has_image && image != nullptr) {
        // XDestroyImage frees the pixel data along with the image structure.
        XDestroyImage(image);
        image = nullptr;
    }
    drawing_widget = nullptr;
    client_widget = nullptr;
    // The child window leaves its frame; the base destroys the frame widget
    // and with it its children.
    child_frame.reset();
}

// Either deletes the window at once or, for the last viewport of a model when there is a
// visualiser, only posts the question. Callers must not use the pointer afterwards, as they cannot
// tell which happened. The window has to come from new.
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
