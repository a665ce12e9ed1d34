// A frame program with the text line and one browser column of 30 cells
// below it, for the tests of the keys the text line handles itself.
// Commands arrive as texts from other clients (started with
// --accept-foreign); the program answers on stdout:
//   "prompt P|T"     -> shows prompt and text in the text line, in input mode
//   "key SYM STATE"  -> sends a key press of the key symbol named SYM with the
//                       modifier state STATE to the text line; "sent"
//   "value"          -> "value <the text line's content>"
//   "column"         -> "column <root x> <root y> <first row> <cells per page>"
// Events the windows post are printed as "event <kind>".

#include "../demo_main.h"
#include "../demo_start.h"
#include "frame/vp_hooks.h"
#include "frame/zor_column_window.h"
#include "frame/zor_text_window.h"
#include "frame_connect/frame_connect.h"

#include "runtime/mes_print.h"

#include <Xm/TextF.h>
#include <Xm/Xm.h>

#include <sstream>
#include <string>

namespace {

Zor_column_window* column = nullptr;

void draw_cells(Zor_column_window* window)
{
    for (int pos = 1; pos <= 30; ++pos)
        window->draw_cell_text(-1, 0, "cell", pos);
}

class Printing_events : public Frame_events_interface {
public:
    Zor_event* make_event(const Frame_event_args& e) override
    {
        mes_printf("event %s\n", e.kind == Frame_event_kind::cancel ? "cancel" : "other");
        mes_flush();
        return nullptr;
    }
};

void send_key(const std::string& name, unsigned int state)
{
    Widget w = glob_win_tw->get_widget();
    Display* d = XtDisplay(w);
    XEvent e{};
    e.xkey.type = KeyPress;
    e.xkey.display = d;
    e.xkey.window = XtWindow(w);
    e.xkey.root = DefaultRootWindow(d);
    e.xkey.state = state;
    e.xkey.keycode = XKeysymToKeycode(d, XStringToKeysym(name.c_str()));
    e.xkey.same_screen = True;
    e.xkey.time = CurrentTime;
    XSendEvent(d, e.xkey.window, False, KeyPressMask, &e);
    XFlush(d);
}

class Commands : public frame_demo::Command_dialog {
protected:
    void answer(const std::string& command, std::istringstream& in) override
    {
        if (command == "prompt") {
            std::string rest;
            std::getline(in, rest);
            rest.erase(0, rest.find_first_not_of(' '));
            const auto bar = rest.find('|');
            glob_win_tw->set_text(rest.substr(0, bar).c_str(),
                                  bar == std::string::npos ? "" : rest.substr(bar + 1).c_str(), true);
            mes_print("shown\n");
        } else if (command == "key") {
            std::string name;
            unsigned int state = 0;
            in >> name >> state;
            send_key(name, state);
            mes_print("sent\n");
        } else if (command == "value") {
            char* value = XmTextFieldGetString(glob_win_tw->get_widget());
            mes_printf("value %s\n", value != nullptr ? value : "");
            XtFree(value);
        } else if (command == "column") {
            Position rx = 0, ry = 0;
            XtTranslateCoords(column->get_widget(), 0, 0, &rx, &ry);
            mes_printf("column %d %d %d %d\n", rx, ry, column->get_grid().first_row, column->get_cells_per_page());
        }
    }
};

void create_areas(Zor_top_level_shell_window* top)
{
    glob_win_tw = new Zor_text_window(top, "text_line", false, 0, false, 0, true, 1, false, 28);
    glob_win_tw->manage(true);
    column = new Zor_column_window(top, "win_c1", false, 8, false, 40, 28, 28, 1, 0, 1, false);
    column->manage(true);
    column->set_contents(nullptr, draw_cells, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    Engine_program_settings settings;
    settings.application_title = "Zor text keys demo";
    settings.areas = create_areas;
    settings.own_steps = {{"the demo's events", Engine_step_place::interfaces, [] {
        static Printing_events events;
        frame_install_events(&events, "text_keys_demo");
    }}};
    if (!frame_demo::start_up(argc, argv, settings))
        return 2;
    static frame_demo::Ending_program program;
    static Commands commands;
    frame_install_program(&program, "text_keys_demo");
    frame_install_dialog(&commands, "text_keys_demo");
    win_set_main_title("text keys");
    frame_demo::run();
}
