// The points where elements meet: the intersection of two elements chosen
// by a selector, and the foot of the perpendicular from a point onto an
// element.

#include "actions/a_element.h"

#include "basic_records/v_int.h"
#include "gdglib/gdg_object.h"
#include "runtime/mes.h"

#include <array>
#include <cstdlib>
#include <span>

namespace {

// The index (0-based) of the intersection point that the selector names
// among n points: 0 counts as 1, a value beyond n as n; without a contour
// among the elements a negative selector counts as its magnitude.
int32_t selected_index(int32_t selector, int32_t n)
{
    int64_t k = selector == 0 ? 1 : std::llabs(static_cast<int64_t>(selector));
    if (k > n)
        k = n;
    return static_cast<int32_t>(k) - 1;
}

int32_t selector_value(const Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    const auto* value = dynamic_cast<const Basic_int*>(action->select_value_par(node, found));
    return value != nullptr ? value->data : 0;
}

void report_no_intersection(zor_boolean& ok) { d2con_report(2, "No intersection of these 2 lines", ok); }

using Crossings = std::array<GDGVector, 4>;

// The points where the carriers of the two lines meet; none when they are
// parallel or lie on each other.
int32_t line_crossings(const D2con_line_rec& a, const D2con_line_rec& b, Crossings& points)
{
    GDGLine la = a;
    GDGLine lb = b;
    int count = 0;
    if (!GDGObject::intersect_points(gdg_object_of_line(&la), gdg_object_of_line(&lb), true, count,
                                     std::span<GDGVector>(points), true) ||
        count <= 0)
        return 0;
    return count < static_cast<int>(points.size()) ? count : static_cast<int>(points.size());
}

// The two elements of the intersection, as the branches of its two
// alternatives hold them.
const std::initializer_list<zor_node_rec*> first_element = {
    &n_d2con_point_intersection_el1_l1, &n_d2con_point_intersection_el1_c1, &n_d2con_point_intersection_el1_e1,
    &n_d2con_point_intersection_el1_k1, &n_d2con_point_intersection_el1_s1};
const std::initializer_list<zor_node_rec*> second_element = {
    &n_d2con_point_intersection_el2_l2, &n_d2con_point_intersection_el2_c2, &n_d2con_point_intersection_el2_e2,
    &n_d2con_point_intersection_el2_k2, &n_d2con_point_intersection_el2_s2};

}  // namespace

void D2con_point_intersection::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    const D2con_line_rec* a = d2con_line_of_branches(this, first_element, ok);
    const D2con_line_rec* b = d2con_line_of_branches(this, second_element, ok);
    if (a == nullptr || b == nullptr)
        return;
    if (d2con_branch_object(this, first_element) == d2con_branch_object(this, second_element)) {
        d2con_report(5, "These two lines are the same", ok);
        return;
    }
    // The carriers meet; the test switch then asks for a point on both.
    Crossings points{};
    const int32_t n = line_crossings(*a, *b, points);
    if (n == 0) {
        report_no_intersection(ok);
        return;
    }
    const GDGVector at = points[static_cast<std::size_t>(selected_index(selector_value(this, &n_d2con_point_intersection_s), n))];
    if (select_enum_par(&n_d2con_point_intersection_test) == &n_d2con_testelements_test_elements &&
        !(d2con_line_holds(*a, at) && d2con_line_holds(*b, at))) {
        report_no_intersection(ok);
        return;
    }
    D2con_result<D2con_point> result{this};
    if (!result)
        return;
    result->copy_world(*a);
    result->set_point(at);
}

void D2con_point_perpendic::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p = d2con_point_par(this, &n_d2con_point_perpendic_p, ok);
    if (p == nullptr)
        return;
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
    const D2con_line_rec* a = d2con_line_of_branches(action, first_element, ok);
    const D2con_line_rec* b = d2con_line_of_branches(action, second_element, ok);
    Crossings points{};
    const int32_t n = a != nullptr && b != nullptr ? line_crossings(*a, *b, points) : 0;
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
