// The interactive program in small for sketching: the program's own
// start-up with every module, a 2D viewport over the start-up one and the
// dialog manager's main loop in the create mode, on the 2D construction's
// first menu. The tests choose the sketch entries in the column windows
// and click in the viewport; a few commands arrive as texts from other
// clients (--accept-foreign), answers go to stdout:
//   "where_cell <node name>" -> "cell <root x> <root y>" or "cell none"
//   "where_view <x> <y>"     -> "view <root x> <root y>" of a model position
//                               in the 2D viewport, or "view none"
//   "redraw"                 -> "redrawn": the 2D viewport drawn anew, as
//                               an exposure of the whole window draws it
//   "dump"                   -> the model between "=== dump ===" and
//                               "=== dump end ==="
//   "style"                  -> "style": the line style taken as the style
//                               form's OK with its defaults would take it
//   "boolean <0|1>"          -> "boolean": that flag taken as a boolean's
//                               answer
//   "request <keep|edit|reset>" -> "request": the 2D viewport popup's
//                               sketch entry of that name posted as the
//                               popup posts it
//   "named <name|attr|group> <x> <y>" -> "named": the point at the model
//                               position named as the user would name it:
//                               by name (the form answered with it), by
//                               attribute (the expression text answered
//                               with its search) or as a group of it;
//                               "named none" without such a point
//   "delete <x> <y>"         -> "deleted": the point at the model position
//                               deleted as the dialog deletes it, or
//                               "deleted none" without such a point
//   "highlight <1|0>"        -> "highlight": every line of the model
//                               highlighted, or drawn plainly again
//   "offsets"                -> "offsets <dx> <dy>": the offsets of the
//                               point made last by point_relative from
//                               its reference, or "offsets none"
//   "settle"                 -> "settled <n>": everything drawn so far
//                               has reached the X server; n events the
//                               demo posted to itself or the dialog holds
//                               are still to come
//   "stop"                   -> "stopping": the main loop ends
// Options besides the program's: "-log_event", "-protocol <journal>"
// (opened once the viewport is up), "-kex <expression>" (evaluated, and
// journalled, then), "-replay <journal>" (no display: the journal is run as
// a program and the model dumped). At the end the model is dumped between
// "=== model ===" and "=== end ===".

#include "d2_session_demo.h"

#include "d2con_display/o_d2_viewport.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_events.h"
#include "d23bs_core/o_length.h"
#include "d23bs_schema/d23bs_nodes_values.h"

#include "basic_core/s_view_ui.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_formstring.h"
#include "basic_records/v_sel_name.h"
#include "basic_records/v_zor_group_rec_ref.h"
#include "basic_schema/basic_nodes_values.h"
#include "dbm/dbm_ids.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_delete.h"
#include "dialog/dia_events.h"
#include "dialog/dia_state.h"
#include "dialog/dia_windows.h"
#include "dialog_run/dia_run.h"
#include "frame/eve_messages.h"
#include "frame/frame_hooks.h"
#include "frame/g_strategy.h"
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

#include "zor_test_paths.h"

namespace {

using d2_session_demo::fixed;

// The points, lines, circles and contours of the model with their creating actions,
// one a line, sorted: the same model whatever the order of making.
std::string dump(Zor_basket_rec* basket)
{
    std::vector<std::string> lines;
    for (Zor_object* o = basket != nullptr ? basket->first_object() : nullptr; o != nullptr;
         o = Zor_basket_rec::next_object(o)) {
        if (o->deleted_on())
            continue;
        // An edit run without a display leaves what follows it to be
        // evaluated when it is next used.
        o->eval();
        std::string line;
        if (const D2con_point_rec* p = zor_record_of<D2con_point>(o))
            line = "point " + fixed(p->x) + " " + fixed(p->y);
        else if (const D2con_line_rec* l = zor_record_of<D2con_line>(o))
            line = "line " + fixed(l->start_point().x) + " " + fixed(l->start_point().y) + " " +
                   fixed(l->end_point().x) + " " + fixed(l->end_point().y);
        else if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(o))
            line = "circle " + fixed(c->center.x) + " " + fixed(c->center.y) + " " + fixed(c->radius);
        else if (const D2con_contour_rec* k = zor_record_of<D2con_contour>(o))
            line = "contour of " + std::to_string(k->count_elements()) + (k->is_closed() ? " closed" : " open");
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

// The live point at a model position.
Zor_object* point_at(double x, double y)
{
    Zor_basket_rec* basket = dbm_get_active_basket();
    for (Zor_object* o = basket != nullptr ? basket->first_object() : nullptr; o != nullptr;
         o = Zor_basket_rec::next_object(o))
        if (const D2con_point_rec* p = zor_record_of<D2con_point>(o);
            p != nullptr && !o->deleted_on() && std::fabs(p->x - x) < 1e-6 && std::fabs(p->y - y) < 1e-6)
            return o;
    return nullptr;
}

// The offsets of the live point made last by point_relative, "none"
// without one.
std::string last_offsets()
{
    Zor_action* last = nullptr;
    Zor_basket_rec* basket = dbm_get_active_basket();
    for (Zor_object* o = basket != nullptr ? basket->first_object() : nullptr; o != nullptr;
         o = Zor_basket_rec::next_object(o))
        if (Zor_action* by = o->get_is_created_by(); by != nullptr && !o->deleted_on() &&
                                                    by->get_node() == &n_d2con_point_relative)
            last = by;
    if (last == nullptr)
        return "none";
    std::string out;
    for (zor_node_rec* par : {&n_d2con_point_relative_dx, &n_d2con_point_relative_dy}) {
        const D23bs_len_rec* l = zor_record_of<D23bs_length>(last->select_obj_par(par));
        if (l == nullptr)
            return "none";
        out += (out.empty() ? "" : " ") + fixed(l->get_value());
    }
    return out;
}

// The event of a naming selection and, for those that ask, its answer.
bool name_point(const std::string& kind, Zor_object* point)
{
    auto value_answer = [](Zor_value* value) {
        Zor_event* event = dbm_new_event(dia_event_node("value_event"));
        event->set_value(value);
        eve_own_message(event);
    };
    if (kind == "group") {
        Zor_event* event = dbm_new_event(dia_event_node("zor_group_rec_event"));
        auto* carried = event != nullptr ? dynamic_cast<Basic_zor_group_rec_ref*>(event->get_value()) : nullptr;
        if (carried == nullptr)
            return delete event, false;
        auto group = std::make_unique<Zor_group_rec>();
        group->store_object(point);
        carried->take(std::move(group));
        eve_own_message(event);
    } else if (kind == "name") {
        auto* chosen = dynamic_cast<Basic_sel_name*>(dbm_new_value(&n_basic_sel_name));
        if (chosen == nullptr)
            return false;
        if (!chosen->group)
            chosen->group = std::make_unique<Zor_group_rec>();
        chosen->group->store_object(point);
        eve_own_message(dbm_new_event(dia_event_node("sel_name_event")));
        value_answer(chosen);
    } else if (kind == "attr") {
        auto* text = dynamic_cast<Basic_formstring*>(dbm_new_value(&n_basic_formstring));
        if (text == nullptr)
            return false;
        // Its number as the journal writes it.
        int32_t words[3] = {};
        int32_t counter = 0;
        dbm_expand_number(point->get_unique_nr(), words, counter);
        const std::string search = "search_obj ({" + std::to_string(words[0]) + "," + std::to_string(words[1]) + "," +
                                   std::to_string(words[2]) + "," + std::to_string(counter) + "})";
        text->text = Zor_dynstring(search.c_str());
        eve_own_message(dbm_new_event(dia_event_node("sel_attr_event")));
        value_answer(text);
    } else {
        return false;
    }
    return true;
}

class Commands : public session_demo::Commands {
protected:
    std::string dump() override { return ::dump(dbm_get_active_basket()); }
    bool answer(const std::string& command, std::istringstream& in) override
    {
        if (command == "where_view") {
            d2_session_demo::answer_where_view(in);
        } else if (command == "redraw") {
            if (Zor_viewport_window* vp = d2_session_demo::viewport())
                vp->redraw();
            mes_print("redrawn\n");
        } else if (command == "style") {
            // As the style form's OK with the form's defaults.
            Zor_event* event = dbm_new_event(dia_event_node("value_event"));
            event->set_value(dbm_new_value(&n_d23bs_styletype_rec));
            eve_own_message(event);
            mes_print("style\n");
        } else if (command == "boolean") {
            // As a boolean's form would answer.
            int flag = 0;
            in >> flag;
            Zor_value* value = dbm_new_value(&n_basic_boolean);
            if (auto* b = dynamic_cast<Basic_boolean*>(value))
                b->data = flag != 0;
            Zor_event* event = dbm_new_event(dia_event_node("value_event"));
            event->set_value(value);
            eve_own_message(event);
            mes_print("boolean\n");
        } else if (command == "request") {
            std::string which;
            in >> which;
            zor_node_rec* node = which == "keep"   ? &n_d2con_ske_keep_action
                                 : which == "edit" ? &n_d2con_ske_edit_action
                                 : which == "reset" ? &n_d2con_ske_reset
                                                    : nullptr;
            if (node == nullptr)
                return false;
            eve_own_message(dbm_new_event(node));
            mes_print("request\n");
        } else if (command == "delete") {
            double x = 0, y = 0;
            in >> x >> y;
            Zor_object* point = point_at(x, y);
            if (point != nullptr)
                dia_delete_object(point);
            mes_print(point != nullptr ? "deleted\n" : "deleted none\n");
        } else if (command == "highlight") {
            // Every line of the model highlighted (1) or drawn plainly
            // again (0), to show the viewport's highlight pen.
            int on = 0;
            in >> on;
            void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
            // Drawn at once, as the dialog's own highlights are.
            D2con_d2_viewport* vp = d2con_as_d2_viewport(d2_session_demo::viewport());
            const bool was = vp != nullptr && vp->drawing_forced();
            if (vp != nullptr)
                vp->force_drawing(true);
            Zor_basket_rec* basket = dbm_get_active_basket();
            for (Zor_object* o = basket != nullptr ? basket->first_object() : nullptr; o != nullptr;
                 o = Zor_basket_rec::next_object(o))
                if (o->is_of_type(&n_d2con_line) && !o->deleted_on())
                    on != 0 ? gra_highlight_object(o, &reason) : gra_draw_object(o, &reason);
            if (vp != nullptr) {
                vp->force_drawing(was);
                XFlush(vp->get_x_display());
            }
            mes_print("highlight\n");
        } else if (command == "offsets") {
            mes_printf("offsets %s\n", last_offsets().c_str());
        } else if (command == "settle") {
            // A round trip: the server has drawn all the demo asked for.
            if (Zor_viewport_window* vp = d2_session_demo::viewport())
                XSync(vp->get_x_display(), False);
            mes_printf("settled %d\n", eve_pending_own_messages() + (dia_has_event() ? 1 : 0));
        } else if (command == "named") {
            std::string kind;
            double x = 0, y = 0;
            in >> kind >> x >> y;
            Zor_object* point = point_at(x, y);
            if (point == nullptr) {
                mes_print("named none\n");
                return true;
            }
            if (!name_point(kind, point))
                return false;
            mes_print("named\n");
        } else {
            return false;
        }
        return true;
    }
};

session_demo::Options options;
int failure = 0;

void sketch_demo_ready(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec*)
{
    static Commands commands;
    failure = d2_session_demo::ready(commands, "sketch_session_demo", options);
}

const kex_func_rec demo_functions[] = {{"sketch_demo_ready", sketch_demo_ready}, {nullptr, nullptr}};

std::string model_dump() { return dump(dbm_get_active_basket()); }

int replay(const char* journal) { return d2_session_demo::replay_journal(journal, model_dump); }

} // namespace

int main(int argc, char** argv)
{
    d2_session_demo::run(argc, argv,
                         {"Zor sketch session demo", ZOR_ENGINE_INSTALLATION, ZOR_SKETCH_READY_PROGRAM,
                          "sketch_session_demo_functions", demo_functions, &options, &failure, model_dump, replay});
}
