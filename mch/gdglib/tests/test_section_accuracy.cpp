// The area of a region to about rounding: random planes of lines and arcs
// (stars with bulging sides, islands, thin lenses of two arcs, an island
// nearly as large as its plane), up to ten million from the origin and
// from a thousandth to a thousand in size, held to the same integrals
// taken in long double. The seeds are kept.

#include "curve_fixtures.h"

#include "gdglib/gdg_section.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using L = long double;

// The swept area of a piece about q (Green's theorem), in long double: a
// line's triangle, a conic's from its centre, frame, radii and angles.
L reference_area(const GDGObject& o, const GDGVector& q)
{
    if (o.type == GDGLINE) {
        const GDGLine& l = *o.line();
        return ((L(l.start.x) - q.x) * l.s_vec.y - (L(l.start.y) - q.y) * l.s_vec.x) / 2;
    }
    const GDGArc& r = *o.arc();
    const L cu = (L(r.center.x) - q.x) * r.frame[0].x + (L(r.center.y) - q.y) * r.frame[0].y;
    const L cv = (L(r.center.x) - q.x) * r.frame[1].x + (L(r.center.y) - q.y) * r.frame[1].y;
    const L g = L(r.frame[0].x) * r.frame[1].y - L(r.frame[0].y) * r.frame[1].x;
    // The differences of the ends' sines and cosines as products, and
    // delta - sin delta by its series for a small sweep: the terms of a
    // short arc of a large circle cancel by far more than long double's
    // extra digits.
    const L a = r.radius, delta = r.arc_angle, mid = L(r.start_angle) + delta / 2, chord = 2 * std::sin(delta / 2);
    L segment = delta - std::sin(delta);
    if (std::fabs(delta) < 1) {
        L term = delta * delta * delta / 6;
        segment = 0;
        for (int k = 0; k < 12; ++k) {
            segment += term;
            term *= -delta * delta / ((2 * k + 4) * (2 * k + 5));
        }
    }
    return g / 2 * (a * cu * chord * std::cos(mid) + a * cv * chord * std::sin(mid) + a * a * (std::sin(delta) + segment));
}

L reference_area(const GDGCurve& c)
{
    L a = 0;
    const GDGVector q = c.object_start_point(0);
    for (uint32_t i = 0; i < c.count; ++i)
        a += reference_area(c.body->objects[i], q);
    return a;
}

void append_arc_through(GDGCurve& c, const GDGVector& a, const GDGVector& b, double sweep)
{
    // The arc from a to b turning by the sweep: its centre on the chord's
    // perpendicular, left of it for a positive sweep.
    const double dx = b.x - a.x, dy = b.y - a.y, chord = std::hypot(dx, dy);
    const double r = chord / 2 / std::sin(std::fabs(sweep) / 2), h = r * std::cos(sweep / 2) * (sweep > 0 ? 1 : -1);
    const GDGVector m{(a.x + b.x) / 2 - dy / chord * h, (a.y + b.y) / 2 + dx / chord * h, 0};
    GDGArc arc = GDGArcSet(m, GDGXAxis, GDGZAxis, r, std::atan2(a.y - m.y, a.x - m.x), sweep);
    const GDGObject o = GDGObjectConstruct[GDGARC](&arc, nullptr);
    GDGCurveAppendObjectCopy(&c, &o);
}

class RandomPlanes {
public:
    explicit RandomPlanes(uint64_t seed) : random_(seed) {}
    double unit() { return u_(random_); }

    // A star of n corners about (x, y), counter-clockwise or not, some sides
    // arcs (a few nearly straight ones of a huge radius).
    GDGCurve star(double x, double y, double size, int n, bool ccw)
    {
        std::vector<GDGVector> p;
        for (int i = 0; i < n; ++i) {
            const double a = GDG_2PI * (i + 0.2 + 0.6 * unit()) / n, r = size * (0.5 + 0.5 * unit());
            p.push_back({x + r * std::cos(a), y + r * std::sin(a), 0});
        }
        if (!ccw)
            std::reverse(p.begin(), p.end());
        GDGCurve c = NULLGDGCurve;
        for (int i = 0; i < n; ++i) {
            if (unit() < 0.4) {
                const double sweep = (unit() < 0.3 ? 1e-4 + 1e-2 * unit() : 0.2 + 2.5 * unit()) * (unit() < 0.5 ? -1 : 1);
                append_arc_through(c, p[i], p[(i + 1) % n], sweep);
            } else {
                append_line(c, p[i], p[(i + 1) % n]);
            }
        }
        return c;
    }

    // Two arcs of a small sweep between two points. A sweep below a
    // hundredth makes a radius so large that the rounding of the arcs' ends
    // alone moves their area by more than a billionth.
    GDGCurve lens(double x, double y, double size)
    {
        const double sweep = std::pow(10, -2 + 1.5 * unit()), a = GDG_2PI * unit();
        const GDGVector p{x, y, 0}, q{x + size * std::cos(a), y + size * std::sin(a), 0};
        GDGCurve c = NULLGDGCurve;
        append_arc_through(c, p, q, sweep);
        append_arc_through(c, q, p, sweep);
        return c;
    }

    // The regular n-gon, or the same a thousandth smaller the other way round.
    static GDGCurve polygon(double x, double y, double size, int n, bool hole)
    {
        std::vector<GDGVector> p;
        for (int i = 0; i < n; ++i)
            p.push_back({x + size * (hole ? 0.999 : 1.0) * std::cos(GDG_2PI * i / n),
                         y + size * (hole ? 0.999 : 1.0) * std::sin(GDG_2PI * i / n), 0});
        if (hole)
            std::reverse(p.begin(), p.end());
        GDGCurve c = NULLGDGCurve;
        for (int i = 0; i < n; ++i)
            append_line(c, p[i], p[(i + 1) % n]);
        return c;
    }

private:
    std::mt19937_64 random_;
    std::uniform_real_distribution<double> u_{0.0, 1.0};
};

} // namespace

TEST_F(GdgTest, RandomPlaneAreasAgreeWithTheirIntegralsInLongDoubleToABillionth)
{
    for (const uint64_t seed : {11u, 12u}) {
        RandomPlanes planes(seed);
        int worse = 0;
        double worst = 0;
        for (int t = 0; t < 16642; ++t) {
            const double base = std::pow(10, -1 + 8 * planes.unit()) * (planes.unit() < 0.5 ? -1 : 1);
            const double size = std::pow(10, -3 + 6 * planes.unit());
            const int n = 3 + static_cast<int>(planes.unit() * 40);
            const double x = base, y = 0.7 * base;
            OwnedArray region;
            std::vector<GDGCurve> loops;
            switch (t % 5) {
            case 0: loops.push_back(planes.star(x, y, size, n, true)); break;
            case 1:
            case 2:
                loops.push_back(planes.star(x, y, size, n, true));
                for (int k = 1 + static_cast<int>(planes.unit() * 4); k > 0; --k)
                    loops.push_back(planes.star(x + size * 0.1 * (planes.unit() - 0.5),
                                                y + size * 0.1 * (planes.unit() - 0.5), size * (t % 5 == 2 ? 0.45 : 0.2),
                                                3 + static_cast<int>(planes.unit() * 10), false));
                break;
            case 3: loops.push_back(planes.lens(x, y, size)); break;
            default:
                loops.push_back(RandomPlanes::polygon(x, y, size, n, false));
                loops.push_back(RandomPlanes::polygon(x, y, size, n, true));
                break;
            }
            L expected = 0;
            for (GDGCurve& c : loops) {
                expected += reference_area(c);
                region.a.add(c);
            }
            const double area = GDGRegionArea(&region.a, 1, GDGZAxis);
            const double relative = static_cast<double>(std::fabs((area - expected) / expected));
            worst = std::max(worst, relative);
            if (relative > 1e-9 && ++worse <= 5)
                ADD_FAILURE() << "seed " << seed << " plane " << t << " at " << base << " of size " << size << ": "
                              << area << " instead of " << static_cast<double>(expected) << " (" << relative << ")";
        }
        EXPECT_EQ(worse, 0) << "seed " << seed << ", the worst " << worst;
    }
}

TEST_F(GdgTest, AThinLensFarOutHasItsArea)
{
    // Two arcs of a sweep of a hundredth: the segments' area is a
    // ten-thousandth of the triangles' that the integral sums. Far out the
    // arcs' centres and angles place their ends only to the rounding of the
    // coordinates: the area is that of the arcs as they are.
    for (const double at : {0.0, 1e6}) {
        GDGCurve c = NULLGDGCurve;
        append_arc_through(c, {at, at, 0}, {at + 10, at, 0}, 1e-2);
        append_arc_through(c, {at + 10, at, 0}, {at, at, 0}, 1e-2);
        Owned lens(c);
        const double r = 5 / std::sin(5e-3);
        const double segment = r * r / 2 * (1e-2 - std::sin(1e-2));
        const double area = GDGCurveArea(lens.c, GDGZAxis);
        EXPECT_NEAR(area, static_cast<double>(reference_area(lens.c)), 1e-9 * segment) << at;
        EXPECT_NEAR(area, 2 * segment, at == 0.0 ? 1e-9 * segment : 1e-7 * segment);
    }
}
