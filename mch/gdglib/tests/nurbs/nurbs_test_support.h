#pragma once

// Shared fixtures of the NURBS tests: small curves whose shape is known.

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_object.h"
#include "gdglib/nurbs/gdg_nurbs.h"

#include <gtest/gtest.h>

#include <vector>

// Every test starts from 6 digits of length precision.
class NurbsTest : public ::testing::Test {
protected:
    void SetUp() override { gdg_set_precision(6); }
    void TearDown() override { gdg_set_precision(6); }
};

inline void expect_near(const GDGVector& p, const GDGVector& q, double eps = 1e-9)
{
    EXPECT_NEAR(p.x, q.x, eps);
    EXPECT_NEAR(p.y, q.y, eps);
    EXPECT_NEAR(p.z, q.z, eps);
}

inline GDGNurbs make_nurbs(int16_t degree, const std::vector<GDGVector>& points, const std::vector<double>& knots,
                           const std::vector<double>& weights = {})
{
    std::vector<double> w = weights;
    if (w.empty())
        w.assign(points.size(), 1.0);
    return GDGNurbs(degree, points, w, knots);
}

// An open cubic with knots (0, 4), (1, 1), (2, 4) over a wavy polygon.
inline GDGNurbs wavy_cubic()
{
    return make_nurbs(3, {{0, 0, 0}, {1, 2, 0}, {2, -1, 0}, {3, 2, 0}, {4, 0, 0}}, {0, 0, 0, 0, 1, 2, 2, 2, 2});
}

// A periodic cubic with four simple knots 1, 2, 3 and period 4.
inline GDGNurbs periodic_cubic()
{
    GDGNurbs c = make_nurbs(3, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}}, {4, 1, 2, 3});
    return c;
}

// The reference points of a curve at n + 1 evenly spaced parameters of [a, b].
inline std::vector<GDGVector> sample(const GDGNurbs& c, double a, double b, int n)
{
    std::vector<GDGVector> out;
    for (int i = 0; i <= n; ++i)
        out.push_back(gdg_nurbs_point_at(c, a + (b - a) * i / n));
    return out;
}
