// The tooltips of the viewports while the dialog manager asks for objects:
// the text describes the objects under the pointer, which are highlighted
// while it shows.
#include "frame_main/dui_tooltips.h"

#include "frame_main/dui_layout.h"
#include "dui_tooltip_pointer.h"
#include "frame/g_strategy.h"
#include "frame/vp_tooltip_hooks.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame/zor_column_window.h"
#include "frame/zor_viewport_window.h"

#include "dbm/dbm_basic_nodes.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "dialog/dia_state.h"
#include "forms/forms_events.h"

#include <X11/IntrinsicP.h>
#include <Xm/DialogS.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

Zor_viewport_window* tooltip_viewport = nullptr;
Zor_viewport_window* tooltip_text_viewport = nullptr;
Zor_group_rec tooltip_objects;
Zor_group_rec tooltip_previous_objects;
XtIntervalId viewport_tooltip_timer = 0;
constexpr unsigned long viewport_timer_ms = 100;

// The context cell of the strategy calls: the drawing is for the tooltip.
int tooltip_reason = 0;

using dui_tooltip::Pointer;
using dui_tooltip::is_crossing_or_motion;
using dui_tooltip::pointer_state;

bool edit_or_delete_mode()
{
    const int32_t mode = dia_get_mode();
    return mode == dia_edit_mode || mode == dia_delete_mode;
}

zor_node_list_rec* del_obj_types()
{
    zor_node_list_rec** types = dia_get_del_obj_types();
    return types != nullptr ? *types : nullptr;
}

bool asks_for_objects() { return dia_get_object_node() != nullptr || del_obj_types() != nullptr; }

bool column_shows_cells(const Zor_column_window* c) { return c != nullptr && c->get_depth() > 0; }

// Whether a dialog shell of the widget layer is up: a managed child of a
// dialog shell among the pop-ups anywhere below the shell. Gadgets (the
// popups' labels and separators) are objects without the widget's core
// part: they hold neither pop-ups nor children.
bool dialog_shell_managed(Widget w)
{
    if (w == nullptr || !XtIsWidget(w) || w->core.being_destroyed)
        return false;
    for (Cardinal i = 0; i < w->core.num_popups; ++i) {
        Widget shell = w->core.popup_list[i];
        if (XtIsSubclass(shell, xmDialogShellWidgetClass)) {
            const CompositeWidget c = reinterpret_cast<CompositeWidget>(shell);
            for (Cardinal k = 0; k < c->composite.num_children; ++k)
                if (XtIsManaged(c->composite.children[k]))
                    return true;
        }
        if (dialog_shell_managed(shell))
            return true;
    }
    if (XtIsComposite(w)) {
        const CompositeWidget c = reinterpret_cast<CompositeWidget>(w);
        for (Cardinal k = 0; k < c->composite.num_children; ++k)
            if (dialog_shell_managed(c->composite.children[k]))
                return true;
    }
    return false;
}

// Objects of the basic module's world are never drawn from here.
bool drawable_here(Zor_object* o)
{
    zor_node_rec* world = dbm_basic_object_node("world");
    return o != nullptr && (world == nullptr || o->get_main_type() != world);
}

void draw_normally(Zor_object* o)
{
    void* cell = &tooltip_reason;
    if (drawable_here(o))
        gra_draw_object(o, &cell);
}

void highlight(Zor_object* o)
{
    void* cell = &tooltip_reason;
    if (drawable_here(o))
        gra_highlight_object(o, &cell);
}

Widget target_of(const Zor_viewport_window* vp) { return vp != nullptr ? vp->get_drawing_widget() : nullptr; }

char* copy_of(const std::string& text)
{
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// The text of the objects under the pointer; their highlighting follows
// while the tooltip shows.
char* viewport_text(const Pointer& p)
{
    if (tooltip_viewport == nullptr || !asks_for_objects())
        return nullptr;
    char* text = tooltip_viewport->get_pick_text(p.x, p.y, dia_get_object_node(), del_obj_types(), true,
                                                 &tooltip_objects);
    if (text != nullptr)
        Forms_Tooltip::set_target_widget(target_of(tooltip_viewport));
    if (Forms_Tooltip::is_shown()) {
        for (int i = 0; i < tooltip_previous_objects.count(); ++i) {
            Zor_object* o = tooltip_previous_objects.at(i);
            if (tooltip_objects.is_object_present(o))
                highlight(o);
            else
                draw_normally(o);
        }
        for (int i = 0; i < tooltip_objects.count(); ++i) {
            Zor_object* o = tooltip_objects.at(i);
            if (!tooltip_previous_objects.is_object_present(o))
                highlight(o);
        }
        tooltip_previous_objects.assign(&tooltip_objects);
    }
    // The viewport's own cursor stays above the highlighting.
    if (tooltip_viewport->has_own_cursor() && tooltip_viewport->get_drawing_widget() != nullptr) {
        int x = 0, y = 0;
        pointer_position_in_window(tooltip_viewport->get_drawing_widget(), p.x, p.y, &x, &y);
        glob_cursor_controller.move_cursor(tooltip_viewport, x, y);
    }
    return text;
}

void restart_viewport_timer();

// Whether the engine's text (shown or waiting) is the viewport's: another
// plug-in or widget may have taken over since.
bool text_is_viewports()
{
    return tooltip_viewport != nullptr && target_of(tooltip_viewport) != nullptr &&
           Forms_Tooltip::get_target_widget() == target_of(tooltip_viewport);
}

void timer_fired(XtPointer, XtIntervalId*)
{
    viewport_tooltip_timer = 0;
    if (!text_is_viewports())
        return;
    const Pointer p = pointer_state();
    std::unique_ptr<char[]> text(viewport_text(p));
    if (text == nullptr || *text.get() == '\0') {
        // The pointer left the objects within the viewport: the text kept
        // for the same viewport no longer describes what is there.
        Forms_Tooltip::close_tooltip(false);
        return;
    }
    if (!Forms_Tooltip::is_shown()) {
        // While the engine waits, its text follows the objects, and the
        // look is repeated so that they are highlighted once it shows.
        Forms_Tooltip::set_text(text.get());
        restart_viewport_timer();
    } else if (Forms_Tooltip::get_text() != text.get()) {
        // An unchanged text stays as it is shown.
        Forms_Tooltip::set_text(text.get());
        Forms_Tooltip::show_tooltip_widget(p.x, p.y, text.get(), true);
    }
}

void restart_viewport_timer()
{
    tooltip_stop_viewport_timer();
    if (glob_app_context != nullptr)
        viewport_tooltip_timer = XtAppAddTimeOut(glob_app_context, viewport_timer_ms, timer_fired, nullptr);
}

// Closing viewports take their highlighting and timer along.
class Viewport_closing : public Frame_viewport_tooltip_interface {
public:
    void viewport_closing(Zor_viewport_window* window) override
    {
        tooltip_clear_highlight();
        tooltip_stop_viewport_timer();
        if (tooltip_viewport == window)
            tooltip_viewport = nullptr;
        if (tooltip_text_viewport == window)
            tooltip_text_viewport = nullptr;
    }
};

} // namespace

void Zor_viewport_tooltip::hide_tooltip()
{
    tooltip_clear_highlight();
    tooltip_stop_viewport_timer();
    // The engine hides a shown tooltip also to show the next text a moment
    // later: over a viewport the timer looks again, and ends itself at its
    // expiry when no text waits.
    if (text_is_viewports())
        restart_viewport_timer();
}

bool Zor_viewport_tooltip::accepts_event(const XEvent* event)
{
    if (event == nullptr || pointer_state().held || glob_popup_win != nullptr || !edit_or_delete_mode() ||
        !Forms_Tooltip::get_enabled())
        return false;
    if (event->type != MotionNotify)
        return true;
    Widget w = XtWindowToWidget(event->xany.display, event->xany.window);
    Zor_window* window = w != nullptr ? Zor_window::find_by_widget(w) : nullptr;
    return window != nullptr && window->is_a("Zor_viewport_window");
}

char* Zor_viewport_tooltip::show_tooltip(const XEvent* event)
{
    if (tooltip_viewport != nullptr && target_of(tooltip_viewport) != nullptr)
        Forms_Tooltip::reset_target_widget(target_of(tooltip_viewport));
    const Pointer p = pointer_state();
    if (event == nullptr || p.held || glob_popup_win != nullptr || !edit_or_delete_mode() ||
        !Forms_Tooltip::get_enabled() || column_shows_cells(glob_win_c2) || column_shows_cells(glob_win_c3) ||
        column_shows_cells(glob_win_c4) || dialog_shell_managed(glob_app_shell) || !asks_for_objects()) {
        tooltip_text_viewport = nullptr;
        return nullptr;
    }
    // The engine does not tell whether it suppressed the tooltip after a
    // click or key; a known viewport keeps asking, which it closes itself.
    if (!(Forms_Tooltip::is_shown() || tooltip_viewport != nullptr || is_crossing_or_motion(event)))
        return nullptr;
    tooltip_viewport = static_cast<Zor_viewport_window*>(dwi_viewport_at_screen_position(p.x, p.y));
    char* text = nullptr;
    if (tooltip_viewport != nullptr && tooltip_viewport->is_special_window(dwi_has_tooltip_node(), false) &&
        asks_for_objects()) {
        const std::string current = Forms_Tooltip::get_text();
        if (tooltip_viewport == tooltip_text_viewport && !current.empty())
            text = copy_of(current);
        else
            text = viewport_text(p);
        restart_viewport_timer();
    }
    if (text != nullptr)
        Forms_Tooltip::set_target_widget(target_of(tooltip_viewport));
    tooltip_text_viewport = tooltip_viewport;
    return text;
}

void tooltip_clear_highlight()
{
    for (int i = 0; i < tooltip_objects.count(); ++i)
        draw_normally(tooltip_objects.at(i));
    for (int i = 0; i < tooltip_previous_objects.count(); ++i)
        if (!tooltip_objects.is_object_present(tooltip_previous_objects.at(i)))
            draw_normally(tooltip_previous_objects.at(i));
    tooltip_objects.clear();
    tooltip_previous_objects.clear();
}

void tooltip_stop_viewport_timer()
{
    if (viewport_tooltip_timer != 0)
        XtRemoveTimeOut(viewport_tooltip_timer);
    viewport_tooltip_timer = 0;
}

void dui_add_viewport_tooltip()
{
    static Viewport_closing closing;
    frame_install_viewport_tooltip(&closing, "main window tooltips");
    Forms_Tooltip::add_plug_in(new Zor_viewport_tooltip);
}

Zor_viewport_window* dui_tooltip_viewport() { return tooltip_viewport; }
const Zor_group_rec& dui_tooltip_objects() { return tooltip_objects; }
