// The rounded offset of the contour commands in one call, against its two
// steps: the offset with crossing corners, then its offset corners rounded;
// and the offset with crossing corners of a convex polygon in one pass,
// against the general offset.

#include "gdg_test_support.h"
#include "region_polygons.h"

#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_offset.h"
#include "offset/offset_chain.h"
#include "offset/offset_convex_mitre.h"
#include "offset/offset_round_by_offsets.h"
#include "offset/offset_rounded.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// The offset, its corners filleted where a radius is given; where a fillet
// does not fit, the source's offset rounded by offsets. failed: the
// rounding left nothing. The offset is the sharp one where the source is a
// convex polygon that the convex pass takes (whose fillets fit) or the
// corners it opens are not rounded with the distance; otherwise it has the
// arcs of the distance about the source's corners there.
GDGCurve two_steps(const GDGCurve& source, double d, double first, double second, bool& failed)
{
    GDGCurve convex = NULLGDGCurve;
    const bool sharp = gdg_offset_convex_mitred(source, d, convex) || (d > 0 ? first : second) != std::fabs(d);
    GDGCurveDestruct(&convex);
    GDGCurve o = GDGCurveOffset2D(source, d, sharp ? 3 : 1, true);
    failed = false;
    if (o.count > 0 && (first != 0 || second != 0 || std::isnan(first) || std::isnan(second))) {
        if (!gdg_curve_fillet_corners(o, first, second, true))
            o = gdg_round_by_offsets(source, d, first, second);
        failed = o.count == 0;
    }
    return o;
}

// Every second corner of a regular 7-gon: turning left at every corner,
// twice round.
GDGCurve twice_round()
{
    const std::vector<PolygonCorner> p = polygon_corners(PolygonShape::regular, 7, 0);
    std::vector<PolygonCorner> q;
    for (size_t i = 0; i < p.size(); ++i)
        q.push_back(p[2 * i % p.size()]);
    return polygon_curve(q);
}

// A regular n-gon whose sides end short of the next corner by `gap` (within
// the tolerance: still a closed polygon of corners).
GDGCurve polygon_with_gaps(int n, double gap)
{
    const std::vector<PolygonCorner> p = polygon_corners(PolygonShape::regular, n, 0);
    GDGCurve c = NULLGDGCurve;
    for (size_t i = 0; i < p.size(); ++i) {
        const PolygonCorner &a = p[i], &b = p[(i + 1) % p.size()];
        const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
        c.append_line(GDGLineSet({a.x, a.y, 0}, {dx * (1 - gap / l), dy * (1 - gap / l), 0}));
    }
    return c;
}

// A square whose first side starts off the last one's end by a gap the
// joint still takes for a corner.
GDGCurve square_started_aside(double gap)
{
    GDGCurve c = NULLGDGCurve;
    c.append_line(GDGLineSet({gap, 0, 0}, {100 - gap, 0, 0}));
    c.append_line(GDGLineSet({100, 0, 0}, {0, 100, 0}));
    c.append_line(GDGLineSet({100, 100, 0}, {-100, 0, 0}));
    c.append_line(GDGLineSet({0, 100, 0}, {0, -100, 0}));
    return c;
}

GDGCurve open_hexagon()
{
    const std::vector<PolygonCorner> p = polygon_corners(PolygonShape::regular, 6, 0);
    GDGCurve c = NULLGDGCurve;
    for (size_t i = 0; i + 1 < p.size(); ++i)
        c.append_line(GDGLineSet({p[i].x, p[i].y, 0}, {p[i + 1].x - p[i].x, p[i + 1].y - p[i].y, 0}));
    return c;
}

GDGCurve polygon_of(PolygonShape shape, int n, bool clockwise = false, double scale = 1)
{
    std::vector<PolygonCorner> p = polygon_corners(shape, n, 0);
    if (clockwise)
        std::reverse(p.begin(), p.end());
    for (PolygonCorner& c : p)
        c = {c.x * scale, c.y * scale};
    return polygon_curve(p);
}

// The same objects, origins and joints, and every end, centre and radius
// within rel of the larger coordinate (at least 1).
void expect_same(const GDGCurve& a, const GDGCurve& b, double rel, const std::string& what)
{
    ASSERT_EQ(a.count, b.count) << what;
    ASSERT_EQ(a.count > 0 && a.is_closed(), b.count > 0 && b.is_closed()) << what;
    auto near = [&](const GDGVector& u, const GDGVector& v) {
        const double scale = std::max({1.0, std::fabs(u.x), std::fabs(u.y)});
        return gdg_point_distance(u, v) <= rel * scale;
    };
    for (uint32_t i = 0; i < a.count; ++i) {
        const GDGObject &p = a.body->objects[i], &q = b.body->objects[i];
        ASSERT_EQ(p.type, q.type) << what << " " << i;
        EXPECT_EQ(gdg_curve_origin(a, i), gdg_curve_origin(b, i)) << what << " " << i;
        EXPECT_EQ(a.body->joins[i], b.body->joins[i]) << what << " " << i;
        EXPECT_TRUE(near(a.object_start_point(i), b.object_start_point(i))) << what << " " << i;
        EXPECT_TRUE(near(a.object_end_point(i), b.object_end_point(i))) << what << " " << i;
        if (p.type == GDGARC) {
            EXPECT_TRUE(near(p.arc()->center, q.arc()->center)) << what << " " << i;
            EXPECT_EQ(p.arc()->radius, q.arc()->radius) << what << " " << i;
        }
    }
}

// A regular n-gon with corner `at` cut off by a side of length `cut`.
GDGCurve polygon_with_cut_corner(int n, int at, double cut)
{
    std::vector<PolygonCorner> p = polygon_corners(PolygonShape::regular, n, 0);
    const size_t k = static_cast<size_t>(at);
    const PolygonCorner c = p[k], a = p[(k + p.size() - 1) % p.size()], b = p[(k + 1) % p.size()];
    auto toward = [&](const PolygonCorner& q) {
        const double dx = q.x - c.x, dy = q.y - c.y, l = std::hypot(dx, dy);
        return PolygonCorner{c.x + dx * cut / l, c.y + dy * cut / l};
    };
    p[k] = toward(a);
    p.insert(p.begin() + static_cast<std::ptrdiff_t>(k) + 1, toward(b));
    return polygon_curve(p);
}

// A regular n-gon with every side but the first split at its middle, the
// second half turned by `turn` (radians) about the middle.
GDGCurve polygon_with_bent_side(int n, double turn)
{
    const std::vector<PolygonCorner> p = polygon_corners(PolygonShape::regular, n, 0);
    std::vector<PolygonCorner> q;
    for (size_t i = 0; i < p.size(); ++i) {
        const PolygonCorner &a = p[i], &b = p[(i + 1) % p.size()];
        q.push_back(a);
        if (i == 0)
            q.push_back({(a.x + b.x) / 2 + turn * (b.y - a.y) / 2, (a.y + b.y) / 2 - turn * (b.x - a.x) / 2});
    }
    return polygon_curve(q);
}

// An ellipse of half axes 2 and 1 through n corners spaced unevenly.
GDGCurve uneven_ellipse(int n)
{
    std::vector<PolygonCorner> p;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * M_PI * (i + 0.3 * std::sin(i)) / n;
        p.push_back({2 * std::cos(t), std::sin(t)});
    }
    return polygon_curve(p);
}

// The same curve to the bit: objects, records, origins, joints, flags and
// the source corners an offset carries.
void expect_identical(const GDGCurve& a, const GDGCurve& b, const std::string& what)
{
    ASSERT_EQ(a.count, b.count) << what;
    if (a.count == 0)
        return;
    EXPECT_EQ(a.body->flags, b.body->flags) << what;
    for (uint32_t i = 0; i < a.count; ++i) {
        const GDGObject &p = a.body->objects[i], &q = b.body->objects[i];
        ASSERT_EQ(p.type, q.type) << what << " " << i;
        EXPECT_EQ(p.length, q.length) << what << " " << i;
        const auto same = [](const GDGVector& u, const GDGVector& v) { return u.x == v.x && u.y == v.y && u.z == v.z; };
        if (p.type == GDGLINE) {
            EXPECT_TRUE(same(p.line()->start, q.line()->start)) << what << " " << i;
            EXPECT_TRUE(same(p.line()->s_vec, q.line()->s_vec)) << what << " " << i;
        } else {
            EXPECT_TRUE(same(a.object_start_point(i), b.object_start_point(i))) << what << " " << i;
            EXPECT_TRUE(same(a.object_end_point(i), b.object_end_point(i))) << what << " " << i;
        }
        EXPECT_EQ(gdg_curve_origin(a, i), gdg_curve_origin(b, i)) << what << " " << i;
        EXPECT_EQ(a.body->joins[i], b.body->joins[i]) << what << " " << i;
        EXPECT_EQ(a.body->breakpoints[i + 1], b.body->breakpoints[i + 1]) << what << " " << i;
    }
    const GDGOffsetCorners ca = gdg_curve_offset_corners(a), cb = gdg_curve_offset_corners(b);
    ASSERT_EQ(ca.count, cb.count) << what;
    EXPECT_EQ(ca.distance, cb.distance) << what;
    // A corner after an object that is not a line has no point (not a number).
    auto same_or_none = [](double u, double v) { return u == v || (std::isnan(u) && std::isnan(v)); };
    for (int32_t k = 0; k < ca.count; ++k)
        EXPECT_TRUE(same_or_none(ca.points[k].x, cb.points[k].x) && same_or_none(ca.points[k].y, cb.points[k].y))
            << what << " " << k;
}

class RoundedOffsetTest : public GdgTest {};

} // namespace

// Convex polygons offset outwards and rounded with the distance (either
// turn, a square to a 3000-gon), and the cases beside them that the one
// pass must leave to the two steps: the far side's radius or another one,
// radii of zero or not a number, inward offsets, shapes that are not
// convex or turn twice round, sides that end short of their corners, corners whose offsets' ends nearly meet, sources of three lines
// or with an arc, open ones. Either way the result is the two steps' to
// the last bits, their joints of the same kinds (a fillet of so large a
// radius that its curvature is a line's joins smoothly).
TEST_F(RoundedOffsetTest, AgreesWithOffsetThenRounding)
{
    GDGCurve triangle = polygon_of(PolygonShape::regular, 3);
    GDGCurve open = open_hexagon();
    GDGCurve with_arc = polygon_of(PolygonShape::regular, 8);
    GDGCurveRoundCorner2D(with_arc, 2, true, 0.1, nullptr);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        GDGCurve source;
        double d, first, second;
        bool one_pass = false;
    } cases[] = {
        {"square out", polygon_of(PolygonShape::regular, 4), 0.2, 0.2, 0},
        {"7-gon out", polygon_of(PolygonShape::regular, 7), 0.05, 0.05, 0},
        {"3000-gon out", polygon_of(PolygonShape::regular, 3000), 0.01, 0.01, 0},
        {"1000-gon near-circle out", polygon_of(PolygonShape::near_circle, 1000), 0.05, 0.05, 0.3},
        {"clockwise 32-gon out", polygon_of(PolygonShape::regular, 32, true), -0.05, 0, 0.05},
        {"10000-gon ends nearly met", polygon_of(PolygonShape::regular, 10000), 0.001, 0.001, 0},
        {"smaller radius", polygon_of(PolygonShape::regular, 32), 0.05, 0.02, 0},
        {"far side's radius", polygon_of(PolygonShape::regular, 32), 0.05, 0, 0.05},
        {"radius not a number", polygon_of(PolygonShape::regular, 32), 0.05, nan, 0},
        {"no radius", polygon_of(PolygonShape::regular, 32), 0.05, 0, 0},
        {"inward", polygon_of(PolygonShape::regular, 32), -0.05, 0, 0.05},
        {"wavy out", polygon_of(PolygonShape::wavy, 100), 0.05, 0.05, 0},
        {"star out", polygon_of(PolygonShape::star, 64), 0.01, 0.01, 0},
        {"twice round out", twice_round(), 0.05, 0.05, 0},
        {"fillets as flat as lines", polygon_of(PolygonShape::regular, 8, false, 1e7), 2e6, 2e6, 0},
        {"sides short of their corners", polygon_with_gaps(32, 2e-7), 0.05, 0.05, 0},
        {"triangle out", triangle, 0.2, 0.2, 0},
        {"open", open, 0.1, 0.1, 0},
        {"with an arc", with_arc, 0.05, 0.05, 0},
        // Far out, a gap the offset's ends allow moves the corner off the
        // offset lines by more than the rounding takes the corner for
        // their centre.
        {"square started aside, far out", square_started_aside(4e-7), 5e7, 5e7, 0},
    };
    for (const char* name : {"square out", "7-gon out", "3000-gon out", "clockwise 32-gon out", "fillets as flat as lines"})
        for (Case& c : cases)
            if (std::string(c.name) == name)
                c.one_pass = true;
    for (Case& c : cases) {
        EXPECT_EQ(gdg_offset_rounded_in_one_pass(c.source, c.d, c.first, c.second), c.one_pass) << c.name;
        bool failed = true, two_failed = true;
        GDGCurve one = gdg_curve_offset_rounded(c.source, c.d, c.first, c.second, &failed);
        GDGCurve two = two_steps(c.source, c.d, c.first, c.second, two_failed);
        EXPECT_EQ(failed, two_failed) << c.name;
        expect_same(one, two, 1e-12, c.name);
        GDGCurveDestruct(&one);
        GDGCurveDestruct(&two);
        GDGCurveDestruct(&c.source);
    }
}

// What the contour command tells apart: an offset that the radius does not
// fit (its corners' fillets run past the lines) and an offset that is
// nothing at all.
TEST_F(RoundedOffsetTest, TellsAFailedRoundingFromAnEmptyOffset)
{
    GDGCurve square = polygon_of(PolygonShape::regular, 4);
    bool failed = false;
    GDGCurve too_big = gdg_curve_offset_rounded(square, 0.1, 5, 0, &failed);
    EXPECT_EQ(too_big.count, 0u);
    EXPECT_TRUE(failed);
    GDGCurve none = gdg_curve_offset_rounded(square, -3, 0, 3, &failed);
    EXPECT_EQ(none.count, 0u);
    EXPECT_FALSE(failed);
    GDGCurve fits = gdg_curve_offset_rounded(square, 0.1, 0.1, 0, &failed);
    EXPECT_EQ(fits.count, 8u);
    EXPECT_FALSE(failed);
    for (GDGCurve x : {too_big, none, fits, square})
        GDGCurveDestruct(&x);
}

// A sawtooth (the dented 512-gon, its notches narrower than twice the
// distance) offset outwards with arcs about its corners: each corner's arc
// meets the next one's where they cross. The circle of the distance about
// a corner, which only cuts, lies on that corner's arc; its seam cut the
// arc where nothing crosses, and the piece beyond, shorter than the
// tolerance, was dropped, leaving gaps of up to 7e-6 in the contour (at
// the program's precision, a tolerance of 1e-5).
TEST_F(RoundedOffsetTest, CornerArcsMeetTheirNeighboursWhereTheyCross)
{
    gdg_set_default_precision();
    GDGCurve source = polygon_of(PolygonShape::dented, 512);
    for (const bool rounded : {false, true}) {
        GDGCurve o = rounded ? gdg_curve_offset_rounded(source, 0.2, 0.2, 0.0) : GDGCurveOffset2D(source, 0.2, 1, true);
        ASSERT_GT(o.count, 0u) << rounded;
        double widest = 0;
        for (uint32_t i = 0; i < o.count; ++i)
            widest = std::max(widest, gdg_point_distance(o.object_end_point(i), o.object_start_point((i + 1) % o.count)));
        EXPECT_LT(widest, 1e-12) << rounded;
        GDGCurveDestruct(&o);
    }
    GDGCurveDestruct(&source);
}

// Convex polygons offset with crossing corners, outwards and inwards
// (either turn, a hexagon to a 10^4-gon), and the cases the one pass must
// leave to the general offset: a side that vanishes or turns inwards, a corner whose
// sides are all but parallel, a reflex corner, corners too sharp for the
// pass (outwards a mitre far beyond the corner, inwards a right angle or
// less), an offset past the centre, corners whose offsets' ends nearly
// meet, sides short of their corners, a triangle, an arc, an open chain.
// Either way the result is the general offset's to the bit.
TEST_F(RoundedOffsetTest, ConvexMitredOffsetAgreesWithTheGeneralOffset)
{
    GDGCurve with_arc = polygon_of(PolygonShape::regular, 8);
    GDGCurveRoundCorner2D(with_arc, 2, true, 0.1, nullptr);
    GDGCurve rhombus = NULLGDGCurve;
    for (const auto& [x, y, dx, dy] : {std::array{0.0, -1.0, 10.0, 1.0}, {10.0, 0.0, -10.0, 1.0},
                                       {0.0, 1.0, -10.0, -1.0}, {-10.0, 0.0, 10.0, -1.0}})
        rhombus.append_line(GDGLineSet({x, y, 0}, {dx, dy, 0}));
    struct Case {
        const char* name;
        GDGCurve source;
        double d;
        bool one_pass;
    } cases[] = {
        {"square out", polygon_of(PolygonShape::regular, 4), 0.2, true},
        {"7-gon out", polygon_of(PolygonShape::regular, 7), 0.05, true},
        {"3000-gon out", polygon_of(PolygonShape::regular, 3000), 0.01, true},
        {"clockwise 32-gon out", polygon_of(PolygonShape::regular, 32, true), -0.05, true},
        {"hexagon in", polygon_of(PolygonShape::regular, 6), -0.2, true},
        {"10000-gon in", polygon_of(PolygonShape::regular, 10000), -0.05, true},
        {"uneven ellipse in", uneven_ellipse(500), -0.01, true},
        {"uneven ellipse out", uneven_ellipse(500), 0.01, true},
        {"clockwise 32-gon in", polygon_of(PolygonShape::regular, 32, true), 0.05, true},
        {"large 64-gon in", polygon_of(PolygonShape::regular, 64, false, 1e4), -200, true},
        {"cut corner's side gone in", polygon_with_cut_corner(16, 3, 0.01), -0.1, false},
        // The short side's offset turns: its neighbours' lines come within
        // the distance of the sides beyond it, and the general way trims.
        {"cut corner's side turned in", polygon_with_cut_corner(16, 3, 0.01), -0.05, false},
        {"cut corner's side kept in", polygon_with_cut_corner(16, 3, 0.01), -0.001, true},
        {"near-parallel sides out", polygon_with_bent_side(12, 2e-5), 0.05, false},
        {"near-parallel sides in", polygon_with_bent_side(12, 2e-5), -0.05, false},
        {"reflex corner out", polygon_with_bent_side(12, -0.05), 0.05, false},
        {"reflex corner in", polygon_with_bent_side(12, -0.05), -0.05, false},
        {"star out", polygon_of(PolygonShape::star, 64), 0.01, false},
        {"mitre far beyond the corner", rhombus, 0.1, false},
        {"right-angled corners in", polygon_of(PolygonShape::regular, 4), -0.2, false},
        {"32-gon in past its centre", polygon_of(PolygonShape::regular, 32), -1.5, false},
        {"10000-gon ends nearly met out", polygon_of(PolygonShape::regular, 10000), 0.001, false},
        {"10000-gon ends nearly met in", polygon_of(PolygonShape::regular, 10000), -0.001, false},
        {"sides short of their corners in", polygon_with_gaps(32, 2e-7), -0.05, false},
        {"triangle out", polygon_of(PolygonShape::regular, 3), 0.2, false},
        {"with an arc", with_arc, -0.05, false},
        {"open", open_hexagon(), 0.1, false},
    };
    for (Case& c : cases) {
        GDGCurve pass = NULLGDGCurve;
        EXPECT_EQ(gdg_offset_convex_mitred(c.source, c.d, pass), c.one_pass) << c.name;
        GDGCurve one = gdg_curve_offset(c.source, c.d, 3);
        GDGCurve general = GDGCurveOffset2D(c.source, c.d, 3, true);
        expect_identical(one, general, c.name);
        if (c.one_pass)
            expect_identical(pass, general, c.name);
        for (GDGCurve* x : {&pass, &one, &general, &c.source})
            GDGCurveDestruct(x);
    }
}
