// Roots, intersections, tangents, bisector points, segment distances and
// the ellipse's box and nearest point.

#include "v3_geo/g2d_errors.h"
#include "v3_geo/g2d_intersect.h"
#include "v3_geo/g2d_predicates.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <cmath>
#include <vector>

namespace {

// Runs the kernel's root solvers, intersection, tangent and distance routines on small worked
// cases, then compares the results with known values or puts them back into the geometry they must
// satisfy. P and L build the inputs, while quartic and sorted turn the solvers' separate outputs
// into lists for expect_roots. The routines answer through pointers, so counts, flags and points
// are often preset to odd values such as -1 or 9 that show whether a call wrote them. Line
// intersection also leaves an error in a shared pending slot, which has to be emptied before a
// case reads it. The closing test feeds in degenerate, NaN, infinite and huge values and expects a
// count or flag of 0.
g2d_point P(double x, double y)
{
    return g2d_make_point(x, y);
}

// The order of the points matters: it sets the direction of the line and with it the sign of the
// stored normal. L(p, q) and L(q, p) cover the same points but hold opposite a, b and c.
g2d_line L(g2d_point p1, g2d_point p2)
{
    g2d_line l;
    g2d_line_from_points(p1, p2, &l);
    return l;
}

// Gathers the solver's count and its four separate outputs into one list, in the order the solver
// wrote them. Only the first n slots are taken, so an unused slot's 0 is not mistaken for a root.
std::vector<double> quartic(double a4, double a3, double a2, double a1, double a0)
{
    int n = -1;
    double x[4] = {0, 0, 0, 0};
    g2d_solve_quartic(a4, a3, a2, a1, a0, &n, &x[0], &x[1], &x[2], &x[3]);
    // A count still at -1 would put the end of the range before its start, so it is raised to 0
    // and gives an empty list.
    return std::vector<double>(x, x + std::max(n, 0));
}

// Works on its own copy, so the caller's list keeps its order. Cubic and quartic results go
// through here because their tests fix the set of roots and not the order in which the solver
// reports them.
std::vector<double> sorted(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// The size is asserted first because the loop indexes both lists by the length of got. A failed
// ASSERT leaves only this helper, so the calling test still goes on to its next case.
void expect_roots(const std::vector<double>& got, const std::vector<double>& expected, double tol, const char* what)
{
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i], expected[i], tol) << what << " root " << i;
    }
}

TEST(G2d_roots, QuadraticsInTheirOrder)
{
    struct Case {
        double a, b, c;
        std::vector<double> roots;
    };
    // The order expected is that of (-b + sqrt(D)) / 2a before (-b - sqrt(D)) / 2a. For 1, -3, 2
    // the discriminant is 1, giving (3 + 1) / 2 = 2 and then 1; with all signs flipped the
    // division by -2 gives 1 first. A double root is listed once. The coefficient 1e-11 counts as
    // zero, so 2x - 4 = 0 leaves the single root 2 and the far root near -2e11 is not reported.
    const Case cases[] = {
        {1, -3, 2, {2, 1}},
        // A negative leading coefficient turns the order round.
        {-1, 3, -2, {1, 2}},
        {1, 2, 1, {-1}},
        {0, 2, -4, {2}},
        {0, 0, 5, {}},
        {1, 0, 1, {}},
        {1e-11, 2, -4, {2}},
        {2, 0, -8, {2, -2}},
    };
    for (const Case& c : cases) {
        int n = -1;
        double x[2] = {0, 0};
        g2d_solve_quadratic(c.a, c.b, c.c, &n, &x[0], &x[1]);
        expect_roots(std::vector<double>(x, x + n), c.roots, 1e-12, "quadratic");
    }
}

TEST(G2d_roots, CubeRootsAndCubics)
{
    // The true cube root of 5e-11 is about 3.7e-4, so an exact 0 shows that tiny arguments snap to
    // zero. The next line shows the same snap to exactly -1 for an argument 5e-11 away from it.
    EXPECT_EQ(g2d_cube_root(5e-11), 0);
    EXPECT_EQ(g2d_cube_root(-1 - 5e-11), -1);
    EXPECT_NEAR(g2d_cube_root(-27), -3, 1e-14);
    EXPECT_NEAR(g2d_cube_root(8), 2, 1e-14);

    struct Case {
        double a3, a2, a1, a0;
        std::vector<double> roots; // sorted
    };
    // The second row is the first times 2, so the leading coefficient has to be divided out.
    // Repeated roots appear once: (x - 1)^2 (x - 2) lists 1 and 2. A zero leading coefficient
    // falls through to the quadratic. In the last row p / 3 cubed is about -3.7e-11, which is why
    // the true roots near 0.032 and -0.032 are not listed.
    const Case cases[] = {
        {1, -6, 11, -6, {1, 2, 3}},
        {2, -12, 22, -12, {1, 2, 3}},
        {1, 0, 0, -8, {2}},
        // A triple root, and a double root beside a single one.
        {1, -3, 3, -1, {1}},
        {1, -4, 5, -2, {1, 2}},
        {0, 1, -3, 2, {1, 2}},
        // Three roots so close that the discriminant is within 1e-10 of 0
        // and q is 0: taken as a triple root.
        {1, 0, -1e-3, 0, {0}},
    };
    for (const Case& c : cases) {
        int n = -1;
        double x[3] = {0, 0, 0};
        g2d_solve_cubic(c.a3, c.a2, c.a1, c.a0, &n, &x[0], &x[1], &x[2]);
        // The tolerance is much wider than for quadratics, because a rounding error of about 1e-16
        // near a double root can move that root by its square root, about 1e-8.
        expect_roots(sorted(std::vector<double>(x, x + n)), c.roots, 1e-6, "cubic");
    }
}

TEST(G2d_roots, Quartics)
{
    struct Case {
        double a4, a3, a2, a1, a0;
        std::vector<double> roots; // sorted
    };
    // Only real roots count, so x^4 + 1 gives an empty list and the factor x^2 + 1 in the fourth
    // row adds nothing. With a zero leading coefficient the last row has to be solved as a cubic.
    const Case cases[] = {
        // (x-1)(x-2)(x-3)(x-4), scaled by 3
        {3, -30, 105, -150, 72, {1, 2, 3, 4}},
        // x^4 - 5x^2 + 4: the resolvent's first usable root decides.
        {1, 0, -5, 0, 4, {-2, -1, 1, 2}},
        {1, 0, 0, 0, 1, {}},
        // (x^2 + 1)(x - 1)(x + 3)
        {1, 2, -2, 2, -3, {-3, 1}},
        {0, 1, -6, 11, -6, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        expect_roots(sorted(quartic(c.a4, c.a3, c.a2, c.a1, c.a0)), c.roots, 1e-6, "quartic");
    }
}

TEST(G2d_intersect, LinesAndTheirErrors)
{
    // Captures printed messages until the test ends, since the table further down provokes errors
    // on purpose.
    Mes_print_capture quiet;
    std::uint8_t status = 0;
    g2d_point q = P(9, 9);
    g2d_intersect_lines(L(P(-1, 0), P(1, 0)), L(P(0, -1), P(0, 1)), &status, &q);
    EXPECT_EQ(status, G2D_OK);
    EXPECT_NEAR(q.x, 0, 1e-15);
    EXPECT_NEAR(q.y, 0, 1e-15);
    // A rotated and moved pair.
    g2d_intersect_lines(L(P(10, 10), P(13, 14)), L(P(10, 10), P(6, 13)), &status, &q);
    EXPECT_NEAR(q.x, 10, 1e-12);
    EXPECT_NEAR(q.y, 10, 1e-12);

    struct Case {
        g2d_line l1, l2;
        int error;
    };
    // Which error comes back depends on direction as well as position. The line y = 1 drawn to the
    // right has a, b, c = 0, 1, -1 and drawn to the left 0, -1, 1, so a caller can't rely on
    // G2D_ERROR_SAME_LINE to find every pair of coinciding lines.
    const Case cases[] = {
        {L(P(0, 0), P(1, 0)), L(P(0, 1), P(1, 1)), G2D_ERROR_NO_INTERSECTION},
        {L(P(0, 0), P(1, 0)), L(P(5, 0), P(9, 0)), G2D_ERROR_SAME_LINE},
        // The same line with opposite normals counts as parallel.
        {L(P(0, 1), P(1, 1)), L(P(1, 1), P(0, 1)), G2D_ERROR_NO_INTERSECTION},
    };
    for (const Case& c : cases) {
        // Taking the error empties the slot, so the one read after the call belongs to this case
        // and not to an earlier one.
        g2d_take_pending_error();
        // Status starts at success and q at (7, 7), so the checks show that a failed call clears
        // the status but leaves the point alone.
        status = G2D_OK;
        q = P(7, 7);
        g2d_intersect_lines(c.l1, c.l2, &status, &q);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(g2d_take_pending_error(), c.error);
        EXPECT_EQ(q.x, 7);
    }
}

TEST(G2d_intersect, LineWithCircleAndArc)
{
    struct Case {
        g2d_point p1, p2, centre;
        double r;
        int count;
        g2d_point q1, q2;
    };
    // The first result is the crossing further along p1 -> p2: going right along the x axis it is
    // (1, 0), going left it is (-1, 0). When the line only touches the circle, the count is 1 and
    // the second point is expected to be zeroed.
    const Case cases[] = {
        {P(-10, 0), P(10, 0), P(0, 0), 1, 2, P(1, 0), P(-1, 0)},
        {P(10, 0), P(-10, 0), P(0, 0), 1, 2, P(-1, 0), P(1, 0)},
        {P(-10, 1), P(10, 1), P(0, 0), 1, 1, P(0, 1), P(0, 0)},
        {P(-10, 2), P(10, 2), P(0, 0), 1, 0, P(0, 0), P(0, 0)},
        // Rotated by 90 degrees, scaled by 5 and moved.
        {P(100, 90), P(100, 110), P(100, 100), 5, 2, P(100, 105), P(100, 95)},
        // Far from the origin with the precision flag.
        {P(1e7 - 10, 1e7), P(1e7 + 10, 1e7), P(1e7, 1e7), 1, 2, P(1e7 + 1, 1e7), P(1e7 - 1, 1e7)},
    };
    // Both settings of the flag must agree with the same table. At 1e7 neighbouring doubles are
    // about 1.9e-9 apart, so the tolerance of 1e-8 allows only a few rounding steps in the far
    // case.
    for (const std::uint8_t precise : {std::uint8_t{0}, std::uint8_t{1}}) {
        for (const Case& c : cases) {
            g2d_point q1 = P(5, 5);
            g2d_point q2 = P(6, 6);
            int n = -1;
            g2d_intersect_line_circle(precise, c.p1, c.p2, L(c.p1, c.p2), c.centre, c.r, &q1, &q2, &n);
            ASSERT_EQ(n, c.count);
            EXPECT_NEAR(q1.x, c.q1.x, 1e-8);
            EXPECT_NEAR(q1.y, c.q1.y, 1e-8);
            // On a miss the two outputs differ: q1 is expected to be reset to (0, 0), while q2
            // still holds the caller's value.
            if (n == 0) {
                EXPECT_EQ(q2.x, 6); // kept
            } else {
                EXPECT_NEAR(q2.x, c.q2.x, 1e-8);
                EXPECT_NEAR(q2.y, c.q2.y, 1e-8);
            }
        }
    }
    // The upper half of the unit circle, counter-clockwise from (1, 0) to
    // (-1, 0): a line through both halves keeps only the upper point.
    struct Arc {
        g2d_point p1, p2;
        int count;
        g2d_point q1;
    };
    // For the downward line the crossing further along is (0, -1), which is off the arc, so (0, 1)
    // has to move up into q1. At y = 0.5 both crossings lie on the arc and the order along the
    // line holds, with the positive x first.
    const Arc arcs[] = {
        {P(0, -5), P(0, 5), 1, P(0, 1)},
        {P(0, 5), P(0, -5), 1, P(0, 1)},
        {P(-5, 0.5), P(5, 0.5), 2, P(std::sqrt(0.75), 0.5)},
        {P(-5, -0.5), P(5, -0.5), 0, P(0, 0)},
    };
    for (const Arc& a : arcs) {
        g2d_point q1;
        g2d_point q2;
        int n = -1;
        g2d_intersect_line_arc(0, a.p1, a.p2, L(a.p1, a.p2), P(0, 0), P(1, 0), P(-1, 0), 1, &q1, &q2, &n);
        ASSERT_EQ(n, a.count);
        if (n > 0) {
            EXPECT_NEAR(q1.x, a.q1.x, 1e-12);
            EXPECT_NEAR(q1.y, a.q1.y, 1e-12);
        }
    }
}

TEST(G2d_intersect, CirclesAndArcs)
{
    // Two unit circles one unit apart cross halfway between their centres, at a height of sqrt(1 -
    // 0.5 * 0.5).
    const double h = std::sqrt(0.75);
    struct Case {
        g2d_point c1;
        double r1;
        g2d_point c2;
        double r2;
        int count;
        g2d_point q1, q2;
    };
    // Swapping the circles swaps the two results, because left and right are judged from the first
    // centre towards the second. A touch has count 1 but fills both points with the same position.
    // It happens at distance 3 = 1 + 2 from outside and at distance 1 = 3 - 2 from inside.
    const Case cases[] = {
        {P(0, 0), 1, P(1, 0), 1, 2, P(0.5, -h), P(0.5, h)},
        {P(1, 0), 1, P(0, 0), 1, 2, P(0.5, h), P(0.5, -h)},
        {P(0, 0), 1, P(0, 1), 1, 2, P(h, 0.5), P(-h, 0.5)},
        {P(0, 1), 1, P(0, 0), 1, 2, P(-h, 0.5), P(h, 0.5)},
        // Touching from outside and from inside.
        {P(0, 0), 1, P(3, 0), 2, 1, P(1, 0), P(1, 0)},
        {P(0, 0), 3, P(1, 0), 2, 1, P(3, 0), P(3, 0)},
        // Apart, concentric, one inside the other.
        {P(0, 0), 1, P(5, 0), 1, 0, P(0, 0), P(0, 0)},
        {P(2, 2), 1, P(2, 2), 3, 0, P(0, 0), P(0, 0)},
        {P(0, 0), 5, P(1, 0), 1, 0, P(0, 0), P(0, 0)},
        // General positions, rotated and scaled copies of the first case.
        {P(10, 10), 10, P(10 + 10 * std::cos(0.3), 10 + 10 * std::sin(0.3)), 10, 2, P(0, 0), P(0, 0)},
        {P(-3, 4), 2, P(-3 + 2 * std::cos(2.0), 4 + 2 * std::sin(2.0)), 2, 2, P(0, 0), P(0, 0)},
    };
    for (const Case& c : cases) {
        g2d_point q1 = P(8, 8);
        g2d_point q2 = P(8, 8);
        int n = -1;
        g2d_intersect_circles(c.c1, c.r1, c.c2, c.r2, &q1, &q2, &n);
        ASSERT_EQ(n, c.count) << c.c2.x;
        if (n == 0) {
            EXPECT_EQ(q1.x, 8);
            continue;
        }
        // Both points are tested even when the count is 1, which works because a touch writes the
        // same point twice.
        for (const g2d_point& q : {q1, q2}) {
            EXPECT_NEAR(std::hypot(q.x - c.c1.x, q.y - c.c1.y), c.r1, 1e-9);
            EXPECT_NEAR(std::hypot(q.x - c.c2.x, q.y - c.c2.y), c.r2, 1e-9);
        }
        if (n == 2) {
            // q1 on the right of c1 -> c2, q2 on its left.
            EXPECT_TRUE(g2d_point_right_of_line(c.c1, c.c2, q1));
            EXPECT_FALSE(g2d_point_right_of_line(c.c1, c.c2, q2));
            // A first expected point of (0, 0) marks a row without listed coordinates; the
            // distance and side checks alone decide it.
            if (c.q1.x != 0 || c.q1.y != 0) {
                EXPECT_NEAR(q1.x, c.q1.x, 1e-12);
                EXPECT_NEAR(q1.y, c.q1.y, 1e-12);
                EXPECT_NEAR(q2.x, c.q2.x, 1e-12);
                EXPECT_NEAR(q2.y, c.q2.y, 1e-12);
            }
        }
    }
    // Upper half of the unit circle against the left half of the circle
    // about (1, 0): only the upper crossing is on both.
    g2d_point q1;
    g2d_point q2;
    int n = -1;
    // The second arc runs counter-clockwise from (1, 1) through (0, 0) to (1, -1). As full circles
    // the pair gives (0.5, -h) and then (0.5, h), so when the upper arc drops the first, the
    // remaining crossing must still be delivered in q1.
    g2d_intersect_arcs(P(0, 0), P(1, 0), P(-1, 0), 1, P(1, 0), P(1, 1), P(1, -1), 1, &q1, &q2, &n);
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(q1.x, 0.5, 1e-12);
    EXPECT_NEAR(q1.y, h, 1e-12);
    // The lower half keeps the other one, moved into q1.
    g2d_intersect_arcs(P(0, 0), P(-1, 0), P(1, 0), 1, P(1, 0), P(1, 1), P(1, -1), 1, &q1, &q2, &n);
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(q1.y, -h, 1e-12);
}

TEST(G2d_intersect, LineWithEllipse)
{
    struct Case {
        g2d_point p1, p2, centre;
        double g, h, angle;
        int count;
    };
    // The first slanted line passes through the centre (10, 5), so it must cross twice. The second
    // passes 2 away from the centre, while the turned ellipse reaches only about 1.56 in that
    // direction, so it misses. The line y = 1 touches the top of an ellipse whose half height is
    // 1.
    const Case cases[] = {
        {P(-10, 0), P(10, 0), P(0, 0), 2, 1, 0, 2},
        {P(0, -10), P(0, 10), P(0, 0), 2, 1, 0, 2},
        {P(-10, 1), P(10, 1), P(0, 0), 2, 1, 0, 1},
        {P(-10, 3), P(10, 3), P(0, 0), 2, 1, 0, 0},
        // Rotated by 30 degrees and moved; the lines cross at a slant.
        {P(6, 2), P(14, 8), P(10, 5), 4, 1.5, G2D_PI / 6, 2},
        {P(0, 0), P(20, 15), P(10, 5), 4, 1.5, G2D_PI / 6, 0},
        {P(-5, 20), P(25, -3), P(10, 5), 4, 1.5, G2D_PI / 6, 2},
    };
    for (const Case& c : cases) {
        const double s = std::sin(c.angle);
        const double k = std::cos(c.angle);
        g2d_point q[2];
        int n = -1;
        g2d_intersect_line_ellipse(L(c.p1, c.p2), c.centre, c.g, c.h, s, k, &q[0], &q[1], &n);
        ASSERT_EQ(n, c.count) << c.p1.x << " " << c.p1.y;
        for (int i = 0; i < n; ++i) {
            // On the line, and on the ellipse in its own frame.
            EXPECT_NEAR(g2d_point_line_distance(q[i].x, q[i].y, c.p1, c.p2), 0, 1e-9);
            const double dx = q[i].x - c.centre.x;
            const double dy = q[i].y - c.centre.y;
            // Turning the offset back by the angle gives coordinates along the ellipse's own axes,
            // where a point on it satisfies u^2 / g^2 + v^2 / h^2 = 1.
            const double u = dx * k + dy * s;
            const double v = dy * k - dx * s;
            // A touching point within the tangent tolerance is near, not on.
            EXPECT_NEAR(u * u / (c.g * c.g) + v * v / (c.h * c.h), 1, n == 1 ? 1e-3 : 1e-9);
        }
    }
    // A degenerate ellipse and a NaN line give no result.
    g2d_point q[2];
    int n = -1;
    g2d_intersect_line_ellipse(L(P(-1, 0), P(1, 0)), P(0, 0), 0, 0, 0, 1, &q[0], &q[1], &n);
    EXPECT_EQ(n, 0);
    g2d_intersect_line_ellipse(g2d_line{std::nan(""), 1, 0, 1}, P(0, 0), 2, 1, 0, 1, &q[0], &q[1], &n);
    EXPECT_EQ(n, 0);
}

TEST(G2d_intersect, EllipseBoxes)
{
    // The full ellipse comes first: centre (10, 20) with half axes 4 and 1 gives 10 +/- 4 by 20
    // +/- 1, and the quarter turn swaps the two extents. Setting is_arc later limits the box to
    // the part from start to end.
    g2d_ellipse e;
    e.centre = P(10, 20);
    e.a = 4;
    e.b = 1;
    e.axis_sin = 0;
    e.axis_cos = 1;
    g2d_box box;
    g2d_ellipse_box(&e, &box);
    EXPECT_NEAR(box.x_max, 14, 1e-6);
    EXPECT_NEAR(box.x_min, 6, 1e-6);
    EXPECT_NEAR(box.y_max, 21, 1e-6);
    EXPECT_NEAR(box.y_min, 19, 1e-6);
    // Turned by 90 degrees.
    e.axis_sin = 1;
    e.axis_cos = 0;
    g2d_ellipse_box(&e, &box);
    EXPECT_NEAR(box.x_max, 11, 1e-6);
    EXPECT_NEAR(box.y_max, 24, 1e-6);
    // The upper half of the unturned ellipse: from the right vertex to the
    // left one, through the top.
    e.axis_sin = 0;
    e.axis_cos = 1;
    e.is_arc = 1;
    e.start = P(14, 20);
    e.end = P(6, 20);
    // The bottom vertex is not on this arc, so y_min comes from the end points at height 20, while
    // y_max still comes from the top vertex between them.
    g2d_ellipse_box(&e, &box);
    EXPECT_NEAR(box.x_max, 14, 1e-6);
    EXPECT_NEAR(box.x_min, 6, 1e-6);
    EXPECT_NEAR(box.y_max, 21, 1e-6);
    EXPECT_NEAR(box.y_min, 20, 1e-6);
    // A quarter: from the top to the left vertex.
    e.start = P(10, 21);
    // Only the start moved; the end is still (6, 20). The right vertex is no longer on the arc, so
    // x_max drops to the start's 10.
    g2d_ellipse_box(&e, &box);
    EXPECT_NEAR(box.x_max, 10, 1e-6);
    EXPECT_NEAR(box.x_min, 6, 1e-6);
    EXPECT_NEAR(box.y_max, 21, 1e-6);
    EXPECT_NEAR(box.y_min, 20, 1e-6);
}

TEST(G2d_intersect, BisectorsTangentsSegmentDistancesAndNearestEllipsePoints)
{
    struct Bisector {
        double d;
        g2d_point p, q, r, expected;
    };
    const double s2 = std::sqrt(0.5);
    // The result lies at distance d from p, in the direction halfway through the counter-clockwise
    // turn from q to r. In the second row that turn runs from 90 to 360 degrees, so its half
    // points at 225 degrees. Near a straight angle the two unit directions almost cancel and their
    // sum would flip with the sign of the 1e-9, yet both rows must give (5, 7).
    const Bisector bisectors[] = {
        {1, P(0, 0), P(1, 0), P(0, 1), P(s2, s2)},
        // The angle counter-clockwise from p->q to p->r is the reflex one.
        {1, P(0, 0), P(0, 1), P(1, 0), P(-s2, -s2)},
        // Nearly a straight angle: the turned form.
        {2, P(5, 5), P(7, 5), P(3, 5 + 1e-9), P(5, 7)},
        {2, P(5, 5), P(7, 5), P(3, 5 - 1e-9), P(5, 7)},
    };
    for (const Bisector& b : bisectors) {
        g2d_point out;
        g2d_bisector_point(b.d, b.p, b.q, b.r, &out);
        EXPECT_NEAR(out.x, b.expected.x, 1e-8) << b.q.x << " " << b.r.x;
        EXPECT_NEAR(out.y, b.expected.y, 1e-8) << b.q.x << " " << b.r.x;
    }

    g2d_line l1;
    g2d_line l2;
    g2d_point t1;
    g2d_point t2;
    std::uint8_t flag = 9;
    // The circle is centred on the origin and the arguments are its radius and the point. A point
    // inside has no tangent and gives flag 0. From (2, 0) the touching points lie at x = r^2 / d =
    // 1 / 2 and y = +/- sqrt(0.75).
    g2d_tangents_from_point(1, 0.5, 0, &l1, &l2, &t1, &t2, &flag);
    EXPECT_EQ(flag, 0);
    g2d_tangents_from_point(1, 2, 0, &l1, &l2, &t1, &t2, &flag);
    ASSERT_EQ(flag, G2D_OK);
    EXPECT_NEAR(t1.x, 0.5, 1e-12);
    EXPECT_NEAR(std::fabs(t1.y), std::sqrt(0.75), 1e-12);
    EXPECT_NEAR(t2.y, -t1.y, 1e-12);
    for (const double px : {3.0, -2.0}) {
        for (const double py : {0.5, -4.0}) {
            g2d_tangents_from_point(1.5, px, py, &l1, &l2, &t1, &t2, &flag);
            ASSERT_EQ(flag, G2D_OK);
            for (const g2d_point& t : {t1, t2}) {
                EXPECT_NEAR(std::hypot(t.x, t.y), 1.5, 1e-9);
                // The radius is perpendicular to the tangent.
                EXPECT_NEAR(t.x * (px - t.x) + t.y * (py - t.y), 0, 1e-9);
            }
            // This settles which tangent comes first: t1 is on the right when looking from the
            // point to the centre. The next check ties l1 to t1.
            EXPECT_TRUE(g2d_point_right_of_line(P(px, py), P(0, 0), t1));
            EXPECT_NEAR(g2d_line_value_abs(t1.x, t1.y, l1), 0, 1e-9);
        }
    }
    // On the circle: one touching point.
    g2d_tangents_from_point(1, 0, 1, &l1, &l2, &t1, &t2, &flag);
    EXPECT_EQ(flag, G2D_OK);
    EXPECT_NEAR(t1.y, 1, 1e-12);
    EXPECT_NEAR(t2.y, 1, 1e-12);

    struct Segment {
        g2d_point a, b, q;
        double limit;
        std::uint8_t flag;
        double d;
    };
    // The limit is the greatest distance accepted: 3 passes a limit of 5 but fails a limit of 2.
    // Beyond an end the distance is taken to that end point, so (12, 1) is sqrt(4 + 1) from (10,
    // 0). A segment of zero length acts as a single point.
    const Segment segments[] = {
        {P(0, 0), P(10, 0), P(5, 3), 5, G2D_OK, 3},
        {P(0, 0), P(10, 0), P(5, 3), 2, 0, 0},
        {P(0, 0), P(10, 0), P(12, 1), 5, G2D_OK, std::sqrt(5.0)},
        {P(0, 0), P(10, 10), P(0, 2), 5, G2D_OK, std::sqrt(2.0)},
        {P(0, 0), P(10, 10), P(-1, -2), 5, G2D_OK, std::sqrt(5.0)},
        {P(3, 3), P(3, 3), P(4, 3), 5, G2D_OK, 1},
    };
    for (const Segment& s : segments) {
        std::uint8_t f = 7;
        const double d = g2d_point_segment_distance(s.a, s.b, s.q, s.limit, &f);
        EXPECT_EQ(f, s.flag);
        if (f != 0) {
            EXPECT_NEAR(d, s.d, 1e-12);
        }
        // The same inputs packed into one record must give exactly the same double, even when the
        // limit rejects the point. The record holds a pointer to f, so f has to outlive the call.
        g2d_segment_query query{s.a, s.b, s.q, s.limit, &f};
        EXPECT_EQ(g2d_point_segment_distance_of(&query), d);
    }

    struct Nearest {
        g2d_point p;
        double angle;
    };
    // The ellipse has centre (1, 2) and half axes 4 and 2. The last point lies inside it, the
    // others outside.
    const Nearest points[] = {{P(5, 5), 0}, {P(-5, 1), 0}, {P(1, -7), 0.4}, {P(13, 8), 1.1}, {P(0.5, 0.2), 0}};
    for (const Nearest& t : points) {
        const double s = std::sin(t.angle);
        const double k = std::cos(t.angle);
        const g2d_point c = P(1, 2);
        g2d_point out;
        g2d_nearest_point_on_ellipse(t.p, c, 4, 2, s, k, &out);
        // Against a fine sampling of the ellipse.
        double best = 1e30;
        // One step moves a sample by at most 4 * 2 pi / 200000, about 1.3e-4, so the best sample
        // is at most about half of that further away than the true nearest point. The tolerance of
        // 1e-4 covers this.
        for (int i = 0; i < 200000; ++i) {
            const double u = G2D_TWO_PI * i / 200000;
            const double x = c.x + 4 * std::cos(u) * k - 2 * std::sin(u) * s;
            const double y = c.y + 4 * std::cos(u) * s + 2 * std::sin(u) * k;
            best = std::min(best, std::hypot(x - t.p.x, y - t.p.y));
        }
        EXPECT_NEAR(std::hypot(out.x - t.p.x, out.y - t.p.y), best, 1e-4) << t.p.x << " " << t.p.y;
    }
}

} // namespace

namespace {

TEST(G2d_intersect, BadInputGivesNoResult)
{
    struct Case {
        const char* what;
        int (*count)();
    };
    // Lambdas without captures convert to plain function pointers, so each row can carry its own
    // call. Rows that preset n to -1 or the flag to 7 show that the call wrote the 0 itself, while
    // the quartic rows return the length of the root list. In the overflowing quartic even the
    // square of a coefficient of 1e300 exceeds the range of a double.
    const Case cases[] = {
        {"circles, NaN centre",
         [] {
             g2d_point q1, q2;
             int n = -1;
             g2d_intersect_circles(P(std::nan(""), 0), 1, P(1, 0), 1, &q1, &q2, &n);
             return n;
         }},
        {"circles, zero radii",
         [] {
             g2d_point q1, q2;
             int n = -1;
             // The centres are 1e-9 apart, which two radii of zero cannot bridge.
             g2d_intersect_circles(P(0, 0), 0, P(1e-9, 0), 0, &q1, &q2, &n);
             return n;
         }},
        {"circles, coincident centres",
         [] {
             g2d_point q1, q2;
             int n = -1;
             // Identical circles share all their points, so there is no pair to return and the
             // count is 0.
             g2d_intersect_circles(P(3, 3), 2, P(3, 3), 2, &q1, &q2, &n);
             return n;
         }},
        {"circles, huge",
         [] {
             g2d_point q1, q2;
             int n = -1;
             // On paper these circles cross, but the distance of 2e308 between the centres is
             // beyond the largest double, so the expected answer is no result.
             g2d_intersect_circles(P(-1e308, 0), 1.5e308, P(1e308, 0), 1.5e308, &q1, &q2, &n);
             return n;
         }},
        {"line and circle, zero-length line",
         [] {
             g2d_point q1, q2;
             int n = -1;
             g2d_intersect_line_circle(0, P(1, 1), P(1, 1), L(P(1, 1), P(1, 1)), P(0, 0), 2, &q1, &q2, &n);
             return n;
         }},
        {"line and circle, zero radius",
         [] {
             g2d_point q1, q2;
             int n = -1;
             // The line runs through the centre, yet a circle of radius 0 is not counted as
             // touched.
             g2d_intersect_line_circle(0, P(-1, 0), P(1, 0), L(P(-1, 0), P(1, 0)), P(0, 0), 0, &q1, &q2, &n);
             return n;
         }},
        {"line and circle, infinite centre",
         [] {
             g2d_point q1, q2;
             int n = -1;
             g2d_intersect_line_circle(1, P(-1, 0), P(1, 0), L(P(-1, 0), P(1, 0)),
                                       P(std::numeric_limits<double>::infinity(), 0), 1, &q1, &q2, &n);
             return n;
         }},
        {"line and ellipse, degenerate ellipse",
         [] {
             g2d_point q1, q2;
             int n = -1;
             g2d_intersect_line_ellipse(L(P(-1, 0), P(1, 0)), P(0, 0), 0, 0, 0, 1, &q1, &q2, &n);
             return n;
         }},
        {"quartic, infinite coefficient",
         [] { return static_cast<int>(quartic(1, std::numeric_limits<double>::infinity(), 0, 0, -1).size()); }},
        {"quartic, NaN coefficient", [] { return static_cast<int>(quartic(1, 0, std::nan(""), 0, -1).size()); }},
        {"quartic, overflowing", [] { return static_cast<int>(quartic(1, 1e300, 1e300, 1e300, 1e300).size()); }},
        {"tangents from the centre of a zero circle",
         [] {
             g2d_line l1, l2;
             g2d_point t1, t2;
             std::uint8_t flag = 7;
             // The distance equals the radius, as for a point on the circle, but a circle without
             // extent has no tangent direction, so the flag must be 0.
             g2d_tangents_from_point(0, 0, 0, &l1, &l2, &t1, &t2, &flag);
             return static_cast<int>(flag);
         }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.count(), 0) << c.what;
    }
}

} // namespace
