// Region operations on contours with spline pieces that overlap by a strip
// a few tolerances wide (1e-5 to 1e-4 at the tests' precision): a rectangle
// over the chord of an arch, arches chord to chord and apex to apex. Every
// point beside a result loop must wind once round the region inside it and
// not at all outside, the union of two such shapes must be one loop, and
// the exact areas of the three results must add up.

#include "guarded_case.h"
#include "region_reference.h"
#include "region_winding.h"
#include "zor_test_size.h"

#include "gdglib/gdg_section.h"

#include <functional>
#include <random>
#include <string>

namespace {

class RegionThinOverlaps : public GdgTest {};

using Place = std::function<GDGVector(double, double)>;

// A contour of the chord (-w, 0) to (w, 0) and a spline arch back over it:
// a quintic that rises steeply or along the chord, or a rational quadratic.
// Its points placed by `at`.
enum class Arch { steep_quintic, flat_quintic, quadratic };
GDGCurve arch(Arch kind, double w, double h, const std::vector<double>& inner_weights, const Place& at)
{
    GDGCurve c = NULLGDGCurve;
    append_line(c, at(-w, 0), at(w, 0));
    std::vector<GDGVector> p;
    if (kind == Arch::quadratic) {
        p = {at(w, 0), at(0, 2 * h), at(-w, 0)};
    } else {
        const bool flat = kind == Arch::flat_quintic;
        const double x = flat ? 0.6 * w : w, e = flat ? 0 : 0.6 * h;
        p = {at(w, 0), at(x, e), at(0.4 * w, h), at(-0.4 * w, h), at(-x, e), at(-w, 0)};
    }
    std::vector<double> weights(p.size(), 1.0);
    for (std::size_t i = 1; i + 1 < p.size(); ++i)
        weights[i] = inner_weights[(i - 1) % inner_weights.size()];
    std::vector<double> knots(p.size(), 0.0);
    knots.resize(2 * p.size(), 1.0);
    append_nurbs(c, GDGNurbs(static_cast<int16_t>(p.size() - 1), p, weights, knots));
    return c;
}

Place turned(double turn, double dx = 0.0, double dy = 0.0, bool flipped = false)
{
    const double c = std::cos(turn), s = std::sin(turn);
    return [=](double x, double y) {
        const double u = x + dx, v = flipped ? dy - y : y + dy;
        return GDGVector{u * c - v * s, u * s + v * c, 0};
    };
}

double loops_area(const GDGCurveArray& outer, const GDGCurveArray& holes)
{
    double area = 0.0;
    for (const GDGCurveArray* array : {&outer, &holes})
        for (int32_t i = 0; i < array->count; ++i)
            area += GDGCurveArea(array->items[i], GDGZAxis);
    return area;
}

// Empty when every operation on A and B (both ways round) agrees with the
// scan-line reference, winds once round its region beside every loop, the
// union is one loop, and the areas of A less B, A and B and A or B
// add up to those of A and B; else what fails. `overlap` is the least area
// the intersection must have.
std::string thin_overlap_fault(const GDGCurve& a, const GDGCurve& b, double overlap)
{
    for (const bool swapped : {false, true}) {
        const GDGCurve& x = swapped ? b : a;
        const GDGCurve& y = swapped ? a : b;
        const std::string way = swapped ? " (swapped)" : "";
        double areas[3] = {};
        for (const RegionOp op : {RegionOp::difference, RegionOp::intersection, RegionOp::union_}) {
            const std::string name = region_op_name(op) + way + ": ";
            std::string why = region_disagreement(op, x, y);
            if (!why.empty())
                return why + way;
            bool failed = false;
            OwnedArray outer, holes;
            run_region_op(op, x, y, outer.a, holes.a, failed);
            why = winding_fault(outer.a, holes.a, 2.5 * gdg_length_tolerance);
            if (!why.empty())
                return name + why;
            if (op == RegionOp::union_ && outer.a.count != 1)
                return name + std::to_string(outer.a.count) + " loops";
            areas[static_cast<int>(op)] = loops_area(outer.a, holes.a);
        }
        const double area_x = std::fabs(GDGCurveArea(x, GDGZAxis));
        const double area_y = std::fabs(GDGCurveArea(y, GDGZAxis));
        const double slack = 1e-9 * (area_x + area_y) + 10 * gdg_length_tolerance * gdg_length_tolerance;
        const double diff = areas[static_cast<int>(RegionOp::difference)];
        const double inter = areas[static_cast<int>(RegionOp::intersection)];
        const double uni = areas[static_cast<int>(RegionOp::union_)];
        char text[200];
        if (inter < overlap || std::fabs(diff + inter - area_x) > slack ||
            std::fabs(uni + inter - area_x - area_y) > slack) {
            std::snprintf(text, sizeof text, "areas %.12g, %.12g, %.12g of operands %.12g, %.12g%s", diff, inter, uni,
                          area_x, area_y, way.c_str());
            return text;
        }
    }
    return {};
}

// A rectangle whose top edge lies 1.48e-5 above the chord: the intersection
// is the strip between them, not the rectangle, where the rectangle stays
// within the chord and where it reaches past the arch's foot.
TEST_F(RegionThinOverlaps, RectangleOverTheChordOfAQuinticArch)
{
    const double top = 1.48e-5;
    for (const Arch kind : {Arch::steep_quintic, Arch::flat_quintic})
        for (const double x0 : {-0.5, -1.3}) {
            Owned A(arch(kind, 1.0, 0.9, {1.4, 0.7}, turned(0.0)));
            Owned B(rectangle(x0, -0.6, 0.3, top));
            const std::string what = std::string(kind == Arch::flat_quintic ? "flat" : "steep") + " arch from " +
                                     std::to_string(x0);
            EXPECT_EQ(run_guarded([&] { return thin_overlap_fault(A.c, B.c, 0.0); }), "") << what;
            bool failed = false;
            OwnedArray outer, holes;
            ASSERT_TRUE(gdg_region_intersection(A.c, B.c, GDGZAxis, outer.a, &failed));
            EXPECT_FALSE(failed);
            ASSERT_EQ(outer.a.count, 1) << what;
            const double area = GDGCurveArea(outer.a.items[0], GDGZAxis);
            if (x0 > -1.0)
                EXPECT_NEAR(area, 0.8 * top, 1e-12) << what;
            else // the strip ends where the arch rises through its top
                EXPECT_NEAR(area, 1.3 * top, (kind == Arch::flat_quintic ? 0.05 : 1e-3) * 1.3 * top) << what;
        }
}

// An arch contour and a rational quadratic arch upside down whose apex
// reaches 2.8e-5 or 1.3e-5 into the first's top: the two cross twice a few
// hundredths apart, closer than the polylines that seed a spline pair's
// intersection. The union is one loop and the intersection the lens
// between the crossings. The second arch's apex lies 2 h w / (1 + w) below
// its chord, for its middle weight w.
TEST_F(RegionThinOverlaps, ArchesApexToApex)
{
    struct Pair {
        Arch first;
        double w, h;
        std::vector<double> weights;
        double depth, w2, h2, m, at_x, top;
    };
    const Pair pairs[] = {
        {Arch::flat_quintic, 1.0986918732162292, 1.343571019025815,
         {1.149935362381018, 1.378445146282516, 0.66988851312332787, 0.95167604655310689}, 2.7662546400721469e-05,
         0.59661704890860268, 0.17962423035133862, 1.1225964492694955, 0.1265963184249968, 0.83435617134203766},
        {Arch::quadratic, 1.4885592905426743, 0.84390966346097374, {0.6215436925462241}, 1.3106444830840356e-05,
         1.0553887542684881, 0.75232736384428855, 1.684287536113859, -0.00027978233027463952, 0.64694736970758882},
    };
    for (const Pair& p : pairs)
        for (const double turn : {0.0, 0.7, 2.9}) {
            Owned A(arch(p.first, p.w, p.h, p.weights, turned(turn)));
            const double dip = 2 * p.h2 * p.m / (1 + p.m);
            Owned B(arch(Arch::quadratic, p.w2, p.h2, {p.m}, turned(turn, p.at_x, p.top + dip - p.depth, true)));
            EXPECT_EQ(run_guarded([&] { return thin_overlap_fault(A.c, B.c, 1e-9); }), "")
                << "depth " << p.depth << ", turned by " << turn;
        }
}

// An arch contour and an arch upside down whose chord lies a little over
// 1e-5 above the first's: the intersection is the strip between the chords.
// Where the second arch ends on its chord the other's chord crosses it some
// ten tolerances below the corner, but within the tolerance of the corner
// in the spline's own parameter, which runs ten times faster than its length
// there: a flat quintic with a quadratic, a quadratic with a steep quintic.
TEST_F(RegionThinOverlaps, ArchesChordToChord)
{
    struct Pair {
        Arch first;
        double w, h;
        std::vector<double> weights;
        Arch second;
        double w2, h2;
        std::vector<double> weights2;
        double dx, gap;
    };
    const Pair pairs[] = {
        {Arch::flat_quintic, 1.0533663558115742, 0.48446446662122422,
         {1.018666940421324, 1.2547132348696186, 1.1631431211293417, 0.56420567119712395}, Arch::quadratic,
         1.5407947587101647, 2.2307428087343451, {1.9256430865388614}, 0.98168052513788018, 1.3070957524098036e-05},
        {Arch::quadratic, 1.8090661192803579, 1.1165042685136541, {1.8429452056729392}, Arch::steep_quintic,
         1.8295260251209267, 2.6900809506011494,
         {1.476732567793406, 0.69756775299173857, 0.7370728516308569, 0.90203231527645766}, -0.59086904105424709,
         1.1728052044711767e-05},
    };
    for (const Pair& p : pairs)
        for (const double turn : {0.0, 1.9}) {
            Owned A(arch(p.first, p.w, p.h, p.weights, turned(turn)));
            Owned B(arch(p.second, p.w2, p.h2, p.weights2, turned(turn, p.dx, p.gap, true)));
            EXPECT_EQ(run_guarded([&] { return thin_overlap_fault(A.c, B.c, 0.5 * p.gap); }), "")
                << "gap " << p.gap << ", turned by " << turn;
        }
}

// Seeded pairs of arch contours that overlap by 1e-5 to 1e-4: a rectangle
// over the chord, an arch upside down with its chord above the other's, and
// an upside-down quadratic arch dipping into the other's top. The sanitizer
// build takes the first quarter of the seeds, every kind among them
// (zor_test_size.h).
TEST_F(RegionThinOverlaps, SeededPairsOfArches)
{
    int failures = 0;
    for (uint32_t seed = 1; seed <= uint32_t(zor_test_cases(96)); ++seed) {
        std::mt19937 g(4400u + seed);
        const auto in = [&g](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(g); };
        const int kind = static_cast<int>(seed % 3);
        const double depth = std::pow(10.0, in(-5, -4)), turn = seed % 4 == 0 ? 0.0 : in(0, GDG_2PI);
        const double w = in(0.5, 2), h = w * in(0.3, 1.5);
        const Arch shapes[] = {Arch::steep_quintic, Arch::flat_quintic, Arch::quadratic};
        const Arch first = shapes[static_cast<int>(in(0, 3))];
        Owned A(arch(first, w, h, {in(0.5, 2), in(0.5, 2), in(0.5, 2), in(0.5, 2)}, turned(turn)));
        GDGCurve b = NULLGDGCurve;
        double overlap = 0.0;
        if (kind == 0) {
            const double x0 = w * in(-0.9, 0.2), x1 = x0 + w * in(0.3, 0.7);
            const Place at = turned(turn);
            b = polyline({at(x0, -w), at(x1, -w), at(x1, depth), at(x0, depth), at(x0, -w)});
            overlap = 0.5 * depth * (x1 - x0);
        } else if (kind == 1) {
            const double w2 = w * in(0.4, 1.5), dx = w * in(-0.8, 0.8);
            b = arch(shapes[static_cast<int>(in(0, 3))], w2, w2 * in(0.3, 1.5), {in(0.5, 2), in(0.5, 2)},
                     turned(turn, dx, depth, true));
            overlap = 0.5 * depth * std::min(w + w2 - std::fabs(dx), 2 * std::min(w, w2));
        } else {
            // The first arch's top found by sampling, the second's apex
            // placed that far into it.
            double top = 0.0, at_x = 0.0;
            const double w2 = w * in(0.4, 1.5), h2 = w2 * in(0.3, 1.5), m = in(0.5, 2);
            const GDGCurve& a = A.c;
            for (int i = 0; i <= 20000; ++i) {
                const GDGVector p = a.point_at(a.length() * i / 20000.0, 1);
                const double y = -p.x * std::sin(turn) + p.y * std::cos(turn);
                if (y > top) {
                    top = y;
                    at_x = p.x * std::cos(turn) + p.y * std::sin(turn);
                }
            }
            const double dip = 2 * h2 * m / (1 + m);
            b = arch(Arch::quadratic, w2, h2, {m}, turned(turn, at_x, top + dip - depth, true));
        }
        Owned B(b);
        const std::string why = run_guarded([&] { return thin_overlap_fault(A.c, B.c, overlap); });
        if (!why.empty() && ++failures <= 8)
            ADD_FAILURE() << "seed " << seed << ", kind " << kind << ", overlap " << depth << ": " << why;
    }
    EXPECT_EQ(failures, 0);
}

} // namespace
