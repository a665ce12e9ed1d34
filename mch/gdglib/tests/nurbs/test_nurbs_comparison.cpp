// Randomised comparison of NURBS-line and NURBS-conic intersections with an
// independent sampler: random lines, circles and ellipses across wavy cubics,
// ones tangent to them and ones a little off a tangency. Every reported point lies on both, no crossing that
// the sampler finds is missing, a tangency is reported as touching, and
// nothing is NaN.

#include "nurbs_test_support.h"

#include "gdglib/nurbs/gdg_nurbs_intersect.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// The other object: a line (start, unit direction) or an ellipse (centre,
// unit first axis, radii), with its signed distance to first order.
struct Target {
    GDGVector start, dir;
    double a = 0.0, b = 0.0; // radii; 0 for a line

    double side(const GDGVector& p) const
    {
        const GDGVector r = GDGVectorSub(p, start);
        if (a == 0.0)
            return r.x * dir.y - r.y * dir.x;
        const double u = (r.x * dir.x + r.y * dir.y) / a, v = (r.y * dir.x - r.x * dir.y) / b;
        return (u * u + v * v - 1.0) / (2.0 * std::hypot(u / a, v / b));
    }
    GDGObject object(GDGLine& line, GDGArc& arc, GDGElliptic& ellipse) const
    {
        if (a == 0.0) {
            line = GDGLineSet(GDGVectorSub(start, GDGVectorScale(dir, 50)), GDGVectorScale(dir, 100));
            return gdg_object_of_line(&line);
        }
        if (a == b) {
            arc = GDGArcSet(start, dir, GDGZAxis, a, 0.0, GDG_2PI);
            return gdg_object_of_arc(&arc);
        }
        ellipse = GDGEllipticSet(start, dir, GDGZAxis, a, b, 0.0, GDG_2PI);
        return gdg_object_of_elliptic(&ellipse);
    }
};

// Whether the curve stays within the tolerance of the line between two
// parameters: one flat contact, where a touching point stands for every
// crossing in it.
bool one_contact(const GDGNurbs& c, const Target& l, double s, double t)
{
    for (int k = 0; k <= 200; ++k)
        if (std::fabs(l.side(gdg_nurbs_point_at(c, s + (t - s) * k / 200))) > 1.5e-6)
            return false;
    return true;
}

std::string disagreement(const GDGNurbs& c, const Target& l, const double* touch)
{
    GDGLine line_record{};
    GDGArc arc_record{};
    GDGElliptic ellipse_record{};
    const GDGObject other = l.object(line_record, arc_record, ellipse_record);
    GDGIntersections list;
    GDGNurbsIntersect(c, other, list);
    for (uint32_t i = 0; i < list.count; ++i) {
        const GDGVector x = gdg_nurbs_point_at(c, list.params1[i]);
        const GDGVector y = GDGObjectPointAt[other.type](&other, list.params2[i]);
        if (!std::isfinite(x.x) || !std::isfinite(x.y) || !std::isfinite(y.x) || !std::isfinite(y.y))
            return "NaN";
        if (GDGVectorLength(GDGVectorSub(x, y)) > 2e-6 || std::fabs(l.side(x)) > 1e-6)
            return "off the other object by " + std::to_string(std::fabs(l.side(x)));
    }
    const auto reported = [&](double t) {
        for (uint32_t i = 0; i < list.count; ++i) {
            if (std::fabs(list.params1[i] - t) < 1e-5)
                return list.kinds[i];
            if (list.kinds[i] == static_cast<int32_t>(GDGIntersectionKind::touching) &&
                one_contact(c, l, t, list.params1[i]))
                return list.kinds[i];
        }
        return 0;
    };
    const double end = c.get_end_parameter();
    const int steps = 4000;
    double t0 = 0.0, f0 = l.side(gdg_nurbs_point_at(c, 0.0));
    for (int k = 1; k <= steps; ++k) {
        const double t1 = end * k / steps, f1 = l.side(gdg_nurbs_point_at(c, t1));
        if ((f0 < 0) != (f1 < 0)) {
            double lo = t0, hi = t1, flo = f0;
            for (int i = 0; i < 60; ++i) {
                const double m = (lo + hi) / 2, fm = l.side(gdg_nurbs_point_at(c, m));
                if ((fm < 0) == (flo < 0)) {
                    lo = m;
                    flo = fm;
                } else {
                    hi = m;
                }
            }
            if (reported((lo + hi) / 2) == 0)
                return "a crossing missing at " + std::to_string((lo + hi) / 2);
        }
        t0 = t1;
        f0 = f1;
    }
    if (touch) {
        const int32_t kind = reported(*touch);
        if (kind != static_cast<int32_t>(GDGIntersectionKind::touching))
            return kind == 0 ? "a tangency missing" : "a tangency not touching";
    }
    return {};
}

enum class Family { random, tangent, near_tangent };

enum class Other { line, circle, ellipse };

int compare(Other kind, Family family, uint32_t seed, int cases)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto in = [&](double lo, double hi) { return lo + (hi - lo) * unit(random); };
    int failures = 0;
    for (int n = 0; n < cases && failures <= 5; ++n) {
        std::vector<GDGVector> pts;
        for (int i = 0; i < 7; ++i)
            pts.push_back({i + in(-0.3, 0.3), in(-1.5, 1.5), 0});
        const GDGNurbs c = GDGNurbs::GDGNurbs_interpolating(3, pts, GDG_END_BESSEL, GDG_END_BESSEL);
        Target l{};
        const double turn = in(0, GDG_PI);
        l.dir = {std::cos(turn), std::sin(turn), 0};
        if (kind != Other::line) {
            l.a = in(0.3, 3);
            l.b = kind == Other::circle ? l.a : l.a * in(0.2, 0.9);
        }
        double t = 0.0;
        if (family == Family::random) {
            l.start = {in(0, 6), in(-1, 1), 0};
        } else {
            // Tangent away from the inflections, where a line would cross;
            // a conic is put on either side with its point of equal normal
            // on the curve's point.
            do
                t = in(0.02, 0.98) * c.get_end_parameter();
            while (std::fabs(c.curvature_at(t)) < 0.05);
            const GDGVector p = gdg_nurbs_point_at(c, t);
            const GDGVector tangent = GDGVectorNormalize(gdg_nurbs_tangent_at(c, t));
            const GDGVector normal = GDGVectorOrthogonal(tangent);
            if (kind == Other::line) {
                l.start = p;
                l.dir = tangent;
            } else {
                // The conic's point at angle phi has outward normal m in its
                // own frame; the frame is turned so that m is +-normal.
                const double phi = in(0, GDG_2PI);
                const double mx = std::cos(phi) / l.a, my = std::sin(phi) / l.b;
                const double want = std::atan2(normal.y, normal.x) + (unit(random) < 0.5 ? 0.0 : GDG_PI);
                const double frame = want - std::atan2(my, mx);
                l.dir = {std::cos(frame), std::sin(frame), 0};
                const double x = l.a * std::cos(phi), y = l.b * std::sin(phi);
                l.start = {p.x - (x * l.dir.x - y * l.dir.y), p.y - (x * l.dir.y + y * l.dir.x), 0};
            }
            if (family == Family::near_tangent) {
                const double delta = std::exp(in(std::log(1e-9), std::log(1e-3))) * (unit(random) < 0.5 ? -1 : 1);
                l.start = GDGVectorAdd(l.start, GDGVectorScale(normal, delta));
            }
        }
        const std::string why = disagreement(c, l, family == Family::tangent ? &t : nullptr);
        if (!why.empty()) {
            ++failures;
            ADD_FAILURE() << why << ": other " << static_cast<int>(kind) << " family " << static_cast<int>(family)
                          << " case " << n << " t " << t;
        }
    }
    return failures;
}

TEST_F(NurbsTest, LineIntersectionsAgreeWithTheSampler)
{
    for (const Family f : {Family::random, Family::tangent, Family::near_tangent})
        EXPECT_EQ(compare(Other::line, f, 1521 + static_cast<uint32_t>(f), 500), 0);
}

TEST_F(NurbsTest, ConicIntersectionsAgreeWithTheSampler)
{
    for (const Other o : {Other::circle, Other::ellipse})
        for (const Family f : {Family::random, Family::tangent, Family::near_tangent})
            EXPECT_EQ(compare(o, f, 1541 + 10 * static_cast<uint32_t>(o) + static_cast<uint32_t>(f), 300), 0);
}

TEST_F(NurbsTest, AClosedCurveCrossedAtItsSeamListsThePointOnce)
{
    std::mt19937 random(1531);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int twice = 0;
    for (int n = 0; n < 300; ++n) {
        std::vector<GDGVector> pts;
        for (int i = 0; i < 6; ++i) {
            const double angle = GDG_2PI * (i + 0.4 * unit(random)) / 6, r = 2 + unit(random);
            pts.push_back({r * std::cos(angle), r * std::sin(angle), 0});
        }
        // Periodic, or open with its last point on its first.
        const bool periodic = n % 2 == 0;
        if (!periodic)
            pts.push_back(pts.front());
        const GDGNurbs c = periodic ? GDGNurbs::GDGNurbs_interpolating(3, pts, GDG_END_PERIODIC, GDG_END_PERIODIC)
                                    : GDGNurbs::GDGNurbs_interpolating(3, pts, GDG_END_BESSEL, GDG_END_BESSEL);
        const GDGVector seam = gdg_nurbs_point_at(c, 0.0);
        // A line through the seam, well away from the tangent there.
        const GDGVector t = GDGVectorNormalize(gdg_nurbs_tangent_at(c, 0.0));
        const double angle = std::atan2(t.y, t.x) + (0.3 + 2.5 * unit(random));
        const GDGVector d{std::cos(angle), std::sin(angle), 0};
        GDGLine line = GDGLineSet(GDGVectorSub(seam, GDGVectorScale(d, 20)), GDGVectorScale(d, 40));
        // And a circle through it.
        GDGArc arc = GDGArcSet(GDGVectorAdd(seam, GDGVectorScale(d, 1.5)), GDGXAxis, GDGZAxis, 1.5, 0, GDG_2PI);
        for (const GDGObject& o : {gdg_object_of_line(&line), gdg_object_of_arc(&arc)}) {
            GDGIntersections list;
            GDGNurbsIntersect(c, o, list);
            int at_seam = 0;
            for (uint32_t i = 0; i < list.count; ++i)
                if (GDGVectorLength(GDGVectorSub(gdg_nurbs_point_at(c, list.params1[i]), seam)) < 1e-5)
                    ++at_seam;
            if (at_seam != 1 && ++twice <= 5)
                ADD_FAILURE() << "case " << n << " type " << o.type << ": the seam listed " << at_seam << " times";
        }
    }
    EXPECT_EQ(twice, 0);
}

} // namespace
