// Exact NURBS of lines, arcs and elliptic arcs (rational quadratic segments
// of at most 90 degrees, the last up to 120), and the recognition of a
// rational quadratic curve as an ellipse.

#include "nurbs/nurbs_internal.h"

#include "gdglib/gdg_constants.h"
#include "ops/gdg_ops.h"

#include <cmath>
#include <vector>

namespace {

// Converts lines, arcs, elliptic arcs and existing NURBS to a GDGNurbs, and in the other direction
// tells whether a rational quadratic curve is an ellipse. GDGNurbs_object picks the route by
// object type: an arc is rewritten as an elliptic arc with two equal radii, and elliptic_nurbs
// builds quadratic segments from points and tangents sampled on the object. gdg_nurbs_to_elliptic
// goes back from control points and weights: it rebuilds a full ellipse from each segment, demands
// one common carrier, then trims the last ellipse to the curve's ends.
GDGNurbs line_nurbs(const GDGVector& start, const GDGVector& vector)
{
    const std::vector<GDGVector> pts = {start, GDGVectorAdd(start, vector)};
    const std::vector<double> weights = {1.0, 1.0};
    const std::vector<double> knots = {0.0, 0.0, 1.0, 1.0};
    return GDGNurbs(1, pts, weights, knots);
}

// Each segment has its end points P0 and P2 on the ellipse and its middle control point P1 where
// the two end tangents meet. Neighbours share an end point, hence 2n + 1 control points for n
// segments.
GDGNurbs elliptic_nurbs(const GDGObject& object)
{
    const GDGElliptic& e = *object.elliptic();
    const double tol = gdg_length_tolerance;
    // Degenerate, or no number at all: a point at the centre.
    if (!(e.maj_radius >= tol) || !(e.min_radius >= tol) || !(std::fabs(e.arc_angle) >= tol) ||
        !(std::fabs(e.arc_angle) <= 1000.0 * GDG_2PI))
        return line_nurbs(e.center, GDGNullVector);
    const double A = std::fabs(e.arc_angle);
    const double q = GDG_PI_2;
    // The object's own parameter of the angle theta from its start is
    // theta times the major radius of the record (the table's convention),
    // which keeps the sampled angles on the arc whichever radius is larger.
    const double h = e.maj_radius;
    int n = 0;
    if (gdg_is_equal(A, GDG_2PI)) {
        n = 4;
    } else {
        // Counts the whole quarters. 200 degrees gives n = 2 and a rest of 20, so the last segment
        // spans 110; 130 degrees leaves a rest of 40, which gets its own segment. The upper limit
        // on arc_angle above keeps this loop and the arrays bounded.
        while (A - (n + 1) * q > -tol)
            ++n;
        const double rest = A - n * q;
        // A rest under 30 degrees joins the last quarter.
        if (!gdg_is_equal(rest, 0.0) && !(rest < 0.5235987755982988 && n > 0))
            ++n;
    }
    std::vector<GDGVector> pts(static_cast<std::size_t>(2 * n + 1));
    std::vector<double> weights(pts.size(), 1.0);
    // A quadratic needs three more knots than control points. The first three stay 0, and each
    // segment's third write is overwritten by the next segment: n = 2 ends as 0,0,0,1,1,2,2,2.
    std::vector<double> knots(static_cast<std::size_t>(2 * n + 4), 0.0);
    pts[0] = GDGObjectPointAt[GDGELLIPTIC](&object, 0.0);
    for (int u = 0; u < n; ++u) {
        const double s0 = u * h * q;
        // The last segment ends at A itself, not at a multiple of a quarter, so it takes up any
        // rest that joined it.
        const double s2 = u == n - 1 ? A * h : (u + 1) * h * q;
        const GDGVector P0 = GDGObjectPointAt[GDGELLIPTIC](&object, s0);
        const GDGVector P2 = GDGObjectPointAt[GDGELLIPTIC](&object, s2);
        GDGLine l0 = GDGLineSet(P0, GDGObjectTangentAt[GDGELLIPTIC](&object, s0));
        GDGLine l2 = GDGLineSet(P2, GDGObjectTangentAt[GDGELLIPTIC](&object, s2));
        const GDGObject o0 = GDGLineConstruct(&l0, nullptr);
        const GDGObject o2 = GDGLineConstruct(&l2, nullptr);
        GDGIntersections x;
        GDGVector P1 = GDGVectorScale(GDGVectorAdd(P0, P2), 0.5);
        if (GDGObjectPairIntersectInPlane(&o0, &o2, &x) && x.count > 0)
            P1 = GDGObjectPointAt[GDGLINE](&o0, x.params1[0]);
        pts[static_cast<std::size_t>(2 * u + 1)] = P1;
        pts[static_cast<std::size_t>(2 * u + 2)] = P2;
        // The two legs add up to twice the way from P1 to the chord's midpoint. For a unit quarter
        // with P0 (1,0), P1 (1,1), P2 (0,1) both lengths are sqrt(2), so f = 1 and the weight is
        // sqrt(1/2) = 0.7071, the cosine of half the angle. As a ratio along one line it holds for
        // ellipses too.
        const double chord = GDGVectorLength(GDGVectorAdd(GDGVectorSub(P0, P1), GDGVectorSub(P2, P1)));
        const double f = GDGVectorLength(GDGVectorSub(e.center, P1)) / chord;
        weights[static_cast<std::size_t>(2 * u + 1)] = std::sqrt((2.0 * f - 1.0) / (2.0 * f));
        for (int j = 3; j <= 5; ++j)
            knots[static_cast<std::size_t>(2 * u + j)] = u + 1;
    }
    return GDGNurbs(2, pts, weights, knots);
}

} // namespace

GDGNurbs GDGNurbs::GDGNurbs_object(const GDGObject& object)
{
    const double tol = gdg_length_tolerance;
    switch (object.type) {
    case GDGLINE:
        return line_nurbs(object.line()->start, object.line()->s_vec);
    case GDGARC: {
        const GDGArc& a = *object.arc();
        if (a.radius < tol || std::fabs(a.arc_angle) < tol)
            return line_nurbs(a.center, GDGNullVector);
        GDGElliptic e = GDGEllipticSet(a.center, a.frame[0], a.frame[2], a.radius, a.radius, a.start_angle, a.arc_angle);
        return elliptic_nurbs(GDGEllipticConstruct(&e, nullptr));
    }
    case GDGELLIPTIC:
        return elliptic_nurbs(object);
    case GDGNURBS: {
        const GDGNurbs& c = *static_cast<const GDGNurbs*>(object.geometry);
        // Of no length: a point, kept at the curve's start.
        if (object.length < tol)
            return line_nurbs(gdg_nurbs_point_at(c, 0.0), GDGNullVector);
        return GDGNurbs(c);
    }
    default:
        return GDGNurbs();
    }
}

// ---- Recognition of an ellipse ------------------------------------------------------------

bool gdg_nurbs_to_elliptic(std::span<const GDGHomVector> points, std::span<const GDGKnot> knots, int16_t degree,
                           GDGElliptic* result)
{
    const int32_t n = static_cast<int32_t>(points.size());
    const int32_t K = static_cast<int32_t>(knots.size());
    // K < 2 also keeps front() and back() off an empty span. The result is written only at the
    // very end, so a refusal leaves it untouched.
    if (degree != 2 || K < 2 || n < 3 || !result)
        return false;
    if (knots.front().multiplicity != 3 || knots.back().multiplicity != 3)
        return false;
    // Triple end knots and double inner knots make the curve a chain of Bezier segments that meet
    // at every second control point, the form elliptic_nurbs builds.
    for (int32_t i = 1; i < K - 1; ++i)
        if (knots[static_cast<std::size_t>(i)].multiplicity != 2)
            return false;
    std::vector<double> u;
    for (const GDGKnot& k : knots)
        for (int m = 0; m < k.multiplicity; ++m)
            u.push_back(k.value);
    if (static_cast<int32_t>(u.size()) != n + 3)
        return false;
    const auto P = [&](int32_t j) { return points[static_cast<std::size_t>(j)].cartesian(); };
    const auto w = [&](int32_t j) { return points[static_cast<std::size_t>(j)].w; };
    const auto U = [&](int32_t j) { return u[static_cast<std::size_t>(j)]; };

    // The first weight is checked here and the inner ones in the loop; a last weight of 0 or less
    // fails through the quotient at i = n - 2.
    if (!(w(0) > 0.0))
        return false;
    for (int32_t i = 1; i <= n - 2; ++i) {
        if (!(w(i) > 0.0))
            return false;
        const double den = w(i) * w(i) * (U(i + 2) - U(i)) * (U(i + 3) - U(i + 1));
        if (den == 0.0)
            return false;
        // At a segment's middle point this reduces to w0 * w2 / (w1 * w1), which is below 1 for a
        // hyperbola; at a junction of two segments it comes to 1.
        const double rho = (w(i - 1) * (U(i + 2) - U(i + 1)) + w(i) * (U(i + 1) - U(i))) *
                           (w(i) * (U(i + 3) - U(i + 2)) + w(i + 1) * (U(i + 2) - U(i + 1))) / den;
        if (rho < 1.0)
            return false;
    }

    const double tol = gdg_length_tolerance;
    std::vector<GDGElliptic> segments;
    int32_t j = 0;
    while (j < n - 1) {
        if (GDGVectorEqual(P(j), P(j + 1))) {
            ++j;
            continue;
        }
        const GDGVector h = GDGVectorSub(P(j), P(j + 1));
        while (j + 2 < n && GDGVectorEqual(P(j + 2), P(j + 1)))
            ++j;
        if (j + 2 >= n)
            return false;
        const GDGVector o = GDGVectorSub(P(j + 2), P(j + 1));
        if (w(j + 1) == 1.0 && w(j) != 1.0 && w(j + 2) != 1.0)
            return false;
        const double k = w(j) * w(j + 2) / (w(j + 1) * w(j + 1));
        // k = 1 is a parabola: no centre.
        if (std::fabs(k - 1.0) < 1e-12)
            return false;
        // For the unit quarter with weights 1, 0.7071, 1: k = 2 and s = 1, so the legs (0,-1) and
        // (-1,0) added to P1 (1,1) give the centre (0,0).
        const double s = k / (2.0 * (k - 1.0));
        if (s <= 0.0)
            return false;
        const GDGVector M = GDGVectorAdd(P(j + 1), GDGVectorScale(GDGVectorAdd(h, o), s));
        // l1 and l2 below are s divided by the squared radii. With P0 (2,0), P1 (2,1), P2 (0,1)
        // and k = 2: a = 1, b = 4, c = 0, d = 4, G = 10, delta = 36, so l1 = 1 and l2 = 0.25,
        // giving radii 1 and 2. Since l1 >= l2, r1 is the smaller radius.
        const double a = GDGVectorDot(h, h), b = GDGVectorDot(o, o), c = GDGVectorDot(h, o);
        const double d = a * b - c * c;
        const double e = a + b - 2.0 * c;
        const double G = k * e + 4.0 * c;
        const double delta = G * G - 16.0 * d * (k - 1.0);
        // delta is of the fourth power of a length: it is judged against
        // G squared, and equal radii by the radii themselves.
        if (delta < -1e-12 * G * G || d == 0.0)
            return false;
        const double root = delta > 0.0 ? std::sqrt(delta) : 0.0;
        const double l1 = (G + root) / (4.0 * d), l2 = (G - root) / (4.0 * d);
        const bool equal_radii = l1 > 0.0 && l2 > 0.0 && std::fabs(std::sqrt(s / l1) - std::sqrt(s / l2)) < tol;
        // The order o, h makes the segment run counterclockwise about z.
        const GDGVector z = GDGVectorNormalize(GDGVectorCross(o, h));
        GDGElliptic segment;
        if (equal_radii) {
            // Equal radii: a circle, whose axis the formulas leave open; it
            // is put through the curve's first point.
            const double lambda = G / (4.0 * d);
            const double r = std::sqrt(s / lambda);
            const GDGVector x = GDGVectorSub(P(0), M);
            if (GDGVectorIsNull(x))
                return false;
            segment = GDGEllipticSet(M, GDGVectorNormalize(x), z, r, r, 0.0, GDG_2PI);
        } else {
            if (!(l1 > 0.0) || !(l2 > 0.0))
                return false;
            const double r1 = std::sqrt(s / l1), r2 = std::sqrt(s / l2);
            // The axis of r1 can be had from either of two equations, and the one with the larger
            // coefficient is used because the other may vanish. In the example Kc = -3 and Lc = 0:
            // the first branch gives m1 = -3, m2 = 0, the direction of h, while the second would
            // give a null vector.
            const double Kc = k / 2.0 - b * l1, Lc = k / 2.0 - a * l1;
            double m1 = 0.0, m2 = 0.0;
            if (std::fabs(Kc) > std::fabs(Lc)) {
                m1 = Kc;
                m2 = l1 * c - k / 2.0 + 1.0;
            } else {
                m1 = l1 * c - k / 2.0 + 1.0;
                m2 = Lc;
            }
            if (!(m1 * m1 * a + 2.0 * m1 * m2 * c + m2 * m2 * b > 0.0))
                return false;
            const GDGVector x = GDGVectorNormalize(GDGVectorAdd(GDGVectorScale(h, m1), GDGVectorScale(o, m2)));
            segment = GDGEllipticSet(M, x, z, r1, r2, 0.0, GDG_2PI);
        }
        segments.push_back(segment);
        // The next segment starts at this one's last control point.
        j += 2;
    }
    if (segments.empty())
        return false;
    GDGObject first = GDGEllipticConstruct(&segments.front(), nullptr);
    for (std::size_t i = 1; i < segments.size(); ++i) {
        GDGObject other = GDGEllipticConstruct(&segments[i], nullptr);
        if (!GDGObjectSameCarrier[4 * GDGELLIPTIC + GDGELLIPTIC](&first, &other))
            return false;
    }
    GDGElliptic r = segments.back();
    // Each rebuilt ellipse is a full turn, which is already right for a closed curve; only
    // differing end points call for a trim.
    if (!GDGVectorEqual(P(0), P(n - 1))) {
        int16_t status = 0;
        r.set_ends(P(0), P(n - 1), status);
    }
    *result = r;
    return true;
}
