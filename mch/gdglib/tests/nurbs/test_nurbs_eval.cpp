// Evaluation: points, derivatives against finite differences, extrapolation,
// position codes, curvature, knot points and handles, subdivision.

#include "nurbs_test_support.h"

#include "nurbs/nurbs_internal.h"
#include "ops/gdg_ops.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

// A quarter circle of radius r about the origin as a rational quadratic.
GDGNurbs quarter_circle(double r)
{
    return make_nurbs(2, {{r, 0, 0}, {r, r, 0}, {0, r, 0}}, {0, 0, 0, 1, 1, 1}, {1, std::sqrt(0.5), 1});
}

// A rational cubic with an interior knot and uneven weights.
GDGNurbs rational_cubic()
{
    return make_nurbs(3, {{0, 0, 0}, {1, 2, 1}, {2, -1, 0}, {3, 2, -1}, {4, 0, 0}}, {0, 0, 0, 0, 0.7, 2, 2, 2, 2},
                      {1, 2, 0.5, 1.5, 1});
}

} // namespace

TEST_F(NurbsTest, DerivativesAgreeWithFiniteDifferences)
{
    const GDGNurbs c = rational_cubic();
    const double h = 1e-5;
    for (const double t : {0.1, 0.5, 0.9, 1.3, 1.95}) {
        GDGHomVector d[4];
        c.evaluate(t, d, true);
        GDGHomVector a[4], b[4];
        c.evaluate(t - h, a, true);
        c.evaluate(t + h, b, true);
        for (int r = 1; r <= 3; ++r) {
            const double fd_x = (b[r - 1].x - a[r - 1].x) / (2 * h);
            const double fd_y = (b[r - 1].y - a[r - 1].y) / (2 * h);
            const double fd_z = (b[r - 1].z - a[r - 1].z) / (2 * h);
            const double scale = 1e-4 * (1 + std::fabs(d[r].x) + std::fabs(d[r].y) + std::fabs(d[r].z));
            EXPECT_NEAR(d[r].x, fd_x, scale) << "t " << t << " order " << r;
            EXPECT_NEAR(d[r].y, fd_y, scale) << "t " << t << " order " << r;
            EXPECT_NEAR(d[r].z, fd_z, scale) << "t " << t << " order " << r;
        }
    }
    GDGVectorList list{};
    EXPECT_EQ(c.derivatives_at(0.5, list), GDG_EVAL_INSIDE);
    EXPECT_EQ(list.count, 4);
    GDGVectorListClear(list);
}

// A point asked for alone takes a shorter path than one asked for with its
// derivatives; both must give the same bits, on spans that wrap round a
// closed curve, on rational and high-degree curves, at knots and beyond
// either end.
TEST_F(NurbsTest, APointAloneIsThePointOfTheFullEvaluation)
{
    std::vector<GDGVector> wave;
    for (int i = 0; i < 12; ++i)
        wave.push_back({0.5 * i, std::sin(0.7 * i), 0.1 * i});
    const std::vector<std::pair<const char*, GDGNurbs>> curves = {
        {"rational cubic", rational_cubic()},
        {"quarter circle", quarter_circle(2)},
        {"periodic cubic", periodic_cubic()},
        {"degree 7 interpolant", GDGNurbs::GDGNurbs_interpolating(7, wave, GDG_END_BESSEL, GDG_END_BESSEL)},
        {"closed interpolant", GDGNurbs::GDGNurbs_interpolating(3, wave, GDG_END_PERIODIC, GDG_END_PERIODIC)},
    };
    for (const auto& [name, c] : curves) {
        const double T = c.get_end_parameter();
        std::vector<double> ts = {-0.3 * T, 0.0, T, 1.2 * T};
        for (int i = 0; i < c.get_knot_count(); ++i)
            ts.push_back(c.get_knot(i));
        for (int i = 0; i <= 200; ++i)
            ts.push_back(T * i / 200.0 + 1e-3 * std::sin(i));
        for (const double t : ts) {
            for (const bool right : {true, false}) {
                GDGHomVector alone[1], full[3];
                const int code_alone = c.evaluate(t, alone, right);
                const int code_full = c.evaluate(t, full, right);
                ASSERT_EQ(code_alone, code_full) << name << " t " << t;
                ASSERT_EQ(alone[0].x, full[0].x) << name << " t " << t;
                ASSERT_EQ(alone[0].y, full[0].y) << name << " t " << t;
                ASSERT_EQ(alone[0].z, full[0].z) << name << " t " << t;
                ASSERT_EQ(alone[0].w, full[0].w) << name << " t " << t;
            }
        }
    }
}

// Evaluation works on a cached Bezier form of the curve last evaluated; a
// change made straight through the curve's interface must reach the next
// evaluation all the same.
TEST_F(NurbsTest, DirectChangesShowInTheNextEvaluation)
{
    struct Case {
        const char* what;
        std::function<void(GDGNurbs&)> change;
    };
    const Case cases[] = {
        {"control point", [](GDGNurbs& c) { c.edit_points()[2] = GDGHomVector::of_point({2, 3, 0}, 1.0); }},
        {"weight",
         [](GDGNurbs& c) {
             GDGHomVector& q = c.edit_points()[2];
             q.project();
             q *= 4.0;
         }},
        {"knot value", [](GDGNurbs& c) { c.set_knot(1, 1.5); }},
        {"knot vector", [](GDGNurbs& c) { c.edit_knots()[1].value = 0.5; }},
    };
    const double at[] = {0.3, 0.8, 1.4};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GDGNurbs c = wavy_cubic();
        const std::vector<GDGVector> before = {gdg_nurbs_point_at(c, at[0]), gdg_nurbs_point_at(c, at[1]),
                                               gdg_nurbs_point_at(c, at[2])};
        k.change(c);
        const std::vector<GDGVector> after = {gdg_nurbs_point_at(c, at[0]), gdg_nurbs_point_at(c, at[1]),
                                              gdg_nurbs_point_at(c, at[2])};
        // A copy made after the change has never been evaluated: its shape is the new one.
        const GDGNurbs fresh = c;
        bool moved = false;
        for (std::size_t i = 0; i < after.size(); ++i) {
            expect_near(after[i], gdg_nurbs_point_at(fresh, at[i]), 1e-12);
            moved = moved || !GDGVectorEqual(after[i], before[i]);
        }
        EXPECT_TRUE(moved);
    }
}

// Several curves evaluated in turn, more of them than copies are kept, each
// keep their own shape; a change of one while the others are evaluated
// shows in its next evaluation.
TEST_F(NurbsTest, CurvesEvaluatedInTurnKeepTheirOwnShapes)
{
    std::vector<GDGNurbs> curves;
    for (int i = 0; i < 11; ++i) {
        GDGNurbs c = i % 4 == 3 ? periodic_cubic() : wavy_cubic();
        c.set_control_point(1, {1, 2 + 0.1 * i, 0});
        curves.push_back(c);
    }
    const double at[] = {0.1, 0.7, 1.3, 1.9};
    std::vector<std::vector<GDGVector>> expected;
    for (const GDGNurbs& c : curves) {
        expected.emplace_back();
        for (const double t : at)
            expected.back().push_back(gdg_nurbs_point_at(c, t));
    }
    for (int round = 0; round < 2; ++round)
        for (std::size_t k = 0; k < std::size(at); ++k)
            for (std::size_t i = 0; i < curves.size(); ++i) {
                const GDGVector p = gdg_nurbs_point_at(curves[i], at[k]), &q = expected[i][k];
                ASSERT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z) << "curve " << i << " round " << round;
            }

    struct Case {
        const char* what;
        std::function<void(GDGNurbs&)> change;
    };
    const Case cases[] = {
        {"control point", [](GDGNurbs& c) { c.set_control_point(2, {2, 3, 0}); }},
        {"knot vector", [](GDGNurbs& c) { c.edit_knots()[1].value = 0.5; }},
        {"assigned", [](GDGNurbs& c) { c = periodic_cubic(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GDGNurbs a = wavy_cubic(), b = periodic_cubic();
        gdg_nurbs_point_at(a, 0.5);
        gdg_nurbs_point_at(b, 0.5);
        k.change(a);
        gdg_nurbs_point_at(b, 0.5);
        const GDGNurbs fresh = a;
        for (const double t : at)
            expect_near(gdg_nurbs_point_at(a, t), gdg_nurbs_point_at(fresh, t), 1e-12);
    }
}

TEST_F(NurbsTest, PositionCodesAndExtrapolation)
{
    const GDGNurbs c = rational_cubic();
    GDGHomVector out[1];
    struct Case {
        double t;
        bool right;
        int code;
    };
    const Case cases[] = {{2 - 1e-7, true, GDG_EVAL_LEFT_OF_KNOT}, {1e-7, true, GDG_EVAL_RIGHT_OF_KNOT},
                          {1e-5, true, GDG_EVAL_INSIDE},           {0.7, true, GDG_EVAL_RIGHT_OF_KNOT},
                          {0.7, false, GDG_EVAL_LEFT_OF_KNOT},     {-0.5, true, GDG_EVAL_BEFORE_START},
                          {2.5, false, GDG_EVAL_BEYOND_END}};
    for (const Case& k : cases)
        EXPECT_EQ(c.evaluate(k.t, out, k.right), k.code) << k.t;

    // A parabola y = x^2 on [0, 1] continues as the same parabola.
    const GDGNurbs parabola = make_nurbs(2, {{0, 0, 0}, {0.5, 0, 0}, {1, 1, 0}}, {0, 0, 0, 1, 1, 1});
    for (const double t : {-0.5, 1.5, 2.0}) {
        GDGHomVector p[1];
        const int code = parabola.evaluate(t, p, true);
        EXPECT_EQ(code, t < 0 ? GDG_EVAL_BEFORE_START : GDG_EVAL_BEYOND_END);
        EXPECT_NEAR(p[0].y, p[0].x * p[0].x, 1e-12);
        EXPECT_NEAR(p[0].x, t, 1e-12);
    }
    expect_near(gdg_nurbs_point_at(parabola, -0.5), {-0.5, 0.25, 0}, 1e-12);
    expect_near(gdg_nurbs_tangent_at(parabola, -0.5), gdg_nurbs_tangent_at(parabola, 0.0), 1e-12);
}

TEST_F(NurbsTest, LeftAndRightDerivativesAtACorner)
{
    // A corner at t = 1: multiplicity equal to the degree.
    const GDGNurbs c = make_nurbs(2, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}}, {0, 0, 0, 1, 1, 2, 2, 2});
    GDGVectorList right{}, left{};
    // At a knot both report the side they did not take.
    EXPECT_FALSE(gdg_nurbs_derivatives_right(c, 1.0, right));
    EXPECT_FALSE(gdg_nurbs_derivatives_left(c, 1.0, left));
    ASSERT_EQ(right.count, 3);
    ASSERT_EQ(left.count, 3);
    expect_near(right.items[0], left.items[0]);
    expect_near(right.items[1], {0, 2, 0});
    expect_near(left.items[1], {2, 0, 0});
    GDGVectorListClear(right);
    GDGVectorListClear(left);
}

TEST_F(NurbsTest, RationalCircleAndCurvature)
{
    const GDGNurbs q = quarter_circle(2.0);
    for (int i = 0; i <= 10; ++i)
        EXPECT_NEAR(GDGVectorLength(gdg_nurbs_point_at(q, i / 10.0)), 2.0, 1e-12);
    const GDGVector d0 = gdg_nurbs_tangent_at(q, 0.0);
    EXPECT_NEAR(d0.x, 0.0, 1e-12);
    EXPECT_GT(d0.y, 0.0);
    EXPECT_NEAR(q.curvature_at(0.3), 0.5, 1e-9);
    GDGNurbs cw = q;
    cw.reverse();
    EXPECT_NEAR(cw.curvature_at(0.3), -0.5, 1e-9);

    const GDGNurbs straight = make_nurbs(3, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}}, {0, 0, 0, 0, 1, 1, 1, 1});
    EXPECT_EQ(straight.curvature_at(0.4), 0.0);
    const GDGNurbs polyline = make_nurbs(1, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 1, 2, 2});
    EXPECT_EQ(polyline.curvature_at(0.5), 0.0);
}

TEST_F(NurbsTest, KnotPointsAndHandles)
{
    const GDGNurbs c = rational_cubic();
    expect_near(gdg_nurbs_knot_point_vector(c, 0), {0, 0, 0});
    expect_near(gdg_nurbs_knot_point_vector(c, 1), gdg_nurbs_point_at(c, 0.7), 1e-12);
    expect_near(gdg_nurbs_knot_point_vector(c, -1), {4, 0, 0});
    // The handles follow the derivative: the first leg is tangent.
    const GDGVector f0 = gdg_nurbs_forward_handle_vector(c, 0);
    EXPECT_TRUE(GDGVectorSameDirection(f0, gdg_nurbs_tangent_at(c, 0.0)));
    const GDGVector b1 = gdg_nurbs_backward_handle_vector(c, 1);
    const GDGVector f1 = gdg_nurbs_forward_handle_vector(c, 1);
    EXPECT_TRUE(GDGVectorParallel(b1, f1));
    EXPECT_LT(GDGVectorDot(b1, f1), 0.0);
    // At the ends of an open curve each handle is the other one negated.
    expect_near(gdg_nurbs_forward_handle_vector(c, 2), GDGVectorNegate(gdg_nurbs_backward_handle_vector(c, 2)));
    expect_near(gdg_nurbs_backward_handle_vector(c, 0), GDGVectorNegate(gdg_nurbs_forward_handle_vector(c, 0)));

    // On a periodic curve the forward handle points along the travel.
    const GDGNurbs p = periodic_cubic();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(GDGVectorSameDirection(gdg_nurbs_forward_handle_vector(p, i), gdg_nurbs_tangent_at(p, i)));
        expect_near(gdg_nurbs_knot_point_vector(p, i), gdg_nurbs_point_at(p, i), 1e-12);
    }

    const GDGBox box = gdg_nurbs_bounding_box(quarter_circle(1.0));
    EXPECT_NEAR(box.xmin, 0.0, 1e-12);
    EXPECT_NEAR(box.xmax, 1.0, 1e-12);
    EXPECT_NEAR(box.ymax, 1.0, 1e-12);
}

TEST_F(NurbsTest, SubdivisionSplitsASegmentAtItsParameter)
{
    const GDGHomVector B[4] = {{0, 0, 0, 1}, {1, 2, 0, 1}, {3, 2, 0, 1}, {4, 0, 0, 1}};
    GDGHomVector left[4], right[4];
    GDGNurbs::subdivide(3, B, 0.25, left, right);
    const GDGNurbs c = make_nurbs(3, {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}, {0, 0, 0, 0, 1, 1, 1, 1});
    expect_near(left[3].cartesian(), gdg_nurbs_point_at(c, 0.25), 1e-12);
    expect_near(right[0].cartesian(), left[3].cartesian());
    expect_near(left[0].cartesian(), {0, 0, 0});
    expect_near(right[3].cartesian(), {4, 0, 0});
    // Each half is the curve on its part of the parameter.
    const GDGNurbs half = make_nurbs(3, {left[0].cartesian(), left[1].cartesian(), left[2].cartesian(),
                                         left[3].cartesian()},
                                     {0, 0, 0, 0, 1, 1, 1, 1});
    expect_near(gdg_nurbs_point_at(half, 0.5), gdg_nurbs_point_at(c, 0.125), 1e-12);
}

// A curve already laid out as Bezier pieces (each span cut out of a curve
// is) is its own Bezier form: its control points give the box that the
// working copy gives, which the pair test relies on.
TEST_F(NurbsTest, ACurveInBezierLayoutIsItsOwnBezierForm)
{
    GDGArc a = GDGArcSet({1, 1, 0}, GDGXAxis, GDGZAxis, 2.0, 0.3, 4.0);
    const GDGNurbs curves[] = {wavy_cubic(), GDGNurbs::GDGNurbs_object(GDGArcConstruct(&a, nullptr)),
                               make_nurbs(2, {{0, 0, 0}, {1, 2, 0}, {3, -1, 0}, {4, 1, 0}}, {0, 0, 0, 1, 3, 3, 3})};
    for (const GDGNurbs& c : curves) {
        GDGNurbs bezier = c;
        bezier.to_bezier_form();
        std::vector<GDGNurbs> pieces = {bezier};
        for (int32_t i = 0; i < c.get_span_count(); ++i) {
            double s = 0.0, e = 0.0;
            c.get_span_range(i, s, e);
            pieces.push_back(GDGNurbs::GDGNurbs_segment(c, s, e));
        }
        for (const GDGNurbs& piece : pieces) {
            const GDGBox own = gdg_nurbs_points_box(piece.points()), copied = gdg_nurbs_bounding_box(piece);
            EXPECT_EQ(own.xmin, copied.xmin);
            EXPECT_EQ(own.xmax, copied.xmax);
            EXPECT_EQ(own.ymin, copied.ymin);
            EXPECT_EQ(own.ymax, copied.ymax);
        }
    }
}
