// The values the dialog tries for the selectors of the trims, one after the
// other with messages off, and the selector as it was afterwards: which
// parts of the lines stay, which intersection cuts, which end stays; and
// the value the place where the user picked the elements chooses.

#include "actions/common/a_action.h"
#include "actions/common/a_element.h"
#include "actions/points/a_meeting.h"
#include "actions/common/a_selector_pick.h"
#include "actions/trims/a_trim.h"
#include "d2con_core/s_trim_trials.h"

#include "basic_records/v_int.h"
#include "dbm/zor_par.h"
#include "dbm/zor_action.h"
#include "gdglib/gdg_vector.h"
#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"
#include "d2con_core/d2con_classes_actions_corner.h"
#include "d2con_core/d2con_classes_actions_multi.h"

#include <array>
#include <vector>

namespace {

// The values in turn through the callback, then the value it had.
void offer_ints(Zor_value* value, const std::vector<int>& values, void (*function)(Zor_value*, void*), void* data)
{
    auto* selector = dynamic_cast<Basic_int*>(value);
    if (selector == nullptr || function == nullptr)
        return;
    const auto kept = selector->data;
    const message_visualiser saved = disable_messages();
    for (const int v : values) {
        selector->data = v;
        function(selector, data);
    }
    enable_messages(saved);
    selector->data = kept;
}

int current_of(const Zor_value* value)
{
    const auto* selector = dynamic_cast<const Basic_int*>(value);
    return selector != nullptr ? static_cast<int>(selector->data) : 0;
}

// How many points the element to trim has with the cutting element; 0
// when either is missing or the element to trim is a contour.
int intersection_count(Zor_action* action, std::initializer_list<zor_node_rec*> el1,
                       std::initializer_list<zor_node_rec*> el2)
{
    zor_boolean ok = true;
    const D2con_trim_element a = d2con_trim_element_of(action, el1, ok);
    const D2con_trim_element b = d2con_trim_element_of(action, el2, ok);
    std::vector<GDGVector> points;
    if (!ok || a.contour || !d2con_trim_intersections(a, b, points))
        return 0;
    return static_cast<int>(points.size());
}

}  // namespace

std::vector<int> d2con_trim_selector_trials(int current, int count)
{
    std::vector<int> values;
    int v = current == 0 ? 1 : current;
    for (int k = 0; k < count; ++k) {
        values.push_back(v);
        if (v > 0)
            v = v >= count ? 1 : v + 1;
        else
            v = v <= -count ? -1 : v - 1;
    }
    return values;
}

void D2con_trim_2lines_which::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value, void (*function)(Zor_value*, void*),
                                                  void* data)
{
    d2con_traverse_doubleboolean(value, function, data);
}

void D2con_trim_lineonline_which::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                      void (*function)(Zor_value*, void*), void* data)
{
    d2con_traverse_both_values(value, function, data);
}

void D2con_trim_cutelement_sel::TRAVERSE_VALUES_PAR(Zor_action* action, Zor_value* value,
                                                    void (*function)(Zor_value*, void*), void* data)
{
    const int n = intersection_count(action,
                                     {&n_d2con_trim_cutelement_el1_li, &n_d2con_trim_cutelement_el1_ci,
                                      &n_d2con_trim_cutelement_el1_el, &n_d2con_trim_cutelement_el1_co},
                                     {&n_d2con_trim_cutelement_el2_li, &n_d2con_trim_cutelement_el2_ci,
                                      &n_d2con_trim_cutelement_el2_el, &n_d2con_trim_cutelement_el2_co});
    offer_ints(value, d2con_trim_selector_trials(current_of(value), n), function, data);
}

void D2con_trim_elemonelem_sel1::TRAVERSE_VALUES_PAR(Zor_action* action, Zor_value* value,
                                                     void (*function)(Zor_value*, void*), void* data)
{
    const int n = intersection_count(action,
                                     {&n_d2con_trim_elemonelem_el1_li, &n_d2con_trim_elemonelem_el1_ci,
                                      &n_d2con_trim_elemonelem_el1_el, &n_d2con_trim_elemonelem_el1_co},
                                     {&n_d2con_trim_elemonelem_el2_li, &n_d2con_trim_elemonelem_el2_ci,
                                      &n_d2con_trim_elemonelem_el2_el, &n_d2con_trim_elemonelem_el2_co});
    offer_ints(value, d2con_trim_selector_trials(current_of(value), n), function, data);
}

// The end that stays: the current choice (above 1 counts as 0), then the other.
void D2con_trim_elemonelem_sel2::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                     void (*function)(Zor_value*, void*), void* data)
{
    const int first = current_of(value) == 1 ? 1 : 0;
    offer_ints(value, {first, 1 - first}, function, data);
}

namespace {

// An element alternative: its node and its branches (line, circle, ellipse,
// contour).
struct Trim_input {
    zor_node_rec* alternative;
    std::array<zor_node_rec*, 4> branches;
};

const Trim_input cut_el1{&n_d2con_trim_cutelement_el1,
                         {&n_d2con_trim_cutelement_el1_li, &n_d2con_trim_cutelement_el1_ci,
                          &n_d2con_trim_cutelement_el1_el, &n_d2con_trim_cutelement_el1_co}};
const Trim_input cut_el2{&n_d2con_trim_cutelement_el2,
                         {&n_d2con_trim_cutelement_el2_li, &n_d2con_trim_cutelement_el2_ci,
                          &n_d2con_trim_cutelement_el2_el, &n_d2con_trim_cutelement_el2_co}};
const Trim_input onelem_el1{&n_d2con_trim_elemonelem_el1,
                            {&n_d2con_trim_elemonelem_el1_li, &n_d2con_trim_elemonelem_el1_ci,
                             &n_d2con_trim_elemonelem_el1_el, &n_d2con_trim_elemonelem_el1_co}};
const Trim_input onelem_el2{&n_d2con_trim_elemonelem_el2,
                            {&n_d2con_trim_elemonelem_el2_li, &n_d2con_trim_elemonelem_el2_ci,
                             &n_d2con_trim_elemonelem_el2_el, &n_d2con_trim_elemonelem_el2_co}};

// The element of the input when it evaluates; no object otherwise.
D2con_trim_element evaluated_element(Zor_action* action, const Trim_input& input)
{
    zor_boolean ok = true;
    const auto& b = input.branches;
    D2con_trim_element e = d2con_trim_element_of(action, {b[0], b[1], b[2], b[3]}, ok);
    if (!ok || !d2con_all_evaluate({e.object}))
        return {};
    return e;
}

// The pick of the input (its alternative or a branch), in the world of `in`.
bool pick_of(Zor_action* action, const Trim_input& input, const D2con_trim_element& in, GDGVector& at)
{
    const auto& b = input.branches;
    return d2con_element_pick(action, {input.alternative}, in.object, at) ||
           d2con_element_pick(action, {b[0], b[1], b[2], b[3]}, in.object, at);
}

// The intersection that lies nearest to the pick on `picked`: its number,
// counted from 1 along `cut`, in the order the dialog offers the values;
// against a contour, signed by the end of `cut` the pick lies nearer to.
// The value stays 1 with fewer than two intersections, a contour to trim,
// and without the pick.
void select_crossing(Zor_par* par, Zor_action* action, const Trim_input& cut, const Trim_input& other,
                     const Trim_input& picked)
{
    D2con_selector_value<Basic_int> value(par);
    if (!value)
        return;
    const int current = static_cast<int>(value->data);
    value->data = 1;
    const D2con_trim_element a = evaluated_element(action, cut);
    const D2con_trim_element b = evaluated_element(action, other);
    if (a.object == nullptr || b.object == nullptr || a.contour)
        return;
    GDGVector pick;
    std::vector<GDGVector> points;
    if (!pick_of(action, picked, &picked == &cut ? a : b, pick) || !d2con_trim_intersections(a, b, points) ||
        points.size() < 2)
        return;
    const int n = static_cast<int>(points.size());
    double least = 1e25;
    for (const int v : d2con_trim_selector_trials(current > 0 ? current : 1, n)) {
        const double d = GDGVectorLength(GDGVectorSub(points[static_cast<size_t>(v - 1)], pick));
        if (d < least) {
            least = d;
            value->data = v;
        }
    }
    GDGVector on_cut = pick;
    if (b.contour && (&picked == &cut || pick_of(action, picked, a, on_cut)))
        value->data = d2con_contour_selector_from_pick(d2con_meeting_element(a.object), n,
                                                       static_cast<int32_t>(value->data), on_cut);
}

// The start and the end of the element as its direction runs.
void ends_of(const D2con_trim_element& e, GDGVector& start, GDGVector& end)
{
    if (e.line != nullptr) {
        start = e.line->start_point();
        end = e.line->end_point();
    } else if (e.circle != nullptr) {
        start = e.circle->point_at(0.0);
        end = e.circle->point_at(1.0);
    } else if (e.ellipse != nullptr) {
        start = e.ellipse->point_at(0.0);
        end = e.ellipse->point_at(1.0);
    }
}

}  // namespace

zor_boolean D2con_trim_cutelement_sel::SELECT(Zor_action* action)
{
    select_crossing(this, action, cut_el1, cut_el2, cut_el1);
    return true;
}

zor_boolean D2con_trim_elemonelem_sel1::SELECT(Zor_action* action)
{
    select_crossing(this, action, onelem_el1, onelem_el2, onelem_el2);
    return true;
}

// The end of the element to trim nearer the pick moves: the pick on the
// element itself, or on the cutting element when a bounded line does not
// reach it. 1 when the pick is nearer the end, 0 otherwise.
zor_boolean D2con_trim_elemonelem_sel2::SELECT(Zor_action* action)
{
    D2con_selector_value<Basic_int> value(this);
    if (!value)
        return true;
    value->data = 1;
    const D2con_trim_element a = evaluated_element(action, onelem_el1);
    const D2con_trim_element b = evaluated_element(action, onelem_el2);
    GDGVector pick1, pick2;
    if (a.object == nullptr || b.object == nullptr || a.contour || !pick_of(action, onelem_el1, a, pick1) ||
        !pick_of(action, onelem_el2, a, pick2))
        return true;
    std::vector<GDGVector> points;
    d2con_trim_intersections(a, b, points);
    bool reached = a.line == nullptr;
    for (const GDGVector& x : points)
        reached = reached || d2con_line_holds(*a.line, x);
    const GDGVector& pick = reached ? pick1 : pick2;
    GDGVector start, end;
    ends_of(a, start, end);
    value->data = GDGVectorLength(GDGVectorSub(pick, end)) < GDGVectorLength(GDGVectorSub(pick, start)) ? 1 : 0;
    return true;
}
