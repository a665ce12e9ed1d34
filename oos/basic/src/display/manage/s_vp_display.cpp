// Viewports on other X displays: a window of its own on the display with
// one viewport of a view in it, and the closing of everything the program
// shows on such a display.

#include "basic_display/vp_manage.h"

#include "manage/s_vp_common.h"

#include "basic_core/o_view.h"
#include "basic_core/v_view_rec.h"

#include "forms/forms_display.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame/zor_color.h"
#include "frame/zor_shell_window.h"
#include "frame/zor_viewport_window.h"
#include "runtime/mes.h"
#include "basic_schema/basic_nodes_objects.h"

#include <X11/Intrinsic.h>
#include <X11/Shell.h>
#include <X11/Xutil.h>
#include <Xm/BulletinB.h>
#include <Xm/MainW.h>
#include <Xm/Protocols.h>
#include <Xm/Xm.h>

#include <string>
#include <vector>

namespace {
// The shells made here, with their top-level windows, by display.
struct Display_window {
    // One record stands for one opened display. basic_close_display deletes the top window,
    // destroys the shell and removes the record.
    Display* display = nullptr;
    Widget shell = nullptr;
    Zor_top_level_shell_window* top = nullptr;
};

std::vector<Display_window>& display_windows()
{
    // The list is allocated and never freed, so no destructor runs on it at program exit while
    // other code might still use it.
    static auto* list = new std::vector<Display_window>;
    return *list;
}

void map_handler(Widget, XtPointer data, XEvent* event, Boolean*)
{
    // StructureNotifyMask also brings moves, resizes and unmaps, which are passed over here.
    if (event->type == MapNotify)
        static_cast<Zor_top_level_shell_window*>(data)->update_x_window();
}

// Closing the shell from the window manager closes the whole display with all viewports on it.
void window_deleted(Widget shell, XtPointer, XtPointer)
{
    basic_close_display(XtDisplay(shell));
}

// Gives an empty string instead of null, so the title can be joined without a check.
const char* model_name_of(Zor_object* view)
{
    const Basic_view* v = zor_object_cast<Basic_view>(view, &n_basic_view);
    const Zor_object* model = v != nullptr ? v->record()->model : nullptr;
    return model != nullptr && model->get_name() != nullptr ? model->get_name() : "";
}

// A shell on the display: with a PseudoColor visual of depth 8 where the
// screen is deeper and offers one.
Widget make_shell(Display* d, const char* name, Colormap* colormap)
{
    const int screen = DefaultScreen(d);
    Visual* visual = DefaultVisual(d, screen);
    *colormap = DefaultColormap(d, screen);
    // A 24-bit TrueColor screen goes through the search for an 8-bit PseudoColor visual; a screen
    // of depth 8 or less keeps its default.
    if (DefaultDepth(d, screen) > 8 && visual->c_class != PseudoColor) {
        XVisualInfo wanted{};
        wanted.screen = screen;
        wanted.depth = 8;
        wanted.c_class = PseudoColor;
        int count = 0;
        if (XVisualInfo* found = XGetVisualInfo(d, VisualScreenMask | VisualDepthMask | VisualClassMask, &wanted, &count)) {
            Visual* visual8 = count > 0 ? found[0].visual : nullptr;
            // XFree releases the array of descriptions. The Visual belongs to the display
            // connection, so the pointer taken before stays valid.
            XFree(found);
            if (visual8 != nullptr) {
                *colormap = XCreateColormap(d, RootWindow(d, screen), visual8, AllocNone);
                // Visual, colormap and depth have to be given together: X refuses a window whose
                // colormap or depth does not match its visual.
                return XtVaAppCreateShell(name, "Zor", applicationShellWidgetClass, d, XmNvisual, visual8,
                                          XmNcolormap, *colormap, XmNdepth, 8, nullptr);
            }
        }
    }
    return XtVaAppCreateShell(name, "Zor", applicationShellWidgetClass, d, nullptr);
}
}  // namespace

zor_boolean basic_open_display_window(const char* display_name, Zor_object* view)
{
    // The full test comes first, so its message appears before a connection is opened.
    if (basic_vp::refuse_when_full() || display_name == nullptr || glob_app_context == nullptr)
        return false;
    int argc = 0;
    char* argv[] = {nullptr};
    Display* d = for_open_display(glob_app_context, display_name, "zor", "Zor", nullptr, 0, &argc, argv);
    if (d == nullptr)
        return false;
    const char* title = win_get_application_title();
    const std::string name = title != nullptr && *title != 0 ? title : "zor";
    Colormap colormap = 0;
    Widget shell = make_shell(d, name.c_str(), &colormap);
    const char* model_text = mes_translate_message(nullptr, 158, MES_LABEL, "    Model : ");
    const std::string shell_title =
        name + (model_text != nullptr ? model_text : "    Model : ") + model_name_of(view) + "  ";
    const int screen = DefaultScreen(d);
    // The sizes are passed through variable arguments, where Xt reads values of XtArgVal width.
    const auto w = static_cast<XtArgVal>(DisplayWidth(d, screen)), h = static_cast<XtArgVal>(DisplayHeight(d, screen));
    XtVaSetValues(shell, XmNtitle, shell_title.c_str(), XmNiconName, name.c_str(), XmNwidth, w, XmNheight, h, nullptr);
    const Atom delete_window = XmInternAtom(d, const_cast<char*>("WM_DELETE_WINDOW"), False);
    XmAddWMProtocolCallback(shell, delete_window, window_deleted, nullptr);
    Widget main = XtVaCreateManagedWidget("add_main_widget", xmMainWindowWidgetClass, shell, nullptr);
    Widget board = XtVaCreateManagedWidget("add_win_gw", xmBulletinBoardWidgetClass, main, XmNwidth, w, XmNheight, h,
                                           XmNmarginWidth, 0, XmNmarginHeight, 0, nullptr);
    XmMainWindowSetAreas(main, nullptr, nullptr, nullptr, nullptr, board);
    // The widgets get their X windows here, before the top-level object is built on the board.
    XtRealizeWidget(shell);
    auto* top = new Zor_top_level_shell_window(board);
    // The handler must be in place before the pending events are processed below, so that the
    // first MapNotify reaches the top window.
    XtAddEventHandler(shell, StructureNotifyMask, False, map_handler, top);
    // The pointer is not kept; basic_close_display finds the table again by its display and
    // deletes it.
    new Zor_colortable(shell, colormap);
    // Recorded before the viewport is tried, because the failure path below relies on
    // basic_close_display finding the shell in the list.
    display_windows().push_back({d, shell, top});
    win_process_pending_events();
    if (!basic_create_viewport(view, top, false, {true, 0}, {true, 0}, {true, 1}, {true, 1}, nullptr, true)) {
        basic_close_display(d);
        return false;
    }
    glob_cursor_controller.init_cursor_controller_for_display(d);
    // The new display takes over the cursor routine of the main display, if that one has control
    // data.
    if (const cursor_control_data_rec* main_cursor = glob_cursor_controller.get_control_data_for_display(glob_display))
        glob_cursor_controller.set_init_cursor_routine(d, main_cursor->init_cursor_routine);
    return true;
}

// Takes things down from the inside out: viewports, top window and shell, cursor controller,
// colour table, and last the connection they all depend on. The main display is refused, since the
// program itself runs on it.
void basic_close_display(Display* d)
{
    if (d == nullptr || d == glob_display)
        return;
    for (Zor_viewport_window*& vp : glob_viewport_arr)
        if (vp != nullptr && vp->get_x_display() == d)
            delete vp;
    auto& windows = display_windows();
    for (auto it = windows.begin(); it != windows.end(); ++it) {
        if (it->display != d)
            continue;
        delete it->top;
        XtDestroyWidget(it->shell);
        windows.erase(it);
        // Erasing invalidates the iterator, so the loop has to end here.
        break;
    }
    glob_cursor_controller.remove_cursor_controller_for_display(d);
    if (Zor_colortable* table = col_find_colortable(d))
        delete table;
    // Pending events are worked off while the connection is still open.
    win_process_pending_events();
    for_close_display(d);
}

// False means that nothing was closed, because there is no viewport or display or because it is
// the main display. On true the viewport has been deleted and the caller's pointer must not be
// used again.
zor_boolean basic_close_display_of(Zor_viewport_window* viewport)
{
    Display* d = viewport != nullptr ? viewport->get_x_display() : nullptr;
    if (d == nullptr || d == glob_display)
        return false;
    basic_close_display(d);
    return true;
}
