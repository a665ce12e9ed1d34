// The tracer on drawn shapes whose true outline is known: filled rectangles
// and convex polygons turned by any angle, disks and rings. Every traced
// object lies near the true outline, every part of the outline has a traced
// object near it, and a disk or ring gives its circles. The randomised cases
// use fixed seeds and run each in a child process of its own.

#include "forked_case.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_trace.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Pt {
    double x, y;
};

// The true outline: closed polygons and circles, in pixel units with y up
// (the tracer's world: pixel (c, r) has its centre at (c + 0.5, h - r - 0.5)).
struct Outline {
    std::vector<std::vector<Pt>> polygons;
    std::vector<std::pair<Pt, double>> circles;

    double distance(const Pt& p) const
    {
        double best = 1e300;
        for (const auto& poly : polygons)
            for (size_t i = 0; i < poly.size(); ++i) {
                const Pt a = poly[i], b = poly[(i + 1) % poly.size()];
                const double vx = b.x - a.x, vy = b.y - a.y, l2 = vx * vx + vy * vy;
                const double t = std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / l2, 0.0, 1.0);
                best = std::min(best, std::hypot(p.x - a.x - t * vx, p.y - a.y - t * vy));
            }
        for (const auto& [c, r] : circles)
            best = std::min(best, std::fabs(std::hypot(p.x - c.x, p.y - c.y) - r));
        return best;
    }
    std::vector<Pt> samples(double step) const
    {
        std::vector<Pt> out;
        for (const auto& poly : polygons)
            for (size_t i = 0; i < poly.size(); ++i) {
                const Pt a = poly[i], b = poly[(i + 1) % poly.size()];
                const int n = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / step));
                for (int k = 0; k < n; ++k)
                    out.push_back({a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n});
            }
        for (const auto& [c, r] : circles) {
            const int n = std::max(8, static_cast<int>(2 * M_PI * r / step));
            for (int k = 0; k < n; ++k)
                out.push_back({c.x + r * std::cos(2 * M_PI * k / n), c.y + r * std::sin(2 * M_PI * k / n)});
        }
        return out;
    }
};

bool inside_polygon(const std::vector<Pt>& poly, const Pt& p)
{
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < poly[j].x + (p.y - poly[j].y) * (poly[i].x - poly[j].x) / (poly[i].y - poly[j].y))
            in = !in;
    return in;
}

// Inks every pixel whose centre lies inside.
template <class Inside> GDGPixelGrid rasterise(int w, int h, Inside inside)
{
    GDGPixelGrid g{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h), 0)};
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            if (inside(Pt{c + 0.5, h - r - 0.5}))
                g.pixels[static_cast<size_t>(r) * static_cast<size_t>(w) + static_cast<size_t>(c)] = 1;
    return g;
}

std::vector<Pt> object_samples(const GDGObject& o)
{
    std::vector<Pt> out;
    const int n = std::max(8, static_cast<int>(o.length)); // a sample a pixel
    for (int k = 0; k <= n; ++k) {
        const GDGVector p = GDGObjectPointAt[o.type](&o, o.length * k / n);
        out.push_back({p.x, p.y});
    }
    return out;
}

struct Traced {
    int circles = 0, full_circles = 0, others = 0;
    std::vector<double> radii;
    std::string failure;
};

// Traces the grid (one pixel a millimetre, the usual factor 1.5) and holds
// the result to the outline: objects within `near` of it and every outline
// point within `near` of an object.
Traced trace_against(const GDGPixelGrid& g, const Outline& outline, double near)
{
    Traced t;
    GDGTraceContext ctx;
    GDGObjectList out(ctx);
    Mes_print_capture quiet;
    if (!gdg_trace_grid(ctx, g, 1.0, 1.0, 1.5, 0.0, out)) {
        t.failure = "refused";
        return t;
    }
    std::vector<Pt> traced;
    std::ostringstream why;
    for (const auto& e : out) {
        const GDGObject& o = *e->obj;
        if (o.type == GDGARC) {
            ++t.circles;
            if (!o.arc()->is_arc()) {
                ++t.full_circles;
                t.radii.push_back(o.arc()->radius);
            }
        } else {
            ++t.others;
        }
        double worst = 0;
        for (const Pt& p : object_samples(o)) {
            worst = std::max(worst, outline.distance(p));
            traced.push_back(p);
        }
        if (worst > near)
            why << e->name.str() << " lies " << worst << " px off the outline; ";
    }
    double missed = 0;
    Pt at{0, 0};
    for (const Pt& p : outline.samples(0.5)) {
        double d = 1e300;
        for (const Pt& q : traced)
            d = std::min(d, std::hypot(p.x - q.x, p.y - q.y));
        if (d > missed) {
            missed = d;
            at = p;
        }
    }
    if (missed > near + 0.5)
        why << "the outline at " << at.x << "," << at.y << " is " << missed << " px from any traced object; ";
    t.failure = why.str();
    return t;
}

Outline turned_rectangle(double cx, double cy, double w, double h, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    std::vector<Pt> p;
    for (const auto& [u, v] : {std::pair{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}})
        p.push_back({cx + u * c - v * s, cy + u * s + v * c});
    return Outline{{p}, {}};
}

// The chain runs through the centres of the edge pixels, half a pixel inside
// the outline: 2 px is the tracer's tolerance of 1.5 px and that half pixel.
constexpr double kNear = 2.0;

TEST(TraceComparison, TurnedRectangleKeepsItsSidesOnTheOutline)
{
    for (double degrees : {5.76, 0.0, 17.0, 30.0, 45.0, 62.5}) {
        const Outline o = turned_rectangle(100, 80, 130, 70, degrees * M_PI / 180);
        const GDGPixelGrid g = rasterise(200, 160, [&](Pt p) { return inside_polygon(o.polygons[0], p); });
        const Traced t = trace_against(g, o, kNear);
        EXPECT_EQ(t.failure, "") << degrees << " degrees";
    }
}

TEST(TraceComparison, DisksGiveOneCircleAndRingsTwo)
{
    for (double r : {12.0, 28.0, 28.5, 40.0, 75.0}) {
        const int n = static_cast<int>(2 * r) + 20;
        const Pt c{n / 2.0 + 0.3, n / 2.0 - 0.2};
        const Outline disk{{}, {{c, r}}};
        const GDGPixelGrid g = rasterise(n, n, [&](Pt p) { return std::hypot(p.x - c.x, p.y - c.y) <= r; });
        const Traced t = trace_against(g, disk, kNear);
        EXPECT_EQ(t.failure, "") << "disk " << r;
        EXPECT_EQ(t.full_circles, 1) << "disk " << r;
        EXPECT_EQ(t.others + t.circles, 1) << "disk " << r;

        const double inner = r * 0.6;
        const Outline ring{{}, {{c, r}, {c, inner}}};
        const GDGPixelGrid rg = rasterise(n, n, [&](Pt p) {
            const double d = std::hypot(p.x - c.x, p.y - c.y);
            return d <= r && d >= inner;
        });
        const Traced tr = trace_against(rg, ring, kNear);
        EXPECT_EQ(tr.failure, "") << "ring " << r;
        EXPECT_EQ(tr.full_circles, 2) << "ring " << r;
    }
}

// A square frame and a square with a round hole: the holes' outlines are
// traced as well as the outer ones.
TEST(TraceComparison, HolesOfInkRegionsAreTraced)
{
    std::vector<std::vector<GDGVector>> chains;
    const GDGPixelGrid frame = rasterise(60, 60, [](Pt p) {
        const bool outer = p.x > 5 && p.x < 55 && p.y > 5 && p.y < 55;
        const bool inner = p.x > 15 && p.x < 45 && p.y > 15 && p.y < 45;
        return outer && !inner;
    });
    ASSERT_TRUE(gdg_grid_outlines(frame, 1, 1, chains));
    ASSERT_EQ(chains.size(), 2u);
    // The hole's outline runs through the ink pixels next to it.
    double xmin = 1e9, xmax = -1e9;
    for (const GDGVector& p : chains[1]) {
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
    }
    EXPECT_DOUBLE_EQ(xmin, 14.5);
    EXPECT_DOUBLE_EQ(xmax, 45.5);

    // An island inside a hole is a region of its own, with its own outline.
    const GDGPixelGrid island = rasterise(60, 60, [](Pt p) {
        const bool frame_ink = p.x > 5 && p.x < 55 && p.y > 5 && p.y < 55 && !(p.x > 15 && p.x < 45 && p.y > 15 && p.y < 45);
        return frame_ink || (p.x > 25 && p.x < 35 && p.y > 25 && p.y < 35);
    });
    ASSERT_TRUE(gdg_grid_outlines(island, 1, 1, chains));
    EXPECT_EQ(chains.size(), 3u);
    // A diagonal gap between two pixels does not open a hole (ink joins across corners).
    GDGPixelGrid diagonal{3, 3, {1, 1, 1, 1, 0, 1, 1, 1, 1}};
    ASSERT_TRUE(gdg_grid_outlines(diagonal, 1, 1, chains));
    EXPECT_EQ(chains.size(), 2u); // the ring and its one-pixel hole
    GDGPixelGrid open{3, 3, {1, 1, 1, 1, 0, 0, 1, 1, 1}};
    ASSERT_TRUE(gdg_grid_outlines(open, 1, 1, chains));
    EXPECT_EQ(chains.size(), 1u); // the white centre reaches the border
}

std::string rotated_case(std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double w = 30 + 120 * u(rng), h = 20 + 80 * u(rng), a = M_PI * u(rng);
    const Outline o = turned_rectangle(110, 110, w, h, a);
    const GDGPixelGrid g = rasterise(220, 220, [&](Pt p) { return inside_polygon(o.polygons[0], p); });
    return trace_against(g, o, kNear).failure;
}

std::string convex_case(std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const int n = 3 + static_cast<int>(rng() % 6);
    std::vector<double> angles;
    for (int i = 0; i < n; ++i)
        angles.push_back(2 * M_PI * u(rng));
    std::sort(angles.begin(), angles.end());
    const double r = 40 + 50 * u(rng);
    std::vector<Pt> p;
    for (double a : angles)
        p.push_back({110 + r * std::cos(a), 110 + r * std::sin(a)});
    // Corners sharper than 30 degrees or sides shorter than 12 px are not drawings' shapes.
    for (size_t i = 0; i < p.size(); ++i) {
        const Pt a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
        const double l1 = std::hypot(a.x - b.x, a.y - b.y), l2 = std::hypot(c.x - b.x, c.y - b.y);
        const double cosang = ((a.x - b.x) * (c.x - b.x) + (a.y - b.y) * (c.y - b.y)) / (l1 * l2);
        if (l1 < 12 || cosang > std::cos(M_PI / 6))
            return "";
    }
    const Outline o{{p}, {}};
    const GDGPixelGrid g = rasterise(220, 220, [&](Pt q) { return inside_polygon(p, q); });
    return trace_against(g, o, kNear).failure;
}

std::string round_case(std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double r = 10 + 90 * u(rng);
    const int n = static_cast<int>(2 * r) + 20;
    const Pt c{n / 2.0 + u(rng) - 0.5, n / 2.0 + u(rng) - 0.5};
    const bool ring = rng() % 2;
    const double inner = ring ? r * (0.3 + 0.5 * u(rng)) : 0;
    if (ring && (r - inner < 6 || inner < 10))
        return "";
    Outline o{{}, {{c, r}}};
    if (ring)
        o.circles.push_back({c, inner});
    const GDGPixelGrid g = rasterise(n, n, [&](Pt p) {
        const double d = std::hypot(p.x - c.x, p.y - c.y);
        return d <= r && d >= inner;
    });
    const Traced t = trace_against(g, o, kNear);
    std::string failure = t.failure;
    if (t.full_circles != (ring ? 2 : 1) || t.others > 0)
        failure += std::to_string(t.full_circles) + " full circles and " + std::to_string(t.others) + " other objects";
    return failure;
}

// A hundred cases of one kind, case k from the seed base + k, each in a child.
void run_cases(uint32_t base, std::string (*make_case)(std::mt19937&))
{
    for (uint32_t k = 0; k < 100; ++k) {
        const std::string m = run_forked([&] {
            std::mt19937 rng(base + k);
            return make_case(rng);
        });
        EXPECT_EQ(m, "") << "case " << k;
    }
}

TEST(TraceComparison, TurnedRectanglesStayOnTheirOutlines) { run_cases(81000, rotated_case); }

TEST(TraceComparison, ConvexPolygonsStayOnTheirOutlines) { run_cases(82000, convex_case); }

TEST(TraceComparison, DisksAndRingsGiveTheirCircles) { run_cases(83000, round_case); }

} // namespace
