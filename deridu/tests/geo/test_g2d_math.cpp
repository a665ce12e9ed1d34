// The kernel's records, elementary functions, tolerance tests, predicates
// and point constructions.

#include "v3_geo/g2d.h"
#include "v3_geo/g2d_construct.h"
#include "v3_geo/g2d_predicates.h"

#include "runtime/mes_print.h"
#include "v3_tables/v3_element.h"
#include "v3_tables/v3_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Fixes the numeric contract of the kernel's small functions: which results are exact, which
// tolerance applies, whether borders belong to a range and what a refused call leaves behind.
// Exact comparisons are used where a special path must return the plain value, and near
// comparisons where rounding is expected. Constructions write through a pointer into a record with
// a guard word behind it, and its fields are filled beforehand so that both clearing and stray
// writes show. The visibility test changes a global table entry and has to put it back before it
// ends.
g2d_point P(double x, double y)
{
    return g2d_make_point(x, y);
}

constexpr double pi = G2D_PI;

TEST(G2d_math, DistancesAndLineForms)
{
    EXPECT_EQ(g2d_distance(P(0, 0), P(3, 4)), 5.0);
    // A difference below the tolerance in one coordinate is ignored exactly.
    EXPECT_EQ(g2d_distance(P(0, 0), P(1e-11, 7)), 7.0);
    // Squaring a difference of 2e300 would overflow to infinity, so with equal y the result must
    // be the plain difference in x.
    EXPECT_EQ(g2d_distance(P(1e300, 0), P(-1e300, 0)), 2e300);
    EXPECT_EQ(g2d_distance_int(0, 0, 3, 4), 5.0);
    EXPECT_EQ(g2d_distance_int(2, 9, 2, -1), 10.0);
    // The difference of 4294967294 does not fit in 32 bits, so the subtraction has to happen in a
    // wider type.
    EXPECT_EQ(g2d_distance_int(-2147483647, 0, 2147483647, 0), 4294967294.0);

    struct Case {
        double px, py;
        g2d_point p1, p2;
        double expected;
    };
    // The distance is to the line, divided by the length of its direction. For y = x / 2 the form
    // x - 2y at (0, 5) is -10, and the length of (2, 1) is sqrt(5).
    const Case cases[] = {
        {5, 3, P(0, 0), P(10, 0), 3},
        {5, 3, P(1, -4), P(1, 4), 4},
        {0, 2, P(0, 0), P(1, 1), std::sqrt(2.0)},
        // A rotated and scaled copy: the line y = x / 2 through (2, 1).
        {0, 5, P(-2, -1), P(4, 2), 10 / std::sqrt(5.0)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(g2d_point_line_distance(c.px, c.py, c.p1, c.p2), c.expected, 1e-12);
    }

    g2d_line l;
    // The pair a, b is the unit normal (-dy, dx) / length, and length keeps the distance between
    // the two points. Here that is (0, 10) / 10.
    g2d_line_from_points(P(0, 0), P(10, 0), &l);
    EXPECT_EQ(l.a, 0.0);
    EXPECT_EQ(l.b, 1.0);
    EXPECT_EQ(l.c, 0.0);
    EXPECT_EQ(l.length, 10.0);
    // The signed distance is positive on the left of p1 -> p2.
    g2d_line_from_points(P(1, 1), P(4, 5), &l);
    // The direction (3, 4) has length 5, so a = -0.8, b = 0.6 and c = 0.2. At (0, 5) this gives 3
    // + 0.2 = 3.2, and at (4, 1) it gives -3.2 + 0.6 + 0.2 = -2.4.
    EXPECT_NEAR(l.a * 0 + l.b * 5 + l.c, 3.2, 1e-12);
    EXPECT_NEAR(l.a * 4 + l.b * 1 + l.c, -2.4, 1e-12);
    // Coinciding points: the length tells, a and b are not normalised.
    g2d_line_from_points(P(2, 3), P(2, 3), &l);
    // Nothing else reports the failure, so code that may pass equal points has to look at length
    // before it uses the line.
    EXPECT_EQ(l.length, 0.0);
    EXPECT_EQ(l.a, 0.0);
    EXPECT_EQ(l.b, 0.0);
}

TEST(G2d_math, AnglesOfVectorsLinesAndArcs)
{
    struct Case {
        double dx, dy, expected;
    };
    // Angles start at 0 and stay below a full turn. A component smaller than the tolerance counts
    // as zero: without that, (1, -1e-12) would come out just under 2 pi and not as 0. The zero
    // vector has no direction and is given 0.
    const Case cases[] = {
        {1, 0, 0},           {-1, 0, pi},         {0, -1, 3 * pi / 2}, {1, -1e-12, 0},
        {0, 0, 0},           {1, 1, pi / 4},      {-1, -1, 5 * pi / 4}, {2, -2, 7 * pi / 4},
        {1e-11, 5, pi / 2},  {-3, 4, pi - std::atan(4.0 / 3.0)},
    };
    for (const Case& c : cases) {
        // Between 4 and 8 neighbouring doubles are about 8.9e-16 apart, so the larger angles may
        // be off by a single rounding step at most.
        EXPECT_NEAR(g2d_angle_of_vector(c.dx, c.dy), c.expected, 1e-15) << c.dx << " " << c.dy;
        EXPECT_LT(g2d_angle_of_vector(c.dx, c.dy), G2D_TWO_PI);
    }
    g2d_line l;
    g2d_line_from_points(P(0, 0), P(0, -3), &l);
    // The function takes the normal but returns the direction of the line. Going straight down
    // gives the normal (1, 0), and the angle expected is 3 pi / 2, that of (0, -1).
    EXPECT_NEAR(g2d_line_angle(l.a, l.b), 3 * pi / 2, 1e-15);

    double start = 0;
    double sweep = 0;
    // The sweep runs counter-clockwise from the first point to the second. From 90 degrees round
    // to 0 degrees that is 270 degrees, not the short way back.
    g2d_arc_angles(P(0, 0), P(0, 1), P(1, 0), &start, &sweep);
    EXPECT_NEAR(start, pi / 2, 1e-15);
    EXPECT_NEAR(sweep, 3 * pi / 2, 1e-15);
    g2d_arc_angles(P(5, 5), P(7, 5), P(5, 7), &start, &sweep);
    EXPECT_EQ(start, 0.0);
    EXPECT_NEAR(sweep, pi / 2, 1e-15);
    // Equal points: sweep 0, never a full turn.
    g2d_arc_angles(P(0, 0), P(3, 3), P(3, 3), &start, &sweep);
    EXPECT_EQ(sweep, 0.0);
}

TEST(G2d_math, NormalisedAnglesEndInRangeForAnyFiniteAngle)
{
    struct Case {
        double angle, expected;
    };
    const Case cases[] = {
        {-0.5, G2D_TWO_PI - 0.5},
        {7, 7 - G2D_TWO_PI},
        {G2D_TWO_PI, 0},
        {0, 0},
        {3 * G2D_TWO_PI + 1, 1},
        {-3 * G2D_TWO_PI - 1, G2D_TWO_PI - 1},
        {100000.5, std::fmod(100000.5, G2D_TWO_PI)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(g2d_normalize_angle(c.angle), c.expected, 1e-9) << c.angle;
    }
    // Small angles keep their exact double through the single steps.
    EXPECT_EQ(g2d_normalize_angle(-0.5), G2D_TWO_PI - 0.5);
    // Far below -100000 a loop of single steps would not end.
    for (const double far : {-1e6, -123456.789, -1e12, -1e300, 1e300, -std::numeric_limits<double>::max(),
                             -1e-300}) {
        // Two sizes need care here. At 1e300 subtracting 2 pi changes nothing, so repeated steps
        // would never finish. At -1e-300 adding 2 pi rounds to exactly 2 pi, which is outside the
        // range and has to become 0.
        const double a = g2d_normalize_angle(far);
        EXPECT_GE(a, 0.0) << far;
        EXPECT_LT(a, G2D_TWO_PI) << far;
    }
    // std::fmod keeps the sign of its first argument, so the expected value needs one more full
    // turn to be positive.
    EXPECT_NEAR(g2d_normalize_angle(-1e6), std::fmod(-1e6, G2D_TWO_PI) + G2D_TWO_PI, 1e-9);
}

TEST(G2d_math, ANonFiniteAngleIsAnError)
{
    for (const double bad : {std::nan(""), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()}) {
        // A new capture for each value makes sure that the text checked below was printed for this
        // one.
        Mes_print_capture capture;
        // Starting from success shows that the call itself clears the status. The returned 0.0 is
        // also a valid angle, so only the status tells a caller that the input was bad.
        std::uint8_t ok = G2D_OK;
        EXPECT_EQ(g2d_normalize_angle(bad, &ok), 0.0);
        EXPECT_EQ(ok, 0);
        EXPECT_FALSE(capture.text().empty());
    }
    std::uint8_t ok = G2D_OK;
    g2d_normalize_angle(1.0, &ok);
    EXPECT_EQ(ok, G2D_OK);
}

TEST(G2d_math, MinAndMaxGiveTheSecondOnATie)
{
    EXPECT_EQ(g2d_min(1, 2), 1);
    EXPECT_EQ(g2d_max(1, 2), 2);
    // +0 and -0 compare equal: the second one comes back.
    EXPECT_TRUE(std::signbit(g2d_min(0.0, -0.0)));
    EXPECT_FALSE(std::signbit(g2d_max(-0.0, 0.0)));
}

TEST(G2d_predicates, ToleranceFamilies)
{
    EXPECT_FALSE(g2d_equal(1, 1 + 1e-10));
    EXPECT_TRUE(g2d_equal(1, 1 + 5e-11));
    // Only neighbours are compared: the gaps are 0.8e-10 each, although the outer two values
    // differ by 1.6e-10. In the next line the second gap is 1.1e-10 and the test fails.
    EXPECT_TRUE(g2d_equal3(0, 0.8e-10, 1.6e-10));
    EXPECT_FALSE(g2d_equal3(0, 0.8e-10, 1.9e-10));
    // The limit applies to each coordinate on its own, since these points are about 1.27e-5 apart
    // in a straight line and still count as near. Equality uses the much tighter 1e-10.
    EXPECT_TRUE(g2d_points_near(P(0, 0), P(0.9e-5, 0.9e-5)));
    EXPECT_FALSE(g2d_points_equal(P(0, 0), P(0.9e-5, 0.9e-5)));
    EXPECT_TRUE(g2d_points_equal(P(1, 1), P(1 + 5e-11, 1 - 5e-11)));
    // The bound is exclusive: a difference of 1e-5 in one coordinate is already too much, while
    // 0.99e-5 in both is accepted.
    EXPECT_FALSE(g2d_points_coincide(P(0, 0), P(0.00001, 0)));
    EXPECT_TRUE(g2d_points_coincide(P(0, 0), P(0.0000099, 0.0000099)));
    // Comparisons with NaN are false, so the predicates must be phrased to accept what is within
    // the limit. One that rejected only what is beyond it would let NaN pass.
    const double nan = std::nan("");
    EXPECT_FALSE(g2d_equal(nan, nan));
    EXPECT_FALSE(g2d_points_near(P(nan, 0), P(nan, 0)));
    EXPECT_FALSE(g2d_point_in_box(P(nan, 0), -1, 1, -1, 1));
    // A corner belongs to the box, so its borders are inclusive.
    EXPECT_TRUE(g2d_point_in_box(P(1, -1), -1, 1, -1, 1));
}

TEST(G2d_predicates, SidesTurnsAndOrderAlongSegments)
{
    const g2d_point o = P(0, 0);
    const g2d_point x10 = P(10, 0);
    // A point on the line counts as right of it, and further down a collinear point also counts as
    // a left turn. The two tests are therefore not opposites, and both hold for points on the
    // line.
    EXPECT_TRUE(g2d_point_right_of_line(o, P(1, 0), P(5, 0)));
    EXPECT_TRUE(g2d_point_right_of_line(o, P(1, 0), P(0, -1)));
    EXPECT_FALSE(g2d_point_right_of_line(o, P(1, 0), P(0, 1)));
    EXPECT_TRUE(g2d_left_turn(o, x10, P(5, 1)));
    EXPECT_TRUE(g2d_left_turn(o, x10, P(20, 0)));
    EXPECT_FALSE(g2d_left_turn(o, x10, P(5, -1e-9)));
    g2d_line l;
    g2d_line_from_points(o, x10, &l);
    EXPECT_TRUE(g2d_line_side(3, 0, l));
    // The side test has no tolerance: even 1e-12 below the line changes the answer.
    EXPECT_FALSE(g2d_line_side(3, -1e-12, l));
    // Both points must be within 1e-5 of the line, on either side of it. One point at 1e-5 is
    // enough to fail the pair.
    EXPECT_EQ(g2d_points_on_line(P(1, 0.9e-5), P(7, -0.9e-5), l), G2D_OK);
    EXPECT_EQ(g2d_points_on_line(P(1, 0), P(7, 1e-5), l), 0);

    struct Between {
        g2d_point q, p0, p1;
        bool between, loose, strictly;
    };
    // Only the axis along which the segment is longer is examined. That is why (10.00009, 5)
    // passes although y ends at 1, and (3, 5) lies between the ends of a vertical segment. The
    // limits on x are 10.0001 and, for the loose test, 10.001, so 10.0002 passes only the loose
    // one. The strict test leaves out the ends themselves. A segment of zero length has a margin
    // of zero, so even 1e-12 is refused.
    const Between between[] = {
        // The margin is 1e-5 (loose 1e-4) of the extent 10 on the x axis.
        {P(10.00009, 5), o, P(10, 1), true, true, false},
        {P(10.0002, 0), o, P(10, 1), false, true, false},
        {P(10.002, 0), o, P(10, 1), false, false, false},
        {P(-0.00009, 0), o, P(10, 1), true, true, false},
        {P(3, 5), o, P(0, 10), true, true, true},
        {P(0, 0), o, x10, true, true, false},
        {P(10, 0), o, x10, true, true, false},
        {P(5, 0), o, x10, true, true, true},
        // Reversed segment, and a zero-length one accepting only its point.
        {P(5, 0), x10, o, true, true, true},
        {P(0, 0), o, o, true, true, false},
        {P(1e-12, 0), o, o, false, false, false},
    };
    for (const Between& c : between) {
        EXPECT_EQ(g2d_between(c.q, c.p0, c.p1), c.between) << c.q.x << " " << c.q.y;
        EXPECT_EQ(g2d_between_loose(c.q, c.p0, c.p1), c.loose) << c.q.x << " " << c.q.y;
        EXPECT_EQ(g2d_strictly_between(c.q, c.p0, c.p1), c.strictly) << c.q.x << " " << c.q.y;
    }

    struct Turn {
        g2d_point q;
        std::uint8_t exact, loose;
    };
    // Class 0 is the left side of the segment, 255 the right side or the line itself, and the
    // listed points close to either end give 1. The point (2e-4, 5e-4) separates the two versions:
    // it is near enough to the end only for the loose one.
    const Turn turns[] = {
        {P(5, 1), 0, 0},
        {P(5, -1), 255, 255},
        {P(5, 0), 255, 255},
        {P(1e-5, 2e-5), 1, 1},
        {P(2e-4, 5e-4), 0, 1},
        {P(1e-5, 2e-6), 1, 1},
        {P(10 - 1e-6, 1e-6), 1, 1},
    };
    for (const Turn& t : turns) {
        EXPECT_EQ(g2d_turn_class(t.q, o, x10), t.exact) << t.q.x << " " << t.q.y;
        EXPECT_EQ(g2d_turn_class_loose(t.q, o, x10), t.loose) << t.q.x << " " << t.q.y;
        // This predicate is true just where the exact class is 0, so for (5, 1) and not for (5,
        // -1).
        EXPECT_EQ(g2d_right_turn(t.q, o, x10), t.exact == 0);
    }
}

TEST(G2d_predicates, SectorsDotsCrossesAndLinearEquations)
{
    const g2d_point a = P(0, 0);
    const g2d_point b = P(1, 0);
    const g2d_point c = P(0, 1);
    // The arguments are the point, the centre and the two borders, taken counter-clockwise. From b
    // to c is one quarter of the plane and from c to b the other three.
    EXPECT_TRUE(g2d_in_sector(P(1, 1), a, b, c));
    EXPECT_FALSE(g2d_in_sector(P(-1, -1), a, b, c));
    EXPECT_TRUE(g2d_in_sector(P(-1, -1), a, c, b));
    EXPECT_FALSE(g2d_in_sector(P(1, 1), a, c, b));
    // Equal borders mean the whole plane here, unlike g2d_arc_angles, where equal points give a
    // sweep of 0.
    EXPECT_TRUE(g2d_in_sector(P(-1, -1), a, b, b));
    // Points on either border belong to the sector.
    EXPECT_TRUE(g2d_in_sector(P(5, 0), a, b, c));
    EXPECT_TRUE(g2d_in_sector(P(0, 5), a, b, c));
    // The same sector about another centre, scaled.
    EXPECT_TRUE(g2d_in_sector(P(12, 12), P(10, 10), P(30, 10), P(10, 30)));
    EXPECT_FALSE(g2d_in_sector(P(12, 8), P(10, 10), P(30, 10), P(10, 30)));

    const g2d_point p0 = P(1, 1);
    const g2d_point p1 = P(3, 2);
    const g2d_point p2 = P(0, 0);
    const g2d_point p3 = P(-1, 4);
    // The four points form the vectors p0 -> p1 = (2, 1) and p2 -> p3 = (-1, 4), which give a dot
    // product of 2 and a cross product of 9.
    EXPECT_EQ(g2d_dot(&p0, &p1, &p2, &p3), 2 * -1 + 1 * 4);
    EXPECT_EQ(g2d_cross(&p0, &p1, &p2, &p3), 2 * 4 - 1 * -1);
    EXPECT_EQ(g2d_square(-3), 9);

    int ok = 7;
    double x = 42;
    // Solves a * x + b = 0. With a = 0 the status is 0 and x keeps its old value of 42; with 2 and
    // 4 the answer is -4 / 2 = -2.
    g2d_solve_linear(0, 5, &ok, &x);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(x, 42);
    g2d_solve_linear(2, 4, &ok, &x);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(x, -2);
}

TEST(G2d_predicates, QuadrantsLineClassesAndVisibility)
{
    struct Case {
        double angle;
        std::int16_t quadrant;
    };
    // The expected values follow from dividing by pi / 2, cutting towards zero and taking the
    // remainder by 4. 7.0 gives 4.46, then 4, then 0, and -2.0 gives -1.27, then -1. Negative
    // angles can therefore yield 0 down to -3, which matters to anyone who uses the result as an
    // index. NaN and 1e300 have no usable integer quotient and give 0.
    const Case cases[] = {{0, 0},     {1.5, 0},   {pi / 2, 1}, {3, 1},      {pi, 2},
                          {4.8, 3},   {2 * pi, 0}, {7.0, 0},   {-0.1, 0},   {-2.0, -1},
                          {-4.0, -2}, {-5.0, -3}, {std::nan(""), 0}, {1e300, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(g2d_angle_quadrant(c.angle), c.quadrant) << c.angle;
    }

    struct Kind {
        g2d_point p1, p2;
        std::int16_t kind;
        std::uint8_t ok;
    };
    // The kinds are 0 for vertical, 1 for horizontal and 2 for slanted. The last pair is closer
    // together than the tolerance, so the call fails and its kind is not compared.
    const Kind kinds[] = {
        {P(1, 1), P(1, 3), 0, G2D_OK},
        {P(1, 1), P(4, 1), 1, G2D_OK},
        {P(1, 1), P(4, 2), 2, G2D_OK},
        {P(0, 0), P(0, 5e-11), 0, 0},
    };
    for (const Kind& k : kinds) {
        std::uint8_t ok = G2D_OK;
        const std::int16_t kind = g2d_line_extent_kind(k.p1, k.p2, &ok);
        EXPECT_EQ(ok, k.ok);
        if (k.ok != 0) {
            EXPECT_EQ(kind, k.kind);
        }
    }

    v3_layer_record active;
    v3_layer_record inactive;
    inactive.state = v3_layer_inactive;
    v3_element active_layer;
    active_layer.value = &active;
    v3_element inactive_layer;
    inactive_layer.value = &inactive;
    v3_rule_node layer_type;
    // The table returned by v3_special() is shared, so the old entry is kept for the end of the
    // test. Otherwise later code would hold a pointer to a local node that no longer exists.
    v3_rule_node* const saved = v3_special().layer;
    v3_special().layer = &layer_type;
    active_layer.primitive = &layer_type;
    inactive_layer.primitive = &layer_type;
    v3_element e;
    // An element that has not been given a layer counts as visible.
    EXPECT_TRUE(g2d_element_visible(&e));
    e.layer = &active_layer;
    EXPECT_TRUE(g2d_element_visible(&e));
    e.layer = &inactive_layer;
    EXPECT_FALSE(g2d_element_visible(&e));
    e.layer = &active_layer;
    // The deleted bit hides the element even though its layer is active.
    e.display |= v3_display_deleted;
    EXPECT_FALSE(g2d_element_visible(&e));
    v3_special().layer = saved;
}

// A point written by the kernel sits in a record whose next field must
// stay untouched; its own world and spare word are cleared.
struct Guarded {
    g2d_point p;
    std::uint64_t guard = 0x1122334455667788ULL;
};

TEST(G2d_construct, ConstructedPointsFromATable)
{
    struct Case {
        const char* what;
        void (*make)(g2d_point*);
        double x, y;
    };
    // A mirror point is twice the foot minus the point: (3, 1) has its foot at (2, 2) and lands on
    // (1, 3). The offset is the point minus its foot, (3, 4) - (3.5, 3.5). Rotation takes the sine
    // before the cosine. The first two circumcentre rows have a pair of neighbouring points at the
    // same height, whose bisector is vertical and has no slope; the third has none.
    const Case cases[] = {
        {"foot on x axis", [](g2d_point* o) { g2d_foot_of_perpendicular(P(3, 4), P(0, 0), P(10, 0), o); }, 3, 0},
        {"foot on vertical", [](g2d_point* o) { g2d_foot_of_perpendicular(P(3, 4), P(1, 1), P(1, 5), o); }, 1, 4},
        {"foot on diagonal", [](g2d_point* o) { g2d_foot_of_perpendicular(P(3, 4), P(0, 0), P(1, 1), o); }, 3.5, 3.5},
        {"foot, scaled and moved",
         [](g2d_point* o) { g2d_foot_of_perpendicular(P(103, 104), P(100, 100), P(120, 120), o); }, 103.5, 103.5},
        {"mirror at x axis", [](g2d_point* o) { g2d_mirror_point(P(3, 4), P(0, 0), P(10, 0), o); }, 3, -4},
        {"mirror at diagonal", [](g2d_point* o) { g2d_mirror_point(P(3, 1), P(0, 0), P(2, 2), o); }, 1, 3},
        {"offset", [](g2d_point* o) { g2d_perpendicular_offset(P(3, 4), P(0, 0), P(1, 1), o); }, -0.5, 0.5},
        {"4p crossing",
         [](g2d_point* o) {
             std::uint8_t ok = 0;
             g2d_intersect_lines_4p(0, 0, 2, 2, 0, 2, 2, 0, &ok, o);
         },
         1, 1},
        {"rotate offset 90", [](g2d_point* o) { g2d_rotate_offset(P(0, 0), 1, 0, 1, 0, o); }, 0, 1},
        {"rotate offset 1.8 degrees",
         [](g2d_point* o) { g2d_rotate_offset(P(5, 5), 2, 0, 0.03141075907812829, 0.9995065603657316, o); },
         5 + 2 * 0.9995065603657316, 5 + 2 * 0.03141075907812829},
        {"towards",
         [](g2d_point* o) {
             const g2d_point c = P(0, 0);
             const g2d_point q = P(3, 4);
             // The caller supplies the distance from c to q, here 5, beside the wanted radius of
             // 10. The offset (3, 4) is scaled by 10 / 5 to (6, 8).
             g2d_point_towards(&c, &q, 10, 5, o);
         },
         6, 8},
        {"circumcentre exact branch",
         [](g2d_point* o) {
             std::uint8_t ok = 0;
             g2d_circumcentre(P(0, 0), P(2, 0), P(0, 2), o, &ok);
         },
         1, 1},
        {"circumcentre second exact branch",
         [](g2d_point* o) {
             std::uint8_t ok = 0;
             g2d_circumcentre(P(1, 0), P(0, 1), P(-1, 1), o, &ok);
         },
         -0.5, -0.5},
        {"circumcentre general",
         [](g2d_point* o) {
             std::uint8_t ok = 0;
             g2d_circumcentre(P(1, 0), P(0, 1), P(-1, 0), o, &ok);
         },
         0, 0},
    };
    for (const Case& c : cases) {
        Guarded g;
        g.p.z = 9;
        // The record's own address serves as a non-null pointer. It is only compared and never
        // followed, and the construction is expected to reset it.
        g.p.world = reinterpret_cast<const world_record*>(&g);
        g.p.spare = 77;
        c.make(&g.p);
        EXPECT_NEAR(g.p.x, c.x, 1e-12) << c.what;
        EXPECT_NEAR(g.p.y, c.y, 1e-12) << c.what;
        EXPECT_EQ(g.p.z, 0.0) << c.what;
        EXPECT_EQ(g.p.world, nullptr) << c.what;
        EXPECT_EQ(g.p.spare, 0U) << c.what;
        EXPECT_EQ(g.guard, 0x1122334455667788ULL) << c.what;
    }
}

TEST(G2d_construct, CircumcentresOfFarAndLargeTrianglesAreEquidistant)
{
    // Each branch, far from the origin and with extents above 1 (where the
    // quotients are formed first).
    const g2d_point triangles[][3] = {
        {P(1300, 2400), P(500, 2001), P(1003, 1500)},
        {P(1e6 + 30, 1e6 + 1), P(1e6 - 20, 1e6 + 1), P(1e6 + 3, 1e6 - 50)},
        {P(1e6 + 30, 1e6 + 9), P(1e6 - 20, 1e6 + 1), P(1e6 + 3, 1e6 + 1)},
        {P(-7e5, 3e5), P(-7e5 + 0.5, 3e5 + 0.25), P(-7e5 - 0.5, 3e5 + 0.75)},
    };
    for (const auto& t : triangles) {
        g2d_point c;
        std::uint8_t ok = 0;
        g2d_circumcentre(t[0], t[1], t[2], &c, &ok);
        ASSERT_EQ(ok, G2D_OK);
        // The first vertex supplies the radius and the other two must match it. The tolerance
        // grows with the radius for large triangles but does not fall below 1e-9, which leaves
        // room for coordinates near 1e6, where doubles are about 1.2e-10 apart.
        const double r = std::hypot(c.x - t[0].x, c.y - t[0].y);
        EXPECT_NEAR(std::hypot(c.x - t[1].x, c.y - t[1].y), r, 1e-9 * (1 + r));
        EXPECT_NEAR(std::hypot(c.x - t[2].x, c.y - t[2].y), r, 1e-9 * (1 + r));
    }
}

TEST(G2d_construct, RefusedPointsKeepXAndYAndClearTheRest)
{
    struct Case {
        const char* what;
        std::uint8_t (*make)(g2d_point*);
    };
    // The lines of the first row both run along (2, 2), one unit apart, so they never meet. The
    // circumcentre rows have points on one line or a repeated point, and neither defines a single
    // circle.
    const Case cases[] = {
        {"parallel 4p",
         [](g2d_point* o) {
             std::uint8_t ok = 0;
             g2d_intersect_lines_4p(0, 0, 2, 2, 0, 1, 2, 3, &ok, o);
             return ok;
         }},
        {"4p with NaN",
         [](g2d_point* o) {
             std::uint8_t ok = 0;
             g2d_intersect_lines_4p(0, 0, std::nan(""), 2, 0, 1, 2, 0, &ok, o);
             return ok;
         }},
        {"collinear", [](g2d_point* o) {
             std::uint8_t ok = 0;
             g2d_circumcentre(P(0, 0), P(1, 1), P(2, 2), o, &ok);
             return ok;
         }},
        {"two equal", [](g2d_point* o) {
             std::uint8_t ok = 0;
             g2d_circumcentre(P(0, 0), P(0, 0), P(1, 1), o, &ok);
             return ok;
         }},
        {"first equals third", [](g2d_point* o) {
             std::uint8_t ok = 0;
             g2d_circumcentre(P(0, 0), P(1, 2), P(0, 0), o, &ok);
             return ok;
         }},
        {"on one vertical", [](g2d_point* o) {
             std::uint8_t ok = 0;
             g2d_circumcentre(P(1, 0), P(1, 2), P(1, 5), o, &ok);
             return ok;
         }},
    };
    for (const Case& c : cases) {
        Guarded g;
        g.p.x = 11;
        g.p.y = 12;
        g.p.z = 9;
        g.p.world = reinterpret_cast<const world_record*>(&g);
        g.p.spare = 77;
        EXPECT_EQ(c.make(&g.p), 0) << c.what;
        // The old coordinates survive while the pointer and the spare word are cleared even on
        // failure. A caller has to check the status, because the point alone does not show that
        // nothing was computed.
        EXPECT_EQ(g.p.x, 11) << c.what;
        EXPECT_EQ(g.p.y, 12) << c.what;
        EXPECT_EQ(g.p.world, nullptr) << c.what;
        EXPECT_EQ(g.p.spare, 0U) << c.what;
        EXPECT_EQ(g.guard, 0x1122334455667788ULL) << c.what;
    }
}

TEST(G2d_construct, CrossProductOfSpace)
{
    vector3 out;
    // The factors are the differences p1 - p0 and p3 - p2, so x cross z gives (0, -1, 0). The call
    // returns the address it was given, which lets it be used inside a larger expression.
    EXPECT_EQ(g2d_cross3({0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, &out), &out);
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, -1);
    EXPECT_EQ(out.z, 0);
    // Neither pair starts at the origin. Once the starts are subtracted, (1, 0, 0) and (0, 1, 0)
    // remain and z is 1.
    g2d_cross3({1, 1, 1}, {2, 1, 1}, {5, 5, 5}, {5, 6, 5}, &out);
    EXPECT_EQ(out.z, 1);
}

} // namespace
