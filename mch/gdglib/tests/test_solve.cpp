/*
 * Checks the quadratic and cubic solvers, the root finders, the complex type and the polynomial
 * class against answers known in advance. Coefficients run from the constant term upwards
 * throughout. The polynomial tests share a chain of helpers: chosen roots are multiplied out into
 * coefficients, solved again, sorted and compared with the roots they came from. The random
 * polynomials use a fixed seed, so a failure repeats.
 */
#include "gdg_test_support.h"

#include "gdglib/gdg_complex.h"
#include "gdglib/gdg_polynomial.h"
#include "gdglib/gdg_solve.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <vector>

namespace {

class Solvers : public GdgTest {};

TEST_F(Solvers, QuadraticAndLinearRootsInTheirOrder)
{
    // The row {-6, 1, 1} is x^2 + x - 6 with roots 2 and -3, in that order, which the test holds
    // to. The result counts distinct roots: (x - 1)^2 gives 1 with multiplicity 2. With all
    // coefficients zero every x is a root, and the largest int is returned instead of a count.
    struct Case {
        double c[3];
        int result;
        std::vector<double> roots;
        std::vector<int> mult;
    } cases[] = {
        {{-6, 1, 1}, 2, {2, -3}, {1, 1}},
        {{1, -2, 1}, 1, {1}, {2}},
        {{1, 0, 1}, 0, {}, {}},
        {{3, 2, 0}, 1, {-1.5}, {1}},
        {{0, 0, 0}, 2147483647, {0}, {1}},
        {{5, 0, 0}, 0, {}, {}},
    };
    for (const Case& c : cases) {
        double roots[3] = {};
        int mult[3] = {};
        // A wrong count ends the test here, since the entries compared below would then have no
        // meaning.
        ASSERT_EQ(gdg_solve_quadratic(c.c, roots, mult), c.result) << c.c[0] << " " << c.c[1] << " " << c.c[2];
        for (std::size_t k = 0; k < c.roots.size(); ++k) {
            EXPECT_NEAR(roots[k], c.roots[k], 1e-12);
            EXPECT_EQ(mult[k], c.mult[k]);
        }
    }
}

TEST_F(Solvers, CubicRootsMultiplicitiesAndOrder)
{
    // The first row is (x - 1)(x - 2)(x - 3), whose roots are expected as 1, 3, 2 and not sorted.
    // The second is (x - 1)(x - 2)^2; a double root moves by about the square root of a rounding
    // error, hence its wider eps. A zero cubic coefficient must give the quadratic's roots in the
    // quadratic's order.
    struct Case {
        double c[4];
        int result;
        std::vector<double> roots;
        std::vector<int> mult;
        double eps;
    } cases[] = {
        {{-6, 11, -6, 1}, 3, {1, 3, 2}, {1, 1, 1}, 1e-12},
        {{-4, 8, -5, 1}, 2, {1, 2}, {1, 2}, 1e-7},
        {{1, 1, 0, 1}, 1, {-0.6823278038280193}, {1}, 1e-12},
        {{-8, 0, 0, 1}, 1, {2}, {3}, 1e-12},
        {{1, 0, 0, 1}, 1, {-1}, {3}, 1e-12},
        {{-6, 1, 1, 0}, 2, {2, -3}, {1, 1}, 1e-12},
        // One real root of a cubic whose depressed form has p < 0 and D > 0.
        {{-10, -2, 0, 1}, 1, {2.46204478758741}, {1}, 1e-12},
    };
    for (const Case& c : cases) {
        double roots[3] = {};
        int mult[3] = {};
        ASSERT_EQ(gdg_solve_cubic(c.c, roots, mult), c.result) << c.c[0];
        for (std::size_t k = 0; k < c.roots.size(); ++k) {
            EXPECT_NEAR(roots[k], c.roots[k], c.eps) << c.c[0] << " root " << k;
            EXPECT_EQ(mult[k], c.mult[k]);
        }
    }
}

double square_minus_two(double x) { return x * x - 2; }
double cubic_flat(double x) { return (x - 0.3) * (x - 0.3) * (x - 0.3); }

TEST_F(Solvers, RootFinders)
{
    EXPECT_NEAR(gdg_find_root(square_minus_two, 1, 2, 1, 15), std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(gdg_find_root_bisection(square_minus_two, 1, 2, 12), std::sqrt(2.0), 1e-11);
    // Around a triple root the function is very flat: an error of 1e-3 in x changes the value by
    // only 1e-9, so the root can't be held as tightly as the simple ones above.
    EXPECT_NEAR(gdg_find_root(cubic_flat, 0, 1, 1, 10), 0.3, 1e-3);
    // The root is the left end itself. Its rounded square less 2 is a few 1e-16, not zero, so both
    // ends are positive and the finder must still return that end exactly.
    EXPECT_EQ(gdg_find_root_bisection(square_minus_two, std::sqrt(2.0), 3, 12), std::sqrt(2.0));
    // A flat function has no secant step: the finder must return, not divide by zero.
    EXPECT_TRUE(std::isfinite(gdg_find_root_fn([](double) { return 1.0; }, 0, 1, 1, 10)));
}

TEST(Complex, ArithmeticAndGuardedDivision)
{
    const GDGComplex p = GDGComplex(1, 2) * GDGComplex(3, 4);
    EXPECT_EQ(p, GDGComplex(-5, 10));
    const GDGComplex q = GDGComplex(1, 2) / GDGComplex(3, 4);
    EXPECT_NEAR(q.re, 0.44, 1e-15);
    EXPECT_NEAR(q.im, 0.08, 1e-15);
    // The largest double in both parts is the answer to a division by zero. The cut-off is not
    // exact zero: 1e-21 still counts as zero, while 1e-19 is divided by.
    const GDGComplex huge{1.7976931348623157e308, 1.7976931348623157e308};
    EXPECT_EQ(GDGComplex(1, 1) / GDGComplex(0, 0), huge);
    EXPECT_EQ(GDGComplex(1, 1) / GDGComplex(1e-21, 0), huge);
    EXPECT_NE(GDGComplex(1, 1) / GDGComplex(1e-19, 0), huge);
    GDGComplex z{3, -4};
    EXPECT_EQ(gdg_complex_abs(z), 5);
    EXPECT_EQ(gdg_complex_norm(z), 25);
    EXPECT_EQ(gdg_complex_conj(z), GDGComplex(3, 4));
    z /= GDGComplex(0, 1);
    EXPECT_EQ(z, GDGComplex(-4, -3));
    // NaN compares unequal even to itself, and the complex comparison must keep that.
    EXPECT_NE(GDGComplex(std::nan(""), 0), GDGComplex(std::nan(""), 0));
    std::ostringstream out;
    out << GDGComplex(1, -2.5);
    EXPECT_EQ(out.str(), " ( 1.000000 , -2.500000 )");
}

class Polynomials : public GdgTest {};

// The degree is one less than the number of coefficients, so c must not be empty. A nonzero status
// fails the test, but the roots are still returned.
std::vector<GDGComplex> roots_of(std::vector<GDGComplex> c, double eps = 1e-12)
{
    GDGPolynomial p(static_cast<int>(c.size()) - 1, c.data());
    std::vector<GDGComplex> out(c.size() - 1);
    EXPECT_EQ(p.roots(out.data(), eps), 0);
    return out;
}

TEST_F(Polynomials, RootsByMullerWithDeflation)
{
    const auto linear = roots_of({{6, 0}, {-2, 0}});
    EXPECT_NEAR(linear[0].re, 3, 1e-12);

    // x^2 + 1 has the roots i and -i; either may come first, so only their size and opposite signs
    // are checked.
    const auto pair = roots_of({{1, 0}, {0, 0}, {1, 0}});
    EXPECT_NEAR(pair[0].re, 0, 1e-9);
    EXPECT_NEAR(pair[1].re, 0, 1e-9);
    EXPECT_NEAR(std::fabs(pair[0].im), 1, 1e-9);
    EXPECT_NEAR(pair[0].im, -pair[1].im, 1e-9);

    // Each row has the roots 1, 2, 3 and so on up to its degree, so after sorting entry k must be
    // k + 1.
    for (const auto& coefficients : std::vector<std::vector<GDGComplex>>{
             {{2, 0}, {-3, 0}, {1, 0}},
             {{-6, 0}, {11, 0}, {-6, 0}, {1, 0}},
             {{24, 0}, {-50, 0}, {35, 0}, {-10, 0}, {1, 0}},
             {{-120, 0}, {274, 0}, {-225, 0}, {85, 0}, {-15, 0}, {1, 0}},
         }) {
        auto r = roots_of(coefficients);
        std::vector<double> re;
        for (const GDGComplex& z : r) {
            EXPECT_LT(std::fabs(z.im), 1e-6);
            re.push_back(z.re);
        }
        std::sort(re.begin(), re.end());
        for (std::size_t k = 0; k < re.size(); ++k)
            EXPECT_NEAR(re[k], static_cast<double>(k + 1), 1e-6);
    }
}

// The monic polynomial with the given roots.
std::vector<GDGComplex> from_roots(const std::vector<double>& roots)
{
    std::vector<GDGComplex> c{{1, 0}};
    for (const double r : roots) {
        std::vector<GDGComplex> next(c.size() + 1);
        for (std::size_t i = 0; i < c.size(); ++i) {
            // Multiplying by (x - r) moves each coefficient up one power and takes r times it from
            // its own place. Roots 1 and 2 give {1}, then {-1, 1}, then {2, -3, 1}.
            next[i + 1] = next[i + 1] + c[i];
            next[i] = next[i] - r * c[i];
        }
        c = next;
    }
    return c;
}

// Every real root once: each found root real, finite and next to its own,
// at the accuracy the intersections ask for.
void expect_real_roots(const std::vector<double>& expected, double tol)
{
    const auto r = roots_of(from_roots(expected), 1e-6);
    std::vector<double> re;
    for (const GDGComplex& z : r) {
        // NaN would break the ordering that sort relies on. The assertion leaves only this helper,
        // so callers that go on must look at HasFailure themselves.
        ASSERT_TRUE(std::isfinite(z.re) && std::isfinite(z.im));
        EXPECT_LT(std::fabs(z.im), tol);
        re.push_back(z.re);
    }
    std::vector<double> want = expected;
    // Sorting pairs each found root with its own, so a root taken twice in place of a lost one
    // shows up as a mismatch.
    std::sort(re.begin(), re.end());
    std::sort(want.begin(), want.end());
    for (std::size_t k = 0; k < want.size(); ++k)
        EXPECT_NEAR(re[k], want[k], tol) << "degree " << want.size() << " root " << k;
}

TEST_F(Polynomials, CloseRealRootsAreNeitherLostNorTakenTwice)
{
    expect_real_roots({-1.89309, -1.78533, -1.59097, -1.35674, -0.27519}, 1e-8);

    std::mt19937 random(15);
    std::uniform_real_distribution<double> in(-2.0, 2.0);
    for (int degree = 3; degree <= 9; ++degree) {
        for (int trial = 0; trial < 300; ++trial) {
            std::vector<double> roots;
            // Draws again until the roots lie at least 0.05 apart. Eight roots block at most 0.8
            // of the interval's length of 4, so the ninth always finds room.
            while (static_cast<int>(roots.size()) < degree) {
                const double r = in(random);
                if (std::none_of(roots.begin(), roots.end(), [r](double o) { return std::fabs(o - r) < 0.05; }))
                    roots.push_back(r);
            }
            expect_real_roots(roots, 1e-6);
            // One bad polynomial is enough; without this, up to 2100 trials could each report.
            if (HasFailure())
                return;
        }
    }
}

TEST_F(Polynomials, ArithmeticDeflationAndReduction)
{
    const GDGComplex c2[3] = {{2, 0}, {-3, 0}, {1, 0}}; // (x - 1)(x - 2)
    GDGPolynomial p(2, c2);
    const GDGPolynomial q = p.deflate({1, 0});
    ASSERT_EQ(q.get_degree(), 1);
    EXPECT_EQ(q.coefficient(1), GDGComplex(1, 0));
    EXPECT_EQ(q.coefficient(0), GDGComplex(-2, 0));

    const GDGComplex k[1] = {{3, 0}};
    const GDGPolynomial scaled = GDGPolynomial(0, k) * p;
    EXPECT_EQ(scaled.get_degree(), 2);
    EXPECT_EQ(scaled.coefficient(1), GDGComplex(-9, 0));

    // One value fills the coefficients, so the sum's x term is -3 + 1 = -2.
    GDGPolynomial four(4, GDGComplex{1, 0});
    EXPECT_EQ((p + four).get_degree(), 4);
    EXPECT_EQ((p + four).coefficient(1), GDGComplex(-2, 0));
    EXPECT_EQ(p.value_at({2, 0}), GDGComplex(0, 0));

    // The leading 1e-16 counts as zero and the x^2 term is zero, so both drop and 1 + x remains.
    GDGComplex c3[4] = {{1, 0}, {1, 0}, {0, 0}, {1e-16, 0}};
    GDGPolynomial r(3, c3);
    EXPECT_EQ(r.reduce_degree(), 1);
}

TEST_F(Polynomials, InvalidConstructionIsEmptyWithAMessage)
{
    // The capture must exist before the constructors run, because they print their messages.
    Mes_print_capture captured;
    GDGPolynomial negative(-1, GDGComplex{});
    GDGPolynomial null_array(3, static_cast<const GDGComplex*>(nullptr));
    const std::string out = captured.take();
    EXPECT_EQ(out, "INTERNAL ERROR: GDGPolynomial() - degree must be >= 0.\n"
                   "INTERNAL ERROR: GDGPolynomial() - array is null.\n");
    // The requested degree of 3 is not kept: the polynomial is empty, reports degree 0 and
    // evaluates to zero.
    EXPECT_TRUE(null_array.is_empty());
    EXPECT_EQ(null_array.get_degree(), 0);
    EXPECT_EQ(null_array.value_at({1, 0}), GDGComplex(0, 0));
}

TEST_F(Polynomials, MullerStepAndNewtonPolish)
{
    // a h^2 + b h + c with roots 1 and 2: the step is the root nearer 0.
    const GDGComplex h = gdg_muller_step({1, 0}, {-3, 0}, {2, 0});
    EXPECT_NEAR(h.re, 1, 1e-12);
    const GDGComplex c2[3] = {{-2, 0}, {0, 0}, {1, 0}};
    const GDGPolynomial p(2, c2);
    EXPECT_NEAR(p.newton_polish({1.5, 0}, 1e-14).re, std::sqrt(2.0), 1e-13);
}

} // namespace
