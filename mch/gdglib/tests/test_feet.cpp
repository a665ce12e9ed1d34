#include "gdg_test_support.h"
#include "ops/gdg_ops.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

class Feet : public GdgTest {};

std::vector<double> feet_of(const GDGObject& o, const GDGVector& p)
{
    GDGRealList list;
    GDGObjectFootParameters[o.type](&o, p, &list);
    std::vector<double> out(list.items, list.items + list.count);
    gdg_real_array_clear(list);
    return out;
}

TEST_F(Feet, TangentsFromAPoint)
{
    GDGArc unit = make_arc({0, 0, 0}, 1, 0, GDG_2PI);
    const GDGObject u = gdg_object_of_arc(&unit);
    GDGLineArray lines;
    ASSERT_TRUE(GDGObjectTangentsFromPoint[GDGARC](&u, {2, 0, 0}, &lines));
    ASSERT_EQ(lines.count, 2u);
    for (uint32_t k = 0; k < lines.count; ++k) {
        EXPECT_NEAR(lines.items[k].start.x, 0.5, 1e-12);
        EXPECT_NEAR(std::fabs(lines.items[k].start.y), std::sqrt(3.0) / 2, 1e-12);
        expect_point(lines.items[k].end_point(), 2, 0, 0, 1e-12);
    }
    lines.clear();
    ASSERT_TRUE(GDGObjectTangentsFromPoint[GDGARC](&u, {0, 1, 0}, &lines));
    ASSERT_EQ(lines.count, 1u);
    expect_point(lines.items[0].start, 0, 1);
    expect_point(lines.items[0].s_vec, -1, 0);
    lines.clear();
    EXPECT_FALSE(GDGObjectTangentsFromPoint[GDGARC](&u, {0, 0, 0}, &lines));

    // Tangents to an ellipse touch it where its tangent runs through the point.
    GDGElliptic e = make_ellipse({0, 0, 0}, 2, 1, 0, GDG_2PI);
    const GDGObject eo = gdg_object_of_elliptic(&e);
    ASSERT_TRUE(GDGObjectTangentsFromPoint[GDGELLIPTIC](&eo, {4, 0, 0}, &lines));
    ASSERT_EQ(lines.count, 2u);
    for (uint32_t k = 0; k < lines.count; ++k) {
        const GDGLine& t = lines.items[k];
        EXPECT_TRUE(GDGObjectPointOnCarrier[GDGELLIPTIC](t.start, &eo));
        const double param = GDGObjectParameterOf[GDGELLIPTIC](&eo, t.start);
        EXPECT_TRUE(GDGVectorParallel(GDGObjectTangentAt[GDGELLIPTIC](&eo, param), t.s_vec) ||
                    GDGVectorLength(GDGVectorCross(GDGVectorNormalize(GDGObjectTangentAt[GDGELLIPTIC](&eo, param)),
                                                   GDGVectorNormalize(t.s_vec))) < 1e-9);
    }
    lines.clear();
    // From a point on the ellipse the line runs along its tangent, never along a null vector.
    ASSERT_TRUE(GDGObjectTangentsFromPoint[GDGELLIPTIC](&eo, {0, 1, 0}, &lines));
    ASSERT_EQ(lines.count, 1u);
    expect_point(lines.items[0].start, 0, 1, 0, 1e-9);
    expect_point(lines.items[0].s_vec, -1, 0, 0, 1e-9);
    lines.clear();
}

TEST_F(Feet, FootParametersOnArcsAndEllipses)
{
    GDGArc quarter = make_arc({0, 0, 0}, 1, 0, GDG_PI / 2);
    const GDGObject q = gdg_object_of_arc(&quarter);
    const auto centre = feet_of(q, {0, 0, 0});
    ASSERT_EQ(centre.size(), 2u);
    EXPECT_NEAR(centre[0], GDG_PI / 4, 1e-15);
    EXPECT_NEAR(centre[1], GDG_PI / 4 + GDG_PI, 1e-15);

    GDGElliptic e = make_ellipse({0, 0, 0}, 2, 1, 0, GDG_2PI);
    const GDGObject eo = gdg_object_of_elliptic(&e);
    const auto outside = feet_of(eo, {3, 0, 0});
    ASSERT_EQ(outside.size(), 2u);
    EXPECT_NEAR(outside[0], 0, 1e-12);
    EXPECT_NEAR(outside[1], GDG_2PI, 1e-12);

    const auto at_centre = feet_of(eo, {0, 0, 0});
    ASSERT_EQ(at_centre.size(), 4u);
    const double expected[4] = {GDG_PI, GDG_2PI, 3 * GDG_PI, 0};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(at_centre[static_cast<std::size_t>(k)], expected[k], 1e-12);

    // Off the axes and inside the evolute: four feet, each a true foot.
    GDGElliptic wide = make_ellipse({1, 2, 0}, 3, 1, 0.4, GDG_2PI, {1, 1, 0});
    const GDGObject w = gdg_object_of_elliptic(&wide);
    for (const GDGVector p : {GDGVector(1.3, 2.1, 0), GDGVector(5, 6, 0), GDGVector(-1, 4, 0), GDGVector(1, 2.0000001, 0)}) {
        const auto f = feet_of(w, p);
        ASSERT_GE(f.size(), 2u);
        for (const double t : f) {
            const GDGVector foot = GDGObjectPointAt[GDGELLIPTIC](&w, t);
            const GDGVector tangent = GDGObjectTangentAt[GDGELLIPTIC](&w, t);
            EXPECT_NEAR(GDGVectorDot(GDGVectorSub(p, foot), GDGVectorNormalize(tangent)), 0, 1e-6)
                << p.x << "," << p.y << " t=" << t;
        }
        // The first foot is the nearest, the second the farthest.
        double dmin = 1e30, dmax = 0;
        for (int k = 0; k < 720; ++k) {
            const double d = gdg_point_distance(GDGObjectPointAt[GDGELLIPTIC](&w, k * 3 * GDG_2PI / 720), p);
            dmin = std::min(dmin, d);
            dmax = std::max(dmax, d);
        }
        EXPECT_NEAR(gdg_point_distance(GDGObjectPointAt[GDGELLIPTIC](&w, f[0]), p), dmin, 1e-3);
        EXPECT_NEAR(gdg_point_distance(GDGObjectPointAt[GDGELLIPTIC](&w, f[1]), p), dmax, 1e-3);
    }
    const auto inside = feet_of(w, {1.3, 2.1, 0});
    EXPECT_EQ(inside.size(), 4u);

    // On the major axis inside the evolute the nearest foot is off the axis,
    // not the vertex beside it; on the minor axis the same for the farthest.
    const auto on_major = feet_of(eo, {1, 0, 0});
    ASSERT_EQ(on_major.size(), 4u);
    EXPECT_NEAR(on_major[0], 2 * std::acos(2.0 / 3.0), 1e-9);
    EXPECT_NEAR(gdg_point_distance(GDGObjectPointAt[GDGELLIPTIC](&eo, on_major[0]), {1, 0, 0}), std::sqrt(2.0 / 3.0),
                1e-9);
    EXPECT_NEAR(GDGObjectNearestParameter[GDGELLIPTIC](&eo, {1, 0, 0}), on_major[0], 1e-9);
    const auto on_minor = feet_of(w, {-1, 4, 0});
    ASSERT_EQ(on_minor.size(), 4u);
    EXPECT_NEAR(gdg_point_distance(GDGObjectPointAt[GDGELLIPTIC](&w, on_minor[1]), {-1, 4, 0}), std::sqrt(18.0), 1e-9);
}

TEST_F(Feet, NearestParametersRespectTheBounds)
{
    GDGArc upper = make_arc({0, 0, 0}, 1, 0, GDG_PI);
    const GDGObject u = gdg_object_of_arc(&upper);
    EXPECT_EQ(GDGObjectNearestParameter[GDGARC](&u, {0.5, -2, 0}), 0);
    EXPECT_NEAR(GDGObjectNearestParameter[GDGARC](&u, {-0.5, -2, 0}), GDG_PI, 1e-15);
    EXPECT_NEAR(GDGObjectNearestParameter[GDGARC](&u, {0, 3, 0}), GDG_PI / 2, 1e-15);

    GDGLine line = GDGLineSet({0, 0, 0}, {2, 0, 0});
    const GDGObject l = gdg_object_of_line(&line);
    EXPECT_EQ(GDGObjectNearestParameter[GDGLINE](&l, {5, 3, 0}), 2);
    EXPECT_EQ(GDGObjectNearestParameter[GDGLINE](&l, {-5, 3, 0}), 0);

    // An elliptic arc: the foot when it lies on the arc, else the nearer end or a better foot.
    GDGElliptic half = make_ellipse({0, 0, 0}, 2, 1, 0, GDG_PI);
    const GDGObject h = gdg_object_of_elliptic(&half);
    EXPECT_NEAR(GDGObjectNearestParameter[GDGELLIPTIC](&h, {0, 3, 0}), GDG_PI, 1e-9);
    EXPECT_NEAR(GDGObjectNearestParameter[GDGELLIPTIC](&h, {3, -1, 0}), 0, 1e-9);
    EXPECT_NEAR(GDGObjectNearestParameter[GDGELLIPTIC](&h, {-3, -1, 0}), h.length, 1e-9);
    // Below the centre the nearest point of the full ellipse is off the arc; on
    // the arc the best is the vertex on the minor axis above, beaten by no end.
    const double t = GDGObjectNearestParameter[GDGELLIPTIC](&h, {0, -0.2, 0});
    EXPECT_NEAR(t, GDG_PI, 1e-9);
    for (const GDGVector p : {GDGVector(0.7, -0.3, 0), GDGVector(-1.1, 0.2, 0), GDGVector(0.3, 0.4, 0)}) {
        const double best = GDGObjectNearestParameter[GDGELLIPTIC](&h, p);
        const double d = gdg_point_distance(GDGObjectPointAt[GDGELLIPTIC](&h, best), p);
        for (int k = 0; k <= 400; ++k)
            EXPECT_LE(d, gdg_point_distance(GDGObjectPointAt[GDGELLIPTIC](&h, k * h.length / 400), p) + 1e-6);
    }
}

// How far the nearest point found for a point on the object is from it.
double d_on_itself(const GDGObject& o, const GDGVector& p)
{
    return GDGVectorLength(GDGVectorSub(p, GDGObjectPointAt[o.type](&o, GDGObjectNearestParameter[o.type](&o, p))));
}

// The distance from p to the ellipse's points with parameters in [0,
// length], by n + 1 samples refined by golden-section search around the
// best; the search runs past the ends where the ellipse goes on (a full turn).
double sampled_distance(const GDGObject& e, const GDGVector& p, double length, int n, bool bounded)
{
    const auto d = [&](double t) { return GDGVectorLength(GDGVectorSub(p, GDGObjectPointAt[GDGELLIPTIC](&e, t))); };
    int best = 0;
    for (int k = 1; k <= n; ++k)
        if (d(length * k / n) < d(length * best / n))
            best = k;
    double lo = length * (best - 1) / n, hi = length * (best + 1) / n;
    if (bounded) {
        lo = std::max(lo, 0.0);
        hi = std::min(hi, length);
    }
    for (int step = 0; step < 100; ++step) {
        const double m1 = lo + (hi - lo) * 0.382, m2 = hi - (hi - lo) * 0.382;
        if (d(m1) < d(m2))
            hi = m2;
        else
            lo = m1;
    }
    return std::min(d((lo + hi) / 2), d(length * best / n));
}

double sampled_distance(const GDGObject& e, const GDGVector& p)
{
    return sampled_distance(e, p, e.elliptic()->maj_radius * GDG_2PI, 20000, false);
}

TEST_F(Feet, NearestPointOfAThinEllipseOnAndNearItsMajorAxis)
{
    for (const double b : {0.1, 0.01}) {
        GDGElliptic thin = make_ellipse({1, 2, 0}, 10, b, 0, GDG_2PI, {1, 1, 0});
        const GDGObject e = gdg_object_of_elliptic(&thin);
        const GDGVector u = GDGVectorNormalize({1, 1, 0}), v = GDGVectorNormalize({-1, 1, 0});
        for (const double x : {-9.99, -6.0, -0.5, 0.3, 4.0, 9.995})
            for (const double y : {0.0, 1e-15, -3e-14, 1e-12, -1e-10, 1e-8}) {
                const GDGVector p = GDGVectorAdd(GDGVectorAdd({1, 2, 0}, GDGVectorScale(u, x)), GDGVectorScale(v, y));
                const double t = GDGObjectNearestParameter[GDGELLIPTIC](&e, p);
                const double found = GDGVectorLength(GDGVectorSub(p, GDGObjectPointAt[GDGELLIPTIC](&e, t)));
                EXPECT_NEAR(found, sampled_distance(e, p), 1e-7) << "b " << b << " x " << x << " y " << y;
            }
    }
}

// Thin ellipses and arcs of them turned and placed at random, with points
// on them, a little off them and farther off: the nearest point found is as
// near as the nearest of the arc's points sampled densely (refined around
// the best sample), and a point on the arc is its own nearest point.
TEST_F(Feet, NearestPointsOfThinEllipsesAndTheirArcs)
{
    std::mt19937 random(4402);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int wrong = 0;
    for (int n = 0; n < 150; ++n) {
        const double a = 0.5 + 5 * unit(random), b = a * std::exp(std::log(1e-3) + unit(random) * std::log(50.0));
        const double turn = GDG_2PI * unit(random), start = GDG_2PI * unit(random);
        const double sweep = n % 3 == 0 ? GDG_2PI : (n % 2 ? 1 : -1) * (0.5 + 5.7 * unit(random));
        GDGElliptic e = make_ellipse({4 * unit(random) - 2, 4 * unit(random) - 2, 0}, a, b, start, sweep,
                                     {std::cos(turn), std::sin(turn), 0});
        const GDGObject o = gdg_object_of_elliptic(&e);
        const double t = o.length * unit(random);
        const GDGVector on = GDGObjectPointAt[GDGELLIPTIC](&o, t);
        const GDGVector off{on.x + 0.05 * b * (unit(random) - 0.5), on.y + 0.05 * b * (unit(random) - 0.5), 0};
        const GDGVector far{on.x + a * (unit(random) - 0.5), on.y + a * (unit(random) - 0.5), 0};
        for (const GDGVector& p : {on, off, far}) {
            const auto d = [&](double u) { return GDGVectorLength(GDGVectorSub(p, GDGObjectPointAt[GDGELLIPTIC](&o, u))); };
            const double sampled = sampled_distance(o, p, o.length, 8000, true);
            const double found = d(GDGObjectNearestParameter[GDGELLIPTIC](&o, p));
            if (!(found <= sampled + 1e-9) && ++wrong <= 5)
                ADD_FAILURE() << "case " << n << ": a " << a << " b " << b << ", found " << found << " against "
                              << sampled;
        }
        EXPECT_LT(d_on_itself(o, on), 1e-9) << n;
    }
    EXPECT_EQ(wrong, 0);
}

// The feet to full precision against those to the tolerance: as many, each
// within the tolerance of one of the others, in the same order (nearest,
// farthest, further ones), and each a true foot: the normal there passes
// through the point. Points outside, inside and inside the evolute, near
// the axes, on turned ellipses with either radius the larger.
TEST_F(Feet, FineFeetAreTheFeetToFullPrecision)
{
    std::mt19937 random(77);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto in = [&](double lo, double hi) { return lo + (hi - lo) * unit(random); };
    int inside_evolute = 0;
    for (int n = 0; n < 2000; ++n) {
        const double a = in(0.5, 3), b = a * in(0.1, 0.99), turn = in(-GDG_PI, GDG_PI);
        GDGElliptic e = n % 2 ? make_ellipse({in(-1, 1), in(-1, 1), 0}, a, b, in(0, GDG_2PI), GDG_2PI,
                                             {std::cos(turn), std::sin(turn), 0})
                              : make_ellipse({0, 0, 0}, b, a, 0, -GDG_2PI);
        const GDGObject o = gdg_object_of_elliptic(&e);
        // Reduced coordinates of the point, then placed on the ellipse's frame.
        const double scale = n % 3 == 0 ? in(0.01, 0.4) : in(0.2, 2.5);
        const double phi = in(0, GDG_2PI), x = scale * a * std::cos(phi), y = scale * b * std::sin(phi);
        const GDGVector d = GDGVectorAdd(GDGVectorScale(e.frame[0], e.maj_radius >= e.min_radius ? x : y),
                                         GDGVectorScale(e.frame[1], e.maj_radius >= e.min_radius ? y : x));
        const GDGVector p = GDGVectorAdd(e.center, d);
        double coarse[4], fine[4];
        const int nc = gdg_elliptic_feet(&o, p, coarse), nf = gdg_elliptic_feet_fine(&o, p, fine);
        ASSERT_EQ(nf, nc) << "case " << n;
        inside_evolute += nf == 4;
        const double size = std::max(e.maj_radius, e.min_radius), period = GDG_2PI * e.maj_radius;
        for (int k = 0; k < nf; ++k) {
            const double gap = std::fabs(std::remainder(fine[k] - coarse[k], period));
            // Two further feet may come in either order.
            const double other = k >= 2 ? std::fabs(std::remainder(fine[k] - coarse[5 - k], period)) : gap;
            // The search to the tolerance stops up to some 1e-5 of the size away.
            EXPECT_LT(std::min(gap, other), 1e-4 * size) << "case " << n << " foot " << k;
            const GDGVector q = GDGEllipticPointAt(&o, fine[k]), t = GDGEllipticTangentAt(&o, fine[k]);
            const GDGVector r = GDGVectorSub(p, q);
            EXPECT_LT(std::fabs(GDGVectorDot(r, t)) / GDGVectorLength(t), 1e-12 * size) << "case " << n << " foot " << k;
        }
    }
    EXPECT_GT(inside_evolute, 100);
}

TEST_F(Feet, DirectionParameters)
{
    GDGArc unit = make_arc({0, 0, 0}, 1, 0, GDG_2PI);
    const GDGObject u = gdg_object_of_arc(&unit);
    GDGRealList list;
    GDGObjectParametersAlongDirection[GDGARC](&u, GDGXAxis, &list);
    ASSERT_EQ(list.count, 2);
    const GDGVector first = GDGObjectPointAt[GDGARC](&u, list.items[0]);
    const GDGVector second = GDGObjectPointAt[GDGARC](&u, list.items[1]);
    EXPECT_NEAR(first.x, 0, 1e-12);
    EXPECT_NEAR(second.x, 0, 1e-12);
    EXPECT_NEAR(first.y * second.y, -1, 1e-12); // (0, 1) and (0, -1)
    gdg_real_array_clear(list);

    GDGArc upper = make_arc({0, 0, 0}, 1, 0, GDG_PI);
    const GDGObject up = gdg_object_of_arc(&upper);
    GDGObject::tangent_parameters(up, GDGXAxis, list, true);
    EXPECT_EQ(list.count, 1);
    gdg_real_array_clear(list);
    GDGObject::tangent_parameters(up, GDGXAxis, list, false);
    EXPECT_EQ(list.count, 2);
    gdg_real_array_clear(list);

    GDGElliptic e = make_ellipse({0, 0, 0}, 2, 1, 0, GDG_2PI);
    const GDGObject eo = gdg_object_of_elliptic(&e);
    const GDGVector dir{1, -1, 0};
    GDGObjectParametersAlongDirection[GDGELLIPTIC](&eo, dir, &list);
    ASSERT_EQ(list.count, 2);
    for (int k = 0; k < list.count; ++k)
        EXPECT_TRUE(GDGVectorParallel(GDGObjectTangentAt[GDGELLIPTIC](&eo, list.items[k]), dir) ||
                    std::fabs(GDGVectorCross2D(GDGVectorNormalize(GDGObjectTangentAt[GDGELLIPTIC](&eo, list.items[k])),
                                               GDGVectorNormalize(dir))) < 1e-12);
    gdg_real_array_clear(list);

    GDGLine line = GDGLineSet({0, 0, 0}, {1, 0, 0});
    const GDGObject l = gdg_object_of_line(&line);
    GDGObjectParametersAlongDirection[GDGLINE](&l, GDGXAxis, &list);
    EXPECT_EQ(list.count, 0);
}

class Projection : public GdgTest {};

TEST_F(Projection, FeetOnCarriersAndDistances)
{
    const GDGLine line = GDGLineSet({0, 0, 0}, {2, 0, 0});
    GDGVector offset;
    expect_point(line.project_point({5, 3, 0}, offset, true), 5, 0);
    expect_point(offset, 0, 3);
    EXPECT_NEAR(line.distance_to_point({5, 3, 0}, true), std::sqrt(18.0), 1e-12);
    EXPECT_NEAR(line.distance_to_point({5, 3, 0}, false), 3, 1e-12);
    EXPECT_NEAR(line.distance_to_point_xy(1, -2, false), 2, 1e-12);

    const GDGLine point_line = GDGLineSet({1, 1, 0}, {0, 0, 0});
    EXPECT_NEAR(point_line.distance_to_point({1, 2, 0}, true), 1, 1e-15);
    EXPECT_NEAR(point_line.distance_to_point({1, 2, 0}, false), 1, 1e-15);
    EXPECT_NEAR(gdg_distance_to_line_through({3, 4, 0}, {0, 0, 0}, {0, 0, 0}, true), 5, 1e-15);
    EXPECT_NEAR(gdg_distance_to_line_through({3, 4, 0}, {0, 0, 0}, {10, 0, 0}, false), 4, 1e-15);

    const GDGArc quarter = make_arc({0, 0, 0}, 2, 0, GDG_PI / 2);
    expect_point(quarter.project_point({0, 0, 0}, true), std::sqrt(2.0), std::sqrt(2.0), 0, 1e-12);
    expect_point(quarter.project_point({0, 0, 0}, false), std::sqrt(2.0), std::sqrt(2.0), 0, 1e-12);
    EXPECT_NEAR(quarter.distance_to_point({0, 0, 0}, true), 2, 1e-15);
    EXPECT_NEAR(quarter.distance_to_point({0, 0, 0}, false), 2, 1e-15);
    EXPECT_NEAR(quarter.distance_to_point({-3, 0, 0}, false), 1, 1e-15);
    EXPECT_NEAR(quarter.distance_to_point({-3, 0, 0}, true), std::sqrt(13.0), 1e-12);
    // The foot on the carrier may lie outside the arc.
    expect_point(quarter.project_point({0, -5, 0}, true), 0, -2, 0, 1e-12);

    const GDGElliptic e = make_ellipse({0, 0, 0}, 2, 1, 0, GDG_PI);
    EXPECT_NEAR(e.distance_to_point({0, -3, 0}, false), 2, 1e-9);
    EXPECT_NEAR(e.distance_to_point({0, -3, 0}, true), std::sqrt(13.0), 1e-9);
    GDGVector eo;
    expect_point(e.project_point({3, 0, 0}, eo, true), 2, 0, 0, 1e-9);
    expect_point(eo, 1, 0, 0, 1e-9);
    EXPECT_NEAR(e.distance_estimate(3, 0, 0), 1.25 / 2 / 0.75, 1e-12); // first order, not the distance 1
}

} // namespace
