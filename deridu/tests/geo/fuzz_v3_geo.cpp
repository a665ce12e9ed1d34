// The kernel's intersection, root and transform entries on any numbers:
// every call returns, and what it reports as a result is finite.

#include "v3_geo/g2d_elements.h"
#include "v3_geo/g2d_intersect.h"

#include "runtime/mes_print.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Doubles from the bytes, zero past the end.
struct Input {
    const std::uint8_t* data;
    std::size_t size;
    // Next byte to read. It moves on even when nothing was left, so after the first short read the
    // later ones give zero too.
    std::size_t at = 0;
    double next()
    {
        double d = 0.0;
        // A double needs all eight bytes; a shorter tail counts as zero. The copy goes through
        // memcpy because the offset starts at 1 and is not aligned for a double.
        if (at + sizeof d <= size) {
            std::memcpy(&d, data + at, sizeof d);
        }
        at += sizeof d;
        return d;
    }
    g2d_point point()
    {
        // x is drawn in its own statement, so it takes the earlier eight bytes and y the next
        // eight.
        const double x = next();
        return g2d_make_point(x, next());
    }
};

// An abort is how a broken promise reaches the fuzzer, which then keeps the input.
void check(bool finite)
{
    if (!finite) {
        std::abort();
    }
}

// Results lie in the plane, so z must be exactly 0 as well as x and y finite.
bool finite(g2d_point p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && p.z == 0.0;
}

// Only the points covered by the count are examined; with count 1 the second may hold anything.
void points(int count, const g2d_point& q1, const g2d_point& q2)
{
    check(count >= 0 && count <= 2);
    check(count < 1 || finite(q1));
    check(count < 2 || finite(q2));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Mes_print_capture quiet;
    Input in{data, size};
    // The low three bits choose the entry, which leaves the higher bits free as flags. Empty input
    // takes case 0 with zero coefficients, so the cases that read data[0] again always have a
    // byte.
    const int which = size > 0 ? data[0] % 8 : 0;
    in.at = 1;
    double x[4] = {0, 0, 0, 0};
    int n = 0;
    g2d_point q1;
    g2d_point q2;
    switch (which) {
    case 0: {
        // Declarators are evaluated from left to right, so the coefficients come from the bytes in
        // a fixed order and a saved input replays alike.
        const double a = in.next(), b = in.next(), c = in.next(), d = in.next(), e = in.next();
        g2d_solve_quartic(a, b, c, d, e, &n, &x[0], &x[1], &x[2], &x[3]);
        check(n >= 0 && n <= 4);
        for (int i = 0; i < n; ++i) {
            check(std::isfinite(x[i]));
        }
        break;
    }
    case 1: {
        const double a = in.next(), b = in.next(), c = in.next(), d = in.next();
        g2d_solve_cubic(a, b, c, d, &n, &x[0], &x[1], &x[2]);
        check(n >= 0 && n <= 3);
        for (int i = 0; i < n; ++i) {
            check(std::isfinite(x[i]));
        }
        break;
    }
    case 2: {
        const g2d_point c1 = in.point();
        const double r1 = in.next();
        const g2d_point c2 = in.point();
        const double r2 = in.next();
        g2d_intersect_circles(c1, r1, c2, r2, &q1, &q2, &n);
        points(n, q1, q2);
        const g2d_point a1 = in.point(), b1 = in.point(), a2 = in.point(), b2 = in.point();
        // The arcs reuse the circles' centres and radii, and q1, q2 and n are overwritten, so the
        // circle results have to be checked before this call.
        g2d_intersect_arcs(c1, a1, b1, r1, c2, a2, b2, r2, &q1, &q2, &n);
        points(n, q1, q2);
        break;
    }
    case 3: {
        const g2d_point p1 = in.point(), p2 = in.point(), c = in.point();
        const double r = in.next();
        g2d_line line;
        g2d_line_from_points(p1, p2, &line);
        // Bit 3 has no part in the choice of case: first byte 3 gives 3 % 8 = 3 with the flag
        // clear, and 11 gives the same case with it set.
        g2d_intersect_line_circle(data[0] & 8, p1, p2, line, c, r, &q1, &q2, &n);
        points(n, q1, q2);
        const g2d_point a = in.point(), b = in.point();
        g2d_intersect_line_arc(data[0] & 8, p1, p2, line, c, a, b, r, &q1, &q2, &n);
        points(n, q1, q2);
        break;
    }
    case 4: {
        const g2d_point p1 = in.point(), p2 = in.point(), c = in.point();
        const double g = in.next(), h = in.next(), s = in.next(), k = in.next();
        g2d_line line;
        g2d_line_from_points(p1, p2, &line);
        g2d_intersect_line_ellipse(line, c, g, h, s, k, &q1, &q2, &n);
        points(n, q1, q2);
        break;
    }
    case 5: {
        g2d_line l1;
        g2d_line l2;
        const g2d_point a = in.point(), b = in.point(), c = in.point(), d = in.point();
        g2d_line_from_points(a, b, &l1);
        g2d_line_from_points(c, d, &l2);
        std::uint8_t status = 0;
        g2d_point out;
        g2d_intersect_lines(l1, l2, &status, &out);
        // A zero status means no point is claimed, and out is then not looked at.
        check(status == 0 || finite(out));
        g2d_line_record r1;
        g2d_line_record r2;
        r1.line = l1;
        r1.start = a;
        r1.end = b;
        r2.line = l2;
        r2.start = c;
        r2.end = d;
        g2d_line_intersection(&r1, &r2, &status, &out);
        check(status == 0 || finite(out));
        break;
    }
    case 6: {
        const double r = in.next();
        const g2d_point p = in.point();
        g2d_line l1;
        g2d_line l2;
        std::uint8_t flag = 0;
        g2d_tangents_from_point(r, p.x, p.y, &l1, &l2, &q1, &q2, &flag);
        // One flag covers both tangent points, so both must be finite once it is set.
        check(flag == 0 || (finite(q1) && finite(q2)));
        break;
    }
    default: {
        // The transform of a point is its arithmetic: it returns, and a
        // finite point under a finite transform of moderate size stays
        // finite.
        g2d_transform t;
        // Bits 3 to 6 switch the steps one by one: first byte 7 runs none of them, 15 only the
        // translation, 127 all four.
        t.translate = data[0] & 8;
        t.rotate = data[0] & 16;
        t.mirror_line = data[0] & 32;
        t.mirror_point = data[0] & 64;
        t.shift = in.point();
        t.centre = in.point();
        t.mirror_a = in.point();
        t.mirror_b = in.point();
        const double angle = in.next();
        // Taking both from one angle keeps the pair a true rotation. An infinite or NaN angle
        // makes them NaN, which is why the angle is tested below.
        t.sin = std::sin(angle);
        t.cos = std::cos(angle);
        const g2d_point p = in.point();
        g2d_point out;
        g2d_transform_point(p, &t, &out);
        // Comparisons with NaN are false, so this rejects NaN and infinity along with large
        // values. Below 1e100 a product of two coordinates stays under 1e200, far from overflow.
        const auto moderate = [](g2d_point v) { return std::fabs(v.x) < 1e100 && std::fabs(v.y) < 1e100; };
        if (moderate(p) && moderate(t.shift) && moderate(t.centre) && moderate(t.mirror_a) &&
            moderate(t.mirror_b) && std::isfinite(angle)) {
            check(std::isfinite(out.x) && std::isfinite(out.y));
        }
        break;
    }
    }
    return 0;
}
