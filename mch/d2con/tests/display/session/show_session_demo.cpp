// The interactive program in small for the helpers that parameters show in
// the 2D viewport: the program's own start-up with every module, a 2D
// viewport over the start-up one showing the world from (0, 0) to
// (100, 100), the model the ready program makes and the dialog manager's
// main loop in the create mode. The tests choose the edit mode by its
// icon, pick in the viewport and click the parameters' cells; a few
// commands arrive as texts from other clients (--accept-foreign), answers
// go to stdout:
//   "where_cell <node name>" -> "cell <root x> <root y>" or "cell none"
//   "where_view <x> <y>"     -> "view <root x> <root y>" of a model position
//                               in the 2D viewport, or "view none"
//   "where_icon <name>"      -> "icon <root x> <root y>" of a ruler icon
//                               ("win_ed" the edit mode, "win_br" the
//                               browse's end), or "icon none"
//   "view_window"            -> "window <id> <root x> <root y>": the 2D
//                               viewport's X window and its top left corner
//   "dump"                   -> the model between "=== dump ===" and
//                               "=== dump end ==="
//   "stop"                   -> "stopping": the main loop ends
// Options besides the program's: "-log_event". At the end the model is
// dumped between "=== model ===" and "=== end ===".

#include "d2_session_demo.h"

#include "d2con_core/o_contour.h"
#include "d2con_core/o_line.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "frame/zor_icon_window.h"
#include "frame/zor_viewport_window.h"
#include "frame_main/dui_layout.h"
#include "runtime/mes_print.h"

#include <Xm/Xm.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "zor_test_paths.h"

namespace {

bool centre_of(Widget widget, Position* x, Position* y)
{
    if (widget == nullptr || !XtIsRealized(widget))
        return false;
    Dimension w = 0, h = 0;
    XtVaGetValues(widget, XmNwidth, &w, XmNheight, &h, nullptr);
    XtTranslateCoords(widget, static_cast<Position>(w / 2), static_cast<Position>(h / 2), x, y);
    return true;
}

// The lines and contours of the model with their creating actions, sorted.
std::string dump(Zor_basket_rec* basket)
{
    std::vector<std::string> lines;
    for (Zor_object* o = basket != nullptr ? basket->first_object() : nullptr; o != nullptr;
         o = Zor_basket_rec::next_object(o)) {
        if (o->deleted_on())
            continue;
        char text[160];
        if (const D2con_line_rec* l = zor_record_of<D2con_line>(o))
            std::snprintf(text, sizeof text, "line %.3f %.3f %.3f %.3f", l->start_point().x, l->start_point().y,
                          l->end_point().x, l->end_point().y);
        else if (const D2con_contour_rec* c = zor_record_of<D2con_contour>(o))
            std::snprintf(text, sizeof text, "contour of %d parts", static_cast<int>(c->count_parts()));
        else
            continue;
        Zor_action* creator = o->get_is_created_by();
        lines.push_back(std::string(text) + " by " + (creator != nullptr ? dbm_node_name(creator->get_node()) : "none"));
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
        Zor_viewport_window* vp = d2_session_demo::viewport();
        if (command == "where_view") {
            d2_session_demo::answer_where_view(in);
        } else if (command == "where_icon") {
            std::string name;
            in >> name;
            Zor_icon_window* icon = dui_ruler_icon(name.c_str());
            Position x = 0, y = 0;
            if (centre_of(icon != nullptr ? icon->get_widget() : nullptr, &x, &y))
                mes_printf("icon %d %d\n", x, y);
            else
                mes_print("icon none\n");
        } else if (command == "view_window") {
            Position x = 0, y = 0;
            if (vp != nullptr && vp->get_drawing_widget() != nullptr) {
                XtTranslateCoords(vp->get_drawing_widget(), 0, 0, &x, &y);
                mes_printf("window %lu %d %d\n", static_cast<unsigned long>(vp->get_x_window()), x, y);
            } else {
                mes_print("window none\n");
            }
        } else {
            return false;
        }
        return true;
    }
};

session_demo::Options options;
int failure = 0;

// show_demo_ready(), called by the ready program once the model is made.
void show_demo_ready(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec*)
{
    static Commands commands;
    if (Zor_viewport_window* vp = d2_session_demo::viewport()) {
        vp->set_view({0, 0, 1}, {0, 0, 0}, {0, 100, 0}, {100, 0, 0});
        vp->redraw();
    }
    failure = d2_session_demo::ready(commands, "show_session_demo", options);
}

const kex_func_rec demo_functions[] = {{"show_demo_ready", show_demo_ready}, {nullptr, nullptr}};

std::string model_dump() { return dump(dbm_get_active_basket()); }

} // namespace

int main(int argc, char** argv)
{
    d2_session_demo::run(argc, argv,
                         {"Zor show session demo", ZOR_ENGINE_INSTALLATION, ZOR_SHOW_READY_PROGRAM,
                          "show_session_demo_functions", demo_functions, &options, &failure, model_dump});
}
