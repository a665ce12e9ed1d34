/*
 * Keeps the common state of a frame window: its widget, its place among the parent's children, and
 * its geometry. The geometry is defined per value as relative or not; compute_base_geometry turns
 * the definition into x, y, width and height from the reference widget's size, and
 * set_size_and_position applies these to the widget and reads back what it really got. A shared
 * store maps widgets back to windows. The parent's doubly linked child list serves as stacking
 * order, with the raised window last.
 */
#include "frame/zor_window.h"

#include "frame/win_events.h"
#include "frame/zor_shell_window.h"
#include "window/x_widget.h"

#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "runtime/zor_heap.h"
#include "runtime/zor_round.h"

#include <Xm/Xm.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// While this is on, set_size_and_position unmanages and remanages even a widget whose size is
// right, which is how lowering one window restacks others.
zor_boolean win_raise_in_progress = false;

namespace {

// Private tag of the widget -> window association in the shared store.
const char widget_tag = 0;
zor_boolean resize_is_active = false;

} // namespace

Zor_window::Zor_window(Zor_shell_window* parent_window, zor_boolean x_relative, zor_dreal x_def,
                       zor_boolean y_relative, zor_dreal y_def, zor_boolean width_relative, zor_dreal width_def,
                       zor_boolean height_relative, zor_dreal height_def)
{
    attach_to(parent_window);
    redefine(x_relative, x_def, y_relative, y_def, width_relative, width_def, height_relative, height_def);
    compute_base_geometry();
}

Zor_window::~Zor_window()
{
    // The steps run from the outside in: the cursor stack lets go of the window while its widget
    // still exists, then the widget goes, then the place in the parent's list.
    glob_cursor_controller.eventually_remove_cursor_from_stack_for_window(this);
    destroy_widget();
    unlink();
}

void Zor_window::destroy_widget()
{
    // The association is removed first, so find_by_widget no longer yields this window while its
    // widget is being taken down.
    register_widget(this, widget, false);
    if (widget != nullptr) {
        if (XtIsManaged(widget))
            XtUnmanageChild(widget);
        XtDestroyWidget(widget);
        widget = nullptr;
    }
}

// Appends the window at the end of the parent's list. It must not be in a list already, since old
// neighbours are not relinked here.
void Zor_window::attach_to(Zor_shell_window* parent_window)
{
    parent = parent_window;
    if (parent == nullptr)
        return;
    previous = parent->last_child;
    next = nullptr;
    if (parent->last_child != nullptr)
        parent->last_child->next = this;
    else
        parent->first_child = this;
    parent->last_child = this;
    Zor_shell_window* shell = parent->get_shell_window();
    cursor_gc = shell != nullptr ? shell->cursor_gc : nullptr;
}

// Call this only for a window that is in the list: with both neighbours null it is taken for the
// sole child, and both ends of the parent's list become null. The parent pointer is kept, so
// move_in_list can insert the window again.
void Zor_window::unlink()
{
    if (parent == nullptr)
        return;
    if (previous != nullptr)
        previous->next = next;
    else
        parent->first_child = next;
    if (next != nullptr)
        next->previous = previous;
    else
        parent->last_child = previous;
    next = previous = nullptr;
}

void Zor_window::move_in_list(zor_boolean to_end)
{
    if (parent == nullptr)
        return;
    // This also catches a sole child, which is both first and last. The list is therefore not
    // empty after unlink, and the end pointers used below are not null.
    if (to_end ? parent->last_child == this : parent->first_child == this)
        return;
    Zor_shell_window* p = parent;
    unlink();
    if (to_end) {
        previous = p->last_child;
        p->last_child->next = this;
        p->last_child = this;
    } else {
        next = p->first_child;
        p->first_child->previous = this;
        p->first_child = this;
    }
}

void Zor_window::redefine(zor_boolean x_rel, zor_dreal xd, zor_boolean y_rel, zor_dreal yd, zor_boolean w_rel,
                          zor_dreal wd, zor_boolean h_rel, zor_dreal hd)
{
    // Only the own-cursor flag survives, since it is no part of the geometry. The new definition
    // takes effect at the next geometry update, not here.
    flags = static_cast<std::uint8_t>(flags & flag_own_cursor);
    if (x_rel)
        flags |= flag_x_rel;
    if (y_rel)
        flags |= flag_y_rel;
    if (w_rel)
        flags |= flag_w_rel;
    if (h_rel)
        flags |= flag_h_rel;
    def_x = xd;
    def_y = yd;
    def_width = wd;
    def_height = hd;
}

void Zor_window::get_definition(zor_boolean* x_rel, zor_dreal* xd, zor_boolean* y_rel, zor_dreal* yd,
                                zor_boolean* w_rel, zor_dreal* wd, zor_boolean* h_rel, zor_dreal* hd) const
{
    *x_rel = (flags & flag_x_rel) != 0;
    *xd = def_x;
    *y_rel = (flags & flag_y_rel) != 0;
    *yd = def_y;
    *w_rel = (flags & flag_w_rel) != 0;
    *wd = def_width;
    *h_rel = (flags & flag_h_rel) != 0;
    *hd = def_height;
}

void Zor_window::set_own_cursor(zor_boolean on)
{
    flags = static_cast<std::uint8_t>(on ? (flags | flag_own_cursor) : (flags & ~flag_own_cursor));
}

Zor_window* Zor_window::find_by_widget(Widget w)
{
    if (w == nullptr)
        return nullptr;
    // The address of widget_tag, not its value, keeps these entries apart from other data stored
    // for the same widget.
    return static_cast<Zor_window*>(glob_zor_heap.get_data(w, &widget_tag, nullptr));
}

void Zor_window::register_widget(Zor_window* window, Widget w, zor_boolean put)
{
    if (w == nullptr)
        return;
    if (put)
        glob_zor_heap.put_data(window, w, &widget_tag, nullptr);
    else
        glob_zor_heap.remove_data(w, &widget_tag, nullptr);
}

// This is a flag and not a counter: a nested start is reported but still accepted, and the first
// end turns it off for both.
void Zor_window::set_global_resize_is_active(zor_boolean active)
{
    if (active && resize_is_active)
        mes_print("ERROR: Zor_window::set_global_resize_is_active() - there are nested resizes of the main window.\n");
    resize_is_active = active;
}

zor_boolean Zor_window::get_global_resize_is_active() { return resize_is_active; }

void Zor_window::compute_base_geometry()
{
    // A window without a parent is measured against its widget's Xt parent. In the constructor of
    // a derived class the widget comes later, so such a class updates the geometry again once it
    // has one.
    Widget reference = parent != nullptr ? parent->widget : (widget != nullptr ? XtParent(widget) : nullptr);
    double pw = 0, ph = 0;
    win_widget_size(reference, &pw, &ph);
    const Win_geometry g = win_compute_geometry((flags & flag_x_rel) != 0, def_x, (flags & flag_y_rel) != 0, def_y,
                                                (flags & flag_w_rel) != 0, def_width, (flags & flag_h_rel) != 0,
                                                def_height, pw, ph);
    x = g.x;
    y = g.y;
    width = g.width;
    height = g.height;
}

Zor_window* Zor_window::calculate_size_and_position()
{
    compute_base_geometry();
    return this;
}

void Zor_window::set_size_and_position()
{
    if (widget == nullptr)
        return;
    bool remanage = false;
    if (is_managed()) {
        double cw = 0, ch = 0;
        win_widget_size(widget, &cw, &ch);
        // != is true for unordered values too.
        if (cw != width || ch != height || win_raise_in_progress || !is_viewable()) {
            // The widget is resized while unmanaged and managed again only at the end, so its
            // parent lays it out with the final size.
            manage(false);
            remanage = true;
        }
    }
    double cw = 0, ch = 0;
    win_widget_size(widget, &cw, &ch);
    const int rw = zor_round_to_int(width), rh = zor_round_to_int(height);
    // Sizes are compared as whole pixels here, so a fractional difference that rounds away causes
    // no resize.
    if (zor_round_to_int(cw) != rw || zor_round_to_int(ch) != rh)
        win_widget_set_size(widget, rw, rh);
    win_widget_set_position(widget, zor_round_to_int(x), zor_round_to_int(y));
    // The members now hold the widget's actual geometry, which may differ from the computed one
    // through rounding or limits of the widget.
    win_widget_geometry(widget, &x, &y, &width, &height);
    if (remanage)
        manage(true);
}

void Zor_window::update_size_and_position()
{
    calculate_size_and_position();
    set_size_and_position();
}

void Zor_window::manage(zor_boolean on)
{
    if (widget == nullptr)
        return;
    if (on && !XtIsManaged(widget))
        XtManageChild(widget);
    else if (!on && XtIsManaged(widget))
        XtUnmanageChild(widget);
}

zor_boolean Zor_window::is_managed() const { return widget != nullptr && XtIsManaged(widget); }

void Zor_window::raise_or_lower(zor_boolean raise)
{
    // Viewport windows, which live in the MDI layer, raise themselves there.
    win_raise_in_progress = true;
    if (raise) {
        move_in_list(true);
        if (widget != nullptr && XtIsRealized(widget)) {
            // Managing the widget anew is what restacks it. Lowering instead has the parent update
            // its geometry after this window has moved to the front of the list.
            manage(false);
            manage(true);
        }
    } else {
        move_in_list(false);
        if (widget != nullptr && XtIsRealized(widget) && parent != nullptr)
            parent->update_size_and_position();
    }
    win_raise_in_progress = false;
}

void Zor_window::set_user_callback(void* data, user_callback_t callback)
{
    user_data = data;
    user_callback = callback;
}

// Without a callback the stored data itself is returned as an integer, so a plain value can stand
// in for a routine.
std::intptr_t Zor_window::call_user_callback(double a, double b)
{
    if (user_callback == nullptr)
        return reinterpret_cast<std::intptr_t>(user_data);
    return user_callback(this, user_data, a, b);
}

zor_boolean Zor_window::is_a(const char* class_name) const
{
    return class_name != nullptr && std::strcmp(class_name, "Zor_window") == 0;
}

// Only windows of the same parent can overlap, as their coordinates share an origin. Touching
// edges count: a window at x 0 with width 100 meets one at x 100.
zor_boolean Zor_window::overlaps(const Zor_window* other) const
{
    if (other == nullptr || parent == nullptr || other->parent != parent)
        return false;
    return !(other->x > x + width || x > other->x + other->width || other->y > y + height ||
             y > other->y + other->height);
}

zor_boolean Zor_window::query_pointer(Zor_window** found, int* px, int* py)
{
    if (widget == nullptr || !is_managed() || x_display == nullptr || x_window == 0)
        return false;
    const zor_boolean quiet = fut_3d_is_active;
    const zor_boolean report = fau_get_x_error_report();
    // X error reports are silenced for the query while 3D is active, and the caller's setting is
    // put back before any return.
    if (quiet)
        fau_set_x_error_report(false);
    Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    const Bool same = XQueryPointer(x_display, x_window, &root, &child, &rx, &ry, &wx, &wy, &mask);
    if (quiet)
        fau_set_x_error_report(report);
    // XQueryPointer gives False when the pointer is on another screen. The outputs are then left
    // as they were.
    if (!same)
        return false;
    *found = this;
    *px = wx;
    *py = wy;
    return true;
}

zor_boolean Zor_window::find_by_x_window(Window id, Zor_window** found)
{
    if (x_window != 0 && id == x_window) {
        *found = this;
        return true;
    }
    *found = nullptr;
    return false;
}

// A single unmanaged ancestor is enough to make this false, even if the window's own widget is
// managed.
zor_boolean Zor_window::is_viewable() const
{
    for (const Zor_window* w = this; w != nullptr; w = w->parent)
        if (!w->is_managed())
            return false;
    return true;
}

Zor_window* Zor_window::update_x_window()
{
    if (widget != nullptr)
        x_window = XtWindow(widget);
    return this;
}

void Zor_window::get_screen_position(int* sx, int* sy) const
{
    *sx = 0;
    *sy = 0;
    if (widget == nullptr)
        return;
    Position ax = 0, ay = 0;
    XtTranslateCoords(widget, 0, 0, &ax, &ay);
    *sx = ax;
    *sy = ay;
}

Zor_shell_window* Zor_window::get_shell_window()
{
    return parent != nullptr ? parent->get_shell_window() : nullptr;
}

// Gives the larger of the horizontal and vertical gaps, 0 inside the window and -1 without a
// managed widget. For a window of 100 by 50, the point (110, 70) has gaps of 10 and 20, so the
// result is 20.
int Zor_window::distance_from_position(int px, int py) const
{
    if (widget == nullptr || !is_managed())
        return -1;
    const int w = zor_round_to_int(width), h = zor_round_to_int(height);
    const int dx = px < 0 ? -px : std::max(px - w, 0);
    const int dy = py < 0 ? -py : std::max(py - h, 0);
    return std::max(dx, dy);
}

int Zor_window::distance_from_screen_position(int sx, int sy) const
{
    if (widget == nullptr || x_window == 0 || !is_managed())
        return -1;
    int ox = 0, oy = 0;
    get_screen_position(&ox, &oy);
    return distance_from_position(sx - ox, sy - oy);
}
