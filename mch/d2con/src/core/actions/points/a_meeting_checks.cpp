// Whether two elements that should meet are one and the same, and the
// message of a pair that does not meet (see a_meeting.h).

#include "actions/points/a_meeting.h"

#include "gdglib/gdg_tolerance.h"

namespace {

using Kind = D2con_meeting_kind;

// True means a message has already been given, so the caller only has to pass the result on
// inverted.
bool same_circles(const D2con_cir_rec& p, const D2con_cir_rec& q, zor_boolean& ok)
{
    if (!(p.center == q.center) || !gdg_is_equal(p.radius, q.radius))
        return false;
    // The ends count only when both are arcs. A full circle and an arc of the same centre and
    // radius skip this block and are reported as the same circle, with 31.
    if (p.arc && q.arc) {
        // Start is compared with start and end with end: with centre (0, 0) and radius 5, an arc
        // from (5, 0) to (-5, 0) and one from (-5, 0) to (5, 0) are different elements.
        if (!(p.start_point() == q.start_point()) || !(p.end_point() == q.end_point()))
            return false;
        d2con_report(32, "These two arcs are the same", ok);
        return true;
    }
    d2con_report(31, "These two circles are the same", ok);
    return true;
}

bool same_ellipses(const D2con_ellips_rec& p, const D2con_ellips_rec& q, zor_boolean& ok)
{
    if (!(p.center == q.center) || !(p.frame[0] == q.frame[0]) || !(p.frame[1] == q.frame[1]) ||
        !(p.frame[2] == q.frame[2]) || !gdg_is_equal(p.maj_radius, q.maj_radius) ||
        !gdg_is_equal(p.min_radius, q.min_radius))
        return false;
    // As with circles, a full ellipse and an arc of it still count as the same.
    if (p.arc && q.arc && (!(p.start_point() == q.start_point()) || !(p.end_point() == q.end_point())))
        return false;
    d2con_report(33, "These two ellipses are the same", ok);
    return true;
}

}  // namespace

bool d2con_meeting_elements_differ(const D2con_meeting_element& a, const D2con_meeting_element& b, zor_boolean& ok)
{
    // This identity test comes before the geometric ones, so one arc given twice gets 31, not the
    // 32 of two separate arcs with equal ends.
    if (a.object == b.object) {
        switch (a.kind) {
        case Kind::line: d2con_report(5, "These two lines are the same", ok); break;
        case Kind::circle: d2con_report(31, "These two circles are the same", ok); break;
        case Kind::ellipse: d2con_report(33, "These two ellipses are the same", ok); break;
        case Kind::contour: d2con_report(34, "These two contours are the same", ok); break;
        // No message here, but the action must still fail, so `ok` is cleared directly.
        case Kind::spline: ok = false; break;
        }
        return false;
    }
    // Two lines on one carrier are not the same here: the library refuses
    // their intersection. Contours and splines are never the same.
    if (a.kind == Kind::circle && b.kind == Kind::circle)
        return !same_circles(*a.circle, *b.circle, ok);
    if (a.kind == Kind::ellipse && b.kind == Kind::ellipse)
        return !same_ellipses(*a.ellipse, *b.ellipse, ok);
    return true;
}

void d2con_report_no_meeting(const D2con_meeting_element& a, const D2con_meeting_element& b, zor_boolean& ok)
{
    // Splines must leave first, or they would fall through to message 8 below.
    if (a.kind == Kind::spline || b.kind == Kind::spline) {
        ok = false;
        return;
    }
    // Matches either order: contour then line gets 7 just as line then contour does.
    const auto pair = [&](Kind x, Kind y) {
        return (a.kind == x && b.kind == y) || (a.kind == y && b.kind == x);
    };
    if (pair(Kind::line, Kind::line))
        d2con_report(2, "No intersection of these 2 lines", ok);
    else if (pair(Kind::line, Kind::circle))
        d2con_report(3, "No intersection of these line and circle(arc)", ok);
    else if (pair(Kind::circle, Kind::circle))
        d2con_report(4, "No intersection of these 2 circles", ok);
    else if (pair(Kind::line, Kind::contour))
        d2con_report(7, "No intersection of these line and contour", ok);
    else
        d2con_report(8, "No intersection of these objects", ok);
}
