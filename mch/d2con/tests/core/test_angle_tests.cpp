// Sector, angle-sum and picked-side tests on plain vectors and lines.

#include "d2con_core/s_angle_tests.h"

#include "d2con_values/v_line_rec.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_vector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

GDGVector v(double x, double y) { return GDGVector{x, y, 0.0}; }

TEST(D2conAngleTests, DirectionInSector)
{
    const struct {
        GDGVector p, q, r;
        bool inside;
    } cases[] = {
        {v(1, 1), v(1, 0), v(0, 1), true},     // inside a quarter turn
        {v(-1, -1), v(1, 0), v(0, 1), false},  // opposite it
        {v(-1, -1), v(0, 1), v(1, 0), true},   // inside three quarters
        {v(1, 1), v(0, 1), v(1, 0), false},    // in their complement
        {v(5, 0), v(1, 0), v(0, 1), true},     // on the first bound
        {v(0, 3), v(1, 0), v(0, 1), true},     // on the second bound
        {v(-1, 0), v(1, 0), v(0, 1), false},   // against the first bound
        {v(0, 1), v(1, 0), v(-1, 0), true},    // inside a half turn
        {v(0, -1), v(1, 0), v(-1, 0), false},
    };
    const GDGVector o = v(2, 3);
    for (const auto& c : cases) {
        EXPECT_EQ(d2con_direction_in_sector(GDGVectorAdd(o, c.p), o, GDGVectorAdd(o, c.q), GDGVectorAdd(o, c.r)),
                  c.inside)
            << c.p.x << "," << c.p.y << " in " << c.q.x << "," << c.q.y << " -> " << c.r.x << "," << c.r.y;
    }
}

TEST(D2conAngleTests, CosSinArithmetic)
{
    const double h = std::sqrt(0.5);
    double c = 0.0;
    double s = 0.0;
    d2con_angle_sum_cos_sin(h, h, h, h, c, s);
    EXPECT_NEAR(c, 0.0, 1e-15);
    EXPECT_NEAR(s, 1.0, 1e-15);
    d2con_angle_sum_cos_sin(std::cos(0.3), std::sin(0.3), std::cos(-1.1), std::sin(-1.1), c, s);
    EXPECT_NEAR(c, std::cos(-0.8), 1e-15);
    EXPECT_NEAR(s, std::sin(-0.8), 1e-15);

    // From (2, 0) to (0, -3): a quarter turn clockwise.
    d2con_angle_between_cos_sin(2.0, 3.0, 2.0, 0.0, 0.0, -3.0, c, s);
    EXPECT_NEAR(c, 0.0, 1e-15);
    EXPECT_NEAR(s, -1.0, 1e-15);

    EXPECT_NEAR(d2con_vector_angle(v(1, 0), v(-1, 1)), 3.0 * GDG_PI / 4.0, 1e-12);
    EXPECT_NEAR(d2con_vector_angle(v(1, 0), v(-1, -1)), 3.0 * GDG_PI / 4.0, 1e-12);

    GDGVector out;
    d2con_vector_from_doubles(out, {1.5, -2.0, 7.0});
    EXPECT_EQ(out.x, 1.5);
    EXPECT_EQ(out.y, -2.0);
    EXPECT_EQ(out.z, 7.0);
}

TEST(D2conAngleTests, PickedSides)
{
    // The lines cross at (5, 0).
    D2con_line_rec l1;
    D2con_line_rec l2;
    l1.set_points_xy(0, 0, 10, 0);
    l2.set_points_xy(5, -4, 5, 4);
    const struct {
        GDGVector pick1, pick2;
        bool flag1, flag2;
    } cases[] = {
        {v(8, 1), v(4, 3), true, true},
        {v(2, 1), v(6, -2), false, false},
        {v(5, 0), v(5, 0), true, true},     // at the crossing itself
        {v(-20, 0), v(0, 30), false, true}, // beyond the ends: the ends count
    };
    for (const auto& c : cases) {
        bool f1 = false;
        bool f2 = false;
        EXPECT_TRUE(d2con_lines_pick_sides(l1, l2, c.pick1, c.pick2, f1, f2));
        EXPECT_EQ(f1, c.flag1) << c.pick1.x << "," << c.pick1.y;
        EXPECT_EQ(f2, c.flag2) << c.pick2.x << "," << c.pick2.y;
    }

    // The crossing outside the first segment: every pick on it projects
    // onto the segment, before the crossing.
    bool f1 = true;
    bool f2 = false;
    D2con_line_rec shorter;
    shorter.set_points_xy(0, 0, 3, 0);
    EXPECT_TRUE(d2con_lines_pick_sides(shorter, l2, v(40, 0), v(5, 1), f1, f2));
    EXPECT_FALSE(f1);
    EXPECT_TRUE(f2);

    f1 = f2 = false;
    D2con_line_rec parallel;
    parallel.set_points_xy(0, 2, 10, 2);
    EXPECT_FALSE(d2con_lines_pick_sides(l1, parallel, v(0, 0), v(0, 0), f1, f2));
    EXPECT_TRUE(f1);
    EXPECT_TRUE(f2);
}

}  // namespace
