// A small frame program for the graphical tests and the start-up timing:
// the main shell with a Motif menu bar and two coloured areas in the work
// area. It reports on stdout what the tests check:
//   "visual <class> <depth>"   after the start-up
//   "text <restricted> <text>"  for every text message translated
//   "event <n>"                 for every framework event the loop returns
//   "closed"                    at the window manager's close
//   "crash routines ran"        on the fatal path
// Options: -geometry WxH, --quit-after-map (ends once mapped), --accept-foreign.

#include "demo_start.h"
#include "frame/eve_messages.h"
#include "frame/frame_hooks.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame/zor_color.h"
#include "frame_connect/frame_connect.h"

#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <Xm/CascadeB.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Xm.h>

#include <cstdlib>
#include <cstring>

namespace {

class Demo_program : public Frame_program_interface {
public:
    void shutdown() override
    {
        mes_print("closed\n");
        mes_flush();
        std::exit(0);
    }
};

class Demo_dialog : public Frame_dialog_interface {
public:
    zor_boolean translate_message(const char* text, Zor_event**, zor_boolean restricted) override
    {
        mes_printf("text %d %s\n", restricted ? 1 : 0, text);
        mes_flush();
        return true;
    }
};

// The program's own crash routines run after the line.
class Demo_crash : public Fau_crash_interface {
public:
    void on_signal(int signal_number) override
    {
        if (previous != nullptr)
            previous->on_signal(signal_number);
    }
    void crash_action() override
    {
        mes_print("crash routines ran\n");
        mes_flush();
        if (previous != nullptr)
            previous->crash_action();
    }
    Fau_crash_interface* previous = nullptr;
};

void quit_activated(Widget, XtPointer, XtPointer) { frame_program().shutdown(); }

Widget build_menu_bar(Widget main_window)
{
    Widget bar = XmCreateMenuBar(main_window, const_cast<char*>("menu_bar"), nullptr, 0);
    Widget file_menu = XmCreatePulldownMenu(bar, const_cast<char*>("file_menu"), nullptr, 0);
    Widget quit = XtVaCreateManagedWidget("Quit", xmPushButtonWidgetClass, file_menu, nullptr);
    XtAddCallback(quit, XmNactivateCallback, quit_activated, nullptr);
    XtVaCreateManagedWidget("File", xmCascadeButtonWidgetClass, bar, XmNsubMenuId, file_menu, nullptr);
    XtVaCreateManagedWidget("Edit", xmCascadeButtonWidgetClass, bar, nullptr);
    XtVaCreateManagedWidget("Help", xmCascadeButtonWidgetClass, bar, nullptr);
    XtManageChild(bar);
    return bar;
}

// Two areas in numbered colours: the left third blue, the bottom band of
// the rest yellow; their size follows the work area.
void create_areas(Zor_top_level_shell_window* top)
{
    Zor_colortable* table = col_find_colortable(glob_display);
    const struct {
        const char* name;
        double x, y, w, h;
        std::uint32_t colour;
    } areas[] = {
        {"left_area", 0, 0, 1.0 / 3, 1, Zor_color(0, 0, 128).get_rgb()},
        {"bottom_area", 1.0 / 3, 0.75, 2.0 / 3, 0.25, Zor_color(255, 255, 0).get_rgb()},
    };
    for (const auto& a : areas) {
        auto* area = new Zor_shell_window(top, a.name, true, a.x, true, a.y, true, a.w, true, a.h);
        XtVaSetValues(area->get_widget(), XmNbackground,
                      static_cast<XtArgVal>(col_translate_pixel(table->get_x_pixel(a.colour))), nullptr);
        area->manage(true);
    }
}

} // namespace

int main(int argc, char** argv)
{
    bool quit_after_map = false;
    Engine_program_settings settings;
    settings.application_title = "Zor frame demo";
    settings.menu_bar = build_menu_bar;
    settings.areas = create_areas;
    if (!frame_demo::start_up(argc, argv, settings, [&](int& i) {
            return std::strcmp(argv[i], "--quit-after-map") == 0 && (quit_after_map = true);
        }))
        return 2;
    static Demo_program program;
    static Demo_dialog dialog;
    static Demo_crash crash;
    frame_install_program(&program, "frame_demo");
    frame_install_dialog(&dialog, "frame_demo");
    crash.previous = fau_install_crash(&crash, "frame_demo");
    win_set_main_title("demo.zor");
    Visual* visual = nullptr;
    int depth = 0;
    XtVaGetValues(glob_app_shell, XmNvisual, &visual, XmNdepth, &depth, nullptr);
    if (visual == nullptr)
        visual = DefaultVisual(glob_display, DefaultScreen(glob_display));
    mes_printf("visual %s %d\n", visual->c_class == PseudoColor ? "PseudoColor" : "TrueColor", depth);
    mes_flush();
    if (quit_after_map) {
        // The watcher sees the map; a last round trip makes sure it was sent.
        XSync(glob_display, False);
        return 0;
    }
    for (int n = 1;; ++n) {
        Zor_event* slot = nullptr;
        win_main_event_loop(&slot);
        mes_printf("event %d\n", n);
        mes_flush();
    }
}
