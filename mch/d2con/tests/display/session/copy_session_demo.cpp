// The interactive program in small for the copy commands: the program's
// own start-up with every module, a 2D viewport over the start-up one
// showing the world from (0, 0) to (100, 100), the model the ready program
// makes and the dialog manager's main loop in the create mode, on the 2D
// construction's first menu. The tests choose a command in the column
// windows, answer its properties and pick in the viewport; a few commands
// arrive as texts from other clients (--accept-foreign), answers go to
// stdout:
//   "where_cell <node name>" -> "cell <root x> <root y>" or "cell none"
//   "where_view <x> <y>"     -> "view <root x> <root y>" of a model position
//                               in the 2D viewport, or "view none"
//   "view_window"            -> "window <id> <root x> <root y>": the 2D
//                               viewport's X window and its top left corner
//   "style"                  -> "style": the line style taken as the style
//                               form's OK with its defaults would take it
//   "redraw"                 -> "redrawn": the 2D viewport drawn anew, as
//                               an exposure of the whole window draws it
//   "run <expression>"       -> "ran <status>": the KEX expression
//                               evaluated from the main loop, as a command
//                               chosen in the menus runs (a dialog it opens
//                               is answered first)
//   "state <model name>"     -> "state active <active model's name>
//                               windows <open viewports> <model name>
//                               present|absent"
//   "dump"                   -> the model between "=== dump ===" and
//                               "=== dump end ==="
//   "stop"                   -> "stopping": the main loop ends
// Options besides the program's: "-log_event". At the end the model is
// dumped between "=== model ===" and "=== end ===".

#include "d2_session_demo.h"

#include "d2con_core/o_line.h"
#include "d23bs_schema/d23bs_nodes_values.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dialog/dia_events.h"
#include "frame/eve_messages.h"
#include "frame/zor_viewport_window.h"
#include "runtime/mes_print.h"

#include <Xm/Xm.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "zor_test_paths.h"

namespace {

using d2_session_demo::fixed;

// The lines of the model with their limit, pen, dash and creating action,
// sorted.
std::string dump(Zor_basket_rec* basket)
{
    std::vector<std::string> lines;
    for (Zor_object* o = basket != nullptr ? basket->first_object() : nullptr; o != nullptr;
         o = Zor_basket_rec::next_object(o)) {
        const D2con_line_rec* l = zor_record_of<D2con_line>(o);
        if (o->deleted_on() || l == nullptr)
            continue;
        Zor_action* creator = o->get_is_created_by();
        lines.push_back("line " + fixed(l->start_point().x) + " " + fixed(l->start_point().y) + " " +
                        fixed(l->end_point().x) + " " + fixed(l->end_point().y) + " kind " +
                        std::to_string(l->constr_type) + " pen " + fixed(l->style.get_thickness()) + " style " +
                        std::to_string(l->style.get_style()) + " by " +
                        (creator != nullptr ? dbm_node_name(creator->get_node()) : "none"));
    }
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

class Commands : public session_demo::Commands {
protected:
    std::string dump() override { return ::dump(dbm_get_active_basket()); }
    bool answer(const std::string& command, std::istringstream& in) override
    {
        if (command == "where_view") {
            d2_session_demo::answer_where_view(in);
        } else if (command == "view_window") {
            Zor_viewport_window* vp = d2_session_demo::viewport();
            Position x = 0, y = 0;
            if (vp != nullptr && vp->get_drawing_widget() != nullptr) {
                XtTranslateCoords(vp->get_drawing_widget(), 0, 0, &x, &y);
                mes_printf("window %lu %d %d\n", static_cast<unsigned long>(vp->get_x_window()), x, y);
            } else {
                mes_print("window none\n");
            }
        } else if (command == "redraw") {
            if (Zor_viewport_window* vp = d2_session_demo::viewport())
                vp->redraw();
            mes_print("redrawn\n");
        } else if (command == "run") {
            std::string expression;
            std::getline(in >> std::ws, expression);
            auto area = std::make_unique<Kex_program_area>();
            Kex_symbol_rec result;
            const int status = area->kex_evaluate_expression(expression.c_str(), &result);
            kex_end_program_area(std::move(area));
            mes_printf("ran %d\n", status);
        } else if (command == "state") {
            std::string name;
            in >> name;
            int windows = 0;
            for (int n = 0; n < 64; ++n)
                windows += basic_view_ui().viewport_of_number(n) != nullptr ? 1 : 0;
            Zor_basket_rec* active = dbm_get_active_basket();
            const char* active_name = active != nullptr ? active->get_owner()->get_name() : nullptr;
            const bool present = dbm_global_basket()->find_object_by_name(name.c_str()) != nullptr;
            mes_printf("state active %s windows %d %s %s\n", active_name != nullptr ? active_name : "(none)", windows,
                       name.c_str(), present ? "present" : "absent");
        } else if (command == "style") {
            // As the style form's OK with the form's defaults.
            Zor_event* event = dbm_new_event(dia_event_node("value_event"));
            event->set_value(dbm_new_value(&n_d23bs_styletype_rec));
            eve_own_message(event);
            mes_print("style\n");
        } else {
            return false;
        }
        return true;
    }
};

session_demo::Options options;
int failure = 0;

// copy_demo_ready(), called by the ready program once the model is made.
void copy_demo_ready(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec*)
{
    static Commands commands;
    if (Zor_viewport_window* vp = d2_session_demo::viewport()) {
        vp->set_view({0, 0, 1}, {0, 0, 0}, {0, 100, 0}, {100, 0, 0});
        vp->redraw();
    }
    failure = d2_session_demo::ready(commands, "copy_session_demo", options);
}

const kex_func_rec demo_functions[] = {{"copy_demo_ready", copy_demo_ready}, {nullptr, nullptr}};

std::string model_dump() { return dump(dbm_get_active_basket()); }

} // namespace

int main(int argc, char** argv)
{
    d2_session_demo::run(argc, argv,
                         {"Zor copy session demo", ZOR_ENGINE_INSTALLATION, ZOR_COPY_READY_PROGRAM,
                          "copy_session_demo_functions", demo_functions, &options, &failure, model_dump});
}
