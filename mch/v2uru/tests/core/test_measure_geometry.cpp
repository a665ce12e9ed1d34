// The dimension builders on synthetic worlds (plain, rotated, scaled): the
// angle rules, the automatic direction, each kind's points, value and
// witness lines, the pairs of points, lines and circles with their side
// codes, the refusals with their messages, the terminator rule of chains
// and the clip and bend of witness lines.

#include "v2c_fixture.h"

#include "v2uru_core/s_measure_geometry.h"
#include "v2uru_core/s_measure_pairs.h"
#include "v2uru_core/s_witness_edit.h"

#include "d2con_values/s_world_2d_rec.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;
// Factor from degrees to radians. The builders take and return radians, so the tables write 30 *
// deg.
constexpr double deg = pi / 180.0;

// Makes a world with the same scale on both axes; the angle is in radians. As the cases below
// show, a world's point is multiplied by the scale and then taken relative to the origin, so 5 at
// scale 2 with origin 10 arrives at 0. update() comes last, after the values it works from are
// set.
world_2d_rec make_world(double angle, double scale, GDGVector origin = {})
{
    world_2d_rec w;
    w.set_origin_and_scale(origin, scale);
    w.set_angle(angle);
    w.update();
    return w;
}

// A position given as a distance from the measured points. The optional angle goes into `second`;
// the cases with mode 'a' use it to choose between aligned and vertical.
posmeas_rec at_distance(double d, bool with_angle = false, double angle = 0.0)
{
    posmeas_rec p;
    p.set_value(d);
    p.has_second = with_angle;
    p.second = angle;
    return p;
}

// A position given as a point instead of a distance, so the builder has to work out for itself
// where the dimension stands.
posmeas_rec at_point(double x, double y)
{
    posmeas_rec p;
    p.set_vector(x, y, 0.0);
    return p;
}

// Starts a record with its kind set in both places that hold it. In the cases below mode 'v'
// measures along the fixed direction `a`, 'p' along the line through the two points, and 'a' lets
// the position choose.
measure_rec of_kind(measure_kind k, char mode = 'v', double a = 0.0)
{
    measure_rec m;
    m.kind = k;
    m.control.kind = k;
    m.angle_mode = mode;
    m.a = a;
    return m;
}

// A point as one side of a pair. Without a world its coordinates are taken as those of the
// measure's world; the same holds for line() and circle().
V2uru_measure_element point(double x, double y, const world_2d_rec* w = nullptr)
{
    V2uru_measure_element e;
    e.kind = V2uru_measure_element::type::point;
    e.point = GDGVector(x, y, 0.0);
    e.world = w;
    return e;
}

V2uru_measure_element line(double x1, double y1, double x2, double y2, const world_2d_rec* w = nullptr)
{
    V2uru_measure_element e;
    e.kind = V2uru_measure_element::type::line;
    e.line = GDGLine(GDGVector(x1, y1, 0.0), GDGVector(x2, y2, 0.0));
    e.world = w;
    return e;
}

// A full circle: it starts at angle 0 and sweeps one whole turn.
V2uru_measure_element circle(double x, double y, double r, const world_2d_rec* w = nullptr)
{
    V2uru_measure_element e;
    e.kind = V2uru_measure_element::type::circle;
    e.circle.set(GDGVector(x, y, 0.0), r, 0.0, 0.0, 2.0 * pi);
    e.world = w;
    return e;
}

// The last argument is the sweep from `start`, not the end angle.
GDGArc arc_of(double x, double y, double r, double start, double sweep)
{
    GDGArc a;
    a.set(GDGVector(x, y, 0.0), r, 0.0, start, sweep);
    return a;
}

// The smaller angle between two directions, from 0 to pi. Directions a whole turn apart compare
// equal: 350 and 10 degrees differ by 340 one way, so the result is 20. A plain subtraction would
// fail on such equal directions.
double angle_diff(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), 2.0 * pi);
    return std::min(d, 2.0 * pi - d);
}

// Compares x and y and ignores z. The point expression is evaluated twice, so it must have no side
// effects. The do-while makes the two checks one statement, so the macro also works in an if
// without braces.
#define EXPECT_POINT(p, ex, ey)                                                                                   \
    do {                                                                                                          \
        EXPECT_NEAR((p).x, (ex), 1e-9);                                                                           \
        EXPECT_NEAR((p).y, (ey), 1e-9);                                                                           \
    } while (0)

// Collects the messages the builders report, so that a refusal can be checked by its text.
// reported() hands out the list itself; a test clears it between its parts so that each comparison
// sees the messages of its own part.
class V2uru_measure_geometry : public V2c_model {
protected:
    void SetUp() override
    {
        V2c_model::SetUp();
        v2c_collect_messages();
    }
    void TearDown() override { v2c_stop_collecting(); }
    static std::vector<std::string>& reported() { return v2c_reported(); }
    world_2d_rec plain = make_world(0.0, 1.0);
};

TEST(V2uru_measure_angles, TheSectorExcludesItsStartAndHoldsItsEndByATolerance)
{
    // Adjoining sectors share no angle: one on the border belongs to the sector that ends there.
    // The tolerance lies between 5e-6 and 2e-5 and widens the end, while just after the start it
    // still excludes (1.000005). A sector may run through zero: from 6.0 to 0.5 it holds 6.1 and
    // 0.1 but not 3.0. Whole turns on the angle are ignored.
    struct Case {
        double angle, start, end;
        bool inside;
    } cases[] = {
        {1.0, 1.0, 2.0, false},       {2.0, 1.0, 2.0, true},          {2.000005, 1.0, 2.0, true},
        {2.00002, 1.0, 2.0, false},   {1.000005, 1.0, 2.0, false},    {1.5, 1.0, 2.0, true},
        {0.1, 6.0, 0.5, true},        {6.1, 6.0, 0.5, true},          {3.0, 6.0, 0.5, false},
        {-0.2, -0.5, 0.5, true},      {1.5 + 2 * pi, 1.0, 2.0, true}, {0.0, -pi / 2, pi / 2, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(v2uru_angle_in_sector(c.angle, c.start, c.end), c.inside)
            << c.angle << " in (" << c.start << ", " << c.end << "]";
    // With both components this small the direction counts as undefined and gives 0, where
    // std::atan2 would give 135 degrees. One component above the limit is enough for the ordinary
    // result, as the next check shows.
    EXPECT_EQ(v2uru_atan2(0.000009, -0.000009), 0.0);
    EXPECT_NEAR(v2uru_atan2(0.00002, -0.000009), std::atan2(0.00002, -0.000009), 1e-15);
    // The sweep runs counter-clockwise from the first ray to the second, so from the x axis to
    // straight down it is 270 degrees, not -90.
    EXPECT_NEAR(v2uru_sweep_angle({0, 0, 0}, {1, 0, 0}, {0, -1, 0}), 3 * pi / 2, 1e-12);
}

TEST(V2uru_measure_angles, TheAutomaticDirectionFollowsWhereThePositionStands)
{
    // The world's angle for the automatic direction is global state. It is set before the calls
    // that depend on it and put back to 0 at the end, so that later tests in the process do not
    // inherit 30 degrees.
    v2uru_set_angle_globals(0.0);
    // The middle between the points is (5, 5), and the case positions are placed around it. The
    // points lie at 45 degrees, so a position at 135 degrees stands square to them and gives the
    // aligned direction.
    const GDGVector q1(0, 0, 0), q2(10, 10, 0);
    struct Case {
        GDGVector at;
        double expected;
        bool aligned;
    } cases[] = {
        {{20, 5, 0}, pi / 2, false},                          // beside: vertical
        {{5, 20, 0}, 0.0, false},                             // above: horizontal
        {{5 - 10 * std::cos(pi / 4), 5 + 10 * std::sin(pi / 4), 0}, pi / 4, true},  // at 135 degrees: aligned
    };
    for (const Case& c : cases) {
        bool automatic = false;
        const double a = v2uru_measure_auto_direction(c.at, q1, q2, &automatic);
        EXPECT_NEAR(a, c.expected, 1e-12) << c.at.x << "," << c.at.y;
        EXPECT_EQ(automatic, c.aligned);
    }
    // In a world turned by 30 degrees the axes turn along.
    v2uru_set_angle_globals(30 * deg);
    bool automatic = false;
    const GDGVector far_right(20 * std::cos(30 * deg), 20 * std::sin(30 * deg), 0);
    // The position lies along the turned x axis, so the dimension runs along the turned vertical.
    // That is 120 degrees; the function returns the opposite sense of the same line, 300.
    EXPECT_NEAR(v2uru_measure_auto_direction(far_right, {-1, 0, 0}, {1, 0, 0}, &automatic), 300 * deg, 1e-12);
    v2uru_set_angle_globals(0.0);
}

TEST_F(V2uru_measure_geometry, ADistanceIsMeasuredAlongItsDirectionAtThePositionsDistance)
{
    // A positive distance puts the line to the right of the direction from the first point to the
    // second, so 5 lies below a line drawn to the right and -5 above it. In the scaled world
    // line_dist is the distance times the scale: 5 * 2 = 10. Two points on a horizontal line
    // measured vertically give 0.
    struct Case {
        const char* name;
        world_2d_rec world;
        char mode;
        double a;
        posmeas_rec position;
        double norm, direction, line_dist;
    } cases[] = {
        {"aligned, below", plain, 'p', 0, at_distance(5), 10, 0, 5},
        {"aligned, above", plain, 'p', 0, at_distance(-5), 10, 0, -5},
        {"fixed vertical", plain, 'v', pi / 2, at_distance(3), 0, pi / 2, 3},
        {"automatic 30 degrees: aligned", plain, 'a', 0, at_distance(5, true, 30 * deg), 10, 0, 5},
        {"automatic 90 degrees: vertical", plain, 'a', 0, at_distance(5, true, 90 * deg), 0, pi / 2, 5},
        {"scaled world", make_world(0, 2), 'p', 0, at_distance(5), 10, 0, 10},
        {"rotated world, fixed along its x", make_world(30 * deg, 1), 'v', 0, at_distance(4), 10 * std::cos(30 * deg),
         30 * deg, 5 - 4},
    };
    for (Case& c : cases) {
        measure_rec m = of_kind(measure_kind::plc1plc2, c.mode, c.a);
        ASSERT_TRUE(v2uru_build_plc1plc2_measure(true, {0, 0, 0}, {10, 0, 0}, nullptr, nullptr, c.position, m,
                                                 c.world))
            << c.name;
        EXPECT_NEAR(m.norm, c.norm, 1e-9) << c.name;
        // A zero distance is compared by its value alone; its direction is left out.
        if (m.norm > 0) {
            EXPECT_NEAR(angle_diff(m.a, c.direction), 0.0, 1e-9) << c.name;
        }
        // The dimension line runs from p4 to p5, so its length has to equal the value shown.
        EXPECT_NEAR(m.norm, std::hypot(m.p5.x - m.p4.x, m.p5.y - m.p4.y), 1e-9) << c.name;
        // The rotated case is recognised by its name, so renaming it would change what is checked.
        // The place of a line in a rotated world is checked after the loop through p4.
        if (std::string(c.name).rfind("rotated", 0) != 0) {
            EXPECT_NEAR(m.line_dist, c.line_dist, 1e-9) << c.name;
        }
        EXPECT_EQ(m.witness1.npoints, 2) << c.name;
    }
    // Reference angle: relative to the world unless oblique.
    measure_rec m = of_kind(measure_kind::plc1plc2, 'v', 0.0);
    v2uru_build_plc1plc2_measure(true, {0, 0, 0}, {10, 0, 0}, nullptr, nullptr, at_distance(4),
                                 m, make_world(30 * deg, 1));
    // The direction equals the world's own x axis, so relative to the world the angle is 0. p4 is
    // the first point moved by 4 square to 30 degrees, to the right: (2, -3.46).
    EXPECT_NEAR(m.ref_angle, 0.0, 1e-12);
    EXPECT_NEAR(m.p4.x, 4 * std::sin(30 * deg), 1e-9);
    EXPECT_NEAR(m.p4.y, -4 * std::cos(30 * deg), 1e-9);
    measure_rec aligned = of_kind(measure_kind::plc1plc2, 'p');
    // Points at 45 degrees in an unturned world make the dimension oblique, so the reference angle
    // stays unset.
    v2uru_build_plc1plc2_measure(true, {0, 0, 0}, {10, 10, 0}, nullptr, nullptr, at_distance(4), aligned, plain);
    EXPECT_TRUE(aligned.oblique);
    EXPECT_EQ(aligned.ref_angle, measure_rec::unset_angle);
}

TEST_F(V2uru_measure_geometry, CoincidentPointsTakeTheWorldsDirection)
{
    // Two equal points have no direction between them, so the modes that would take it from the
    // points fall back to the world's angle, here 20 degrees. Mode 'v' is not among them, since it
    // brings its own direction.
    for (char mode : {'a', 'p'}) {
        measure_rec m = of_kind(measure_kind::plc1plc2, mode);
        const world_2d_rec w = make_world(20 * deg, 1);
        v2uru_build_plc1plc2_measure(true, {3, 3, 0}, {3, 3, 0}, nullptr, nullptr, at_distance(2), m, w);
        EXPECT_NEAR(m.a, 20 * deg, 1e-12) << mode;
        EXPECT_EQ(m.norm, 0.0);
    }
}

TEST_F(V2uru_measure_geometry, APointOfAnotherWorldIsCarriedIntoTheMeasuresWorld)
{
    const world_2d_rec other = make_world(0, 2, {0, 0, 0});  // a view unit is half a unit there
    measure_rec m = of_kind(measure_kind::plc1plc2, 'p');
    // Each point comes with its own world. The second, (10, 0) at scale 2, arrives at (20, 0), so
    // the value is 20; the distance 3 belongs to the measure's world and is not scaled.
    ASSERT_TRUE(v2uru_build_plc1plc2_measure(true, {0, 0, 0}, {10, 0, 0}, &plain, &other, at_distance(3), m, plain));
    EXPECT_NEAR(m.norm, 20.0, 1e-9);
    EXPECT_NEAR(m.line_dist, 3.0, 1e-9);
}

TEST_F(V2uru_measure_geometry, RadiusDiameterAndArcPlaceTheirEnds)
{
    // Radius: the distance is an angle in degrees with its side.
    struct Radius {
        // The size of the distance is the angle in degrees and its sign the side: -30 and 30 both
        // turn to 30 degrees, with line_dist 0.1 inside or outside the radius of 10. Zero counts
        // as inside.
        double distance, angle, line_dist;
    } radii[] = {{-30, 30, 9.9}, {30, 30, 10.1}, {0, 0, 9.9}};
    for (const Radius& r : radii) {
        measure_rec m = of_kind(measure_kind::radiusofsect);
        ASSERT_TRUE(v2uru_build_radius_measure(true, arc_of(1, 1, 10, 0, 2 * pi), at_distance(r.distance), m, plain,
                                               true));
        EXPECT_NEAR(m.a, r.angle * deg, 1e-12) << r.distance;
        EXPECT_NEAR(m.line_dist, r.line_dist, 1e-12) << r.distance;
        // On either side the line starts on the circle and runs outwards for one more radius; the
        // centre is (1, 1).
        EXPECT_POINT(m.p4, 1 + 10 * std::cos(m.a), 1 + 10 * std::sin(m.a));
        EXPECT_POINT(m.p5, 1 + 20 * std::cos(m.a), 1 + 20 * std::sin(m.a));
        EXPECT_EQ(m.norm, 10.0);
    }
    // Diameter: a position beyond the circle along the diameter still spans it.
    measure_rec d = of_kind(measure_kind::diamofcircle, 'v', 0.0);
    // The position is 25 beyond the circle. The ends still lie on the circle, and the builder sets
    // the sign in the record itself.
    ASSERT_TRUE(v2uru_build_diameter_measure(true, arc_of(0, 0, 5, 0, 2 * pi), at_point(30, 0), d, plain));
    EXPECT_POINT(d.p4, -5, 0);
    EXPECT_POINT(d.p5, 5, 0);
    EXPECT_NEAR(d.norm, 10, 1e-12);
    EXPECT_EQ(d.control.meassymbol, 1u);  // the diameter sign
    // Arc length: below 90 degrees outside the arc the ends move off the chord.
    for (double sweep : {60.0, 90.0}) {
        measure_rec a = of_kind(measure_kind::arclength);
        ASSERT_TRUE(v2uru_build_arc_measure(true, arc_of(0, 0, 10, 0, sweep * deg), at_distance(5), a, plain, true));
        // The value is the length along the measured arc, sweep times radius: 60 degrees at radius
        // 10 gives about 10.47. The dimension arc lies 5 further out, at radius 15.
        EXPECT_NEAR(a.norm, sweep * deg * 10, 1e-9);
        EXPECT_NEAR(a.radius, 15, 1e-9);
        if (sweep < 90) {
            // The direction square to the chord, pointing away from the centre. For 60 degrees the
            // chord from (10, 0) to (5, 8.66) runs at 120 degrees, so both ends move at 30 degrees
            // and p4 comes to about (14.33, 2.5).
            const double b = std::atan2(a.p2.y - a.p1.y, a.p2.x - a.p1.x) - pi / 2;
            EXPECT_POINT(a.p4, a.p1.x + 5 * std::cos(b), a.p1.y + 5 * std::sin(b));
        } else {
            // From 90 degrees on the ends move straight away from the centre: 10 + 5 = 15 on each
            // axis.
            EXPECT_POINT(a.p4, 15, 0);
            EXPECT_POINT(a.p5, 0, 15);
        }
        EXPECT_EQ(a.witness1.npoints, 3);
    }
}

TEST_F(V2uru_measure_geometry, AnglesBetweenLinesAndThroughPoints)
{
    // The four angles of two lines crossing at 60 degrees: the rays' flags
    // choose one, whichever line comes first; the dimension turns
    // counter-clockwise from its first ray (p4) about the crossing.
    struct Rays {
        // A true flag takes the ray towards the line's second point, a false one the ray towards
        // its first. With f1 false and f2 true the rays stand at 180 and 60 degrees, which gives
        // 120 degrees around a bisector of 120.
        bool f1, f2;
        double norm, bisector;
    } rays[] = {{true, true, 60 * deg, 30 * deg},
                {false, true, 120 * deg, 120 * deg},
                {false, false, 60 * deg, 210 * deg},
                {true, false, 120 * deg, 300 * deg}};
    // Both lines run through (0, 0), the second at 60 degrees, so the crossing is the vertex
    // expected in p3.
    const GDGLine l1({-5, 0, 0}, {5, 0, 0}), l2({-2.5, -2.5 * std::sqrt(3.0), 0}, {2.5, 2.5 * std::sqrt(3.0), 0});
    for (const Rays& r : rays)
        for (const bool swapped : {false, true}) {
            measure_rec m = of_kind(measure_kind::angle2lines);
            // Lines and flags are swapped together, so each flag stays with its line and the same
            // angle has to come out.
            ASSERT_TRUE(swapped ? v2uru_build_angle2lines_measure(true, l2, l1, nullptr, r.f2, r.f1, at_distance(3), m,
                                                                  plain, true)
                                : v2uru_build_angle2lines_measure(true, l1, l2, nullptr, r.f1, r.f2, at_distance(3), m,
                                                                  plain, true));
            const std::string which = std::to_string(r.f1) + std::to_string(r.f2) + (swapped ? " l2 first" : "");
            EXPECT_POINT(m.p3, 0, 0);
            EXPECT_NEAR(m.norm, r.norm, 1e-12) << which;
            EXPECT_NEAR(v2uru_reduce_angle(m.a), r.bisector, 1e-12) << which;
            EXPECT_NEAR(m.radius, 3, 1e-12);
            // Half the angle back from the bisector is the first ray: 120 - 60 = 60 degrees in the
            // second case, and the same forward gives 180.
            const double first = r.bisector - r.norm / 2;
            EXPECT_POINT(m.p4, 3 * std::cos(first), 3 * std::sin(first));
            const double second = r.bisector + r.norm / 2;
            EXPECT_POINT(m.p5, 3 * std::cos(second), 3 * std::sin(second));
        }
    measure_rec p = of_kind(measure_kind::angle2lines);
    EXPECT_FALSE(v2uru_build_angle2lines_measure(true, l1, GDGLine({-5, 2, 0}, {5, 2, 0}), nullptr, true, true,
                                                 at_distance(3), p, plain, true));
    // A line measured against itself is also parallel, but it gets its own message, so that check
    // has to win over the one for parallel lines.
    EXPECT_FALSE(v2uru_build_angle2lines_measure(true, l1, l1, nullptr, true, true, at_distance(3), p, plain, true));
    EXPECT_EQ(reported(), (std::vector<std::string>{"5 These lines are parallel", "5 These two lines are the same"}));

    reported().clear();
    measure_rec t = of_kind(measure_kind::angle3points);
    ASSERT_TRUE(v2uru_build_angle3points_measure(true, {1, 1, 0}, {11, 1, 0}, {1, 3, 0}, nullptr, nullptr,
                                                 at_distance(4), t, plain, true));
    // The distance is the radius about the vertex (1, 1), so the ends lie 4 from it on each ray:
    // (5, 1) and (1, 5).
    EXPECT_NEAR(t.norm, pi / 2, 1e-12);
    EXPECT_POINT(t.p4, 5, 1);
    EXPECT_POINT(t.p5, 1, 5);
    EXPECT_NEAR(t.a, pi / 4, 1e-12);
    EXPECT_EQ(t.witness1.npoints, 2);
    EXPECT_POINT(t.witness1.points[1], 11, 1);  // the ray point lies beyond the arc
    EXPECT_POINT(t.witness2.points[1], 1, 5);   // the arc lies beyond the ray point
    // A ray point on the vertex gives no angle: refused, the record untouched.
    measure_rec v = of_kind(measure_kind::angle3points);
    // A marker value: if the builder wrote to the record before it refused, the 7 would be gone.
    v.norm = 7;
    EXPECT_FALSE(v2uru_build_angle3points_measure(true, {1, 1, 0}, {1, 1, 0}, {1, 6, 0}, nullptr, nullptr,
                                                  at_distance(4), v, plain, true));
    EXPECT_EQ(v.norm, 7);
    EXPECT_EQ(reported(), std::vector<std::string>{"21 2 Points are the same"});
}

TEST_F(V2uru_measure_geometry, PairsOfPointsLinesAndCircles)
{
    // Shows which points a pair is measured between. Towards a line the value is taken square to
    // it, even beyond its end: from (20, 5) it is 5, while the point on the line stops at the end
    // (10, 0). Parallel lines are measured between their middles. A point in a circle's centre
    // gives no direction to a far side, so both points fall on the centre with the value 0.
    struct Case {
        const char* name;
        V2uru_measure_element e1, e2;
        // The side of a circle: 0 near edge, 1 centre, 2 far edge. With two circles the ones digit
        // belongs to the first and the tens digit to the second, so 21 is the centre of the first
        // and the far edge of the second. With one circle the code stands for it in either place
        // of the pair.
        int sel;
        double norm;
        GDGVector p1, p2;
    } cases[] = {
        {"point on the line", point(3, 0), line(0, 0, 10, 0), 0, 0, {3, 0, 0}, {3, 0, 0}},
        {"point beyond the line's end", point(20, 5), line(0, 0, 10, 0), 0, 5, {20, 5, 0}, {10, 0, 0}},
        {"line to point", line(0, 0, 10, 0), point(4, 6), 0, 6, {4, 0, 0}, {4, 6, 0}},
        {"parallel lines", line(0, 0, 10, 0), line(0, 4, 10, 4), 0, 4, {5, 0, 0}, {5, 4, 0}},
        {"point to circle near", point(0, 0), circle(20, 0, 5), 0, 15, {0, 0, 0}, {15, 0, 0}},
        {"point to circle centre", point(0, 0), circle(20, 0, 5), 1, 20, {0, 0, 0}, {20, 0, 0}},
        {"point to circle far", point(0, 0), circle(20, 0, 5), 2, 25, {0, 0, 0}, {25, 0, 0}},
        {"point in the centre", point(20, 0), circle(20, 0, 5), 2, 0, {20, 0, 0}, {20, 0, 0}},
        {"circle near to point", circle(0, 0, 5), point(20, 0), 0, 15, {5, 0, 0}, {20, 0, 0}},
        {"circle far to point", circle(0, 0, 5), point(20, 0), 2, 25, {-5, 0, 0}, {20, 0, 0}},
        {"circles 21: centre and far edge", circle(0, 0, 5), circle(20, 0, 3), 21, 23, {0, 0, 0}, {23, 0, 0}},
        {"circles 0: near edges", circle(0, 0, 5), circle(20, 0, 3), 0, 12, {5, 0, 0}, {17, 0, 0}},
        {"line to circle near", line(-5, 0, 5, 0), circle(0, 10, 2), 0, 8, {0, 0, 0}, {0, 8, 0}},
        {"line to circle beyond the segment", line(10, 0, 20, 0), circle(0, 10, 2), 0, 8, {10, 0, 0}, {0, 8, 0}},
        {"circle to line far", circle(0, 10, 2), line(-5, 0, 5, 0), 2, 12, {0, 12, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        measure_rec m = of_kind(measure_kind::plc1plc2, 'a');
        // `sel` matters for circles; the pairs without one pass 0.
        ASSERT_TRUE(v2uru_build_pair_measure(true, c.e1, c.e2, at_distance(-2), c.sel, m, plain)) << c.name;
        EXPECT_NEAR(m.norm, c.norm, 1e-9) << c.name;
        EXPECT_NEAR(m.p1.x, c.p1.x, 1e-9) << c.name;
        EXPECT_NEAR(m.p1.y, c.p1.y, 1e-9) << c.name;
        EXPECT_NEAR(m.p2.x, c.p2.x, 1e-9) << c.name;
        EXPECT_NEAR(m.p2.y, c.p2.y, 1e-9) << c.name;
    }
    EXPECT_TRUE(reported().empty());
    // The witness line at a point on the line ends in the point.
    measure_rec on = of_kind(measure_kind::plc1plc2, 'a');
    // The point lies on the line, so the value is 0, and the second witness line is expected to
    // stop at the point itself rather than somewhere else on the line.
    v2uru_build_point_line_measure(true, point(3, 0), line(0, 0, 10, 0), at_distance(2), on, plain);
    EXPECT_POINT(on.witness2.points[1], 3, 0);
}

// A witness line never runs along its own edge (a distance to a line is
// measured across it, so its witness line there runs along it): it is
// left out where the dimension line meets the edge and starts at the
// edge's end beyond it; the one at a point is unchanged.
TEST_F(V2uru_measure_geometry, AWitnessLineAlongAnEdgeStartsWhereTheEdgeEnds)
{
    // One point means the witness line is left out; `from` and `to` are then the same, and both
    // comparisons below look at that point.
    struct Witness {
        int npoints;
        GDGVector from, to;
    };
    // In the first case the middles lie at x = 5 and the distance -2 puts the dimension line at x
    // = 3, inside both edges. With 9 it stands at x = 14, so the witness lines start at the ends
    // at x = 10; the second edge is drawn backwards there, which must not matter. In the last case
    // the pair runs downwards, so the positive 3 goes left, from x = 4 to x = 1.
    struct Case {
        const char* name;
        V2uru_measure_element e1, e2;
        double at;
        Witness w1, w2;
    } cases[] = {
        {"parallel edges, the dimension line between their ends", line(0, 0, 10, 0), line(0, 4, 10, 4), -2,
         {1, {3, 0, 0}, {3, 0, 0}}, {1, {3, 4, 0}, {3, 4, 0}}},
        {"parallel edges, the dimension line beyond their right ends", line(0, 0, 10, 0), line(10, 4, 0, 4), 9,
         {2, {10, 0, 0}, {14, 0, 0}}, {2, {10, 4, 0}, {14, 4, 0}}},
        {"an edge and a point beyond its left end", line(0, 0, 10, 0), point(-5, 6), -2,
         {2, {0, 0, 0}, {-7, 0, 0}}, {2, {-5, 6, 0}, {-7, 6, 0}}},
        {"a point and an edge, the dimension line across it", point(4, 6), line(0, 0, 10, 0), 3,
         {2, {4, 6, 0}, {1, 6, 0}}, {1, {1, 0, 0}, {1, 0, 0}}},
    };
    for (const Case& c : cases) {
        measure_rec m = of_kind(measure_kind::plc1plc2, 'a');
        ASSERT_TRUE(v2uru_build_pair_measure(true, c.e1, c.e2, at_distance(c.at), 0, m, plain)) << c.name;
        for (const auto& [got, want] : {std::pair{&m.witness1, &c.w1}, std::pair{&m.witness2, &c.w2}}) {
            // Stops here on a difference, because the count is used as an index below.
            ASSERT_EQ(got->npoints, want->npoints) << c.name;
            EXPECT_POINT(got->points[0], want->from.x, want->from.y);
            EXPECT_POINT(got->points[got->npoints - 1], want->to.x, want->to.y);
        }
    }
}

TEST_F(V2uru_measure_geometry, PairsRefuseWhatTheyCannotMeasure)
{
    measure_rec m = of_kind(measure_kind::plc1plc2, 'a');
    EXPECT_FALSE(v2uru_build_pair_measure(true, line(0, 0, 10, 0), line(0, 0, 10, 5), at_distance(2), 0, m, plain));
    world_2d_rec skew = make_world(0, 1);
    // Different scales on x and y would make a length depend on its direction, so such a world is
    // refused.
    skew.scale_y = 2;
    EXPECT_FALSE(v2uru_build_pair_measure(true, point(0, 0, &skew), point(1, 1), at_distance(2), 0, m, plain));
    EXPECT_FALSE(v2uru_build_pair_measure(true, point(0, 0, &skew), line(0, 1, 1, 1), at_distance(2), 0, m, plain));
    // Three calls are refused but two messages arrive: the two calls with the skewed world leave
    // one between them.
    EXPECT_EQ(reported(), (std::vector<std::string>{"13 Lines not parallel",
                                                    "29 Not allowed because scalingfactors are different on x- and "
                                                    "y-axis"}));
    // Elements of another world: the points are carried into the measure's.
    const world_2d_rec shifted = make_world(0, 2, {10, 0, 0});
    measure_rec w = of_kind(measure_kind::plc1plc2, 'a');
    ASSERT_TRUE(v2uru_build_pair_measure(true, point(5, 0, &shifted), line(0, 5, 10, 5), at_distance(2), 0, w,
                                         plain));
    // The point (5, 0) at scale 2 gives 10, less the origin at 10 gives 0. The value 5 is then the
    // height of the line above it.
    EXPECT_POINT(w.p1, 0, 0);
    EXPECT_NEAR(w.norm, 5, 1e-9);
}

TEST_F(V2uru_measure_geometry, SideCodesComeFromWhereTheCirclesWerePicked)
{
    // The circles face each other along the x axis. A pick at (4, 0) on the first faces the second
    // and gives 0, one at the top gives 1 for the centre, and one at (-4, 0) gives 2. The code is
    // ten times the second circle's digit plus the first's.
    const auto c1 = circle(0, 0, 4), c2 = circle(20, 0, 4);
    struct Case {
        GDGVector pick1, pick2;
        int sel;
    } cases[] = {
        {{4, 0, 0}, {16, 0, 0}, 0}, {{0, 4, 0}, {20, 4, 0}, 11}, {{-4, 0, 0}, {24, 0, 0}, 22}, {{0, 4, 0}, {24, 0, 0}, 21},
    };
    for (const Case& c : cases)
        EXPECT_EQ(v2uru_circle_pick_sides(c1, c2, c.pick1, c.pick2), c.sel);
    // Without a circle there is no side to choose and the code is 0. With one circle its digit
    // stands alone, even where the other element is a point.
    EXPECT_EQ(v2uru_circle_pick_sides(point(0, 0), point(5, 5), {0, 0, 0}, {0, 0, 0}), 0);
    EXPECT_EQ(v2uru_circle_pick_sides(c1, point(20, 0), {-4, 0, 0}, {0, 0, 0}), 2);
}

TEST_F(V2uru_measure_geometry, ChainTerminatorsTurnShortAtFivePaperUnits)
{
    // The limit applies to the length on paper, that is the length times the scale: 2.5 at scale 2
    // is exactly 5 and still short, 3 at scale 2 is 6 and full. The limit itself belongs to the
    // short side.
    struct Case {
        double length, scale;
        uint32_t first;
    } cases[] = {{5.0, 1, control_rec::arrow_short_point}, {5.0001, 1, control_rec::arrow_auto_full},
                 {2.5, 2, control_rec::arrow_short_point}, {3, 2, control_rec::arrow_auto_full}};
    for (const Case& c : cases) {
        measure_rec m = of_kind(measure_kind::chain);
        // Both terminators start with a value that neither outcome has, so the test sees that the
        // function set them.
        m.control.first_arrow = m.control.second_arrow = control_rec::arrow_full;
        m.p4 = {0, 0, 0};
        m.p5 = {c.length, 0, 0};
        v2uru_measure_adjust_terminators(m, make_world(0, c.scale), true);
        EXPECT_EQ(m.control.first_arrow, c.first) << c.length << " at " << c.scale;
        EXPECT_EQ(m.control.second_arrow, c.first);
    }
}

TEST_F(V2uru_measure_geometry, WitnessLinesAreClippedAndBentWithinTheirLimits)
{
    // Each part starts from a fresh dimension whose witness lines run straight up from y = 0 to y
    // = 10, since clips and bends stay in the record.
    auto distance_measure = [&] {
        measure_rec m = of_kind(measure_kind::plc1plc2, 'p');
        v2uru_build_plc1plc2_measure(true, {0, 0, 0}, {10, 0, 0}, nullptr, nullptr, at_distance(-10), m, plain);
        return m;
    };
    measure_rec m = distance_measure();
    // The arguments after the record are the number of the witness line, the start of the gap and
    // its length: this one is open from 1 to 2, the next from 3 to 4.
    EXPECT_TRUE(v2uru_clip_witness_line(m, 1, 1, 1));
    EXPECT_TRUE(v2uru_clip_witness_line(m, 1, 3, 1));
    EXPECT_TRUE(v2uru_clip_witness_line(m, 1, 8, 2));  // ends at the end of the witness line
    // The gap itself would fit between the others; it is refused because three are the limit.
    EXPECT_FALSE(v2uru_clip_witness_line(m, 1, 5, 1));
    EXPECT_EQ(m.witness1.nclips, 3);
    // A clipped witness line can't be bent, and further down a bent one can't be clipped: the two
    // exclude each other on the same line.
    EXPECT_FALSE(v2uru_bend_witness_line(m, 1, 2, pi / 2, 1));
    // The gap would run from 9 to 11, past the end at 10. The next call is refused with the same
    // message because there is no third witness line.
    EXPECT_FALSE(v2uru_clip_witness_line(m, 2, 9, 2));
    EXPECT_FALSE(v2uru_clip_witness_line(m, 3, 1, 1));
    EXPECT_EQ(reported(), (std::vector<std::string>{
                              "17 No more manipulators possible", "15 It's not possible to bend a clipped witness line",
                              "8 It's not possible to clip witness line with specified parameters",
                              "8 It's not possible to clip witness line with specified parameters"}));

    reported().clear();
    measure_rec b = distance_measure();
    // Bends the second witness line into a crank: up 4 from (10, 0), then 3 to the left at a right
    // angle, then up again to the old height of 10. That makes four points instead of two.
    ASSERT_TRUE(v2uru_bend_witness_line(b, 2, 4, pi / 2, 3));
    ASSERT_EQ(b.witness2.npoints, 4);
    EXPECT_POINT(b.witness2.points[1], 10, 4);
    EXPECT_POINT(b.witness2.points[2], 7, 4);
    EXPECT_POINT(b.witness2.points[3], 7, 10);
    EXPECT_POINT(b.p5, 7, 10);  // the dimension line ends at the moved end
    EXPECT_FALSE(v2uru_bend_witness_line(b, 2, 4, pi / 2, 3));
    EXPECT_FALSE(v2uru_clip_witness_line(b, 2, 1, 1));
    // Turned: len1 = len2 = 0 makes the witness line run at the angle.
    measure_rec t = distance_measure();
    ASSERT_TRUE(v2uru_bend_witness_line(t, 1, 0, 100 * deg, 0));
    EXPECT_NEAR(std::atan2(t.p4.y - t.p1.y, t.p4.x - t.p1.x), 100 * deg, 1e-12);
    // The end slides along the height of the dimension line: p4 stays at y = 10 and moves left to
    // about x = -1.76.
    EXPECT_NEAR(t.p4.y, 10, 1e-12);
    // Radius: no bend; arc length: neither.
    measure_rec r = of_kind(measure_kind::radiusofsect);
    v2uru_build_radius_measure(true, arc_of(0, 0, 5, 0, 2 * pi), at_distance(10), r, plain, true);
    EXPECT_FALSE(v2uru_bend_witness_line(r, 1, 1, 0, 1));
    EXPECT_TRUE(v2uru_clip_witness_line(r, 2, 1, 1));
    EXPECT_EQ(r.witness1.nclips, 1);
    measure_rec a = of_kind(measure_kind::arclength);
    // The record was not built, so the refusal depends on its kind alone.
    EXPECT_FALSE(v2uru_clip_witness_line(a, 1, 1, 1));
    EXPECT_EQ(reported(),
              (std::vector<std::string>{"7 Witness line is already bent",
                                        "16 It's not possible to clip a bent witness line",
                                        "21 This action is not yet implemented for 'measure_radius'",
                                        "18 It's not possible to bend or clip this measure type"}));
    // An angle measure: a crank beyond the dimension arc is refused.
    reported().clear();
    // The dimension arc has radius 5 about (0, 0), and both ray points lie 10 from there, beyond
    // it.
    measure_rec g = of_kind(measure_kind::angle3points);
    v2uru_build_angle3points_measure(true, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}, nullptr, nullptr, at_distance(5), g,
                                     plain, true);
    EXPECT_FALSE(v2uru_bend_witness_line(g, 1, 4, pi / 2, 5));
    EXPECT_TRUE(v2uru_bend_witness_line(g, 1, 2, pi / 2, 1));
    // An accepted bend moves p4, so the radius has to follow it, and p5 is brought to the new
    // radius too. Otherwise the two ends would no longer lie on one arc.
    EXPECT_NEAR(g.radius, std::hypot(g.p4.x, g.p4.y), 1e-12);
    EXPECT_NEAR(std::hypot(g.p5.x, g.p5.y), g.radius, 1e-12);
    EXPECT_EQ(reported(), std::vector<std::string>{"6 It's not possible to bend witness line with specified "
                                                   "parameters"});
}

}  // namespace
