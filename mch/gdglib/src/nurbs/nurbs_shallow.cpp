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

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace {

// A point of B: its parameter, the point and the derivative there.
struct Foot {
    double u = 0.0;
    GDGVector q, t;
    double distance = -1.0; // its squared distance from the point whose foot it is
};

struct Side {
    double d = 0.0; // signed distance of A(s) from B, in the frame's plane
    double u = 0.0; // the foot's parameter on B
    bool inner = false; // the foot lies inside B, not at one of its ends
};

// The foot of a point on B: the segments of a polyline through B's samples
// that may hold the nearest point give the starts, a few Newton steps on the
// squared distance each foot, and the nearest foot counts. A segment may
// hold it when, less its deviation from B (estimated at its middle, with a
// margin), it comes nearer than B comes along some segment; of each run of
// such segments one start, the nearest. The segments of a span of B whose
// box keeps farther off than that are not measured.
class Feet {
public:
    explicit Feet(const GDGNurbs& B) : B_(B), end_(B.get_end_parameter()), periodic_(B.is_periodic())
    {
        constexpr int per_span = 16;
        const int32_t spans = B.get_span_count();
        for (int32_t i = 0; i < spans; ++i) {
            const double t0 = B.get_knot(i), t1 = B.get_knot(i + 1);
            if (t1 <= t0)
                continue;
            Group group;
            group.first = u_.size();
            groups_.push_back(group);
            for (int k = 0; k < per_span; ++k)
                add(t0 + (t1 - t0) * k / per_span);
        }
        add(end_);
        for (std::size_t j = 0; j + 1 < at_.size(); ++j) {
            const GDGVector mid = gdg_nurbs_point_at(B_, 0.5 * (u_[j] + u_[j + 1]));
            double t = 0.0;
            deviation_.push_back(2.0 * std::sqrt(to_segment(mid, j, t)));
        }
        for (std::size_t g = 0; g < groups_.size(); ++g) {
            Group& group = groups_[g];
            group.end = g + 1 < groups_.size() ? groups_[g + 1].first : deviation_.size();
            group.lo = group.hi = at_[group.first];
            for (std::size_t j = group.first; j < group.end; ++j) {
                const GDGVector& q = at_[j + 1];
                group.lo = {std::min(group.lo.x, q.x), std::min(group.lo.y, q.y), std::min(group.lo.z, q.z)};
                group.hi = {std::max(group.hi.x, q.x), std::max(group.hi.y, q.y), std::max(group.hi.z, q.z)};
                group.deviation = std::max(group.deviation, deviation_[j]);
            }
        }
        dd_.resize(deviation_.size());
        tt_.resize(deviation_.size());
    }

    Foot foot(const GDGVector& p) const
    {
        const std::size_t n = deviation_.size();
        if (n == 0)
            return {0.0, gdg_nurbs_point_at(B_, 0.0), gdg_nurbs_tangent_at(B_, 0.0)};
        const double far = std::numeric_limits<double>::infinity();
        std::fill(dd_.begin(), dd_.end(), far);
        order_.clear();
        for (std::size_t g = 0; g < groups_.size(); ++g)
            order_.push_back({box_distance(groups_[g], p) - groups_[g].deviation, g});
        std::sort(order_.begin(), order_.end());
        // B comes no farther than this from p.
        double reach = far;
        for (const auto& [near, g] : order_) {
            if (near > reach)
                break;
            for (std::size_t j = groups_[g].first; j < groups_[g].end; ++j) {
                dd_[j] = std::sqrt(to_segment(p, j, tt_[j]));
                reach = std::min(reach, dd_[j] + deviation_[j]);
            }
        }
        Foot best;
        for (std::size_t j = 0; j < n;) {
            if (dd_[j] - deviation_[j] > reach) {
                ++j;
                continue;
            }
            std::size_t pick = j;
            for (; j < n && dd_[j] - deviation_[j] <= reach; ++j)
                if (dd_[j] < dd_[pick])
                    pick = j;
            const Foot at = refine(p, u_[pick] + (u_[pick + 1] - u_[pick]) * tt_[pick]);
            if (best.distance < 0.0 || at.distance < best.distance)
                best = at;
        }
        return best;
    }

private:
    // The segments of one span of B and the box of their ends.
    struct Group {
        std::size_t first = 0, end = 0;
        GDGVector lo, hi;
        double deviation = 0.0;
    };

    static double box_distance(const Group& g, const GDGVector& p)
    {
        const double dx = std::max({g.lo.x - p.x, 0.0, p.x - g.hi.x});
        const double dy = std::max({g.lo.y - p.y, 0.0, p.y - g.hi.y});
        const double dz = std::max({g.lo.z - p.z, 0.0, p.z - g.hi.z});
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }

    void add(double t)
    {
        u_.push_back(t);
        at_.push_back(gdg_nurbs_point_at(B_, t));
    }

    // The squared distance of p from segment j, and where along it (0 to 1).
    double to_segment(const GDGVector& p, std::size_t j, double& t) const
    {
        const GDGVector e = GDGVectorSub(at_[j + 1], at_[j]), w = GDGVectorSub(p, at_[j]);
        const double ee = GDGVectorDot(e, e);
        t = ee > 0.0 ? std::clamp(GDGVectorDot(w, e) / ee, 0.0, 1.0) : 0.0;
        const GDGVector r = GDGVectorSub(w, GDGVectorScale(e, t));
        return GDGVectorDot(r, r);
    }

    // Newton's steps from u; the nearest of the parameters it passed, so
    // that a step that overshoots never leaves a worse foot than the start.
    Foot refine(const GDGVector& p, double u) const
    {
        const int n = std::min(3, B_.get_degree() + 1);
        GDGHomVector out[3];
        Foot best;
        for (int it = 0; it < 8; ++it) {
            B_.evaluate(u, std::span<GDGHomVector>(out, static_cast<std::size_t>(n)), true);
            const GDGVector w = GDGVectorSub(out[0].cartesian(), p), d1 = out[1].cartesian();
            const double ww = GDGVectorDot(w, w);
            if (best.distance < 0.0 || ww < best.distance)
                best = {u, out[0].cartesian(), d1, ww};
            const GDGVector d2 = n > 2 ? out[2].cartesian() : GDGVector{0.0, 0.0, 0.0};
            const double g = GDGVectorDot(w, d1), h = GDGVectorDot(d1, d1) + GDGVectorDot(w, d2);
            if (!(h > 0.0))
                break;
            double next = u - g / h;
            if (periodic_)
                next = next - end_ * std::floor(next / end_);
            else
                next = std::clamp(next, 0.0, end_);
            if (std::fabs(next - u) <= 1e-15 * (1.0 + end_))
                break;
            u = next;
        }
        return best;
    }

    const GDGNurbs& B_;
    double end_;
    bool periodic_;
    std::vector<double> u_;
    std::vector<GDGVector> at_;
    std::vector<double> deviation_;
    std::vector<Group> groups_;
    // What one call of foot() measures, kept between the calls.
    mutable std::vector<double> dd_, tt_;
    mutable std::vector<std::pair<double, std::size_t>> order_;
};

Side side_of(const GDGNurbs& A, const GDGNurbs& B, const Feet& feet, const GDGPlaneFrame& f, double s)
{
    Side r;
    const GDGVector p = gdg_nurbs_point_at(A, s);
    const Foot x = feet.foot(p);
    r.u = x.u;
    const double end = B.get_end_parameter();
    r.inner = r.u > 1e-9 * (1.0 + end) && r.u < end - 1e-9 * (1.0 + end);
    const GDGVector& t = x.t;
    const GDGVector w = GDGVectorSub(p, x.q);
    const double tx = GDGVectorDot(t, f.axis1), ty = GDGVectorDot(t, f.axis2);
    const double wx = GDGVectorDot(w, f.axis1), wy = GDGVectorDot(w, f.axis2);
    const double len = std::hypot(tx, ty);
    r.d = len > 0.0 ? (tx * wy - ty * wx) / len : 0.0;
    return r;
}

// The root of the signed distance between s0 and s1, where it changes sign.
double root_between(const GDGNurbs& A, const GDGNurbs& B, const Feet& feet, const GDGPlaneFrame& f, double s0,
                    double s1, double d0)
{
    for (int k = 0; k < 60 && s1 - s0 > 1e-15 * (1.0 + std::fabs(s1)); ++k) {
        const double m = 0.5 * (s0 + s1);
        const double d = side_of(A, B, feet, f, m).d;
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
double least_between(const GDGNurbs& A, const GDGNurbs& B, const Feet& feet, const GDGPlaneFrame& f, double lo,
                     double hi, double sign, double tol)
{
    const double g = 0.5 * (std::sqrt(5.0) - 1.0);
    double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    double f1 = sign * side_of(A, B, feet, f, x1).d, f2 = sign * side_of(A, B, feet, f, x2).d;
    for (int it = 0; it < 80 && hi - lo > 1e-14 * (1.0 + std::fabs(hi)); ++it) {
        if (std::min(f1, f2) < -tol)
            break;
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = sign * side_of(A, B, feet, f, x1).d;
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = sign * side_of(A, B, feet, f, x2).d;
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
    const Feet feet(B);
    std::vector<Side> at(s.size());
    for (std::size_t k = 0; k < s.size(); ++k)
        at[k] = side_of(A, B, feet, f, s[k]);
    const double tol = gdg_length_tolerance;
    // A root stands where A(t) meets B within the tolerance: a sign change
    // may also be the jump of the foot from one stretch of B to another.
    const auto add_root = [&](double t) {
        const Side x = side_of(A, B, feet, f, t);
        if (known(list, t) || !x.inner ||
            gdg_point_distance(gdg_nurbs_point_at(A, t), gdg_nurbs_point_at(B, x.u)) > tol)
            return;
        list.append(t, x.u, GDGIntersectionKind::crossing);
    };
    // Crossings between two samples clear of B that the seeds missed.
    for (std::size_t k = 0; k + 1 < s.size(); ++k) {
        const Side &l = at[k], &r = at[k + 1];
        if (l.inner && r.inner && (l.d < 0.0) != (r.d < 0.0) && std::fabs(l.d) > tol && std::fabs(r.d) > tol)
            add_root(root_between(A, B, feet, f, s[k], s[k + 1], l.d));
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
        const double deepest = least_between(A, B, feet, f, s[k - 1], s[k + 1], sign, tol);
        const Side dip = side_of(A, B, feet, f, deepest);
        // Within the tolerance the curves touch there, which the
        // classification of the pair's touching points decides.
        if (!dip.inner || sign * dip.d >= -tol)
            continue;
        add_root(root_between(A, B, feet, f, s[k - 1], deepest, l.d));
        add_root(root_between(A, B, feet, f, deepest, s[k + 1], dip.d));
    }
}
