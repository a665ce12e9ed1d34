#pragma once

// Shared helpers of the geometry library tests.

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_object.h"

#include <gtest/gtest.h>

// Every test starts from the static precision (6 digits); the normal
// operation setting (5) is set explicitly where a test needs it.
class GdgTest : public ::testing::Test {
protected:
    void SetUp() override { gdg_set_precision(6); }
    void TearDown() override { gdg_set_precision(6); }
};

inline void expect_point(const GDGVector& p, double x, double y, double z = 0.0, double eps = 1e-9)
{
    EXPECT_NEAR(p.x, x, eps);
    EXPECT_NEAR(p.y, y, eps);
    EXPECT_NEAR(p.z, z, eps);
}

inline GDGArc make_arc(GDGVector centre, double radius, double start, double sweep)
{
    return GDGArcSet(centre, GDGXAxis, GDGZAxis, radius, start, sweep);
}

inline GDGElliptic make_ellipse(GDGVector centre, double a, double b, double start, double sweep,
                                GDGVector x_axis = GDGXAxis)
{
    return GDGEllipticSet(centre, x_axis, GDGZAxis, a, b, start, sweep);
}

// A long randomised comparison run in parts, each a test of its own (and so
// a CTest entry of its own, run beside the others): the test's parameter is
// the part; part p of n checks the cases k with k % n == p. Every part draws
// all the cases from the seed, so that the cases are those of one run.
class GdgPartsTest : public GdgTest, public ::testing::WithParamInterface<int> {
protected:
    bool mine(int k, int parts) const { return k % parts == GetParam(); }
};
