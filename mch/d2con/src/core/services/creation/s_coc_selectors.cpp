// The selectors of a contour or plane on construction computed from where
// its elements were picked: the cut point nearest to the next element's
// pick ends an element, a new element that misses the one before starts
// the next contour, and the last element of a contour either closes it or
// leaves a free end, which only a limited line or an arc may have.

#include "d2con_core/s_coc_selectors.h"

#include "actions/contours/a_contour_cut.h"
#include "actions/common/a_selector_pick.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_values/v_choice_records.h"

#include "dbm/zor_keyed_record.h"
#include "gdglib/gdg_object.h"
#include "gdglib/gdg_vector.h"

#include <cmath>

namespace {

// Slack for positions along a line or an ellipse, so that a point which rounding puts just past
// the vertex or just before the start still counts as inside.
constexpr double in_range = 0.00001;

// The result counts from 0 while selectors number the points from 1, so callers store it plus one.
// Of equally near points the first wins. An empty list gives 0 as well, so the result does not
// tell whether there was a cut.
std::size_t nearest_cut_point(const GDGVector& pick, const D2con_cut_points& cut)
{
    std::size_t best = 0;
    double least = 0.0;
    for (int32_t i = 0; i < cut.count; ++i) {
        const double d = GDGVectorLength(GDGVectorSub(cut.points[i], pick));
        if (i == 0 || d < least) {
            least = d;
            best = static_cast<std::size_t>(i);
        }
    }
    return best;
}

// The point of that number (from 1); the zero vector outside the list.
GDGVector point_number(const D2con_cut_points& cut, int32_t n)
{
    return n >= 1 && n <= cut.count ? cut.points[n - 1] : GDGVector{};
}

// The sign tells on which side of the ray from o through a the point b lies; 0 means that the
// three are in line.
double cross_z(const GDGVector& o, const GDGVector& a, const GDGVector& b)
{
    return GDGVectorCross2D(GDGVectorSub(a, o), GDGVectorSub(b, o));
}

// Of the two points beside V across the ellipse's tangent there, the one
// not farther from its centre.
GDGVector inner_beside(const ellips_rec& e, const GDGVector& v)
{
    // gdg_object_of_elliptic takes a pointer to non-const data, so it gets a local copy, which has
    // to live as long as o is in use.
    GDGElliptic full = e;
    const GDGObject o = gdg_object_of_elliptic(&full);
    const double t = o.parameter_of_nearest(v);
    // The tangent is measured between two points close to V. The clamps keep both on the curve
    // when V is at one end of it.
    const GDGVector before = o.point_at(std::max(0.0, t - 1e-4)), after = o.point_at(std::min(o.length, t + 1e-4));
    GDGVector tangent = GDGVectorSub(after, before);
    const double l = GDGVectorLength(tangent);
    if (l > 0.0)
        tangent = GDGVector(tangent.x / l, tangent.y / l, 0.0);
    // The tangent turned by a quarter, one unit long. With centre (0,0), V (5,0) and tangent
    // (0,1), m is (-1,0), a is (4,0) and b is (6,0); 6 <= 4 fails, so a is returned.
    const GDGVector m(-tangent.y, tangent.x, 0.0);
    const GDGVector a = GDGVectorAdd(v, m), b = GDGVectorSub(v, m);
    return GDGVectorLength(GDGVectorSub(b, e.center)) <= GDGVectorLength(GDGVectorSub(a, e.center)) ? b : a;
}

// Distance from the line's start to the foot of p, negative before the start. With start (0,0),
// s_vec (10,0) and p (3,4) it is 30 / 10 = 3. A line without length gives 0 instead of a division
// by zero.
double line_position(const GDGLine& line, const GDGVector& p)
{
    const double l = line.length();
    return l > 0.0 ? GDGVectorDot(GDGVectorSub(p, line.start), line.s_vec) / l : 0.0;
}

double ellipse_position(const ellips_rec& e, const GDGVector& p)
{
    GDGElliptic copy = e;
    return gdg_object_of_elliptic(&copy).parameter_of_nearest(p);
}

}  // namespace

bool d2con_element_is_closed(Zor_object* element)
{
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(element))
        return !c->arc;
    if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(element))
        return !e->arc;
    return false;
}

// Tells which way the element leaves the vertex v towards p; callers keep the answer in flag3. A
// circle compares p with the radius through v, an ellipse with its normal at v, and a line asks
// whether p lies outside the stretch from its start to v.
bool d2con_element_direction(Zor_object* element, const GDGVector& p, const GDGVector& v)
{
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(element))
        return cross_z(c->center, v, p) > 0.0;
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(element)) {
        const double tp = line_position(*l, p), tv = line_position(*l, v);
        return !(0.0 - in_range < tp && tp < tv + in_range);
    }
    if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(element)) {
        // The centre cannot serve here as it does for a circle, because the ray from it through v
        // does not in general meet an ellipse at a right angle.
        const GDGVector r = inner_beside(*e, v);
        return cross_z(r, v, p) > 0.0;
    }
    return false;
}

// True when the pick p lies on the stretch from the element's start to the vertex v, false when
// the part beyond v was picked. Arcs compare turns, ellipses compare parameters, and lines compare
// sides of a reference line that depends on the neighbour.
bool d2con_open_end_direction(Zor_object* end, Zor_object* neighbour, const GDGVector& p, const GDGVector& v)
{
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(end)) {
        // With v at an end of the arc there is a single side left to keep, so the pick is not
        // looked at.
        if (GDGVectorEqual(v, c->start_point()))
            return false;
        if (GDGVectorEqual(v, c->end_point()))
            return true;
        const GDGVector s = GDGVectorSub(c->start_point(), c->center), w = GDGVectorSub(v, c->center),
                        q = GDGVectorSub(p, c->center);
        if (GDGVectorLength(s) == 0.0 || GDGVectorLength(w) == 0.0)
            return true;
        // With v up to half a turn from the start, p has to lie between them; past half a turn, p
        // must not lie in the gap from v on to the start. For s (1,0), w (0,1) and q (0.7,0.7), a
        // is 1, b is 0.7 and d is -0.7, so the result is true.
        const double a = GDGVectorCross2D(s, w), b = GDGVectorCross2D(s, q), d = GDGVectorCross2D(w, q);
        return (a >= 0.0 && b > 0.0 && d < 0.0) || (a < 0.0 && !(b < 0.0 && d > 0.0));
    }
    if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(end)) {
        const GDGVector s = e->point_at(e->start_fraction());
        if (GDGVectorEqual(v, s))
            return false;
        if (GDGVectorEqual(v, e->point_at(1.0 - e->start_fraction())))
            return true;
        const double tp = ellipse_position(*e, p), ts = ellipse_position(*e, s), tv = ellipse_position(*e, v);
        return ts - in_range < tp && tp < tv + in_range;
    }
    const D2con_line_rec* line = zor_record_of<D2con_line>(end);
    if (line == nullptr)
        return false;
    // The reference line through V, across the free end.
    GDGVector from, to;
    // A circle gives its radius at v and an ellipse its normal there. A neighbouring line is taken
    // as it stands, since v was cut on it.
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(neighbour)) {
        from = c->center;
        to = v;
    } else if (const D2con_line_rec* n = zor_record_of<D2con_line>(neighbour)) {
        from = n->start_point();
        to = n->end_point();
    } else if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(neighbour)) {
        from = inner_beside(*e, v);
        to = v;
    } else {
        return false;
    }
    GDGVector dir = GDGVectorSub(to, from);
    // A reference less than 45 degrees off the line's own direction would separate its two parts
    // poorly, so a perpendicular through v replaces it. With v (0,0) and dir (1,0) it runs from
    // (0,5) to (0,-5).
    if (GDGVectorAngle(dir, line->s_vec) * 180.0 / M_PI < 45.0) {
        const double l = GDGVectorLength(dir);
        const GDGVector u = l > 0.0 ? GDGVector(-dir.y / l, dir.x / l, 0.0) : GDGVector{};
        from = GDGVectorAdd(v, GDGVector(5 * u.x, 5 * u.y, 0.0));
        to = GDGVectorSub(v, GDGVector(5 * u.x, 5 * u.y, 0.0));
    }
    const GDGLine reference(from, to);
    const GDGVector start = line->start_point();
    if (reference.contains_point(start))
        return false;
    // For a line from (0,0) to (10,0), v at (6,0) and an upright reference, a pick at (2,0) is on
    // the start's side and gives true; a pick at (9,0) gives false.
    const double side_start = cross_z(from, to, start), side_pick = cross_z(from, to, p);
    return (side_start > 0.0) == (side_pick > 0.0);
}

namespace {

bool may_end_open(Zor_object* element)
{
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(element))
        return l->constr_type == line_rec::is_limited;
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(element))
        return c->arc;
    if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(element))
        return e->arc;
    return false;
}

// The direction at the free end of the contour's last element.
bool open_end(std::vector<D2con_selector_entry>& entries, std::size_t first, std::size_t last, bool& may_end)
{
    may_end = may_end_open(entries[last].element);
    const D2con_selector_entry& before = entries[last - 1];
    D2con_cut_points cut;
    // The number in before.which was chosen from a list cut with the later element first. The
    // arguments must keep that order, or the number may mean another point.
    d2con_contour_intersect_elements(entries[last].element, before.element, cut, false);
    (void)first;
    return d2con_open_end_direction(entries[last].element, before.element, entries[last].pick,
                                    point_number(cut, before.which.number));
}

// The counterpart of open_end for the first element. Its neighbour is the one after it, so the
// contour needs at least two elements.
bool open_start(std::vector<D2con_selector_entry>& entries, std::size_t first, bool& may_start)
{
    may_start = may_end_open(entries[first].element);
    D2con_cut_points cut;
    d2con_contour_intersect_elements(entries[first + 1].element, entries[first].element, cut, false);
    return d2con_open_end_direction(entries[first].element, entries[first + 1].element, entries[first].pick,
                                    point_number(cut, entries[first].which.number));
}

// Leaves the contour from first to last open: false when one of its ends
// may not be free (the last selector then holds 'c' or 'b').
bool leave_open(std::vector<D2con_selector_entry>& entries, std::size_t first, std::size_t last)
{
    // The end is tested before the start, so when neither may be free the number reports the end,
    // and the first entry's flag3 stays as it was.
    D2con_selector_fields& l = entries[last].which;
    l.flag2 = false;
    bool may = false;
    l.flag3 = open_end(entries, first, last, may);
    if (!may) {
        l.number = d2con_coc_cannot_end;
        return false;
    }
    entries[first].which.flag3 = open_start(entries, first, may);
    if (!may) {
        l.number = d2con_coc_cannot_start;
        return false;
    }
    return true;
}

// Two elements may meet at the same point twice, so closing needs more care than in a longer
// contour. The caller must have set a's number and b's flag3 through d2con_contour_select_vertex;
// this adds b's number and a's flag3 and then tests whether both agree with the picks.
bool two_elements(std::vector<D2con_selector_entry>& entries, std::size_t first, std::size_t last)
{
    D2con_selector_entry& a = entries[first];
    D2con_selector_entry& b = entries[last];
    D2con_cut_points iab, iba;
    d2con_contour_intersect_elements(a.element, b.element, iab, false);
    d2con_contour_intersect_elements(b.element, a.element, iba, false);
    const std::size_t k = nearest_cut_point(a.pick, iab);
    b.which.number = static_cast<int8_t>(k + 1);
    b.which.flag2 = true;
    a.which.flag3 = d2con_element_direction(a.element, a.pick, iab.points[k]);
    const GDGVector end_b = point_number(iab, b.which.number), end_a = point_number(iba, a.which.number);
    bool ok = true;
    // Each element is run from its vertex to the other cut point, and that way must match the
    // picked one. Two crossing lines have one cut point, so end_a equals end_b and the contour
    // stays open. A full circle or ellipse reaches the other point either way, so the test is
    // skipped.
    if (!d2con_element_is_closed(a.element) && !d2con_element_is_closed(b.element)) {
        const bool db = d2con_element_direction(b.element, end_b, end_a);
        const bool da = d2con_element_direction(a.element, end_a, end_b);
        if (!(b.which.flag3 == db && a.which.flag3 == da && gdg_points_differ(end_a, end_b)))
            ok = leave_open(entries, first, last);
    }
    // leave_open clears flag2, so this is reached with a full curve among the two, as when a line
    // touches a circle at one point.
    if (b.which.flag2 && GDGVectorEqual(end_a, end_b))
        a.which.number = d2con_coc_zero_length;
    return ok;
}

}  // namespace

// Finishes the contour once its last element is known. flag1 marks that last entry and flag2 tells
// whether it closes. A single element closes just when it is a full circle or ellipse.
bool d2con_contour_close_selectors(std::vector<D2con_selector_entry>& entries, std::size_t first, std::size_t last)
{
    D2con_selector_fields& l = entries[last].which;
    if (first == last) {
        l.flag1 = true;
        l.flag2 = d2con_element_is_closed(entries[first].element);
        l.flag3 = false;
        l.number = d2con_coc_whole;
        return true;
    }
    l.flag1 = true;
    D2con_cut_points cut;
    if (!d2con_contour_intersect_elements(entries[last].element, entries[first].element, cut, false)) {
        l.number = 0;
        return leave_open(entries, first, last);
    }
    if (last == first + 1)
        return two_elements(entries, first, last);
    D2con_cut_points cut2;
    // Cut again with the first element in front, because a selector's number counts in the list
    // where the following element comes first.
    d2con_contour_intersect_elements(entries[first].element, entries[last].element, cut2, false);
    const std::size_t k = nearest_cut_point(entries[first].pick, cut2);
    l.number = static_cast<int8_t>(k + 1);
    l.flag2 = true;
    // The first element had no vertex before it when it was added, so its direction can be set no
    // earlier than here.
    entries[first].which.flag3 = d2con_element_direction(entries[first].element, entries[first].pick,
                                                         point_number(cut2, static_cast<int32_t>(k + 1)));
    return true;
}

// Needs added to be at least 1. When the new element misses the one before, the contour from first
// to added - 1 is finished and the new entry is left untouched; its direction then comes from
// closing its own contour.
bool d2con_contour_select_vertex(std::vector<D2con_selector_entry>& entries, std::size_t first, std::size_t added,
                                 bool& starts_contour)
{
    D2con_selector_entry& prev = entries[added - 1];
    D2con_selector_entry& next = entries[added];
    D2con_cut_points cut;
    starts_contour = false;
    if (!d2con_contour_intersect_elements(next.element, prev.element, cut, false)) {
        starts_contour = true;
        return d2con_contour_close_selectors(entries, first, added - 1);
    }
    const std::size_t k = nearest_cut_point(next.pick, cut);
    prev.which.number = static_cast<int8_t>(k + 1);
    prev.which.flag1 = false;
    prev.which.flag2 = false;
    next.which.flag3 = d2con_element_direction(next.element, next.pick, cut.points[k]);
    return true;
}

bool d2con_contour_selectors(std::vector<D2con_selector_entry>& entries)
{
    if (entries.empty())
        return false;
    bool ok = true;
    std::size_t first = 0;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        bool starts = false;
        // The call stands before ok so that a failed contour does not stop the later ones from
        // being computed. With A, B, C, D where C misses B, i = 2 finishes A and B and moves first
        // to 2, and the call after the loop finishes C and D.
        ok = d2con_contour_select_vertex(entries, first, i, starts) && ok;
        if (starts)
            first = i;
    }
    return d2con_contour_close_selectors(entries, first, entries.size() - 1) && ok;
}

void d2con_coc_store_selector(Zor_par* which, const D2con_selector_fields& fields)
{
    if (which == nullptr)
        return;
    D2con_selector_value<D2con_threeboolean> sel(which);
    if (!sel)
        return;
    sel->number = fields.number;
    sel->flag1 = fields.flag1;
    sel->flag2 = fields.flag2;
    sel->flag3 = fields.flag3;
}

// Opens a contour on request, even where its ends would meet. Both ends are judged against a
// neighbour, so a single element is refused.
bool d2con_contour_leave_open(std::vector<D2con_selector_entry>& entries, std::size_t first, std::size_t last)
{
    if (last <= first)
        return false;
    entries[last].which.flag1 = true;
    return leave_open(entries, first, last);
}
