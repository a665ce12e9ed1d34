// Ellipse-ellipse intersections against a table of recorded results, so
// that a faster search cannot change them unnoticed: the same answer, count
// and contact kinds, and points equal within 1e-12 of the figure's size,
// over general, tangent, nearly tangent, concentric, identical, nested,
// thin, tiny, huge and rotated pairs and coincident arcs, both ways round.
//
// The table is data/ellipse_pairs.txt; DISABLED_WriteTable rebuilds it
// (ZOR_ELLIPSE_PAIRS names the file to write) from the code it runs on.

#include "recorded_intersections.h"
#include "gdg_test_support.h"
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
#include <vector>

#include "zor_test_paths.h"

namespace {

class EllipsePairAgreement : public GdgTest {};

// One ellipse or elliptic arc: centre, axis angle, radii, start and sweep.
struct Shape {
    double x = 0, y = 0, angle = 0, a = 1, b = 1, start = 0, sweep = GDG_2PI;

    GDGElliptic record() const
    {
        return GDGEllipticSet({x, y, 0}, {std::cos(angle), std::sin(angle), 0}, GDGZAxis, a, b, start, sweep);
    }
    // The point at eccentric angle t and its outward normal.
    GDGVector at(double t) const
    {
        const double u = a * std::cos(t), v = b * std::sin(t);
        return {x + u * std::cos(angle) - v * std::sin(angle), y + u * std::sin(angle) + v * std::cos(angle), 0};
    }
    GDGVector normal(double t) const
    {
        const double u = std::cos(t) / a, v = std::sin(t) / b, l = std::hypot(u, v);
        return {(u * std::cos(angle) - v * std::sin(angle)) / l, (u * std::sin(angle) + v * std::cos(angle)) / l, 0};
    }
    // Moves the shape so that its point with outward normal n lies at p.
    void place_touching(const GDGVector& p, const GDGVector& n)
    {
        const double u = n.x * std::cos(angle) + n.y * std::sin(angle);
        const double v = -n.x * std::sin(angle) + n.y * std::cos(angle);
        x = y = 0;
        const GDGVector q = at(std::atan2(v * b, u * a));
        x = p.x - q.x;
        y = p.y - q.y;
    }
};

struct Pair {
    Shape p, q;
};

using Result = Recorded_result;

Result run(const Pair& pair)
{
    GDGElliptic e1 = pair.p.record(), e2 = pair.q.record();
    const GDGObject a = gdg_object_of_elliptic(&e1), b = gdg_object_of_elliptic(&e2);
    GDGIntersections list;
    const bool answer = GDGIntersectEllipticElliptic(&a, &b, &list);
    return recorded_result(answer, list);
}

// The table of pairs; the same on every run.
std::vector<Pair> make_pairs()
{
    std::mt19937_64 random(20261219);
    const auto in = [&](double lo, double hi) { return lo + (hi - lo) * static_cast<double>(random() >> 11) * 0x1p-53; };
    const auto shape = [&](double size) {
        Shape s;
        s.x = in(-1, 1) * size;
        s.y = in(-1, 1) * size;
        s.angle = in(-GDG_PI, GDG_PI);
        s.a = in(0.2, 2) * size;
        s.b = s.a * in(0.15, 1.0);
        if (random() % 2)
            std::swap(s.a, s.b);
        return s;
    };
    const auto arc = [&](Shape s) {
        s.start = in(0, GDG_2PI);
        s.sweep = in(0.3, GDG_2PI) * (random() % 2 ? 1 : -1);
        return s;
    };
    std::vector<Pair> pairs;
    // General pairs, some as arcs, some with circles among them.
    for (int n = 0; n < 600; ++n) {
        Pair r{shape(1), shape(1)};
        if (n % 3 == 0)
            r.p = arc(r.p);
        if (n % 5 == 0)
            r.q = arc(r.q);
        if (n % 17 == 0)
            r.p.b = r.p.a;
        pairs.push_back(r);
    }
    // Tangent from outside and from inside, then a little apart or into each
    // other, down to below the length tolerance.
    const double offsets[] = {0, 1e-10, -1e-10, 3e-7, -3e-7, 9e-7, -9e-7, 2e-6, -2e-6, 1e-4, -1e-4, 1e-2};
    for (int n = 0; n < 720; ++n) {
        Pair r{shape(1), shape(1)};
        const double t = in(0, GDG_2PI);
        const GDGVector at = r.p.at(t), normal = r.p.normal(t);
        const bool inside = n % 2 == 1;
        if (inside) {
            // Inside touching needs the inner one smaller there: shrink it.
            r.q.a = std::min(r.p.a, r.p.b) * in(0.1, 0.45);
            r.q.b = r.q.a * in(0.2, 1.0);
        }
        const double d = offsets[(n / 2) % 12];
        const GDGVector n2 = inside ? normal : GDGVectorScale(normal, -1.0);
        r.q.place_touching(GDGVectorAdd(at, GDGVectorScale(normal, inside ? -d : d)), n2);
        pairs.push_back(r);
    }
    // Concentric, identical, nested and thin pairs.
    for (int n = 0; n < 400; ++n) {
        Pair r{shape(1), shape(1)};
        switch (n % 5) {
        case 0:
            r.q.x = r.p.x;
            r.q.y = r.p.y;
            break;
        case 1: // the same carrier: whole, as arcs, overlapping or not
            r.q = r.p;
            if (n % 2)
                r.q = arc(r.q);
            r.p = arc(r.p);
            break;
        case 2: // the same ellipse with its axes the other way round
            r.q = r.p;
            std::swap(r.q.a, r.q.b);
            r.q.angle += GDG_PI_2;
            break;
        case 3: // well inside
            r.q = r.p;
            r.q.angle = in(-GDG_PI, GDG_PI);
            r.q.a = std::min(r.p.a, r.p.b) * in(0.05, 0.6);
            r.q.b = r.q.a * in(0.2, 1.0);
            r.q.x += in(-0.1, 0.1) * r.q.a;
            break;
        default:
            r.p.b = r.p.a * in(1e-3, 2e-2);
            r.q.b = r.q.a * in(1e-3, 2e-2);
            r.q.x = r.p.x + in(-1, 1);
            r.q.y = r.p.y + in(-1, 1);
        }
        pairs.push_back(r);
    }
    // Tiny and huge, crossing and tangent.
    for (const double size : {1e-4, 3e-3, 0.05, 40.0, 2e3, 1e5})
        for (int n = 0; n < 60; ++n) {
            Pair r{shape(size), shape(size)};
            if (n % 3 == 0) {
                const double t = in(0, GDG_2PI);
                r.q.place_touching(r.p.at(t), GDGVectorScale(r.p.normal(t), -1.0));
            }
            pairs.push_back(r);
        }
    // Axis-aligned and turned by quarter turns, in both orders of radii.
    for (int n = 0; n < 200; ++n) {
        Pair r{shape(1), shape(1)};
        r.p.angle = (n % 4) * GDG_PI_2;
        r.q.angle = n % 3 == 0 ? r.p.angle : (n % 8) * GDG_PI / 4.0;
        if (n % 7 == 0)
            r.q.y = r.p.y;
        pairs.push_back(r);
    }
    // The same pairs turned about the origin.
    for (int n = 0; n < 200; ++n) {
        Pair r = pairs[static_cast<std::size_t>(n) * 7 % 1320];
        const double turn = in(-GDG_PI, GDG_PI), c = std::cos(turn), s = std::sin(turn);
        for (Shape* e : {&r.p, &r.q}) {
            const double x = e->x;
            e->x = c * x - s * e->y;
            e->y = s * x + c * e->y;
            e->angle += turn;
        }
        pairs.push_back(r);
    }
    // Every pair both ways round.
    const std::size_t one_way = pairs.size();
    for (std::size_t n = 0; n < one_way; ++n)
        pairs.push_back({pairs[n].q, pairs[n].p});
    return pairs;
}

std::string table_path() { return std::string(ZOR_TEST_DATA) + "/data/ellipse_pairs.txt"; }

TEST_F(EllipsePairAgreement, DISABLED_WriteTable)
{
    const char* path = std::getenv("ZOR_ELLIPSE_PAIRS");
    ASSERT_NE(path, nullptr) << "ZOR_ELLIPSE_PAIRS names the table to write";
    std::ofstream out(path);
    const std::vector<Pair> pairs = make_pairs();
    for (std::size_t n = 0; n < pairs.size(); ++n)
        out << recorded_line(n, run(pairs[n])) << '\n';
    ASSERT_TRUE(out.good());
}

TEST_F(EllipsePairAgreement, ResultsMatchTheRecordedTable)
{
    std::ifstream in(table_path());
    ASSERT_TRUE(in.good()) << table_path();
    const std::vector<Pair> pairs = make_pairs();
    std::size_t lines = 0, with_points = 0, touching = 0, coincident = 0;
    std::string text;
    while (std::getline(in, text)) {
        std::size_t n = 0;
        Result want;
        ASSERT_TRUE(parse_recorded_line(text, n, want)) << text;
        ASSERT_LT(n, pairs.size());
        ++lines;
        const Pair& pair = pairs[n];
        const Result got = run(pair);
        if (!expect_same_answer(got, want, n))
            continue;
        with_points += !want.kinds.empty();
        touching += std::count(want.kinds.begin(), want.kinds.end(), static_cast<int32_t>(GDGIntersectionKind::touching));
        coincident += want.coincident;
        // The points, not the parameters: within 1e-12 of the figure's size.
        GDGElliptic e1 = pair.p.record(), e2 = pair.q.record();
        const GDGObject a = gdg_object_of_elliptic(&e1), b = gdg_object_of_elliptic(&e2);
        const double size = std::max({std::fabs(pair.p.x), std::fabs(pair.p.y), std::fabs(pair.q.x),
                                      std::fabs(pair.q.y), pair.p.a, pair.p.b, pair.q.a, pair.q.b});
        for (std::size_t i = 0; i < want.kinds.size(); ++i) {
            const GDGVector g1 = GDGEllipticPointAt(&a, got.t1[i]), w1 = GDGEllipticPointAt(&a, want.t1[i]);
            const GDGVector g2 = GDGEllipticPointAt(&b, got.t2[i]), w2 = GDGEllipticPointAt(&b, want.t2[i]);
            const double off = std::max(GDGVectorLength(GDGVectorSub(g1, w1)), GDGVectorLength(GDGVectorSub(g2, w2)));
            EXPECT_LE(off, 1e-12 * size) << "pair " << n << " point " << i << ": off by " << off / size
                                         << " of the size";
        }
    }
    // The table is the whole set of pairs and reaches every kind of answer.
    EXPECT_EQ(lines, pairs.size());
    EXPECT_GT(with_points, lines / 2);
    EXPECT_GT(touching, 200u);
    EXPECT_GT(coincident, 50u);
}

} // namespace
