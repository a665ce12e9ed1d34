// Exact intersection of a NURBS with a line, circle or ellipse: the curve is
// moved into the other object's frame and brought to Bezier form; each span's
// polynomial in the other object's equation gives the crossings, the
// tangent searches and the corners give the touching points, and crossings
// next to a touching point are classified by the band of their curve piece.

#include "gdglib/nurbs/gdg_nurbs_intersect.h"
#include "gdglib/nurbs/gdg_nurbs_search.h"
#include "nurbs/nurbs_internal.h"

#include "gdglib/gdg_constants.h"
#include "ops/gdg_ops.h"

#include "nurbs/nurbs_intersect_core.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

bool same(double a, double b) { return GDGParameterCompare(a, b) == 0; }

bool contains(const std::vector<double>& list, double t)
{
    for (const double v : list)
        if (same(v, t))
            return true;
    return false;
}

GDGPolynomial constant(double c) { return GDGPolynomial(0, GDGComplex{c, 0.0}); }

// cx X^2 + cy Y^2 + cw W^2 of real polynomials in one pass, without the
// temporaries of the polynomial operators but with their sums in their
// order: each square as (c Q) Q by ascending index, the three added in turn.
GDGPolynomial conic_form(double cx, const GDGPolynomial& X, double cy, const GDGPolynomial& Y, double cw,
                         const GDGPolynomial& W)
{
    constexpr int most = 2 * GDG_NURBS_TABLE_DEGREE;
    const int n = 2 * std::max({X.get_degree(), Y.get_degree(), W.get_degree()});
    if (n > most || X.is_empty() || Y.is_empty() || W.is_empty())
        return constant(cx) * X * X + constant(cy) * Y * Y + constant(cw) * W * W;
    double sum[most + 1] = {};
    const auto add_square = [&](double c, const GDGPolynomial& Q) {
        const int q = Q.get_degree();
        double cq[GDG_NURBS_TABLE_DEGREE + 1], sq[most + 1] = {};
        for (int i = 0; i <= q; ++i)
            cq[i] = c * Q.coefficient(i).re;
        for (int i = 0; i <= q; ++i)
            for (int j = 0; j <= q; ++j)
                sq[i + j] += cq[i] * Q.coefficient(j).re;
        for (int k = 0; k <= 2 * q; ++k)
            sum[k] += sq[k];
    };
    add_square(cx, X);
    add_square(cy, Y);
    add_square(cw, W);
    GDGComplex coefficients[most + 1];
    for (int k = 0; k <= n; ++k)
        coefficients[k] = GDGComplex{sum[k], 0.0};
    return GDGPolynomial(n, coefficients);
}

// A span of equal weights whose control points all keep nearer to the
// centre (the origin) than the radius, or all farther, gives no point on the
// circle: its points lie in their hull. The margin covers the tolerance `tol`
// of the on-circle test and the roots that stray past the span's ends (up
// to 1e-3 of its parameter, where a polished root is still taken). The
// points are first scaled by sx along x and sy along y: an ellipse about
// the origin is the unit circle of its points scaled by its inverse radii.
bool span_off_circle(const GDGNurbs& span, double radius, double tol, double sx = 1.0, double sy = 1.0)
{
    const std::vector<GDGHomVector>& Q = span.points();
    if (Q.size() < 2 || Q.size() > GDG_NURBS_TABLE_DEGREE + 1 || !(Q.front().w > 0.0))
        return false;
    GDGHomVector P[GDG_NURBS_TABLE_DEGREE + 1];
    const bool scaled = sx != 1.0 || sy != 1.0;
    for (std::size_t j = 0; j < Q.size(); ++j) {
        P[j] = Q[j];
        if (scaled) {
            const GDGVector c = Q[j].cartesian();
            P[j].set_cartesian({sx * c.x, sy * c.y, c.z});
        }
    }
    const std::size_t n = Q.size();
    GDGVector lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
    double far = 0.0, step = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
        // One weight, up to the rounding of the Bezier decomposition.
        if (!(std::fabs(P[j].w - P[0].w) <= 1e-12 * P[0].w))
            return false;
        const GDGVector p = P[j].cartesian();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        far = std::max(far, GDGVectorLength(p));
        if (j > 0)
            step = std::max(step, GDGVectorLength(GDGVectorSub(p, P[j - 1].cartesian())));
    }
    const auto gap = [](double l, double h) { return l > 0.0 ? l : (h < 0.0 ? -h : 0.0); };
    const double near = std::sqrt(gap(lo.x, hi.x) * gap(lo.x, hi.x) + gap(lo.y, hi.y) * gap(lo.y, hi.y) +
                                  gap(lo.z, hi.z) * gap(lo.z, hi.z));
    const double margin = 2.0 * tol + 4e-3 * static_cast<double>(span.degree) * step;
    if (radius > far + margin || radius < near - margin)
        return true;
    // The box and the farthest point are loose where the span bends about
    // the centre: the squared distance in Bernstein form bounds it closer.
    const int p = span.degree;
    GDGVector d[GDG_NURBS_TABLE_DEGREE + 1];
    if (static_cast<int>(n) != p + 1 || p > GDG_NURBS_TABLE_DEGREE ||
        gdg_nurbs_span_offsets(P, p, GDGNullVector, d) == 0)
        return false;
    double g[GDG_BERNSTEIN_MAX + 1];
    gdg_nurbs_span_distance_form(d, p, radius, g);
    const double above = (radius + margin) * (radius + margin) - radius * radius;
    const double below = radius > margin ? (radius - margin) * (radius - margin) - radius * radius : -HUGE_VAL;
    return gdg_bernstein_outside(g, 2 * p, above, below, 3);
}

} // namespace

// ---- Preparation -------------------------------------------------------------------------------

GDGNurbsIntersectFrame::~GDGNurbsIntersectFrame() { GDGObjectDestruct(&other); }

void gdg_nurbs_intersect_prepare(GDGNurbsIntersectFrame& f, const GDGNurbs& curve, const GDGObject& object)
{
    f.line = object.type == GDGLINE;
    // An open curve's working copy is its Bezier form already: the moves
    // below are affine and commute with the decomposition, so the copy's
    // points are moved instead of decomposing the moved curve again.
    const GDGNurbs* decomposed = nullptr;
    if (!curve.is_periodic()) {
        const GDGNurbs& w = gdg_nurbs_bezier_of(curve);
        if (&w != &curve && gdg_nurbs_in_bezier_form(w) && w.is_open())
            decomposed = &w;
    }
    f.M = decomposed ? *decomposed : curve;
    if (f.M.is_periodic())
        f.M.make_open();
    // An open curve is asked itself: its working copy is kept between
    // calls, the copy's would be built only to be dropped at the move below.
    const GDGNurbs& ends = curve.is_periodic() ? f.M : curve;
    f.closed = GDGVectorEqual(gdg_nurbs_point_at(ends, ends.get_knot(ends.get_span_count())),
                              gdg_nurbs_point_at(ends, ends.get_knot(0)));
    GDGObjectDestruct(&f.other);
    GDGObjectCopy(&f.other, &object);
    if (f.line) {
        const GDGLine& l = *object.line();
        const GDGVector d = GDGVectorNormalize(l.s_vec);
        const GDGVector r = GDGVectorParallel(d, GDGZAxis) ? GDGYAxis : GDGZAxis;
        const GDGVector n = GDGVectorNormalize(GDGVectorCross(r, d));
        f.other.line()->start = GDGNullVector;
        f.other.line()->s_vec = GDGVector{object.length, 0.0, 0.0};
        f.M.change_storage([&](std::vector<GDGHomVector>& points, std::vector<GDGKnot>&) {
            for (GDGHomVector& q : points) {
                const GDGVector p = GDGVectorSub(q.cartesian(), l.start);
                q.set_cartesian({GDGVectorDot(p, d), GDGVectorDot(p, n), 0.0});
            }
        });
    } else if (object.type == GDGARC) {
        GDGArc& a = *f.other.arc();
        const GDGVector c = a.center;
        a.center = GDGNullVector;
        a.arc_angle = GDG_2PI;
        a.update_orientation();
        f.other.length = GDG_2PI * a.radius;
        f.M.change_storage([&](std::vector<GDGHomVector>& points, std::vector<GDGKnot>&) {
            for (GDGHomVector& q : points)
                q.set_cartesian(GDGVectorSub(q.cartesian(), c));
        });
    } else {
        GDGElliptic& e = *f.other.elliptic();
        const GDGVector c = e.center;
        const GDGVector f0 = GDGVectorNormalize(e.frame[0]);
        const GDGVector f1 = GDGVectorNormalize(e.frame[1]);
        e.center = GDGNullVector;
        e.frame[0] = GDGXAxis;
        e.frame[1] = GDGYAxis;
        e.frame[2] = GDGZAxis;
        e.arc_angle = GDG_2PI;
        e.update_orientation();
        f.other.length = GDG_2PI * std::max(e.maj_radius, e.min_radius);
        f.M.change_storage([&](std::vector<GDGHomVector>& points, std::vector<GDGKnot>&) {
            for (GDGHomVector& q : points) {
                const GDGVector p = GDGVectorSub(q.cartesian(), c);
                q.set_cartesian({GDGVectorDot(p, f0), GDGVectorDot(p, f1), 0.0});
            }
        });
    }
    if (!decomposed)
        f.M.to_bezier_form();
    gdg_nurbs_release_working_copy(&f.M);
}

std::vector<double> gdg_nurbs_intersect_crossings(const GDGNurbs& curve, const GDGNurbsIntersectFrame& f, bool screen)
{
    const double eps = gdg_length_tolerance;
    const GDGNurbs& M = f.M;
    std::vector<double> A;
    const int32_t S = M.get_span_count();
    // M is in Bezier form: its spans are its own runs of points, filled
    // into one record in turn (most are screened off at once).
    GDGNurbsBezierSpans cutter(M);
    GDGNurbs span;
    for (int32_t i = 0; i < S; ++i) {
        const double t0 = M.get_knot(i);
        cutter.span(i, span);
        const double w = span.get_knot(1);
        GDGPolynomial P(0, GDGComplex{});
        if (f.line) {
            const GDGBox box = gdg_nurbs_bounding_box(span);
            if (!curve.parameter_in_range(0.0, box.ymin, box.ymax))
                continue;
            P = GDGNurbsSpanPolynomial(M, span, 1);
            if (P.reduce_degree() == 0)
                continue;
        } else {
            if (!GDGNurbsMayIntersect(span, f.other))
                continue;
            if (screen && f.other.type == GDGARC && span_off_circle(span, f.other.arc()->radius, gdg_length_tolerance))
                continue;
            // Off the ellipse by its scaled copy off the unit circle: a point
            // taken as on the ellipse is within tol / a of it there.
            if (screen && f.other.type == GDGELLIPTIC) {
                const GDGElliptic& e = *f.other.elliptic();
                if (e.maj_radius > 0.0 && e.min_radius > 0.0 &&
                    span_off_circle(span, 1.0, gdg_length_tolerance / std::min(e.maj_radius, e.min_radius),
                                    1.0 / e.maj_radius, 1.0 / e.min_radius))
                    continue;
            }
            GDGPolynomial X = GDGNurbsSpanPolynomial(M, span, 0);
            GDGPolynomial Y = GDGNurbsSpanPolynomial(M, span, 1);
            GDGPolynomial W = GDGNurbsSpanPolynomial(M, span, 3);
            X.reduce_degree();
            Y.reduce_degree();
            W.reduce_degree();
            // A span on the conic meets it everywhere: no roots.
            if (gdg_nurbs_same_carrier(span, f.other))
                continue;
            double a = 1.0, b = 1.0, r = 1.0;
            if (f.other.type == GDGARC) {
                r = f.other.arc()->radius;
            } else {
                a = f.other.elliptic()->maj_radius;
                b = f.other.elliptic()->min_radius;
            }
            // Divided by the conic's size squared when it exceeds a unit, so
            // that the residual tests below keep their meaning on conics
            // hundreds of units across (the plain form grows as its fourth
            // power and lost crossings there).
            const double s = 1.0 / std::max(1.0, a * a * b * b * r * r);
            P = conic_form(b * b * s, X, a * a * s, Y, -a * a * b * b * r * r * s, W);
        }
        const int degree = P.get_degree();
        if (degree <= 0)
            continue;
        std::vector<GDGComplex> roots(static_cast<std::size_t>(degree));
        P.roots(roots.data(), eps);
        std::vector<double> found;
        for (const GDGComplex& z : roots) {
            if (!curve.parameter_in_range(z.re, 0.0, 1.0))
                continue;
            if (std::fabs(z.im) < eps) {
                if (gdg_complex_abs(P.value_at(z)) < 0.001)
                    found.push_back(z.re);
                continue;
            }
            // A double root (a touching point) comes back as a pair a little
            // off the real axis: its real part is taken when the curve point
            // there lies on the other object.
            if (std::fabs(z.im) < 1e-3 && gdg_complex_abs(P.value_at({z.re, 0.0})) < 0.001) {
                const GDGVector p = gdg_nurbs_point_at(span, z.re * w);
                const bool on = f.line ? std::fabs(p.y) < eps : GDGObjectPointOnCarrier[f.other.type](p, &f.other);
                if (on)
                    found.push_back(z.re);
            }
        }
        // Every root's point on the other object: |P| has the scale of the
        // object's size, so a small residual alone can leave a point well off it.
        const auto on_other = [&](double u) {
            const GDGVector p = gdg_nurbs_point_at(span, u * w);
            return f.line ? std::fabs(p.y) < eps : GDGObjectPointOnCarrier[f.other.type](p, &f.other);
        };
        for (std::size_t k = found.size(); k-- > 0;) {
            if (on_other(found[k]))
                continue;
            const GDGComplex z = P.newton_polish({found[k], 0.0}, 1e-300);
            if (std::isfinite(z.re) && std::fabs(z.re - found[k]) < 1e-3 && on_other(z.re))
                found[k] = z.re;
            else
                found.erase(found.begin() + static_cast<std::ptrdiff_t>(k));
        }
        // Along the curve, so that neighbours in the list are neighbours on it.
        std::sort(found.begin(), found.end());
        for (const double u : found) {
            const double t = u * w + t0;
            if (!A.empty()) {
                if (same(t, A.back()))
                    continue;
                if (i == S - 1 && GDGVectorEqual(gdg_nurbs_point_at(M, t), gdg_nurbs_point_at(M, A.front())))
                    continue;
            }
            if (!contains(A, t))
                A.push_back(t);
        }
    }
    return A;
}

// ---- Touching points and classification -----------------------------------------------------------

std::vector<double> gdg_nurbs_touching_candidates(const GDGNurbsIntersectFrame& f, bool screen)
{
    const GDGNurbs& M = f.M;
    GDGRealArray D{};
    // Only spans that may touch the other object are searched: a touching
    // point is kept below only where it lies on the object, and the screens
    // rule out spans with no point both on it and running along it.
    const int32_t n = M.get_point_count();
    const bool bezier =
        M.is_open() && gdg_nurbs_in_bezier_form(M) && M.degree >= 1 && M.degree <= GDG_NURBS_TABLE_DEGREE;
    const auto wanted = [&](int32_t span) {
        if (!screen || !bezier)
            return true;
        int32_t first = 0, last = 0;
        M.get_span_points(span, first, last);
        if (first < 0 || last != first + M.degree || last >= n)
            return true;
        const GDGHomVector* points = M.points().data() + first;
        if (f.line)
            return !gdg_nurbs_span_touches_no_axis(points, M.degree, gdg_length_tolerance);
        const GDGElliptic& e = *f.other.elliptic();
        return !gdg_nurbs_span_touches_no_ellipse(points, M.degree, e.maj_radius, e.min_radius, gdg_length_tolerance);
    };
    if (f.line)
        gdg_nurbs_direction_parameters_in(M, GDGXAxis, D, wanted);
    else if (f.other.type == GDGELLIPTIC)
        gdg_nurbs_common_normals_with_ellipse(M, f.other, D, wanted);
    else
        gdg_nurbs_feet_at_distance(M, GDGNullVector, f.other.arc()->radius, D);
    std::vector<double> E(D.items, D.items + D.count);
    gdg_real_array_clear(D);
    if (E.size() >= 2 && GDGVectorEqual(gdg_nurbs_point_at(M, E.back()), gdg_nurbs_point_at(M, E.front())))
        E.pop_back();
    // Corners: the control legs on either side of a knot are not parallel.
    const int32_t S = M.get_span_count();
    const int32_t last = f.closed ? S - 1 : S;
    // An open M in Bezier form is its own decomposition: knot k sits at
    // point k p, and its legs are taken as the handle functions take them.
    const auto leg = [&](int32_t e, int32_t step) {
        const GDGHomVector& a = M.points()[static_cast<std::size_t>(e)];
        const GDGHomVector& b = M.points()[static_cast<std::size_t>(e + step)];
        return GDGHomVector::of_point(GDGVectorSub(b.cartesian(), a.cartesian()), b.w).cartesian();
    };
    const bool own_legs = bezier && !f.closed && n == S * M.degree + 1;
    for (int32_t k = 0; k <= last; ++k) {
        GDGVector back, forward;
        if (own_legs) {
            const int32_t e = k * M.degree;
            back = k == 0 ? GDGVectorScale(leg(e, 1), -1.0) : leg(e, -1);
            forward = k == S ? GDGVectorScale(leg(e, -1), -1.0) : leg(e, 1);
        } else {
            back = gdg_nurbs_backward_handle_vector(M, k);
            forward = gdg_nurbs_forward_handle_vector(M, k);
        }
        if (!GDGVectorParallel(back, forward) && !contains(E, M.get_knot(k)))
            E.push_back(M.get_knot(k));
    }
    // Only points on the other object touch it.
    for (std::size_t i = E.size(); i-- > 0;) {
        const GDGVector p = gdg_nurbs_point_at(M, E[i]);
        const bool on = f.line ? std::fabs(p.y) < gdg_length_tolerance
                               : GDGObjectPointOnCarrier[f.other.type](p, &f.other);
        if (!on)
            E.erase(E.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Searched and corner parameters in one ascending order for the merge.
    std::sort(E.begin(), E.end());
    return E;
}

namespace {

struct YRange {
    double lo, hi;
};

YRange piece_range(const GDGNurbs& M, double v, double w)
{
    const GDGBox box = gdg_nurbs_bounding_box(GDGNurbs::GDGNurbs_segment(M, v, w));
    return {box.ymin, box.ymax};
}

// A crossing beside the touch when the curve between the crossing and the
// touching point stays within the band of their two points, else a plain one.
GDGIntersectionKind classify(const GDGNurbsIntersectFrame& f, double v, double w)
{
    const GDGNurbs& M = f.M;
    YRange r{};
    if (f.closed && v > w) {
        const double T = M.get_end_parameter();
        if (same(w, M.get_knot(0))) {
            r = piece_range(M, v, T);
        } else {
            const YRange a = piece_range(M, v, T), b = piece_range(M, 0.0, w);
            r = {std::min(a.lo, b.lo), std::max(a.hi, b.hi)};
        }
    } else {
        r = piece_range(M, v, w);
    }
    const double yv = gdg_nurbs_point_at(M, v).y, yw = gdg_nurbs_point_at(M, w).y;
    const double low = std::min(yv, yw), high = std::max(yv, yw);
    const double tol = gdg_length_tolerance;
    const auto inside = [&](double y) { return low - tol < y && y < high + tol; };
    return inside(r.lo) && inside(r.hi) ? GDGIntersectionKind::crossing_beside_touch : GDGIntersectionKind::crossing;
}

} // namespace

namespace {

bool intersect_classified(const GDGNurbs& curve, const GDGObject& object, GDGIntersections& list)
{
    GDGNurbsIntersectFrame f;
    // The whole curve on the carrier is an overlap, nothing else.
    bool overlap = false;
    if (object.type == GDGLINE) {
        overlap = true;
        for (int32_t i = 0; i < curve.get_point_count() && overlap; ++i)
            overlap = GDGObjectPointOnCarrier[GDGLINE](gdg_nurbs_control_point(curve, i), &object);
    } else {
        overlap = gdg_nurbs_same_carrier(curve, object);
    }
    if (overlap) {
        list.coincident = true;
        return true;
    }
    gdg_nurbs_intersect_prepare(f, curve, object);
    const std::vector<double> A = gdg_nurbs_intersect_crossings(curve, f);
    std::vector<double> E = gdg_nurbs_touching_candidates(f);

    // A crossing stays unclassified until a touching neighbour decides its kind.
    struct Entry {
        double t;
        std::optional<GDGIntersectionKind> kind;
    };
    // A crossing within one contact of a touching point (the curve between
    // them stays on the other object) is that touching point: a double root
    // comes back as two close real roots.
    const auto one_contact = [&](double a, double e) {
        for (int k = 1; k < 8; ++k) {
            const GDGVector p = gdg_nurbs_point_at(f.M, a + (e - a) * k / 8.0);
            const bool on = f.line ? std::fabs(p.y) < gdg_length_tolerance
                                   : GDGObjectPointOnCarrier[f.other.type](p, &f.other);
            if (!on)
                return false;
        }
        return true;
    };
    // The side of the other object a point lies on, to first order in its distance.
    const auto side = [&](const GDGVector& p) {
        if (f.line)
            return p.y;
        if (f.other.type == GDGARC)
            return GDGVectorLength(p) - f.other.arc()->radius;
        const double ra = f.other.elliptic()->maj_radius, rb = f.other.elliptic()->min_radius;
        const double u = p.x / ra, v = p.y / rb;
        return (u * u + v * v - 1.0) / (2.0 * std::hypot(u / ra, v / rb));
    };
    const auto changes_side = [&](double a) {
        const double speed = GDGVectorLength(gdg_nurbs_tangent_at(f.M, a));
        if (!(speed > 0.0))
            return true;
        const double h = 1e-4 / speed, T = f.M.get_end_parameter();
        const double lo = std::max(a - h, 0.0), hi = std::min(a + h, T);
        if (lo == a || hi == a)
            return true;
        return (side(gdg_nurbs_point_at(f.M, lo)) < 0.0) != (side(gdg_nurbs_point_at(f.M, hi)) < 0.0);
    };
    std::vector<Entry> entries;
    for (const double a : A) {
        if (contains(E, a))
            continue;
        if (std::any_of(E.begin(), E.end(), [&](double e) { return std::fabs(a - e) < 1e-2 && one_contact(a, e); }))
            continue;
        while (!E.empty() && !(E.front() > a)) {
            entries.push_back({E.front(), GDGIntersectionKind::touching});
            E.erase(E.begin());
        }
        // A root where the curve stays on one side is a touch that the
        // searches for touching points missed.
        if (!changes_side(a)) {
            entries.push_back({a, GDGIntersectionKind::touching});
            continue;
        }
        entries.push_back({a, std::nullopt});
    }
    for (const double e : E)
        entries.push_back({e, GDGIntersectionKind::touching});

    const int32_t n = static_cast<int32_t>(entries.size());
    for (int32_t j = 0; j < n; ++j) {
        if (entries[static_cast<std::size_t>(j)].kind != GDGIntersectionKind::touching)
            continue;
        for (const int32_t step : {-1, 1}) {
            int32_t k = j + step;
            if (k < 0 || k >= n) {
                if (!f.closed)
                    continue;
                k = (k + n) % n;
            }
            Entry& neighbour = entries[static_cast<std::size_t>(k)];
            if (neighbour.kind)
                continue;
            const double tj = entries[static_cast<std::size_t>(j)].t;
            const double v = step < 0 ? neighbour.t : tj;
            const double w = step < 0 ? tj : neighbour.t;
            neighbour.kind = classify(f, v, w);
        }
    }
    for (Entry& e : entries) {
        const GDGVector p = gdg_nurbs_point_at(curve, e.t);
        list.append(e.t, GDGObjectParameterOf[object.type](&object, p), e.kind.value_or(GDGIntersectionKind::crossing));
    }
    return list.count > 0;
}

} // namespace

bool GDGNurbsIntersectLine(const GDGNurbs& curve, const GDGObject& line, GDGIntersections& list)
{
    return intersect_classified(curve, line, list);
}

bool GDGNurbsIntersectConic(const GDGNurbs& curve, const GDGObject& conic, GDGIntersections& list)
{
    return intersect_classified(curve, conic, list);
}

bool GDGNurbsIntersect(const GDGNurbs& curve, const GDGObject& object, GDGIntersections& list)
{
    if (gdg_is_equal(object.length, 0.0))
        return false;
    switch (object.type) {
    case GDGLINE:
        return GDGNurbsIntersectLine(curve, object, list);
    case GDGARC:
    case GDGELLIPTIC:
        return GDGNurbsIntersectConic(curve, object, list);
    default:
        return false;
    }
}

bool GDGNurbs::intersect(const GDGObject& object, GDGIntersections& list) const
{
    return GDGNurbsIntersect(*this, object, list);
}
