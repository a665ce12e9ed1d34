// Whether a NURBS lies on the carrier of a line, conic or other NURBS, and
// the lines touching both a NURBS and a circle or ellipse.

#include "gdglib/nurbs/gdg_nurbs_intersect.h"
#include "gdglib/nurbs/gdg_nurbs_search.h"
#include "nurbs/nurbs_internal.h"

#include "gdglib/gdg_constants.h"
#include "ops/gdg_ops.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace {

bool near5(const GDGVector& a, const GDGVector& b) { return GDGVectorLength(GDGVectorSub(a, b)) < 1e-5; }

// Moves the knots of `piece` proportionally onto [start, start + length].
void map_knots(GDGNurbs& piece, double start, double length)
{
    const double k0 = piece.get_knot(0);
    const double end = piece.get_end_parameter();
    if (end == k0)
        return;
    const int32_t K = piece.get_knot_count();
    std::vector<double> mapped(static_cast<std::size_t>(K));
    for (int32_t i = 0; i < K; ++i)
        mapped[static_cast<std::size_t>(i)] = start + length * (piece.get_knot(i) - k0) / (end - k0);
    for (int32_t i = 0; i < K; ++i)
        piece.set_knot(i, mapped[static_cast<std::size_t>(i)]);
    gdg_nurbs_release_working_copy(&piece);
}

// Whether p may lie within `margin` of a Bezier piece (homogeneous control
// points q[0..p]): false only when halving the piece leaves p outside every
// control box widened by the margin. A rational piece with positive weights
// lies inside the box of its Cartesian control points.
bool piece_may_hold(const GDGHomVector* q, int p, const GDGVector& pt, double margin, int depth)
{
    GDGVector lo{DBL_MAX, DBL_MAX, DBL_MAX}, hi{-DBL_MAX, -DBL_MAX, -DBL_MAX};
    for (int j = 0; j <= p; ++j) {
        if (!(q[j].w > 0.0))
            return true;
        const GDGVector c = q[j].cartesian();
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    if (pt.x < lo.x - margin || pt.x > hi.x + margin || pt.y < lo.y - margin || pt.y > hi.y + margin ||
        pt.z < lo.z - margin || pt.z > hi.z + margin)
        return false;
    const double size = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
    if (depth == 0 || size <= margin)
        return true;
    // Halves by de Casteljau at 0.5.
    GDGHomVector work[GDG_NURBS_TABLE_DEGREE + 1], left[GDG_NURBS_TABLE_DEGREE + 1], right[GDG_NURBS_TABLE_DEGREE + 1];
    for (int j = 0; j <= p; ++j)
        work[j] = q[j];
    left[0] = work[0];
    right[p] = work[p];
    for (int r = 1; r <= p; ++r) {
        for (int j = 0; j <= p - r; ++j)
            work[j] = gdg_hom_lerp(work[j], work[j + 1], 0.5);
        left[r] = work[0];
        right[p - r] = work[p - r];
    }
    return piece_may_hold(left, p, pt, margin, depth - 1) || piece_may_hold(right, p, pt, margin, depth - 1);
}

// Whether p may lie within `margin` of the curve; a cheap screen that never
// answers false for a point on the curve.
bool curve_may_hold(const GDGNurbs& curve, const GDGVector& pt, double margin)
{
    const GDGNurbs& w = gdg_nurbs_bezier_of(curve);
    const int p = w.degree;
    const int32_t n = w.get_point_count();
    if (p < 1 || p > GDG_NURBS_TABLE_DEGREE || n == 0 || !w.is_consistent())
        return true;
    GDGHomVector q[GDG_NURBS_TABLE_DEGREE + 1];
    for (int32_t span = 0; span < w.get_span_count(); ++span) {
        int32_t first = 0, last = 0;
        w.get_span_points(span, first, last);
        for (int j = 0; j <= p; ++j)
            q[j] = w.points()[static_cast<std::size_t>(gdg_nurbs_wrap(int64_t{first} + j, n))];
        // A point within the margin of an end of the span: the halvings down
        // the side of that end keep it inside every box, so the search below
        // would answer yes after going all the way down.
        const auto at_end = [&](const GDGHomVector& e) {
            const GDGVector c = e.cartesian();
            return !(pt.x < c.x - margin || pt.x > c.x + margin || pt.y < c.y - margin || pt.y > c.y + margin ||
                     pt.z < c.z - margin || pt.z > c.z + margin);
        };
        if (at_end(q[0]) || at_end(q[p]) || piece_may_hold(q, p, pt, margin, 40))
            return true;
    }
    return false;
}

bool same_nurbs_carrier(const GDGNurbs& N, const GDGNurbs& Mo)
{
    // One curve on the other's carrier has both its ends on the other: when
    // neither has, the lengths and feet below need not be computed.
    const double margin = 2.0 * gdg_length_tolerance;
    const auto ends_on = [margin](const GDGNurbs& c, const GDGNurbs& other) {
        return curve_may_hold(other, gdg_nurbs_point_at(c, 0.0), margin) &&
               curve_may_hold(other, gdg_nurbs_point_at(c, c.get_end_parameter()), margin);
    };
    if (!ends_on(N, Mo) && !ends_on(Mo, N))
        return false;
    const double eps = gdg_length_tolerance;
    const double lN = N.length(), lM = Mo.length();
    if (gdg_is_equal(lN, 0.0) || gdg_is_equal(lM, 0.0))
        return false;
    const int n = 2 * std::max<int>(N.degree, Mo.degree) + 1;
    const bool m_shorter = lM <= lN;
    const GDGNurbs& S = m_shorter ? Mo : N;
    const GDGNurbs& L = m_shorter ? N : Mo;
    const double lS = m_shorter ? lM : lN;
    const double endL = L.get_end_parameter(), endS = S.get_end_parameter();
    const GDGVector s0 = gdg_nurbs_point_at(S, 0.0), s1 = gdg_nurbs_point_at(S, endS);
    double g = gdg_nurbs_parameter_of(L, s0);
    double l = gdg_nurbs_parameter_of(L, s1);
    if (GDGVectorEqual(s0, s1) && gdg_is_equal(g, l)) {
        l = g + endL;
        if (l > endL + eps)
            l = gdg_remainder(l, endL);
    }
    if (!GDGVectorEqual(s0, gdg_nurbs_point_at(L, g)) || !GDGVectorEqual(s1, gdg_nurbs_point_at(L, l)))
        return false;
    const double along = g > l ? L.length_between(g, endL) + L.length_between(0.0, l) : L.length_between(g, l);
    if (!gdg_is_equal_prec(along, lS, 5))
        return false;

    const auto compare = [&](const auto& other_at) {
        for (int32_t j = 0; j < S.get_span_count(); ++j) {
            double a = 0.0, b = 0.0;
            S.get_span_range(j, a, b);
            for (int k = 0; k <= n; ++k) {
                const double u = a + k * (b - a) / n;
                if (!near5(gdg_nurbs_point_at(S, u), other_at(u)))
                    return false;
            }
        }
        return true;
    };
    if (l >= g || (g > 0.0 && gdg_is_equal(l, 0.0))) {
        if (gdg_is_equal(l, 0.0))
            l = endL;
        GDGNurbs P = GDGNurbs::GDGNurbs_segment(L, g, l);
        map_knots(P, S.get_knot(0), endS);
        return compare([&](double u) { return gdg_nurbs_point_at(P, u); });
    }
    // The match runs through the seam of L.
    GDGNurbs P1 = GDGNurbs::GDGNurbs_segment(L, g, endL);
    GDGNurbs P2 = GDGNurbs::GDGNurbs_segment(L, 0.0, l);
    const double m = gdg_nurbs_parameter_of(S, gdg_nurbs_point_at(L, 0.0));
    map_knots(P1, 0.0, m);
    map_knots(P2, 0.0, endS - m);
    const double end1 = P1.get_end_parameter();
    return compare([&](double u) {
        return u <= end1 ? gdg_nurbs_point_at(P1, u) : gdg_nurbs_point_at(P2, u - end1);
    });
}

} // namespace

bool gdg_nurbs_same_carrier(const GDGNurbs& curve, const GDGObject& object)
{
    switch (object.type) {
    case GDGLINE:
        for (int32_t i = 0; i < curve.get_point_count(); ++i)
            if (!GDGObjectPointOnCarrier[GDGLINE](gdg_nurbs_control_point(curve, i), &object))
                return false;
        return true;
    case GDGARC:
    case GDGELLIPTIC:
        if (curve.degree != 2)
            return false;
        for (int32_t j = 0; j < curve.get_span_count(); ++j) {
            double a = 0.0, b = 0.0;
            curve.get_span_range(j, a, b);
            for (int k = 0; k <= 4; ++k)
                if (!GDGObjectPointOnCarrier[object.type](gdg_nurbs_point_at(curve, a + k * (b - a) / 4.0), &object))
                    return false;
        }
        return true;
    case GDGNURBS:
        return same_nurbs_carrier(curve, *static_cast<const GDGNurbs*>(object.geometry));
    default:
        return true;
    }
}

// ---- Common tangents ---------------------------------------------------------------------------------

namespace {

GDGNurbsSearchState& state() { return gdg_nurbs_search_state; }

// The cosine between the curve's tangent and the line from its point to the
// touching point, once the touching point is known.
double touching_value(const GDGVector& P, const GDGVector& T, double t)
{
    state().reference = T;
    state().touch_valid = true;
    const GDGVector n = GDGVectorOrthogonal(GDGVectorSub(T, P));
    const double ln = GDGVectorLength(n);
    if (gdg_is_equal(ln, 0.0))
        return 0.0;
    const GDGVector Tc = gdg_nurbs_tangent(*state().curve, t, gdg_is_equal(t, state().b));
    const double lt = GDGVectorLength(Tc);
    return lt == 0.0 ? 0.0 : GDGVectorDot(n, Tc) / (ln * lt);
}

} // namespace

double gdg_nurbs_circle_tangent_condition(double t)
{
    state().touch_valid = false;
    const GDGArc& circle = *state().circle.arc();
    const GDGVector P = gdg_nurbs_point_at(*state().curve, t);
    const GDGVector s = GDGVectorSub(circle.center, P);
    const double ls = GDGVectorLength(s), r = circle.radius;
    // From a point inside the circle there is no tangent.
    if (!(ls > r))
        return 0.0;
    const double alpha = std::asin(r / ls);
    GDGLine axis_record = GDGLineSet(P, state().frame.normal);
    const GDGObject axis = GDGLineConstruct(&axis_record, nullptr);
    const GDGVector turned = GDGVectorRotateAboutAxis(circle.center, &axis, state().side * alpha);
    const GDGVector dir = GDGVectorNormalize(GDGVectorSub(turned, P));
    const GDGVector T = GDGVectorAdd(P, GDGVectorScale(dir, std::sqrt(ls * ls - r * r)));
    return touching_value(P, T, t);
}

double gdg_nurbs_ellipse_tangent_condition(double t)
{
    state().touch_valid = false;
    const GDGVector P = gdg_nurbs_point_at(*state().curve, t);
    GDGLineArray lines{};
    GDGObjectTangentsFromPoint[GDGELLIPTIC](&state().ellipse, P, &lines);
    if (lines.count < 2) {
        lines.clear();
        return 0.0;
    }
    const GDGVector T1 = lines.items[0].start, T2 = lines.items[1].start;
    lines.clear();
    // Which touching point lies to the left seen from P, about the curve's normal.
    const double turn = GDGVectorDot(GDGVectorCross(GDGVectorSub(T1, P), GDGVectorSub(T2, P)), state().frame.normal);
    const int sigma = gdg_sign(turn);
    const GDGVector T = state().side <= 0 ? (sigma < 1 ? T2 : T1) : (sigma < 1 ? T1 : T2);
    return touching_value(P, T, t);
}

bool gdg_nurbs_common_tangents(const GDGNurbs& curve, const GDGObject& object, GDGLineArray& lines, int side)
{
    GDGPlaneFrame frame{};
    curve.frame_at(frame, 0.0);
    if (object.type == GDGLINE || object.type == GDGNURBS) {
        lines.clear();
        return false;
    }
    if (object.type != GDGARC && object.type != GDGELLIPTIC)
        return false;
    const double eps = gdg_length_tolerance;
    const double T = curve.get_end_parameter();

    GDGIntersections crossings;
    GDGNurbsIntersect(curve, object, crossings);
    // Only the pieces outside the object can touch it from outside.
    std::vector<GDGNurbs> pieces;
    const auto inward = [&](double from, double sign) {
        double d = eps;
        const GDGVector p = gdg_nurbs_point_at(curve, from);
        for (int i = 0; i < 60 && GDGVectorEqual(gdg_nurbs_point_at(curve, from + sign * d), p); ++i)
            d *= 2.0;
        return d;
    };
    double prev = 0.0;
    const auto consider = [&](double x, bool to_end) {
        if (!gdg_nurbs_point_inside(curve, object, (prev + x) / 2.0)) {
            const double x_end = to_end ? x : x - inward(x, -1.0);
            const double x_start = prev > eps ? prev + inward(prev, 1.0) : prev;
            pieces.push_back(GDGNurbs::GDGNurbs_segment(curve, x_start, x_end));
        }
    };
    for (uint32_t i = 0; i < crossings.count; ++i) {
        const double x = crossings.params1[i];
        if (!gdg_counts_as_crossing(crossings.kind(i)) || !(x > prev + eps))
            continue;
        consider(x, false);
        prev = x;
    }
    if (T > prev + eps)
        consider(T, true);

    state().frame = frame;
    state().side = side;
    const bool circle = object.type == GDGARC;
    if (circle) {
        state().set_circle(object);
    } else {
        state().set_ellipse(object);
        GDGObject& e = state().ellipse;
        e.elliptic()->arc_angle = GDG_2PI;
        e.elliptic()->update_orientation();
        e.length = GDG_2PI * e.elliptic()->maj_radius;
    }
    double (*condition)(double) = circle ? gdg_nurbs_circle_tangent_condition : gdg_nurbs_ellipse_tangent_condition;

    bool found = false;
    double tau_last = DBL_MAX;
    for (const GDGNurbs& piece : pieces) {
        state().curve = &piece;
        const double end = piece.get_end_parameter();
        for (int32_t j = 0; j < piece.get_span_count(); ++j) {
            double a = 0.0, b = 0.0;
            piece.get_span_range(j, a, b);
            gdg_nurbs_walk_span(piece, condition, a, b, 6.0, 11, [&](double tau) {
                if (gdg_is_equal(tau, tau_last) || tau < -eps || tau > end + eps)
                    return;
                // The touching point of this very parameter.
                condition(tau);
                if (!state().touch_valid)
                    return;
                const GDGVector touch = state().reference;
                if (!GDGObjectContainsPoint(touch, &object))
                    return;
                lines.append(GDGLineSet(touch, GDGVectorSub(gdg_nurbs_point_at(piece, tau), touch)));
                tau_last = tau;
            });
            found = lines.count > 0;
        }
    }
    state().curve = nullptr;
    return found;
}
