// The V3 kernel's intersections, quartic roots and point transforms beside
// OpenCASCADE's analytic calls and the geometry library's, on the same
// operands, paired round by round (the order swapped every round).
// Prints one row a comparison: the medians in nanoseconds a call, the
// median of the per-round ratios, the goal and whether it is met.
//
// bench_v3_geo [ROUNDS]

#include "v3_geo/g2d_elements.h"
#include "v3_geo/g2d_intersect.h"

#include "gdglib/gdglib.h"
#include "gdglib/gdg_records.h"

#include <IntAna2d_AnaIntersection.hxx>
#include <IntAna2d_Conic.hxx>
#include <gp_Circ2d.hxx>
#include <gp_Elips2d.hxx>
#include <gp_Lin2d.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Trsf2d.hxx>
#include <math_DirectPolynomialRoots.hxx>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

// Allocations while the kernel's side runs: none are allowed there.
static long allocations = 0;
// Raised only while the kernel's side of a pair runs, so neither the set-up vectors nor the peers'
// own allocations reach the total.
static bool counting = false;
// Replaces the global operator new, so library containers inside the measured calls are counted
// too; direct malloc calls are not. A size of 0 becomes 1 because malloc(0) may return null, which
// would be mistaken here for exhausted memory.
void* operator new(std::size_t size)
{
    if (counting) {
        ++allocations;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// The replaced operator new takes its memory from malloc, so both forms of delete must hand it
// back with free.
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using Clock = std::chrono::steady_clock;

// Takes a copy, so sorting leaves the caller's rounds in their order. An even count gives the
// upper of the two middle values: 1, 2, 3, 4 yields 3. The vector must not be empty; main keeps at
// least three rounds.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Every timed result is added here. Writes to a volatile must happen, which keeps the optimiser
// from dropping the loops whose sums are otherwise unused.
volatile double sink = 0;

// Each side runs `calls` calls a round; returns per-call nanoseconds.
template <typename A, typename B>
bool pair(const char* work, const char* ours_name, A ours, const char* peer_name, B peer, long calls, int rounds,
          double goal)
{
    std::vector<double> ta;
    std::vector<double> tb;
    std::vector<double> ratio;
    for (int r = 0; r < rounds; ++r) {
        double a = 0;
        double b = 0;
        for (int k = 0; k < 2; ++k) {
            // Tells whether this half of the round is the kernel's. Round 0 runs the kernel and
            // then the peer, round 1 the peer and then the kernel, so a warm cache or a drifting
            // clock rate does not favour one side throughout.
            const bool first_ours = (r + k) % 2 == 0;
            const auto t0 = Clock::now();
            counting = first_ours;
            sink = sink + (first_ours ? ours(calls) : peer(calls));
            counting = false;
            const auto t1 = Clock::now();
            const double ns = std::chrono::duration<double, std::nano>(t1 - t0).count() / static_cast<double>(calls);
            (first_ours ? a : b) = ns;
        }
        ta.push_back(a);
        tb.push_back(b);
        // The two times of a round are taken back to back, so a slow spell tends to hit both and
        // cancel in the ratio. The median of these is not the ratio of the medians: 10, 20, 30
        // against 10, 40, 30 gives ratios 1, 0.5, 1 and so 1, while the medians give 20 / 30.
        ratio.push_back(a / b);
    }
    const double q = median(ratio);
    // A goal of 0 or less would make the row a plain report that cannot fail. With a goal of 1.2,
    // a ratio of 1.15 is met and 1.25 is not.
    const bool met = goal <= 0 || q <= goal;
    std::printf("| %s | %s | %.2f ns [%.2f-%.2f] | %s | %.2f ns [%.2f-%.2f] | %.3f | <=%.1fx | %s |\n", work, ours_name,
                median(ta), *std::min_element(ta.begin(), ta.end()), *std::max_element(ta.begin(), ta.end()),
                peer_name, median(tb), *std::min_element(tb.begin(), tb.end()),
                *std::max_element(tb.begin(), tb.end()), q, goal, met ? "yes" : "NO");
    return met;
}

struct Circle_pair {
    g2d_point c1, c2;
    double r1, r2;
};
// Holds both the two points and the line derived from them, because g2d_intersect_line_circle
// takes both.
struct Line_circle {
    g2d_point p1, p2, c;
    g2d_line line;
    double r;
};
// g and h are the half axes, s and k the sine and cosine of the angle of the g axis.
struct Line_ellipse {
    g2d_point p1, p2, c;
    g2d_line line;
    double g, h, s, k;
};

} // namespace

// Builds the operands in each library's own types, times them pair by pair, and returns 0 only if
// every goal is met and the kernel's side allocated nothing. An argument that is no number reads
// as 0 and is raised to 3 rounds.
int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 11;
    // A fixed seed, so repeated runs of one build measure the same operands.
    std::mt19937_64 random(116);
    std::uniform_real_distribution<double> coordinate(-50, 50);
    std::uniform_real_distribution<double> radius(5, 40);
    std::uniform_real_distribution<double> angle(0, 6.283185307179586);
    // Must stay a power of two: the loops wrap with i & (n - 1), so call 1024 takes operand 0
    // again and call 1025 operand 1.
    constexpr int n = 1024;
    std::vector<Circle_pair> circles(n);
    std::vector<Line_circle> lines(n);
    std::vector<Line_ellipse> ellipses(n);
    for (int i = 0; i < n; ++i) {
        Circle_pair& cp = circles[static_cast<std::size_t>(i)];
        cp.c1 = g2d_make_point(coordinate(random), coordinate(random));
        // Halving the coordinate keeps the second centre within 25 of the first on each axis. With
        // radii of 5 to 40 the set mixes circles that cross with circles that lie inside one
        // another or apart.
        cp.c2 = g2d_make_point(cp.c1.x + coordinate(random) / 2, cp.c1.y + coordinate(random) / 2);
        cp.r1 = radius(random);
        cp.r2 = radius(random);
        Line_circle& lc = lines[static_cast<std::size_t>(i)];
        lc.c = g2d_make_point(coordinate(random), coordinate(random));
        lc.r = radius(random);
        lc.p1 = g2d_make_point(lc.c.x + coordinate(random) / 2, lc.c.y + coordinate(random) / 2);
        lc.p2 = g2d_make_point(lc.c.x + coordinate(random) / 2, lc.c.y + coordinate(random) / 2);
        g2d_line_from_points(lc.p1, lc.p2, &lc.line);
        // Shares centre and line with the line-circle case, so the peers' line vectors below serve
        // both comparisons. The factor 0.6 keeps h below g, as gp_Elips2d needs its major radius
        // first and not smaller than the minor.
        Line_ellipse& le = ellipses[static_cast<std::size_t>(i)];
        le.c = lc.c;
        le.p1 = lc.p1;
        le.p2 = lc.p2;
        le.line = lc.line;
        le.g = lc.r;
        le.h = lc.r * 0.6;
        const double t = angle(random);
        le.s = std::sin(t);
        le.k = std::cos(t);
    }
    // The peers' operands are built ahead of the timing, so converting them is not charged to the
    // peers. Index i must mean the same geometry in every vector, since both sides pick their
    // operands by the same masked index.
    std::vector<gp_Circ2d> occ_c1;
    std::vector<gp_Circ2d> occ_c2;
    std::vector<GDGArc> lib_c1;
    std::vector<GDGArc> lib_c2;
    std::vector<gp_Lin2d> occ_lines;
    std::vector<gp_Circ2d> occ_lc;
    std::vector<gp_Elips2d> occ_e;
    std::vector<GDGLine> lib_lines;
    std::vector<GDGArc> lib_lc;
    std::vector<GDGElliptic> lib_e;
    const GDGVector X{1, 0, 0};
    const GDGVector Z{0, 0, 1};
    for (int i = 0; i < n; ++i) {
        const Circle_pair& cp = circles[static_cast<std::size_t>(i)];
        occ_c1.emplace_back(gp_Ax2d(gp_Pnt2d(cp.c1.x, cp.c1.y), gp_Dir2d(1, 0)), cp.r1);
        occ_c2.emplace_back(gp_Ax2d(gp_Pnt2d(cp.c2.x, cp.c2.y), gp_Dir2d(1, 0)), cp.r2);
        // The library's arcs are spatial: the flat circle gets z = 0, the normal Z and a full turn
        // from 0 to GDG_2PI.
        lib_c1.push_back(GDGArcSet({cp.c1.x, cp.c1.y, 0}, X, Z, cp.r1, 0, GDG_2PI));
        lib_c2.push_back(GDGArcSet({cp.c2.x, cp.c2.y, 0}, X, Z, cp.r2, 0, GDG_2PI));
        const Line_circle& lc = lines[static_cast<std::size_t>(i)];
        occ_lines.emplace_back(gp_Pnt2d(lc.p1.x, lc.p1.y), gp_Dir2d(lc.p2.x - lc.p1.x, lc.p2.y - lc.p1.y));
        occ_lc.emplace_back(gp_Ax2d(gp_Pnt2d(lc.c.x, lc.c.y), gp_Dir2d(1, 0)), lc.r);
        lib_lines.emplace_back(GDGVector{lc.p1.x, lc.p1.y, 0}, GDGVector{lc.p2.x, lc.p2.y, 0});
        lib_lc.push_back(GDGArcSet({lc.c.x, lc.c.y, 0}, X, Z, lc.r, 0, GDG_2PI));
        const Line_ellipse& le = ellipses[static_cast<std::size_t>(i)];
        occ_e.emplace_back(gp_Ax2d(gp_Pnt2d(le.c.x, le.c.y), gp_Dir2d(le.k, le.s)), le.g, le.h);
        lib_e.push_back(GDGEllipticSet({le.c.x, le.c.y, 0}, {le.k, le.s, 0}, Z, le.g, le.h, 0, GDG_2PI));
    }
    // About 195 passes over the 1024 operands a round; the slower cases below run a fraction of
    // it.
    const long calls = 200000;
    // Combined with &=, which does not short-circuit, so a missed goal still lets the later rows
    // run and print.
    bool all = true;

    // Adds the first point's x only when a point was found, since q1 is not read otherwise. The
    // sum makes the result depend on each call.
    auto ours_cc = [&](long m) {
        double s = 0;
        for (long i = 0; i < m; ++i) {
            const Circle_pair& cp = circles[static_cast<std::size_t>(i & (n - 1))];
            g2d_point q1;
            g2d_point q2;
            int c = 0;
            g2d_intersect_circles(cp.c1, cp.r1, cp.c2, cp.r2, &q1, &q2, &c);
            s += c > 0 ? q1.x : 0;
        }
        return s;
    };
    // The analysis is done in the constructor, so it belongs inside the loop. OpenCASCADE numbers
    // its points from 1, hence Point(1) beside q1.
    all &= pair("circle-circle", "g2d_intersect_circles", ours_cc, "IntAna2d_AnaIntersection", [&](long m) {
        double s = 0;
        for (long i = 0; i < m; ++i) {
            const std::size_t j = static_cast<std::size_t>(i & (n - 1));
            IntAna2d_AnaIntersection ana(occ_c1[j], occ_c2[j]);
            s += ana.NbPoints() > 0 ? ana.Point(1).Value().X() : 0;
        }
        return s;
    }, calls, rounds, 1.0);
    // The goal of 1.2 lets the kernel take up to a fifth longer than the library, while against
    // OpenCASCADE it must be no slower.
    all &= pair("circle-circle", "g2d_intersect_circles", ours_cc, "GDGArc::intersect_arc", [&](long m) {
        double s = 0;
        for (long i = 0; i < m; ++i) {
            const std::size_t j = static_cast<std::size_t>(i & (n - 1));
            int c = 0;
            GDGVector pts[4];
            lib_c1[j].intersect_arc(lib_c2[j], true, c, pts);
            s += c > 0 ? pts[0].x : 0;
        }
        return s;
    }, calls, rounds, 1.2);

    auto ours_lc = [&](long m) {
        double s = 0;
        for (long i = 0; i < m; ++i) {
            const Line_circle& lc = lines[static_cast<std::size_t>(i & (n - 1))];
            g2d_point q1;
            g2d_point q2;
            int c = 0;
            g2d_intersect_line_circle(0, lc.p1, lc.p2, lc.line, lc.c, lc.r, &q1, &q2, &c);
            s += c > 0 ? q1.x : 0;
        }
        return s;
    };
    all &= pair("line-circle", "g2d_intersect_line_circle", ours_lc, "IntAna2d_AnaIntersection", [&](long m) {
        double s = 0;
        for (long i = 0; i < m; ++i) {
            const std::size_t j = static_cast<std::size_t>(i & (n - 1));
            IntAna2d_AnaIntersection ana(occ_lines[j], occ_lc[j]);
            s += ana.NbPoints() > 0 ? ana.Point(1).Value().X() : 0;
        }
        return s;
    }, calls, rounds, 1.0);
    all &= pair("line-circle", "g2d_intersect_line_circle", ours_lc, "GDGLine::intersect_arc", [&](long m) {
        double s = 0;
        for (long i = 0; i < m; ++i) {
            const std::size_t j = static_cast<std::size_t>(i & (n - 1));
            int c = 0;
            GDGVector pts[4];
            lib_lines[j].intersect_arc(lib_lc[j], true, c, pts);
            s += c > 0 ? pts[0].x : 0;
        }
        return s;
    }, calls, rounds, 1.2);

    auto ours_le = [&](long m) {
        double s = 0;
        for (long i = 0; i < m; ++i) {
            const Line_ellipse& le = ellipses[static_cast<std::size_t>(i & (n - 1))];
            g2d_point q1;
            g2d_point q2;
            int c = 0;
            g2d_intersect_line_ellipse(le.line, le.c, le.g, le.h, le.s, le.k, &q1, &q2, &c);
            s += c > 0 ? q1.x : 0;
        }
        return s;
    };
    // The conic is made from the ellipse inside the loop, so its conversion counts towards the
    // peer's time.
    all &= pair("line-ellipse", "g2d_intersect_line_ellipse", ours_le, "IntAna2d_AnaIntersection", [&](long m) {
        double s = 0;
        for (long i = 0; i < m; ++i) {
            const std::size_t j = static_cast<std::size_t>(i & (n - 1));
            IntAna2d_AnaIntersection ana(occ_lines[j], IntAna2d_Conic(occ_e[j]));
            s += ana.NbPoints() > 0 ? ana.Point(1).Value().X() : 0;
        }
        return s;
    }, calls / 4, rounds, 1.0);
    all &= pair("line-ellipse", "g2d_intersect_line_ellipse", ours_le, "GDGLine::intersect_elliptic", [&](long m) {
        double s = 0;
        for (long i = 0; i < m; ++i) {
            const std::size_t j = static_cast<std::size_t>(i & (n - 1));
            int c = 0;
            GDGVector pts[4];
            lib_lines[j].intersect_elliptic(lib_e[j], true, c, pts);
            s += c > 0 ? pts[0].x : 0;
        }
        return s;
    }, calls / 4, rounds, 1.2);

    // Quartics with four real roots in [-10, 10].
    std::vector<std::array<double, 5>> quartics(n);
    // Multiplies out (x - a)(x - b)(x - c)(x - d), highest power first. Roots 1, 2, 3, 4 give 1,
    // -10, 35, -50, 24. Both solvers are handed the coefficients in this order.
    for (auto& q : quartics) {
        std::uniform_real_distribution<double> root(-10, 10);
        const double a = root(random), b = root(random), c = root(random), d = root(random);
        q = {1, -(a + b + c + d), a * b + a * c + a * d + b * c + b * d + c * d, -(a * b * c + a * b * d + a * c * d + b * c * d),
             a * b * c * d};
    }
    all &= pair("quartic roots", "g2d_solve_quartic", [&](long m) {
        double s = 0;
        for (long i = 0; i < m; ++i) {
            const auto& q = quartics[static_cast<std::size_t>(i & (n - 1))];
            int c = 0;
            double x[4];
            g2d_solve_quartic(q[0], q[1], q[2], q[3], q[4], &c, &x[0], &x[1], &x[2], &x[3]);
            s += c > 0 ? x[0] : 0;
        }
        return s;
    }, "math_DirectPolynomialRoots", [&](long m) {
        double s = 0;
        for (long i = 0; i < m; ++i) {
            const auto& q = quartics[static_cast<std::size_t>(i & (n - 1))];
            math_DirectPolynomialRoots roots(q[0], q[1], q[2], q[3], q[4]);
            s += roots.NbSolutions() > 0 ? roots.Value(1) : 0;
        }
        return s;
    }, calls / 2, rounds, 1.0);

    // 10^6 points transformed (rotation about a centre and a translation),
    // then mirrored at a line, with the same gp_Trsf2d on the other side.
    constexpr std::size_t np = 1000000;
    // Both sides start from the same coordinates but keep their own arrays, because the transforms
    // overwrite them.
    std::vector<g2d_point> pts(np);
    std::vector<gp_Pnt2d> occ_pts(np);
    for (std::size_t i = 0; i < np; ++i) {
        pts[i] = g2d_make_point(coordinate(random), coordinate(random));
        occ_pts[i] = gp_Pnt2d(pts[i].x, pts[i].y);
    }
    g2d_transform move;
    move.translate = 1;
    move.rotate = 1;
    move.shift = g2d_make_point(3, -2);
    move.centre = g2d_make_point(1, 1);
    move.sin = std::sin(0.7);
    move.cos = std::cos(0.7);
    gp_Trsf2d occ_move;
    occ_move.SetRotation(gp_Pnt2d(1, 1), 0.7);
    gp_Trsf2d shift;
    shift.SetTranslation(gp_Vec2d(3, -2));
    // Multiply puts the shift on the right, so a point is shifted first and then turned: (-2, 3)
    // moves to the centre (1, 1) and stays there.
    occ_move.Multiply(shift);
    g2d_transform mirror;
    mirror.mirror_line = 1;
    mirror.mirror_a = g2d_make_point(0, 1);
    mirror.mirror_b = g2d_make_point(2, 4);
    gp_Trsf2d occ_mirror;
    // The direction (2, 3) is mirror_b - mirror_a, that is (2 - 0, 4 - 1), so both sides name the
    // same line.
    occ_mirror.SetMirror(gp_Ax2d(gp_Pnt2d(0, 1), gp_Dir2d(2, 3)));
    // Both sides transform their own point records in place: the kernel's
    // (x, y, z, world, spare) and OpenCASCADE's 2D points.
    auto transform_rows = [&](const char* work, const g2d_transform& t, const gp_Trsf2d& o) {
        // The lambdas ignore the call count and make one pass over all np points. Passing np as
        // the count turns the printed figure into nanoseconds a point. Each round works on the
        // output of the one before, and the mirrored row starts from the points the first row
        // left.
        return pair(work, "g2d_transform_points", [&](long) {
            g2d_transform_points(pts.data(), pts.data(), np, &t);
            return pts[np / 2].x;
        }, "gp_Pnt2d::Transform", [&](long) {
            for (std::size_t i = 0; i < np; ++i) {
                occ_pts[i].Transform(o);
            }
            return occ_pts[np / 2].X();
        }, static_cast<long>(np), rounds, 1.2);
    };
    all &= transform_rows("10^6 points transformed", move, occ_move);
    all &= transform_rows("10^6 points mirrored", mirror, occ_mirror);
    std::printf("allocations on the kernel's side: %ld\n", allocations);
    // Summed over all rows and rounds, so a single allocation on the kernel's side fails the whole
    // run even when every ratio is met.
    all &= allocations == 0;
    std::printf("%s\n", all ? "all goals met" : "a goal is missed");
    return all ? 0 : 1;
}
