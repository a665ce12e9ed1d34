// Randomised comparison of the circle-ellipse and ellipse-ellipse
// intersections with an independent sampler: random pairs, tangent pairs and
// pairs a little apart from or into a tangency. Every reported point lies on
// both curves, no crossing that the sampler finds is missing, a tangency is
// reported as touching, and nothing is NaN.

#include "gdg_test_support.h"
#include "ops/gdg_ops.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

class ConicComparison : public GdgTest {};

// An ellipse in the plane as the sampler sees it.
struct Conic {
    GDGVector c;
    double angle, a, b;

    GDGVector at(double theta) const
    {
        const double x = a * std::cos(theta), y = b * std::sin(theta);
        return {c.x + x * std::cos(angle) - y * std::sin(angle), c.y + x * std::sin(angle) + y * std::cos(angle), 0};
    }
    // The unit tangent and the outward unit normal at theta.
    GDGVector tangent(double theta) const
    {
        const double x = -a * std::sin(theta), y = b * std::cos(theta);
        const double l = std::hypot(x, y);
        return {(x * std::cos(angle) - y * std::sin(angle)) / l, (x * std::sin(angle) + y * std::cos(angle)) / l, 0};
    }
    GDGVector normal(double theta) const
    {
        const GDGVector t = tangent(theta);
        return {t.y, -t.x, 0};
    }
    double implicit(const GDGVector& p) const
    {
        const double dx = p.x - c.x, dy = p.y - c.y;
        const double u = (dx * std::cos(angle) + dy * std::sin(angle)) / a;
        const double v = (-dx * std::sin(angle) + dy * std::cos(angle)) / b;
        return u * u + v * v - 1.0;
    }
    // The distance to the curve to first order: the implicit value over its gradient.
    double distance(const GDGVector& p) const
    {
        const double dx = p.x - c.x, dy = p.y - c.y;
        const double u = (dx * std::cos(angle) + dy * std::sin(angle)) / a;
        const double v = (-dx * std::sin(angle) + dy * std::cos(angle)) / b;
        return std::fabs(u * u + v * v - 1.0) / (2.0 * std::hypot(u / a, v / b));
    }
    // The angle of the point of the curve nearest to a point close to it.
    double angle_of(const GDGVector& p) const
    {
        const double dx = p.x - c.x, dy = p.y - c.y;
        const double u = dx * std::cos(angle) + dy * std::sin(angle), v = -dx * std::sin(angle) + dy * std::cos(angle);
        return std::atan2(v / b, u / a);
    }
    GDGObject object(GDGArc& arc, GDGElliptic& ellipse) const
    {
        const GDGVector axis{std::cos(angle), std::sin(angle), 0};
        if (a == b) {
            arc = GDGArcSet(c, axis, GDGZAxis, a, 0.0, GDG_2PI);
            return gdg_object_of_arc(&arc);
        }
        ellipse = GDGEllipticSet(c, axis, GDGZAxis, a, b, 0.0, GDG_2PI);
        return gdg_object_of_elliptic(&ellipse);
    }
};

// The crossings of q with p: sign changes of p's implicit function along q,
// over the whole of q and, finer, over a window of q's angle.
void sample_crossings(const Conic& p, const Conic& q, double from, double to, int steps, std::vector<GDGVector>& out)
{
    double t0 = from, f0 = p.implicit(q.at(from));
    for (int k = 1; k <= steps; ++k) {
        const double t1 = from + (to - from) * k / steps, f1 = p.implicit(q.at(t1));
        if ((f0 < 0) != (f1 < 0)) {
            double lo = t0, hi = t1, flo = f0;
            for (int i = 0; i < 60; ++i) {
                const double m = (lo + hi) / 2, fm = p.implicit(q.at(m));
                if ((fm < 0) == (flo < 0)) {
                    lo = m;
                    flo = fm;
                } else {
                    hi = m;
                }
            }
            out.push_back(q.at((lo + hi) / 2));
        }
        t0 = t1;
        f0 = f1;
    }
}

// Whether q stays within the tolerance of p between two of its angles: one
// flat contact, where a touching point stands for every crossing in it.
bool one_contact(const Conic& p, const Conic& q, double s, double t)
{
    const double d = std::remainder(t - s, GDG_2PI);
    for (int k = 0; k <= 200; ++k)
        if (p.distance(q.at(s + d * k / 200)) > 1.5e-6)
            return false;
    return true;
}

enum class Family { random, tangent, near_tangent };

struct Outcome {
    int cases = 0, failures = 0;
};

// One pair: checks every reported point and every sampled crossing, the
// window of q's angle sampled finer when given; a tangency point, when
// given, must be reported as touching.
std::string disagreement(const Conic& p, const Conic& q, const GDGVector* touch, const double* window)
{
    GDGArc arc1{}, arc2{};
    GDGElliptic e1{}, e2{};
    const GDGObject a = p.object(arc1, e1), b = q.object(arc2, e2);
    GDGIntersections list;
    GDGObjectPairIntersectInPlane(&a, &b, &list);
    std::vector<GDGVector> found;
    for (uint32_t i = 0; i < list.count; ++i) {
        const GDGVector x = GDGObjectPointAt[a.type](&a, list.params1[i]);
        const GDGVector y = GDGObjectPointAt[b.type](&b, list.params2[i]);
        if (!std::isfinite(x.x) || !std::isfinite(x.y) || !std::isfinite(y.x) || !std::isfinite(y.y))
            return "NaN";
        // Each parameter's point on the other curve within the tolerance.
        if (GDGVectorLength(GDGVectorSub(x, y)) > 2e-6 || q.distance(x) > 1e-6 || p.distance(y) > 1e-6)
        {
            char text[80];
            std::snprintf(text, sizeof text, "off the curves by %.9g", std::max(q.distance(x), p.distance(y)));
            return text;
        }
        found.push_back(x);
    }
    const auto reported = [&](const GDGVector& x, double angle) {
        for (std::size_t i = 0; i < found.size(); ++i) {
            if (GDGVectorLength(GDGVectorSub(found[i], x)) < 1e-5)
                return static_cast<int>(list.kinds[i]);
            if (list.kinds[i] == static_cast<int>(GDGIntersectionKind::touching) && one_contact(p, q, angle, q.angle_of(found[i])))
                return static_cast<int>(list.kinds[i]);
        }
        return 0;
    };
    std::vector<GDGVector> sampled;
    sample_crossings(p, q, 0.0, GDG_2PI, 3000, sampled);
    if (window)
        sample_crossings(p, q, *window - 0.05, *window + 0.05, 4000, sampled);
    for (const GDGVector& x : sampled)
        if (!reported(x, q.angle_of(x)))
            return "a crossing missing";
    if (touch) {
        const int kind = reported(*touch, *window);
        if (kind != static_cast<int>(GDGIntersectionKind::touching))
            return kind == 0 ? "a tangency missing" : "a tangency not touching";
    }
    return {};
}

// A random pair of the family; for the tangent families `point` is where
// they meet (or nearly) and `theta` its angle on q.
struct Pair {
    Conic p, q;
    GDGVector point{};
    double theta = 0.0;
};

Pair make_pair(bool circle, Family family, std::mt19937& random)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto in = [&](double lo, double hi) { return lo + (hi - lo) * unit(random); };
    Pair r;
    Conic& p = r.p;
    Conic& q = r.q;
    p = {{in(-3, 3), in(-3, 3), 0}, in(0, GDG_PI), in(0.2, 5), 0};
    p.b = circle ? p.a : p.a * in(0.05, 0.95);
    q = {{0, 0, 0}, in(0, GDG_PI), in(0.2, 5), 0};
    q.b = q.a * in(0.05, 0.95);
    if (family == Family::random) {
        q.c = {p.c.x + in(-6, 6), p.c.y + in(-6, 6), 0};
        return r;
    }
    // q placed so that its point at theta meets p's point at t with
    // opposite (outside) or equal (inside) normals.
    const double t = in(0, GDG_2PI);
    r.theta = in(0, GDG_2PI);
    const bool inside = unit(random) < 0.5;
    r.point = p.at(t);
    const GDGVector n = p.normal(t);
    q.angle = 0.0;
    const GDGVector m = q.normal(r.theta);
    const double want = std::atan2(inside ? n.y : -n.y, inside ? n.x : -n.x);
    q.angle = want - std::atan2(m.y, m.x);
    const GDGVector local = GDGVectorSub(q.at(r.theta), q.c);
    q.c = GDGVectorSub(r.point, local);
    if (family == Family::near_tangent) {
        const double delta = std::exp(in(std::log(1e-9), std::log(1e-3))) * (unit(random) < 0.5 ? -1 : 1);
        q.c = GDGVectorAdd(q.c, GDGVectorScale(n, delta));
    }
    return r;
}

Outcome compare(bool circle, Family family, uint32_t seed, int cases)
{
    std::mt19937 random(seed);
    Outcome out;
    for (int n = 0; n < cases; ++n) {
        const Pair pair = make_pair(circle, family, random);
        const Conic& p = pair.p;
        const Conic& q = pair.q;
        ++out.cases;
        const std::string why = disagreement(p, q, family == Family::tangent ? &pair.point : nullptr,
                                             family == Family::random ? nullptr : &pair.theta);
        if (!why.empty()) {
            ++out.failures;
            ADD_FAILURE() << why << ": " << (circle ? "circle" : "ellipse") << " family " << static_cast<int>(family) << " case " << n
                          << ": p " << p.c.x << " " << p.c.y << " " << p.angle << " " << p.a << " " << p.b << ", q "
                          << q.c.x << " " << q.c.y << " " << q.angle << " " << q.a << " " << q.b;
            if (out.failures > 5)
                break;
        }
    }
    return out;
}

TEST_F(ConicComparison, CircleEllipseAgreesWithTheSampler)
{
    for (const Family f : {Family::random, Family::tangent, Family::near_tangent})
        EXPECT_EQ(compare(true, f, 1501 + static_cast<uint32_t>(f), 1000).failures, 0);
}

TEST_F(ConicComparison, EllipseEllipseAgreesWithTheSampler)
{
    for (const Family f : {Family::random, Family::tangent, Family::near_tangent})
        EXPECT_EQ(compare(false, f, 1511 + static_cast<uint32_t>(f), 1000).failures, 0);
}

// The half-angle search against the search in the angle itself: the same
// kinds in the same order and the same parameters, on every family of pairs
// and on nested, concentric, coincident and thin ones.
TEST_F(ConicComparison, EllipseEllipseHalfAngleSearchMatchesTheAngleSearch)
{
    std::mt19937 random(1531);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto in = [&](double lo, double hi) { return lo + (hi - lo) * unit(random); };
    std::vector<Pair> pairs;
    for (const Family f : {Family::random, Family::tangent, Family::near_tangent})
        for (int n = 0; n < 1000; ++n)
            pairs.push_back(make_pair(false, f, random));
    for (int n = 0; n < 300; ++n) {
        Pair r = make_pair(false, Family::random, random);
        switch (n % 4) {
        case 0: // nested: q well inside p
            r.q = {r.p.c, in(0, GDG_PI), r.p.b * in(0.1, 0.9), 0};
            r.q.b = r.q.a * in(0.1, 0.95);
            break;
        case 1: // concentric: none or four crossings
            r.q.c = r.p.c;
            break;
        case 2: // coincident
            r.q = r.p;
            break;
        default: // thin, crossing near their ends
            r.p.b = r.p.a * in(1e-3, 1e-2);
            r.q.b = r.q.a * in(1e-3, 1e-2);
            r.q.c = {r.p.c.x + in(-1, 1), r.p.c.y + in(-1, 1), 0};
        }
        pairs.push_back(r);
    }
    int with_points = 0, coincident = 0;
    for (std::size_t n = 0; n < pairs.size(); ++n) {
        GDGArc arc1{}, arc2{};
        GDGElliptic e1{}, e2{};
        const GDGObject a = pairs[n].p.object(arc1, e1), b = pairs[n].q.object(arc2, e2);
        GDGIntersections fast, reference;
        const bool got = gdg_intersect_elliptic_elliptic(&a, &b, &fast, true);
        const bool want = gdg_intersect_elliptic_elliptic(&a, &b, &reference, false);
        ASSERT_EQ(got, want) << "pair " << n;
        ASSERT_EQ(fast.coincident, reference.coincident) << "pair " << n;
        ASSERT_EQ(fast.count, reference.count) << "pair " << n;
        with_points += fast.count > 0;
        coincident += fast.coincident;
        const auto where = [&](uint32_t i) {
            char text[96];
            std::snprintf(text, sizeof text, "pair %zu point %u: differences %.3g %.3g", n, i,
                          fast.params1[i] - reference.params1[i], fast.params2[i] - reference.params2[i]);
            return std::string(text);
        };
        for (uint32_t i = 0; i < fast.count; ++i) {
            EXPECT_EQ(fast.kinds[i], reference.kinds[i]) << where(i);
            // Parameters are arc-like lengths: relative to the curve's size, across the seam.
            const auto near = [](double u, double v, double size) {
                const double period = GDG_2PI * size, d = std::fabs(u - v);
                return std::min(d, period - d) <= 1e-10 * period;
            };
            EXPECT_TRUE(near(fast.params1[i], reference.params1[i], e1.maj_radius)) << where(i);
            EXPECT_TRUE(near(fast.params2[i], reference.params2[i], e2.maj_radius)) << where(i);
        }
    }
    // The families reach crossings, touches and overlaps, not only misses.
    EXPECT_GT(with_points, 1500);
    EXPECT_GT(coincident, 50);
}

} // namespace
