// The elements that meet in an intersection and their crossings (see
// a_meeting.h); the sameness test and the messages are in
// a_meeting_checks.cpp.

#include "actions/points/a_meeting.h"

#include "actions/common/a_selector_pick.h"
#include "actions/trims/a_trim.h"
#include "d2con_core/s_curve_length.h"
#include "services/geometry/s_point_on_element.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_memory.h"
#include "gdglib/gdg_object.h"
#include "gdglib/nurbs/gdg_nurbs.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <span>

void D2con_crossings::push_back(const GDGVector& p)
{
    if (count_ < inline_count) {
        inline_[count_++] = p;
        return;
    }
    if (more_.empty())
        more_.assign(inline_.begin(), inline_.end());
    more_.push_back(p);
    ++count_;
}

D2con_meeting_element d2con_meeting_element(Zor_object* object)
{
    D2con_meeting_element e;
    e.object = object;
    if ((e.line = d2con_record_of<D2con_line>(object)) != nullptr)
        e.kind = D2con_meeting_kind::line;
    else if ((e.circle = d2con_record_of<D2con_circle>(object)) != nullptr)
        e.kind = D2con_meeting_kind::circle;
    else if ((e.ellipse = d2con_record_of<D2con_ellips>(object)) != nullptr)
        e.kind = D2con_meeting_kind::ellipse;
    else if ((e.spline = d2con_record_of<D2con_spline>(object)) != nullptr)
        e.kind = D2con_meeting_kind::spline;
    else if ((e.contour = d2con_record_of<D2con_contour>(object)) != nullptr)
        e.kind = D2con_meeting_kind::contour;
    else
        e.object = nullptr;
    return e;
}

D2con_meeting_element d2con_meeting_element_of(Zor_action* action, std::initializer_list<zor_node_rec*> branches,
                                               zor_boolean& ok)
{
    Zor_object* object = d2con_branch_object(action, branches);
    if (object == nullptr) {
        ok = false;
        return {};
    }
    const D2con_meeting_element e = d2con_meeting_element(object);
    if (ok && e.object == nullptr)
        d2con_report_wrong_type(ok);
    if (fut_repair_model)
        d2con_check_drawables(ok, {{e.object != nullptr ? const_cast<g2d_drawable*>(&d2con_meeting_world(e)) : nullptr,
                                    object}});
    return ok ? e : D2con_meeting_element{};
}

const g2d_drawable& d2con_meeting_world(const D2con_meeting_element& e)
{
    switch (e.kind) {
    case D2con_meeting_kind::line: return *e.line;
    case D2con_meeting_kind::circle: return *e.circle;
    case D2con_meeting_kind::ellipse: return *e.ellipse;
    case D2con_meeting_kind::spline: return *e.spline;
    case D2con_meeting_kind::contour: break;
    }
    return *e.contour;
}

namespace {

// The library geometry of an element: an object over the record itself for
// a line, circle or ellipse, over a copy it keeps for a spline, the curve
// of a contour's parts. Only what the element's kind needs is made.
struct Meeting_geometry {
    std::optional<GDGNurbs> nurbs;
    GDGObject object{};
    std::optional<D2con_owned_curve> curve;

    bool build(const D2con_meeting_element& e)
    {
        switch (e.kind) {
        case D2con_meeting_kind::line:
            // Read only: the library borrows its own records the same way.
            object = gdg_object_of_line(const_cast<D2con_line_rec*>(e.line));
            break;
        case D2con_meeting_kind::circle:
            object = gdg_object_of_arc(const_cast<D2con_cir_rec*>(e.circle));
            break;
        case D2con_meeting_kind::ellipse:
            object = gdg_object_of_elliptic(const_cast<D2con_ellips_rec*>(e.ellipse));
            break;
        case D2con_meeting_kind::spline:
            nurbs.emplace(*e.spline);
            object = gdg_object_of_nurbs(&*nurbs);
            break;
        case D2con_meeting_kind::contour:
            curve.emplace();
            curve->curve = e.contour->make_GDGCurve();
            return !curve->empty();
        }
        return object.geometry != nullptr;
    }
};

// The points of two carriers meeting, none of them a contour, each once and
// in the library's order. Most pairs meet in a few points: those are taken
// into a room on the stack (lines, circles and ellipses meet in at most
// four), and a pair that fills it is asked again for all of them.
bool carriers_meet(const GDGObject& a, const GDGObject& b, D2con_crossings& points)
{
    std::array<GDGVector, d2con_lines_room> room;
    const int32_t count = d2con_carriers_meet_in_room(a, b, room);
    if (count < 0)
        return false;
    if (static_cast<std::size_t>(count) < room.size()) {
        for (int32_t i = 0; i < count; ++i)
            points.push_back(room[static_cast<std::size_t>(i)]);
        return true;
    }
    int found_count = 0;
    GDGVector* found = nullptr;
    const bool met = GDGObject::intersect(a, b, true, found_count, found, true);
    for (int i = 0; met && i < found_count; ++i)
        points.push_back(found[i]);
    gdg_free(found);
    return met;
}

// How near the end of its turn a point counts as on a full curve's seam,
// along the curve.
constexpr double seam_tolerance = 0.00001;

template <class Points>
void add_once(Points& points, const GDGVector& p)
{
    if (std::find(points.begin(), points.end(), p) == points.end())
        points.push_back(p);
}

// How far along the element the point lies, for ordering: the parameter
// along a line's vector, the turn from an arc's start in its direction.
double position_along(const D2con_meeting_element& e, const GDGVector& p)
{
    return d2con_trim_position(D2con_trim_element{e.object, e.line, e.circle, e.ellipse}, p);
}

}  // namespace

template <class Points>
bool d2con_curve_crossings(const GDGCurve& curve, const GDGObject& object, bool carrier, Points& points)
{
    if (curve.count == 0)
        return false;
    for (uint32_t i = 0; i < curve.count; ++i) {
        const GDGObject& piece = curve.body->objects[i];
        GDGIntersections list;
        // A piece on the other's carrier meets it at the ends of the stretch
        // they share.
        if (carrier)
            GDGObjectIntersectExtended(&piece, &object, &list);
        else
            GDGObjectIntersectBounded(&piece, &object, &list);
        for (uint32_t k = 0; k < list.count; ++k)
            add_once(points, GDGObjectPointAt[piece.type](&piece, list.params1[k]));
    }
    return true;
}

template <class Points>
void d2con_sort_along_element(const D2con_meeting_element& e, Points& points)
{
    if (e.kind == D2con_meeting_kind::spline || e.kind == D2con_meeting_kind::contour)
        return;
    std::stable_sort(points.begin(), points.end(), [&](const GDGVector& p, const GDGVector& q) {
        return position_along(e, p) < position_along(e, q);
    });
    // A full circle's or ellipse's point on its seam may come out a hair
    // before the end of the turn: it is the start, and comes first.
    const bool full = (e.kind == D2con_meeting_kind::circle && !e.circle->arc) ||
                      (e.kind == D2con_meeting_kind::ellipse && !e.ellipse->arc);
    if (!full || points.empty())
        return;
    const double radius = e.circle != nullptr ? e.circle->radius : e.ellipse->maj_radius;
    if ((GDG_2PI - position_along(e, points.back())) * radius < seam_tolerance)
        std::rotate(points.begin(), points.end() - 1, points.end());
}

template bool d2con_curve_crossings(const GDGCurve&, const GDGObject&, bool, D2con_crossings&);
template bool d2con_curve_crossings(const GDGCurve&, const GDGObject&, bool, std::vector<GDGVector>&);
template void d2con_sort_along_element(const D2con_meeting_element&, D2con_crossings&);
template void d2con_sort_along_element(const D2con_meeting_element&, std::vector<GDGVector>&);

int32_t d2con_lines_meet(const D2con_line_rec& a, const D2con_line_rec& b,
                         std::array<GDGVector, d2con_lines_room>& room)
{
    return d2con_lines_meet_inline(a, b, room);
}

int32_t d2con_meeting_points(const D2con_meeting_element& a, const D2con_meeting_element& b, D2con_crossings& points)
{
    points.clear();
    if (a.kind == D2con_meeting_kind::line && b.kind == D2con_meeting_kind::line) {
        // Without the geometries below; a room that fills is asked again
        // for all the points through them.
        std::array<GDGVector, d2con_lines_room> room;
        const int32_t n = d2con_lines_meet(*a.line, *b.line, room);
        if (n < 0)
            return -1;
        if (static_cast<std::size_t>(n) < room.size()) {
            for (int32_t i = 0; i < n; ++i)
                points.push_back(room[static_cast<std::size_t>(i)]);
            return n;
        }
    }
    Meeting_geometry ga, gb;
    if (!ga.build(a) || !gb.build(b))
        return -1;
    const bool a_contour = a.kind == D2con_meeting_kind::contour;
    const bool b_contour = b.kind == D2con_meeting_kind::contour;
    if (a_contour && b_contour) {
        int count = 0;
        GDGVector* found = nullptr;
        const bool met = ga.curve->curve.intersect_points(gb.curve->curve, count, found, false);
        for (int i = 0; met && i < count; ++i)
            add_once(points, found[i]);
        gdg_free(found);
        return met && !points.empty() ? static_cast<int32_t>(points.size()) : -1;
    }
    if (a_contour || b_contour) {
        const D2con_meeting_element& other = a_contour ? b : a;
        const Meeting_geometry& curve = a_contour ? ga : gb;
        const Meeting_geometry& object = a_contour ? gb : ga;
        // Lines, circles and ellipses meet the contour with their carriers,
        // as they meet each other.
        if (!d2con_curve_crossings(curve.curve->curve, object.object, true, points) || points.empty())
            return -1;
        d2con_sort_along_element(other, points);
        return static_cast<int32_t>(points.size());
    }
    if (!carriers_meet(ga.object, gb.object, points))
        return -1;
    if (a.kind == D2con_meeting_kind::circle && b.kind == D2con_meeting_kind::circle && points.size() == 2)
        std::swap(points[0], points[1]);
    return static_cast<int32_t>(points.size());
}

int32_t d2con_contour_selector_from_pick(const D2con_meeting_element& e, int32_t n, int32_t index,
                                         const GDGVector& pick)
{
    GDGVector start, end;
    if (e.kind == D2con_meeting_kind::line) {
        start = e.line->start;
        end = GDGVectorAdd(e.line->start, e.line->s_vec);
    } else if (e.kind == D2con_meeting_kind::circle && e.circle->arc) {
        start = e.circle->start_point();
        end = e.circle->end_point();
    } else if (e.kind == D2con_meeting_kind::ellipse && e.ellipse->arc) {
        start = e.ellipse->start_point();
        end = e.ellipse->end_point();
    } else {
        return index;
    }
    const double to_start = GDGVectorLength(GDGVectorSub(pick, start));
    const double to_end = GDGVectorLength(GDGVectorSub(pick, end));
    const bool from_end = e.kind == D2con_meeting_kind::line ? to_end >= to_start : to_start >= to_end;
    return from_end ? -(n + 1 - index) : index;
}

bool d2con_meeting_element_holds(const D2con_meeting_element& e, const GDGVector& p)
{
    if (e.kind == D2con_meeting_kind::line)
        return d2con_line_holds(*e.line, p);
    Meeting_geometry g;
    if (!g.build(e))
        return false;
    if (e.kind == D2con_meeting_kind::contour)
        return g.curve->curve.contains_point(p);
    return GDGObjectContainsPoint(p, &g.object);
}

GDGVector d2con_onto_meeting_element(const D2con_meeting_element& e, const GDGVector& pick)
{
    if (e.kind == D2con_meeting_kind::line)
        return d2con_foot_on_line(*e.line, pick);
    if (e.kind == D2con_meeting_kind::circle) {
        const GDGVector d = GDGVectorSub(pick, e.circle->center);
        const double length = GDGVectorLength(d);
        return length > 0.0 ? GDGVectorAdd(e.circle->center, GDGVectorScale(d, e.circle->radius / length)) : pick;
    }
    GDGVector foot;
    return d2con_perpendicular_foot(e.object, pick, foot) ? foot : pick;
}
