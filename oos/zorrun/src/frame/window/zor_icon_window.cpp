/*
 * Draws an icon cell in a drawing area widget and runs the action behind it. set_contents supplies
 * the picture, text, event node and callbacks; painting starts once update_x_window has found the
 * X window and set the init-graphic flag. call_action and call_kex_action keep the icon
 * highlighted while their action runs, and that highlight, searched for across the shared icon
 * group, is how a further press is recognised as a cancel. An icon's event goes first to the
 * toolbar program and, if that does not take it, to the applications.
 */
#include "frame/zor_icon_window.h"

#include "frame/eve_messages.h"
#include "frame/ima_draw.h"
#include "frame/ima_props.h"
#include "frame/vp_hooks.h"
#include "window/win_handlers.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "runtime/fut.h"
#include "runtime/hashtable.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/zor_heap.h"
#include "runtime/zor_interfaces.h"

#include <Xm/DrawingA.h>
#include <Xm/Xm.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Has no work of its own; registering it makes Xt select the enter, leave and motion events on the
// icon's X window.
void empty_eh(Widget, XtPointer, XEvent*, Boolean*) {}

// The keys under which the toolbar program asks for a reload; the program
// gets them as integers.
constexpr long reload_keys[3] = {0x5a01, 0x5a02, 0x5a03};
// The pointer is only a carrier for the number and is not the address of anything; the toolbar
// program gets the same three values as plain integers.
const void* reload_key(int i) { return reinterpret_cast<const void*>(reload_keys[i]); }

// A missing node or name gives the text NULL, so the result can go straight to a %s or into a
// string symbol.
const char* node_name(const zor_node_rec* node) { return node != nullptr && node->name != nullptr ? node->name : "NULL"; }

// The inside of a cell of that size; an icon's where the size is not known yet.
int inside(zor_dreal size, int frame, int icon)
{
    // The frame is taken off on both sides: a cell of 40 with a frame of 3 leaves 34. A size still
    // at 0 would give -6, and then the icon's size is used.
    const int w = static_cast<int>(size) - 2 * frame;
    return w > 0 ? w : icon;
}

} // namespace

zor_boolean dwi_call_applications_node_event(zor_node_rec* node)
{
    return glob_applic_array().send_node_event(node, nullptr);
}

// Calls toolbar_call_action in the toolbar program with the event node's name and the three reload
// keys. The program is loaded on the first call and kept in a static area for later ones. A false
// return makes call_action turn to the applications instead.
zor_boolean dwi_call_userdefined_icon_action(Zor_icon_window* window)
{
    // Cleared for the rest of the process when the file cannot be loaded or the call fails, so the
    // error is printed once and later presses go straight to the fallback.
    static zor_boolean enabled = true;
    static std::unique_ptr<Kex_program_area> area;
    if (!enabled || window == nullptr)
        return false;
    const char* file = "#/basic/kex/toolbar.kex";
    // Data stored under the three keys drops the loaded program, and the block below then reads
    // the file again within the same call.
    if (glob_zor_heap.get_data(reload_key(0), reload_key(1), reload_key(2)) != nullptr)
        area.reset();
    // There is no return between here and the end, because the report setting has to be put back
    // and the system mode switched off on each path.
    const zor_boolean to_kex = mes_get_report_to_kex();
    mes_set_report_to_kex(false);
    kex_set_system_kex_active(true);
    zor_boolean result = false;
    if (area == nullptr) {
        area = std::make_unique<Kex_program_area>(file);
        if (!area->is_loaded()) {
            area.reset();
            enabled = false;
            mes_printf("ERROR: dwi_call_userdefined_icon_action - failed to read file '%s'.\n", file);
            mes_print("       Using internal default actions.\n");
        } else {
            const char* argv[] = {file};
            area->set_arguments(1, argv);
        }
    }
    if (area != nullptr) {
        Kex_symbol_rec name, k1, k2, k3, out;
        name.set_string(node_name(window->get_ev_node()));
        k1.set_integer(static_cast<int32_t>(reload_keys[0]));
        k2.set_integer(static_cast<int32_t>(reload_keys[1]));
        k3.set_integer(static_cast<int32_t>(reload_keys[2]));
        // A nonzero return is taken as a missing function. The value in out is not read, so true
        // means that the call was made, not that the action succeeded.
        if (area->call("toolbar_call_action", &out, &name, &k1, &k2, &k3, nullptr) != 0) {
            enabled = false;
            mes_printf("ERROR: dwi_call_userdefined_icon_action - failed to find function '%s'.\n",
                       "toolbar_call_action");
            mes_print("       Using internal default actions.\n");
        } else {
            result = true;
        }
    }
    kex_set_system_kex_active(false);
    mes_set_report_to_kex(to_kex);
    return result;
}

// Width and height are passed on as absolute pixels; only the position can be relative. Without a
// parent widget the constructor stops before creating one, which is why other methods test widget
// for null.
Zor_icon_window::Zor_icon_window(Zor_shell_window* parent_window, const char* name, zor_boolean x_relative,
                                 zor_dreal xd, zor_boolean y_relative, zor_dreal yd, int w, int h)
    : Zor_window(parent_window, x_relative, xd, y_relative, yd, false, w, false, h)
{
    if (parent == nullptr || parent->get_widget() == nullptr)
        return;
    // The widget is created unmanaged, so it does not show yet. Xt rejects a zero width or height
    // when it realises a widget, hence the minimum of 1, and it reads the variable arguments as
    // XtArgVal, hence the casts.
    widget = XtVaCreateWidget(name != nullptr ? name : "icon", xmDrawingAreaWidgetClass, parent->get_widget(),
                              XmNmarginWidth, 0, XmNmarginHeight, 0, XtNborderWidth, 0, XmNresizePolicy,
                              XmRESIZE_NONE, XmNwidth, static_cast<XtArgVal>(w > 0 ? w : 1), XmNheight,
                              static_cast<XtArgVal>(h > 0 ? h : 1), nullptr);
    register_widget(this, widget, true);
    XtAddCallback(widget, XmNinputCallback, dwi_button_input_cb, this);
    XtAddCallback(widget, XmNexposeCallback, dwi_expose_cb, this);
    // The tooltips hook in here on entering the window.
    XtAddEventHandler(widget, EnterWindowMask | LeaveWindowMask | PointerMotionMask, False, empty_eh, this);
    XtAddEventHandler(widget, KeyPressMask, False, dwi_key_press_eh, this);
    XtAddEventHandler(widget, StructureNotifyMask, False, dwi_structure_eh, this);
    x_display = XtDisplay(widget);
    // The X window exists only after the widget is realised; update_x_window fetches it then.
    x_window = 0;
    update_size_and_position();
}

Zor_icon_window::~Zor_icon_window()
{
    // These handlers carry this object as their data, so they must be off before it goes, or a
    // late event would reach freed memory.
    if (widget != nullptr) {
        XtRemoveCallback(widget, XmNinputCallback, dwi_button_input_cb, this);
        XtRemoveCallback(widget, XmNexposeCallback, dwi_expose_cb, this);
        XtRemoveEventHandler(widget, KeyPressMask, False, dwi_key_press_eh, this);
        XtRemoveEventHandler(widget, StructureNotifyMask, False, dwi_structure_eh, this);
    }
    register_widget(this, widget, false);
    // The group holds a plain pointer to the icon, which would dangle and be followed by the next
    // search of the group.
    leave_group();
}

// The table is shared by its icons, so only this entry is taken out and the table itself is not
// freed.
void Zor_icon_window::leave_group()
{
    if (icon_group != nullptr)
        icon_group->remove(this);
    icon_group = nullptr;
}

// An icon is in one group at a time, so joining leaves the former one first. A null group is
// refused and the present membership stays.
zor_boolean Zor_icon_window::set_icon_group(hashtable_rec* group)
{
    if (group == nullptr)
        return false;
    leave_group();
    group->store(this);
    icon_group = group;
    return true;
}

// Returns the group's icon whose highlight is on, which marks a running action, or null if there
// is none. The traversal takes a plain function, so the lambda captures nothing and the result
// travels through the Search pointer.
Zor_icon_window* Zor_icon_window::get_highlighted_in_group() const
{
    if (icon_group == nullptr)
        return nullptr;
    struct Search {
        Zor_icon_window* found = nullptr;
    } search;
    // The stop flag is shared between traversals and this search may run inside another one. Its
    // state is saved here and restored below, so that the search neither ends an outer traversal
    // nor revives one already stopped.
    const zor_boolean stopped = zor_traverse_is_stopped();
    icon_group->traverse(
        [](void* datum, void* data) {
            auto* w = static_cast<Zor_icon_window*>(datum);
            auto* s = static_cast<Search*>(data);
            // The test of found keeps the first hit even if further elements are visited after the
            // stop request.
            if (s->found == nullptr && w->is_highlighted()) {
                s->found = w;
                zor_stop_traverse();
            }
        },
        &search);
    if (stopped)
        zor_stop_traverse();
    else
        zor_cancel_stop_traverse();
    return search.found;
}

zor_boolean Zor_icon_window::is_a(const char* class_name) const
{
    return (class_name != nullptr && std::strcmp(class_name, "Zor_icon_window") == 0) || Zor_window::is_a(class_name);
}

// Does nothing while the widget has no X window, so it can be called early and again later. The
// flag set at the end is what allows redraw and set_highlight to paint.
Zor_window* Zor_icon_window::update_x_window()
{
    if (widget == nullptr || XtWindow(widget) == 0)
        return this;
    x_window = XtWindow(widget);
    XSetWindowAttributes attributes;
    // Asks the server to keep the contents while the window is mapped. This is only a hint, so the
    // expose callback is still needed.
    attributes.backing_store = WhenMapped;
    XChangeWindowAttributes(x_display, x_window, CWBackingStore, &attributes);
    state |= flag_init_graphic_ok;
    return this;
}

void Zor_icon_window::clear()
{
    if (widget != nullptr && XtIsManaged(widget) && x_display != nullptr && x_window != 0) {
        XClearWindow(x_display, x_window);
        // Sends the request at once, so the icon disappears even if the program does not return to
        // its event loop soon.
        XFlush(x_display);
    }
}

void Zor_icon_window::redraw()
{
    if ((state & flag_init_graphic_ok) == 0 || !is_viewable() || applic_index < 0)
        return;
    // set_highlight paints only when the state changes, so the flag is dropped first to make it
    // draw the highlighted cell again.
    if (is_highlighted()) {
        state = static_cast<std::uint8_t>(state & ~flag_highlighted);
        set_highlight(true);
        return;
    }
    // Skips an icon that starts beyond the parent's right or bottom edge. With a parent at 0 and
    // 100 wide, an x of 99 is still drawn and 100 is not.
    if (parent != nullptr && (x + 1 > parent->get_x() + parent->get_width() || y + 1 > parent->get_y() + parent->get_height()))
        return;
    draw_cell(false);
}

void Zor_icon_window::draw_cell(zor_boolean highlighted)
{
    // A window wider than an icon (a browser column's head) shows a name in it.
    ima_draw_node_cell(widget, 0, 0, inside(width, ima_props.get_border_width_x(), ima_props.get_icon_width()),
                       inside(height, ima_props.get_border_width_y(), ima_props.get_icon_height()), applic_index,
                       bitmap_index, def_str, highlighted);
}

void Zor_icon_window::set_highlight(zor_boolean on)
{
    if (on != is_highlighted() && (state & flag_init_graphic_ok) != 0 && is_viewable()) {
        if (applic_index < 0)
            clear();
        else
            draw_cell(on);
    }
    // The flag follows the request even when nothing could be painted, so a later redraw shows the
    // right state and cancel_running can rely on it.
    state = static_cast<std::uint8_t>(on ? (state | flag_highlighted) : (state & ~flag_highlighted));
}

void Zor_icon_window::draw_icon_at(zor_boolean x_relative, zor_dreal xd, zor_boolean y_relative, zor_dreal yd,
                                   int w, int h)
{
    redefine(x_relative, xd, y_relative, yd, false, w, false, h);
}

// The text is kept as a pointer and not copied, so it must outlive its use in the icon. A negative
// applic stands for an empty cell: it is cleared instead of drawn and has neither tooltip nor
// action node.
void Zor_icon_window::set_contents(int applic, int bitmap, const char* text, zor_node_rec* node,
                                   button_callback_t callback, void* callback_data, user_callback_t user_cb,
                                   zor_boolean highlighted)
{
    applic_index = applic;
    bitmap_index = bitmap;
    def_str = text;
    event_node = node;
    button_callback = callback;
    set_user_callback(callback_data, user_cb);
    // Set directly and not through set_highlight, which would paint on its own before the redraw
    // below.
    state = static_cast<std::uint8_t>(highlighted ? (state | flag_highlighted) : (state & ~flag_highlighted));
    if (applic_index < 0)
        clear();
    else
        redraw();
}

// Returns the values in the order in which set_contents takes them, so a caller can save an icon's
// contents and put them back later. Each pointer must be valid, as none is tested.
void Zor_icon_window::get_contents(int* applic, int* bitmap, const char** text, zor_node_rec** node,
                                   button_callback_t* callback, void** callback_data, user_callback_t* user_cb,
                                   zor_boolean* highlighted) const
{
    *applic = applic_index;
    *bitmap = bitmap_index;
    *text = def_str;
    *node = event_node;
    *callback = button_callback;
    *callback_data = user_data;
    *user_cb = user_callback;
    *highlighted = is_highlighted();
}

// Decides whether a press means cancel and not start. True tells the caller that the press is used
// up and that it should return *result; on false *result is untouched and the action may run.
zor_boolean Zor_icon_window::cancel_running(zor_boolean* result)
{
    Frame_event_args cancel;
    cancel.kind = Frame_event_kind::cancel;
    if (is_highlighted()) {
        // Pressing a running action's icon cancels it.
        set_highlight(false);
        dwi_post_event(cancel);
        *result = true;
        return true;
    }
    // Another icon of the group is running. The cancel is posted before this icon's own event, so
    // that the order is stop first, then start.
    if (get_highlighted_in_group() != nullptr) {
        set_highlight(false);
        dwi_post_event(cancel);
        if (event_node != nullptr) {
            Frame_event_args e;
            e.kind = Frame_event_kind::node;
            e.node = event_node;
            dwi_post_event(e);
        } else {
            mes_print("ERROR: Zor_icon_window::call_action - no event is defined for this icon.\n");
        }
        *result = event_node != nullptr;
        // The press counts as used even if this icon has no event node; *result is false in that
        // case.
        return true;
    }
    return false;
}

// An action node passed in has precedence over the icon's event node. The highlight stays on for
// the length of the call, so a press arriving meanwhile ends up in cancel_running instead of
// starting the action twice.
zor_boolean Zor_icon_window::call_action(zor_node_rec* action_node)
{
    zor_boolean result = false;
    if (cancel_running(&result))
        return result;
    set_highlight(true);
    if (action_node != nullptr) {
        result = frame_window_dialog().sub_create_action(action_node);
    } else if (event_node != nullptr) {
        // The second call is made only if the first returns false, so an event is not handled by
        // both the toolbar program and the applications.
        result = dwi_call_userdefined_icon_action(this) || dwi_call_applications_node_event(event_node);
        if (!result)
            mes_printf("ERROR: Zor_icon_window::call_action - failed to call action corresponding to event '%s'.\n",
                       node_name(event_node));
    } else {
        mes_print("ERROR: Zor_icon_window::call_action - either 'event_node' or 'action_node' must be != null.\n");
        result = true;
    }
    set_highlight(false);
    return result;
}

// Uses the same highlight protocol as call_action. It returns true once the program has been run,
// whatever the program did; result matters only in the cancel case.
zor_boolean Zor_icon_window::call_kex_action(const char* file, int argc, char** argv)
{
    zor_boolean result = false;
    if (cancel_running(&result))
        return result;
    set_highlight(true);
    fut_kex_kex(file, argc, argv);
    set_highlight(false);
    return true;
}

// The slot is found by the interface type alone, so this function and frame_install_icon_texts
// reach the same one.
Frame_icon_texts_interface& frame_icon_texts()
{
    return zor_interface_slot<Frame_icon_texts_interface>().get();
}
Frame_icon_texts_interface* frame_install_icon_texts(Frame_icon_texts_interface* texts, const char* owner)
{
    return zor_interface_slot<Frame_icon_texts_interface>().install(texts, owner);
}

// The string comes from strdup and is the caller's to free; null means no tooltip. If the
// installed texts answer with an empty string there is no tooltip, and def_str is used only when
// they do not answer.
char* Zor_icon_window::get_tooltip() const
{
    if (!is_managed() || applic_index < 0)
        return nullptr;
    std::string text;
    if (frame_icon_texts().tooltip(this, &text))
        return text.empty() ? nullptr : strdup(text.c_str());
    if (def_str == nullptr) {
        // The literal is split because two question marks and a closing parenthesis form a
        // trigraph in standards before C++17.
        mes_print("ERROR: Zor_icon_window::get_tooltip() - icon has no def_str (?" "?).\n");
        return nullptr;
    }
    return strdup(def_str);
}

zor_node_rec* Zor_icon_window::get_action_node() const
{
    if (!is_managed() || applic_index < 0)
        return nullptr;
    const char* name = frame_icon_texts().action_node_name(this);
    if (name == nullptr)
        name = "locator_table_update";
    const Zor_application* basic = dbm_find_application("basic");
    zor_node_rec* node = basic != nullptr ? dbm_find_node_by_name(appl_actions_of_application, name) : nullptr;
    // The bits above the low 14 of a node number hold the application's number, so a node of the
    // same name from another application is rejected. If basic had number 2, the numbers 32768 to
    // 49151 would pass. A non-null node implies that basic was found, so it can be dereferenced.
    return node != nullptr && (node->number >> 14) == basic->get_number() ? node : nullptr;
}

void Zor_icon_window::dump(const char* label) const
{
    mes_printf("%s  this:%lx   def_str:%s applic_index:%d bitmap_index:%d highlighted:%d init_graphic_ok:%d "
               "event_node:%s icon_group:%lx\n",
               label != nullptr ? label : "Zor_icon_window", reinterpret_cast<unsigned long>(this),
               def_str != nullptr ? def_str : "NULL", applic_index, bitmap_index, is_highlighted() ? 1 : 0,
               (state & flag_init_graphic_ok) != 0 ? 1 : 0, node_name(event_node),
               reinterpret_cast<unsigned long>(icon_group));
    if (icon_group == nullptr)
        return;
    mes_printf("icon_group: %d elements\n", zor_list_count(icon_group));
    // The listing includes this icon too, since set_icon_group stores it in the table.
    icon_group->traverse(
        [](void* datum, void*) {
            auto* w = static_cast<Zor_icon_window*>(datum);
            mes_printf("   in icon_group: %lx  %s\n", reinterpret_cast<unsigned long>(w),
                       w->get_def_str() != nullptr ? w->get_def_str() : "NULL");
        },
        nullptr);
}
