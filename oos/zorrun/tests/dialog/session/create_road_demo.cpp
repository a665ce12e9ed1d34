// An interactive session in small, started as the program starts: the
// basic module first, then the geometry application "geo" (points and the
// actions that make them) as the demo's own start-up step; the main window
// with its column windows, text line and start-up viewport, the module's
// events and display side, and the dialog manager's main loop in the create
// mode. The tests click the menus' cells and type into the text line; a
// few commands arrive as texts from other clients (--accept-foreign), the
// rest goes on to the dialog manager's own translation. Answers go to
// stdout:
//   "where_cell <node name>" -> "cell <root x> <root y>" (the centre of the
//                               first cell that shows the node) or "cell none"
//   "mode"                   -> "mode <n>"
//   "stop"                   -> the stop event ends the main loop
//   "undo"                   -> "undoing": the undo event is posted
//   "indirect"               -> "indirect": the indirect selection's event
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
//   "where_view <x> <y>"     -> "view <root x> <root y>" of a world position
//                               in the viewport, or "view none"
//   "highlighted"            -> "highlighted <n>": objects shown highlighted
//   "close_model"            -> frees the model; "closed" (the dump then
//                               shows "(closed)")
// Options besides the program's: "-log_event", "-protocol <journal>"
// (opened once the start-up viewport shows the model, so that the journal
// holds the session alone), "-kex <expression>" (evaluated once the journal
// is open, so that what it makes is journalled), "-replay <journal>" (no
// display: the journal is run as a program and the model dumped);
// at the end the model is dumped between "=== model ===" and "=== end ===".

#include "../../frame/demo_start.h"
#include "geo_schema.h"
#include "road_point_marks.h"
#include "session_demo.h"

#include "basic_core/s_view_ui.h"
#include "basic_display/x_viewports.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_viewports.h"

#include "dbm/dbm_journal.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_events.h"
#include "dialog/dia_state.h"
#include "dialog/dia_windows.h"
#include "dialog_run/dia_run.h"
#include "frame/eve_messages.h"
#include "frame/frame_hooks.h"
#include "frame/g_strategy.h"
#include "frame/zor_column_window.h"
#include "frame/zor_icon_window.h"
#include "frame/zor_viewport_window.h"
#include "frame_main/dui_layout.h"
#include "kex/kex.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <Xm/Xm.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "zor_test_paths.h"

namespace {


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

// The start-up viewport, which shows the model.
Zor_viewport_window* viewport() { return basic_view_ui().viewport_of_number(0); }

// Where a point lies on the screen, in the viewport: the point of that name,
// or "#n" for the n-th point of the active model.
bool object_on_screen(const std::string& name, Position* x, Position* y)
{
    Zor_viewport_window* shown = viewport();
    if (shown == nullptr || shown->get_drawing_widget() == nullptr)
        return false;
    const int wanted = name.size() > 1 && name[0] == '#' ? std::atoi(name.c_str() + 1) : 0;
    int n = 0;
    Zor_basket_rec* active = dbm_get_active_basket();
    for (Zor_object* o = active != nullptr ? active->first_object() : nullptr; o != nullptr;
         o = Zor_basket_rec::next_object(o)) {
        Geo_point* p = geo_point(o);
        if (p == nullptr || o->deleted_on())
            continue;
        ++n;
        if (wanted > 0 ? n != wanted : o->get_name() == nullptr || name != o->get_name())
            continue;
        double vx = 0, vy = 0;
        shown->world_to_viewport(p->pos.x, p->pos.y, 0, &vx, &vy);
        XtTranslateCoords(shown->get_drawing_widget(), static_cast<Position>(std::lround(vx)),
                          static_cast<Position>(std::lround(vy)), x, y);
        return true;
    }
    return false;
}

// Where a world position lies on the screen, in the viewport.
bool world_on_screen(double wx, double wy, Position* x, Position* y)
{
    Zor_viewport_window* shown = viewport();
    if (shown == nullptr || shown->get_drawing_widget() == nullptr)
        return false;
    double vx = 0, vy = 0;
    shown->world_to_viewport(wx, wy, 0, &vx, &vy);
    XtTranslateCoords(shown->get_drawing_widget(), static_cast<Position>(std::lround(vx)),
                      static_cast<Position>(std::lround(vy)), x, y);
    return true;
}

// How many objects of the active model are shown highlighted now.
int highlighted_count()
{
    int n = 0;
    Zor_basket_rec* active = dbm_get_active_basket();
    for (Zor_object* o = active != nullptr ? active->first_object() : nullptr; o != nullptr;
         o = Zor_basket_rec::next_object(o))
        if (!o->deleted_on() && (o->graphic_state() & c_highlight) != 0)
            ++n;
    return n;
}

// The session's model (the start-up's), which a command may close.
Zor_object* model = nullptr;
Zor_basket_rec* basket = nullptr;

std::string dump(Zor_basket_rec* of) { return of != nullptr ? geo_dump_model(of) : "(closed)\n"; }

class Commands : public session_demo::Commands {
protected:
    std::string dump() override { return ::dump(dbm_get_active_basket()); }
    bool answer(const std::string& command, std::istringstream& in) override
    {
        if (command == "mode") {
            mes_printf("mode %d\n", static_cast<int>(dia_get_mode()));
        } else if (command == "undo" || command == "indirect") {
            // As a key binding would: the module's popups have no entry for
            // either in the edit mode.
            eve_own_message(dbm_new_event(dia_event_node(command == "undo" ? "undo_event" : "sel_indirect_event")));
            mes_print(command == "undo" ? "undoing\n" : "indirect\n");
        } else if (command == "where_icon") {
            std::string name;
            in >> name;
            Zor_icon_window* icon = dui_ruler_icon(name.c_str());
            Position x = 0, y = 0;
            if (centre_of(icon != nullptr ? icon->get_widget() : nullptr, &x, &y))
                mes_printf("icon %d %d\n", x, y);
            else
                mes_print("icon none\n");
        } else if (command == "where_object" || command == "where_view") {
            Position x = 0, y = 0;
            bool found = false;
            const char* answer = command == "where_object" ? "object" : "view";
            if (command == "where_object") {
                std::string name;
                in >> name;
                found = object_on_screen(name, &x, &y);
            } else {
                double wx = 0, wy = 0;
                in >> wx >> wy;
                found = world_on_screen(wx, wy, &x, &y);
            }
            if (found)
                mes_printf("%s %d %d\n", answer, x, y);
            else
                mes_printf("%s none\n", answer);
        } else if (command == "highlighted") {
            mes_printf("highlighted %d\n", highlighted_count());
        } else if (command == "where_title") {
            std::string which;
            in >> which;
            Zor_icon_window* title = dia_title_window(std::atoi(which.c_str()));
            Position x = 0, y = 0;
            if (centre_of(title != nullptr ? title->get_widget() : nullptr, &x, &y))
                mes_printf("title %d %d\n", x, y);
            else
                mes_print("title none\n");
        } else if (command == "close_model") {
            // As a script run from a menu entry may, while a dialog waits.
            if (model != nullptr && !dbm_reference_is_dangling(basket))
                dbm_free_object(model, 1);
            mes_print("closed\n");
        } else {
            return false;
        }
        return true;
    }
};

session_demo::Options options;
int failure = 0;

// road_demo_ready(), the run's start program: once the run has installed
// the dialog manager's translation and opened the start-up viewport, the
// commands go in before it, the expression is evaluated (journalled) and
// the demo says it is ready.
void road_demo_ready(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec*)
{
    static Commands commands;
    commands.inner = frame_install_dialog(&commands, "create_road_demo");
    // The start-up viewport shows the world from (-20, -20) on, 400 units
    // across, where the sessions make their points.
    if (auto* plane = dynamic_cast<Basic_x_2d_viewport*>(viewport())) {
        plane->set_view({0, 0, 1}, {-20, -20, 0}, {-20, 380, 0}, {380, -20, 0});
        plane->redraw();
    }
    // Opened here, after the run gave the model its start-up view: the
    // journal holds what the session did.
    failure = options.ready();
    mes_print("ready\n");
    mes_flush();
}

const kex_func_rec demo_functions[] = {{"road_demo_ready", road_demo_ready}, {nullptr, nullptr}};

// The journal run as a program by the same start-up, without a display:
// the model it makes, dumped.
int replay(const char* journal)
{
    const int status = dbm_execute_kex_file(journal, 0, nullptr);
    Zor_basket_rec* active = dbm_get_active_basket();
    mes_printf("=== model ===\n%s=== end ===\nstatus %d\n", dump(active).c_str(), status);
    mes_flush();
    return status == 0 ? 0 : 5;
}

} // namespace

int main(int argc, char** argv)
{
    // The main window of the interactive program: its menu bar, areas
    // (column windows, text line, ruler) and fallback resources.
    Engine_program_settings settings = engine_interactive_settings();
    settings.application_title = "Zor create road demo";
    settings.own_steps = {{"the demo's installation", Engine_step_place::applications,
                           [] { fut_set_install_dir(ZOR_ROAD_INSTALLATION); }},
                          {"the road's geometry", Engine_step_place::applications, geo_build_schema},
                          {"the road's points in the viewports", Engine_step_place::applications,
                           road_point_marks_register}};
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-replay") == 0)
            settings.open_display = false;
    const bool shown =
        frame_demo::start_up(argc, argv, settings, [&](int& i) { return options.take(i, argc, argv); });
    if (engine_state().leave || engine_state().std_model == nullptr)
        engine_end(2);
    if (options.replay != nullptr) {
        const int status = replay(options.replay);
        engine_end(status);
    }
    if (!shown)
        engine_end(3);
    model = engine_state().std_model;
    basket = model->get_user_rec();
    win_set_main_title("road");
    // The session starts on the geometry's menu and object group, not on
    // the module's.
    dia_set_start_menu(geo().m_geo);
    dia_set_start_object_group(geo().og_shapes);
    // The road's points are drawn in the basic module's 2D viewport, which
    // the 2D construction module's own viewport would replace by default.
    glob_system_globals().set_default_vptype(&n_basic_x_2d_viewport);
    static Kex_function_table functions("create_road_demo_functions", demo_functions);
    int program_status = 0;
    dia_run(ZOR_ROAD_READY_PROGRAM, nullptr, true, &program_status);
    if (failure != 0 || program_status != 0)
        engine_end(failure != 0 ? failure : 4);
    mes_printf("=== model ===\n%s=== end ===\n", dbm_reference_is_dangling(basket) ? "(closed)\n" : dump(basket).c_str());
    mes_flush();
    engine_end(0);
}
