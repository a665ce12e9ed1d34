// Region operations on operands that the drawing commands hand over every
// day: a contour with a spline piece, contacts at the start point of a
// one-object circle or ellipse, a disk less a sector of itself, curves that
// touch within the tolerance and loops given clockwise. Each result is held
// to the scan-line reference of region_reference.h, each case in a child
// process so that a crash is that case's failure.

#include "guarded_case.h"
#include "region_reference.h"

#include <functional>
#include <random>
#include <string>

namespace {

class RegionOperands : public GdgTest {};

struct Case {
    const char* what;
    std::function<GDGCurve()> a, b;
};

// Every operation, both ways round.
void check(const Case& c)
{
    Owned A(c.a()), B(c.b());
    for (const bool swapped : {false, true})
        for (const RegionOp op : {RegionOp::difference, RegionOp::intersection, RegionOp::union_}) {
            const GDGCurve& x = swapped ? B.c : A.c;
            const GDGCurve& y = swapped ? A.c : B.c;
            const std::string why = run_guarded([&] { return region_disagreement(op, x, y); });
            EXPECT_EQ(why, "") << c.what << (swapped ? " (swapped)" : "");
        }
}

GDGNurbs cubic_arch(double w, double h)
{
    const std::vector<GDGVector> p{{w, 0, 0}, {w, h, 0}, {-w, h, 0}, {-w, 0, 0}};
    const std::vector<double> weights(4, 1.0), knots{0, 0, 0, 0, 1, 1, 1, 1};
    return GDGNurbs(3, p, weights, knots);
}

// The line from (-1, 0) to (1, 0), then the cubic arch back over it.
GDGCurve arch()
{
    GDGCurve c = polyline({{-1, 0, 0}, {1, 0, 0}});
    append_nurbs(c, cubic_arch(1, 1.5));
    return c;
}

// A circle or ellipse of one object whose start point is at angle `turn`.
GDGCurve one_object(double cx, double cy, double a, double b, double turn)
{
    GDGCurve c = NULLGDGCurve;
    const GDGVector axis{std::cos(turn), std::sin(turn), 0};
    if (a == b) {
        GDGArc arc = GDGArcSet({cx, cy, 0}, axis, GDGZAxis, a, 0.0, GDG_2PI);
        const GDGObject o = GDGObjectConstruct[GDGARC](&arc, nullptr);
        GDGCurveAppendObjectCopy(&c, &o);
    } else {
        append_elliptic(c, {cx, cy, 0}, a, b, 0.0, GDG_2PI, axis);
    }
    return c;
}

// The sector of that ellipse from `from` over `sweep` (angles), closed by its radii.
GDGCurve sector_of(double a, double b, double turn, double from, double sweep)
{
    GDGCurve c = NULLGDGCurve;
    append_elliptic(c, {0, 0, 0}, a, b, from, sweep, {std::cos(turn), std::sin(turn), 0});
    const GDGVector p1 = c.object_end_point(0), p0 = c.object_start_point(0);
    append_line(c, p1, {0, 0, 0});
    append_line(c, {0, 0, 0}, p0);
    return c;
}

GDGCurve reversed(GDGCurve c)
{
    GDGCurve r = GDGCurveReversedCopy(&c);
    GDGCurveDestruct(&c);
    return r;
}

// A square whose right side is a rational quadratic NURBS piece through
// the given middle control point to the given corner.
GDGCurve square_with_arch(GDGVector middle, GDGVector corner)
{
    GDGCurve c = polyline({{0, 0, 0}, {1, 0, 0}});
    const std::vector<GDGVector> p{{1, 0, 0}, middle, corner};
    const std::vector<double> weights{1.776, 1, 0.651}, knots{0, 0, 0, 1, 1, 1};
    append_nurbs(c, GDGNurbs(2, p, weights, knots));
    append_line(c, corner, {0, 1, 0});
    append_line(c, {0, 1, 0}, {0, 0, 0});
    return c;
}

TEST_F(RegionOperands, ARegionWithASplinePieceAndItself)
{
    // A - A is empty, A n A and A u A are A, none a failure: the spline
    // piece lies on the other's, so the two boundaries coincide.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (const int precision : {5, 6}) {
        gdg_set_precision(precision);
        int wrong = 0;
        for (int n = 0; n < 150; ++n) {
            const GDGVector middle{1 + 0.6 * u(random), 0.5 + 0.6 * u(random), 0};
            const GDGVector corner{1 + 0.3 * u(random), 1 + 0.3 * u(random), 0};
            Owned A(square_with_arch(middle, corner)), B(square_with_arch(middle, corner));
            const double area = fine_area(A.c);
            for (const RegionOp op : {RegionOp::difference, RegionOp::intersection, RegionOp::union_}) {
                OwnedArray outer, holes;
                bool failed = false;
                const bool ok = run_region_op(op, A.c, B.c, outer.a, holes.a, failed);
                const double expected = op == RegionOp::difference ? 0.0 : area;
                const double got = region_area(outer.a, holes.a);
                if ((failed || ok != (op != RegionOp::difference) || std::fabs(got - expected) > 1e-4) && ++wrong <= 3)
                    ADD_FAILURE() << "precision " << precision << ", case " << n << " " << region_op_name(op)
                                  << ": area " << got << " of " << expected << (failed ? ", failed" : "");
            }
        }
        EXPECT_EQ(wrong, 0) << "at precision " << precision;
    }
}

TEST_F(RegionOperands, ASplinePieceInEitherOperand)
{
    check({"rectangle across an arch", [] { return rectangle(-0.3, -0.5, 0.3, 2); }, arch});
    check({"arch over a disk", arch, [] { return circle(0.2, 0.4, 0.6); }});
    check({"two arches", arch, [] {
               GDGCurve c = arch();
               c.translate({0.7, 0.3, 0});
               return c;
           }});
}

TEST_F(RegionOperands, APieceOfACurveInsideItsSplineObject)
{
    const std::string why = run_guarded([] {
        Owned c(arch());
        GDGCurve p = c->piece(2.3, 2.7);
        std::string out;
        if (p.count != 1 || p.body->objects[0].type != GDGNURBS || std::fabs(p.length() - 0.4) > 1e-9)
            out = "not one spline piece of length 0.4";
        else if (GDGVectorLength(GDGVectorSub(p.object_start_point(0), c->point_at(2.3, 1))) > 1e-9 ||
                 GDGVectorLength(GDGVectorSub(p.object_end_point(0), c->point_at(2.7, 1))) > 1e-9)
            out = "ends off the curve's points at 2.3 and 2.7";
        GDGCurveDestruct(&p);
        return out;
    });
    EXPECT_EQ(why, "");
}

TEST_F(RegionOperands, ContactsAtTheStartPointOfAOneObjectCircleOrEllipse)
{
    // Quadrilaterals with an edge through the seam, where the crossing's
    // angle comes out a hair below a full turn.
    struct Seam {
        double cx, cy, r, turn;
        GDGVector q[4];
    };
    static const Seam recorded[] = {
        {0.25301441923069223, -0.96364348775904252, 3.156884668484321, 0,
         {{4.0870247974502858, -4.2954414799485425, 0}, {2.9059772031553597, 1.5159048428642434, 0},
          {1.8972438226581334, 0.53631031227556636, 0}, {2.5885519967175274, -2.8652725152554837, 0}}},
        {-1.4444366696936486, 1.4579856980787178, 7.7679802691426705, 0.37549323304192495,
         {{7.3203634678913874, 0.19087670451977079, 0}, {9.9859593350373252, 3.5322768736691881, 0},
          {6.4505549519703882, 12.993197961247173, 0}, {1.8303459163638798, 14.882441571382827, 0}}},
    };
    for (const Seam& s : recorded)
        check({"recorded quadrilateral through the seam", [&s] { return one_object(s.cx, s.cy, s.r, s.r, s.turn); },
               [&s] { return polyline({s.q[0], s.q[1], s.q[2], s.q[3], s.q[0]}); }});
    // The seam is at (1, 0) unless turned.
    check({"quadrilateral edge through the seam", [] { return one_object(0, 0, 1, 1, 0); },
           [] { return polyline({{0.5, -0.5, 0}, {1.5, 0.5, 0}, {1.2, 1.2, 0}, {0.2, 0.6, 0}, {0.5, -0.5, 0}}); }});
    check({"rectangle edge on the centre line", [] { return one_object(0, 0, 1, 1, 0); },
           [] { return rectangle(-2, 0, 2, 3); }});
    check({"triangle with a corner on the seam", [] { return one_object(0, 0, 1.3, 1.3, 0.7); }, [] {
               const GDGVector s{1.3 * std::cos(0.7), 1.3 * std::sin(0.7), 0};
               return polyline({s, {s.x - 1.5, s.y + 0.2, 0}, {s.x - 0.4, s.y - 1.4, 0}, s});
           }});
    check({"ellipse cut through its seam", [] { return one_object(0, 0, 2, 0.7, 0.4); }, [] {
               const GDGVector s{2 * std::cos(0.4), 2 * std::sin(0.4), 0};
               return polyline({{s.x - 1, s.y - 2, 0}, {s.x + 1, s.y + 2, 0}, {s.x - 2, s.y + 2, 0},
                                {s.x - 1, s.y - 2, 0}});
           }});
}

TEST_F(RegionOperands, ADiskOrEllipseLessASectorOfItself)
{
    check({"ellipse less a sector", [] { return one_object(0, 0, 1.5, 0.8, 0); },
           [] { return sector_of(1.5, 0.8, 0, 0.3, 1.3); }});
    check({"ellipse less a sector from its seam", [] { return one_object(0, 0, 1.2, 0.5, 0.9); },
           [] { return sector_of(1.2, 0.5, 0.9, 0, 2.2); }});
    check({"disk less a sector through its seam", [] { return one_object(0, 0, 1, 1, 0); },
           [] { return sector_of(1, 1, 0, -0.8, 2.0); }});
}

TEST_F(RegionOperands, CurvesThatTouchWithinTheTolerance)
{
    for (const double d : {-6e-7, 0.0, 6e-7}) {
        const std::string what = "gap " + std::to_string(d);
        check({what.c_str(), [] { return circle(0, 0, 1); }, [d] { return circle(2 + d, 0, 1); }});
        check({what.c_str(), [] { return circle(0, 0, 2); }, [d] { return circle(1 + d, 0, 1); }});
        check({what.c_str(), [] { return rectangle(0, 0, 1, 1); }, [d] { return rectangle(1 + d, 0.5, 2, 1.5); }});
        check({what.c_str(), [] { return rectangle(-2, -1, 2, 0); }, [d] { return circle(0.3, 0.5 + d, 0.5); }});
    }
}

TEST_F(RegionOperands, ClockwiseLoopsBoundTheSameRegions)
{
    check({"clockwise square less a square", [] { return reversed(rectangle(0, 0, 2, 2)); },
           [] { return rectangle(1, 1, 3, 3); }});
    check({"two clockwise squares", [] { return reversed(rectangle(0, 0, 2, 2)); },
           [] { return reversed(rectangle(1, 1, 3, 3)); }});
    check({"clockwise disk and clockwise arch", [] { return reversed(circle(0, 0.5, 0.8)); },
           [] { return reversed(arch()); }});
    check({"clockwise square around a square", [] { return reversed(rectangle(0, 0, 4, 4)); },
           [] { return rectangle(1, 1, 2, 2); }});
}

// The line from (-w, 0) to (w, 0) and a quintic arch of height h back over
// it (below it for a negative h), rising steeply from the line's ends or
// leaving them along it.
GDGCurve quintic_arch(double w, double h, bool flat_ends = false,
                      const std::vector<double>& weights = std::vector<double>(6, 1.0))
{
    GDGCurve c = polyline({{-w, 0, 0}, {w, 0, 0}});
    const double e = flat_ends ? 0 : 0.6 * h, x = flat_ends ? 0.6 * w : w;
    const std::vector<GDGVector> p{{w, 0, 0},         {x, e, 0},  {0.4 * w, h, 0},
                                   {-0.4 * w, h, 0}, {-x, e, 0}, {-w, 0, 0}};
    const std::vector<double> knots{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
    append_nurbs(c, GDGNurbs(5, p, weights, knots));
    return c;
}

// Overlaps a few tolerances thin along a spline contour's straight side or
// between two spline contours, on small drawings and on ones 800 units
// across (where the spline's parameter runs 1,000 times slower than its
// length): a strip, not the whole of either operand.
TEST_F(RegionOperands, StripsAFewTolerancesThinAlongASplineContour)
{
    const std::vector<double> rational{1, 2.1, 0.6, 1.3, 0.8, 1};
    for (const double s : {1.0, 400.0})
        for (const bool flat : {false, true})
            for (const double top : {1.48e-5, 2.966e-5, 5e-5}) {
                const std::string what = "rectangle " + std::to_string(top) + " over the chord of an arch " +
                                         std::to_string(2 * s) + " across" + (flat ? ", flat ends" : "");
                const auto arch = [=] { return quintic_arch(s, 1.2 * s, flat); };
                check({what.c_str(), arch, [=] { return rectangle(-0.5 * s, -0.7 * s, 0.5 * s, top); }});
                check({what.c_str(), arch, [=] { return rectangle(-1.5 * s, -0.7 * s, 1.5 * s, top); }});
                check({what.c_str(), [=] { return quintic_arch(s, 1.2 * s, flat, rational); },
                       [=] { return rectangle(-0.9 * s, -0.7 * s, 0.3 * s, top); }});
            }
    for (const double s : {1.0, 400.0})
        for (const double overlap : {5e-5, 2e-5}) {
            const std::string what = "arches " + std::to_string(2 * s) + " across overlapping by " +
                                     std::to_string(overlap);
            // The second arch hangs below its chord, which lies `overlap` above the first one's.
            check({what.c_str(), [=] { return quintic_arch(s, 1.2 * s); }, [=] {
                       GDGCurve c = quintic_arch(s, -0.9 * s);
                       c.translate({0.3 * s, overlap, 0});
                       return c;
                   }});
        }
}

// A rational quartic arch 800 units across over its chord and full
// ellipses across it, turned and moved about.
TEST_F(RegionOperands, ALargeRationalArchAndAnEllipse)
{
    const auto arch = [] {
        GDGCurve c = polyline({{-400, 0, 0}, {400, 0, 0}});
        const std::vector<GDGVector> p{{400, 0, 0}, {380, 260, 0}, {0, 420, 0}, {-350, 240, 0}, {-400, 0, 0}};
        const std::vector<double> weights{1, 1.7, 0.6, 1.4, 1}, knots{0, 0, 0, 0, 0, 1, 1, 1, 1, 1};
        append_nurbs(c, GDGNurbs(4, p, weights, knots));
        return c;
    };
    struct Place {
        double x, y, turn;
    } places[] = {{0, 0, 0}, {30, 60, 0}, {-50, 140, 0.3}, {120, -40, 1.2}, {0, 200, 2.0}};
    for (const Place& pl : places) {
        const std::string what = "ellipse at " + std::to_string(pl.x) + ", " + std::to_string(pl.y);
        check({what.c_str(), arch, [pl] { return one_object(pl.x, pl.y, 446.3, 121.5, pl.turn); }});
    }
}

} // namespace
