// The 3D vector operations: their tolerances at the bounds, parallel
// directions, the intersections and distances, and the degenerate inputs
// that must neither divide by zero nor give a point that is not finite.

#include "basic_records/vector_3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Builds a vector in one short call, so that the cases below can be written as rows of
// coordinates.
vector_3d v(double x, double y, double z)
{
    return vector_3d_make(x, y, z);
}

bool finite(vector_3d a)
{
    return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z);
}

// Compares component by component. A component that is not a number fails too, since its
// difference is never within 1e-12. The failure is reported at these lines, not at the caller's.
void expect_near(vector_3d a, vector_3d b)
{
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
    EXPECT_NEAR(a.z, b.z, 1e-12);
}
}  // namespace

TEST(Vector_3d, TolerancesHoldAtTheirBounds)
{
    // The bound itself is outside the tolerance: a difference of 1e-10 is unequal, while 0.99e-10
    // still counts as equal.
    EXPECT_FALSE(vector_3d_equal(v(0, 0, 0), v(1e-10, 0, 0)));
    EXPECT_TRUE(vector_3d_equal(v(0, 0, 0), v(0.99e-10, 0, 0)));
    // A length below the tolerance becomes exactly zero, hence the exact comparison, while 2e-10
    // comes back unrounded.
    EXPECT_EQ(vector_3d_length(v(1e-11, 0, 0)), 0.0);
    EXPECT_EQ(vector_3d_length(v(2e-10, 0, 0)), 2e-10);
    EXPECT_EQ(vector_3d_length(v(3, 4, 0)), 5.0);
    // Normalizing follows the same rule as the length: 1e-11 gives the null vector instead of
    // being scaled up, 2e-10 gives a full unit vector.
    const vector_3d null = vector_3d_normalize(v(1e-11, 0, 0));
    EXPECT_EQ(null.x, 0.0);
    expect_near(vector_3d_normalize(v(2e-10, 0, 0)), v(1, 0, 0));
    expect_near(vector_3d_cross(v(1, 0, 0), v(0, 1, 0)), v(0, 0, 1));
    // The constant is the sine of the angle and not the angle in radians.
    EXPECT_EQ(vector_3d_angular_tolerance, std::sin(1e-5));
}

TEST(Vector_3d, ParallelTakesBothSensesAndTheAngularToleranceAndNeverANullVector)
{
    // The two slanted rows bracket the limit: 0.001 radians passes and 0.01 does not. The sine of
    // 0.001 is about 1e-3, far above vector_3d_angular_tolerance at about 1e-5, so that constant
    // is not a direct limit on the sine.
    const struct {
        vector_3d u, w;
        bool parallel;
    } cases[] = {
        {v(1, 0, 0), v(-1, 0, 0), true},
        {v(2, 0, 0), v(1, 0, 0), true},
        {v(1, 0, 0), v(0, 0, 0), false},
        {v(0, 0, 0), v(0, 0, 0), false},
        {v(1, 0, 0), v(std::cos(0.001), std::sin(0.001), 0), true},
        {v(1, 0, 0), v(std::cos(0.01), std::sin(0.01), 0), false},
        {v(1, 0, 0), v(0, 1, 0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vector_3d_parallel(c.u, c.w), c.parallel) << c.w.x << " " << c.w.y << " " << c.w.z;
}

TEST(Vector_3d, PointsLinesAndPlanesMeetWhereTheyShould)
{
    // Starts at a value that no case gives, so a result that was not written shows up.
    vector_3d out = v(9, 9, 9);
    // Takes the line's point and direction, then the plane's point and normal. From z = 5 with
    // step -2 the plane z = 1 is reached at parameter 2, which leaves x and y at 1 and 2.
    ASSERT_TRUE(vector_3d_intersect_line_plane(v(1, 2, 5), v(0, 0, -2), v(0, 0, 1), v(0, 0, 1), &out));
    expect_near(out, v(1, 2, 1));
    // Along the plane: false and the null vector.
    EXPECT_FALSE(vector_3d_intersect_line_plane(v(1, 2, 5), v(1, 0, 0), v(0, 0, 1), v(0, 0, 1), &out));
    expect_near(out, v(0, 0, 0));
    // The second line reaches y = 0 at parameter 0.5: -1 + 0.5 * 2 = 0, with x staying 3.
    ASSERT_TRUE(vector_3d_intersect_lines(v(0, 0, 0), v(1, 0, 0), v(3, -1, 0), v(0, 2, 0), &out));
    expect_near(out, v(3, 0, 0));
    // d1 along y only, and along z only: the other branches.
    ASSERT_TRUE(vector_3d_intersect_lines(v(0, 0, 0), v(0, 1, 0), v(-1, 4, 0), v(1, 0, 0), &out));
    expect_near(out, v(0, 4, 0));
    ASSERT_TRUE(vector_3d_intersect_lines(v(0, 0, 0), v(0, 0, 1), v(0, 0, 7), v(1, 1, 0), &out));
    expect_near(out, v(0, 0, 7));
    vector_3d point, direction;
    // The planes are z = 0 and x = 2. The direction is the first normal cross the second, (0,0,1)
    // x (1,0,0) = (0,1,0), so swapping the planes would turn its sign. The point's y may be
    // anything along the line and is left unchecked.
    ASSERT_TRUE(vector_3d_intersect_planes(v(0, 0, 0), v(0, 0, 1), v(2, 0, 0), v(1, 0, 0), &point, &direction));
    expect_near(direction, v(0, 1, 0));
    EXPECT_NEAR(point.x, 2, 1e-12);
    EXPECT_NEAR(point.z, 0, 1e-12);
    // Opposite normals of different length still mean parallel planes.
    EXPECT_FALSE(vector_3d_intersect_planes(v(0, 0, 0), v(0, 0, 1), v(0, 0, 3), v(0, 0, -2), &point, &direction));
    EXPECT_TRUE(vector_3d_point_in_plane(v(5, 5, 1), v(0, 0, 1), v(0, 0, 1)));
    EXPECT_TRUE(vector_3d_line_in_plane(v(5, 5, 1), v(1, 1, 0), v(0, 0, 1), v(0, 0, 1)));
    // A slope of 1e-15 is refused although it is far below the 1e-10 of the equality test, so
    // callers must pass a direction that is really perpendicular to the normal.
    EXPECT_FALSE(vector_3d_line_in_plane(v(5, 5, 1), v(1, 1, 1e-15), v(0, 0, 1), v(0, 0, 1)));
    EXPECT_TRUE(vector_3d_point_on_line(v(4, 0, 0), v(1, 0, 0), v(1, 0, 0)));
    // Here the line is given by two points, not by a point and a direction. The foot is (2,0,0),
    // and the perpendicular below is the point minus its foot, (0,3,0).
    expect_near(vector_3d_project_point_on_line(v(2, 3, 0), v(0, 0, 0), v(4, 0, 0)), v(2, 0, 0));
    expect_near(vector_3d_perpendicular_to_line(v(2, 3, 0), v(0, 0, 0), v(4, 0, 0)), v(0, 3, 0));
}

TEST(Vector_3d, LineDistancesAreFarForParallelLinesAndTheGivenPointsForTheSignedOne)
{
    // Skew lines one apart along z.
    EXPECT_NEAR(vector_3d_line_line_distance(v(0, 0, 0), v(1, 0, 0), v(0, 0, 1), v(0, 1, 0)), 1.0, 1e-12);
    // The sign depends on the orientation of the lines, so just the size is checked.
    EXPECT_NEAR(std::fabs(vector_3d_signed_line_distance(v(0, 0, 0), v(1, 0, 0), v(0, 0, 1), v(0, 1, 0))), 1.0,
                1e-12);
    EXPECT_NEAR(vector_3d_line_line_distance(v(0, 0, 0), v(1, 0, 0), v(2, -1, 0), v(0, 1, 0)), 0.0, 1e-12);
    EXPECT_EQ(vector_3d_line_line_distance(v(0, 0, 0), v(1, 0, 0), v(0, 5, 0), v(-2, 0, 0)), vector_3d_far);
    // For parallel lines the signed distance is the one between the two given points: (3,4,0)
    // gives 5, though the lines are 4 apart.
    EXPECT_EQ(vector_3d_signed_line_distance(v(0, 0, 0), v(1, 0, 0), v(3, 4, 0), v(1, 0, 0)), 5.0);
    // The segment from (0,0,1) to (2,0,1) across the y axis at x = 1 ...
    EXPECT_NEAR(vector_3d_segment_line_distance(v(0, 0, 1), v(2, 0, 1), v(1, 0, 0), v(1, 0, 0), v(0, 1, 0)), 1.0,
                1e-12);
    // ... and one that ends before it: the nearer end decides.
    EXPECT_NEAR(vector_3d_segment_line_distance(v(3, 0, 0), v(5, 0, 0), v(1, 0, 0), v(1, 0, 0), v(0, 1, 0)), 2.0,
                1e-12);
}

TEST(Vector_3d, DegenerateInputsNeverDivideByZero)
{
    // Two equal points make no line: the projection is that point.
    const vector_3d foot = vector_3d_project_point_on_line(v(1, 2, 3), v(5, 5, 5), v(5, 5, 5));
    EXPECT_TRUE(finite(foot));
    expect_near(foot, v(5, 5, 5));
    // The same equal points must not upset the perpendicular, which builds on such a foot.
    EXPECT_TRUE(finite(vector_3d_perpendicular_to_line(v(1, 2, 3), v(5, 5, 5), v(5, 5, 5))));
    // A null direction is parallel to nothing, so the parallel test lets
    // these through to the solution.
    vector_3d out = v(7, 7, 7);
    EXPECT_FALSE(vector_3d_intersect_lines(v(0, 0, 0), v(0, 0, 0), v(1, 1, 0), v(0, 1, 0), &out));
    EXPECT_FALSE(vector_3d_intersect_lines(v(0, 0, 0), v(1, 1, 0), v(1, 1, 0), v(0, 0, 0), &out));
    // Unlike the line and plane case, which clears its result, a failed intersection of two lines
    // leaves the caller's point as it was.
    expect_near(out, v(7, 7, 7));
    vector_3d point = v(7, 7, 7), direction = v(7, 7, 7);
    // The return value is left open here; what must hold is that a null normal leaves finite
    // numbers in both results.
    vector_3d_intersect_planes(v(0, 0, 0), v(0, 0, 0), v(1, 0, 0), v(1, 0, 0), &point, &direction);
    EXPECT_TRUE(finite(point));
    EXPECT_TRUE(finite(direction));
    // One null direction or null segment for each distance function. The values are not fixed,
    // just that they are finite.
    for (double d : {vector_3d_line_line_distance(v(0, 0, 0), v(0, 0, 0), v(1, 0, 0), v(0, 1, 0)),
                     vector_3d_signed_line_distance(v(0, 0, 0), v(1, 0, 0), v(1, 0, 0), v(0, 0, 0)),
                     vector_3d_segment_line_distance(v(0, 0, 0), v(0, 0, 0), v(0, 0, 0), v(1, 0, 0), v(0, 1, 0))})
        EXPECT_TRUE(std::isfinite(d)) << d;
}
