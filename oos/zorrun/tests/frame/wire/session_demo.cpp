// An interactive program in small: the main window, connected through the
// start-up wiring, with one viewport in the work window's MDI frame that
// holds two objects, and the dialog manager asking for objects in the edit
// mode. Commands arrive as texts from other clients (--accept-foreign);
// the answers go to stdout:
//   "where_viewport"  -> "viewport <root x> <root y>" of the drawing area
//   "tooltip"         -> "tooltip <shown 0|1> <text, line feeds as \n>"
//   "status"          -> "status <text of the status line>"
//   "icons"           -> draws the test icon four ways into a window of its
//                        own: "icons <window id>"
//   "create_mode"     -> the dialog leaves the edit mode: "mode 0"
//   "close_viewport"  -> destroys the viewport: "closed"
//   "interfaces"      -> "interface <name> <owner>" for each installed one,
//                        then "interfaces done"
//   "kex PROGRAM"     -> runs the rest of the text as a KEX program (its
//                        output goes to stdout): "kex done <status>"; the
//                        program stays loaded, as a menu program does, so
//                        that the forms it leaves open call its procedures
// The strategy prints "state <object> highlight|normal" for every change.

#include "../demo_main.h"
#include "../demo_start.h"
#include "engine_start/engine_start.h"
#include "frame_wire/frame_session.h"
#include "frame_connect/frame_connect.h"

#include "frame_main/dui_layout.h"
#include "frame_main/dui_tooltips.h"
#include "frame/eve_messages.h"
#include "frame/frame_hooks.h"
#include "frame/g_strategy.h"
#include "frame/ima_icon_cache.h"
#include "frame/ima_props.h"
#include "frame/vp_hooks.h"
#include "frame/vp_tooltip_hooks.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame/zor_color.h"
#include "frame/zor_status_window.h"
#include "frame/zor_viewport_window.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_value.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dialog/dia_state.h"
#include "dialog_run/dia_run.h"
#include "pcl/pcl_startup.h"
#include "forms/forms_tooltip.h"
#include "kex/kex_program.h"
#include "pcl/pcl.h"
#include "raster/zor_bitmap.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "runtime/zor_interfaces.h"

#include <Xm/Xm.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

zor_node_rec point_type;
Zor_object_node_spec point_spec{nullptr};
Zor_basket_rec model;
Zor_object* object_a = nullptr;
Zor_object* object_b = nullptr;

// Objects' areas in drawing-area pixels: A left, B right, both in the middle.
struct Area {
    double x1, y1, x2, y2;
};
const Area area_a{20, 20, 120, 120};
const Area area_b{80, 20, 180, 120};

bool inside(const Area& a, double x, double y) { return x >= a.x1 && x < a.x2 && y >= a.y1 && y < a.y2; }

class Demo_view : public Frame_view_interface {
public:
    void pick(zor_node_rec*, zor_node_list_rec*, const zor_pick_coord& at, Zor_group_rec* group) override
    {
        if (inside(area_a, at.pick_vpc.x, at.pick_vpc.y))
            group->store_object(object_a);
        if (inside(area_b, at.pick_vpc.x, at.pick_vpc.y))
            group->store_object(object_b);
    }
};

// The answers and the strategy's lines are for the test that drives the
// demo, not for its user: they go to standard output past the sinks in
// force, so that the status line's echo of what the program prints does
// not show them (the "status" answer would read the answer before it).
void reply(const char* format, ...) __attribute__((format(printf, 1, 2)));
void reply(const char* format, ...)
{
    char line[1024];
    std::va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n > 0)
        mes_stdout_sink().write(line, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof line - 1));
    mes_stdout_sink().flush();
}

class Printing_strategy : public Zor_graphical_strategy {
public:
    zor_boolean STATE_CHANGE(Zor_object* o, uint32_t state, void**) override
    {
        reply("state %s %s\n", o->get_name() != nullptr ? o->get_name() : "?",
              (state & 2u) != 0 ? "highlight" : "normal");
        return true;
    }
};

// A viewport type whose objects have tooltips.
class Tooltip_viewport : public Zor_viewport_window {
public:
    using Zor_viewport_window::Zor_viewport_window;
    zor_boolean is_special_window(void* node, zor_boolean) override { return node == dwi_has_tooltip_node(); }
};

using Demo_program = frame_demo::Ending_program;

Tooltip_viewport* viewport = nullptr;
Window icon_window = 0;
std::vector<std::unique_ptr<Kex_program_area>> programs;

std::string one_line(std::string text)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

unsigned long colour(Display* d, int r, int g, int b)
{
    Zor_colortable* table = col_find_colortable(d);
    return table != nullptr ? col_translate_pixel(table->get_x_pixel(r, g, b)) : BlackPixel(d, DefaultScreen(d));
}

// A 24 x 24 icon: a black diagonal cross and a blue square on its white
// background (index 0).
Zor_icon& test_icon()
{
    static Zor_icon icon;
    if (!icon.valid()) {
        auto* bitmap = new Zor_bitmap;
        bitmap->set(24, 24, 8, 0, nullptr);
        bitmap->r[0] = bitmap->g[0] = bitmap->b[0] = 255;
        bitmap->r[1] = bitmap->g[1] = bitmap->b[1] = 0;
        bitmap->r[2] = 0;
        bitmap->g[2] = 0;
        bitmap->b[2] = 200;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const bool cross = std::abs(x - y) <= 2 || std::abs(x + y - 23) <= 2;
                const bool square = x >= 15 && y >= 2 && x < 22 && y < 9;
                bitmap->pic[std::size_t(y * 24 + x)] = cross ? 1 : square ? 2 : 0;
            }
        icon.init(bitmap, 0, 1, nullptr, false);
    }
    return icon;
}

// Four cells of 52 x 52 on green: black and white masked (the green shows
// around the cross), black and white, colour merged (green around the
// pictures), colour on the highlight colour.
void draw_icons()
{
    Display* d = XtDisplay(glob_app_shell);
    if (icon_window == 0) {
        icon_window = XCreateSimpleWindow(d, XtWindow(glob_app_shell), 300, 200, 240, 64, 0, 0,
                                          colour(d, 0, 160, 0));
        XMapRaised(d, icon_window);
        XSync(d, False);
    }
    XClearWindow(d, icon_window);
    Zor_icon& icon = test_icon();
    const bool drawn = icon.draw(d, icon_window, 4, 4, 48, 48, false, false, true, true) &&
                       icon.draw(d, icon_window, 62, 4, 48, 48, false, false, true, false) &&
                       icon.draw(d, icon_window, 120, 4, 48, 48, false, true, false, false) &&
                       icon.draw(d, icon_window, 178, 4, 48, 48, true, false, false, false);
    XSync(d, False);
    reply("icons %lu %d\n", static_cast<unsigned long>(icon_window), drawn ? 1 : 0);
}

class Commands : public frame_demo::Command_dialog {
protected:
    void answer(const std::string& command, std::istringstream& in) override
    {
        if (command == "where_viewport") {
            Position rx = 0, ry = 0;
            XtTranslateCoords(viewport->get_drawing_widget(), 0, 0, &rx, &ry);
            reply("viewport %d %d\n", rx, ry);
        } else if (command == "tooltip") {
            reply("tooltip %d %s\n", Forms_Tooltip::is_shown() ? 1 : 0, one_line(Forms_Tooltip::get_text()).c_str());
        } else if (command == "status") {
            std::unique_ptr<char, decltype(&std::free)> label(glob_win_iw->get_label_text(), &std::free);
            reply("status %s\n", label != nullptr ? label.get() : "");
        } else if (command == "icons") {
            draw_icons();
        } else if (command == "interfaces") {
            for (const Zor_installed_interface& i : zor_installed_interfaces())
                reply("interface %s|%s\n", i.name.c_str(), i.owner.c_str());
            reply("interfaces done\n");
        } else if (command == "kex") {
            std::string program;
            std::getline(in, program, '\0');
            auto& area = *programs.emplace_back(std::make_unique<Kex_program_area>());
            const int status = area.load_text(program.c_str()) == 0 ? area.execute() : -2;
            reply("kex done %d\n", status);
        } else if (command == "close_viewport") {
            delete viewport;
            viewport = nullptr;
            reply("closed\n");
        } else if (command == "create_mode") {
            dia_state().mode = dia_create_mode;
            reply("mode 0\n");
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    Forms_Tooltip::set_engine_timing(true);
    Engine_program_settings settings;
    settings.application_title = "Zor session demo";
    settings.areas = dui_create_areas;
    settings.fallbacks = dui_create_fallbacks;
    if (!frame_demo::start_up(argc, argv, settings))
        return 2;
    static Demo_program program;
    static Demo_view view;
    frame_install_program(&program, "session_demo");
    frame_install_view(&view, "session_demo");
    // The commands come through the dialog manager's own slot for other
    // clients' texts.
    static Commands commands;
    frame_install_dialog(&commands, "session_demo");
    win_set_main_title("session");

    point_type.name = "point";
    point_type.typ = appl_objects_of_application;
    point_type.codeset = att_object_drawable;
    point_type.special = &point_spec;
    object_a = new Zor_object(&model, &point_type, nullptr, 0, nullptr, &point_type);
    object_a->set_name("A", false);
    object_b = new Zor_object(&model, &point_type, nullptr, 0, nullptr, &point_type);
    object_b->set_name("B", false);
    gra_set_strategy(new Printing_strategy);

    viewport = new Tooltip_viewport(glob_win_ww, "viewport", true, nullptr, false, 20, false, 20, false, 300, false,
                                    200);
    viewport->manage(true);
    // The edit dialog asks for a point.
    dia_set_gui_ready(true);
    dia_state().mode = dia_edit_mode;
    dia_state().object_node = &point_type;
    glob_win_iw->set_text("Ready", true);
    // The start-up check of an interactive program, as the run makes it.
    dia_report_missing_interfaces();
    frame_demo::run();
}
