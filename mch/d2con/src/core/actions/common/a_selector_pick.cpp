/*
 * Chooses a selector's value by scoring candidates: the parameter's own traversal offers them, a
 * callback rates each, and the best one is copied back into the value. One variant rates the value
 * itself, the other runs the action for each candidate and rates its result, so it must run the
 * action once more at the end. The small geometry helpers supply picks, sides and feet for such
 * scores.
 */
#include "actions/common/a_selector_pick.h"

#include "d2con_core/o_object.h"
#include "d2con_values/s_drawable.h"

#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/mes.h"
#include "gdglib/gdg_records.h"
#include "gdglib/gdg_vector.h"

#include <memory>

bool d2con_all_evaluate(std::initializer_list<Zor_object*> objects)
{
    for (Zor_object* o : objects)
        if (o == nullptr || !o->eval())
            return false;
    return true;
}

Zor_object* d2con_element_world(Zor_object* element)
{
    const g2d_drawable* drawable = d2con_object_query_drawable(element);
    return drawable != nullptr ? drawable->world : nullptr;
}

bool d2con_element_pick(Zor_action* action, std::initializer_list<zor_node_rec*> nodes, Zor_object* element,
                        GDGVector& at)
{
    return d2con_par_pick(action, nodes, d2con_element_world(element), at);
}

bool d2con_left_of(const GDGVector& a, const GDGVector& b, const GDGVector& p, bool on)
{
    // Twice the signed area of the triangle a, b, p: for a (0,0), b (1,0) and p (0,1) it is 1, so
    // p lies left; for p (0,-1) it is -1.
    const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    return on ? cross >= 0.0 : cross > 0.0;
}

GDGVector d2con_foot_on_line(const GDGLine& line, const GDGVector& p)
{
    // For start (0,0), direction (4,0) and p (1,3) the parameter is 4 / 16 = 0.25, which gives the
    // foot (1,0).
    const double squared = GDGVectorDot(line.s_vec, line.s_vec);
    return squared > 0.0 ? line.point_at(GDGVectorDot(GDGVectorSub(p, line.start), line.s_vec) / squared) : line.start;
}

namespace {

struct Nearest {
    const std::function<double(Zor_value&)>* score;
    std::unique_ptr<Zor_value> best;
    double least = 1e25;
};

}  // namespace

bool d2con_select_nearest(Zor_par* par, Zor_action* action, Zor_value& value,
                          const std::function<double(Zor_value&)>& score)
{
    // The best candidate is kept in a value of its own, since the traversal goes on to further
    // candidates after it was found.
    Nearest nearest{&score, std::unique_ptr<Zor_value>(dbm_new_value(value.get_node())), 1e25};
    if (nearest.best == nullptr)
        return false;
    bool found = false;
    struct Data {
        Nearest* nearest;
        bool* found;
    } data{&nearest, &found};
    par->TRAVERSE_VALUES_PAR(
        action, &value,
        [](Zor_value* candidate, void* d) {
            auto* s = static_cast<Data*>(d);
            const double x = (*s->nearest->score)(*candidate);
            if (x >= 0.0 && x < s->nearest->least) {
                s->nearest->least = x;
                s->nearest->best->COPY(candidate, 0);
                *s->found = true;
            }
        },
        &data);
    if (found)
        value.COPY(nearest.best.get(), 0);
    return found;
}

bool d2con_select_nearest_result(Zor_par* par, Zor_action* action, Zor_value& value,
                                 const std::function<double(Zor_object*)>& score)
{
    const bool chosen = d2con_select_nearest(par, action, value, [&](Zor_value&) {
        return d2con_execute_candidate(action) ? score(action->select_result()) : -1.0;
    });
    // The traversal leaves the result at the last candidate tried, so the action runs again with
    // the chosen value.
    if (chosen) {
        const message_visualiser saved = disable_messages();
        d2con_execute_candidate(action);
        enable_messages(saved);
    }
    return chosen;
}

bool d2con_execute_candidate(Zor_action* action)
{
    zor_boolean ok = true;
    action->EXECUTE(ok);
    return ok;
}
