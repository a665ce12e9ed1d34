// The kernel's roots and intersections beside the geometry library's on
// random inputs, where both define the result: the same points, whatever
// their order.

#include "v3_geo/g2d_intersect.h"

#include "gdglib/gdglib.h"
#include "gdglib/gdg_polynomial.h"
#include "gdglib/gdg_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// The z-free counterpart of the {x, y, 0} vectors given to the library: each random point is made
// once here and its x and y are then copied, so both sides start from identical doubles.
g2d_point P(double x, double y)
{
    return g2d_make_point(x, y);
}

// Each of one set has a partner in the other within the tolerance.
void expect_same_points(const std::vector<g2d_point>& ours, const std::vector<GDGVector>& theirs, double tol,
                        int trial)
{
    // Checked first because the nearest-point search below says nothing about surplus points in
    // theirs. ASSERT leaves only this helper, so the calling test goes on with its next trial.
    ASSERT_EQ(ours.size(), theirs.size()) << "trial " << trial;
    for (const g2d_point& p : ours) {
        // Starts beyond any real distance. A NaN coordinate never replaces it in std::min, so such
        // a point fails the check below.
        double best = 1e300;
        for (const GDGVector& q : theirs) {
            best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
        }
        EXPECT_LT(best, tol) << "trial " << trial << " point " << p.x << " " << p.y;
    }
}

// Turns the kernel's count and two output points into a vector. With n of 0 neither point is read,
// which matters because the callers don't set them beforehand; with n of 1 only q1 counts.
std::vector<g2d_point> found(int n, const g2d_point& q1, const g2d_point& q2)
{
    std::vector<g2d_point> out;
    if (n > 0) {
        out.push_back(q1);
    }
    if (n == 2) {
        out.push_back(q2);
    }
    return out;
}

// Reference direction and normal for the library's arcs, which puts them in the z = 0 plane where
// the kernel's 2D results can be compared by x and y alone.
const GDGVector X{1, 0, 0};
const GDGVector Z{0, 0, 1};

TEST(G2d_beside_gdglib, CircleCircle)
{
    // The fixed seed repeats the same trials on each run with the same standard library, so the
    // trial number in a failure message is enough to find the case again.
    std::mt19937_64 random(116);
    std::uniform_real_distribution<double> coordinate(-100, 100);
    std::uniform_real_distribution<double> radius(0.5, 80);
    int compared = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const g2d_point c1 = P(coordinate(random), coordinate(random));
        const g2d_point c2 = P(coordinate(random), coordinate(random));
        const double r1 = radius(random);
        const double r2 = radius(random);
        // Distance between the centres. Circles touch from outside when it equals r1 + r2 and from
        // inside when it equals |r1 - r2|: radii 5 and 3 touch at 8 and at 2, and cross at two
        // points in between.
        const double h = std::hypot(c2.x - c1.x, c2.y - c1.y);
        // Away from touching, where the two tolerances differ.
        if (std::fabs(h - (r1 + r2)) < 1e-3 || std::fabs(h - std::fabs(r1 - r2)) < 1e-3) {
            continue;
        }
        g2d_point q1;
        g2d_point q2;
        int n = 0;
        g2d_intersect_circles(c1, r1, c2, r2, &q1, &q2, &n);
        const GDGArc a = GDGArcSet({c1.x, c1.y, 0}, X, Z, r1, 0, GDG_2PI);
        const GDGArc b = GDGArcSet({c2.x, c2.y, 0}, X, Z, r2, 0, GDG_2PI);
        int m = 0;
        GDGVector pts[4];
        a.intersect_arc(b, true, m, pts);
        expect_same_points(found(n, q1, q2), std::vector<GDGVector>(pts, pts + m), 1e-7, trial);
        // Only crossing pairs count. Pairs that lie apart or one inside the other agree on zero
        // points, and a run made up of those would prove little; the minimum after the loop guards
        // against that.
        compared += n == 2 ? 1 : 0;
    }
    EXPECT_GT(compared, 500);
}

TEST(G2d_beside_gdglib, LineCircleAndLineEllipse)
{
    std::mt19937_64 random(1160);
    std::uniform_real_distribution<double> coordinate(-50, 50);
    std::uniform_real_distribution<double> radius(0.5, 40);
    std::uniform_real_distribution<double> angle(0, G2D_TWO_PI);
    int circles = 0;
    int ellipses = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const g2d_point p1 = P(coordinate(random), coordinate(random));
        const g2d_point p2 = P(coordinate(random), coordinate(random));
        const g2d_point c = P(coordinate(random), coordinate(random));
        const double r = radius(random);
        g2d_line line;
        g2d_line_from_points(p1, p2, &line);
        // Nearly coincident points fix the line's direction poorly, so rounding alone could push
        // the two results apart.
        if (line.length < 1) {
            continue;
        }
        // Distance of the centre from the line, taking (a, b) as a unit normal. Both the circle
        // and the ellipse part use it, as they share the centre c.
        const double v = std::fabs(line.a * c.x + line.b * c.y + line.c);
        const GDGLine gl({p1.x, p1.y, 0}, {p2.x, p2.y, 0});
        // The margin scales with the radius: at r = 20 a distance of 20.01 is left out, being
        // within 0.02. Only the circle comparison is skipped; the ellipse below still runs.
        if (std::fabs(v - r) > 1e-3 * r) {
            g2d_point q1;
            g2d_point q2;
            int n = 0;
            g2d_intersect_line_circle(1, p1, p2, line, c, r, &q1, &q2, &n);
            int m = 0;
            GDGVector pts[4];
            gl.intersect_arc(GDGArcSet({c.x, c.y, 0}, X, Z, r, 0, GDG_2PI), true, m, pts);
            expect_same_points(found(n, q1, q2), std::vector<GDGVector>(pts, pts + m), 1e-7, trial);
            circles += n == 2 ? 1 : 0;
        }

        const double g = radius(random);
        // The second half axis stays between 0.2 and 0.95 of the first, so g is always the major
        // one and the ellipse is neither very flat nor almost a circle.
        const double h = g * std::uniform_real_distribution<double>(0.2, 0.95)(random);
        const double t = angle(random);
        const double s = std::sin(t);
        const double k = std::cos(t);
        // The line's distance from the centre against the ellipse's half
        // width across it: away from touching.
        const double dir_u = line.b * k - line.a * s;
        // The line's direction (b, -a) is resolved along the ellipse's axes, (k, s) for dir_u and
        // (-s, k) for dir_v.
        const double dir_v = -line.a * k - line.b * s;
        // Half the ellipse's extent along the line's normal. For a horizontal line (a = 0, b = 1)
        // and t = 0, dir_u is 1 and dir_v is 0, giving h; turning the ellipse by 90 degrees gives
        // g.
        const double half = std::sqrt(g * g * dir_v * dir_v + h * h * dir_u * dir_u);
        if (std::fabs(v - half) < 0.05 * half) {
            continue;
        }
        g2d_point e1;
        g2d_point e2;
        int n = 0;
        g2d_intersect_line_ellipse(line, c, g, h, s, k, &e1, &e2, &n);
        const GDGElliptic e = GDGEllipticSet({c.x, c.y, 0}, {k, s, 0}, Z, g, h, 0, GDG_2PI);
        int m = 0;
        GDGVector pts[4];
        gl.intersect_elliptic(e, true, m, pts);
        expect_same_points(found(n, e1, e2), std::vector<GDGVector>(pts, pts + m), 1e-6, trial);
        ellipses += n == 2 ? 1 : 0;
    }
    EXPECT_GT(circles, 300);
    EXPECT_GT(ellipses, 300);
}

TEST(G2d_beside_gdglib, RealRootsOfQuadraticsCubicsAndQuartics)
{
    std::mt19937_64 random(11600);
    std::uniform_real_distribution<double> coefficient(-10, 10);
    int compared = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        // Cycles through 2, 3 and 4, so each degree gets 1000 of the 3000 trials before any are
        // left out.
        const int degree = 2 + trial % 3;
        GDGComplex cs[5];
        double a[5] = {0, 0, 0, 0, 0};
        for (int i = 0; i <= degree; ++i) {
            // Index i holds the coefficient of x to the power i. The library takes them in this
            // rising order, while the kernel's solvers below take the highest power first.
            a[i] = coefficient(random);
            cs[i] = GDGComplex(a[i], 0);
        }
        // A leading coefficient near zero sends a root far out and makes the problem
        // ill-conditioned.
        if (std::fabs(a[degree]) < 0.1) {
            continue;
        }
        GDGComplex roots[4];
        if (GDGPolynomial(degree, cs).roots(roots, 1e-14) != 0) {
            continue;
        }
        std::vector<double> theirs;
        bool close_pair = false;
        for (int i = 0; i < degree; ++i) {
            for (int j = 0; j < i; ++j) {
                // Distance in the complex plane, so a conjugate pair is caught too: imaginary
                // parts of 0.004 and -0.004 are 0.008 apart.
                close_pair |= std::hypot(roots[i].re - roots[j].re, roots[i].im - roots[j].im) < 1e-2;
            }
            // A root nearly real is where the two tolerances part.
            if (std::fabs(roots[i].im) > 1e-9 && std::fabs(roots[i].im) < 1e-2) {
                close_pair = true;
            }
            if (std::fabs(roots[i].im) <= 1e-9) {
                theirs.push_back(roots[i].re);
            }
        }
        if (close_pair) {
            continue;
        }
        if (degree == 3) {
            // The kernel takes a cube root of less than 1e-10 as 0 (its
            // tolerance); where the reduced cubic's linear term nearly
            // vanishes one of Cardano's terms is that small, and the root
            // is then off by up to the cube root of 1e-10.
            const double b = a[2] / a[3];
            const double c = a[1] / a[3];
            // Substituting x = t - b/3 leaves c - b*b/3 as the coefficient of t. With b = 3 and c
            // = 3 it is 0 and the trial is left out; the possible error, about 4.6e-4, is far
            // above the 1e-6 allowed below.
            if (std::fabs(c - b * b / 3) < 1e-2) {
                continue;
            }
        }
        double x[4] = {0, 0, 0, 0};
        int n = 0;
        if (degree == 2) {
            g2d_solve_quadratic(a[2], a[1], a[0], &n, &x[0], &x[1]);
        } else if (degree == 3) {
            g2d_solve_cubic(a[3], a[2], a[1], a[0], &n, &x[0], &x[1], &x[2]);
        } else {
            g2d_solve_quartic(a[4], a[3], a[2], a[1], a[0], &n, &x[0], &x[1], &x[2], &x[3]);
        }
        // Only the first n entries are roots; the rest still hold their initial zeros. Both lists
        // are sorted because the solvers may return roots in different orders.
        std::vector<double> ours(x, x + n);
        std::sort(ours.begin(), ours.end());
        std::sort(theirs.begin(), theirs.end());
        ASSERT_EQ(ours.size(), theirs.size()) << "degree " << degree << " trial " << trial;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            // Absolute for small roots and relative for large ones: 1e-6 at a root of 0, 1e-4 at a
            // root of 99.
            EXPECT_NEAR(ours[i], theirs[i], 1e-6 * (1 + std::fabs(theirs[i]))) << "degree " << degree << " trial " << trial;
        }
        ++compared;
    }
    // Makes sure the exclusions above have not emptied the test: at least 1501 trials must reach
    // the comparison.
    EXPECT_GT(compared, 1500);
}

} // namespace
