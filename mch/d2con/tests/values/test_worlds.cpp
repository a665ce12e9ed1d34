// World records: conversions between intern and view coordinates, the
// angle and skew rules, worlds made from other worlds, and the guard of
// equal axis scales.

#include "rec_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Used in exact comparisons as well as near ones, so its digits must give the same double that the
// skew rule stores.
constexpr double half_pi = 1.5707963267948966;

// Receives the two results that the conversions hand back through pointers.
struct Xy {
    double x, y;
};
}  // namespace

TEST(D2con_worlds, ANewWorldConvertsEveryPointToItself)
{
    rec_register();
    D2con_world_rec w;
    Xy v{}, back{}, s{};
    w.intern_to_view_xy(3, 4, &v.x, &v.y);
    w.view_to_intern_xy(v.x, v.y, &back.x, &back.y);
    w.scale_rotate_vector(3, 4, &s.x, &s.y);
    EXPECT_EQ(v.x, 3);
    EXPECT_EQ(v.y, 4);
    EXPECT_EQ(back.x, 3);
    EXPECT_EQ(back.y, 4);
    EXPECT_EQ(s.x, 3);
    EXPECT_EQ(s.y, 4);
    EXPECT_TRUE(w.view_matrix == GDGMatrix::identity());
}

TEST(D2con_worlds, VectorsAreScaledAndRotatedOnlyInARotatedWorld)
{
    rec_register();
    D2con_world_rec w;
    w.scale_x = 2;
    // The angle is stored but the switch is still off, so (1, 0) is only scaled, to (2, 0).
    w.set_angle(half_pi);
    Xy s{}, u{};
    // Not yet rotated: the angle alone does not turn vectors.
    w.scale_rotate_vector(1, 0, &s.x, &s.y);
    EXPECT_EQ(s.x, 2);
    EXPECT_EQ(s.y, 0);
    w.rotated = true;
    // rotated was set directly as a field, so update() has to run before the next conversion. (1,
    // 0) is then scaled to (2, 0) and turned a quarter to (0, 2). The tolerance is needed because
    // the cosine of half_pi is not exactly 0 in doubles.
    w.update();
    w.scale_rotate_vector(1, 0, &s.x, &s.y);
    EXPECT_NEAR(s.x, 0, 1e-15);
    EXPECT_NEAR(s.y, 2, 1e-15);
    w.unscale_rotate_vector(0, 2, &u.x, &u.y);
    EXPECT_NEAR(u.x, 1, 1e-15);
    EXPECT_NEAR(u.y, 0, 1e-15);
    // An angle of 0 clears the rotation; another angle leaves the switch.
    w.set_angle(0.3);
    EXPECT_TRUE(w.rotated);
    w.set_angle(0);
    EXPECT_FALSE(w.rotated);
    // 2 * cos(0) = 2 without a call of update() here: set_angle refreshes the derived products
    // itself.
    EXPECT_EQ(w.scale_x_cos, 2);
}

TEST(D2con_worlds, ASkewOfThreeHalvesPiIsStoredAsHalfPiAndShearsTheView)
{
    rec_register();
    D2con_world_rec w;
    w.set_skew(4.71238898038469, 0);
    EXPECT_TRUE(w.skewed);
    EXPECT_EQ(w.skew_angle1, half_pi);
    EXPECT_EQ(w.skew_angle2, 0);
    Xy v{}, back{};
    // With this skew the whole x is added to y: x stays 2 and y becomes 1 + 2 = 3. The way back
    // subtracts it again.
    w.intern_to_view_xy(2, 1, &v.x, &v.y);
    EXPECT_EQ(v.x, 2);
    EXPECT_EQ(v.y, 3);
    w.view_to_intern_xy(v.x, v.y, &back.x, &back.y);
    EXPECT_EQ(back.x, 2);
    EXPECT_EQ(back.y, 1);
    w.set_skew(0, 0);
    // Zero angles do not clear the skew switch, unlike set_angle(0), which clears rotated.
    EXPECT_TRUE(w.skewed);
}

TEST(D2con_worlds, WorldsMadeFromABaseWorld)
{
    rec_register();
    D2con_world_rec base;
    base.set_origin_and_scale(GDGVector(1, 1, 0), 2);
    // A y point to the right of the x direction mirrors the world.
    D2con_world_rec three;
    // The x direction is (1, 0) and the y point lies at (0, -1) from the origin, on its right,
    // hence scale_y -1. In the next call the direction is (0, 1) and the y point lies at (-1, 0),
    // on its left, so the reused record returns to 1.
    three.from_three_points(base, GDGVector(1, 1, 0), GDGVector(2, 1, 0), GDGVector(1, 0, 0));
    EXPECT_EQ(three.scale_y, -1);
    EXPECT_TRUE(three.rotated);
    three.from_three_points(base, GDGVector(1, 1, 0), GDGVector(1, 2, 0), GDGVector(0, 1, 0));
    EXPECT_EQ(three.scale_y, 1);
    EXPECT_NEAR(three.a, half_pi, 1e-15);

    D2con_world_rec moved;
    moved.relative(base, 3, 4);
    EXPECT_TRUE(moved.origin == GDGVector(4, 5, 0));
    // The origin is (1, 1) + (3, 4) = (4, 5). The base shows it at 1 + 2 * 3 = 7 and 1 + 2 * 4 =
    // 9.
    EXPECT_TRUE(moved.view_position == GDGVector(7, 9, 0));
    Xy v{};
    moved.intern_to_view_xy(4, 5, &v.x, &v.y);
    EXPECT_EQ(v.x, 7);
    EXPECT_EQ(v.y, 9);

    D2con_world_rec at;
    at.at_point_with_scale(base, GDGVector(2, 1, 0), 5);
    EXPECT_EQ(at.scale, 5);
    // The position comes from the base's scale of 2, not from the new 5: 1 + 2 * (2 - 1) = 3.
    EXPECT_TRUE(at.view_position == GDGVector(3, 1, 0));
    EXPECT_NEAR(at.transfer_length(nullptr, 1.5), 1.5, 0);
}

TEST(D2con_worlds, DifferentAxisScalesAreRefusedWithMessage29)
{
    rec_register();
    D2con_world_rec w;
    // The sign does not count: 1 and -1 pass as equal scales, and nothing is printed.
    w.scale_y = -1;
    {
        Rec_capture printed;
        EXPECT_TRUE(w.check_equal_scales());
        EXPECT_EQ(printed.text, "");
    }
    w.scale_x = 1.5;
    Rec_capture printed;
    EXPECT_FALSE(w.check_equal_scales());
    EXPECT_NE(printed.text.find("Not allowed because scalingfactors are different on x- and y-axis"),
              std::string::npos)
        << printed.text;
}

TEST(D2con_worlds, WorldsCompareByOriginAngleAndAxisScalesOnly)
{
    rec_register();
    D2con_world_rec a, b;
    a.set_origin_and_scale(GDGVector(1, 2, 0), 1);
    // The scales 1 and 7 differ, yet the worlds are equal: scale is left out of the comparison,
    // while scale_x and scale_y take part.
    b.set_origin_and_scale(GDGVector(1, 2, 0), 7);
    EXPECT_TRUE(a == b);
    b.scale_y = -1;
    EXPECT_FALSE(a == b);
    // Undoes the mirroring so that the angle is the only difference left.
    b.scale_y = 1;
    b.set_angle(0.5);
    EXPECT_FALSE(a == b);
}

TEST(D2con_worlds, AMirroringMatrixTurnsTheAngleAndTheYAxis)
{
    rec_register();
    D2con_world_rec source, target;
    source.set_origin_and_scale(GDGVector(1, 0, 0), 1);
    const GDGMatrix mirror_y = GDGMatrixScaling(1, -1, 1);
    target.assign_transformed(source, mirror_y);
    EXPECT_EQ(target.scale_y, -1);
    // fmod removes whole turns, so an angle of 2 * M_PI passes like 0.
    EXPECT_NEAR(std::fmod(target.a, 2 * M_PI), 0.0, 1e-12);
    const GDGMatrix turn = GDGMatrixRotationZ(half_pi);
    // target is overwritten from the unchanged source, so the turn applies to the origin (1, 0, 0)
    // and takes it to (0, 1, 0).
    target.assign_transformed(source, turn);
    EXPECT_NEAR(target.a, half_pi, 1e-12);
    EXPECT_TRUE(target.origin == GDGVector(0, 1, 0));
}
