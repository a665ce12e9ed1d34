/*
 * Checks vector and matrix functions against values worked out by hand, and checks inverses by
 * multiplying back to the identity. Many inputs sit where a result switches: lengths near 1e-6,
 * null or opposite vectors, half turns and singular matrices. The two fixtures add no members to
 * GdgTest, and the tests build their own inputs, so they do not depend on one another's order.
 */
#include "gdg_test_support.h"

#include "gdglib/gdg_matrix_n.h"

#include <cmath>

namespace {

class VectorAlgebra : public GdgTest {};

TEST_F(VectorAlgebra, NullEqualAndParallelTests)
{
    expect_point(GDGVectorNormalize({3, 4, 0}), 0.6, 0.8);
    // Too short to have a direction: the result is the null vector, where a plain division by the
    // length would give (1, 0, 0).
    expect_point(GDGVectorNormalize({1e-16, 0, 0}), 0, 0);
    // The lengths here and in the next line are about 0.7e-6 and 1.4e-6, one on either side of the
    // limit.
    EXPECT_TRUE(GDGVectorIsNull({5e-7, 5e-7, 0}));
    EXPECT_FALSE(GDGVectorIsNull({1e-6, 1e-6, 0}));
    EXPECT_TRUE(GDGVector(1, 1, 0) == GDGVector(1.0000005, 1, 0));
    EXPECT_TRUE(GDGVectorParallel({1, 0, 0}, {-2, 0, 0}));
    EXPECT_FALSE(GDGVectorSameDirection({1, 0, 0}, {-2, 0, 0}));
    EXPECT_FALSE(GDGVectorParallel({0, 0, 0}, {1, 0, 0}));
}

TEST_F(VectorAlgebra, OrthogonalAnglesAndSectors)
{
    // With one zero component the other two swap places and one changes sign: (1, 2, 0) gives (-2,
    // 1, 0), dot product -2 + 2 = 0. The result is not normalized.
    expect_point(GDGVectorOrthogonal({1, 2, 0}), -2, 1, 0);
    expect_point(GDGVectorOrthogonal({1, 0, 2}), -2, 0, 1);
    expect_point(GDGVectorOrthogonal({0, 1, 2}), 0, -2, 1);
    EXPECT_DOUBLE_EQ(GDGVectorAngle({1, 0, 0}, {0, 1, 0}), GDG_PI / 2);
    EXPECT_EQ(GDGVectorAngle({1, 0, 0}, {-3, 0, 0}), GDG_PI);
    // A null vector has no angle to measure; a right angle is the agreed answer.
    EXPECT_EQ(GDGVectorAngle({0, 0, 0}, {1, 0, 0}), GDG_PI / 2);
    // Measured counter-clockwise about the axis, so -y lies 270 degrees from x, not 90.
    EXPECT_NEAR(GDGVectorAngleAround({1, 0, 0}, {0, -1, 0}, {0, 0, 1}), 3 * GDG_PI / 2, 1e-15);
    EXPECT_EQ(GDGVectorAngleAround({1, 0, 0}, {1, 0, 0}, {0, 0, 1}), 0.0);
    // The sector runs counter-clockwise from the first bound to the second; swapping the bounds
    // selects the other half plane, which excludes +y.
    EXPECT_TRUE(GDGVectorInSector({0, 1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(GDGVectorInSector({0, 1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, 1}));
    // (2, 3, 0) is 2 times the first vector plus 3 times the second; the factors come back in y
    // and z, with 1 in x.
    expect_point(GDGVectorDecompose({1, 0, 0}, {0, 1, 0}, {2, 3, 0}), 1, 2, 3);
}

TEST_F(VectorAlgebra, PolarAngleInTheXYPlane)
{
    struct Case {
        GDGVector v;
        double angle;
    } cases[] = {
        {{-1, 0, 0}, GDG_PI}, {{0, -1, 0}, 3 * GDG_PI / 2}, {{0.000001, 0.000001, 0}, 0.0}, {{1, 1, 0}, GDG_PI / 4},
        {{-1, -1, 0}, 5 * GDG_PI / 4}, {{0, 0, 0}, 0.0},
    };
    // Angles run upwards from 0, so -y gives 3/2 pi instead of -pi/2. The pair of 1e-6 components
    // counts as null here and gives 0, not pi/4, although GDGVectorIsNull rejects the same vector.
    for (const Case& c : cases)
        EXPECT_NEAR(GDGVectorAngleXY(c.v), c.angle, 1e-12) << c.v.x << "," << c.v.y;
}

TEST_F(VectorAlgebra, CleanVectorDropsOnlyComponentsBelowTheLimit)
{
    // A component of exactly 1e-6 in size is dropped too, whatever its sign; 2e-6 stays.
    GDGVector v{1e-6, -1e-6, 2e-6};
    gdg_clean_vector(v);
    expect_point(v, 0, 0, 2e-6, 0);
}

class Matrices : public GdgTest {};

TEST_F(Matrices, TransformInverseAndProjectiveRow)
{
    expect_point(GDGMatrixTransformPoint(GDGMatrixTranslation({1, 2, 3}), {1, 1, 1}), 2, 3, 4);
    expect_point(GDGMatrixTransformPoint(GDGMatrixRotationZ(GDG_PI / 2), {1, 0, 0}), 0, 1, 0, 1e-15);
    EXPECT_TRUE(GDGMatrixEqual(GDGMatrixInverse(GDGMatrixScaling(2, 4, 1)), GDGMatrixScaling(0.5, 0.25, 1), 15));
    // A singular matrix has no inverse and yields the zero matrix.
    EXPECT_TRUE(GDGMatrixEqual(GDGMatrixInverse(GDGMatrixScaling(1, 0, 1)), GDGZeroMatrix, 19));

    GDGMatrix projective = GDGIdentityMatrix;
    projective.m[3][2] = 1;
    projective.m[3][3] = -5;
    // The last row makes the divisor z - 5, which is 0 at z = 5, so the point has no finite image.
    const GDGVector far = GDGMatrixTransformPoint(projective, {0, 0, 5});
    EXPECT_EQ(far.x, GDGUndefinedPoint.x);

    // A general affine map times its inverse is the identity.
    const GDGMatrix m = GDGMatrixMultiply(GDGMatrixMultiply(GDGMatrixTranslation({3, -2, 7}), GDGMatrixRotationY(0.3)),
                                          GDGMatrixScaling(2, 3, 0.5));
    EXPECT_TRUE(GDGMatrixEqual(GDGMatrixMultiply(m, GDGMatrixInverse(m)), GDGIdentityMatrix, 12));
    // Only the scaling changes the volume: 2 * 3 * 0.5 = 3.
    EXPECT_NEAR(GDGMatrixDeterminant(m), 3.0, 1e-12);
    EXPECT_NEAR(GDGMatrixDeterminant3(m), 3.0, 1e-12);
    EXPECT_FALSE(gdg_matrix_is_mirroring(m));
    EXPECT_TRUE(gdg_matrix_is_mirroring(GDGMatrixScaling(-1, 1, 1)));
}

TEST_F(Matrices, DecomposeRecoversScaleMirrorAndRotation)
{
    struct Case {
        GDGMatrix m;
        double scale;
        bool mirrored;
        bool null_axis;
        double angle;
    } cases[] = {
        {GDGMatrixRotationZ(0.5), 1, false, false, 0.5},
        {GDGMatrixRotationZ(-0.5), 1, false, false, -0.5},
        {GDGMatrixRotationZ(GDG_PI), 1, false, false, GDG_PI},
        {GDGIdentityMatrix, 1, false, true, 0},
        {GDGMatrixScaling(-2, 2, 2), 2, true, true, 0},
    };
    // The sign of a turn goes into the angle while the axis stays +z, even for a half turn. The
    // mirrored case counts as a flip of x alone, which leaves no rotation and hence a null axis.
    for (const Case& c : cases) {
        GDGVector axis, translation;
        double angle, cos_term, sin_term, scale;
        bool mirrored;
        GDGMatrixDecompose(c.m, axis, angle, cos_term, sin_term, mirrored, translation, scale);
        EXPECT_NEAR(scale, c.scale, 1e-12);
        EXPECT_EQ(mirrored, c.mirrored);
        EXPECT_NEAR(angle, c.angle, 1e-12);
        if (c.null_axis)
            expect_point(axis, 0, 0, 0);
        else
            expect_point(axis, 0, 0, 1, 1e-12);
    }
}

TEST_F(Matrices, FrameToFrame)
{
    // Each frame is an origin followed by the points one unit along its axes, not by directions.
    // Here the map is a shift by (-1, -1, 0).
    const GDGMatrix m = GDGMatrixFrameToFrame({1, 1, 0}, {2, 1, 0}, {1, 2, 0}, {1, 1, 1}, {0, 0, 0}, {1, 0, 0},
                                              {0, 1, 0}, {0, 0, 1});
    expect_point(GDGMatrixTransformPoint(m, {1, 1, 0}), 0, 0, 0);
    expect_point(GDGMatrixTransformPoint(m, {2, 1, 0}), 1, 0, 0);
    expect_point(GDGMatrixTransformPoint(m, {1, 2, 5}), 0, 1, 5);
}

TEST_F(Matrices, SquareArrays)
{
    const double a[9] = {2, 0, 0, 0, 3, 0, 0, 0, 4};
    EXPECT_DOUBLE_EQ(gdg_matrix_determinant(a, 3), 24);

    const double b[9] = {4, 7, 2, 3, 6, 1, 2, 5, 3};
    double inv[9], product[9];
    gdg_matrix_inverse(inv, b, 3);
    gdg_matrix_multiply(product, b, inv, 3);
    const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    EXPECT_TRUE(gdg_matrix_equal(product, id, 3, 12));

    const double singular[4] = {1, 2, 2, 4};
    // Filled with nines so that the zeros expected below must have been written by the call.
    double z[4] = {9, 9, 9, 9};
    gdg_matrix_inverse(z, singular, 2);
    for (const double v : z)
        EXPECT_EQ(v, 0.0);

    double m[4] = {1, 2, 3, 4};
    gdg_matrix_row_swap(m, 0, 1, 2);
    EXPECT_EQ(m[0], 3);
    EXPECT_EQ(m[3], 2);
    // Column 0 gains 10 times column 1; after the row swap that is 3 + 10 * 4 = 43.
    gdg_matrix_column_add(m, 0, 1, 10, 2);
    EXPECT_EQ(m[0], 43);
}

TEST_F(Matrices, InertiaCountsRankAndPositiveSquares)
{
    // Signature of symmetric forms: diag(1, -2, 0), and a form with a zero diagonal.
    const double a[9] = {1, 0, 0, 0, -2, 0, 0, 0, 0};
    // This form is 2xy, the difference of two squares, so its rank is 2 with one positive square
    // although the diagonal offers no pivot.
    const double b[4] = {0, 1, 1, 0};
    const double c[9] = {2, 1, 0, 1, 2, 1, 0, 1, 2};
    struct Case {
        const double* m;
        int n, rank, positive;
    } cases[] = {{a, 3, 2, 1}, {b, 2, 2, 1}, {c, 3, 3, 3}};
    for (const Case& t : cases) {
        double out[9];
        int rank = -1, positive = -1;
        gdg_matrix_inertia(out, t.m, rank, positive, t.n);
        EXPECT_EQ(rank, t.rank);
        EXPECT_EQ(positive, t.positive);
    }
}

} // namespace
