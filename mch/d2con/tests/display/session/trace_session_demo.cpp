// The interactive program in small for contour tracing (see
// d2_session_demo.h). The tests choose the tracing in the column windows
// and click in the viewport; commands arrive as texts from other clients
// (--accept-foreign), answers go to stdout:
//   "where_cell <node name>" -> "cell <root x> <root y>" or "cell none"
//   "where_last_cell <name>" -> the same for the last cell of the parameter
//                               column showing the node (a repetition's
//                               closing marker)
//   "where_view <x> <y>"     -> "view <root x> <root y>" of a model position
//                               in the 2D viewport, or "view none"
//   "asking"                 -> "asking <node>": the parameter the dialog
//                               asks for now ("asking none")
//   "settled"                -> "settled <n>": the own events posted and not
//                               taken yet
//   "expose"                 -> "exposed": the viewport's window cleared
//                               with an expose, as when a window over it
//                               goes away
//   "dump"                   -> the lines and contours between
//                               "=== dump ===" and "=== dump end ==="
//   "stop"                   -> "stopping": the main loop ends
// Options besides the program's: "-log_event", "-protocol <journal>",
// "-kex <expression>", "-replay <journal>".

#include "d2_session_demo.h"

#include "d2con_core/o_contour.h"
#include "d2con_core/o_line.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dialog/dia_state.h"
#include "dialog/dia_windows.h"
#include "frame/eve_messages.h"
#include "frame/zor_column_window.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "zor_test_paths.h"

namespace {

using d2_session_demo::fixed;

// The elements a contour on construction was made of, in its order.
std::string entries_of(Zor_action* action)
{
    std::string out;
    auto* star = action != nullptr ? dynamic_cast<Zor_star*>(action->find_par(&n_d2con_contour_onconstruc_coc))
                                   : nullptr;
    for (Zor_par* s = star != nullptr ? star->first() : nullptr; s != nullptr; s = s->get_next()) {
        auto* seq = dynamic_cast<Zor_sequence*>(s);
        for (Zor_par* m = seq != nullptr ? seq->first() : nullptr; m != nullptr; m = m->get_next())
            if (const D2con_line_rec* l = zor_record_of<D2con_line>(m->get_object()))
                out += " [" + fixed(l->start_point().x) + " " + fixed(l->start_point().y) + "]";
    }
    return out;
}

// The lines and contours of the model with their creating actions (a
// contour also with its elements), one a line, sorted.
std::string dump(Zor_basket_rec* basket)
{
    std::vector<std::string> lines;
    for (Zor_object* o = basket != nullptr ? basket->first_object() : nullptr; o != nullptr;
         o = Zor_basket_rec::next_object(o)) {
        if (o->deleted_on())
            continue;
        Zor_action* creator = o->get_is_created_by();
        std::string line;
        if (const D2con_line_rec* l = zor_record_of<D2con_line>(o))
            line = "line " + fixed(l->start_point().x) + " " + fixed(l->start_point().y) + " " +
                   fixed(l->end_point().x) + " " + fixed(l->end_point().y);
        else if (zor_record_of<D2con_contour>(o) != nullptr)
            line = std::string("contour ") + (o->valid_on() ? "valid" : "invalid") + entries_of(creator);
        else
            continue;
        line += std::string(" by ") + (creator != nullptr ? dbm_node_name(creator->get_node()) : "none");
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

// The centre of the parameter column's last cell that shows the node.
bool last_cell_of(const std::string& name, Position* x, Position* y)
{
    Zor_column_window* window = dia_column_window(dia_column_pars);
    if (window == nullptr || window->get_widget() == nullptr)
        return false;
    int found = 0;
    for (int pos = 1; window->is_filled_cell(pos); ++pos) {
        // By the icon's node: a cell read is no click on a closing marker.
        const zor_node_rec* node = window->get_icon_node(pos);
        if (node != nullptr && node->name != nullptr && name == node->name)
            found = pos;
    }
    if (found == 0)
        return false;
    int cx = 0, cy = 0;
    window->cell_position(found, &cx, &cy);
    const Col_grid& grid = window->get_grid();
    XtTranslateCoords(window->get_widget(), static_cast<Position>(cx + grid.cell_width / 2),
                      static_cast<Position>(cy + grid.cell_height / 2), x, y);
    return true;
}

class Commands : public session_demo::Commands {
protected:
    std::string dump() override { return ::dump(dbm_get_active_basket()); }
    bool answer(const std::string& command, std::istringstream& in) override
    {
        if (command == "where_view") {
            d2_session_demo::answer_where_view(in);
        } else if (command == "where_last_cell") {
            std::string name;
            in >> name;
            Position x = 0, y = 0;
            if (last_cell_of(name, &x, &y))
                mes_printf("cell %d %d\n", x, y);
            else
                mes_print("cell none\n");
        } else if (command == "settled") {
            mes_printf("settled %d\n", eve_pending_own_messages());
        } else if (command == "asking") {
            const zor_node_rec* node = dia_state().par_node;
            mes_printf("asking %s\n", node != nullptr && node->name != nullptr ? node->name : "none");
        } else if (command == "expose") {
            Zor_viewport_window* vp = d2_session_demo::viewport();
            if (Widget area = vp != nullptr ? vp->get_drawing_widget() : nullptr; area != nullptr && XtWindow(area))
                XClearArea(XtDisplay(area), XtWindow(area), 0, 0, 0, 0, True);
            mes_print("exposed\n");
        } else {
            return false;
        }
        return true;
    }
};

session_demo::Options options;
int failure = 0;

void trace_demo_ready(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec*)
{
    static Commands commands;
    failure = d2_session_demo::ready(commands, "trace_session_demo", options);
}

const kex_func_rec demo_functions[] = {{"trace_demo_ready", trace_demo_ready}, {nullptr, nullptr}};

std::string model_dump() { return dump(dbm_get_active_basket()); }

int replay(const char* journal) { return d2_session_demo::replay_journal(journal, model_dump); }

} // namespace

int main(int argc, char** argv)
{
    d2_session_demo::run(argc, argv,
                         {"Zor trace session demo", ZOR_ENGINE_INSTALLATION, ZOR_TRACE_READY_PROGRAM,
                          "trace_session_demo_functions", demo_functions, &options, &failure, model_dump, replay});
}
