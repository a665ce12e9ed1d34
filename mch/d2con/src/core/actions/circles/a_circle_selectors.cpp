// The solutions of the tangent circle constructions that the dialog offers
// one after the other: every combination of the selector's booleans from
// the current one, silently, and the selector as it was afterwards.

#include "actions/common/a_action.h"
#include "actions/common/a_element.h"
#include "actions/common/a_selector_pick.h"

#include "d2con_core/d2con_classes_actions_circle.h"
#include "d2con_core/o_circle.h"

#include "d2con_values/v_choice_records.h"

#include "basic_records/v_boolean.h"
#include "dbm/zor_par.h"
#include "dbm/zor_action.h"
#include "gdglib/gdg_vector.h"
#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

struct Trial {
    void (*function)(Zor_value*, void*);
    void* data;
    Zor_value* value;

    static void each(void* trial, void*, void*)
    {
        const auto* t = static_cast<const Trial*>(trial);
        t->function(t->value, t->data);
    }
};

template <class Choice>
void traverse_choice(Choice& choice, Trial& trial)
{
    Choice kept;
    kept.COPY(&choice, 0);
    choice.enumerate(&Trial::each, &trial, nullptr, nullptr);
    choice.COPY(&kept, 0);
}

void traverse_solutions(Zor_value* value, void (*function)(Zor_value*, void*), void* data)
{
    if (value == nullptr || function == nullptr)
        return;
    Trial trial{function, data, value};
    const message_visualiser saved = disable_messages();
    if (auto* two = dynamic_cast<D2con_doubleboolean*>(value))
        traverse_choice(*two, trial);
    else if (auto* three = dynamic_cast<D2con_threeboolean*>(value))
        traverse_choice(*three, trial);
    else if (auto* one = dynamic_cast<Basic_boolean*>(value))
        Basic_boolean::traverse_both_values(
            &trial, one, [](void* t, Basic_boolean*, void*) { Trial::each(t, nullptr, nullptr); }, nullptr);
    enable_messages(saved);
}

}  // namespace

void D2con_circle_tglineline_pos::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                      void (*function)(Zor_value*, void*), void* data)
{
    traverse_solutions(value, function, data);
}

void D2con_circle_linepoint_pos::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                     void (*function)(Zor_value*, void*), void* data)
{
    traverse_solutions(value, function, data);
}

void D2con_circle_circlepoint_pos::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                       void (*function)(Zor_value*, void*), void* data)
{
    traverse_solutions(value, function, data);
}

void D2con_circle_linecircle_pos::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                      void (*function)(Zor_value*, void*), void* data)
{
    traverse_solutions(value, function, data);
}

void D2con_circle_circlecircl_pos::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                       void (*function)(Zor_value*, void*), void* data)
{
    traverse_solutions(value, function, data);
}

void D2con_circle_3elements_sel::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                     void (*function)(Zor_value*, void*), void* data)
{
    traverse_solutions(value, function, data);
}

// Picking the inputs near the wanted circle: the side of each line on
// which the other input was picked, or of all candidates the circle whose
// contact points lie nearest to the picks.

namespace {

// The point lies strictly right of the directed line.
bool strictly_right_of(const GDGLine& line, const GDGVector& p)
{
    const GDGVector d = GDGVectorSub(p, line.start);
    return line.s_vec.x * d.y - line.s_vec.y * d.x < 0.0;
}

// Where the circle touches the element: the foot of its centre on a line,
// the point of a circle on the side that touches (the one nearer to the
// circle's periphery), a point itself. False for another element.
bool contact_of(Zor_object* element, const GDGArc& circle, GDGVector& contact)
{
    if (const D2con_line_rec* line = zor_record_of<D2con_line>(element)) {
        contact = d2con_foot_on_line(*line, circle.center);
        return true;
    }
    if (const D2con_cir_rec* other = zor_record_of<D2con_circle>(element)) {
        GDGVector u = GDGVectorSub(circle.center, other->center);
        const double length = GDGVectorLength(u);
        u = length > 0.0 ? GDGVectorScale(u, 1.0 / length) : GDGVector(1.0, 0.0, 0.0);
        const GDGVector near = GDGVectorAdd(other->center, GDGVectorScale(u, other->radius));
        const GDGVector far = GDGVectorSub(other->center, GDGVectorScale(u, other->radius));
        const auto off = [&circle](const GDGVector& k) {
            return std::fabs(GDGVectorLength(GDGVectorSub(k, circle.center)) - circle.radius);
        };
        contact = off(near) <= off(far) ? near : far;
        return true;
    }
    if (const D2con_point_rec* point = zor_record_of<D2con_point>(element)) {
        contact = point->get_point();
        return true;
    }
    return false;
}

struct Picked {
    Zor_object* element;
    GDGVector at;
};

// The pick of an input (an object parameter, or an alternative and its
// branches) in its element's world; false when the element does not
// evaluate or was not picked.
bool pick_of(Zor_action* action, zor_node_rec* alternative, std::initializer_list<zor_node_rec*> branches, Picked& p)
{
    p.element = d2con_branch_object(action, branches);
    if (!d2con_all_evaluate({p.element}))
        return false;
    return (alternative != nullptr && d2con_element_pick(action, {alternative}, p.element, p.at)) ||
           d2con_element_pick(action, branches, p.element, p.at);
}

// The picks of the parameters; none when one is missing.
std::vector<Picked> picks_of(Zor_action* action, std::initializer_list<zor_node_rec*> nodes)
{
    std::vector<Picked> picks;
    for (zor_node_rec* node : nodes) {
        Picked p{};
        if (!pick_of(action, nullptr, {node}, p))
            return {};
        picks.push_back(p);
    }
    return picks;
}

// The candidate circle's contact points summed up as distances from the
// picks; negative when the candidate has no circle.
double contact_distance(Zor_object* result, const std::vector<Picked>& picks)
{
    const D2con_cir_rec* circle = zor_record_of<D2con_circle>(result);
    if (circle == nullptr)
        return -1.0;
    double sum = 0.0;
    for (const Picked& p : picks) {
        GDGVector contact;
        if (!contact_of(p.element, *circle, contact))
            return -1.0;
        sum += GDGVectorLength(GDGVectorSub(p.at, contact));
    }
    return sum;
}

// Of all candidates the one whose contact points lie nearest to the picks;
// the value stays without all picks. The result shows the chosen circle.
void select_nearest_circle(Zor_par* par, Zor_action* action, const std::vector<Picked>& picks)
{
    Zor_key key;
    Zor_value* value = par->access_value(key);
    if (value != nullptr && !picks.empty())
        d2con_select_nearest_result(par, action, *value,
                                    [&](Zor_object* result) { return contact_distance(result, picks); });
    par->update_value(key);
}

}  // namespace

// The circle lies on the side of each line on which the other line was
// picked.
zor_boolean D2con_circle_tglineline_pos::SELECT(Zor_action* action)
{
    D2con_selector_value<D2con_doubleboolean> value(this);
    const std::vector<Picked> picks = picks_of(action, {&n_d2con_circle_tglineline_l1, &n_d2con_circle_tglineline_l2});
    if (!value || picks.empty())
        return true;
    const D2con_line_rec* l1 = zor_record_of<D2con_line>(picks[0].element);
    const D2con_line_rec* l2 = zor_record_of<D2con_line>(picks[1].element);
    if (l1 == nullptr || l2 == nullptr)
        return true;
    value->flag1 = strictly_right_of(*l2, picks[0].at);
    value->flag2 = strictly_right_of(*l1, picks[1].at);
    return true;
}

// The centre lies on the side of the line through the point and its foot
// on the line on which the line was picked.
zor_boolean D2con_circle_linepoint_pos::SELECT(Zor_action* action)
{
    D2con_selector_value<Basic_boolean> value(this);
    Zor_object* p = action->select_obj_par(&n_d2con_circle_linepoint_p);
    const std::vector<Picked> picks = picks_of(action, {&n_d2con_circle_linepoint_l});
    if (!value || picks.empty() || !d2con_all_evaluate({p}))
        return true;
    const D2con_line_rec* line = zor_record_of<D2con_line>(picks[0].element);
    const D2con_point_rec* point = zor_record_of<D2con_point>(p);
    if (line == nullptr || point == nullptr)
        return true;
    const GDGVector at = point->get_point();
    // The foot lies right of or on the directed line from the point to the pick.
    value->data = !d2con_left_of(at, picks[0].at, d2con_foot_on_line(*line, at), false);
    return true;
}

zor_boolean D2con_circle_circlepoint_pos::SELECT(Zor_action* action)
{
    select_nearest_circle(this, action, picks_of(action, {&n_d2con_circle_circlepoint_c}));
    return true;
}

zor_boolean D2con_circle_linecircle_pos::SELECT(Zor_action* action)
{
    select_nearest_circle(this, action, picks_of(action, {&n_d2con_circle_linecircle_l, &n_d2con_circle_linecircle_c}));
    return true;
}

zor_boolean D2con_circle_circlecircl_pos::SELECT(Zor_action* action)
{
    select_nearest_circle(
        this, action, picks_of(action, {&n_d2con_circle_circlecircl_c1, &n_d2con_circle_circlecircl_c2}));
    return true;
}

// Every element must have been picked; the circle whose contact points lie
// nearest to the three picks wins.
zor_boolean D2con_circle_3elements_sel::SELECT(Zor_action* action)
{
    std::vector<Picked> picks(3);
    const bool all =
        pick_of(action,
                &n_d2con_circle_3elements_o1,
                {&n_d2con_circle_3elements_o1_p, &n_d2con_circle_3elements_o1_l, &n_d2con_circle_3elements_o1_c},
                picks[0]) &&
        pick_of(action,
                &n_d2con_circle_3elements_o2,
                {&n_d2con_circle_3elements_o2_p, &n_d2con_circle_3elements_o2_l, &n_d2con_circle_3elements_o2_c},
                picks[1]) &&
        pick_of(action,
                &n_d2con_circle_3elements_o3,
                {&n_d2con_circle_3elements_o3_p, &n_d2con_circle_3elements_o3_l, &n_d2con_circle_3elements_o3_c},
                picks[2]);
    if (!all)
        picks.clear();
    select_nearest_circle(this, action, picks);
    return true;
}
