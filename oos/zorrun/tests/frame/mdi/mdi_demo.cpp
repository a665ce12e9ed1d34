// A frame program whose viewports are MDI children of an MDI shell window
// filling the work area, for the graphical tests. Commands arrive as texts
// from other clients (started with --accept-foreign); answers on stdout:
//   "open X Y W H"   -> "opened <n> <drawing width> <drawing height>" or "refused"
//   "close N"        -> closes entry N as its close button does; "closed <n>"
//   "where N"        -> "where <n> <drawing x in shell> <y> <drawing root x> <root y>
//                        <title root x> <title root y> <minimise root x> <y>
//                        <maximise root x> <y> <menu button root x> <y>
//                        <icon root x> <y>"
//                       (the decorations' centres)
//   "state N"        -> "state <n> <minimised> <maximised> <mdi position> <x> <y> <w> <h>
//                        <drawing width> <drawing height> <title>"
//   "activate N"     -> activates and raises entry N; "activated <n> <top entry>"
//   "show N"         -> entry N shows a view of the one model, held in the
//                       file "/models/part.zor"; "shown <n> <title>"
//   "tooltip"        -> "tooltip <0|1> <text>": whether a tooltip is up
//   "look STYLE"     -> sets the look of the frames ("-" for an empty style);
//                       "look <current look> <viewports rebuilt so far>"
//   "relayout"       -> the shell computes its geometry and its children's
//                       again; "children <entry numbers in the shell's list>"
//   "count"          -> "count <viewports>"
// Events the windows post are printed as they are made:
//   "event select x1 y1 n1 x2 y2 n2", "event toggle ..."

#include "../demo_main.h"
#include "../demo_start.h"
#include "frame_mdi/zor_mdi_shell_window.h"
#include "frame_connect/frame_connect.h"

#include "frame/eve_messages.h"
#include "frame/frame_hooks.h"
#include "frame/vp_hooks.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame/zor_viewport_window.h"
#include "mdi/mdi_decor.h"

#include "forms/forms_tooltip.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <Xm/Xm.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

Zor_mdi_shell_window* shell = nullptr;

int number_of(Zor_viewport_window* w) { return w != nullptr ? w->get_vp_number() : -1; }

class Printing_events : public Frame_events_interface {
public:
    Zor_event* make_event(const Frame_event_args& e) override
    {
        if (e.kind == Frame_event_kind::select || e.kind == Frame_event_kind::toggle)
            mes_printf("event %s %g %g %d %g %g %d\n", e.kind == Frame_event_kind::select ? "select" : "toggle", e.x1,
                       e.y1, number_of(e.vp1), e.x2, e.y2, number_of(e.vp2));
        mes_flush();
        return nullptr;
    }
};

class Demo_program : public Frame_program_interface {
public:
    void shutdown() override { std::exit(0); }
};

// One model held in a file; its views are tokens, one per viewport entry.
class Demo_views : public Frame_view_interface {
public:
    zor_boolean view_evaluates(Basic_view* view) override { return view != nullptr; }
    Zor_viewport_window* view_window(Basic_view* view) override { return shown[index(view)]; }
    void view_set_window(Basic_view* view, Zor_viewport_window* window) override { shown[index(view)] = window; }
    Basic_user* view_user(Basic_view*) override { return user(); }
    Basic_user* active_user() override { return user(); }
    std::string user_name(Basic_user*) override { return "part"; }
    std::string user_file_name(Basic_user*) override { return "/models/part.zor"; }
    Basic_view* view(int n) { return reinterpret_cast<Basic_view*>(&tokens[std::size_t(n)]); }

private:
    std::size_t index(Basic_view* view) const
    {
        return static_cast<std::size_t>(reinterpret_cast<const long*>(view) - tokens.data());
    }
    Basic_user* user() { return reinterpret_cast<Basic_user*>(&model); }
    std::array<long, c_max_viewports> tokens{};
    std::array<Zor_viewport_window*, c_max_viewports> shown{};
    long model = 0;
};
Demo_views demo_views;

// Rebuilds a viewport as the basic module does: a new window in its place.
class Demo_rebuild : public Frame_mdi_rebuild_interface {
public:
    void rebuild_viewport(Zor_viewport_window* window) override
    {
        const double x = window->get_x(), y = window->get_y();
        const double w = window->get_view_width(), h = window->get_view_height();
        delete window;
        auto* vp = new Zor_viewport_window(shell, "viewport", true, nullptr, false, x, false, y, false, w, false, h);
        vp->manage(true);
        ++rebuilt;
    }
    int rebuilt = 0;
};
Demo_rebuild demo_rebuild;

Zor_viewport_window* entry(int n) { return n >= 0 && n < c_max_viewports ? glob_viewport_arr[n] : nullptr; }

void open_viewport(double x, double y, double w, double h)
{
    if (dwi_count_viewports() >= c_max_viewports) {
        mes_print("refused\n");
        return;
    }
    auto* vp = new Zor_viewport_window(shell, "viewport", true, nullptr, false, x, false, y, false, w, false, h);
    vp->manage(true);
    mes_printf("opened %d %g %g\n", vp->get_vp_number(), vp->get_view_width(), vp->get_view_height());
}

// The root position of a decoration's centre; -1 -1 when it is not built.
std::string centre_of(MDI_child* child, int index)
{
    MDI_base_decor* part = child->decoration(index);
    if (part == nullptr || part->base() == nullptr)
        return " -1 -1";
    Position rx = 0, ry = 0;
    XtTranslateCoords(part->base(), 0, 0, &rx, &ry);
    Dimension w = 0, h = 0;
    XtVaGetValues(part->base(), XtNwidth, &w, XtNheight, &h, nullptr);
    return " " + std::to_string(rx + w / 2) + " " + std::to_string(ry + h / 2);
}

class Commands : public frame_demo::Command_dialog {
protected:
    void answer(const std::string& command, std::istringstream& in) override
    {
        if (command == "open") {
            double x = 0, y = 0, w = 0, h = 0;
            in >> x >> y >> w >> h;
            open_viewport(x, y, w, h);
        } else if (command == "close") {
            int n = -1;
            in >> n;
            if (Zor_viewport_window* vp = entry(n))
                shell->closeChild(dynamic_cast<MDI_base_child*>(vp->get_child_frame()));
            mes_printf("closed %d\n", n);
        } else if (command == "where") {
            int n = -1;
            in >> n;
            if (Zor_viewport_window* vp = entry(n)) {
                Position rx = 0, ry = 0, sx = 0, sy = 0;
                XtTranslateCoords(vp->get_drawing_widget(), 0, 0, &rx, &ry);
                XtTranslateCoords(glob_app_shell, 0, 0, &sx, &sy);
                auto* child = dynamic_cast<MDI_child*>(vp->get_child_frame());
                mes_printf("where %d %d %d %d %d%s%s%s%s%s\n", n, rx - sx, ry - sy, rx, ry,
                           centre_of(child, 11).c_str(), centre_of(child, 9).c_str(), centre_of(child, 10).c_str(),
                           centre_of(child, 8).c_str(), centre_of(child, 12).c_str());
            }
        } else if (command == "state") {
            int n = -1;
            in >> n;
            if (Zor_viewport_window* vp = entry(n))
                mes_printf("state %d %d %d %d %g %g %g %g %g %g %s\n", n, vp->is_minimised() ? 1 : 0,
                           vp->is_maximised() ? 1 : 0, vp->get_mdi_position(), vp->get_x(), vp->get_y(),
                           vp->get_width(), vp->get_height(), vp->get_view_width(), vp->get_view_height(),
                           vp->get_title().c_str());
        } else if (command == "activate") {
            int n = -1;
            in >> n;
            if (Zor_viewport_window* vp = entry(n)) {
                vp->activate(true);
                mes_printf("activated %d %d\n", n, number_of(dwi_top_viewport()));
            }
        } else if (command == "show") {
            int n = -1;
            in >> n;
            if (Zor_viewport_window* vp = entry(n)) {
                vp->set_shown_object(demo_views.view(n));
                mes_printf("shown %d %s\n", n, vp->get_title().c_str());
            }
        } else if (command == "tooltip") {
            mes_printf("tooltip %d %s\n", Forms_Tooltip::is_shown() ? 1 : 0, Forms_Tooltip::get_text().c_str());
        } else if (command == "look") {
            std::string style;
            in >> style;
            Zor_mdi_shell_window::get_look_and_feel(style == "-" ? "" : style.c_str());
            mes_printf("look %s %d\n", Zor_mdi_shell_window::get_look_and_feel_name(), demo_rebuild.rebuilt);
        } else if (command == "relayout") {
            shell->update_size_and_position();
            std::string numbers;
            for (Zor_window* w = shell->get_first_child(); w != nullptr; w = w->get_next())
                numbers += " " + std::to_string(number_of(dynamic_cast<Zor_viewport_window*>(w)));
            mes_printf("children%s\n", numbers.c_str());
        } else if (command == "count") {
            mes_printf("count %d\n", dwi_count_viewports());
        }
        mes_printf("done %s\n", command.c_str());
    }
};

void create_areas(Zor_top_level_shell_window* top)
{
    shell = new Zor_mdi_shell_window(top, "viewports", false, 0, false, 0, true, 1, true, 1);
    shell->manage(true);
}

} // namespace

int main(int argc, char** argv)
{
    int initial = 0;
    Engine_program_settings settings;
    settings.application_title = "Zor MDI demo";
    settings.areas = create_areas;
    settings.own_steps = {{"the demo's events, views and MDI rebuild", Engine_step_place::interfaces, [] {
        static Printing_events events;
        frame_install_events(&events, "mdi_demo");
        frame_install_view(&demo_views, "mdi_demo");
        frame_install_mdi_rebuild(&demo_rebuild, "mdi_demo");
        frame_mdi_install();
    }}};
    if (!frame_demo::start_up(argc, argv, settings, [&](int& i) {
            if (frame_demo::int_option("--viewports", initial, i, argc, argv))
                return true;
            if (std::strcmp(argv[i], "--win") != 0)
                return false;
            Forms_MDIChild::set_look_and_feel("win");
            return true;
        }))
        return 2;
    static Demo_program program;
    static Commands commands;
    frame_install_program(&program, "mdi_demo");
    frame_install_dialog(&commands, "mdi_demo");
    win_set_main_title("viewports");
    // A Motif call of the program's own: it puts the Motif library ahead of
    // the toolkit's among the needed libraries, so that Motif's vendor shell
    // is the one in use.
    XmUpdateDisplay(glob_app_shell);
    Forms_Tooltip::init_graphics(glob_app_context, glob_app_shell);
    // A shown tooltip stays up for the longest time there is, so that what
    // closes it in a test is the test's input, not the time, on a slow run.
    Forms_Tooltip::set_second_delay(Forms_Tooltip::get_max_delay());
    for (int i = 0; i < initial; ++i)
        open_viewport(10 + 40 * i, 20 + 30 * i, 200, 120);
    frame_demo::run();
}
