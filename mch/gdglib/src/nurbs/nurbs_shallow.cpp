// Crossings of two NURBS that meet at so small an angle that the polylines
// which seed the pair's intersection pass each other: one curve dips into
// the other by more than the tolerance over a stretch shorter than the
// polylines' chords (two arches apex to apex, overlapping by a few
// tolerances). Along A, the signed distance from B is small and keeps its
// sign at the samples about its least value, yet changes sign twice
// between them.

#include "gdglib/gdg_constants.h"
#include "gdglib/nurbs/gdg_nurbs_intersect.h"
#include "gdglib/nurbs/gdg_nurbs_search.h"
#include "nurbs/nurbs_internal.h"

#include <cmath>
#include <vector>

namespace {

struct Side {
    double d = 0.0; // signed distance of A(s) from B, in the frame's plane
    double u = 0.0; // the foot's parameter on B
    bool inner = false; // the foot lies inside B, not at one of its ends
};

Side side_of(const GDGNurbs& A, const GDGNurbs& B, const GDGPlaneFrame& f, double s)
{
    Side r;
    const GDGVector p = gdg_nurbs_point_at(A, s);
    r.u = B.parameter_of_nearest_point(p);
    const double end = B.get_end_parameter();
    r.inner = r.u > 1e-9 * (1.0 + end) && r.u < end - 1e-9 * (1.0 + end);
    const GDGVector q = gdg_nurbs_point_at(B, r.u), t = gdg_nurbs_tangent_at(B, r.u);
    const GDGVector w = GDGVectorSub(p, q);
    const double tx = GDGVectorDot(t, f.axis1), ty = GDGVectorDot(t, f.axis2);
    const double wx = GDGVectorDot(w, f.axis1), wy = GDGVectorDot(w, f.axis2);
    const double len = std::hypot(tx, ty);
    r.d = len > 0.0 ? (tx * wy - ty * wx) / len : 0.0;
    return r;
}

// The root of the signed distance between s0 and s1, where it changes sign.
double root_between(const GDGNurbs& A, const GDGNurbs& B, const GDGPlaneFrame& f, double s0, double s1, double d0)
{
    for (int k = 0; k < 60 && s1 - s0 > 1e-15 * (1.0 + std::fabs(s1)); ++k) {
        const double m = 0.5 * (s0 + s1);
        const double d = side_of(A, B, f, m).d;
        if ((d < 0.0) == (d0 < 0.0)) {
            s0 = m;
            d0 = d;
        } else {
            s1 = m;
        }
    }
    return 0.5 * (s0 + s1);
}

// Where sign times the signed distance is least between s0 and s1, by
// golden sections; it stops once A lies across B by more than tol.
double least_between(const GDGNurbs& A, const GDGNurbs& B, const GDGPlaneFrame& f, double lo, double hi, double sign,
                     double tol)
{
    const double g = 0.5 * (std::sqrt(5.0) - 1.0);
    double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    double f1 = sign * side_of(A, B, f, x1).d, f2 = sign * side_of(A, B, f, x2).d;
    for (int it = 0; it < 80 && hi - lo > 1e-14 * (1.0 + std::fabs(hi)); ++it) {
        if (std::min(f1, f2) < -tol)
            break;
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = sign * side_of(A, B, f, x1).d;
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = sign * side_of(A, B, f, x2).d;
        }
    }
    return f1 < f2 ? x1 : x2;
}

bool known(const GDGIntersections& list, double s)
{
    for (uint32_t k = 0; k < list.count; ++k)
        if (GDGParameterCompare(list.params1[k], s) == 0)
            return true;
    return false;
}

} // namespace

void gdg_nurbs_add_shallow_crossings(const GDGNurbs& A, const GDGNurbs& B, const GDGPlaneFrame& f,
                                     GDGIntersections& list)
{
    constexpr int per_span = 32;
    const int32_t spans = A.get_span_count();
    if (spans <= 0)
        return;
    std::vector<double> s;
    for (int32_t i = 0; i < spans; ++i) {
        const double t0 = A.get_knot(i), t1 = A.get_knot(i + 1);
        for (int k = 0; k < per_span; ++k)
            s.push_back(t0 + (t1 - t0) * k / per_span);
    }
    s.push_back(A.get_end_parameter());
    std::vector<Side> at(s.size());
    for (std::size_t k = 0; k < s.size(); ++k)
        at[k] = side_of(A, B, f, s[k]);
    const double tol = gdg_length_tolerance;
    // A root stands where A(t) meets B within the tolerance: a sign change
    // may also be the jump of the foot from one stretch of B to another.
    const auto add_root = [&](double t) {
        const Side x = side_of(A, B, f, t);
        if (known(list, t) || !x.inner ||
            gdg_point_distance(gdg_nurbs_point_at(A, t), gdg_nurbs_point_at(B, x.u)) > tol)
            return;
        list.append(t, x.u, GDGIntersectionKind::crossing);
    };
    // Crossings between two samples clear of B that the seeds missed.
    for (std::size_t k = 0; k + 1 < s.size(); ++k) {
        const Side &l = at[k], &r = at[k + 1];
        if (l.inner && r.inner && (l.d < 0.0) != (r.d < 0.0) && std::fabs(l.d) > tol && std::fabs(r.d) > tol)
            add_root(root_between(A, B, f, s[k], s[k + 1], l.d));
    }
    for (std::size_t k = 1; k + 1 < s.size(); ++k) {
        const Side &l = at[k - 1], &m = at[k], &r = at[k + 1];
        if (!l.inner || !m.inner || !r.inner)
            continue;
        // Three samples on one side of B, the middle one nearest and near B
        // against the samples' spacing: the least distance between its
        // neighbours by golden sections.
        if ((l.d < 0.0) != (r.d < 0.0) || l.d == 0.0 || r.d == 0.0)
            continue;
        const double sign = l.d < 0.0 ? -1.0 : 1.0;
        if (sign * m.d <= 0.0 || sign * m.d > sign * l.d || sign * m.d > sign * r.d ||
            sign * m.d > gdg_point_distance(gdg_nurbs_point_at(A, s[k - 1]), gdg_nurbs_point_at(A, s[k + 1])))
            continue;
        const double deepest = least_between(A, B, f, s[k - 1], s[k + 1], sign, tol);
        const Side dip = side_of(A, B, f, deepest);
        // Within the tolerance the curves touch there, which the
        // classification of the pair's touching points decides.
        if (!dip.inner || sign * dip.d >= -tol)
            continue;
        add_root(root_between(A, B, f, s[k - 1], deepest, l.d));
        add_root(root_between(A, B, f, deepest, s[k + 1], dip.d));
    }
}
