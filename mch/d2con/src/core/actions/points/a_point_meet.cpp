// The points where elements meet: the intersection of two lines, circles,
// ellipses, splines or contours chosen by a selector, and the foot of the
// perpendicular from a point onto an element.

#include "actions/common/a_element.h"
#include "actions/points/a_meeting.h"
#include "actions/common/a_selector_pick.h"
#include "services/geometry/s_point_on_element.h"

#include "basic_records/v_int.h"
#include "gdglib/gdg_vector.h"
#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_core/d2con_classes_actions_point.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <typeinfo>

namespace {

[[gnu::always_inline]] inline int32_t selector_value(const Zor_par* par)
{
    const Zor_value* value = par != nullptr ? par->get_value() : nullptr;
    if (value == nullptr)
        return 0;
    // The selector's value is a plain integer record but for a derived one.
    const auto* number = &typeid(*value) == &typeid(Basic_int) ? static_cast<const Basic_int*>(value)
                                                               : dynamic_cast<const Basic_int*>(value);
    return number != nullptr ? number->data : 0;
}

// The two elements of the intersection, as the branches of its two
// alternatives hold them.
const std::initializer_list<zor_node_rec*> first_element = {
    &n_d2con_point_intersection_el1_l1, &n_d2con_point_intersection_el1_c1, &n_d2con_point_intersection_el1_e1,
    &n_d2con_point_intersection_el1_k1, &n_d2con_point_intersection_el1_s1};
const std::initializer_list<zor_node_rec*> second_element = {
    &n_d2con_point_intersection_el2_l2, &n_d2con_point_intersection_el2_c2, &n_d2con_point_intersection_el2_e2,
    &n_d2con_point_intersection_el2_k2, &n_d2con_point_intersection_el2_s2};

// The element of an alternative whose first branch, a line's, holds
// `line_branch`: a line is what d2con_meeting_element_of finds there, read
// by its kept cast; anything else takes that look-up.
[[gnu::always_inline]] inline D2con_meeting_element element_of(Zor_action* action, Zor_object* line_branch,
                                                                std::initializer_list<zor_node_rec*> branches,
                                                                zor_boolean& ok)
{
    if (ok && !fut_repair_model)
        if (const D2con_line_rec* line = zor_par_record_of<D2con_line>(line_branch))
            return {.object = line_branch, .kind = D2con_meeting_kind::line, .line = line};
    return d2con_meeting_element_of(action, branches, ok);
}

bool is_contour(const D2con_meeting_element& e) { return e.kind == D2con_meeting_kind::contour; }

// A selector counts from either end of the element that meets a contour.
bool counted_from_ends(const D2con_meeting_element& a, const D2con_meeting_element& b)
{
    return is_contour(a) != is_contour(b);
}

// Where the carriers of the two elements meet, the crossing the selector
// names; false, after the message, when they do not meet.
bool chosen_crossing(const D2con_meeting_element& a, const D2con_meeting_element& b, const Zor_par* selector,
                     GDGVector& at, zor_boolean& ok)
{
    D2con_crossings points;
    const int32_t n = d2con_meeting_points(a, b, points);
    if (n < 0 || (n == 0 && a.line != nullptr && b.line != nullptr)) {
        d2con_report_no_meeting(a, b, ok);
        return false;
    }
    if (n == 0) {
        d2con_report(74, "Invalid selector", ok);
        return false;
    }
    at = points[static_cast<std::size_t>(d2con_selected_crossing(selector_value(selector), n, counted_from_ends(a, b)))];
    return true;
}

// Every case of the crossing's execution, the elements looked up.
[[gnu::noinline]] void intersection_looked_up(Zor_action* action, zor_boolean& ok)
{
    // The inputs in one pass, in the order they stand in; nothing below
    // changes a parameter.
    Zor_par_pass pass(action);
    const Zor_par* test = pass.par(D2CON_PAR(point_intersection_test));
    Zor_object* first_line = pass.object(D2CON_PAR(point_intersection_el1_l1));
    Zor_object* second_line = pass.object(D2CON_PAR(point_intersection_el2_l2));
    const Zor_par* selector = pass.par(D2CON_PAR(point_intersection_s));
    const D2con_meeting_element a = element_of(action, first_line, first_element, ok);
    const D2con_meeting_element b = element_of(action, second_line, second_element, ok);
    if (a.object == nullptr || b.object == nullptr || !d2con_meeting_elements_differ(a, b, ok))
        return;
    // The carriers meet; the test switch then asks for a point on both.
    GDGVector at;
    if (!chosen_crossing(a, b, selector, at, ok))
        return;
    if (test != nullptr && test->get_enum() == &n_d2con_testelements_test_elements &&
        !(d2con_meeting_element_holds(a, at) && d2con_meeting_element_holds(b, at))) {
        d2con_report_no_meeting(a, b, ok);
        return;
    }
    D2con_result<D2con_point> result{action};
    if (!result)
        return;
    result->copy_world(a.kind == D2con_meeting_kind::line ? *a.line : d2con_meeting_world(a));
    result->set_point(at);
}

// The common road's reads: the chain the test switch, two lines of two
// objects and the selector in their order (see Zor_par_in_order), the
// result a point. The switch's value (off) is asked again at each
// execution, the selector's read there. The road is taken where the lines
// meet in fewer points than fill the room.
struct Crossing_reads {
    const Zor_par* test = nullptr;
    D2con_line_rec* first = nullptr;
    D2con_line_rec* second = nullptr;
    const Zor_par* selector = nullptr;
    D2con_point* out = nullptr;

    bool operator==(const Crossing_reads&) const = default;
    bool holds() const { return test->get_enum() != &n_d2con_testelements_test_elements; }
    [[gnu::always_inline]] bool read(Zor_action* action)
    {
        Zor_par_in_order in_order(action);
        test = in_order.take(D2CON_PAR(point_intersection_test), typ_enum);
        if (test == nullptr || !holds() ||
            !in_order.exact_record<D2con_line>(D2CON_PAR(point_intersection_el1_l1), first) ||
            !in_order.exact_record<D2con_line>(D2CON_PAR(point_intersection_el2_l2), second) || first == second)
            return false;
        selector = in_order.take(D2CON_PAR(point_intersection_s), typ_value);
        if (selector == nullptr || !in_order.at_end())
            return false;
        out = d2con_exact_result<D2con_point>(action);
        return out != nullptr;
    }
    [[gnu::always_inline]] bool write(zor_boolean&) const
    {
        // Read before the library's call, which keeps it in a register.
        const int32_t chosen = selector_value(selector);
        D2con_lines_room_unset unset;
        std::array<GDGVector, d2con_lines_room>& room = unset.points();
        const int32_t n = d2con_lines_meet_inline(*first, *second, room);
        if (n <= 0 || static_cast<std::size_t>(n) >= room.size())
            return false;
        D2con_result<D2con_point> result{*out};
        result->copy_world(*first);
        result->set_point(room[static_cast<std::size_t>(d2con_selected_crossing(chosen, n, false))]);
        return true;
    }
};

}  // namespace

void D2con_point_intersection::EXECUTE(zor_boolean& ok)
{
    const Dbm_lean_taken offered = dbm_take_lean_slot(this);
    if (!ok)
        return;
    // The common road. Anything else, a refusal with its message among
    // them, is looked up from the start: nothing was written before.
    D2con_road<Crossing_reads, intersection_looked_up>::execute(this, ok, offered, true);
}

void D2con_point_perpendic::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p = d2con_point_par(this, &n_d2con_point_perpendic_p, ok);
    if (p == nullptr)
        return;
    Zor_object* element =
        d2con_branch_object(this, {&n_d2con_point_perpendic_el_c, &n_d2con_point_perpendic_el_e,
                                   &n_d2con_point_perpendic_el_co, &n_d2con_point_perpendic_el_s});
    if (g2d_drawable* curve = d2con_curve_drawable(element)) {
        d2con_check_drawables(ok, {{curve, element}});
        GDGVector foot;
        if (ok && !d2con_perpendicular_foot(element, p->get_point(), foot))
            ok = false;
        if (ok)
            d2con_place_point(this, *p, foot);
        return;
    }
    const D2con_line_rec* line =
        d2con_line_of_branches(this,
                               {&n_d2con_point_perpendic_el_l, &n_d2con_point_perpendic_el_c, &n_d2con_point_perpendic_el_e,
                                &n_d2con_point_perpendic_el_co, &n_d2con_point_perpendic_el_s},
                               ok);
    if (line == nullptr)
        return;
    // A line of no length has no foot: the point is not made (or keeps
    // where it was) rather than going to the origin.
    if (GDGVectorIsNull(line->s_vec)) {
        d2con_report(9, "Begin- and endpoint are the same", ok);
        return;
    }
    D2con_result<D2con_point> result{this};
    if (!result)
        return;
    result->copy_world(*p);
    result->set_point(line->project_point(p->get_point(), false));
}

// Every selector value in turn, as many as the elements have crossings:
// upwards from the current one (wrapping from beyond the count to 1), or
// downwards for a negative one (wrapping to -1).
void D2con_point_intersection_s::TRAVERSE_VALUES_PAR(Zor_action* action, Zor_value* value,
                                                     void (*function)(Zor_value*, void*), void* data)
{
    auto* selector = dynamic_cast<Basic_int*>(value);
    if (action == nullptr || selector == nullptr || function == nullptr)
        return;
    zor_boolean ok = true;
    const message_visualiser saved = disable_messages();
    const D2con_meeting_element a = d2con_meeting_element_of(action, first_element, ok);
    const D2con_meeting_element b = d2con_meeting_element_of(action, second_element, ok);
    D2con_crossings points;
    const int32_t n =
        a.object != nullptr && b.object != nullptr ? std::max(d2con_meeting_points(a, b, points), 0) : 0;
    const int32_t kept = selector->data;
    int32_t k = kept == 0 ? 1 : kept;
    for (int32_t i = 0; i < n; ++i) {
        selector->data = k;
        function(selector, data);
        if (k > 0)
            k = k >= n ? 1 : k + 1;
        else
            k = k <= -n ? -1 : k - 1;
    }
    selector->data = kept;
    enable_messages(saved);
}

// The intersection nearest to where the user picked the second element: of
// the values the dialog offers, in its order, the first whose point lies
// nearest to the pick projected onto that element. Against a contour the
// value then says from which end of the other element it counts.
zor_boolean D2con_point_intersection_s::SELECT(Zor_action* action)
{
    D2con_selector_value<Basic_int> value(this);
    zor_boolean ok = true;
    const message_visualiser saved = disable_messages();
    const D2con_meeting_element a = d2con_meeting_element_of(action, first_element, ok);
    const D2con_meeting_element b = d2con_meeting_element_of(action, second_element, ok);
    enable_messages(saved);
    GDGVector pick;
    if (!value || !ok || !d2con_all_evaluate({a.object, b.object}) ||
        !(d2con_element_pick(action, {&n_d2con_point_intersection_el2}, b.object, pick) ||
          d2con_element_pick(action, second_element, b.object, pick)))
        return true;
    D2con_crossings points;
    const int32_t n = d2con_meeting_points(a, b, points);
    if (n <= 0)
        return true;
    const GDGVector at = d2con_onto_meeting_element(b, pick);
    int32_t k = value->data == 0 ? 1 : value->data;
    int32_t nearest = 0;
    double least = 1e25;
    for (int32_t i = 0; i < n; ++i) {
        // A candidate names a point by its number, whatever its sign.
        const int32_t index = d2con_selected_crossing(k, n, false);
        const double d = GDGVectorLength(GDGVectorSub(points[static_cast<size_t>(index)], at));
        if (d < least) {
            least = d;
            nearest = index + 1;
            value->data = k;
        }
        if (k > 0)
            k = k >= n ? 1 : k + 1;
        else
            k = k <= -n ? -1 : k - 1;
    }
    if (is_contour(a) && !is_contour(b)) {
        value->data = d2con_contour_selector_from_pick(b, n, nearest, pick);
    } else if (is_contour(b) && !is_contour(a)) {
        GDGVector first_pick;
        if (d2con_element_pick(action, {&n_d2con_point_intersection_el1}, a.object, first_pick) ||
            d2con_element_pick(action, first_element, a.object, first_pick))
            value->data = d2con_contour_selector_from_pick(a, n, nearest, first_pick);
    }
    return true;
}
