// A frame program with viewports, a text line and a status line for the
// graphical tests. Commands arrive as texts from other clients (started
// with --accept-foreign); the program answers on stdout:
//   "open X Y W H"      -> "opened <n> <drawing width> <drawing height>" or "refused"
//   "close N"           -> closes entry N through its close button path; "closed <n>"
//   "resize N W H"      -> sets the child's size; the resize shows as "size <n> <w> <h>"
//   "status TEXT"       -> replaces the status text
//   "append TEXT"       -> appends to it
//   "prompt P|T"        -> shows prompt and text in the text line, in input mode
//   "progress N"        -> "progress <answer>"
//   "redraw N"          -> redraws entry N; "redrawn <n>"
//   "where N"           -> "where <n> <x in shell> <y in shell> <root x> <root y> <close x> <close y>"
//   "count"             -> "count <viewports>"
//   "close_label N"     -> "close_label <n> <label> <fits 0|1>": the close button's
//                          text and whether the button shows it whole
//   "icon H"            -> highlights the icon window or not; "icon <h> <root x> <root y>"
// The icon window "Go" answers a press with "icon pressed Go".
//   "click_then_close M N" -> queues a click at (17, 19) of M, closes N
//   "place X Y W H F"   -> lists a new view at a position with flag bits F; "placed <0|1>"
//   "arrange"           -> arranges the listed positions; "arranged <listed views>"
//   "open_listed"       -> opens the listed views' windows; "listed opened <viewports>"
// Events the windows post are printed as they are made:
//   "event select x1 y1 n1 x2 y2 n2", "event toggle ...", "event key <k> <m>",
//   "event text <t>", "event cancel" ...

#include "../demo_main.h"
#include "../demo_start.h"
#include "frame/eve_messages.h"
#include "frame/frame_hooks.h"
#include "frame/vp_hooks.h"
#include "frame/vp_positions.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame/zor_icon_window.h"
#include "frame/zor_status_window.h"
#include "frame/zor_text_window.h"
#include "frame/zor_viewport_window.h"
#include "frame_connect/frame_connect.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <Xm/Xm.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

Zor_status_window* status = nullptr;
Zor_icon_window* icon = nullptr;

void icon_pressed(Zor_icon_window* window, void*)
{
    mes_printf("icon pressed %s\n", window->get_def_str());
    mes_flush();
}

const char* kind_name(Frame_event_kind k)
{
    switch (k) {
    case Frame_event_kind::select: return "select";
    case Frame_event_kind::toggle: return "toggle";
    case Frame_event_kind::cancel: return "cancel";
    case Frame_event_kind::create: return "create";
    case Frame_event_kind::tab: return "tab";
    case Frame_event_kind::shift_tab: return "shift_tab";
    case Frame_event_kind::sel_acc: return "sel_acc";
    case Frame_event_kind::key_seq: return "key";
    case Frame_event_kind::text: return "text";
    case Frame_event_kind::temp_act: return "temp_act";
    case Frame_event_kind::node: return "node";
    }
    return "?";
}

int number_of(Zor_viewport_window* w) { return w != nullptr ? w->get_vp_number() : -1; }

class Printing_events : public Frame_events_interface {
public:
    Zor_event* make_event(const Frame_event_args& e) override
    {
        switch (e.kind) {
        case Frame_event_kind::select:
        case Frame_event_kind::toggle:
            mes_printf("event %s %g %g %d %g %g %d\n", kind_name(e.kind), e.x1, e.y1, number_of(e.vp1), e.x2, e.y2,
                       number_of(e.vp2));
            break;
        case Frame_event_kind::key_seq: mes_printf("event key %d %d\n", e.key_number, e.modifier_code); break;
        case Frame_event_kind::text: mes_printf("event text %s\n", e.text.c_str()); break;
        default: mes_printf("event %s\n", kind_name(e.kind)); break;
        }
        mes_flush();
        return nullptr;
    }
};

class Demo_program : public Frame_program_interface {
public:
    void shutdown() override
    {
        mes_print("ended\n");
        mes_flush();
        std::exit(0);
    }
};

void open_viewport(double x, double y, double w, double h)
{
    if (dwi_count_viewports() >= c_max_viewports) {
        mes_print("refused\n");
        return;
    }
    auto* vp = new Zor_viewport_window(glob_win_gw, "viewport", true, nullptr, false, x, false, y, false, w, false, h);
    vp->manage(true);
    mes_printf("opened %d %g %g\n", vp->get_vp_number(), vp->get_view_width(), vp->get_view_height());
}

// Views are tokens here; opening one makes a viewport window at its place.
class Demo_views : public Frame_view_positions_interface {
public:
    Zor_object* create_view(zor_node_rec*, Zor_object*) override { return next_view(); }
    Zor_object* create_default_view() override { return next_view(); }
    void create_viewport(Zor_shell_window* parent, Zor_object*, zor_boolean relative, zor_boolean, zor_boolean,
                         zor_boolean, zor_boolean, double x, double y, double w, double h) override
    {
        if (dwi_count_viewports() >= c_max_viewports)
            return;
        // The child geometry takes pixel values from a window placed freely.
        auto* vp = new Zor_viewport_window(parent, "viewport", !relative, nullptr, relative, x, relative, y, relative,
                                           w, relative, h);
        vp->manage(true);
    }
    Zor_object* next_view() { return reinterpret_cast<Zor_object*>(&tokens[std::size_t(made++ % 64)]); }

private:
    std::array<long, 64> tokens{};
    int made = 0;
};
Demo_views demo_views;

Zor_viewport_window* entry(int n) { return n >= 0 && n < c_max_viewports ? glob_viewport_arr[n] : nullptr; }

class Commands : public frame_demo::Command_dialog {
protected:
    void answer(const std::string& command, std::istringstream& in) override
    {
        std::string rest;
        std::getline(in, rest);
        if (!rest.empty() && rest[0] == ' ')
            rest.erase(0, 1);
        std::istringstream args(rest);
        if (command == "open") {
            double x = 0, y = 0, w = 0, h = 0;
            args >> x >> y >> w >> h;
            open_viewport(x, y, w, h);
        } else if (command == "close") {
            int n = -1;
            args >> n;
            dwi_close_viewport_request(entry(n));
            mes_printf("closed %d\n", n);
        } else if (command == "close_label") {
            int n = -1;
            args >> n;
            Zor_viewport_window* vp = entry(n);
            Widget close = vp != nullptr ? XtNameToWidget(vp->get_frame_widget(), "close") : nullptr;
            if (close != nullptr) {
                XmString label = nullptr;
                XmRenderTable fonts = nullptr;
                Dimension width = 0, shadow = 0, highlight = 0, margin = 0;
                XtVaGetValues(close, XmNlabelString, &label, XmNrenderTable, &fonts, XmNwidth, &width,
                              XmNshadowThickness, &shadow, XmNhighlightThickness, &highlight, XmNmarginWidth,
                              &margin, nullptr);
                char* text = static_cast<char*>(
                    XmStringUnparse(label, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
                const Dimension room = width - 2 * (shadow + highlight + margin);
                mes_printf("close_label %d %s %d\n", n, text != nullptr ? text : "",
                           XmStringWidth(fonts, label) <= room ? 1 : 0);
                XtFree(text);
                XmStringFree(label);
            }
        } else if (command == "resize") {
            int n = -1, w = 0, h = 0;
            args >> n >> w >> h;
            if (Zor_viewport_window* vp = entry(n))
                XtVaSetValues(vp->get_frame_widget(), XmNwidth, static_cast<XtArgVal>(w), XmNheight,
                              static_cast<XtArgVal>(h), nullptr);
        } else if (command == "size") {
            int n = -1;
            args >> n;
            if (Zor_viewport_window* vp = entry(n))
                mes_printf("size %d %g %g\n", n, vp->get_view_width(), vp->get_view_height());
        } else if (command == "where") {
            int n = -1;
            args >> n;
            if (Zor_viewport_window* vp = entry(n)) {
                Position rx = 0, ry = 0, sx = 0, sy = 0;
                XtTranslateCoords(vp->get_drawing_widget(), 0, 0, &rx, &ry);
                XtTranslateCoords(glob_app_shell, 0, 0, &sx, &sy);
                Position cx = 0, cy = 0;
                XtTranslateCoords(vp->get_frame_widget(), 0, 0, &cx, &cy);
                Dimension fw = 0;
                XtVaGetValues(vp->get_frame_widget(), XmNwidth, &fw, nullptr);
                // Drawing area in the shell, on the root, and the close button's centre on the root.
                mes_printf("where %d %d %d %d %d %d %d\n", n, rx - sx, ry - sy, rx, ry,
                           cx + fw - vp_border_width - vp_title_height / 2, cy + vp_border_width + vp_title_height / 2);
            }
        } else if (command == "click_then_close") {
            // A click on viewport M is queued, then viewport N closes before
            // the loop dispatches the click.
            int m = -1, n = -1;
            args >> m >> n;
            Zor_viewport_window* target = entry(m);
            if (target != nullptr && entry(n) != nullptr) {
                Display* d = XtDisplay(target->get_drawing_widget());
                XEvent e{};
                e.xbutton.type = ButtonPress;
                e.xbutton.display = d;
                e.xbutton.window = XtWindow(target->get_drawing_widget());
                e.xbutton.root = DefaultRootWindow(d);
                e.xbutton.x = 17;
                e.xbutton.y = 19;
                e.xbutton.button = Button1;
                e.xbutton.same_screen = True;
                e.xbutton.time = 1000000;
                XSendEvent(d, e.xbutton.window, False, ButtonPressMask, &e);
                e.xbutton.type = ButtonRelease;
                e.xbutton.time = 1000050;
                XSendEvent(d, e.xbutton.window, False, ButtonReleaseMask, &e);
                XSync(d, False);
                delete entry(n);
            }
        } else if (command == "icon") {
            // Highlights (1) or not (0) the icon; answers its position on the root.
            int on = 0;
            args >> on;
            icon->set_highlight(on != 0);
            Position rx = 0, ry = 0;
            XtTranslateCoords(icon->get_widget(), 0, 0, &rx, &ry);
            mes_printf("icon %d %d %d\n", icon->is_highlighted() ? 1 : 0, rx, ry);
        } else if (command == "place") {
            double x = 0, y = 0, w = 0, h = 0;
            int flags = 0;
            args >> x >> y >> w >> h >> flags;
            mes_printf("placed %d\n", loaded_view_positions().add(demo_views.next_view(), std::uint8_t(flags), x, y,
                                                                   w, h) ? 1 : 0);
        } else if (command == "arrange") {
            loaded_view_positions().arrange();
            mes_printf("arranged %d\n", loaded_view_positions().count());
        } else if (command == "open_listed") {
            loaded_view_positions().open_windows(glob_win_gw);
            mes_printf("listed opened %d\n", dwi_count_viewports());
        } else if (command == "count") {
            mes_printf("count %d\n", dwi_count_viewports());
        } else if (command == "status") {
            status->set_text(rest.c_str(), true);
        } else if (command == "append") {
            status->set_text(rest.c_str(), false);
        } else if (command == "prompt") {
            const auto bar = rest.find('|');
            glob_win_tw->set_text(rest.substr(0, bar).c_str(), bar == std::string::npos ? "" : rest.substr(bar + 1).c_str(),
                                  true);
        } else if (command == "progress") {
            int p = 0;
            args >> p;
            mes_printf("progress %d\n", status->show_progress(p));
        } else if (command == "redraw") {
            int n = -1;
            args >> n;
            if (Zor_viewport_window* vp = entry(n)) {
                vp->redraw();
                mes_printf("redrawn %d\n", n);
            }
        }
        mes_printf("done %s\n", command.c_str());
    }
};

void create_areas(Zor_top_level_shell_window* top)
{
    glob_win_tw = new Zor_text_window(top, "text_line", false, 0, false, 0, true, 1, false, 28);
    glob_win_tw->manage(true);
    status = new Zor_status_window(top, "status_line", false, 0, false, -28, true, 1, false, 28);
    status->manage(true);
    icon = new Zor_icon_window(top, "go_icon", false, -40, false, 40, 28, 28);
    icon->manage(true);
    icon->set_contents(0, 0, "Go", nullptr, icon_pressed, nullptr, nullptr, false);
}

} // namespace

int main(int argc, char** argv)
{
    int initial = 0;
    Engine_program_settings settings;
    settings.application_title = "Zor viewport demo";
    settings.areas = create_areas;
    settings.own_steps = {{"the demo's events and views", Engine_step_place::interfaces, [] {
        static Printing_events events;
        frame_install_events(&events, "viewport_demo");
        frame_install_view_positions(&demo_views, "viewport_demo");
    }}};
    if (!frame_demo::start_up(argc, argv, settings,
                              [&](int& i) { return frame_demo::int_option("--viewports", initial, i, argc, argv); }))
        return 2;
    static Demo_program program;
    static Commands commands;
    frame_install_program(&program, "viewport_demo");
    frame_install_dialog(&commands, "viewport_demo");
    win_set_main_title("viewports");
    for (int i = 0; i < initial; ++i)
        open_viewport(10 + 30 * i, 40 + 20 * i, 200, 120);
    frame_demo::run();
}
