// The rounded offset of the contour commands in one call, against its two
// steps: the offset with crossing corners, then its offset corners rounded.

#include "gdg_test_support.h"
#include "region_polygons.h"

#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_offset.h"
#include "offset/offset_rounded.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// The offset, rounded where a radius is given; failed: the rounding left nothing.
GDGCurve two_steps(const GDGCurve& source, double d, double first, double second, bool& failed)
{
    GDGCurve o = gdg_curve_offset(source, d, 3);
    failed = false;
    if (o.count > 0 && (first != 0 || second != 0 || std::isnan(first) || std::isnan(second))) {
        gdg_curve_round_corners(o, first, second, true);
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
