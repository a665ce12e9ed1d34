// Local shape of a NURBS: a tangent even where the derivative vanishes, the
// centre of curvature, the frame at a parameter, planarity, and the point
// and plane tests of the object table.

#include "nurbs/nurbs_internal.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

bool is_zero15(const GDGVector& v) { return gdg_is_equal_prec(GDGVectorLength(v), 0.0, 15); }

} // namespace

// Projects p onto the curve through find_nearest and accepts it when the gap is strictly below the
// fixed 1e-6.
bool GDGNurbs::contains_point(const GDGVector& p) const
{
    GDGNurbsSample s;
    find_nearest(GDGHomVector::of_point(p), s, false);
    return GDGVectorLength(GDGVectorSub(s.point.cartesian(), p)) < 1e-6;
}

// The result is not normalized and may still be zero: where the curve stays on one point, every
// chord tried below vanishes too.
GDGVector gdg_nurbs_tangent(const GDGNurbs& curve, double t, bool left)
{
    GDGVector T = gdg_nurbs_tangent_at(curve, t);
    // The span matters only for the left side at a knot and for a vanishing
    // derivative; the searches ask for the right side at every step.
    if (!left && !is_zero15(T))
        return T;
    double tl = t, a = 0.0, b = 0.0;
    int32_t i = 0;
    curve.locate_span(tl, i, a, b);
    // The last control leg arriving at an inner knot.
    if (left && i > 0 && gdg_is_equal_prec(tl, a, 15))
        T = GDGVectorNegate(gdg_nurbs_backward_handle_vector(curve, i));
    if (!is_zero15(T))
        return T;
    const double eps = gdg_length_tolerance;
    // One hundredth of the longer part of the span about tl. The half-width starts there and grows
    // by the same amount at each attempt, so the first chord that does not vanish is a short one.
    const double grow = std::max(b - tl, tl - a) / 100.0;
    double delta = grow;
    // From the left at a knot the chord must end at the knot; one reaching past it would mix in
    // the direction of the next span.
    const bool at_knot = left && gdg_is_equal(tl, curve.get_knot(i));
    for (int attempt = 0; attempt < 1000 && is_zero15(T); ++attempt) {
        GDGVector from, to;
        if (at_knot) {
            from = gdg_nurbs_point_at(curve, tl - delta);
            to = gdg_nurbs_point_at(curve, tl);
        } else {
            // A side that would leave the span falls back to tl, making the chord one-sided. At tl
            // = 0 on a span from 0 to 1 it runs from 0 to delta.
            double t1 = tl - delta, t2 = tl + delta;
            if (t1 < a - eps)
                t1 = tl;
            if (t2 > b + eps)
                t2 = tl;
            from = gdg_nurbs_point_at(curve, t1);
            to = gdg_nurbs_point_at(curve, t2);
        }
        T = GDGVectorSub(to, from);
        delta += grow;
    }
    return T;
}

// Works on x and y alone, so the curve is taken as lying in a plane of constant z. On false,
// centre and radius are left as they were.
bool GDGNurbs::curvature_centre(double t, GDGVector& centre, double& radius) const
{
    if (degree <= 1)
        return false;
    GDGHomVector d[3];
    evaluate(normalize_parameter(t, true), d, true);
    const GDGVector d1 = d[1].cartesian(), d2 = d[2].cartesian();
    const double k = d1.x * d2.y - d1.y * d2.x;
    const double L = std::pow(d1.x * d1.x + d1.y * d1.y, 1.5);
    if (L <= 1e-40 || std::fabs(k) <= 1e-40)
        return false;
    // Signed, so that the centre falls on the side to which the curve bends. With d1 = (2, 0) and
    // d2 = (0, 2), k is 4, L is 8 and rho is 2.
    const double rho = L / k;
    const GDGVector n = GDGVectorNormalize(GDGVectorOrthogonal(d1));
    centre = GDGVectorAdd(d[0].cartesian(), GDGVectorScale(n, rho));
    radius = std::fabs(rho);
    return true;
}

// Takes the axes from the first two derivatives, and from the control polygon where these span no
// plane. The frame is written only on success.
bool GDGNurbs::frame_at(GDGPlaneFrame& frame, double t) const
{
    GDGVectorList list{};
    derivatives_at(t, list);
    if (list.count < 2) {
        GDGVectorListClear(list);
        return false;
    }
    const GDGVector origin = list.items[0];
    GDGVector x = list.items[1];
    const GDGVector d2 = list.count > 2 ? list.items[2] : GDGVector{};
    GDGVectorListClear(list);
    if (is_zero15(x))
        x = gdg_nurbs_tangent(*this, t, false);

    bool planar_known = false, planar = false;
    // Two fallbacks below may ask, so the walk over the control points is put off until needed and
    // done once.
    const auto is_planar = [&] {
        if (!planar_known) {
            planar = planar_parts(nullptr);
            planar_known = true;
        }
        return planar;
    };
    // Where the curve has no bending, the control polygon gives the plane.
    const auto polygon_axes = [&](GDGVector& xa, GDGVector& ya) {
        // The polygon replaces the tangent as well: axis1 then points to the control point before
        // the first one off the line.
        const int32_t e = first_off_line_point();
        if (e > 0) {
            const GDGVector p0 = points_[0].cartesian();
            ya = GDGVectorSub(points_[static_cast<std::size_t>(e)].cartesian(), p0);
            xa = GDGVectorSub(points_[static_cast<std::size_t>(e - 1)].cartesian(), p0);
        } else {
            ya = GDGVectorOrthogonal(xa);
        }
    };
    GDGVector y;
    if (is_zero15(d2)) {
        if (!is_planar())
            return false;
        polygon_axes(x, y);
    } else {
        y = d2;
    }
    GDGVector z = GDGVectorCross(x, y);
    // Squares y to x within their plane: x = (1, 0, 0) and d2 = (1, 1, 0) give z = (0, 0, 1) and y
    // = (0, 1, 0).
    y = GDGVectorCross(z, x);
    // A second derivative along the tangent, as at an inflection, fixes no plane either.
    if (gdg_is_equal(GDGVectorLength(z), 0.0)) {
        if (!is_planar())
            return false;
        polygon_axes(x, y);
        z = GDGVectorCross(x, y);
        y = GDGVectorCross(z, x);
    }
    frame.origin = origin;
    frame.axis1 = GDGVectorNormalize(x);
    frame.axis2 = GDGVectorNormalize(y);
    frame.normal = GDGVectorNormalize(z);
    return true;
}

// Without intervals it stops at the first span that is not planar. With them it appends the planar
// ranges, but the early returns of true add none.
bool GDGNurbs::planar_parts(std::vector<std::pair<double, double>>* intervals) const
{
    const int32_t N = get_point_count();
    const int32_t S = get_span_count();
    const int32_t p = degree;
    if (N == 0 || S <= 0)
        return true;
    const double eps = gdg_length_tolerance;
    const int32_t first = first_point_of_span0();
    std::vector<GDGVector> legs;
    for (int32_t j = 0; j < S + p; ++j) {
        const GDGVector a = points_[static_cast<std::size_t>(gdg_nurbs_wrap(int64_t{first} + j, N))].cartesian();
        const GDGVector b = points_[static_cast<std::size_t>(gdg_nurbs_wrap(int64_t{first} + j + 1, N))].cartesian();
        const GDGVector leg = GDGVectorSub(b, a);
        // Coincident control points give legs without direction, which would spoil the parallel
        // tests.
        if (GDGVectorLength(leg) >= eps)
            legs.push_back(leg);
    }
    if (legs.size() < 2)
        return true;
    // Parallel neighbours merge; every other pair leaves its normal.
    std::size_t k = 0;
    while (k + 1 < legs.size()) {
        if (GDGVectorParallel(legs[k], legs[k + 1])) {
            legs.erase(legs.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        } else {
            // Normals overwrite the legs in place: a, b, c become a x b, b x c, c. The last entry
            // is still a leg, hence the pop_back after the loop.
            legs[k] = GDGVectorCross(legs[k], legs[k + 1]);
            ++k;
        }
    }
    legs.pop_back();
    if (legs.size() <= 1)
        return true;
    const int32_t mark_count = std::max<int32_t>(S + p - 2, static_cast<int32_t>(legs.size()) - 1);
    std::vector<int> marks(static_cast<std::size_t>(mark_count), 0);
    // A mark of 1 means that the plane turns between two successive normals.
    for (std::size_t m = 0; m + 1 < legs.size(); ++m)
        marks[m] = GDGVectorParallel(legs[m], legs[m + 1]) ? 0 : 1;

    bool planar = true;
    // Not -1, which would make span 0 look like the successor of a planar span and stretch an
    // interval the caller already had in the list.
    int32_t previous = -2;
    for (int32_t i = 0; i < S; ++i) {
        int32_t offset = -1;
        for (int32_t o = 0; o <= p - 2; ++o) {
            const int32_t m = i + o;
            if (m < mark_count && marks[static_cast<std::size_t>(m)] == 1) {
                offset = o;
                break;
            }
        }
        if (offset >= 0) {
            planar = false;
            if (!intervals)
                return false;
            // The spans up to i + offset meet the same mark, so they are passed over too. With i =
            // 1 and offset 1, the loop goes on at span 3.
            i += offset;
            continue;
        }
        if (intervals) {
            double a = 0.0, b = 0.0;
            get_span_range(i, a, b);
            if (previous == i - 1 && !intervals->empty())
                intervals->back().second = b;
            else
                intervals->emplace_back(a, b);
        }
        previous = i;
    }
    return planar;
}

bool GDGNurbs::is_parallel_to_plane(const GDGPlaneFrame& plane) const
{
    if (!planar_parts(nullptr))
        return false;
    GDGPlaneFrame f{};
    if (!frame_at(f, 0.0))
        return false;
    return GDGVectorParallel(f.normal, plane.normal);
}

bool GDGNurbs::lies_in_plane(const GDGPlaneFrame& plane) const
{
    if (!is_parallel_to_plane(plane))
        return false;
    // The planes are parallel by now, so one point of the curve decides for all of it.
    const GDGVector start = gdg_nurbs_point_at(*this, 0.0);
    return gdg_is_equal(GDGVectorDot(GDGVectorSub(start, plane.origin), plane.normal), 0.0);
}

bool GDGNurbs::is_coplanar_with(const GDGObject& object) const { return gdg_is_valid_type(object.type); }

bool GDGNurbs::is_parallel_to(const GDGObject& object) const { return gdg_is_valid_type(object.type); }

GDGVector gdg_nurbs_into_plane(const GDGNurbs& curve, const GDGVector& p)
{
    GDGPlaneFrame f{};
    // A curve without a frame has no plane to project into, and p comes back unchanged.
    if (!curve.frame_at(f, 0.0))
        return p;
    // The component along the normal, measured from the curve's plane, is dropped.
    const double d = GDGVectorDot(GDGVectorSub(p, f.origin), f.normal);
    return GDGVectorSub(p, GDGVectorScale(f.normal, d));
}
