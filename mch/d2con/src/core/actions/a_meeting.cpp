/*
 * Turns the object in an action's chosen branch into a line or a circle, then compares, intersects
 * and tests such elements. The two typed pointers set at the start steer the rest: a set line
 * pointer selects the line path, otherwise the circle is taken to be there. An element must
 * therefore have been found, with ok still true, before its crossings, its points or its world are
 * asked for.
 */
#include "actions/a_meeting.h"

#include "gdglib/gdg_object.h"

#include <span>

D2con_meeting_element d2con_meeting_element_of(Zor_action* action, std::initializer_list<zor_node_rec*> branches,
                                               zor_boolean& ok)
{
    D2con_meeting_element e;
    e.object = d2con_branch_object(action, branches);
    if (e.object == nullptr) {
        ok = false;
        return {};
    }
    e.line = zor_record_of<D2con_line>(e.object);
    e.circle = zor_record_of<D2con_circle>(e.object);
    g2d_drawable* drawable = e.line != nullptr ? static_cast<g2d_drawable*>(const_cast<D2con_line_rec*>(e.line))
                             : e.circle != nullptr ? const_cast<D2con_cir_rec*>(e.circle)
                                                   : nullptr;
    // The type is reported only while ok still holds, so an earlier failure does not get a second
    // message.
    if (ok && drawable == nullptr)
        d2con_report_wrong_type(ok);
    d2con_check_drawables(ok, {{drawable, e.object}});
    // An ok that was false on entry also gives the empty element, so with a shared ok a failure on
    // the first element empties the second too.
    return ok ? e : D2con_meeting_element{};
}

namespace {

// The copy goes into the caller's line or arc, because the library object is built from its
// address; that storage must outlive the object.
GDGObject geometry_of(const D2con_meeting_element& e, GDGLine& line, GDGArc& arc)
{
    if (e.line != nullptr) {
        line = *e.line;
        return gdg_object_of_line(&line);
    }
    arc = *e.circle;
    return gdg_object_of_arc(&arc);
}

}  // namespace

int32_t d2con_meeting_points(const D2con_meeting_element& a, const D2con_meeting_element& b, D2con_crossings& points)
{
    GDGLine la, lb;
    GDGArc ca, cb;
    const GDGObject oa = geometry_of(a, la, ca);
    const GDGObject ob = geometry_of(b, lb, cb);
    int count = 0;
    if (!GDGObject::intersect_points(oa, ob, true, count, std::span<GDGVector>(points), true))
        return -1;
    if (count < 0)
        return -1;
    // The count returned stays within the four places of the array, so a caller may index by it.
    // Zero is passed on as zero, apart from the -1 of a failed call.
    if (count > static_cast<int>(points.size()))
        count = static_cast<int>(points.size());
    if (a.circle != nullptr && b.circle != nullptr && count == 2)
        std::swap(points[0], points[1]);
    return count;
}

bool d2con_meeting_elements_differ(const D2con_meeting_element& a, const D2con_meeting_element& b, zor_boolean& ok)
{
    if (a.object == b.object) {
        if (a.line != nullptr)
            d2con_report(5, "These two lines are the same", ok);
        else
            d2con_report(31, "These two circles are the same", ok);
        return false;
    }
    // Two separate line objects count as different even when they cover each other.
    if (a.circle == nullptr || b.circle == nullptr)
        return true;
    const D2con_cir_rec& p = *a.circle;
    const D2con_cir_rec& q = *b.circle;
    if (!(p.center == q.center) || !gdg_is_equal(p.radius, q.radius))
        return true;
    // Only two arcs are told apart by their ends, and in order: an arc from A to B differs from
    // one from B to A. An arc and a full circle on the same carrier count as the same circle.
    if (p.arc && q.arc) {
        if (!(p.start_point() == q.start_point()) || !(p.end_point() == q.end_point()))
            return true;
        d2con_report(32, "These two arcs are the same", ok);
        return false;
    }
    d2con_report(31, "These two circles are the same", ok);
    return false;
}

void d2con_report_no_meeting(const D2con_meeting_element& a, const D2con_meeting_element& b, zor_boolean& ok)
{
    const int circles = (a.circle != nullptr ? 1 : 0) + (b.circle != nullptr ? 1 : 0);
    switch (circles) {
    case 0: d2con_report(2, "No intersection of these 2 lines", ok); break;
    case 1: d2con_report(3, "No intersection of these line and circle(arc)", ok); break;
    default: d2con_report(4, "No intersection of these 2 circles", ok); break;
    }
}

bool d2con_meeting_element_holds(const D2con_meeting_element& e, const GDGVector& p)
{
    if (e.line != nullptr)
        return d2con_line_holds(*e.line, p);
    GDGArc arc = *e.circle;
    const GDGObject object = gdg_object_of_arc(&arc);
    return GDGObjectContainsPoint(p, &object);
}

const g2d_drawable& d2con_meeting_world(const D2con_meeting_element& e)
{
    if (e.line != nullptr)
        return *e.line;
    return *e.circle;
}
