// Randomised comparison of the region operations with the scan-line
// reference of region_reference.h: every pair of shape kinds (polygons,
// stars, circles, ellipses, sectors, rounded rectangles, elliptic sectors,
// contours with a spline arch, closed splines), either operand given
// clockwise at random, and families of contacts (seams of one-object
// conics, sectors of the operand itself, curves that touch within the
// tolerance, shared corners). Fixed seeds; each case in a child process.

#include "guarded_case.h"
#include "region_polygons.h"
#include "region_reference.h"
#include "region_shapes.h"
#include "zor_test_size.h"

#include <numeric>
#include <random>
#include <string>

namespace {

class RegionComparison : public GdgTest {};

// Every operation on A and B; the number of disagreements, the first few reported.
int compare(const GDGCurve& a, const GDGCurve& b, const std::string& what, int& reported)
{
    int failures = 0;
    for (const RegionOp op : {RegionOp::difference, RegionOp::intersection, RegionOp::union_}) {
        const std::string why = run_guarded([&] { return region_disagreement(op, a, b); });
        if (why.empty())
            continue;
        ++failures;
        if (++reported <= 8)
            ADD_FAILURE() << what << ": " << why;
    }
    return failures;
}

// Overlapping pairs of every kind of A with every kind of B.
int compare_pairs(std::initializer_list<Shape> firsts, int cases)
{
    int failures = 0, reported = 0;
    for (const Shape sa : firsts)
        for (const Shape sb : all_shapes)
            for (int n = 0; n < cases; ++n) {
                const uint32_t seed = 7000u + 100u * (9u * static_cast<uint32_t>(sa) + static_cast<uint32_t>(sb)) +
                                      static_cast<uint32_t>(n);
                Shapes g(seed);
                const double d = g.in(0.2, 1.6), angle = g.in(0, GDG_2PI);
                Owned A(oriented(g.make(sa, {0, 0, 0}, 1.0), g.chance(0.25)));
                Owned B(oriented(g.make(sb, {d * std::cos(angle), d * std::sin(angle), 0}, g.in(0.4, 1.4)),
                                 g.chance(0.25)));
                failures += compare(A.c, B.c,
                                    std::string(shape_name(sa)) + " and " + shape_name(sb) + ", seed " +
                                        std::to_string(seed),
                                    reported);
            }
    return failures;
}

TEST_F(RegionComparison, PolygonsAndStarsWithEveryKind)
{
    EXPECT_EQ(compare_pairs({Shape::polygon, Shape::star}, 3), 0);
}

TEST_F(RegionComparison, CirclesAndEllipsesWithEveryKind)
{
    EXPECT_EQ(compare_pairs({Shape::circle, Shape::ellipse}, 3), 0);
}

TEST_F(RegionComparison, SectorsAndRoundedRectanglesWithEveryKind)
{
    EXPECT_EQ(compare_pairs({Shape::sector, Shape::rounded, Shape::elliptic_sector}, 3), 0);
}

TEST_F(RegionComparison, SplineContoursWithEveryKind)
{
    EXPECT_EQ(compare_pairs({Shape::arch, Shape::blob}, 3), 0);
}

// Contours of a chord and a rational quartic arch 100 to 1,000 across with
// ellipses and circles of their size across them: the conic's equation
// grows with its size, which once lost crossings on large drawings.
TEST_F(RegionComparison, LargeRationalArchesWithConics)
{
    int failures = 0, reported = 0;
    for (uint32_t n = 0; n < 24; ++n) {
        Shapes g(8100u + n);
        const double w = g.in(50, 500), h = w * g.in(0.4, 1.2);
        GDGCurve arch = polyline({{-w, 0, 0}, {w, 0, 0}});
        const std::vector<GDGVector> p{{w, 0, 0},
                                       {w * g.in(0.8, 1.1), h * g.in(0.5, 0.8), 0},
                                       {w * g.in(-0.2, 0.2), h, 0},
                                       {-w * g.in(0.8, 1.1), h * g.in(0.5, 0.8), 0},
                                       {-w, 0, 0}};
        const std::vector<double> weights{1, g.in(0.5, 2), g.in(0.5, 2), g.in(0.5, 2), 1};
        const std::vector<double> knots{0, 0, 0, 0, 0, 1, 1, 1, 1, 1};
        append_nurbs(arch, GDGNurbs(4, p, weights, knots));
        const double a = w * g.in(0.6, 1.3), b = n % 3 == 0 ? a : a * g.in(0.2, 0.7);
        GDGCurve conic = NULLGDGCurve;
        const double turn = g.in(0, GDG_2PI);
        const GDGVector centre{w * g.in(-0.4, 0.4), h * g.in(-0.2, 0.8), 0};
        if (a == b)
            append_circular(conic, centre, {std::cos(turn), std::sin(turn), 0}, a, 0, GDG_2PI);
        else
            append_elliptic(conic, centre, a, b, 0, GDG_2PI, {std::cos(turn), std::sin(turn), 0});
        Owned A(arch), B(conic);
        failures += compare(A.c, B.c, "arch " + std::to_string(n), reported);
    }
    EXPECT_EQ(failures, 0);
}

TEST_F(RegionComparison, DensePolygonsOfUpTo256Edges)
{
    // The benchmark's n-gons (two crossings, or sixteen where their radii
    // wave), either turned clockwise, and random dense stars across circles.
    int failures = 0, reported = 0;
    for (const PolygonShape shape : {PolygonShape::regular, PolygonShape::wavy})
        for (const int n : {32, 64, 128, 256})
            for (const bool clockwise : {false, true}) {
                Owned A(polygon_curve(polygon_corners(shape, n, 0)));
                Owned B(oriented(polygon_curve(polygon_corners(shape, n, 1)), clockwise));
                failures += compare(A.c, B.c, std::to_string(n) + "-gons", reported);
            }
    for (int k = 0; k < 6; ++k) {
        Shapes g(5100u + static_cast<uint32_t>(k));
        const int n = 48 << (k % 3);
        std::vector<GDGVector> p;
        for (int i = 0; i < n; ++i) {
            const double a = GDG_2PI * i / n, r = g.in(0.6, 1.0);
            p.push_back({r * std::cos(a), r * std::sin(a), 0});
        }
        p.push_back(p.front());
        GDGCurve star = NULLGDGCurve;
        for (int i = 0; i < n; ++i)
            append_line(star, p[static_cast<std::size_t>(i)], p[static_cast<std::size_t>(i) + 1]);
        Owned A(star), B(g.make(k % 2 ? Shape::ellipse : Shape::circle, {g.in(0.2, 0.8), 0.1, 0}, 0.7));
        failures += compare(A.c, B.c, "star of " + std::to_string(n), reported);
    }
    EXPECT_EQ(failures, 0);
}

// A star polygon of n corners about c: corner i at angle
// 2 pi (i + 0.2 + 0.6 u) / n and radius r0 + (1 - r0) u', the two drawn in
// turns for every corner, or the u drawn for every corner first, then the u'.
GDGCurve dense_star(uint64_t seed, int n, bool in_turns = false, GDGVector c = {0, 0, 0}, double r0 = 0.6)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const std::size_t m = static_cast<std::size_t>(n);
    std::vector<double> angle(m), radius(m);
    for (std::size_t i = 0; i < m; ++i) {
        angle[i] = u(rng);
        if (in_turns)
            radius[i] = u(rng);
    }
    if (!in_turns)
        for (double& r : radius)
            r = u(rng);
    std::vector<GDGVector> p;
    for (std::size_t i = 0; i < m; ++i) {
        const double a = GDG_2PI * (static_cast<double>(i) + 0.2 + 0.6 * angle[i]) / n;
        const double r = r0 + (1 - r0) * radius[i];
        p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a), 0});
    }
    GDGCurve star = NULLGDGCurve;
    for (std::size_t i = 0; i < p.size(); ++i)
        append_line(star, p[i], p[(i + 1) % p.size()]);
    return star;
}

// Two dense stars at the default precision, where a corner of one often
// lies within the tolerance of the other's side a few tolerances from where
// they cross.
TEST_F(RegionComparison, DenseStarsAtTheDefaultPrecision)
{
    gdg_set_default_precision();
    int failures = 0, reported = 0;
    // Both about the origin, or the second about (0.4, 0.2); stars whose
    // radii vary from 0.6 to 1 and near-circles from 0.97 to 1.
    const GDGVector moved{0.4, 0.2, 0};
    for (const int n : {256, 768, 1024})
        for (const uint64_t seed : {1u, 3u})
            for (const bool in_turns : {false, true})
                for (const bool apart : {false, true}) {
                    const double r0 = seed == 3 && apart ? 0.97 : 0.6;
                    Owned A(dense_star(seed, n, in_turns, {0, 0, 0}, r0));
                    Owned B(dense_star(seed + 1, n, in_turns, apart ? moved : GDGVector{0, 0, 0}, r0));
                    failures += compare(A.c, B.c,
                                        std::to_string(n) + "-gons of seeds " + std::to_string(seed) + ", " +
                                            std::to_string(seed + 1) + (in_turns ? ", drawn in turns" : "") +
                                            (apart ? ", the second moved" : "") + ", radii from " +
                                            std::to_string(r0),
                                        reported);
                }
    // Pieces two to four tolerances long between two such points: a 318-gon
    // with a 943-gon, an 898-gon with a 558-gon; a touch 1.6 tolerances
    // from a crossing: a 603-gon with a 320-gon about (0.4, 0.2); a corner
    // of the first a hair from the second's side, whose sides cross a
    // thousandth further on at a small angle, both points taken for
    // crossings the same way: a 718-gon with a 433-gon about (0.4, 0.2).
    struct Pair {
        uint64_t seed;
        int na, nb;
        GDGVector c;
    };
    for (const Pair& p : {Pair{92, 318, 943, {0, 0, 0}}, Pair{178, 898, 558, {0, 0, 0}}, Pair{1746, 603, 320, moved},
                          Pair{2050, 718, 433, moved}}) {
        Owned A(dense_star(p.seed, p.na)), B(dense_star(p.seed + 1, p.nb, false, p.c));
        failures += compare(A.c, B.c, std::to_string(p.na) + "-gon and " + std::to_string(p.nb) + "-gon", reported);
    }
    EXPECT_EQ(failures, 0);
}

// Random pairs of dense stars of 64 to 1,024 corners at the default
// precision, drawn either way; in parts, a test each, and the first
// quarter of the pairs in the sanitizer build (zor_test_size.h).
class RegionComparisonPairs : public GdgPartsTest {};
constexpr int star_pair_parts = 4;

TEST_P(RegionComparisonPairs, RandomDenseStarPairsAtTheDefaultPrecision)
{
    gdg_set_default_precision();
    int failures = 0, reported = 0;
    for (uint64_t seed = 1; seed <= uint64_t(zor_test_cases(150)); ++seed) {
        if (!mine(static_cast<int>(seed), star_pair_parts))
            continue;
        std::mt19937 g(static_cast<uint32_t>(seed));
        const int na = 64 + static_cast<int>(g() % 961), nb = 64 + static_cast<int>(g() % 961);
        const bool in_turns = seed % 2 == 0;
        const GDGVector c{seed % 3 == 0 ? 0.0 : 0.4, seed % 3 == 0 ? 0.0 : 0.2, 0};
        Owned A(dense_star(1000 + 2 * seed, na, in_turns)), B(dense_star(1001 + 2 * seed, nb, in_turns, c));
        failures += compare(A.c, B.c, "pair " + std::to_string(seed) + ": " + std::to_string(na) + "-gon and " +
                                          std::to_string(nb) + "-gon", reported);
    }
    EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Parts, RegionComparisonPairs, ::testing::Range(0, star_pair_parts));

enum class Contact {
    seam_edge,        // a quadrilateral with an edge through the seam of a one-object circle
    seam_corner,      // a triangle with a corner on that seam
    own_sector,       // a circle or ellipse and a sector of itself, some from its seam
    touching_outside, // circles a gap or an overlap below the tolerance apart
    touching_inside,  // a circle inside another, touching it within the tolerance
    edge_to_edge,     // squares side by side within the tolerance
    circle_on_edge,   // a circle on a rectangle's side within the tolerance
    ellipse_vertex,   // a circle touching an ellipse at the end of its axis
    shared_corner,    // a square and the same square turned about a corner
    strip_on_chord,   // a rectangle a few tolerances over the straight side of a spline arch up to 1,000 across
};

void contact_pair(Contact kind, int n, Shapes& g, GDGCurve& a, GDGCurve& b)
{
    const double delta = g.in(-9e-7, 9e-7);
    const double r = g.in(0.5, 2), turn = n % 3 == 0 ? 0.0 : g.in(0, GDG_2PI);
    const GDGVector ax{std::cos(turn), std::sin(turn), 0};
    switch (kind) {
    case Contact::seam_edge:
    case Contact::seam_corner: {
        append_circular(a, {g.in(-2, 2), g.in(-2, 2), 0}, ax, r, 0, GDG_2PI);
        const GDGVector s = a.object_start_point(0);
        const double t = g.in(0, GDG_PI);
        const GDGVector d{std::cos(t), std::sin(t), 0}, e{-d.y, d.x, 0};
        const auto at = [&](double u, double v) {
            return GDGVectorAdd(s, GDGVectorAdd(GDGVectorScale(d, u), GDGVectorScale(e, v)));
        };
        if (kind == Contact::seam_edge) {
            const double u0 = -r * g.in(0.2, 1.7), u1 = r * g.in(0.2, 1.7), h = r * g.in(0.2, 1.7);
            b = polyline({at(u0, 0), at(u1, 0), at(0.7 * u1, h), at(0.5 * u0, h), at(u0, 0)});
        } else {
            const double l = g.in(0.3, 2), t2 = g.in(0.5, 2.5);
            b = polyline({s, at(l, 0), at(l * std::cos(t2), l * std::sin(t2)), s});
        }
        break;
    }
    case Contact::own_sector: {
        const bool ellipse = n % 2 == 1;
        const double rb = ellipse ? r * g.in(0.3, 0.9) : r;
        if (ellipse)
            append_elliptic(a, {0, 0, 0}, r, rb, 0, GDG_2PI, ax);
        else
            append_circular(a, {0, 0, 0}, ax, r, 0, GDG_2PI);
        const double from = n % 4 < 2 ? 0.0 : g.in(0, GDG_2PI), sweep = g.in(0.3, 5.8);
        if (ellipse)
            append_elliptic(b, {0, 0, 0}, r, rb, from, sweep, ax);
        else
            append_circular(b, {0, 0, 0}, ax, r, from, sweep);
        const GDGVector p1 = b.object_end_point(0), p0 = b.object_start_point(0);
        append_line(b, p1, {0, 0, 0});
        append_line(b, {0, 0, 0}, p0);
        break;
    }
    case Contact::touching_outside:
    case Contact::touching_inside: {
        a = circle(0, 0, r);
        const bool inside = kind == Contact::touching_inside;
        const double r2 = inside ? r * g.in(0.2, 0.9) : g.in(0.3, 2), angle = g.in(0, GDG_2PI);
        const double d = (inside ? r - r2 : r + r2) + delta;
        // Every other circle turned and flipped: it runs clockwise.
        append_circular(b, {d * std::cos(angle), d * std::sin(angle), 0}, ax, r2, 0.0, GDG_2PI, n % 2 == 1);
        break;
    }
    case Contact::edge_to_edge: {
        a = rectangle(0, 0, 1, 1);
        const double y = g.in(-0.8, 0.8);
        b = rectangle(1 + delta, y, 2, y + g.in(0.3, 1.5));
        break;
    }
    case Contact::circle_on_edge: {
        a = rectangle(-2, -1, 2, 0);
        const double rr = g.in(0.2, 0.9);
        b = circle(g.in(-1.5, 1.5), rr + delta, rr);
        break;
    }
    case Contact::ellipse_vertex: {
        append_elliptic(a, {0, 0, 0}, r, r * g.in(0.3, 0.9), 0, GDG_2PI, ax);
        const double r2 = g.in(0.2, 1.0), d = r + r2 + delta;
        b = circle(d * ax.x, d * ax.y, r2);
        break;
    }
    case Contact::strip_on_chord: {
        // A quintic arch rises from its chord steeply or along it, a cubic
        // one steeply or leaning in; its spline's parameter runs up to 1,000
        // times slower than its length.
        const double w = std::pow(10.0, g.in(0, 2.7)), h = w * g.in(0.5, 1.5), top = g.in(1e-5, 6e-5);
        const bool flat = n % 2 == 1, quintic = n % 4 < 2;
        a = polyline({{-w, 0, 0}, {w, 0, 0}});
        std::vector<GDGVector> p;
        if (quintic) {
            const double x = flat ? 0.6 * w : w, e = flat ? 0 : 0.6 * h;
            p = {{w, 0, 0}, {x, e, 0}, {0.4 * w, h, 0}, {-0.4 * w, h, 0}, {-x, e, 0}, {-w, 0, 0}};
        } else {
            const double x = flat ? 0.5 * w : w;
            p = {{w, 0, 0}, {x, 1.3 * h, 0}, {-x, 1.3 * h, 0}, {-w, 0, 0}};
        }
        std::vector<double> weights(p.size(), 1.0);
        for (std::size_t i = 1; i + 1 < p.size(); ++i)
            weights[i] = g.in(0.5, 2);
        std::vector<double> knots(p.size(), 0.0);
        knots.resize(2 * p.size(), 1.0);
        append_nurbs(a, GDGNurbs(static_cast<int16_t>(p.size() - 1), p, weights, knots));
        const double x0 = w * g.in(-1.5, 0.5), x1 = x0 + w * g.in(0.3, 2);
        b = rectangle(x0, -w * g.in(0.2, 1), x1, top);
        break;
    }
    case Contact::shared_corner: {
        a = rectangle(0, 0, 1, 1);
        const double t = g.in(-0.5, 0.5), c = std::cos(t), s = std::sin(t);
        b = polyline({{0, 0, 0}, {c, s, 0}, {c - s, s + c, 0}, {-s, c, 0}, {0, 0, 0}});
        break;
    }
    }
}

int compare_contacts(std::initializer_list<Contact> kinds, int cases)
{
    int failures = 0, reported = 0;
    for (const Contact kind : kinds)
        for (int n = 0; n < cases; ++n) {
            const uint32_t seed = 91000u + 1000u * static_cast<uint32_t>(kind) + static_cast<uint32_t>(n);
            Shapes g(seed);
            GDGCurve a = NULLGDGCurve, b = NULLGDGCurve;
            contact_pair(kind, n, g, a, b);
            Owned A(a), B(b);
            const std::string what = "contact " + std::to_string(static_cast<int>(kind)) + ", seed " +
                                     std::to_string(seed);
            failures += compare(A.c, B.c, what, reported);
            failures += compare(B.c, A.c, what + " swapped", reported);
        }
    return failures;
}

TEST_F(RegionComparison, ContactsAtSeamsAndSectorsOfTheOperandItself)
{
    EXPECT_EQ(compare_contacts({Contact::seam_edge, Contact::seam_corner, Contact::own_sector}, 24), 0);
}

TEST_F(RegionComparison, CurvesTouchingWithinTheTolerance)
{
    EXPECT_EQ(compare_contacts({Contact::touching_outside, Contact::touching_inside, Contact::edge_to_edge,
                                Contact::circle_on_edge, Contact::ellipse_vertex, Contact::shared_corner,
                                Contact::strip_on_chord},
                               12),
              0);
}

// Pairs of polygons and stars of 1 to 0.01 across: no operation fails, and
// the area of every result is the exact area of the operation on the two
// polygons, to 1e-9 of it and a sliver of the tolerance's width that it may
// drop. Beside the first 4,000 seeds two whose walks failed where a corner
// of one polygon lay a hair from the other's side.
TEST_F(RegionComparison, PolygonResultsHaveTheExactArea)
{
    std::vector<uint32_t> seeds(4000);
    std::iota(seeds.begin(), seeds.end(), 1u);
    seeds.insert(seeds.end(), {8140u, 9001u});
    int failures = 0;
    for (const uint32_t seed : seeds) {
        Shapes g(seed);
        const PolygonPair pair = draw_polygon_pair(g);
        const double scale = pair.scale;
        Owned A(pair.a), B(pair.b);
        const DensePolygon pa(A.c), pb(B.c);
        for (const RegionOp op : {RegionOp::difference, RegionOp::intersection, RegionOp::union_}) {
            bool failed = false;
            OwnedArray outer, holes;
            run_region_op(op, A.c, B.c, outer.a, holes.a, failed);
            double area = 0.0;
            for (const GDGCurveArray* array : {&outer.a, &holes.a})
                for (int32_t i = 0; i < array->count; ++i)
                    area += gdg_curve_signed_area(array->items[i], GDGZAxis);
            const double expected = reference_area(op, pa, pb);
            const double slack = 1e-9 * expected + 10 * gdg_length_tolerance * gdg_length_tolerance;
            if ((failed || std::fabs(area - expected) > slack) && ++failures <= 8)
                ADD_FAILURE() << "seed " << seed << ", " << region_op_name(op) << " at scale " << scale << ": "
                              << (failed ? "reported a failure" : "area " + std::to_string(area)) << ", exact "
                              << expected;
        }
    }
    EXPECT_EQ(failures, 0);
}

// Polygons 0.02 across of which one has a corner that dips into the
// other's side by less than the tolerance (two crossings 2e-5 apart along
// the side): the operations are those of the two polygons meeting there, to
// the sliver of the dip. Both curves lead from either crossing to the
// other, one a hair along and the other round the whole of itself: the
// walk took that for a spike through a neck, and two crossings whose
// parameters lie a hair apart for a hop where the way walked went round
// the whole curve. It left out the star, or the pentagon too, and gave an
// empty difference and union without a failure; or it left out the
// triangle of a union. A pentagon and a star of twelve corners, a star of
// twenty and a triangle, both clockwise.
TEST_F(RegionComparison, APolygonWhoseCornerDipsIntoAnotherByAHairKeepsBoth)
{
    gdg_set_default_precision();
    const struct {
        const char* name;
        std::vector<GDGVector> a, b;
    } cases[] = {
        {"pentagon and star",
         {{0.008752398993, 0.001783886167, 0},
          {1.377786485e-05, 0.008889301696, 0},
          {-0.009712090618, 0.0007836825613, 0},
          {-0.002938587843, -0.007906841755, 0},
          {0.003438648633, -0.008186442747, 0}},
         {{-0.004059030582, 0.01196729161, 0}, {0.0007947514008, 0.01274978595, 0},
          {0.0003715692598, 0.008559954334, 0}, {0.003352983913, 0.01229492575, 0},
          {0.007692150316, 0.01028731012, 0},   {0.006359897767, 0.01347560576, 0},
          {0.008243171575, 0.01764500013, 0},   {0.004935876505, 0.01695698522, 0},
          {0.002933442444, 0.02153511223, 0},   {0.001471289089, 0.01707288766, 0},
          {-0.001953556952, 0.01972689504, 0},  {0.0001349539792, 0.01539641011, 0}}},
        {"star and triangle",
         {{-0.005378150135, -0.006991507533, 0}, {-0.003141356328, -0.002191791269, 0},
          {-0.009144307318, -0.002479248777, 0}, {-0.004692908063, -0.0001005271211, 0},
          {-0.008559339272, 0.002375023492, 0},  {-0.004227394899, 0.003575188652, 0},
          {-0.005035876302, 0.007616774241, 0},  {-0.002225605598, 0.005506533223, 0},
          {0.0006797968367, 0.008495567688, 0},  {0.0007929967379, 0.002912585336, 0},
          {0.00611415618, 0.007064385292, 0},    {0.00432915778, 0.003334783369, 0},
          {0.008506843932, 0.002203491985, 0},   {0.004166023667, 0.0003341579474, 0},
          {0.007632783441, -0.002875346832, 0},  {0.003810103181, -0.0022411056, 0},
          {0.006521927252, -0.007376639657, 0},  {0.001634355494, -0.003769984749, 0},
          {-0.0002768609503, -0.009084254248, 0}, {-0.001378868637, -0.00490539646, 0}},
         {{0.003422859716, 0.01183490027, 0}, {-0.006940132187, 0.006651278447, 0},
          {-0.009485495003, 0.01904976227, 0}}},
    };
    for (const auto& c : cases) {
        GDGCurve a = NULLGDGCurve, b = NULLGDGCurve;
        for (std::size_t i = 0; i < c.a.size(); ++i)
            append_line(a, c.a[i], c.a[(i + 1) % c.a.size()]);
        for (std::size_t i = 0; i < c.b.size(); ++i)
            append_line(b, c.b[i], c.b[(i + 1) % c.b.size()]);
        Owned A(a), B(b);
        const DensePolygon pa(A.c), pb(B.c);
        for (const RegionOp op : {RegionOp::difference, RegionOp::intersection, RegionOp::union_}) {
            const std::string what = std::string(c.name) + ", " + region_op_name(op);
            bool failed = true;
            OwnedArray outer, holes;
            run_region_op(op, A.c, B.c, outer.a, holes.a, failed);
            EXPECT_FALSE(failed) << what;
            double area = 0.0;
            for (const GDGCurveArray* array : {&outer.a, &holes.a})
                for (int32_t i = 0; i < array->count; ++i)
                    area += gdg_curve_signed_area(array->items[i], GDGZAxis);
            const double expected = reference_area(op, pa, pb);
            EXPECT_NEAR(area, expected, 1e-9 * expected + 10 * gdg_length_tolerance * gdg_length_tolerance) << what;
        }
    }
}

} // namespace
