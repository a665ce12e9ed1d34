// Randomised comparison of NURBS-line intersections with an independent
// sampler: random lines across wavy cubics, lines tangent to them and lines a
// little off a tangency. Every reported point lies on both, no crossing that
// the sampler finds is missing, a tangency is reported as touching, and
// nothing is NaN.

#include "nurbs_test_support.h"

#include "gdglib/nurbs/gdg_nurbs_intersect.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

struct Line {
    GDGVector start, dir; // dir of unit length

    double side(const GDGVector& p) const
    {
        const GDGVector r = GDGVectorSub(p, start);
        return r.x * dir.y - r.y * dir.x;
    }
};

// Whether the curve stays within the tolerance of the line between two
// parameters: one flat contact, where a touching point stands for every
// crossing in it.
bool one_contact(const GDGNurbs& c, const Line& l, double s, double t)
{
    for (int k = 0; k <= 200; ++k)
        if (std::fabs(l.side(gdg_nurbs_point_at(c, s + (t - s) * k / 200))) > 1.5e-6)
            return false;
    return true;
}

std::string disagreement(const GDGNurbs& c, const Line& l, const double* touch)
{
    GDGLine record = GDGLineSet(GDGVectorSub(l.start, GDGVectorScale(l.dir, 50)), GDGVectorScale(l.dir, 100));
    const GDGObject line = gdg_object_of_line(&record);
    GDGIntersections list;
    GDGNurbsIntersect(c, line, list);
    for (uint32_t i = 0; i < list.count; ++i) {
        const GDGVector x = gdg_nurbs_point_at(c, list.params1[i]);
        const GDGVector y = GDGObjectPointAt[GDGLINE](&line, list.params2[i]);
        if (!std::isfinite(x.x) || !std::isfinite(x.y) || !std::isfinite(y.x) || !std::isfinite(y.y))
            return "NaN";
        if (GDGVectorLength(GDGVectorSub(x, y)) > 2e-6 || std::fabs(l.side(x)) > 1e-6)
            return "off the line by " + std::to_string(std::fabs(l.side(x)));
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

int compare(Family family, uint32_t seed, int cases)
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
        Line l{};
        double t = 0.0;
        if (family == Family::random) {
            const double angle = in(0, GDG_PI);
            l = {{in(0, 6), in(-1, 1), 0}, {std::cos(angle), std::sin(angle), 0}};
        } else {
            // Tangent away from the inflections, where the line would cross.
            do
                t = in(0.02, 0.98) * c.get_end_parameter();
            while (std::fabs(c.curvature_at(t)) < 0.05);
            l = {gdg_nurbs_point_at(c, t), GDGVectorNormalize(gdg_nurbs_tangent_at(c, t))};
            if (family == Family::near_tangent) {
                const double delta = std::exp(in(std::log(1e-9), std::log(1e-3))) * (unit(random) < 0.5 ? -1 : 1);
                l.start = GDGVectorAdd(l.start, GDGVectorScale(GDGVectorOrthogonal(l.dir), delta));
            }
        }
        const std::string why = disagreement(c, l, family == Family::tangent ? &t : nullptr);
        if (!why.empty()) {
            ++failures;
            ADD_FAILURE() << why << ": family " << static_cast<int>(family) << " case " << n << " t " << t;
        }
    }
    return failures;
}

TEST_F(NurbsTest, LineIntersectionsAgreeWithTheSampler)
{
    for (const Family f : {Family::random, Family::tangent, Family::near_tangent})
        EXPECT_EQ(compare(f, 1521 + static_cast<uint32_t>(f), 700), 0);
}

} // namespace
