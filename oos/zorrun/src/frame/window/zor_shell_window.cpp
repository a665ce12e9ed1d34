/*
 * Keeps child windows in a bulletin board widget and passes geometry updates, redraws, clears and
 * lookups down to them. A top level shell wraps an existing work area, and its ConfigureNotify
 * handler starts a resize: the shell takes the new geometry, the first level areas are laid out
 * again, and update_size_and_position walks down the tree. Each shell settles its own geometry
 * before that of its children. The top level shells form a global list that their constructor and
 * destructor maintain.
 */
#include "frame/zor_shell_window.h"

#include "frame/frame_hooks.h"
#include "frame/win_events.h"
#include "window/x_widget.h"

#include "runtime/fau.h"
#include "runtime/zor_round.h"

#include <Xm/BulletinB.h>
#include <Xm/Xm.h>

#include <cstring>

Zor_top_level_shell_window* glob_top_level_window_list = nullptr;

namespace {

void map_handler(Widget, XtPointer data, XEvent* event, Boolean*)
{
    auto* window = static_cast<Zor_window*>(data);
    // Only a window that has no X window yet is updated, so mapping it again later changes
    // nothing.
    if (event->type == MapNotify && window->get_x_window() == 0)
        window->update_x_window();
}

void resize_handler(Widget w, XtPointer data, XEvent* event, Boolean*)
{
    if (event->type != ConfigureNotify)
        return;
    double nx = 0, ny = 0, nw = 0, nh = 0;
    // The geometry is read from the widget and not from the event, so the handler works with what
    // the toolkit holds at this moment.
    win_widget_geometry(w, &nx, &ny, &nw, &nh);
    static_cast<Zor_top_level_shell_window*>(data)->handle_resize(nx, ny, nw, nh);
}

} // namespace

Zor_shell_window::Zor_shell_window(Zor_shell_window* parent_window, const char* name, zor_boolean x_rel, zor_dreal xd,
                                   zor_boolean y_rel, zor_dreal yd, zor_boolean w_rel, zor_dreal wd,
                                   zor_boolean h_rel, zor_dreal hd)
    : Zor_window(parent_window, x_rel, xd, y_rel, yd, w_rel, wd, h_rel, hd)
{
    if (parent == nullptr || parent->get_widget() == nullptr)
        return;
    // Geometry is kept in doubles and rounded only for the toolkit, with a minimum of 1 because a
    // widget of zero size cannot be realised.
    const int rw = zor_round_to_int(width), rh = zor_round_to_int(height);
    widget = XtVaCreateWidget(name != nullptr ? name : "shell", xmBulletinBoardWidgetClass, parent->get_widget(),
                              XmNdialogStyle, XmDIALOG_MODELESS, XmNmarginHeight, 0, XmNmarginWidth, 0, XmNx,
                              static_cast<XtArgVal>(zor_round_to_int(x)), XmNy,
                              static_cast<XtArgVal>(zor_round_to_int(y)), XmNwidth,
                              static_cast<XtArgVal>(rw > 0 ? rw : 1), XmNheight,
                              static_cast<XtArgVal>(rh > 0 ? rh : 1), XmNresizePolicy, XmRESIZE_NONE, nullptr);
    register_widget(this, widget, true);
    x_display = XtDisplay(widget);
    x_window = 0;
    update_size_and_position();
    add_map_handler();
}

// A shell owns its children and deletes them with itself. The next link is read before each
// delete, since the child's memory is gone afterwards.
Zor_shell_window::~Zor_shell_window()
{
    register_widget(this, widget, false);
    for (Zor_window* child = first_child; child != nullptr;) {
        Zor_window* following = child->next;
        delete child;
        child = following;
    }
}

void Zor_shell_window::move_child_to_end(Zor_window* child)
{
    // A window that belongs to another shell is left where it is.
    if (child != nullptr && child->parent == this)
        child->move_in_list(true);
}

void Zor_shell_window::add_map_handler()
{
    if (widget != nullptr)
        XtAddEventHandler(widget, StructureNotifyMask, False, map_handler, this);
}

void Zor_shell_window::update_size_and_position()
{
    bool remanage = false;
    if (widget != nullptr && is_managed()) {
        double cw = 0, ch = 0;
        win_widget_size(widget, &cw, &ch);
        // Compares the widget's real size with the one calculated last time. If they differ, the
        // shell is unmanaged while it and its children are adjusted, and managed again when the
        // whole tree is done.
        if (cw != width || ch != height) {
            manage(false);
            remanage = true;
        }
    }
    // This must come before the loop, so that the children calculate against the parent's new
    // size.
    calculate_size_and_position();
    set_size_and_position();
    for (Zor_window* child = first_child; child != nullptr; child = child->next)
        child->update_size_and_position();
    if (remanage)
        manage(true);
}

void Zor_shell_window::redraw()
{
    for (Zor_window* child = last_child; child != nullptr; child = child->previous)
        child->redraw();
}

void Zor_shell_window::clear()
{
    for (Zor_window* child = first_child; child != nullptr; child = child->next)
        child->clear();
}

zor_boolean Zor_shell_window::is_a(const char* class_name) const
{
    return (class_name != nullptr && std::strcmp(class_name, "Zor_shell_window") == 0) || Zor_window::is_a(class_name);
}

// Finds the innermost window under the pointer and gives the position relative to that window.
// When it returns false, the shell has written none of the outputs itself.
zor_boolean Zor_shell_window::query_pointer(Zor_window** found, int* px, int* py)
{
    if (widget == nullptr || !is_managed() || x_display == nullptr || x_window == 0)
        return false;
    // The X window may have vanished on the server, so error reports are off for the query.
    // XQueryPointer waits for the server's answer, so an error it causes arrives before the old
    // setting is restored.
    const zor_boolean report = fau_get_x_error_report();
    fau_set_x_error_report(false);
    Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    const Bool same = XQueryPointer(x_display, x_window, &root, &child, &rx, &ry, &wx, &wy, &mask);
    fau_set_x_error_report(report);
    // The call gives False when the pointer is on another screen than the window.
    if (!same)
        return false;
    // None means that no child X window lies under the pointer, so the list need not be searched.
    // The edges do not count: a child at x 10 with width 20 is asked for wx from 11 to 29.
    if (child != None)
        for (Zor_window* c = last_child; c != nullptr; c = c->previous)
            if (c->x < wx && wx < c->x + c->width && c->y < wy && wy < c->y + c->height &&
                c->query_pointer(found, px, py))
                return true;
    if (0 < wx && wx < width && 0 < wy && wy < height) {
        *found = this;
        *px = wx;
        *py = wy;
        return true;
    }
    return false;
}

// Tests the shell itself, then each child in depth, and stops at the first match. Without one,
// *found is set to null.
zor_boolean Zor_shell_window::find_by_x_window(Window id, Zor_window** found)
{
    if (Zor_window::find_by_x_window(id, found))
        return true;
    for (Zor_window* child = first_child; child != nullptr; child = child->next)
        if (child->find_by_x_window(id, found))
            return true;
    *found = nullptr;
    return false;
}

// The null parent keeps the base constructor from creating a widget; the given work area is used
// in its place.
Zor_top_level_shell_window::Zor_top_level_shell_window(Widget work_area)
    : Zor_shell_window(nullptr, nullptr, false, 0, false, 0, false, 0, false, 0)
{
    widget = work_area;
    if (widget != nullptr) {
        register_widget(this, widget, true);
        x_display = XtDisplay(widget);
        x_window = XtWindow(widget);
        if (x_window != 0) {
            XGCValues values;
            // Drawing twice with XOR restores the pixels, so a cursor can be erased without a
            // redraw. IncludeInferiors lets it show across child windows, which would otherwise
            // clip it.
            values.function = GXxor;
            values.subwindow_mode = IncludeInferiors;
            cursor_gc = XCreateGC(x_display, x_window, GCFunction | GCSubwindowMode, &values);
        }
        XtVaSetValues(widget, XmNdialogStyle, XmDIALOG_MODELESS, XmNmarginHeight, 0, XmNmarginWidth, 0,
                      XmNresizePolicy, XmRESIZE_NONE, nullptr);
        // The definition is taken from the real widget before the first update, which would
        // otherwise work with the zeros passed to the base.
        double wx = 0, wy = 0, ww = 0, wh = 0;
        win_widget_geometry(widget, &wx, &wy, &ww, &wh);
        redefine(false, wx, false, wy, false, ww, false, wh);
        Zor_shell_window::update_size_and_position();
        XtAddEventHandler(widget, StructureNotifyMask, False, resize_handler, this);
        add_map_handler();
    }
    // Appended at the end of the list, chained through next and previous.
    Zor_top_level_shell_window* last = glob_top_level_window_list;
    while (last != nullptr && last->next != nullptr)
        last = static_cast<Zor_top_level_shell_window*>(last->next);
    if (last == nullptr) {
        glob_top_level_window_list = this;
    } else {
        last->next = this;
        previous = last;
    }
}

Zor_top_level_shell_window::~Zor_top_level_shell_window()
{
    register_widget(this, widget, false);
    // Without a previous shell this one can be the head of the list, and then the head moves on to
    // the next.
    if (previous != nullptr)
        previous->next = next;
    else if (glob_top_level_window_list == this)
        glob_top_level_window_list = static_cast<Zor_top_level_shell_window*>(next);
    if (next != nullptr)
        next->previous = previous;
    next = previous = nullptr;
    if (cursor_gc != nullptr && x_display != nullptr)
        XFreeGC(x_display, cursor_gc);
    cursor_gc = nullptr;
    // The work area belongs to the main window, not to this shell.
    widget = nullptr;
}

zor_boolean Zor_top_level_shell_window::is_a(const char* class_name) const
{
    return (class_name != nullptr && std::strcmp(class_name, "Zor_top_level_shell_window") == 0) ||
           Zor_shell_window::is_a(class_name);
}

// The order counts: the shell takes the new geometry first, the layout of the first level areas
// follows, and the update then carries the result to the widgets.
void Zor_top_level_shell_window::handle_resize(zor_dreal nx, zor_dreal ny, zor_dreal nw, zor_dreal nh)
{
    set_global_resize_is_active(true);
    // Compared in whole pixels: 99.6 and 100.2 both round to 100, so a mere rounding difference
    // does not cause a new layout.
    if (zor_round_to_int(nx) != zor_round_to_int(x) || zor_round_to_int(ny) != zor_round_to_int(y) ||
        zor_round_to_int(nw) != zor_round_to_int(width) || zor_round_to_int(nh) != zor_round_to_int(height)) {
        if (x_display != nullptr) {
            // The cursor goes before the geometry changes, while it still lies over the pixels it
            // was drawn on.
            glob_cursor_controller.remove_cursor(x_display);
            XFlush(x_display);
        }
        redefine(false, nx, false, ny, false, nw, false, nh);
        frame_layout().relayout_first_level_areas();
        update_size_and_position();
    }
    set_global_resize_is_active(false);
}
