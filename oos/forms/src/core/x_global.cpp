// Geometry and coordinates of widgets, their children, the windows of
// events and the purge of pending events.
#include "forms/forms_classes.h"
#include "forms/forms_xservices.h"

#include "runtime/mes_print.h"
#include "runtime/zor_round.h"
#include "runtime/zor_version.h"

#include <Xm/Xm.h>
#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>
#include <X11/Shell.h>

#include <algorithm>
#include <string_view>
#include <vector>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

Display* default_display() { return for_get_display(); }

Window root_window(Display* d) { return RootWindow(d, DefaultScreen(d)); }

// Gadgets draw in their parent's window and widgets not yet realized have none, so both fail this
// test. Null is allowed.
bool has_window(Widget w) { return w != nullptr && XtIsWidget(w) && XtIsRealized(w) && XtWindow(w) != 0; }

// Every pending event of the display, oldest first.
std::vector<XEvent> take_pending(Display* d, int limit)
{
    // A limit of 0 means no limit. XPending counts events already in the queue, so reading that
    // many never blocks; events that arrive later stay where they are.
    XFlush(d);
    int count = XPending(d);
    if (limit > 0 && count > limit)
        count = limit;
    std::vector<XEvent> events(static_cast<std::size_t>(std::max(count, 0)));
    for (XEvent& e : events)
        XNextEvent(d, &e);
    return events;
}

// Puts the kept events back so that the queue has them in their old order.
void put_back(Display* d, const std::vector<XEvent>& events, const std::vector<bool>& keep)
{
    // XPutBackEvent pushes onto the head of the queue, so the newest goes back first. With A, B, C
    // and B dropped, C is pushed and then A, and the queue reads A, C again.
    for (std::size_t i = events.size(); i-- > 0;)
        if (keep[i])
            XPutBackEvent(d, const_cast<XEvent*>(&events[i]));
}

} // namespace

// A null widget counts as 0 by 0, and each output may be null if the caller doesn't need it.
void frm_get_widget_size(Widget w, double* width, double* height)
{
    Dimension dw = 0, dh = 0;
    if (w != nullptr)
        XtVaGetValues(w, XtNwidth, &dw, XtNheight, &dh, nullptr);
    if (width != nullptr)
        *width = dw;
    if (height != nullptr)
        *height = dh;
}

// The position is relative to the parent, or to the screen for a shell. Null is treated as in
// frm_get_widget_size.
void frm_get_widget_position(Widget w, double* x, double* y)
{
    Position px = 0, py = 0;
    if (w != nullptr)
        XtVaGetValues(w, XtNx, &px, XtNy, &py, nullptr);
    if (x != nullptr)
        *x = px;
    if (y != nullptr)
        *y = py;
}

// Both sides are compared as whole pixels, rounded in the same way as in frm_set_size, so a
// fraction that can't be set doesn't count as a difference.
bool frm_has_size(Widget w, double width, double height)
{
    double cw = 0, ch = 0;
    frm_get_widget_size(w, &cw, &ch);
    return zor_round_to_int(cw) == zor_round_to_int(width) && zor_round_to_int(ch) == zor_round_to_int(height);
}

bool frm_has_position(Widget w, double x, double y)
{
    double cx = 0, cy = 0;
    frm_get_widget_position(w, &cx, &cy);
    return zor_round_to_int(cx) == zor_round_to_int(x) && zor_round_to_int(cy) == zor_round_to_int(y);
}

// A size the widget already has isn't set again, which saves a round of geometry management in its
// parents.
void frm_set_size(Widget w, double width, double height)
{
    if (w == nullptr || frm_has_size(w, width, height))
        return;
    // X sizes are 16-bit and at least 1.
    const auto dim = [](double v) { return static_cast<Dimension>(std::clamp(zor_round_to_int(v), 1, 32767)); };
    // A width of 0 becomes 1 and one of 40000 becomes 32767.
    XtVaSetValues(w, XtNwidth, dim(width), XtNheight, dim(height), nullptr);
}

void frm_set_position(Widget w, double x, double y)
{
    if (w == nullptr)
        return;
    // Positions are signed 16-bit values and may be negative. Without the clamp 40000 would wrap
    // round to a negative place.
    const auto pos = [](double v) { return static_cast<Position>(std::clamp(zor_round_to_int(v), -32768, 32767)); };
    XtVaSetValues(w, XtNx, pos(x), XtNy, pos(y), nullptr);
}

// Measures the default screen. Without a display both outputs are set to 0, so they are defined in
// any case.
void for_get_display_width_and_height(Display* display, int* width, int* height)
{
    Display* d = display != nullptr ? display : default_display();
    int w = 0, h = 0;
    if (d == nullptr) {
        mes_print("ERROR: for_get_display_width_and_height - unable to find Display.\n");
    } else {
        w = DisplayWidth(d, DefaultScreen(d));
        h = DisplayHeight(d, DefaultScreen(d));
    }
    if (width != nullptr)
        *width = w;
    if (height != nullptr)
        *height = h;
}

// Climbs to the application shell and asks for the parent of its window, which under most window
// managers is the frame drawn around it. The outputs start at 0 and stay so when a step fails.
void frm_get_shell_position(Widget w, int* x, int* y)
{
    if (x != nullptr)
        *x = 0;
    if (y != nullptr)
        *y = 0;
    Widget shell = w;
    while (shell != nullptr && !XtIsApplicationShell(shell))
        shell = XtParent(shell);
    if (!has_window(shell))
        return;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(XtDisplay(shell), XtWindow(shell), &root, &parent, &children, &count))
        return;
    // The tree is queried for the parent only, but Xlib allocates the child list as well and it
    // has to be freed.
    if (children != nullptr)
        XFree(children);
    XWindowAttributes attributes;
    if (parent == 0 || !XGetWindowAttributes(XtDisplay(shell), parent, &attributes))
        return;
    if (x != nullptr)
        *x = attributes.x;
    if (y != nullptr)
        *y = attributes.y - attributes.x;
}

// Handles events until the shell around w is on the screen, so callbacks can run during the call.
// Finally it has pending exposures drawn, so the window isn't left blank while the program goes on
// working.
void frm_wait_until_viewable(Widget w)
{
    Widget shell = frm_find_shell(w);
    Widget top = shell;
    while (top != nullptr && !XtIsTopLevelShell(top))
        top = XtParent(top);
    if (has_window(shell) && has_window(top)) {
        Display* d = XtDisplay(shell);
        XtAppContext context = XtWidgetToApplicationContext(shell);
        const auto viewable = [d](Widget v) {
            XWindowAttributes a;
            return XGetWindowAttributes(d, XtWindow(v), &a) != 0 && a.map_state == IsViewable;
        };
        // The wait goes on only while the top-level window itself is viewable. If that one is
        // iconified, a dialog of it might not appear for a long time, and the loop would hang.
        while (!viewable(shell) && (top == shell || viewable(top))) {
            XEvent event;
            XtAppNextEvent(context, &event);
            XtDispatchEvent(&event);
        }
    }
    if (top != nullptr)
        XmUpdateDisplay(top);
}

// The search starts at the parent, so w itself is never the answer. Subclasses of the class match
// too.
Widget frm_find_ancestor(Widget w, WidgetClass widget_class)
{
    for (Widget p = w != nullptr ? XtParent(w) : nullptr; p != nullptr; p = XtParent(p))
        if (XtIsSubclass(p, widget_class))
            return p;
    return nullptr;
}

Widget frm_get_parent(Widget w) { return w != nullptr ? XtParent(w) : nullptr; }

// The text belongs to the class record and must not be freed.
const char* frm_get_class_name(Widget w)
{
    return w != nullptr ? XtClass(w)->core_class.class_name : nullptr;
}

const char* frm_get_widget_name(Widget w) { return w != nullptr ? XtName(w) : nullptr; }

// The returned text is allocated and the caller frees it with XtFree. A widget without a label
// resource leaves the pointer null and gives null.
char* frm_get_label_text(Widget w)
{
    if (w == nullptr)
        return nullptr;
    XmString label = nullptr;
    XtVaGetValues(w, XmNlabelString, &label, nullptr);
    if (label == nullptr)
        return nullptr;
    char* text = static_cast<char*>(XmStringUnparse(label, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
    // Motif hands out a copy of the label string, so it has to be freed here.
    XmStringFree(label);
    return text;
}

// On failure the outputs keep their old values. Besides missing arguments, two windows on
// different screens make the server call fail.
bool frm_translate_position(Window from, Window to, int x, int y, int* to_x, int* to_y)
{
    Display* d = default_display();
    if (d == nullptr || from == 0 || to == 0)
        return false;
    Window child = 0;
    int tx = 0, ty = 0;
    if (!XTranslateCoordinates(d, from, to, x, y, &tx, &ty, &child))
        return false;
    if (to_x != nullptr)
        *to_x = tx;
    if (to_y != nullptr)
        *to_y = ty;
    return true;
}

bool frm_translate_to_widget(Widget from, Widget to, int x, int y, int* to_x, int* to_y)
{
    if (!has_window(from) || !has_window(to))
        return false;
    return frm_translate_position(XtWindow(from), XtWindow(to), x, y, to_x, to_y);
}

// Translates the widget's own corner (0, 0) to the root window. In the error cases x and y aren't
// written, so callers should give them a value beforehand.
void for_get_absolute_position(Widget w, int* x, int* y)
{
    if (w == nullptr) {
        mes_print("ERROR: wrong call of function for_get_absolute_position.\n");
        return;
    }
    if (!has_window(w)) {
        mes_print("ERROR: for_get_absolute_position - for widgets without windows not yet implemented.\n");
        return;
    }
    for_rel_to_abs_pos(XtWindow(w), 0, 0, x, y);
}

// The root is that of the default screen on the layer's display, so the result is a screen
// position there.
bool for_rel_to_abs_pos(Window window, int x, int y, int* abs_x, int* abs_y)
{
    if (window == 0) {
        mes_print("ERROR: for_rel_to_abs_pos - specified window is 0.\n");
        return false;
    }
    Display* d = default_display();
    return d != nullptr && frm_translate_position(window, root_window(d), x, y, abs_x, abs_y);
}

bool for_rel_to_abs_pos(Widget w, int x, int y, int* abs_x, int* abs_y)
{
    if (!has_window(w)) {
        mes_print("ERROR: for_rel_to_abs_pos - specified widget is null or not yet properly managed.\n");
        return false;
    }
    return for_rel_to_abs_pos(XtWindow(w), x, y, abs_x, abs_y);
}

// The reverse of for_rel_to_abs_pos: the root window is now the source and the given window the
// target.
bool for_abs_to_rel_pos(Window window, int x, int y, int* rel_x, int* rel_y)
{
    if (window == 0) {
        mes_print("ERROR: for_abs_to_rel_pos - specified window is 0.\n");
        return false;
    }
    Display* d = default_display();
    return d != nullptr && frm_translate_position(root_window(d), window, x, y, rel_x, rel_y);
}

// Unlike the reverse call for widgets, this one fails silently when the widget has no window.
bool for_abs_to_rel_pos(Widget w, int x, int y, int* rel_x, int* rel_y)
{
    return has_window(w) && for_abs_to_rel_pos(XtWindow(w), x, y, rel_x, rel_y);
}

// Gives the larger of the horizontal and the vertical distance to the widget, 0 for a point inside
// or on its edge and -1 on failure. For a widget of 100 by 50 and the point (-10, 70), x gives 10
// and y gives 20, so the result is 20.
int for_distance_from_rel_pos(Widget w, int x, int y)
{
    if (w == nullptr) {
        mes_print("ERROR: for_distance_from_rel_pos - argument 'widget' is null.\n");
        return -1;
    }
    if (!XtIsManaged(w))
        return -1;
    double dw = 0, dh = 0;
    frm_get_widget_size(w, &dw, &dh);
    const int width = zor_round_to_int(dw), height = zor_round_to_int(dh);
    int d = 0;
    if (x < 0)
        d = -x;
    else if (x - width > 0)
        d = x - width;
    if (y < 0)
        d = std::max(d, -y);
    else if (y - height > 0)
        d = std::max(d, y - height);
    return d;
}

// The point is first converted to the widget's own coordinates, which needs a window; after that
// the rules of for_distance_from_rel_pos apply.
int for_distance_from_abs_pos(Widget w, int x, int y)
{
    if (!has_window(w)) {
        mes_printf("ERROR: for_distance_from_abs_pos - argument widget (%lx) is invalid.\n",
                   reinterpret_cast<unsigned long>(w));
        return -1;
    }
    int rx = 0, ry = 0;
    if (!for_abs_to_rel_pos(w, x, y, &rx, &ry)) {
        mes_print("ERROR: for_distance_from_abs_pos - for_abs_to_rel_pos has failed.\n");
        return -1;
    }
    return for_distance_from_rel_pos(w, rx, ry);
}

namespace {

// Collects the widgets of the child windows at the head of the list, the
// bottom of the stacking order first (an earlier place of a widget goes).
bool collect_children(Display* d, Window window, std::vector<Widget>& head_first, bool recursive)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, window, &root, &parent, &children, &count))
        return false;
    // XQueryTree lists the children from bottom to top, and each goes to the head, so the topmost
    // ends up first. If A lies below B and has a child A1, the recursive list grows from A to A1,
    // A and then to B, A1, A.
    for (unsigned int i = 0; i < count; ++i) {
        Widget child = XtWindowToWidget(d, children[i]);
        if (child == nullptr) {
            mes_print("WARNING: for_get_children - found Window without widget, ignored.\n");
            // The windows inside an unknown window are skipped along with it, even in a recursive
            // search.
            continue;
        }
        head_first.erase(std::remove(head_first.begin(), head_first.end(), child), head_first.end());
        head_first.insert(head_first.begin(), child);
        // The result is ignored on purpose of completeness: a branch that can't be queried doesn't
        // discard the children already found.
        if (recursive)
            collect_children(d, children[i], head_first, true);
    }
    if (children != nullptr)
        XFree(children);
    return true;
}

} // namespace

// The array is allocated with XtMalloc and the caller frees it with XtFree. A widget without child
// windows gives true with a null array and a count of 0; one without a window of its own gives
// false. Gadgets have no windows and don't appear.
bool for_get_children(Widget w, Widget** children, int* count, bool recursive)
{
    if (w == nullptr || children == nullptr || count == nullptr) {
        mes_print("ERROR: for_get_children - wrong call of function for_get_children\n");
        return false;
    }
    *children = nullptr;
    *count = 0;
    if (!has_window(w))
        return false;
    std::vector<Widget> found;
    if (!collect_children(XtDisplay(w), XtWindow(w), found, recursive))
        return false;
    if (!found.empty()) {
        *children = reinterpret_cast<Widget*>(XtMalloc(static_cast<Cardinal>(found.size() * sizeof(Widget))));
        std::copy(found.begin(), found.end(), *children);
        *count = static_cast<int>(found.size());
    }
    return true;
}

namespace {

// The window an event is about; 0 for the types that have none, -1 for a
// type this layer does not know.
long event_window(const XEvent* event)
{
    // For structure events the common window field names the window that reported the event, which
    // may be the parent. The member of each event type names the window that was really unmapped,
    // moved or destroyed.
    switch (event->type) {
    case CreateNotify: return static_cast<long>(event->xcreatewindow.window);
    case DestroyNotify: return static_cast<long>(event->xdestroywindow.window);
    case UnmapNotify: return static_cast<long>(event->xunmap.window);
    case MapNotify: return static_cast<long>(event->xmap.window);
    case MapRequest: return static_cast<long>(event->xmaprequest.window);
    case ReparentNotify: return static_cast<long>(event->xreparent.window);
    case ConfigureNotify: return static_cast<long>(event->xconfigure.window);
    case ConfigureRequest: return static_cast<long>(event->xconfigurerequest.window);
    case GravityNotify: return static_cast<long>(event->xgravity.window);
    case CirculateNotify: return static_cast<long>(event->xcirculate.window);
    case CirculateRequest: return static_cast<long>(event->xcirculaterequest.window);
    case GraphicsExpose:
    case NoExpose:
    case SelectionRequest:
    case SelectionNotify:
        return 0;
    default:
        // The types from KeyPress to Expose have consecutive numbers, 2 to 12, so one range covers
        // input, crossing, focus, keymap and expose events.
        if ((event->type >= KeyPress && event->type <= Expose) || event->type == VisibilityNotify ||
            event->type == ResizeRequest || event->type == PropertyNotify || event->type == SelectionClear ||
            event->type == ColormapNotify || event->type == ClientMessage || event->type == MappingNotify)
            return static_cast<long>(event->xany.window);
        return -1;
    }
}

// Folds the unknown types into 0, so the queue functions treat them like events without a window.
Window window_of(const XEvent* event)
{
    const long w = event_window(event);
    return w > 0 ? static_cast<Window>(w) : 0;
}

} // namespace

// An event type without a window and an unknown type both give 0, but only the unknown one is
// reported.
Window frm_get_event_window(const XEvent* event)
{
    if (event == nullptr) {
        mes_print("ERROR: wrong call of function frm_get_event_window.\n");
        return 0;
    }
    const long w = event_window(event);
    if (w < 0) {
        mes_printf("ERROR: frm_get_event_window - unexpected type of event:%d.\n", event->type);
        return 0;
    }
    return static_cast<Window>(w);
}

// The lookup gives null for a window that no widget of this program owns, and the name is then
// null as well.
const char* frm_window_widget_name(Window window)
{
    Display* d = default_display();
    Widget w = d != nullptr && window != 0 ? XtWindowToWidget(d, window) : nullptr;
    return frm_get_widget_name(w);
}

const char* frm_window_class_name(Window window)
{
    Display* d = default_display();
    Widget w = d != nullptr && window != 0 ? XtWindowToWidget(d, window) : nullptr;
    return frm_get_class_name(w);
}

// Compares the class name as text, so the widget's library isn't needed for linking here. Only the
// exact class matches, not a subclass of it.
bool frm_is_gl_area(Widget w)
{
    const char* name = frm_get_class_name(w);
    return name != nullptr && std::string_view(name) == "GLwMDrawingArea";
}

bool frm_is_gl_area(Window window)
{
    Display* d = default_display();
    return d != nullptr && window != 0 && frm_is_gl_area(XtWindowToWidget(d, window));
}

// Type -1 stands for any type and window 0 for any window. The whole queue is read, the matching
// events are marked, and the rest go back in their old order.
void frm_remove_pending_events(Display* display, int type, Window window, bool keep_newest)
{
    Display* d = display != nullptr ? display : default_display();
    if (d == nullptr)
        return;
    std::vector<XEvent> events = take_pending(d, 0);
    std::vector<bool> keep(events.size(), true);
    bool newest_kept = false;
    // The walk goes from the newest event to the oldest, so the first match is the one keep_newest
    // spares. With motion, key, motion in the queue and motion as the type, the first motion goes
    // and key, motion remain.
    for (std::size_t i = events.size(); i-- > 0;) {
        const XEvent& e = events[i];
        if (type != -1 && e.type != type)
            continue;
        // Any type: only the window's own events go (other windows keep
        // theirs, so a closing window takes nothing from its neighbours).
        const Window of = window_of(&e);
        if (window != 0 && of != window)
            continue;
        if (keep_newest && !newest_kept) {
            newest_kept = true;
            continue;
        }
        keep[i] = false;
        if (window != 0)
            mes_printf("....removed %d\n", e.type);
    }
    put_back(d, events, keep);
}

// Looks without consuming: all events read are put back in order. At most frm_max_checked_events
// are examined, so a match further back in the queue isn't found.
bool frm_is_event_pending(Display* display, Window window, int type)
{
    Display* d = display != nullptr ? display : default_display();
    if (d == nullptr)
        return false;
    std::vector<XEvent> events = take_pending(d, frm_max_checked_events);
    bool found = false;
    for (const XEvent& e : events)
        if (e.type == type && window_of(&e) == window)
            found = true;
    // This runs whether or not a match was found, as the events have already left the queue and
    // would be lost.
    put_back(d, events, std::vector<bool>(events.size(), true));
    return found;
}
