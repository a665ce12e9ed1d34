// The tooltip manager on Motif: the target table's event handlers, the
// three Xt timers, and the label that shows the text.
#include "core/forms_internal.h"

#include "forms/forms_status_line.h"

#include "frame/col_engine.h"
#include "runtime/fau.h"
#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <X11/IntrinsicP.h>
#include <Xm/BulletinB.h>
#include <Xm/Label.h>

#include <cstring>
#include <memory>
#include <string>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

constexpr const char* tooltip_font = "-adobe-courier-medium-r-normal--12-120-75-75-m-70-iso8859-1";
// Adding and removing the handler must use this same mask, since Xt removes a handler only for the
// events named in the call.
constexpr EventMask target_events = PointerMotionMask | EnterWindowMask | LeaveWindowMask; // 112
// In milliseconds. Each change of text starts the time again, so the label is rewritten once the
// text has been steady that long.
constexpr unsigned long update_delay = 100;
constexpr int offset = 15;

// The state of the single tooltip. A label that is not null means that a tooltip widget exists,
// and a timer of 0 means that it is not running. The target is the widget the tooltip belongs to,
// while current is the one the table lookup last found under the pointer.
struct Manager {
    XtAppContext context = nullptr;
    Widget top = nullptr;
    Display* display = nullptr;
    Widget label = nullptr;
    Widget parent = nullptr;
    // The board's place in root coordinates and its size, taken when the label is created;
    // place_label counts from it.
    Forms_Tooltip::Box parent_box;
    Widget target = nullptr;
    Widget target_parent = nullptr;
    Widget current = nullptr;
    std::string current_text;
    // The text the label was last given; update_fired compares it with current_text to see whether
    // there is anything to redraw.
    std::string last_shown;
    // Set by close_tooltip(true). While it holds, update_timers leaves the timers alone; the next
    // table lookup clears it.
    bool closed_by_user = false;
    XtIntervalId show_timer = 0;
    XtIntervalId hide_timer = 0;
    XtIntervalId update_timer = 0;
    // Set before the load, so a missing font is looked for and reported only once.
    bool font_tried = false;
    XFontStruct* font = nullptr;
    XmFontList font_list = nullptr;
    // The label's colours, allocated once for the colour map they belong to.
    Colormap colours_of = 0;
    long background = -1;
    long foreground = -1;
    // A place off the screen until the pointer has first been read.
    int pointer_x = -999;
    int pointer_y = -999;
};

// Never deleted, so that callbacks which run while the program ends still find it.
Manager& m()
{
    static auto* manager = new Manager;
    return *manager;
}


// The context given to init_graphics comes first, then the widget's own, then the program's.
XtAppContext context_for(Widget w)
{
    if (m().context != nullptr)
        return m().context;
    return w != nullptr ? XtWidgetToApplicationContext(w) : for_get_app_context();
}

// An Xt timer id is spent once its timer has fired. That is why the three fired functions set
// their id to 0 first: otherwise this would remove a timer that no longer exists, or a newer one
// with the same id.
void stop(XtIntervalId& timer)
{
    if (timer != 0)
        XtRemoveTimeOut(timer);
    timer = 0;
}

void hide_fired(XtPointer, XtIntervalId*);
void show_fired(XtPointer, XtIntervalId*);
void update_fired(XtPointer, XtIntervalId*);

// Starts the full time again at each call, so the tooltip closes only after that long without a
// restart.
void restart_hide_timer()
{
    stop(m().hide_timer);
    if (XtAppContext c = context_for(m().label))
        m().hide_timer = XtAppAddTimeOut(c, static_cast<unsigned long>(Forms_Tooltip::get_second_delay()), hide_fired,
                                         nullptr);
}

void restart_update_timer()
{
    stop(m().update_timer);
    if (XtAppContext c = context_for(m().label))
        m().update_timer = XtAppAddTimeOut(c, update_delay, update_fired, nullptr);
}

// A running timer keeps its time instead of being put off. For a fresh count it must be stopped
// first, as update_timers does when input arrives before the tooltip shows.
void start_show_timer(int delay)
{
    if (m().show_timer != 0)
        return;
    if (XtAppContext c = context_for(m().target))
        m().show_timer = XtAppAddTimeOut(c, static_cast<unsigned long>(delay), show_fired, nullptr);
}

// Must hold before XtWindow or the place on the screen is used: an unrealized widget has no window
// yet.
bool has_window(Widget w)
{
    return w != nullptr && XtIsRealized(w) && XtWindow(w) != 0;
}

Display* display_of(Widget w)
{
    return w != nullptr ? XtDisplay(w) : m().display != nullptr ? m().display : for_get_display();
}

// The pointer position in root coordinates, read anew from the server.
void query_pointer(Widget any)
{
    Display* d = display_of(any);
    if (d == nullptr)
        return;
    Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned int state = 0;
    // The query answers false while the pointer is on another screen; the last known position then
    // stays.
    if (XQueryPointer(d, RootWindow(d, DefaultScreen(d)), &root, &child, &rx, &ry, &wx, &wy, &state)) {
        m().pointer_x = rx;
        m().pointer_y = ry;
    }
}

// The pointer position an event was made at: a motion, entry or exit the
// server sent holds it in root coordinates, which spares the round trip of
// a query on every motion. Other events (and a motion hint, which holds no
// position to go by) query the server.
void pointer_of(const XEvent* event, Widget any)
{
    Display* d = display_of(any);
    // An event made with XSendEvent holds whatever coordinates its sender wrote, so the server is
    // asked instead.
    if (event != nullptr && d != nullptr && !event->xany.send_event) {
        const Window root = RootWindow(d, DefaultScreen(d));
        // Root coordinates count from the root window of the event's own screen, so they are used
        // only if that is the root query_pointer would measure from.
        if (event->type == MotionNotify && event->xmotion.is_hint == NotifyNormal && event->xmotion.same_screen &&
            event->xmotion.root == root) {
            m().pointer_x = event->xmotion.x_root;
            m().pointer_y = event->xmotion.y_root;
            return;
        }
        if ((event->type == EnterNotify || event->type == LeaveNotify) && event->xcrossing.same_screen &&
            event->xcrossing.root == root) {
            m().pointer_x = event->xcrossing.x_root;
            m().pointer_y = event->xcrossing.y_root;
            return;
        }
    }
    query_pointer(any);
}

// Tests the stored pointer position and does not read it anew, so pointer_of or query_pointer has
// to run first. For a widget at x 100, 50 wide, a slack of 10 accepts x from 90 to 159.
bool pointer_within(Widget w, int slack)
{
    if (!has_window(w))
        return false;
    Position x = 0, y = 0;
    XtTranslateCoords(w, 0, 0, &x, &y);
    const int dx = m().pointer_x - x;
    const int dy = m().pointer_y - y;
    return dx >= -slack && dy >= -slack && dx < w->core.width + slack && dy < w->core.height + slack;
}

// Within 10 pixels around a widget, or the last pointer event in its window.
bool pointer_near(Widget w)
{
    if (!has_window(w))
        return false;
    int rx = 0, ry = 0;
    Window last = 0;
    bool held = false;
    for_get_cursor_state(&rx, &ry, &last, &held);
    return last == XtWindow(w) || pointer_within(w, 10);
}

// The cursor position is stored first because pick_and_show_tooltip reads it back through
// for_get_cursor_state. A widget the pointer has left stops being the target before the event is
// looked at, and becomes it again only if it is picked anew.
void target_handler(Widget w, XtPointer, XEvent* event, Boolean*)
{
    for_store_cursor_position(event);
    if (event->type == LeaveNotify)
        Forms_Tooltip::reset_target_widget(w);
    Forms_Tooltip::pick_and_show_tooltip(event);
}

// Without this the table would keep a pointer to a widget that Xt is about to free.
void target_destroyed(Widget w, XtPointer, XtPointer)
{
    Forms_Tooltip::remove(w);
}

// Runs when Xt destroys the label on its own account; destroy_tooltip_widget takes this callback
// off before it destroys the label. Nothing may be unmapped or destroyed here, only forgotten.
void label_destroyed(Widget, XtPointer, XtPointer)
{
    // The board under the label went: the label with it.
    m().label = nullptr;
    m().current_text.clear();
    stop(m().show_timer);
    stop(m().update_timer);
    stop(m().hide_timer);
}

void destroy_tooltip_widget()
{
    if (m().label == nullptr)
        return;
    for_clear_tooltip_echo();
    Widget label = m().label;
    // Cleared before the Xt calls, so code reached from them sees no tooltip and cannot start a
    // second destruction.
    m().label = nullptr;
    XtRemoveCallback(label, XtNdestroyCallback, label_destroyed, nullptr);
    if (XtIsRealized(label))
        XtUnmapWidget(label);
    XtUnmanageChild(label);
    frm_destroy_widget(label);
    // Callers that still need the text must copy it beforehand, as show_tooltip_widget does.
    m().current_text.clear();
    // Each plug-in is told, whether or not the text came from it.
    for (Forms_Tooltip* p = Forms_Tooltip::first_plug_in(); p != nullptr; p = p->next)
        p->hide_tooltip();
    stop(m().show_timer);
    stop(m().update_timer);
}

// Takes parts of 0 to 255 and spreads them over the 16 bits of X: 255 * 257 is 65535 and 231 * 257
// is 59367. The result is -1 if the colour map gives no cell, hence the signed type.
long allocate(Display* d, Colormap cmap, int r, int g, int b)
{
    XColor colour{};
    colour.red = static_cast<unsigned short>(r * 257);
    colour.green = static_cast<unsigned short>(g * 257);
    colour.blue = static_cast<unsigned short>(b * 257);
    colour.flags = DoRed | DoGreen | DoBlue;
    if (XAllocColor(d, cmap, &colour) == 0)
        return -1;
    return static_cast<long>(colour.pixel);
}

// Light yellow with black text; where the colour map has no room, white
// with black, and where even that fails, the board's own colours, which
// Motif keeps readable. Never black on black.
void choose_colours(Widget board)
{
    Colormap cmap = 0;
    Pixel board_back = 0, board_fore = 0;
    XtVaGetValues(board, XtNcolormap, &cmap, XtNbackground, &board_back, XmNforeground, &board_fore, nullptr);
    // The colours chosen for this colour map are used again; a board with another map makes a new
    // choice.
    if (m().background >= 0 && m().colours_of == cmap)
        return;
    Display* d = XtDisplay(board);
    m().colours_of = cmap;
    // The interactive program takes the shared pixel its colour table holds.
    if (zor_program_behaviour().engine && col_get_true_color_mode() && col_tooltip_pixel() != 0)
        m().background = static_cast<long>(col_tooltip_pixel());
    else
        m().background = allocate(d, cmap, 255, 255, 231);
    if (m().background < 0)
        m().background = allocate(d, cmap, 255, 255, 255);
    m().foreground = allocate(d, cmap, 0, 0, 0);
    // Equal pixels count as a failure too: a small fixed colour map may answer both requests with
    // the same nearest colour.
    if (m().background < 0 || m().foreground < 0 || m().background == m().foreground) {
        m().background = static_cast<long>(board_back);
        m().foreground = static_cast<long>(board_fore);
    }
}

// The same font measures the text in wanted_place and draws it in the label, so the computed size
// fits. If it cannot be loaded, font_list stays null and the label is created with Motif's default
// font.
void load_font(Display* d)
{
    if (m().font_tried)
        return;
    m().font_tried = true;
    m().font = XLoadQueryFont(d, tooltip_font);
    if (m().font == nullptr) {
        mes_printf("WARNING: Forms_Tooltip::create_tooltip_widget - unable to load font\n           %s.\n",
                   tooltip_font);
        return;
    }
    XmFontListEntry entry = XmFontListEntryCreate(const_cast<char*>("tag1"), XmFONT_IS_FONT, m().font);
    m().font_list = XmFontListAppendEntry(nullptr, entry);
    // The font list holds its own copy of the entry, so ours is freed; the font itself must stay
    // loaded as long as the list is used.
    XmFontListEntryFree(&entry);
}

// The outermost bulletin board between the target and its shell that has
// an area; in the interactive program the first one larger than 120 x 30.
Widget find_reference_board()
{
    // Stays null without a target or without a usable board, and create_tooltip_widget then shows
    // nothing.
    Widget found = nullptr;
    for (Widget w = m().target; w != nullptr && !XtIsShell(w); w = XtParent(w)) {
        if (!XmIsBulletinBoard(w) || w->core.width * w->core.height == 0)
            continue;
        // Each match replaces the one before, so the walk upwards ends with the outermost. If the
        // interactive program meets no board above the limit, it gets that one as well.
        found = w;
        if (Forms_Tooltip::get_engine_timing() && w->core.width > 120 && w->core.height > 30)
            break;
    }
    return found;
}

void place_label(const Forms_Tooltip::Placement& p)
{
    // From root to board coordinates: a wanted x of 340 on a board at 300 gives 40.
    const Position x = static_cast<Position>(p.x - m().parent_box.x);
    const Position y = static_cast<Position>(p.y - m().parent_box.y);
    // Once managed, the board would negotiate a move (and refuse one that
    // reaches over its edge): the tooltip is placed as it is asked.
    if (XtIsManaged(m().label))
        XtMoveWidget(m().label, x, y);
    else
        XtVaSetValues(m().label, XmNx, x, XmNy, y, nullptr);
    // The size is forced only where the placement had to cut it; otherwise the label keeps the
    // size it works out from its text.
    if (p.width_clipped && p.width > 0)
        XtVaSetValues(m().label, XmNwidth, static_cast<Dimension>(p.width), nullptr);
    if (p.height_clipped && p.height > 0)
        XtVaSetValues(m().label, XmNheight, static_cast<Dimension>(p.height), nullptr);
}

// Needs the label, whose display it uses, and a parent_box that is already set.
Forms_Tooltip::Placement wanted_place()
{
    Display* d = XtDisplay(m().label);
    const int screen = DefaultScreen(d);
    return Forms_Tooltip::compute_tooltip_position(
        Forms_Tooltip::compute_tooltip_size(m().current_text.c_str(), m().font), m().pointer_x, m().pointer_y,
        m().parent_box, DisplayWidth(d, screen), DisplayHeight(d, screen));
}

// Moves the label and then checks where it ended up. It may close the tooltip, so callers must
// test the label again before they use it.
void update_tooltip_position()
{
    if (m().label == nullptr)
        return;
    const Forms_Tooltip::Placement p = wanted_place();
    place_label(p);
    Position x = 0, y = 0;
    // Read back from the widget, since what was asked for need not be what it got.
    XtVaGetValues(m().label, XmNx, &x, XmNy, &y, nullptr);
    // Back to root coordinates for the comparison: 40 on a board at 300 against a wanted 340 gives
    // 0. More than 20 pixels off on either axis closes the tooltip.
    const int dx = x + m().parent_box.x - p.x;
    const int dy = y + m().parent_box.y - p.y;
    // The board refused the place: a tooltip elsewhere would mislead.
    if (dx > 20 || dx < -20 || dy > 20 || dy < -20)
        Forms_Tooltip::close_tooltip(true);
}

void update_tooltip_widget()
{
    if (m().label == nullptr)
        return;
    // This call turns each newline of the text into a new line of the label.
    XmString text = XmStringCreateLtoR(const_cast<char*>(m().current_text.c_str()),
                                       const_cast<char*>(XmFONTLIST_DEFAULT_TAG));
    XtVaSetValues(m().label, XmNlabelString, text, nullptr);
    // The label keeps its own copy of the string.
    XmStringFree(text);
    // The label gets its text first and its place second, because the place depends on the size of
    // the text.
    place_label(wanted_place());
    update_tooltip_position();
    // The check of the position may have closed the tooltip, which also emptied current_text.
    if (m().label == nullptr)
        return;
    m().last_shown = m().current_text;
    for_echo_tooltip_text(m().current_text);
    XtManageChild(m().label);
}

void show_fired(XtPointer, XtIntervalId*)
{
    m().show_timer = 0;
    // The text may have been emptied while the timer ran; then nothing is to be shown.
    if (!m().current_text.empty())
        Forms_Tooltip::create_tooltip_widget(m().pointer_x, m().pointer_y, m().current_text.c_str());
}

void hide_fired(XtPointer, XtIntervalId*)
{
    m().hide_timer = 0;
    Forms_Tooltip::close_tooltip(true);
}

void update_fired(XtPointer, XtIntervalId*)
{
    m().update_timer = 0;
    // If the text went back to the one on show before the timer fired, there is nothing to redraw.
    if (m().label != nullptr && !m().current_text.empty() && m().current_text != m().last_shown) {
        update_tooltip_widget();
        if (m().label != nullptr)
            XtManageChild(m().label);
    }
}

bool is_pointer_event(const XEvent* e)
{
    return e->type == MotionNotify || e->type == EnterNotify || e->type == LeaveNotify;
}

void update_timers(const XEvent* event)
{
    // X numbers these event types in a row, from KeyPress at 2 to LeaveNotify at 8, so the range
    // covers keys, buttons, motion, entry and exit.
    if (m().closed_by_user || !Forms_Tooltip::get_enabled() || event->type < KeyPress || event->type > LeaveNotify)
        return;
    // Input keeps an open tooltip alive for another full period. Before it opens, input cancels
    // the wait, and show_tooltip_widget starts it again if there is still a text; so the delay
    // counts from the last such event.
    if (m().label != nullptr) {
        restart_hide_timer();
    } else {
        stop(m().show_timer);
        stop(m().hide_timer);
    }
}

// A click on the tooltip reaches the widget below it.
void forward_button_event(const XEvent* event)
{
    if (m().label == nullptr || !has_window(m().target))
        return;
    if (event->type != ButtonPress && event->type != ButtonRelease)
        return;
    const Window target = XtWindow(m().target);
    // The target has had this click already; sending it again would make it two.
    if (event->xbutton.window == target)
        return;
    XEvent copy = *event;
    Display* d = XtDisplay(m().target);
    Window child = 0;
    copy.xbutton.window = target;
    // The copy needs coordinates relative to its new window; they are worked out from the root
    // position, which is the same for both.
    XTranslateCoordinates(d, event->xbutton.root, target, event->xbutton.x_root, event->xbutton.y_root,
                          &copy.xbutton.x, &copy.xbutton.y, &child);
    // With an empty event mask the server delivers to the client that created the window, whatever
    // events that client selected.
    XSendEvent(d, target, False, 0, &copy);
}

// The default source of texts: the target table under the pointer.
std::string find_text_at_pointer(const XEvent* event, bool* found)
{
    *found = false;
    int rx = 0, ry = 0;
    Window last = 0;
    bool held = false;
    for_get_cursor_state(&rx, &ry, &last, &held);
    if (held)
        return {};
    // The target is given up first and set again below only if a widget with a text is still under
    // the pointer.
    if (m().current != nullptr)
        Forms_Tooltip::reset_target_widget(m().current);
    if (!(m().label != nullptr || (m().current != nullptr && !m().closed_by_user) || is_pointer_event(event)))
        return {};
    // A fresh lookup ends the closed state, so a tooltip that was closed can come back.
    m().closed_by_user = false;
    pointer_of(event, m().current);
    tooltip_hash_table& table = Forms_Tooltip::table();
    // The widget found last time is kept while it is managed, still in the table and under the
    // pointer, which spares the search by window.
    if (m().current != nullptr &&
        !(XtIsManaged(m().current) && table.contains(m().current) && pointer_within(m().current, 0)))
        m().current = nullptr;
    if (m().current == nullptr && last != 0) {
        Display* d = display_of(nullptr);
        Widget w = d != nullptr ? XtWindowToWidget(d, last) : nullptr;
        // The label is ruled out, as it must never become its own target.
        if (w != nullptr && w != m().label && table.contains(w) && pointer_within(w, 0))
            m().current = w;
    }
    if (m().current == nullptr)
        return {};
    // create_tooltip_widget starts its search for a board at the target, so it must be set before
    // the text is returned.
    Forms_Tooltip::set_target_widget(m().current);
    *found = true;
    return table.get_text(m().current);
}

} // namespace

// ---- Texts of widgets -----------------------------------------------------------

const char* Forms_Tooltip::find(Widget widget)
{
    if (widget == nullptr) {
        mes_print("ERROR: Forms_Tooltip::find - specified widget is null.\n");
        return nullptr;
    }
    return table().get_text(widget);
}

bool Forms_Tooltip::exists(Widget widget)
{
    return find(widget) != nullptr;
}

void Forms_Tooltip::add(Widget widget, const char* text)
{
    if (widget == nullptr) {
        mes_print("ERROR: Forms_Tooltip::add - specified widget is null.\n");
        return;
    }
    // An empty text means no tooltip: the widget leaves the table instead of staying in it with
    // nothing to show.
    if (text == nullptr || *text == '\0') {
        remove(widget);
        return;
    }
    // The handlers go on only with the first text. XtAddCallback does not look for duplicates, so
    // a second round would make target_destroyed run twice.
    if (!table().contains(widget)) {
        XtAddEventHandler(widget, target_events, False, target_handler, nullptr);
        XtAddCallback(widget, XtNdestroyCallback, target_destroyed, nullptr);
    }
    table().add(widget, text);
}

// Also runs while the widget is being destroyed, so every pointer the manager holds to it has to
// be dropped here, not just its table entry.
void Forms_Tooltip::remove(Widget widget)
{
    if (widget == nullptr) {
        mes_print("ERROR: Forms_Tooltip::remove - specified widget is null.\n");
        return;
    }
    if (widget == m().target) {
        m().target = nullptr;
        close_tooltip(true);
    }
    if (widget == m().current)
        m().current = nullptr;
    if (widget == m().target_parent)
        m().target_parent = nullptr;
    // The handlers were added together with the table entry, so they are there to remove only if
    // the widget is in the table.
    if (table().contains(widget)) {
        XtRemoveEventHandler(widget, target_events, False, target_handler, nullptr);
        XtRemoveCallback(widget, XtNdestroyCallback, target_destroyed, nullptr);
        table().remove(widget);
    }
}

namespace {

// Undoes the handlers of add for one entry. It leaves the table alone because for_each is still
// walking it; remove_all empties it afterwards.
void withdraw(Widget widget, const char*, void*)
{
    XtRemoveEventHandler(widget, target_events, False, target_handler, nullptr);
    XtRemoveCallback(widget, XtNdestroyCallback, target_destroyed, nullptr);
}

} // namespace

void Forms_Tooltip::remove_all()
{
    table().for_each(withdraw, nullptr);
    table().clean();
    m().current = nullptr;
    close_tooltip(false);
}

// ---- The manager ----------------------------------------------------------------

void Forms_Tooltip::init_graphics(XtAppContext context, Widget top)
{
    // Both or neither: if one is missing, the values from an earlier call stay in force.
    if (context == nullptr || top == nullptr) {
        mes_print("ERROR: Forms_Tooltip::init_graphics - application context and top widget must be given.\n");
        return;
    }
    m().context = context;
    m().top = top;
    m().display = XtDisplay(top);
}

bool Forms_Tooltip::is_shown() { return m().label != nullptr; }
Widget Forms_Tooltip::get_tooltip_widget() { return m().label; }
Widget Forms_Tooltip::get_target_widget() { return m().target; }
Widget Forms_Tooltip::get_target_parent() { return m().target_parent; }
std::string Forms_Tooltip::get_text() { return m().current_text; }

// Changes the stored text only; a label on show keeps its old text until it is next updated.
void Forms_Tooltip::set_text(const char* text) { m().current_text = text != nullptr ? text : ""; }

void Forms_Tooltip::set_target_widget(Widget widget)
{
    if (widget == nullptr) {
        mes_print("ERROR: Forms_Tooltip::set_target_widget - attempt to set invalid target widget.\n");
        return;
    }
    m().target = widget;
}

void Forms_Tooltip::reset_target_widget(Widget widget)
{
    if (widget == nullptr) {
        mes_print("ERROR: Forms_Tooltip::reset_target_widget - attempt to reset invalid old target widget.\n");
        return;
    }
    // Only the widget that is still the target is cleared, so a late call for an old one does not
    // take away its successor.
    if (m().target == widget)
        m().target = nullptr;
}

void Forms_Tooltip::set_target_parent(Widget widget)
{
    if (widget == nullptr) {
        mes_print("ERROR: Forms_Tooltip::set_target_parent - attempt to set invalid target widget.\n");
        return;
    }
    m().target_parent = widget;
}

void Forms_Tooltip::reset_target_parent(Widget widget)
{
    if (widget == nullptr) {
        mes_print("ERROR: Forms_Tooltip::reset_target_parent - attempt to reset invalid old target widget.\n");
        return;
    }
    if (m().target_parent == widget)
        m().target_parent = nullptr;
}

// Takes an event through fixed steps: timers, passing on clicks, closing on keys, buttons or a
// resize, then the search for a text. Plug-ins are asked in list order and the first answer wins;
// the target table is asked only if none answers. An empty result closes the tooltip, any other
// goes to show_tooltip_widget.
void Forms_Tooltip::pick_and_show_tooltip(XEvent* event)
{
    if (event == nullptr)
        return;
    // X errors are not reported while an event is handled.
    const Fau_quiet_x_errors quiet;
    if (!m().closed_by_user)
        update_timers(event);
    forward_button_event(event);
    int rx = 0, ry = 0;
    Window last = 0;
    bool held = false;
    for_get_cursor_state(&rx, &ry, &last, &held);
    const bool suspended = get_resize_active();
    if (m().label != nullptr && (event->type == ButtonPress || event->type == KeyPress ||
                                 event->type == KeyRelease || held || suspended))
        close_tooltip(true);
    if (suspended || !is_pointer_event(event))
        return;
    // The tooltip's own window is no target: the pointer crossing it must not change or close what
    // is shown.
    if (m().label != nullptr && event->xany.window == XtWindow(m().label))
        return;
    // Nothing can answer: no pointer query for every motion of a program
    // without tooltips.
    if (first_plug_in() == nullptr && table().get_count() == 0 && m().label == nullptr && m().show_timer == 0)
        return;
    // A plug-in's answer is an array made with new[], which passes into this function's ownership.
    std::unique_ptr<char[]> answer;
    for (Forms_Tooltip* p = first_plug_in(); p != nullptr && !answer; p = p->next)
        if (p->accepts_event(event))
            answer.reset(p->show_tooltip(event));
    std::string text;
    if (answer) {
        text = answer.get();
        // The table lookup reads the pointer itself; after a plug-in's answer it has to be done
        // here, or the tooltip would be placed at an old position.
        pointer_of(event, m().target);
    } else {
        bool found = false;
        text = find_text_at_pointer(event, &found);
    }
    if (text.empty()) {
        close_tooltip(false);
        return;
    }
    // Compared before current_text is overwritten, since afterwards both would be the same.
    const bool changed = text != m().current_text;
    m().current_text = text;
    show_tooltip_widget(m().pointer_x, m().pointer_y, m().current_text.c_str(), changed);
}

// Two ways of showing: with engine timing a shown label is destroyed and made anew by the timer,
// otherwise widget_text changes it in place. Both echo the text even when tooltips are disabled.
void Forms_Tooltip::show_tooltip_widget(int x, int y, const char* text, bool changed)
{
    if (get_engine_timing()) {
        // The next tooltip replaces a shown one after a short delay; the
        // configured delay is back afterwards.
        int delay = get_delay();
        if (m().label != nullptr) {
            // destroy_tooltip_widget empties current_text, but show_fired needs it for the next
            // label; so it is kept and put back.
            std::string keep = text != nullptr ? text : "";
            destroy_tooltip_widget();
            m().current_text = keep;
            delay = 200;
        }
        if (text == nullptr) {
            mes_print("ERROR: Forms_Tooltip::show_tooltip_widget - text is null.\n");
            return;
        }
        for_echo_tooltip_text(text);
        if (get_enabled())
            start_show_timer(delay);
        return;
    }
    if (text == nullptr) {
        mes_print("ERROR: Forms_Tooltip::show_tooltip_widget - text is null.\n");
        return;
    }
    for_echo_tooltip_text(text);
    if (!get_enabled())
        return;
    if (m().label != nullptr)
        widget_text(x, y + offset, text, changed);
    else
        start_show_timer(get_delay());
}

// Keeps an open label in step with the pointer. The tooltip closes unless the last pointer window
// was that of the target or its parent, or the pointer is within 10 pixels of either.
void Forms_Tooltip::widget_text(int, int, const char* text, bool changed)
{
    if (m().label == nullptr)
        return;
    int rx = 0, ry = 0;
    Window last = 0;
    bool held = false;
    for_get_cursor_state(&rx, &ry, &last, &held);
    const bool near = (has_window(m().target) && last == XtWindow(m().target)) ||
                      (has_window(m().target_parent) && last == XtWindow(m().target_parent)) ||
                      pointer_near(m().target) || pointer_near(m().target_parent);
    if (!near) {
        close_tooltip(true);
        return;
    }
    if (text == nullptr || *text == '\0') {
        mes_print("ERROR: win_set_Forms_Tooltip::widget_text - attempt to display a text, which is empty or NULL.\n");
        return;
    }
    // The move happens at once, while the new text waits for the update timer, so quick changes do
    // not redraw the label each time.
    if (changed) {
        restart_update_timer();
        XtManageChild(m().label);
        update_tooltip_position();
    }
}

void Forms_Tooltip::create_tooltip_widget(int, int, const char* text)
{
    // A label on show is never replaced here; it has to be destroyed first.
    if (text == nullptr || *text == '\0' || m().label != nullptr)
        return;
    Widget board = find_reference_board();
    if (board == nullptr)
        return;
    m().parent = board;
    Position bx = 0, by = 0;
    XtTranslateCoords(board, 0, 0, &bx, &by);
    // Must be set before update_tooltip_widget runs, which works out the label's place from it.
    m().parent_box = {bx, by, board->core.width, board->core.height};
    // Colours and font come before the argument list, which copies their values.
    choose_colours(board);
    load_font(XtDisplay(board));
    Arg args[30];
    Cardinal n = 0;
    XtSetArg(args[n], XmNbackground, static_cast<Pixel>(m().background)); ++n;
    XtSetArg(args[n], XmNborderWidth, 1); ++n;
    XtSetArg(args[n], XmNforeground, static_cast<Pixel>(m().foreground)); ++n;
    XtSetArg(args[n], XmNborderColor, static_cast<Pixel>(m().foreground)); ++n;
    XtSetArg(args[n], XmNmarginRight, 0); ++n;
    XtSetArg(args[n], XmNmarginTop, 0); ++n;
    XtSetArg(args[n], XmNmarginWidth, 0); ++n;
    XtSetArg(args[n], XmNmarginHeight, 2); ++n;
    XtSetArg(args[n], XmNmarginBottom, 2); ++n;
    // Managing the label must not show it yet: text, size and place are settled first, and
    // XtMapWidget below makes it visible.
    XtSetArg(args[n], XmNmappedWhenManaged, False); ++n;
    XtSetArg(args[n], XmNrecomputeSize, True); ++n;
    XtSetArg(args[n], XmNalignment, XmALIGNMENT_BEGINNING); ++n;
    if (m().font_list != nullptr) {
        XtSetArg(args[n], XmNfontList, m().font_list); ++n;
    }
    m().label = XtCreateWidget("Forms_Tooltip_widget", xmLabelWidgetClass, board, args, n);
    XtAddCallback(m().label, XtNdestroyCallback, label_destroyed, nullptr);
    // The text is written right away, so an update still waiting has nothing left to do.
    stop(m().update_timer);
    update_tooltip_widget();
    // The board may have refused the place, and then the label is already gone.
    if (m().label == nullptr)
        return;
    // Mapping and raising need a window, which realizing creates. Raising puts the label above the
    // other children of the board.
    XtRealizeWidget(m().label);
    XtMapWidget(m().label);
    XRaiseWindow(XtDisplay(m().label), XtWindow(m().label));
    restart_hide_timer();
}

// Works without a label too: it then drops a text that is still waiting, and a show timer that
// fires later finds it empty. With by_user the closed state is set as well; without it an earlier
// one stays.
void Forms_Tooltip::close_tooltip(bool by_user)
{
    destroy_tooltip_widget();
    // A text that was still waiting to show was echoed too.
    for_clear_tooltip_echo();
    m().current_text.clear();
    m().target = nullptr;
    m().target_parent = nullptr;
    if (by_user)
        m().closed_by_user = true;
}

void Forms_Tooltip::print_for_debug(const char* text)
{
    mes_printf("%s\n", text != nullptr ? text : "Forms_Tooltip");
    table().print("widgets");
    for (Forms_Tooltip* p = first_plug_in(); p != nullptr; p = p->next)
        mes_printf("plug-in %s   %lx\n", p->get_class_name(), reinterpret_cast<unsigned long>(p));
}
