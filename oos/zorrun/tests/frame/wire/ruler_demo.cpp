// The main window's rulers bound to the basic module's icon and event
// nodes, started as the program starts, with the dialog manager's main loop
// running, for the graphical tests. "--user-ruler" shows the second ruler
// with the demo's action group "points" as the active user ruler. The
// dialog logs every event it fetches (a line with the event node's name,
// " **** Rejected" added for one outside its mask). Commands arrive as texts
// from other clients (--accept-foreign); the answers go to stdout:
//   "icon NAME"     -> "icon NAME <root x> <root y> <w> <h>" of a ruler icon
//   "cell N"        -> "cell N <root x> <root y>" of the user ruler's cell N
//   "window NAME"   -> "window NAME <X window id>" of an area
//   "bindings"      -> "binding <widget> <applic> <bitmap> <text> <event> <in mask 0|1> <grouped 0|1>"
//                      for every created ruler icon, then "bindings done"
//   "highlight NAME"-> highlights the ruler icon: "highlighted NAME"
//   "in_group NAME" -> "in_group NAME <the highlighted icon of its group, or none>"
//   "press NAME"    -> the icon runs as an action icon does (call_action): "pressed NAME"
//   "shown NAME"    -> "shown NAME <highlighted 0|1> <event node of a click>"
//   "count"         -> "count <objects of the model>"
//   "icon_timer"    -> starts the icon tooltip's timer: "timer <running 0|1>"
//   "timer"         -> "timer <running 0|1>"

#include "../demo_main.h"
#include "../demo_start.h"
#include "ruler_points.h"
#include "frame_wire/frame_session.h"
#include "frame_connect/frame_connect.h"

#include "frame_main/dui_layout.h"
#include "frame_main/dui_ruler_data.h"
#include "frame_main/dui_tooltips.h"
#include "frame/eve_messages.h"
#include "frame/frame_hooks.h"
#include "frame/vp_hooks.h"
#include "frame/bro_columns.h"
#include "frame/ima_icon_cache.h"
#include "frame/ima_props.h"
#include "frame/win_startup.h"
#include "frame/zor_column_window.h"
#include "frame/zor_icon_window.h"
#include "frame/zor_status_window.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_create_menu.h"
#include "dialog/dia_events.h"
#include "dialog_run/dia_run.h"
#include "dialog/dia_state.h"
#include "forms/forms_tooltip.h"
#include "raster/zor_bitmap.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

class Demo_settings : public Frame_main_settings_interface {
public:
    zor_boolean ruler_on() override { return true; }
    zor_boolean ruler2_on() override { return user_ruler; }
    bool user_ruler = false;
};
Demo_settings settings;

using Demo_program = frame_demo::Ending_program;

const char* text_or_none(const char* text) { return text != nullptr ? text : "none"; }

void print_root_position(const char* what, const std::string& name, Widget widget, int x, int y)
{
    Position rx = 0, ry = 0;
    XtTranslateCoords(widget, static_cast<Position>(x), static_cast<Position>(y), &rx, &ry);
    mes_printf("%s %s %d %d", what, name.c_str(), rx, ry);
}

class Commands : public Frame_dialog_interface {
public:
    zor_boolean translate_message(const char* text, Zor_event**, zor_boolean) override
    {
        std::istringstream in(text);
        std::string command, name;
        in >> command >> name;
        Zor_icon_window* icon = dui_ruler_icon(name.c_str());
        if (command == "icon") {
            if (icon != nullptr && icon->get_widget() != nullptr) {
                print_root_position("icon", name, icon->get_widget(), 0, 0);
                mes_printf(" %g %g\n", icon->get_width(), icon->get_height());
            } else {
                mes_printf("icon %s none\n", name.c_str());
            }
        } else if (command == "cell") {
            int px = 0, py = 0;
            glob_win_m3c->cell_position(std::atoi(name.c_str()), &px, &py);
            print_root_position("cell", name, glob_win_m3c->get_widget(), px, py);
            mes_print("\n");
        } else if (command == "window") {
            Zor_window* area = name == "win_m2" ? static_cast<Zor_window*>(glob_win_m2) : glob_win_m3;
            mes_printf("window %s %lu\n", name.c_str(), static_cast<unsigned long>(XtWindow(area->get_widget())));
        } else if (command == "bindings") {
            for (int i = 0; i < dui_ruler_icon_count; ++i) {
                Zor_icon_window* w = dui_ruler_icons[i];
                if (w == nullptr)
                    continue;
                mes_printf("binding %s %d %d %s %s %d %d\n", dui_ruler_icon_defs[i].widget_name,
                           w->get_applic_index(), w->get_bitmap_index(), text_or_none(w->get_def_str()),
                           w->get_ev_node() != nullptr ? text_or_none(w->get_ev_node()->name) : "none",
                           dia_node_in_input_mask(w->get_ev_node()) ? 1 : 0,
                           w->get_icon_group() == &dui_radio_buttons() ? 1 : 0);
            }
            mes_print("bindings done\n");
        } else if (command == "highlight" && icon != nullptr) {
            icon->set_highlight(true);
            mes_printf("highlighted %s\n", name.c_str());
        } else if (command == "shown" && icon != nullptr) {
            mes_printf("shown %s %d %s\n", name.c_str(), icon->is_highlighted() ? 1 : 0,
                       icon->get_ev_node() != nullptr ? text_or_none(icon->get_ev_node()->name) : "none");
        } else if (command == "in_group" && icon != nullptr) {
            Zor_icon_window* h = icon->get_highlighted_in_group();
            mes_printf("in_group %s %s\n", name.c_str(), h != nullptr && h->get_widget() != nullptr ? XtName(h->get_widget()) : "none");
        } else if (command == "press" && icon != nullptr) {
            // Posted after this message is answered, so the order in the
            // log is the order of the posting.
            mes_printf("pressed %s\n", name.c_str());
            icon->call_action(nullptr);
        } else if (command == "count") {
            mes_printf("count %u\n", dbm_get_active_basket()->object_count());
        } else if (command == "icon_timer") {
            tooltip_start_icon_timer();
            mes_printf("timer %d\n", tooltip_icon_timer_running() ? 1 : 0);
        } else if (command == "timer") {
            mes_printf("timer %d\n", tooltip_icon_timer_running() ? 1 : 0);
        }
        mes_flush();
        return true;
    }
};

// A picture for each ruler entry's icon node in the basic module's cache,
// at the node's own index (the module ships no pictures yet): a frame and a
// mark that moves with the entry, so that the icons differ.
void store_ruler_icons()
{
    const int w = ima_props.get_icon_width(), h = ima_props.get_icon_height();
    for (int i = 0; i < dui_ruler_icon_count; ++i) {
        const zor_node_rec* node = bro_marker_node(dui_ruler_icon_defs[i].icon_node);
        if (node == nullptr || node->bitmap_index <= 0)
            continue;
        Zor_bitmap icon(w, h, 8, 0, nullptr);
        icon.r[0] = icon.g[0] = icon.b[0] = 255;
        icon.r[1] = static_cast<uint8_t>(40 * (i % 6));
        icon.g[1] = static_cast<uint8_t>(20 * (i % 8));
        icon.b[1] = 160;
        icon.draw_line_pixels(2, 2, w - 3, 2, 1);
        icon.draw_line_pixels(2, h - 3, w - 3, h - 3, 1);
        const int x = 3 + i % (w - 6);
        icon.draw_line_pixels(x, 3, x, h - 4, 1);
        if (!Zor_icon_cache::set_icon(&icon, node->applic_index, node->bitmap_index, true))
            mes_printf("no icon stored for %s\n", node->name);
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Engine_program_settings start;
    start.application_title = "Zor ruler demo";
    start.areas = dui_create_areas;
    start.fallbacks = dui_create_fallbacks;
    start.own_steps = {
        {"the user ruler's application", Engine_step_place::applications, ruler_register_points},
        {"the demo's rulers", Engine_step_place::interfaces,
         [] { frame_install_main_settings(&settings, "ruler_demo"); }},
    };
    Forms_Tooltip::set_engine_timing(true);
    if (!frame_demo::start_up(argc, argv, start, [&](int& i) {
            if (std::strcmp(argv[i], "--user-ruler") != 0)
                return false;
            settings.user_ruler = true;
            return true;
        }))
        return 2;
    static Demo_program program;
    frame_install_program(&program, "ruler_demo");
    static Commands commands;
    frame_install_dialog(&commands, "ruler_demo");
    store_ruler_icons();
    if (settings.user_ruler)
        stat_last_active_user_ruler = ruler_points_group();
    glob_win_iw->set_text("Ready", true);
    dia_set_gui_ready(true);
    dia_set_log_event(true);
    mes_print("ready\n");
    mes_flush();
    dia_main_loop();
    return 0;
}
