// Intersections of NURBS with circles, arcs, ellipses, lines and other NURBS
// against a table of recorded results, so that a faster search cannot change
// them unnoticed: the same answer, count and contact kinds, and points equal
// within 1e-12 of the figure's size. The circles cross the curves, touch
// them from either side (also a little apart or into them), pass near them
// and hold whole curves inside; rational curves and partial arcs are among
// them; pairs of curves cross, share an end point or lie on one carrier.
//
// The table is data/nurbs_pairs.txt; DISABLED_WriteTable rebuilds it
// (ZOR_NURBS_PAIRS names the file to write) from the code it runs on.

#include "../recorded_intersections.h"
#include "nurbs_test_support.h"

#include "gdglib/gdg_intersections.h"
#include "ops/gdg_ops.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "zor_test_paths.h"

namespace {

class NurbsPairAgreement : public NurbsTest {};

// The second object of a pair: a circle or arc, an ellipse, a line or a curve.
struct Circle {
    GDGVector c;
    double r, start, sweep;
};
struct Ellipse {
    GDGVector c;
    double angle, a, b;
};
struct Line {
    GDGVector from, to;
};

struct Pair {
    GDGNurbs curve;
    std::variant<Circle, Ellipse, Line, GDGNurbs> other;
};

// Holds the records the objects point at.
struct Objects {
    GDGArc arc{};
    GDGElliptic ellipse{};
    GDGLine line{};
    GDGNurbs curve;
    GDGObject a{}, b{};

    explicit Objects(const Pair& p) : curve(p.curve)
    {
        a = gdg_object_of_nurbs(&curve);
        if (const auto* c = std::get_if<Circle>(&p.other)) {
            arc = GDGArcSet(c->c, GDGXAxis, GDGZAxis, c->r, c->start, c->sweep);
            b = gdg_object_of_arc(&arc);
        } else if (const auto* e = std::get_if<Ellipse>(&p.other)) {
            ellipse = GDGEllipticSet(e->c, {std::cos(e->angle), std::sin(e->angle), 0}, GDGZAxis, e->a, e->b, 0,
                                     GDG_2PI);
            b = gdg_object_of_elliptic(&ellipse);
        } else if (const auto* l = std::get_if<Line>(&p.other)) {
            line = GDGLineSet(l->from, GDGVectorSub(l->to, l->from));
            b = gdg_object_of_line(&line);
        } else {
            b = gdg_object_of_nurbs(const_cast<GDGNurbs*>(&std::get<GDGNurbs>(p.other)));
        }
    }
};

using Result = Recorded_result;

Result run(const Objects& o)
{
    GDGIntersections list;
    const bool answer = GDGObjectIntersectBounded(&o.a, &o.b, &list);
    return recorded_result(answer, list);
}

// The table of pairs; the same on every run.
std::vector<Pair> make_pairs()
{
    std::mt19937_64 random(20261219);
    const auto in = [&](double lo, double hi) { return lo + (hi - lo) * static_cast<double>(random() >> 11) * 0x1p-53; };
    // A wave through jittered samples of a sine: an interpolant of degree 2
    // or 3, or a rational B-spline of degree 3 to 5 over such points.
    const auto wave = [&](int kind, double size) {
        const int n = 6 + static_cast<int>(random() % 18);
        const double amplitude = in(0.3, 1.5), phase = in(0, GDG_2PI);
        std::vector<GDGVector> pts;
        for (int i = 0; i < n; ++i)
            pts.push_back({size * (0.5 * i + in(-0.05, 0.05)), size * amplitude * std::sin(0.7 * i + phase), 0.0});
        if (kind < 2)
            return GDGNurbs::GDGNurbs_interpolating(static_cast<int16_t>(kind + 2), pts, GDG_END_BESSEL, GDG_END_BESSEL);
        const int degree = 3 + static_cast<int>(random() % 3);
        std::vector<double> knots(static_cast<std::size_t>(degree + 1), 0.0), weights;
        for (int i = 1; i < n - degree; ++i)
            knots.push_back(0.6 * i);
        knots.insert(knots.end(), static_cast<std::size_t>(degree + 1), 0.6 * std::max(1, n - degree));
        for (int i = 0; i < n; ++i)
            weights.push_back(kind == 2 ? 1.0 : in(0.6, 1.6));
        if (n <= degree) // too few points for the degree: an interpolant instead
            return GDGNurbs::GDGNurbs_interpolating(3, pts, GDG_END_BESSEL, GDG_END_BESSEL);
        return make_nurbs(static_cast<int16_t>(degree), pts, knots, weights);
    };
    const auto point_on = [&](const GDGNurbs& c) {
        const double T = c.get_end_parameter();
        return in(0.02, 0.98) * T;
    };
    std::vector<Pair> pairs;
    const double offsets[] = {0, 1e-10, -1e-10, 3e-7, -3e-7, 2e-6, -2e-6, 1e-3, -1e-3};
    for (const double size : {1.0, 1e-3, 50.0}) {
        for (int n = 0; n < 240; ++n) {
            Pair p{wave(n % 4, size), Circle{}};
            const double t = point_on(p.curve);
            const GDGVector at = gdg_nurbs_point_at(p.curve, t);
            const GDGVector d = GDGVectorNormalize(gdg_nurbs_tangent_at(p.curve, t));
            const GDGVector normal{-d.y, d.x, 0};
            const double r = size * in(0.1, 3.0);
            switch (n % 6) {
            case 0: // about a point of the curve
            case 1:
                p.other = Circle{GDGVectorAdd(at, {size * in(-0.5, 0.5), size * in(-0.5, 0.5), 0}), r, 0, GDG_2PI};
                break;
            case 2: { // touching, from either side, or nearly
                const double off = offsets[(n / 6) % 9] * size;
                const double side = (n / 54) % 2 ? 1.0 : -1.0;
                p.other = Circle{GDGVectorAdd(at, GDGVectorScale(normal, side * (r + off))), r, 0, GDG_2PI};
                break;
            }
            case 3: // an arc through part of the curve
                p.other = Circle{GDGVectorAdd(at, {size * in(-0.5, 0.5), size * in(-0.5, 0.5), 0}), r,
                                 in(0, GDG_2PI), in(0.3, GDG_2PI) * (random() % 2 ? 1 : -1)};
                break;
            case 4: // an ellipse
                p.other = Ellipse{GDGVectorAdd(at, {size * in(-0.5, 0.5), size * in(-0.5, 0.5), 0}), in(-GDG_PI, GDG_PI),
                                  r, r * in(0.15, 1.0)};
                break;
            default: // a line across, or along the tangent
                if (n % 12 == 5)
                    p.other = Line{GDGVectorAdd(at, GDGVectorScale(d, -r)), GDGVectorAdd(at, GDGVectorScale(d, r))};
                else
                    p.other = Line{GDGVectorAdd(at, GDGVectorScale(normal, -r)),
                                   GDGVectorAdd(at, GDGVectorScale(normal, r + size * in(-0.3, 0.3)))};
            }
            pairs.push_back(std::move(p));
        }
        // Circles holding the whole curve, and far from it.
        for (int n = 0; n < 20; ++n) {
            Pair p{wave(n % 4, size), Circle{}};
            const GDGVector mid = gdg_nurbs_point_at(p.curve, p.curve.get_end_parameter() / 2);
            p.other = Circle{mid, size * (n % 2 ? 40.0 : 0.01), 0, GDG_2PI};
            if (n % 4 == 3)
                std::get<Circle>(p.other).c.y += size * 60.0;
            pairs.push_back(std::move(p));
        }
        // Crossing pairs of curves.
        for (int n = 0; n < 40; ++n) {
            GDGNurbs other = wave((n + 1) % 4, size);
            if (n % 2) {
                for (int32_t i = 0; i < other.get_point_count(); ++i) {
                    const GDGVector q = gdg_nurbs_control_point(other, i);
                    other.set_control_point(i, {q.x + size * 0.2, -0.8 * q.y, 0});
                }
            }
            pairs.push_back({wave(n % 4, size), std::move(other)});
        }
        // Curves on one carrier (a piece of the other), and curves from one
        // common end point.
        for (int n = 0; n < 16; ++n) {
            GDGNurbs c = wave(n % 4, size);
            const double T = c.get_end_parameter();
            GDGNurbs other = n % 2 ? GDGNurbs::GDGNurbs_segment(c, in(0.0, 0.4) * T, in(0.6, 1.0) * T)
                                   : wave((n / 2 + 1) % 4, size);
            if (n % 2 == 0)
                other.translate(GDGVectorSub(gdg_nurbs_point_at(c, 0.0), gdg_nurbs_point_at(other, 0.0)));
            pairs.push_back({std::move(c), std::move(other)});
        }
    }
    return pairs;
}

std::string table_path() { return std::string(ZOR_TEST_DATA) + "/data/nurbs_pairs.txt"; }

TEST_F(NurbsPairAgreement, DISABLED_WriteTable)
{
    const char* path = std::getenv("ZOR_NURBS_PAIRS");
    ASSERT_NE(path, nullptr) << "ZOR_NURBS_PAIRS names the table to write";
    std::ofstream out(path);
    const std::vector<Pair> pairs = make_pairs();
    for (std::size_t n = 0; n < pairs.size(); ++n)
        out << recorded_line(n, run(Objects(pairs[n]))) << '\n';
    ASSERT_TRUE(out.good());
}

TEST_F(NurbsPairAgreement, ResultsMatchTheRecordedTable)
{
    std::ifstream in(table_path());
    ASSERT_TRUE(in.good()) << table_path();
    const std::vector<Pair> pairs = make_pairs();
    std::size_t lines = 0, with_points = 0, touching = 0;
    std::string text;
    while (std::getline(in, text)) {
        std::size_t n = 0;
        Result want;
        ASSERT_TRUE(parse_recorded_line(text, n, want)) << text;
        ASSERT_LT(n, pairs.size());
        ++lines;
        const Objects o(pairs[n]);
        const Result got = run(o);
        if (!expect_same_answer(got, want, n))
            continue;
        with_points += !want.kinds.empty();
        touching += std::count(want.kinds.begin(), want.kinds.end(), static_cast<int32_t>(GDGIntersectionKind::touching));
        // The points, not the parameters: within 1e-12 of the figure's size.
        const GDGBox box = gdg_nurbs_bounding_box(o.curve);
        const double size = std::max({std::fabs(box.xmin), std::fabs(box.xmax), std::fabs(box.ymin),
                                      std::fabs(box.ymax), o.b.length});
        for (std::size_t i = 0; i < want.kinds.size(); ++i) {
            const GDGVector g1 = o.a.point_at(got.t1[i]), w1 = o.a.point_at(want.t1[i]);
            const GDGVector g2 = o.b.point_at(got.t2[i]), w2 = o.b.point_at(want.t2[i]);
            const double off = std::max(GDGVectorLength(GDGVectorSub(g1, w1)), GDGVectorLength(GDGVectorSub(g2, w2)));
            EXPECT_LE(off, 1e-12 * size) << "pair " << n << " point " << i << ": off by " << off / size
                                         << " of the size";
        }
    }
    // The table is the whole set of pairs and reaches every kind of answer.
    EXPECT_EQ(lines, pairs.size());
    EXPECT_GT(with_points, lines / 2);
    EXPECT_GT(touching, 30u);
}

} // namespace
