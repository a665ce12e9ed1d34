// The circle through or tangent to three elements, each a point, a line or
// a circle. The geometry library lists every solution; the selector's three
// booleans name one of them by its number 4a + 2b + c.

#include "actions/common/a_action.h"
#include "actions/circles/a_circle.h"
#include "actions/circles/a_circle_tangent.h"
#include "actions/common/a_element.h"

#include "d2con_core/s_angles.h"
#include "d2con_values/v_choice_records.h"

#include "dbm/zor_object.h"
#include "gdglib/gdg_memory.h"
#include "gdglib/gdg_object.h"
#include "gdglib/gdg_tangent.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_core/d2con_classes_actions_circle.h"

#include <array>
#include <memory>
#include <span>

namespace {

// One element: its object and, for a curve, its geometry.
struct Element {
    Zor_object* object = nullptr;
    // The three record pointers are the same object tried as each kind; the one that fits decides
    // how the element is treated.
    const D2con_point_rec* point = nullptr;
    const D2con_line_rec* line_rec = nullptr;
    const D2con_cir_rec* circle_rec = nullptr;
    GDGLine line;
    GDGArc circle;
    // Filled by take_geometry for lines and circles only; a point element leaves it at its
    // default.
    GDGObject geometry;

    // True as well for an element with no record at all, so it means something only once
    // element_of has succeeded.
    bool is_curve() const { return point == nullptr; }
    const g2d_drawable* drawable() const
    {
        // Falls through to the circle record, so an object of none of the three kinds yields null;
        // element_of detects a wrong type by that.
        return point != nullptr      ? static_cast<const g2d_drawable*>(point)
               : line_rec != nullptr ? static_cast<const g2d_drawable*>(line_rec)
                                     : circle_rec;
    }
};

Element element_of(Zor_action* action, std::initializer_list<zor_node_rec*> branches, zor_boolean& ok)
{
    Element e;
    // Each element has one parameter branch per kind, and the object is taken from these branches
    // whatever its kind.
    e.object = d2con_branch_object(action, branches);
    e.point = zor_record_of<D2con_point>(e.object);
    e.line_rec = zor_record_of<D2con_line>(e.object);
    e.circle_rec = zor_record_of<D2con_circle>(e.object);
    g2d_drawable* drawable = const_cast<g2d_drawable*>(e.drawable());
    if (ok && drawable == nullptr)
        d2con_report_wrong_type(ok);
    d2con_check_drawables(ok, {{drawable, e.object}});
    // The element is returned even after a failure; the caller tests ok once all three have been
    // read.
    return e;
}

// Line and circle elements point their geometry at their own copies, so an
// element must not move after this.
void take_geometry(Element& e)
{
    if (e.line_rec != nullptr) {
        e.line = *e.line_rec;
        e.geometry = gdg_object_of_line(&e.line);
    } else if (e.circle_rec != nullptr) {
        e.circle = *e.circle_rec;
        e.geometry = gdg_object_of_arc(&e.circle);
    }
}

struct Candidates {
    int count = 0;
    // Owns the array the geometry library hands out, which has to be released with gdg_free. The
    // pointer type is not an array type, so solutions are reached through get() and an index.
    std::unique_ptr<GDGArc, decltype([](GDGArc* p) { gdg_free(p); })> arcs;
};

// The solutions for the three elements: points first, then curves, each
// group in element order.
bool three_element_circles(const std::array<Element, 3>& elements, Candidates& out)
{
    // Two passes sort the input, since the library call takes points before curves along with the
    // number of curves. Line, point, circle becomes point, line, circle with curves = 2.
    std::array<GDGCircleElement, 3> given;
    int next = 0, curves = 0;
    for (const bool curve : {false, true})
        for (const Element& e : elements) {
            if (e.is_curve() != curve)
                continue;
            GDGCircleElement& g = given[static_cast<std::size_t>(next++)];
            g.is_point = !curve;
            if (curve) {
                // Only a pointer to the caller's element is kept, so the elements must stay in
                // place until the library call returns.
                g.object = &e.geometry;
                ++curves;
            } else {
                g.point = e.point->get_point();
            }
        }
    GDGArc* arcs = nullptr;
    const bool found = gdg_circles_of_three_elements(given[0], given[1], given[2], curves, out.count, arcs);
    // Ownership is taken before success is looked at, so an array handed out along with a failure
    // is released as well.
    out.arcs.reset(arcs);
    return found && out.count > 0;
}

// Where the element meets the candidate circle (tangent contacts included);
// the point itself for a point element.
GDGVector contact_point(const Element& e, const GDGArc& candidate)
{
    if (!e.is_curve())
        return e.point->get_point();
    // The geometry object needs a non-const arc to point at, so it gets a local copy that lives
    // until the function returns.
    GDGArc circle = candidate;
    const GDGObject c = gdg_object_of_arc(&circle);
    std::array<GDGVector, 4> points{};
    int count = 0;
    if (GDGObject::intersect_points(e.geometry, c, true, count, std::span<GDGVector>(points), true) && count > 0)
        return points[0];
    return GDGVector();
}

}  // namespace

void D2con_circle_3elements::EXECUTE(zor_boolean& ok)
{
    std::array<Element, 3> elements = {
        element_of(this, {&n_d2con_circle_3elements_o1_p, &n_d2con_circle_3elements_o1_l, &n_d2con_circle_3elements_o1_c},
                   ok),
        element_of(this, {&n_d2con_circle_3elements_o2_p, &n_d2con_circle_3elements_o2_l, &n_d2con_circle_3elements_o2_c},
                   ok),
        element_of(this, {&n_d2con_circle_3elements_o3_p, &n_d2con_circle_3elements_o3_l, &n_d2con_circle_3elements_o3_c},
                   ok),
    };
    if (!ok)
        return;
    // Done in place in the array, where the elements then stay, because their geometry points into
    // them.
    for (Element& e : elements)
        take_geometry(e);
    D2con_result<D2con_circle> result{this};
    if (!result)
        return;
    Candidates candidates;
    if (!three_element_circles(elements, candidates)) {
        d2con_report(73, "Can't create tangent arc to given objects", ok);
        return;
    }
    zor_boolean found = false;
    const auto* sel = dynamic_cast<const D2con_threeboolean*>(select_value_par(&n_d2con_circle_3elements_sel, found));
    // The flags true, false, true give 4 + 0 + 1 = 5; without a selector the first solution, 0, is
    // taken.
    const int index = sel == nullptr ? 0 : 4 * int(sel->flag1) + 2 * int(sel->flag2) + int(sel->flag3);
    // The index can reach 7 whatever the number of solutions, so it is checked before the array is
    // read: with 4 solutions, 5 is refused.
    if (index >= candidates.count) {
        d2con_report(74, "Invalid selector", ok);
        return;
    }
    D2con_cir_rec& circle = *result.get();
    static_cast<GDGArc&>(circle) = candidates.arcs.get()[index];
    std::array<GDGVector, 3> contacts;
    // The contacts are taken before the circle is trimmed, because the trimming needs them as its
    // three points.
    for (std::size_t i = 0; i < 3; ++i)
        contacts[i] = contact_point(elements[i], circle);
    // This is the first element as the user gave it, not the first after sorting into points and
    // curves. It provides the world and rotation of the circle and is passed on for the contact
    // points.
    const g2d_drawable& first = *elements[0].drawable();
    circle.set_rotation(d2con_world_rotation(first));
    // The contacts are in element order, so the second element's contact is the p2 that the arc
    // runs over or avoids. Without the arc choice the solution stays untrimmed.
    if (select_enum_par(&n_d2con_circle_3elements_end) == &n_d2con_iscircle_is_arc)
        circle.trim_through(contacts[0], contacts[1], contacts[2],
                            select_enum_par(&n_d2con_circle_3elements_overp2) != &n_d2con_overp2_not_over_p2);
    circle.update_arc_flag();
    circle.copy_world(first);
    // A point element already is its own contact, so only curves get one. The number is the
    // element's index, not a running count: point, line, circle gives numbers 1 and 2.
    for (std::size_t i = 0; i < 3; ++i)
        if (elements[i].is_curve())
            d2con_create_contact_point(this, first, contacts[i], static_cast<int16_t>(i));
    // Comes after copy_world, since the centre point takes its world from the circle.
    d2con_create_centre_point(this, circle);
}
