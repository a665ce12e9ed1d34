// The tooltips of the icon windows and command columns.
#include "frame_main/dui_tooltips.h"

#include "frame_main/dui_layout.h"
#include "dui_tooltip_pointer.h"
#include "frame/ima_props.h"
#include "frame/zor_column_window.h"
#include "frame/zor_icon_window.h"
#include "frame/win_startup.h"
#include "frame/zor_shell_window.h"

#include "forms/forms_events.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Finds the icon window or column cell under the pointer, fetches its tooltip text and, in
// frameless mode, draws a frame around it. The tooltip pointers hold the current target and the
// hover variables what was last drawn as hovered; the enter functions and show_tooltip set the
// target, and draw_hover_style brings the drawing in line with it. The forget functions clear a
// target together with its registration in Forms_Tooltip, so a target should be dropped through
// them. The timer makes the text again by calling show_tooltip without an event.
Zor_icon_window* tooltip_icon_window = nullptr;
Zor_shell_window* tooltip_icon_area = nullptr;
Zor_column_window* tooltip_column_window = nullptr;
Zor_icon_window* hover_icon_window = nullptr;
Zor_column_window* hover_column_window = nullptr;
// An index of -1 means that no cell is framed. The position is kept as well because redraw_cell_at
// takes coordinates, not an index.
int hover_cell_index = -1;
int hover_cell_x = -1;
int hover_cell_y = -1;
// Refreshes the icon text while it shows; nothing in the frame starts it.
XtIntervalId icon_tooltip_timer = 0;
constexpr unsigned long icon_timer_ms = 300;

using dui_tooltip::Pointer;
using dui_tooltip::is_crossing_or_motion;
using dui_tooltip::pointer_state;

// An icon window with a negative application index counts as empty and is not chosen as a target.
bool shows_icons(const Zor_icon_window* w) { return w != nullptr && w->get_applic_index() >= 0; }
bool shows_cells(const Zor_column_window* w) { return w != nullptr && w->get_depth() > 0; }

Widget widget_of(const Zor_window* w) { return w != nullptr ? w->get_widget() : nullptr; }

// A copy in the engine's allocation (it frees texts with delete[]).
char* engine_copy(char* malloced)
{
    if (malloced == nullptr)
        return nullptr;
    const std::size_t n = std::strlen(malloced);
    char* copy = new char[n + 1];
    std::memcpy(copy, malloced, n + 1);
    // The malloc'ed original is released here, so the caller must not use it after the copy.
    std::free(malloced);
    return copy;
}

// The engine is told before the pointer is cleared, since the widget can be reached only through
// it.
void forget_column_window()
{
    if (tooltip_column_window != nullptr && tooltip_column_window->get_widget() != nullptr)
        Forms_Tooltip::reset_target_widget(tooltip_column_window->get_widget());
    tooltip_column_window = nullptr;
}

void forget_icon_window()
{
    if (tooltip_icon_window != nullptr && tooltip_icon_window->get_widget() != nullptr)
        Forms_Tooltip::reset_target_widget(tooltip_icon_window->get_widget());
    tooltip_icon_window = nullptr;
}

void forget_icon_area()
{
    if (tooltip_icon_area != nullptr && tooltip_icon_area->get_widget() != nullptr)
        Forms_Tooltip::reset_target_parent(tooltip_icon_area->get_widget());
    tooltip_icon_area = nullptr;
}

Zor_column_window* column_under_pointer(const Pointer& p)
{
    for (Zor_column_window* c : {glob_win_c1, glob_win_c2, glob_win_c3, glob_win_c4})
        if (c != nullptr && pointer_in_window(c, p.x, p.y))
            return c;
    return nullptr;
}

// Redraws with frames switched on for the time of the drawing.
template <class Draw>
void draw_framed(Draw draw)
{
    ima_props.set_frameless(false);
    draw();
    // Frameless mode can be switched back on without saving the old value, because
    // draw_hover_style returns early when it is off.
    ima_props.set_frameless(true);
}

// Draws the cell again while frameless mode is on, which removes its frame, and then resets the
// hover state even if no cell was framed.
void restore_hover_cell()
{
    if (hover_column_window != nullptr && hover_cell_index >= 0)
        hover_column_window->redraw_cell_at(hover_cell_x, hover_cell_y);
    hover_column_window = nullptr;
    hover_cell_index = hover_cell_x = hover_cell_y = -1;
}

void draw_hover_style(int x, int y, bool icon_text_shown, bool column_text_shown)
{
    if (!ima_props.get_frameless())
        return;
    // When the icon changes, the old one is redrawn without a frame before the new one gets its
    // own. An unchanged icon is not drawn again, so pointer motion inside it causes no flicker.
    if (tooltip_icon_window != nullptr) {
        if (tooltip_icon_window != hover_icon_window) {
            if (hover_icon_window != nullptr)
                hover_icon_window->redraw();
            hover_icon_window = nullptr;
            if (icon_text_shown)
                draw_framed([] { tooltip_icon_window->redraw(); });
            hover_icon_window = tooltip_icon_window;
        }
    } else if (hover_icon_window != nullptr) {
        hover_icon_window->redraw();
        hover_icon_window = nullptr;
    }

    if (tooltip_column_window == nullptr) {
        restore_hover_cell();
        return;
    }
    const int index = tooltip_column_window->cell_index_at(x, y);
    if (tooltip_column_window->is_highlighted_cell(index))
        return;
    // Motion inside one cell needs no drawing. The window is compared too, because the same index
    // can occur in another column.
    if (index == hover_cell_index && tooltip_column_window == hover_column_window)
        return;
    restore_hover_cell();
    if (column_text_shown) {
        draw_framed([x, y] { tooltip_column_window->redraw_cell_at(x, y); });
        hover_column_window = tooltip_column_window;
        hover_cell_index = index;
        hover_cell_x = x;
        hover_cell_y = y;
    }
}

} // namespace

// Subtracts the widget's screen origin: with the origin at 100, 50 and the pointer at 130, 60 the
// result is 30, 10. For a null or unrealized widget the origin stays 0, 0 and the screen position
// comes back unchanged.
void pointer_position_in_window(Widget widget, int screen_x, int screen_y, int* x, int* y)
{
    Position rx = 0, ry = 0;
    if (widget != nullptr && XtIsRealized(widget))
        XtTranslateCoords(widget, 0, 0, &rx, &ry);
    *x = screen_x - rx;
    *y = screen_y - ry;
}

// Both edges count as inside: in a window 100 wide, x from 0 to 100 is accepted. Where two windows
// adjoin, both can claim the shared edge, and the order of the search decides.
zor_boolean pointer_in_window(const Zor_window* window, int screen_x, int screen_y)
{
    if (window == nullptr || window->get_widget() == nullptr)
        return false;
    int x = 0, y = 0;
    pointer_position_in_window(window->get_widget(), screen_x, screen_y, &x, &y);
    return x >= 0 && x <= window->get_width() && y >= 0 && y <= window->get_height();
}

bool Zor_icon_tooltip::accepts_event(const XEvent* event)
{
    const Pointer p = pointer_state();
    if (p.held || event == nullptr)
        return false;
    // Events other than crossing and motion pass this test unseen. A crossing or motion event has
    // to belong to m1, m1c or m2 themselves, or to a column or icon window.
    bool in_area = !is_crossing_or_motion(event);
    if (!in_area) {
        Widget w = XtWindowToWidget(event->xany.display, event->xany.window);
        if (w != nullptr) {
            if (w == widget_of(glob_win_m1) || w == widget_of(glob_win_m1c) || w == widget_of(glob_win_m2)) {
                in_area = true;
            } else if (Zor_window* window = Zor_window::find_by_widget(w)) {
                in_area = window->is_a("Zor_column_window") || window->is_a("Zor_icon_window");
            }
        }
    }
    if (!in_area)
        return false;
    // The engine does not tell whether it suppressed the tooltip after a
    // click or key; a known window keeps asking, which it closes itself then.
    const bool known = tooltip_icon_window != nullptr || tooltip_column_window != nullptr ||
                       tooltip_icon_area != nullptr;
    // A crossing or motion event that came this far is accepted in any case; other events need a
    // visible tooltip or a known target.
    return Forms_Tooltip::is_shown() || known || is_crossing_or_motion(event);
}

// Looks for a column first and for an icon only if there is none. The result is allocated with
// new[] and belongs to the caller, or is null. The event is not read, so the timer can pass null.
char* Zor_icon_tooltip::show_tooltip(const XEvent*)
{
    tooltip_stop_icon_timer();
    const Pointer p = pointer_state();
    if (p.held)
        return nullptr;
    char* text = nullptr;
    bool icon_text_shown = false;
    bool column_text_shown = false;
    int x = 0, y = 0;

    if (tooltip_column_window == nullptr) {
        tooltip_column_window = column_under_pointer(p);
        if (tooltip_column_window != nullptr)
            Forms_Tooltip::set_target_widget(tooltip_column_window->get_widget());
    }
    if (tooltip_column_window != nullptr) {
        pointer_position_in_window(tooltip_column_window->get_widget(), p.x, p.y, &x, &y);
        // The remembered column may be out of date. If the pointer has left it, its registration
        // is removed and the four columns are searched again, with x and y recomputed for the new
        // one.
        if (x < 0 || y < 0 || x > static_cast<int>(tooltip_column_window->get_width()) ||
            y > static_cast<int>(tooltip_column_window->get_height())) {
            forget_column_window();
            tooltip_column_window = column_under_pointer(p);
            if (tooltip_column_window != nullptr) {
                Forms_Tooltip::set_target_widget(tooltip_column_window->get_widget());
                pointer_position_in_window(tooltip_column_window->get_widget(), p.x, p.y, &x, &y);
            }
        }
        if (tooltip_column_window != nullptr) {
            text = tooltip_column_window->get_prompt(x, y);
            if (text != nullptr) {
                Forms_Tooltip::set_target_widget(tooltip_column_window->get_widget());
                column_text_shown = true;
            }
        }
    }

    if (tooltip_column_window == nullptr) {
        // Remembers the icon just left so that the search through the sons does not pick it again.
        // That search compares x alone and would find an icon again that the pointer left upwards
        // or downwards.
        Zor_icon_window* forgotten = nullptr;
        if (shows_icons(tooltip_icon_window) && !pointer_in_window(tooltip_icon_window, p.x, p.y)) {
            forgotten = tooltip_icon_window;
            forget_icon_window();
        }
        if (tooltip_icon_area == nullptr && glob_win_m2 != nullptr && glob_win_m2->is_managed() &&
            pointer_in_window(glob_win_m2, p.x, p.y)) {
            tooltip_icon_area = glob_win_m2;
            Forms_Tooltip::set_target_parent(glob_win_m2->get_widget());
        }
        // The title icons are tried only while no icon area is known; they are sons of another
        // box, not of m2.
        if (tooltip_icon_window == nullptr && tooltip_icon_area == nullptr) {
            for (Zor_icon_window* t : {glob_win_t1, glob_win_t2, glob_win_t3, glob_win_t4})
                if (t != nullptr && t->is_managed() && shows_icons(t) && pointer_in_window(t, p.x, p.y)) {
                    tooltip_icon_window = t;
                    break;
                }
        }
        if (tooltip_icon_window == nullptr && tooltip_icon_area != nullptr) {
            pointer_position_in_window(tooltip_icon_area->get_widget(), p.x, p.y, &x, &y);
            if (x >= 0 && y >= 0 && x <= tooltip_icon_area->get_width() && y <= tooltip_icon_area->get_height()) {
                for (Zor_window* c = tooltip_icon_area->get_first_child(); c != nullptr; c = c->get_next()) {
                    if (!c->is_a("Zor_icon_window") || c == forgotten)
                        continue;
                    auto* icon = static_cast<Zor_icon_window*>(c);
                    // Only the horizontal position is compared, since the icons stand in a single
                    // row and y was checked against the area.
                    const double dx = x - c->get_x();
                    if (shows_icons(icon) && c->get_widget() != nullptr && c->is_managed() && dx >= 0 &&
                        dx <= c->get_width()) {
                        tooltip_icon_window = icon;
                        break;
                    }
                }
            } else {
                // The pointer has left the area. Dropping it lets the next call consider m2 and
                // the title icons afresh.
                forget_icon_area();
            }
        }
        if (tooltip_icon_window != nullptr) {
            text = tooltip_icon_window->get_tooltip();
            // Set even if the icon has no text, so it still gets its hover frame. A column cell,
            // in contrast, is framed only if it has a prompt.
            icon_text_shown = true;
            if (text != nullptr)
                Forms_Tooltip::set_target_widget(tooltip_icon_window->get_widget());
        }
    }
    // When a column is the target, x and y are relative to it, as the cell lookup there needs
    // them; for an icon they are not used.
    draw_hover_style(x, y, icon_text_shown, column_text_shown);
    return engine_copy(text);
}

// Makes the entered icon the target, dropping any column first because show_tooltip prefers
// columns. An empty icon window does not become the target, yet its parent is still recorded as
// the area, so show_tooltip can look among the icons beside it.
void tooltip_enter_icon_window(Zor_icon_window* window)
{
    if (window == nullptr)
        return;
    forget_column_window();
    if (!shows_icons(window)) {
        forget_icon_window();
        if (window->get_widget() != nullptr)
            Forms_Tooltip::reset_target_widget(window->get_widget());
    } else {
        tooltip_icon_window = window;
        Forms_Tooltip::set_target_widget(window->get_widget());
    }
    tooltip_icon_area = window->get_parent();
    if (tooltip_icon_area != nullptr && tooltip_icon_area->get_widget() != nullptr)
        Forms_Tooltip::set_target_parent(tooltip_icon_area->get_widget());
}

// Drops the icon and its area before it takes the column. A column without depth is not made the
// target, and any earlier column is forgotten as well.
void tooltip_enter_column_window(Zor_column_window* window)
{
    if (window == nullptr)
        return;
    forget_icon_window();
    forget_icon_area();
    if (!shows_cells(window)) {
        forget_column_window();
        if (window->get_widget() != nullptr)
            Forms_Tooltip::reset_target_widget(window->get_widget());
    } else {
        tooltip_column_window = window;
        Forms_Tooltip::set_target_widget(window->get_widget());
    }
}

Zor_icon_window* dui_tooltip_icon_window() { return tooltip_icon_window; }
Zor_column_window* dui_tooltip_column_window() { return tooltip_column_window; }
Zor_icon_window* dui_hover_icon_window() { return hover_icon_window; }

namespace {

void icon_timer_fired(XtPointer, XtIntervalId*)
{
    // Xt has already removed a timeout when it fires. The id is cleared first, because
    // show_tooltip below stops the timer and would otherwise remove an id that is no longer valid.
    icon_tooltip_timer = 0;
    if (!Forms_Tooltip::is_shown())
        return;
    // The text is made again as the plug-in makes it for an event.
    Zor_icon_tooltip plug_in;
    // The array form of unique_ptr matches the new[] in engine_copy. A null or empty text leaves
    // the visible tooltip as it is.
    std::unique_ptr<char[]> text(plug_in.show_tooltip(nullptr));
    if (text == nullptr || *text.get() == '\0')
        return;
    const Pointer p = pointer_state();
    Forms_Tooltip::set_text(text.get());
    Forms_Tooltip::show_tooltip_widget(p.x, p.y, text.get(), true);
}

} // namespace

// Cancels a pending timeout first, so at most one is outstanding. It fires once and is not started
// again by its handler; without an application context no timer runs.
void tooltip_start_icon_timer()
{
    tooltip_stop_icon_timer();
    if (glob_app_context != nullptr)
        icon_tooltip_timer = XtAppAddTimeOut(glob_app_context, icon_timer_ms, icon_timer_fired, nullptr);
}

void tooltip_stop_icon_timer()
{
    if (icon_tooltip_timer != 0)
        XtRemoveTimeOut(icon_tooltip_timer);
    icon_tooltip_timer = 0;
}

zor_boolean tooltip_icon_timer_running() { return icon_tooltip_timer != 0; }
