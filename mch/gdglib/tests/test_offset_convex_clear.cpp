// The nearness test's shortcut for convex polygons: whenever it answers
// that no raw object comes within reach of a side other than its owner's
// and their neighbours', measuring every pair must agree; it refuses the
// sources it cannot judge; the corner arcs it reads without making them
// are the arcs as made; and whole offsets of convex polygons, where it
// applies and where it must not, keep their exact areas.

#include "offset_reference.h"

#include "offset/offset_chain.h"
#include "offset/offset_convex_clear.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_object.h"
#include "gdglib/gdg_offset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

GDGVector xy(double x, double y) { return GDGVectorSet(x, y, 0); }

GDGCurve polygon_of(const std::vector<GDGVector>& v)
{
    GDGCurve c = NULLGDGCurve;
    for (size_t i = 0; i < v.size(); ++i) {
        GDGLine l = GDGLineSet(v[i], GDGVectorSub(v[(i + 1) % v.size()], v[i]));
        const GDGObject o = GDGObjectConstruct[GDGLINE](&l, nullptr);
        GDGCurveAppendObjectCopy(&c, &o);
    }
    return c;
}

GDGObject line_object(const GDGVector& a, const GDGVector& b)
{
    GDGLine l = GDGLineSet(a, GDGVectorSub(b, a));
    return GDGObjectConstructCopy[GDGLINE](&l, nullptr);
}

// Counter-clockwise, with the left (inner) normal.
GDGVector unit(const GDGVector& v) { return GDGVectorScale(v, 1 / std::hypot(v.x, v.y)); }
GDGVector left_of(const GDGVector& u) { return xy(-u.y, u.x); }

double point_segment(const GDGVector& p, const GDGVector& a, const GDGVector& b)
{
    const GDGVector v = GDGVectorSub(b, a);
    const double l2 = GDGVectorDot(v, v);
    const double t = l2 > 0 ? std::clamp(GDGVectorDot(GDGVectorSub(p, a), v) / l2, 0.0, 1.0) : 0.0;
    return gdg_point_distance(p, GDGVectorAdd(a, GDGVectorScale(v, t)));
}

double segment_gap(const GDGVector& a, const GDGVector& b, const GDGVector& c, const GDGVector& d)
{
    auto side = [](const GDGVector& p, const GDGVector& q, const GDGVector& r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    if ((side(a, b, c) > 0) != (side(a, b, d) > 0) && (side(c, d, a) > 0) != (side(c, d, b) > 0))
        return 0;
    return std::min({point_segment(a, c, d), point_segment(b, c, d), point_segment(c, a, b), point_segment(d, a, b)});
}

// A raw chain of a convex counter-clockwise polygon at distance d, as the
// offset lays it out before its trim: outwards the sides' offsets cut at
// their carriers' crossings; inwards their whole offsets with an arc of the
// distance about each corner between them.
struct Raw {
    OffsetChain chain;
    std::vector<int32_t> owner;

    Raw(const std::vector<GDGVector>& v, double d)
    {
        const size_t n = v.size();
        chain.closed = true;
        chain.source_count = static_cast<int32_t>(n);
        auto along = [&](size_t i) { return unit(GDGVectorSub(v[(i + 1) % n], v[i])); };
        auto moved = [&](size_t i, double s) { return GDGVectorAdd(v[i % n], GDGVectorScale(left_of(along(i % n)), s)); };
        if (d > 0) {
            // Outwards: to the right of every side.
            std::vector<GDGVector> c(n);
            for (size_t i = 0; i < n; ++i) {
                const size_t k = (i + 1) % n;
                const GDGVector p = moved(i, -d), q = moved(k, -d), u = along(i), w = along(k);
                const GDGVector gap = GDGVectorSub(q, p);
                const double a = (gap.x * w.y - gap.y * w.x) / (u.x * w.y - u.y * w.x);
                c[i] = GDGVectorAdd(p, GDGVectorScale(u, a));
            }
            for (size_t i = 0; i < n; ++i) {
                GDGObject o = line_object(c[(i + n - 1) % n], c[i]);
                chain.insert(chain.size(), o, static_cast<int32_t>(i));
            }
        } else {
            const double r = -d;
            for (size_t i = 0; i < n; ++i) {
                const size_t k = (i + 1) % n;
                const GDGVector s = moved(i, r), e = GDGVectorAdd(v[k], GDGVectorScale(left_of(along(i)), r));
                GDGObject o = line_object(s, e);
                chain.insert(chain.size(), o, static_cast<int32_t>(i));
                const GDGVector a = along(i), b = along(k);
                const double turn = std::atan2(a.x * b.y - a.y * b.x, GDGVectorDot(a, b));
                const GDGArc arc = GDGArcSet(v[k], left_of(a), GDGZAxis, r, 0.0, turn);
                GDGObject ao = GDGObjectConstructCopy[GDGARC](&arc, nullptr);
                chain.insert(chain.size(), ao, -1);
            }
        }
        owners();
    }

    void owners()
    {
        owner.assign(chain.size(), -1);
        int32_t last = chain.origins.back() >= 0 ? chain.origins.back() : 0;
        for (size_t k = 0; k < chain.size(); ++k) {
            if (chain.origins[k] >= 0)
                last = chain.origins[k];
            owner[k] = last;
        }
    }

    // The nearest that a raw object comes to a side other than its
    // owner's and their neighbours' (arcs measured at many points, which
    // never finds them nearer than they are).
    double nearest_foreign(const std::vector<GDGVector>& v) const
    {
        const auto n = static_cast<int32_t>(v.size());
        double nearest = HUGE_VAL;
        for (size_t k = 0; k < chain.size(); ++k) {
            const GDGObject& o = chain.objects[k];
            for (int32_t i = 0; i < n; ++i) {
                const int32_t apart = std::abs(owner[k] - i);
                if (std::min(apart, n - apart) <= 1)
                    continue;
                const GDGVector& a = v[static_cast<size_t>(i)];
                const GDGVector& b = v[static_cast<size_t>((i + 1) % n)];
                if (o.type == GDGLINE) {
                    nearest = std::min(nearest, segment_gap(o.line()->start, o.line()->end_point(), a, b));
                } else {
                    for (int s = 0; s <= 256; ++s)
                        nearest = std::min(nearest, point_segment(o.arc()->point_at(s / 256.0), a, b));
                }
            }
        }
        return nearest;
    }
};

bool shown_clear(const Raw& raw, const GDGCurve& src, double d)
{
    return gdg_offset_convex_clear(raw.chain, raw.owner, src, std::fabs(d), GDGZAxis);
}

// Corners at sorted random angles on an ellipse: convex. Some clustered
// (short sides, whose inward pieces vanish first), some nearly on a line.
std::vector<GDGVector> random_convex(std::mt19937& rng, int n)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<double> angles;
    for (int i = 0; i < n; ++i)
        angles.push_back(GDG_2PI * u(rng));
    std::sort(angles.begin(), angles.end());
    angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
    const double ax = 0.5 + u(rng), ay = 0.5 + u(rng);
    std::vector<GDGVector> v;
    for (const double a : angles)
        v.push_back(xy(ax * std::cos(a), ay * std::sin(a)));
    return v;
}

std::vector<GDGVector> regular(int n)
{
    std::vector<GDGVector> v;
    for (int i = 0; i < n; ++i)
        v.push_back(xy(std::cos(GDG_2PI * i / n), std::sin(GDG_2PI * i / n)));
    return v;
}

} // namespace

// Whatever it shows clear, the pairs measured one by one keep beyond the
// reach: random convex polygons at distances from a hundredth of a side to
// beyond their size, some raw objects moved towards the polygon's middle or
// away from it so that they do come near.
TEST(OffsetConvexClear, WhatItShowsClearIsOutOfReach)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int shown[2] = {0, 0}, refused[2] = {0, 0};
    for (int c = 0; c < 600; ++c) {
        const int n = 6 + static_cast<int>(u(rng) * 60);
        const std::vector<GDGVector> v = random_convex(rng, n);
        if (v.size() < 6)
            continue;
        GDGCurve src = polygon_of(v);
        const double d = (u(rng) < 0.5 ? 1 : -1) * std::pow(10.0, -3 + 3 * u(rng));
        Raw raw(v, d);
        const double move = u(rng);
        if (move < 0.4) {
            // One raw line moved sideways, or to start just inside a corner
            // anywhere.
            const size_t k = static_cast<size_t>(u(rng) * static_cast<double>(raw.chain.size()));
            GDGLine* l = raw.chain.objects[k].type == GDGLINE ? raw.chain.objects[k].line() : nullptr;
            const GDGVector& corner = v[static_cast<size_t>(u(rng) * static_cast<double>(v.size()))];
            if (l && move < 0.2)
                l->start = GDGVectorAdd(l->start, xy((u(rng) - 0.5) * 0.4, (u(rng) - 0.5) * 0.4));
            else if (l)
                l->start = GDGVectorScale(corner, 1 - std::fabs(d) * (0.5 + u(rng)));
        }
        const bool clear = shown_clear(raw, src, d);
        const double reach = std::fabs(d) * (1 + 1e-6);
        if (clear) {
            EXPECT_GT(raw.nearest_foreign(v), reach) << "case " << c << ", " << v.size() << " corners, d " << d;
        }
        ++(clear ? shown : refused)[d > 0 ? 0 : 1];
        GDGCurveDestruct(&src);
    }
    // Both answers are given both ways: the check above is not empty.
    for (int side = 0; side < 2; ++side) {
        EXPECT_GT(shown[side], 20) << (side ? "inwards" : "outwards");
        EXPECT_GT(refused[side], 20) << (side ? "inwards" : "outwards");
    }
}

// Fine regular polygons, where the raw offsets of sides a few on pass at
// the distance plus far less than a side, are shown clear both ways. (At
// 10,000 corners inwards by 0.3 they pass within the reach's rounding room
// of the distance: the full test takes them for near too.)
TEST(OffsetConvexClear, FineRegularPolygonsAreShownClear)
{
    for (const int n : {64, 1000, 10000})
        for (const double d : {0.05, -0.05, 0.3, -0.3}) {
            if (n == 10000 && d == -0.3)
                continue;
            const std::vector<GDGVector> v = regular(n);
            GDGCurve src = polygon_of(v);
            Raw raw(v, d);
            EXPECT_TRUE(shown_clear(raw, src, d)) << n << " corners, d " << d;
            GDGCurveDestruct(&src);
        }
}

// What it cannot judge it leaves to the full test.
TEST(OffsetConvexClear, RefusesWhatItCannotJudge)
{
    const std::vector<GDGVector> hexagon = regular(6);
    struct Case {
        std::string what;
        std::vector<GDGVector> corners;
        double d;
    };
    std::vector<GDGVector> notched = regular(12);
    notched[3] = GDGVectorScale(notched[3], 0.5); // one concave corner
    std::vector<GDGVector> twice; // turning the same way twice round
    for (int i = 0; i < 14; ++i)
        twice.push_back(xy(std::cos(2 * GDG_2PI * i / 14), std::sin(2 * GDG_2PI * i / 14)));
    std::vector<GDGVector> straight = regular(12);
    straight.insert(straight.begin() + 1, GDGVectorScale(GDGVectorAdd(straight[0], straight[1]), 0.5)); // a straight corner
    const Case cases[] = {
        {"a concave corner outwards", notched, 0.01},
        {"a concave corner inwards", notched, -0.01},
        {"twice round", twice, 0.01},
        {"a straight corner", straight, 0.01},
        {"inwards past the middle", hexagon, -0.9},
        {"inwards so far that a side's piece vanishes", regular(8), -0.8},
    };
    for (const Case& c : cases) {
        GDGCurve src = polygon_of(c.corners);
        Raw raw(c.corners, c.d);
        EXPECT_FALSE(shown_clear(raw, src, c.d)) << c.what;
        GDGCurveDestruct(&src);
    }
    // A raw line of side 0 across the polygon's middle, or short beside the
    // opposite side (far inside the carriers of sides 2 and 14), both ways.
    const std::vector<GDGVector> v = regular(16);
    GDGCurve src = polygon_of(v);
    const GDGVector opposite = GDGVectorScale(GDGVectorAdd(v[8], v[9]), 0.5 * (1 - 0.005));
    for (const double d : {0.01, -0.01}) {
        Raw across(v, d), beside(v, d);
        across.chain.objects[0].line()->start = xy(-0.3, 0.1);
        EXPECT_FALSE(shown_clear(across, src, d)) << "a raw line across, d " << d;
        GDGLine& l = *beside.chain.objects[0].line();
        l.start = opposite;
        l.s_vec = GDGVectorScale(GDGVectorSub(v[9], v[8]), 0.01);
        EXPECT_FALSE(shown_clear(beside, src, d)) << "a raw line beside the opposite side, d " << d;
    }
    GDGCurveDestruct(&src);
    Raw outer(v, 0.01);
    // Side 0 of the 16-gon as the arc through its ends.
    GDGCurve with_arc = NULLGDGCurve;
    GDGArc arc = GDGArcSet(xy(0, 0), xy(1, 0), GDGZAxis, 1.0, 0.0, GDG_PI / 8);
    const GDGObject ao = GDGObjectConstruct[GDGARC](&arc, nullptr);
    GDGCurveAppendObjectCopy(&with_arc, &ao);
    for (size_t i = 1; i < v.size(); ++i) {
        GDGLine l = GDGLineSet(v[i], GDGVectorSub(v[(i + 1) % v.size()], v[i]));
        const GDGObject o = GDGObjectConstruct[GDGLINE](&l, nullptr);
        GDGCurveAppendObjectCopy(&with_arc, &o);
    }
    ASSERT_TRUE(with_arc.is_closed());
    EXPECT_FALSE(shown_clear(outer, with_arc, 0.01)) << "an arc in the source";
    GDGCurveDestruct(&with_arc);
}

// A corner arc not made yet, read by its ends and sagitta without an angle:
// the ends are those of the arc as it is made, and the sagitta bounds how
// far it strays from its chord, tightly. Random corners both ways round and
// at both signs of the distance.
TEST(OffsetConvexClear, DeferredArcChordsMatchTheMadeArcs)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int c = 0; c < 2000; ++c) {
        const double d = (c % 2 ? 1 : -1) * std::pow(10.0, -3 + 3 * (u(rng) + 1) / 2);
        const GDGVector centre = xy(10 * u(rng), 10 * u(rng));
        const GDGVector before = unit(xy(u(rng), u(rng))), after = unit(xy(u(rng), u(rng)));
        OffsetChain chain;
        chain.reserve_arcs(1);
        chain.set_arcs(GDGZAxis, d);
        chain.insert_deferred_arc(0, centre, GDGVectorScale(GDGVectorCross(before, GDGZAxis), d), before, after,
                                  std::numeric_limits<double>::quiet_NaN());
        const GDGObject& o = chain.objects[0];
        ASSERT_TRUE(chain.is_deferred(o));
        GDGVector a, b;
        double sagitta = 0;
        chain.deferred_arc_chord(o, a, b, sagitta);
        const GDGArc made = chain.arc_as_made(o);
        const double tol = 1e-12 * (10 + std::fabs(d));
        EXPECT_LT(gdg_point_distance(a, made.point_at(0.0)), tol) << "case " << c;
        EXPECT_LT(gdg_point_distance(b, made.point_at(1.0)), tol) << "case " << c;
        double strays = 0;
        for (int s = 0; s <= 64; ++s)
            strays = std::max(strays, point_segment(made.point_at(s / 64.0), a, b));
        EXPECT_GE(sagitta, strays - tol) << "case " << c;
        EXPECT_LE(sagitta, strays * (1 + 1e-3) + std::fabs(d) * 1e-3 + tol) << "case " << c;
    }
}

namespace {

using offset_reference::polygon_area;

double perimeter(const std::vector<GDGVector>& p)
{
    double l = 0;
    for (size_t i = 0; i < p.size(); ++i)
        l += gdg_point_distance(p[i], p[(i + 1) % p.size()]);
    return l;
}

// The exact offset areas of a convex counter-clockwise polygon: inwards the
// sides' half-planes moved in, clipped one by one (nothing left: 0);
// outwards mitred the polygon of the moved carriers' crossings, rounded the
// polygon, its sides' strips and a disc.
double inward_area(const std::vector<GDGVector>& v, double r)
{
    std::vector<GDGVector> region{xy(-10, -10), xy(10, -10), xy(10, 10), xy(-10, 10)};
    for (size_t i = 0; i < v.size() && !region.empty(); ++i) {
        const GDGVector a = v[i], n = left_of(unit(GDGVectorSub(v[(i + 1) % v.size()], a)));
        auto inside = [&](const GDGVector& p) { return GDGVectorDot(GDGVectorSub(p, a), n) - r; };
        std::vector<GDGVector> kept;
        for (size_t k = 0; k < region.size(); ++k) {
            const GDGVector& p = region[k];
            const GDGVector& q = region[(k + 1) % region.size()];
            const double fp = inside(p), fq = inside(q);
            if (fp >= 0)
                kept.push_back(p);
            if ((fp >= 0) != (fq >= 0))
                kept.push_back(GDGVectorAdd(p, GDGVectorScale(GDGVectorSub(q, p), fp / (fp - fq))));
        }
        region = kept;
    }
    return region.size() < 3 ? 0.0 : polygon_area(region);
}

double outward_area(const std::vector<GDGVector>& v, double r, bool rounded)
{
    if (rounded)
        return polygon_area(v) + perimeter(v) * r + GDG_PI * r * r;
    const size_t n = v.size();
    std::vector<GDGVector> c(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t k = (i + 1) % n;
        const GDGVector u = unit(GDGVectorSub(v[k], v[i])), w = unit(GDGVectorSub(v[(k + 1) % n], v[k]));
        const GDGVector p = GDGVectorSub(v[i], GDGVectorScale(left_of(u), r));
        const GDGVector q = GDGVectorSub(v[k], GDGVectorScale(left_of(w), r));
        const GDGVector gap = GDGVectorSub(q, p);
        c[i] = GDGVectorAdd(p, GDGVectorScale(u, (gap.x * w.y - gap.y * w.x) / (u.x * w.y - u.y * w.x)));
    }
    return polygon_area(c);
}

} // namespace

// Whole offsets of convex polygons in every corner mode against their exact
// areas, where the shortcut applies and where it must step aside: clusters
// of corners whose short sides' inward pieces vanish, corners very nearly
// straight, inward distances past the polygon's middle (nothing is left).
TEST(OffsetConvexClear, ConvexOffsetsKeepTheirExactAreas)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    auto clustered = [&](int clusters, int per, double spread) {
        std::vector<GDGVector> v;
        for (int c = 0; c < clusters; ++c) {
            const double at = GDG_2PI * (c + 0.5 * u(rng)) / clusters;
            for (int k = 0; k < per; ++k)
                v.push_back(xy(1.3 * std::cos(at + spread * k), 0.8 * std::sin(at + spread * k)));
        }
        return v;
    };
    // A half disc whose straight side holds corners bulging by 1e-9.
    std::vector<GDGVector> half;
    for (int i = 0; i <= 40; ++i)
        half.push_back(xy(std::cos(GDG_PI * i / 40), std::sin(GDG_PI * i / 40)));
    for (int i = 1; i < 20; ++i)
        half.push_back(xy(-1 + 2.0 * i / 20, -1e-9 * std::sin(GDG_PI * i / 20)));
    const struct {
        const char* what;
        std::vector<GDGVector> corners;
    } shapes[] = {
        {"regular 200-gon", regular(200)},
        {"clusters of short sides", clustered(9, 6, 0.004)},
        {"clusters of tiny sides", clustered(5, 12, 2e-4)},
        {"nearly straight corners", half},
    };
    // Each counter-clockwise, where a positive distance runs outside, and
    // clockwise, where it runs inside.
    for (const auto& s : shapes)
        for (const bool clockwise : {false, true}) {
            std::vector<GDGVector> corners = s.corners;
            if (clockwise)
                std::reverse(corners.begin(), corners.end());
            GDGCurve src = polygon_of(corners);
            for (const double d : {0.001, 0.05, 0.3, -0.001, -0.05, -0.3, -0.6, -1.5})
                for (const int mode : {0, 1, 2, 3}) {
                    const double out = clockwise ? -d : d;
                    const double truth =
                        out > 0 ? outward_area(s.corners, out, mode == 1) : inward_area(s.corners, -out);
                    GDGCurve off = GDGCurveOffset2D(src, d, mode, false);
                    const double area = off.count > 0 ? std::fabs(gdg_curve_signed_area(off, GDGZAxis)) : 0.0;
                    const std::string what = std::string(s.what) + (clockwise ? " clockwise" : "") + ", d " +
                                             std::to_string(d) + ", mode " + std::to_string(mode);
                    if (truth == 0) {
                        EXPECT_EQ(off.count, 0u) << what;
                    } else {
                        EXPECT_TRUE(off.is_closed()) << what;
                        EXPECT_NEAR(area / truth, 1.0, 1e-9) << what;
                    }
                    GDGCurveDestruct(&off);
                }
            GDGCurveDestruct(&src);
        }
}
