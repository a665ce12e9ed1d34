// An interactive session in small on the test schema: the main window with
// its column windows and text line, connected through the start-up wiring,
// and the dialog manager's main loop in the create mode. The tests click
// the menus' cells and type into the text line; a few commands arrive as
// texts from other clients (--accept-foreign), the rest goes on to the
// dialog manager's own translation. Answers go to stdout:
//   "where_cell <node name>" -> "cell <root x> <root y>" (the centre of the
//                               first cell that shows the node) or "cell none"
//   "mode"                   -> "mode <n>"
//   "stop"                   -> the stop event ends the main loop
//   "where_object <name>"    -> "object <root x> <root y>" (where the point of
//                               that name, or "#n": the n-th point, lies in
//                               the viewport) or "object none"
//   "where_icon <widget name>" -> "icon <root x> <root y>" (the centre of a
//                               ruler icon, "win_ed" for the edit mode) or
//                               "icon none"
//   "dump"                   -> the model now, between "=== dump ===" and
//                               "=== dump end ==="
//   "where_title <n>"        -> "title <root x> <root y>" (the centre of the
//                               dialog's title window n)
//   "where_popup <entry>"    -> "popup <root x> <root y>" (the centre of the
//                               entry of the viewport's popup menu while it
//                               is shown) or "popup none"
//   "where_view <x> <y>"     -> "view <root x> <root y>" of a position in
//                               the viewport's drawing area, or "view none"
//   "highlighted"            -> "highlighted <n>": objects shown highlighted
//   "close_model"            -> frees the model; "closed" (the dump then
//                               shows "(closed)")
// Options besides the frame's: "-log_event", "-protocol <journal file>",
// "-viewport" (a viewport on the model, where points can be picked),
// "-kex <expression>" (evaluated once the journal is open, so that what it
// makes is journalled);
// at the end the model is dumped between "=== model ===" and "=== end ===".

#include "../../frame/demo_main.h"
#include "../dia_test_events.h"
#include "geo_schema.h"
#include "session_stand_ins.h"

#include "frame_wire/frame_session.h"
#include "frame_connect/frame_connect.h"

#include "dbm/dbm_journal.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_events.h"
#include "dialog_run/dia_run.h"
#include "dialog/dia_state.h"
#include "dialog/dia_windows.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "frame_main/dui_layout.h"
#include "frame/zor_icon_window.h"
#include "frame/eve_messages.h"
#include "frame/frame_hooks.h"
#include "frame/vp_hooks.h"
#include "frame/zor_column_window.h"
#include "runtime/mes_print.h"

#include <Xm/Xm.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

// The cell's centre on the screen, when a column window shows the node.
bool cell_of(const std::string& name, Position* x, Position* y)
{
    for (int column = dia_column_groups; column <= dia_column_values; ++column) {
        Zor_column_window* window = dia_column_window(column);
        if (window == nullptr || window->get_widget() == nullptr)
            continue;
        for (int pos = 1; window->is_filled_cell(pos); ++pos) {
            zor_column_type type = zor_column_type_invalid;
            auto* node = static_cast<zor_node_rec*>(window->get_cell_object(pos, &type));
            if (type != zor_column_type_node || node == nullptr || node->name == nullptr || name != node->name)
                continue;
            int cx = 0, cy = 0;
            window->cell_position(pos, &cx, &cy);
            const Col_grid& grid = window->get_grid();
            XtTranslateCoords(window->get_widget(), static_cast<Position>(cx + grid.cell_width / 2),
                              static_cast<Position>(cy + grid.cell_height / 2), x, y);
            return true;
        }
    }
    return false;
}

// A widget's centre on the screen.
bool centre_of(Widget widget, Position* x, Position* y)
{
    if (widget == nullptr || !XtIsRealized(widget))
        return false;
    Dimension w = 0, h = 0;
    XtVaGetValues(widget, XmNwidth, &w, XmNheight, &h, nullptr);
    XtTranslateCoords(widget, static_cast<Position>(w / 2), static_cast<Position>(h / 2), x, y);
    return true;
}

// The session's model, which a command may close.
Zor_object* model = nullptr;
Zor_basket_rec* basket = nullptr;

class Commands : public Frame_dialog_interface {
public:
    Frame_dialog_interface* inner = nullptr;
    Zor_viewport_window* viewport = nullptr;
    session_demo::Views* views = nullptr;

    zor_boolean translate_message(const char* text, Zor_event** slot, zor_boolean restricted) override
    {
        std::istringstream in(text);
        std::string command;
        in >> command;
        if (command == "where_cell") {
            std::string name;
            in >> name;
            Position x = 0, y = 0;
            if (cell_of(name, &x, &y))
                mes_printf("cell %d %d\n", x, y);
            else
                mes_print("cell none\n");
        } else if (command == "mode") {
            mes_printf("mode %d\n", static_cast<int>(dia_get_mode()));
        } else if (command == "stop") {
            eve_own_message(dbm_new_event(dia_event_node("stop_event")));
            mes_print("stopping\n");
        } else if (command == "where_object") {
            std::string name;
            in >> name;
            Position x = 0, y = 0;
            if (viewport != nullptr && session_demo::object_on_screen(viewport, name, &x, &y))
                mes_printf("object %d %d\n", x, y);
            else
                mes_print("object none\n");
        } else if (command == "where_icon") {
            std::string name;
            in >> name;
            Zor_icon_window* icon = dui_ruler_icon(name.c_str());
            Position x = 0, y = 0;
            if (centre_of(icon != nullptr ? icon->get_widget() : nullptr, &x, &y))
                mes_printf("icon %d %d\n", x, y);
            else
                mes_print("icon none\n");
        } else if (command == "dump") {
            Zor_basket_rec* active = dbm_get_active_basket();
            mes_printf("=== dump ===\n%s=== dump end ===\n",
                       active != nullptr ? geo_dump_model(active).c_str() : "(closed)\n");
        } else if (command == "where_title" || command == "where_popup") {
            std::string which;
            in >> which;
            Widget widget = nullptr;
            if (command == "where_title") {
                Zor_icon_window* title = dia_title_window(std::atoi(which.c_str()));
                widget = title != nullptr ? title->get_widget() : nullptr;
            } else if (views != nullptr) {
                widget = views->shown_entry(which);
            }
            const char* answer = command == "where_title" ? "title" : "popup";
            Position x = 0, y = 0;
            if (centre_of(widget, &x, &y))
                mes_printf("%s %d %d\n", answer, x, y);
            else
                mes_printf("%s none\n", answer);
        } else if (command == "where_view") {
            int vx = 0, vy = 0;
            in >> vx >> vy;
            Position x = 0, y = 0;
            if (viewport != nullptr && session_demo::viewport_on_screen(viewport, vx, vy, &x, &y))
                mes_printf("view %d %d\n", x, y);
            else
                mes_print("view none\n");
        } else if (command == "highlighted") {
            mes_printf("highlighted %d\n", session_demo::highlighted_count());
        } else if (command == "close_model") {
            // As a script run from a menu entry may, while a dialog waits.
            if (model != nullptr && !dbm_reference_is_dangling(basket))
                dbm_free_object(model, 1);
            mes_print("closed\n");
        } else {
            return inner != nullptr ? inner->translate_message(text, slot, restricted) : false;
        }
        mes_flush();
        return true;
    }
    zor_boolean focus_to_shell_allowed() override { return inner != nullptr && inner->focus_to_shell_allowed(); }
};

} // namespace

int main(int argc, char** argv)
{
    const char* journal = nullptr;
    bool log_events = false;
    bool with_viewport = false;
    const char* expression = nullptr;
    frame_demo::read_args(argc, argv, [&](int& i) {
        if (std::strcmp(argv[i], "-log_event") == 0)
            return log_events = true;
        if (std::strcmp(argv[i], "-viewport") == 0)
            return with_viewport = true;
        if (std::strcmp(argv[i], "-kex") == 0 && i + 1 < argc) {
            expression = argv[++i];
            return true;
        }
        if (std::strcmp(argv[i], "-protocol") != 0 || i + 1 >= argc)
            return false;
        journal = argv[++i];
        return true;
    });
    geo_build_schema();
    model = geo_new_model("m");
    if (model == nullptr)
        return 2;
    basket = model->get_user_rec();
    static Item_event_data event_data;
    dia_install_event_data(&event_data, "create_road_demo");
    static session_demo::Events events;
    frame_install_events(&events, "create_road_demo");
    static session_demo::Views views;
    frame_install_view(&views, "create_road_demo");
    static session_demo::Selection selection;
    dia_install_select_interface(&selection, "create_road_demo");
    static session_demo::Coordinates coordinates;
    dia_install_value_events(&coordinates, "create_road_demo");
    static session_demo::Mode_windows mode_windows;
    dia_install_mode_windows(&mode_windows, "create_road_demo");
    static session_demo::Browse_windows browse_windows;
    dia_install_browse_windows(&browse_windows, "create_road_demo");
    win_set_application_title("Zor create road demo");
    frame_connect_model();
    if (!win_open_display_and_main_window(nullptr, dui_create_areas, dui_create_fallbacks))
        return 2;
    if (!frame_connect_session())
        return 3;
    static Commands commands;
    commands.inner = frame_install_dialog(&commands, "create_road_demo");
    win_set_main_title("road");
    if (with_viewport) {
        gra_set_strategy(new session_demo::Point_picking);
        dbm_node_set_attribute(geo().o_point, att_object_drawable, true);
        commands.viewport = session_demo::open_viewport(views, 20, 100, 400, 300);
        commands.views = &views;
    }
    if (journal != nullptr && !dbm_open_protocol(journal))
        return 4;
    if (expression != nullptr) {
        Kex_program_area area;
        Kex_symbol_rec result;
        if (area.kex_evaluate_expression(expression, &result) != 0)
            return 5;
    }
    dia_set_log_event(log_events);
    mes_print("ready\n");
    mes_flush();
    dia_main_loop();
    if (journal != nullptr)
        dbm_close_protocol();
    mes_printf("=== model ===\n%s=== end ===\n",
               dbm_reference_is_dangling(basket) ? "(closed)\n" : geo_dump_model(basket).c_str());
    mes_flush();
    return 0;
}
