// The interactive program in small for sketching: the program's own
// start-up with every module, a 2D viewport over the start-up one and the
// dialog manager's main loop in the create mode, on the 2D construction's
// first menu. The tests choose the sketch entries in the column windows
// and click in the viewport; a few commands arrive as texts from other
// clients (--accept-foreign), answers go to stdout:
//   "where_cell <node name>" -> "cell <root x> <root y>" or "cell none"
//   "where_view <x> <y>"     -> "view <root x> <root y>" of a model position
//                               in the 2D viewport, or "view none"
//   "dump"                   -> the model between "=== dump ===" and
//                               "=== dump end ==="
//   "style"                  -> "style": the line style taken as the style
//                               form's OK with its defaults would take it
//   "stop"                   -> "stopping": the main loop ends
// Options besides the program's: "-log_event", "-protocol <journal>"
// (opened once the viewport is up), "-kex <expression>" (evaluated, and
// journalled, then), "-replay <journal>" (no display: the journal is run as
// a program and the model dumped). At the end the model is dumped between
// "=== model ===" and "=== end ===".

#include "d2_session_demo.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_schema/d2con_nodes.h"
#include "d23bs_schema/d23bs_nodes.h"

#include "basic_core/s_view_ui.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_events.h"
#include "dialog/dia_state.h"
#include "dialog/dia_windows.h"
#include "dialog_run/dia_run.h"
#include "frame/eve_messages.h"
#include "frame/frame_hooks.h"
#include "frame/zor_column_window.h"
#include "frame/zor_viewport_window.h"
#include "kex/kex.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <Xm/Xm.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {


using d2_session::fixed;

// The points, lines and circles of the model with their creating actions,
// one a line, sorted: the same model whatever the order of making.
std::string dump(Zor_basket_rec* basket)
{
    std::vector<std::string> lines;
    for (Zor_object* o = basket != nullptr ? basket->first_object() : nullptr; o != nullptr;
         o = Zor_basket_rec::next_object(o)) {
        if (o->deleted_on())
            continue;
        std::string line;
        if (const D2con_point_rec* p = zor_record_of<D2con_point>(o))
            line = "point " + fixed(p->x) + " " + fixed(p->y);
        else if (const D2con_line_rec* l = zor_record_of<D2con_line>(o))
            line = "line " + fixed(l->start_point().x) + " " + fixed(l->start_point().y) + " " +
                   fixed(l->end_point().x) + " " + fixed(l->end_point().y);
        else if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(o))
            line = "circle " + fixed(c->center.x) + " " + fixed(c->center.y) + " " + fixed(c->radius);
        else
            continue;
        Zor_action* creator = o->get_is_created_by();
        line += std::string(" by ") + (creator != nullptr ? dbm_node_name(creator->get_node()) : "none");
        lines.push_back(line);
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
            d2_session::answer_view(in);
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

} // namespace

int main(int argc, char** argv)
{
    static Commands commands;
    d2_session::run(argc, argv,
                    {"Zor sketch session demo", "sketch_session_demo", "sketch_demo_ready", ZOR_SKETCH_READY_PROGRAM,
                     &commands, dump},
                    ZOR_ENGINE_INSTALLATION);
}
