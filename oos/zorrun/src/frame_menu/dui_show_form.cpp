// The modal display of the standard forms: a local event loop that runs
// until the form's own callback sets the caller's stop flag, one of the
// program's own messages arrives or the window manager closes the form.
#include "frame_menu/dui_menu.h"

#include "frame/eve_messages.h"
#include "frame/win_events.h"
#include "frame/zor_shell_window.h"

#include "forms/forms_events.h"
#include "forms/forms_tooltip.h"

#include "dialog/dia_value.h"
#include "kex/kex_error.h"

#include <Xm/DialogS.h>
#include <Xm/Xm.h>

namespace {

// The form's own shell: its parent when that is a shell.
Widget own_shell_of(Widget form)
{
    Widget parent = XtParent(form);
    return parent != nullptr && XtIsShell(parent) ? parent : nullptr;
}

// Draws the software cursor where the pointer is, in every top-level
// shell whose window under the pointer shows it.
void show_software_cursors()
{
    for (Zor_window* top = glob_top_level_window_list; top != nullptr; top = top->get_next()) {
        Zor_window* found = nullptr;
        int px = 0, py = 0;
        if (top->query_pointer(&found, &px, &py) && found != nullptr && found->has_own_cursor())
            glob_cursor_controller.move_cursor(found, px, py);
    }
}

void remove_software_cursors()
{
    for (Zor_window* top = glob_top_level_window_list; top != nullptr; top = top->get_next())
        if (Display* display = top->get_x_display()) {
            glob_cursor_controller.remove_cursor(display);
            XFlush(display);
        }
}

void form_gone(Widget, XtPointer flag, XtPointer) { *static_cast<bool*>(flag) = true; }

bool is_close_request(const XEvent& event, Widget shell, Atom delete_window, Atom protocols)
{
    return shell != nullptr && XtIsRealized(shell) &&
           (event.xclient.message_type == delete_window || event.xclient.message_type == protocols) &&
           event.xclient.window == XtWindow(shell);
}

} // namespace

zor_boolean dui_show_form(Widget form, unsigned char* stop, int x, int y)
{
    if (form == nullptr || stop == nullptr)
        return false;
    Widget shell = own_shell_of(form);
    Display* display = XtDisplay(form);
    const Atom delete_window = shell != nullptr ? XInternAtom(display, "WM_DELETE_WINDOW", False) : 0;
    const Atom protocols = shell != nullptr ? XInternAtom(display, "WM_PROTOCOLS", False) : 0;
    kex_clear_error_queue();
    dia_position_form(form, x, y);
    XtManageChild(form);
    if (shell != nullptr && !XtIsSubclass(shell, xmDialogShellWidgetClass))
        XtPopup(shell, XtGrabNone);
    show_software_cursors();

    // A callback may destroy the form (its close action, for one): from
    // then on it is not touched again.
    bool gone = false;
    XtAddCallback(form, XtNdestroyCallback, form_gone, &gone);
    XtAppContext context = XtWidgetToApplicationContext(form);
    XEvent event{};
    bool ended_by_message = false;
    bool closed = false;
    *stop = 0;
    while (*stop == 0 && !gone) {
        XtAppNextEvent(context, &event);
        for_store_cursor_position(&event);
        Forms_Tooltip::pick_and_show_tooltip(&event);
        if (event.type == ClientMessage && eve_receive_message(event.xclient, nullptr, /*peek=*/true)) {
            // The main loop takes the message: it stays undispatched.
            ended_by_message = true;
            break;
        }
        const bool close = event.type == ClientMessage && is_close_request(event, shell, delete_window, protocols);
        XtDispatchEvent(&event);
        if (event.type == ClientMessage) {
            // A piece before a text's end: kept for the main loop.
            Zor_event* unused = nullptr;
            eve_receive_message(event.xclient, &unused);
        }
        if (close) {
            // The close action has run; handing the request to the main
            // loop as well would run it a second time.
            closed = true;
            break;
        }
    }
    remove_software_cursors();
    if (!gone)
        XtRemoveCallback(form, XtNdestroyCallback, form_gone, &gone);
    if (!closed && !ended_by_message && !gone)
        return true;
    if (!gone) {
        if (XtIsManaged(form))
            XtUnmanageChild(form);
        XmUpdateDisplay(form);
    }
    if (ended_by_message)
        XPutBackEvent(display, &event);
    return false;
}
