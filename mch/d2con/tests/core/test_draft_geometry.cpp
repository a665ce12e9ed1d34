// The values that cursor positions stand for: fillet radii and chamfer legs
// at the corner of two lines, lengths measured from lines, positions on
// lines, circles and between points, and offsets in turned and scaled
// worlds.

#include "d2con_core/s_draft_geometry.h"

#include "d2con_values/s_world_2d_rec.h"

#include "gdglib/gdg_tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// Tolerance for results that are plain arithmetic on the inputs. The fillet radii and the circle
// proportions are compared with wider ones, 1e-4 and 1e-6.
constexpr double eps = 1e-9;

GDGLine line(double x1, double y1, double x2, double y2)
{
    return GDGLine(GDGVector(x1, y1, 0), GDGVector(x2, y2, 0));
}

GDGVector at(double x, double y)
{
    return GDGVector(x, y, 0);
}

// Builds a world record by hand with its own scale for each axis. update() runs last, once scales,
// angle and the rotated flag are all set; a field changed afterwards would not have passed through
// it. The flag is true for any angle other than exactly 0.
world_2d_rec world(double sx, double sy, double angle)
{
    world_2d_rec w;
    w.scale_x = sx;
    w.scale_y = sy;
    w.set_angle(angle);
    w.rotated = angle != 0.0;
    w.update();
    return w;
}

// Scale 1 and no turn, so model distances come out unchanged. The case tables keep its address, so
// it has to outlive them.
const world_2d_rec plain = world(1, 1, 0);

// Turns the success flag and the output argument into one value, so that a refusal cannot be
// mistaken for a radius of 0.
std::optional<double> fillet(const GDGLine& l1, const GDGLine& l2, bool f1, bool f2, const world_2d_rec& w,
                             const GDGVector& p)
{
    double r = 0;
    if (!d2con_draft_fillet_radius_at(l1, l2, f1, f2, w, p, &r))
        return std::nullopt;
    return r;
}

// With h as half the angle between the lines and D as the distance from the corner to the cursor's
// foot on the bisector, the tangent points lie r / tan h from the corner and their chord crosses
// the bisector at D = r * cos h / tan h. For h = 30 degrees and r = 2 that is 3.464 * 0.866 = 3,
// the sixty-degree case read backwards.
TEST(D2con_draft_geometry, TheFilletRadiusFollowsTheCursorsFootOnTheBisector)
{
    const GDGLine x_axis = line(0, 0, 10, 0);
    const GDGLine y_axis = line(0, 0, 0, 10);
    const GDGLine sixty = line(0, 0, 5, 5 * std::sqrt(3.0));
    const double d30 = 3.0;  // along the bisector of 0 and 60 degrees
    const world_2d_rec doubled = world(2, 2, 0);
    struct Case {
        const char* what;
        GDGLine l2;
        bool f1, f2;
        const world_2d_rec* w;
        GDGVector cursor;
        double radius;
    };
    // Only the foot counts: (5, 1) falls on (3, 3), so D = 3 * sqrt 2 and r = 6, just as for a
    // cursor at (3, 3). D has no sign, so (-2, -2) gives 4 and not -4. In the world of scale 2 the
    // model radius 6 is handed back as 3.
    const Case cases[] = {
        // Perpendicular lines, equal flags: h = pi/4, r = D * sqrt 2.
        {"on the bisector", y_axis, true, true, &plain, at(3, 3), 3 * std::sqrt(2.0) * std::sqrt(2.0)},
        {"off the bisector, its foot counts", y_axis, true, true, &plain, at(5, 1), 6.0},
        {"flags equal both false", y_axis, false, false, &plain, at(-2, -2), 4.0},
        // Different flags turn the quadrant: the bisector becomes e1 - e2.
        {"different flags", y_axis, true, false, &plain, at(3, -3), 6.0},
        // 60 degrees: the chord between the tangent points of r = 2 crosses
        // the bisector 3 from the corner.
        {"sixty degrees", sixty, true, true, &plain, at(d30 * std::cos(0.5236), d30 * std::sin(0.5236)), 2.0},
        {"a world of scale 2 halves the distance", y_axis, true, true, &doubled, at(3, 3), 3.0},
    };
    for (const Case& c : cases) {
        const auto r = fillet(x_axis, c.l2, c.f1, c.f2, *c.w, c.cursor);
        ASSERT_TRUE(r.has_value()) << c.what;
        // The sixty-degree cursor is placed with 0.5236, a rounded pi / 6, and the tolerance here
        // is wider than eps.
        EXPECT_NEAR(*r, c.radius, 1e-4) << c.what;
    }
    // Neither pair of lines has one definite corner, so the function has to return false instead
    // of a radius.
    EXPECT_FALSE(fillet(x_axis, line(0, 1, 10, 1), true, true, plain, at(3, 3)).has_value()) << "parallel";
    EXPECT_FALSE(fillet(x_axis, line(2, 0, 8, 0), true, true, plain, at(3, 3)).has_value()) << "coinciding";
}

// The first leg is fixed at 4 and the cursor decides the second. The same crossing point (0, 6) is
// expressed in the kind asked for: length 6, proportion 6 / 4 = 1.5, or the angle atan2(6, 4) at
// the end of the first leg.
TEST(D2con_draft_geometry, TheSecondChamferSizeIsWhereTheLineThroughTheCursorMeetsTheSecondLine)
{
    const GDGLine l1 = line(0, 0, 10, 0);
    const GDGLine l2 = line(0, 0, 0, 10);
    const GDGLine through = line(0, -10, 0, 10);
    using S = D2con_chamfer_style;
    using K = D2con_draft_kind;
    struct Case {
        const char* what;
        S style;
        GDGLine l2;
        GDGVector cursor;
        K kind;
        std::optional<double> value;
    };
    // First leg 4 from the corner: P = (4, 0); the line from P through
    // (2, 3) meets l2 at (0, 6).
    const Case cases[] = {
        {"leg", S::segment, l2, at(2, 3), K::length, 6.0},
        {"proportion", S::segment, l2, at(2, 3), K::proportion, 1.5},
        {"angle at the first leg's end", S::segment, l2, at(2, 3), K::angle, std::atan2(6.0, 4.0)},
        {"another kind", S::segment, l2, at(2, 3), K::other, std::nullopt},
        {"beyond the corner: no chamfer", S::segment, through, at(2, -3), K::length, std::nullopt},
        {"beyond the corner on the line: negative", S::on_line, through, at(2, -3), K::length, -6.0},
        {"off the second line", S::on_line, l2, at(2, -3), K::length, std::nullopt},
        {"the cursor on the first leg's end", S::segment, l2, at(4, 0), K::length, std::nullopt},
    };
    // An empty expected value means that the call must return false. The style matters beyond the
    // corner: the line from (4, 0) through (2, -3) meets x = 0 at y = -6, which a segment chamfer
    // refuses and on_line returns as -6, provided the second line reaches that far.
    for (const Case& c : cases) {
        double v = 0;
        const bool drafted = d2con_draft_chamfer_second_at(c.style, l1, c.l2, true, true, 4.0, c.cursor, c.kind, &v);
        ASSERT_EQ(drafted, c.value.has_value()) << c.what;
        if (drafted) {
            EXPECT_NEAR(v, *c.value, eps) << c.what;
        }
    }
    double v = 0;
    EXPECT_FALSE(d2con_draft_chamfer_second_at(S::segment, l1, line(0, 1, 5, 1), true, true, 4.0, at(2, 3),
                                               K::length, &v))
        << "parallel lines have no corner";
}

// The reverse task: the second size is given and the first leg is sought. With a second leg of 6
// the chamfer x / a + y / 6 = 1 through (2, 3) gives 2 / a = 1 / 2, so a = 4. For the angle, the
// cursor's height 3 divided by 6 / 4 is 2, and 2 + 2 is again 4.
TEST(D2con_draft_geometry, TheFirstChamferLegIsWhereTheChamferThroughTheCursorMeetsTheFirstLine)
{
    const GDGLine l1 = line(0, 0, 10, 0);
    const GDGLine l2 = line(0, 0, 0, 10);
    using K = D2con_draft_kind;
    struct Case {
        const char* what;
        bool f1, f2;
        K kind;
        double size;
        const world_2d_rec* w;
        GDGVector cursor;
        std::optional<double> leg;
    };
    const world_2d_rec doubled = world(2, 2, 0);
    // The chamfer from (4, 0) to (0, 4) passes (1, 3); from (4, 0) to (0, 6)
    // passes (2, 3).
    const Case cases[] = {
        {"equal legs", true, true, K::proportion, 1.0, &plain, at(1, 3), 4.0},
        {"in a world of scale 2", true, true, K::proportion, 1.0, &doubled, at(1, 3), 2.0},
        {"second leg 6", true, true, K::length, 6.0, &plain, at(2, 3), 4.0},
        {"angle, flags differing", true, false, K::angle, std::atan2(6.0, 4.0), &plain, at(2, 3), 4.0},
        {"another kind", true, true, K::other, 1.0, &plain, at(1, 3), std::nullopt},
        {"chamfer parallel to the first line", true, true, K::angle, 0.0, &plain, at(1, 3), std::nullopt},
    };
    for (const Case& c : cases) {
        double leg = -1;
        const bool drafted = d2con_draft_chamfer_first_at(l1, l2, c.f1, c.f2, c.kind, c.size, 0.0, *c.w, c.cursor, &leg);
        ASSERT_EQ(drafted, c.leg.has_value()) << c.what;
        if (drafted) {
            EXPECT_NEAR(leg, *c.leg, 1e-9) << c.what;
        }
    }
}

// A side flag is true when the foot of the pick lies from the corner in the line's own direction.
// The pick (1, -4) has its foot at (0, -4), against the direction of the second line, hence false.
// Without a corner both flags become true, even for the pick at x = -5; they are reset to false
// first so that this shows.
TEST(D2con_draft_geometry, CornerSidesComeFromThePicksFeet)
{
    bool f1 = false, f2 = false;
    d2con_draft_corner_sides(line(0, 0, 10, 0), line(0, 0, 0, 10), at(5, 1), at(1, -4), &f1, &f2);
    EXPECT_TRUE(f1);
    EXPECT_FALSE(f2);
    f1 = f2 = false;
    d2con_draft_corner_sides(line(0, 0, 10, 0), line(0, 1, 10, 1), at(5, 1), at(-5, 1), &f1, &f2);
    EXPECT_TRUE(f1 && f2) << "lines that do not cross";
}

// The two distances have opposite signs for the same side: a parallel counts positive on the right
// of the line, a perpendicular on the left. The reference end then scales the length: begin keeps
// it, middle doubles it because the line extends both ways, end negates it.
TEST(D2con_draft_geometry, LengthsFromLinesAndTheirReferenceEnd)
{
    using E = D2con_reference_end;
    const GDGLine l = line(0, 0, 10, 0);
    bool right = false;
    EXPECT_NEAR(d2con_draft_parallel_distance(l, plain, at(3, -2), &right), 2.0, eps);
    EXPECT_TRUE(right);
    EXPECT_NEAR(d2con_draft_parallel_distance(l, plain, at(3, 2), &right), -2.0, eps);
    EXPECT_FALSE(right);
    EXPECT_NEAR(d2con_draft_parallel_distance(l, world(2, 2, 0), at(3, -2), &right), 1.0, eps);

    struct Case {
        E end;
        double perpendicular, along_x, along_y;
    };
    // p = (1, 1), cursor (5, 4): 3 across the line, (4, 3) from p.
    const Case cases[] = {{E::begin, 3, 4, 3}, {E::middle, 6, 8, 6}, {E::end, -3, -4, -3}};
    for (const Case& c : cases) {
        EXPECT_NEAR(d2con_draft_perpendicular_length(at(1, 1), l, plain, at(5, 4), c.end), c.perpendicular, eps);
        EXPECT_NEAR(d2con_draft_length_along(at(4, 3), 0.0, c.end), c.along_x, eps);
        EXPECT_NEAR(d2con_draft_length_along(at(4, 3), GDG_PI / 2, c.end), c.along_y, eps);
    }
    EXPECT_NEAR(d2con_draft_perpendicular_length(at(1, 1), l, plain, at(5, -1), E::begin), -2.0, eps)
        << "on the right of the line";
    EXPECT_NEAR(d2con_draft_length_along(at(4, 3), GDG_PI, E::begin), -4.0, eps) << "against the direction";
}

// The return value says how many entries of t are filled. From (2, 0) the radius to the touching
// point makes an angle with cosine 1 / 2, so the points lie at 60 degrees either side, (0.5,
// 0.866) and (0.5, -0.866). Their order is fixed, since a selector may pick by index.
TEST(D2con_draft_geometry, TangentPointsFromInsideOnAndOutsideTheCircle)
{
    GDGVector t[2];
    EXPECT_EQ(d2con_draft_tangent_points(at(0, 0), 1.0, at(0.5, 0), t), 0);
    ASSERT_EQ(d2con_draft_tangent_points(at(0, 0), 1.0, at(1, 0), t), 1);
    EXPECT_TRUE(t[0] == at(1, 0));
    ASSERT_EQ(d2con_draft_tangent_points(at(0, 0), 1.0, at(2, 0), t), 2);
    EXPECT_TRUE(t[0] == at(0.5, std::sqrt(0.75))) << "the first on the left of centre to point";
    EXPECT_TRUE(t[1] == at(0.5, -std::sqrt(0.75)));
}

// Positions use the cursor's foot and are not clamped to the line: (-5, 0) on a line of length 10
// gives -0.5. A line too short to have a direction is refused, and so are two equal points, in
// which case the output keeps its old value, here 42.
TEST(D2con_draft_geometry, PositionsOnALineAndBetweenPoints)
{
    const GDGLine l = line(0, 0, 10, 0);
    double p = 0;
    struct Case {
        GDGVector cursor;
        bool from_end;
        double proportion;
    };
    for (const Case& c : {Case{at(2.5, 7), false, 0.25}, Case{at(2.5, 7), true, 0.75}, Case{at(-5, 0), false, -0.5}}) {
        ASSERT_TRUE(d2con_draft_line_proportion(l, c.cursor, c.from_end, &p));
        EXPECT_NEAR(p, c.proportion, eps);
    }
    EXPECT_FALSE(d2con_draft_line_proportion(line(0, 0, 0.000001, 0), at(1, 1), false, &p));

    EXPECT_NEAR(d2con_draft_length_on_line(l, plain, at(2, 1), at(7, -3), false), 5.0, eps);
    EXPECT_NEAR(d2con_draft_length_on_line(l, plain, at(2, 1), at(0, 0), false), -2.0, eps)
        << "the cursor before the reference point";
    EXPECT_NEAR(d2con_draft_length_on_line(l, plain, at(2, 1), at(0, 0), true), 2.0, eps);
    EXPECT_NEAR(d2con_draft_length_on_line(l, world(2, 2, 0), at(2, 1), at(7, -3), false), 2.5, eps);

    ASSERT_TRUE(d2con_draft_between(at(0, 0), at(4, 0), at(1, 5), &p));
    EXPECT_NEAR(p, 0.25, eps);
    ASSERT_TRUE(d2con_draft_between(at(1, 0), at(1, 4), at(7, 3), &p)) << "points sharing x";
    EXPECT_NEAR(p, 0.75, eps);
    p = 42;
    EXPECT_FALSE(d2con_draft_between(at(1, 2), at(1, 2), at(7, 3), &p));
    EXPECT_EQ(p, 42);
}

// The last argument of set is the sweep, and its sign gives the sense. The lower left point is 135
// degrees along the clockwise half circle, so the relative proportion is 135 / 180 = 0.75.
// Absolute counting goes anticlockwise from the other end and gives 45 / 180 = 0.25.
TEST(D2con_draft_geometry, PositionsOnCirclesAndArcs)
{
    GDGArc full;
    full.set(at(0, 0), 2.0, 0.0, 0.0, GDG_2PI);
    GDGArc upper;
    upper.set(at(0, 0), 2.0, 0.0, 0.0, GDG_PI);
    GDGArc clockwise;  // from angle 0 down to -pi
    clockwise.set(at(0, 0), 2.0, 0.0, 0.0, -GDG_PI);
    const GDGVector lower_left = at(-std::sqrt(2.0), -std::sqrt(2.0));
    struct Case {
        const char* what;
        const GDGArc* arc;
        bool absolute;
        double rotation;
        GDGVector cursor;
        double proportion;
    };
    const Case cases[] = {
        {"full circle from the x axis", &full, true, 0.0, at(0, 5), 0.25},
        {"full circle, half way", &full, true, 0.0, at(-5, 0), 0.5},
        {"full circle from a turned world's axis", &full, true, GDG_PI / 2, at(-5, 0), 0.25},
        {"arc from its start", &upper, true, 0.0, at(0, 3), 0.5},
        {"reversed arc, absolute: from its end", &clockwise, true, 0.0, lower_left, 0.25},
        {"reversed arc, relative: as it runs", &clockwise, false, 0.0, lower_left, 0.75},
    };
    for (const Case& c : cases) {
        double p = -1;
        ASSERT_TRUE(d2con_draft_circle_proportion(*c.arc, false, c.absolute, c.rotation, c.cursor, &p)) << c.what;
        EXPECT_NEAR(p, c.proportion, 1e-6) << c.what;
    }
    GDGArc dot;
    dot.set(at(0, 0), 0.000001, 0.0, 0.0, GDG_2PI);
    double p = 0;
    EXPECT_FALSE(d2con_draft_circle_proportion(dot, false, true, 0.0, at(1, 1), &p));
}

// The offset is turned back first and divided afterwards, because the scales belong to the world's
// own axes. Dividing (0, 8) first would use the y scale 4 and end at x = 2 instead of 4. Unequal
// scales are needed to notice a wrong order.
TEST(D2con_draft_geometry, OffsetsInTurnedAndScaledWorldsDivideEachAxisByItsOwnScale)
{
    // Turned by 90 degrees with the axis scales 2 and 4: 8 along the
    // world's x axis (the model's y) is 4 world units, 8 along its y axis 2.
    double x = 0, y = 0;
    d2con_draft_local_from_rotated(2, 4, GDG_PI / 2, 0, 8, &x, &y);
    EXPECT_NEAR(x, 4.0, eps);
    EXPECT_NEAR(y, 0.0, eps);
    d2con_draft_local_from_rotated(2, 4, GDG_PI / 2, -8, 0, &x, &y);
    EXPECT_NEAR(x, 0.0, eps);
    EXPECT_NEAR(y, 2.0, eps);
    // The same as the world's own conversion.
    const world_2d_rec w = world(2, 4, 0.3);
    double wx = 0, wy = 0;
    w.unscale_rotate_vector(1.5, -2.5, &wx, &wy);
    d2con_draft_local_from_rotated(2, 4, 0.3, 1.5, -2.5, &x, &y);
    EXPECT_NEAR(x, wx, eps);
    EXPECT_NEAR(y, wy, eps);

    const GDGVector r = d2con_draft_relative(world(1, 1, GDG_PI / 2), at(1, 1), at(1, 3));
    EXPECT_NEAR(r.x, 2.0, eps);
    EXPECT_NEAR(r.y, 0.0, eps);
    double along = 0, across = 0;
    // The step from (1, 1) to (4, 3) is (3, 2). Seen along 90 degrees, 2 of it runs forward and 3
    // to the right, and right counts negative.
    d2con_draft_frame(GDG_PI / 2, at(1, 1), at(4, 3), &along, &across);
    EXPECT_NEAR(along, 2.0, eps);
    EXPECT_NEAR(across, -3.0, eps);
}

}  // namespace
