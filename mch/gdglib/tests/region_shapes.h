#pragma once

// Random closed curves of the region tests: polygons, stars, circles,
// ellipses, sectors, rounded rectangles, elliptic sectors, contours with a
// spline arch and closed splines, of a given size about a point and turned
// at random, each drawn from the generator of the case.

#include "curve_fixtures.h"

#include <cmath>
#include <random>
#include <vector>

enum class Shape { polygon, star, circle, ellipse, sector, rounded, elliptic_sector, arch, blob };
inline constexpr Shape all_shapes[] = {Shape::polygon, Shape::star,    Shape::circle,          Shape::ellipse, Shape::sector,
                                Shape::rounded, Shape::elliptic_sector, Shape::arch, Shape::blob};

inline const char* shape_name(Shape s)
{
    static const char* const names[] = {"polygon", "star",    "circle",          "ellipse", "sector",
                                        "rounded", "elliptic sector", "arch", "blob"};
    return names[static_cast<int>(s)];
}

// A circular arc; a flipped one has its frame looking down the z axis.
inline void append_circular(GDGCurve& c, GDGVector centre, GDGVector axis, double r, double start, double sweep,
                     bool flipped = false)
{
    GDGArc arc = GDGArcSet(centre, axis, flipped ? GDGVector{0, 0, -1} : GDGZAxis, r, start, sweep);
    const GDGObject o = GDGObjectConstruct[GDGARC](&arc, nullptr);
    GDGCurveAppendObjectCopy(&c, &o);
}

class Shapes {
public:
    explicit Shapes(uint32_t seed) : random_(seed) {}

    double in(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
    bool chance(double p) { return in(0, 1) < p; }

    // A shape of about the given size around c, turned at random.
    GDGCurve make(Shape s, GDGVector c, double size)
    {
        GDGCurve k = NULLGDGCurve;
        const double turn = in(0, GDG_2PI);
        const GDGVector ax{std::cos(turn), std::sin(turn), 0};
        const auto at = [&](double x, double y) {
            return GDGVector{c.x + x * ax.x - y * ax.y, c.y + x * ax.y + y * ax.x, 0};
        };
        switch (s) {
        case Shape::polygon:
        case Shape::star: {
            const int n = s == Shape::polygon ? 3 + static_cast<int>(in(0, 6)) : 10 + 2 * static_cast<int>(in(0, 6));
            std::vector<GDGVector> p;
            for (int i = 0; i < n; ++i) {
                const double a = GDG_2PI * (i + in(0, 0.6)) / n;
                const double r = size * (s == Shape::star && i % 2 ? in(0.3, 0.6) : in(0.8, 1.0));
                p.push_back(at(r * std::cos(a), r * std::sin(a)));
            }
            for (int i = 0; i < n; ++i)
                append_line(k, p[i], p[(i + 1) % n]);
            break;
        }
        case Shape::circle:
            append_circular(k, c, ax, size, 0.0, GDG_2PI);
            break;
        case Shape::ellipse:
            append_elliptic(k, c, size, size * in(0.3, 0.9), 0, GDG_2PI, ax);
            break;
        case Shape::sector:
        case Shape::elliptic_sector: {
            const double from = in(0, GDG_2PI), sweep = in(0.5, 5.5);
            if (s == Shape::sector)
                append_circular(k, c, GDGXAxis, size, from, sweep);
            else
                append_elliptic(k, c, size, size * in(0.3, 0.9), from, sweep, ax);
            const GDGVector p1 = k.object_end_point(0), p0 = k.object_start_point(0);
            append_line(k, p1, c);
            append_line(k, c, p0);
            break;
        }
        case Shape::rounded: {
            const double w = size * in(0.6, 1.0), h = size * in(0.4, 0.8), r = std::min(w, h) * in(0.1, 0.5);
            const double sx[4] = {1, 1, -1, -1}, sy[4] = {-1, 1, 1, -1};
            for (int i = 0; i < 4; ++i) {
                // The side ending at corner i, then the corner's quarter circle.
                const bool vertical = i % 2 == 1;
                const GDGVector from = vertical ? at(sx[i] * w, -sy[i] * (h - r)) : at(-sx[i] * (w - r), sy[i] * h);
                const GDGVector to = vertical ? at(sx[i] * w, sy[i] * (h - r)) : at(sx[i] * (w - r), sy[i] * h);
                append_line(k, from, to);
                append_circular(k, at(sx[i] * (w - r), sy[i] * (h - r)), ax, r, -GDG_PI / 2 + i * GDG_PI / 2,
                                GDG_PI / 2);
            }
            break;
        }
        case Shape::arch: {
            const double w = size, h = size * in(0.8, 1.8);
            append_line(k, at(-w, 0), at(w, 0));
            const std::vector<GDGVector> p{at(w, 0), at(w * in(0.6, 1.2), h), at(-w * in(0.6, 1.2), h), at(-w, 0)};
            const std::vector<double> weights{1, in(0.5, 2), in(0.5, 2), 1}, knots{0, 0, 0, 0, 1, 1, 1, 1};
            append_nurbs(k, GDGNurbs(3, p, weights, knots));
            break;
        }
        case Shape::blob: {
            std::vector<GDGVector> p;
            for (int i = 0; i < 7; ++i) {
                const double a = GDG_2PI * (i + in(0, 0.4)) / 7, r = size * in(0.6, 1.0);
                p.push_back(at(r * std::cos(a), r * std::sin(a)));
            }
            append_nurbs(k, GDGNurbs::GDGNurbs_interpolating(3, p, GDG_END_PERIODIC, GDG_END_PERIODIC));
            break;
        }
        }
        return k;
    }

private:
    std::mt19937 random_;
};

inline GDGCurve oriented(GDGCurve c, bool clockwise)
{
    if (!clockwise)
        return c;
    GDGCurve r = GDGCurveReversedCopy(&c);
    GDGCurveDestruct(&c);
    return r;
}

// A pair of polygons or stars (either at even odds) of 1, 0.1 or 0.01
// across, the second about a point up to 1.6 times that away, either
// clockwise at one chance in four.
struct PolygonPair {
    GDGCurve a, b;
    double scale;
};

inline PolygonPair draw_polygon_pair(Shapes& g)
{
    const Shape sa = g.chance(0.5) ? Shape::polygon : Shape::star;
    const Shape sb = g.chance(0.5) ? Shape::polygon : Shape::star;
    const double scale = std::pow(10.0, -static_cast<int>(g.in(0, 3)));
    const double d = g.in(0.2, 1.6) * scale, angle = g.in(0, GDG_2PI);
    GDGCurve a = oriented(g.make(sa, {0, 0, 0}, scale), g.chance(0.25));
    GDGCurve b = oriented(g.make(sb, {d * std::cos(angle), d * std::sin(angle), 0}, g.in(0.4, 1.4) * scale),
                          g.chance(0.25));
    return {a, b, scale};
}
