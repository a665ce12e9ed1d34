// The main window's rulers bound to the test schema's icon and event nodes,
// with the dialog manager's main loop running, for the graphical tests.
// "--user-ruler" shows the second ruler with the action group "points" as
// the active user ruler. The dialog logs every event it fetches (a line
// with the event node's name, " **** Rejected" added for one outside its
// mask). Commands arrive as texts from other clients (--accept-foreign);
// the answers go to stdout:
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
#include "../../dialog/dia_test_events.h"
#include "frame_wire/frame_session.h"
#include "frame_connect/frame_connect.h"

#include "geo_schema.h"

#include "frame_main/dui_layout.h"
#include "frame_main/dui_ruler_data.h"
#include "frame_main/dui_tooltips.h"
#include "frame/eve_messages.h"
#include "frame/frame_hooks.h"
#include "frame/vp_hooks.h"
#include "frame/ima_icon_cache.h"
#include "frame/ima_props.h"
#include "frame/win_startup.h"
#include "frame/zor_column_window.h"
#include "frame/zor_icon_window.h"
#include "frame/zor_status_window.h"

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

// The basic module's framework events of the windows: here the cancel and
// the node events that icon windows post.
class Window_events : public Frame_events_interface {
public:
    Zor_event* make_event(const Frame_event_args& e) override
    {
        if (e.kind == Frame_event_kind::cancel)
            return dbm_new_event(dia_event_node("cancel_event"));
        if (e.kind == Frame_event_kind::node && e.node != nullptr)
            return dbm_new_event(e.node);
        return nullptr;
    }
};

Zor_object* model = nullptr;

// The temporary dialog as the basic module's temp_event runs it.
class Temp_dialog_event : public Zor_event {
public:
    using Zor_event::Zor_event;
    void EXECUTE() override { dia_temporary_dialog(); }
};
zor_node_rec* temp_event_node = nullptr;
Zor_event* make_temp_dialog_event() { return new Temp_dialog_event(temp_event_node); }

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
            mes_printf("count %u\n", model->get_user_rec()->object_count());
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

// One icon per ruler entry in the basic cache, at the index its icon node
// names: a frame and a mark that moves with the index, so that the icons
// differ.
void store_ruler_icons()
{
    const int w = ima_props.get_icon_width(), h = ima_props.get_icon_height();
    for (std::size_t i = 0; i < geo_ruler_icon_names().size(); ++i) {
        Zor_bitmap icon(w, h, 8, 0, nullptr);
        icon.r[0] = icon.g[0] = icon.b[0] = 255;
        icon.r[1] = static_cast<uint8_t>(40 * (i % 6));
        icon.g[1] = static_cast<uint8_t>(20 * (i % 8));
        icon.b[1] = 160;
        icon.draw_line_pixels(2, 2, w - 3, 2, 1);
        icon.draw_line_pixels(2, h - 3, w - 3, h - 3, 1);
        const int x = 3 + static_cast<int>(i % static_cast<std::size_t>(w - 6));
        icon.draw_line_pixels(x, 3, x, h - 4, 1);
        int16_t index = 0;
        Zor_icon_cache::store_icon(&icon, 0, &index);
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    frame_demo::read_args(argc, argv, [&](int& i) {
        if (std::strcmp(argv[i], "--user-ruler") != 0)
            return false;
        settings.user_ruler = true;
        return true;
    });
    model = geo_new_model("m");
    temp_event_node = geo().basic_event("temp_event");
    // Its own maker, keeping the node's event id (its bit of the input mask).
    dbm_event_spec(temp_event_node)->make_inst = make_temp_dialog_event;
    dbm_node_set_attribute(temp_event_node, att_event_passive, false);
    static Item_event_data items;
    dia_install_event_data(&items, "ruler_demo");
    static Window_events window_events;
    frame_install_events(&window_events, "ruler_demo");
    static Demo_program program;
    frame_install_program(&program, "ruler_demo");
    frame_install_main_settings(&settings, "ruler_demo");
    Forms_Tooltip::set_engine_timing(true);
    win_set_application_title("Zor ruler demo");
    frame_connect_model();
    if (!win_open_display_and_main_window(nullptr, dui_create_areas, dui_create_fallbacks))
        return 2;
    if (!frame_connect_session())
        return 3;
    static Commands commands;
    frame_install_dialog(&commands, "ruler_demo");
    store_ruler_icons();
    if (settings.user_ruler)
        stat_last_active_user_ruler = geo().g_points;
    glob_win_iw->set_text("Ready", true);
    dia_set_gui_ready(true);
    dia_set_log_event(true);
    mes_print("ready\n");
    mes_flush();
    dia_main_loop();
    return 0;
}
