// Small loops far from the origin keep their area, centroid and sense: a
// triangle, a slot of lines and arcs and a spline closed by a line, at the
// origin and moved out by 1e6 and 1e7, beside their exact values.
//
// Every point is on a grid of 2^-20, so the loop moved out is the same loop
// exactly, and its exact area comes from its points (the differences to a
// corner are exact, their products too in long double). Moved out, the
// products of far coordinates with short edges round, and a spline's sampled
// points far more: a sum about the origin loses a small loop's area there.

#include "region_reference.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_section.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

class FarLoopArea : public GdgTest { };

double grid(double v) { return std::ldexp(std::round(std::ldexp(v, 20)), -20); }

GDGVector at(const GDGVector& origin, double x, double y) { return {origin.x + grid(x), origin.y + grid(y), 0}; }

// Twice the signed area of the triangle (a, b, c), exact for grid points
// near one another.
long double cross(const GDGVector& a, const GDGVector& b, const GDGVector& c)
{
    const long double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - a.x, vy = c.y - a.y;
    return ux * vy - uy * vx;
}

struct Exact {
    long double area;
    GDGVector centroid; // from the loop's origin
};

struct Loop {
    GDGCurve curve = NULLGDGCurve;
    Exact exact{};
    bool sampled = false; // a spline, whose signed area is summed on samples
};

// The triangle of a region's result that first showed the fault (2e-4 of
// area, its sides cut from longer lines).
Loop triangle(const GDGVector& o)
{
    const GDGVector p[3] = {at(o, 0.0213, 0.0031), at(o, 0.0057, 0.0197), at(o, 0, 0)};
    Loop l;
    l.curve = polyline({p[0], p[1], p[2], p[0]});
    const long double a = cross(p[2], p[0], p[1]) / 2;
    l.exact = {a, {(grid(0.0213) + grid(0.0057)) / 3, (grid(0.0031) + grid(0.0197)) / 3, 0}};
    return l;
}

// A slot: two sides of length `len` 2r apart, closed by half circles of
// radius r, counter-clockwise; its centre is the origin's point (cx, cy).
Loop slot(const GDGVector& o)
{
    const double cx = grid(0.0371), cy = grid(-0.0129), r = grid(0.0043), len = grid(0.0137);
    const GDGVector right{o.x + cx + len / 2, o.y + cy, 0}, left{o.x + cx - len / 2, o.y + cy, 0};
    Loop l;
    append_line(l.curve, {left.x, left.y - r, 0}, {right.x, right.y - r, 0});
    append_arc(l.curve, right, r, -GDG_PI / 2, GDG_PI);
    append_line(l.curve, {right.x, right.y + r, 0}, {left.x, left.y + r, 0});
    append_arc(l.curve, left, r, GDG_PI / 2, GDG_PI);
    l.exact = {2.0L * r * len + 3.141592653589793238462643L * r * r, {cx, cy, 0}};
    return l;
}

// A quadratic spline from p0 to p2 pulled towards p1, closed by the line
// back, its poles scaled by s: its area is 2/3 of the triangle of its
// poles, and its centroid 0.4 p0 + 0.2 p1 + 0.4 p2 (a parabola's segment,
// in any affine frame).
Loop spline(const GDGVector& o, double s)
{
    const double x[3] = {grid(0.0113 * s), grid(0.4519 * s), grid(0.9733 * s)};
    const double y[3] = {grid(0.0071 * s), grid(0.8317 * s), grid(-0.0211 * s)};
    const GDGVector p0 = at(o, x[0], y[0]), p1 = at(o, x[1], y[1]), p2 = at(o, x[2], y[2]);
    Loop l;
    append_nurbs(l.curve, GDGNurbs(2, std::vector<GDGVector>{p0, p1, p2}, std::vector<double>{1, 1, 1},
                                   std::vector<double>{0, 0, 0, 1, 1, 1}));
    append_line(l.curve, p2, p0);
    l.exact = {cross(p0, p1, p2) / 3,
               {0.4 * x[0] + 0.2 * x[1] + 0.4 * x[2], 0.4 * y[0] + 0.2 * y[1] + 0.4 * y[2], 0}};
    l.sampled = true;
    return l;
}

TEST_F(FarLoopArea, AreaCentroidAndSenseAreThoseOfTheLoopAtTheOrigin)
{
    // Tolerances relative to the exact area: the signed area's of a spline
    // is summed on 256 chords, which leave out about 1/256^2 of a
    // parabola's segment; the section sums integrate it to rounding. A
    // centroid far out is as close as its coordinates' last places allow,
    // and so are a spline's points, evaluated there: its area besides
    // within its size times those places.
    constexpr double signed_tolerance = 1e-9, sampled_tolerance = 1e-4, section_tolerance = 1e-9;
    const struct {
        const char* name;
        std::function<Loop(const GDGVector&)> make;
    } shapes[] = {{"triangle", triangle}, {"slot of lines and arcs", slot}, {"spline closed by a line", [](const GDGVector& o) { return spline(o, 1.0); }},
                  {"small spline closed by a line", [](const GDGVector& o) { return spline(o, 0.001); }}};
    // Far places a little off round numbers, so that no product there is exact.
    const GDGVector places[] = {{0, 0, 0}, {1.9e6 + 0.3, 1.7e6 - 0.7, 0}, {-1e7 - 0.3, 1e7 + 0.9, 0}};
    for (const auto& shape : shapes)
        for (const GDGVector& o : places)
            for (const bool reversed : {false, true}) {
                SCOPED_TRACE(std::string(shape.name) + " at (" + std::to_string(o.x) + ", " + std::to_string(o.y) +
                             ")" + (reversed ? ", reversed" : ""));
                Loop l = shape.make(o);
                Owned c(l.curve);
                ASSERT_TRUE(c->is_closed());
                if (reversed)
                    c.c.reverse();
                const double exact = static_cast<double>(reversed ? -l.exact.area : l.exact.area);
                const double size = std::sqrt(std::fabs(exact));
                const double place = 4 * std::ldexp(1.0, std::ilogb(std::fabs(o.x) + std::fabs(o.y) + 1) - 52);
                const double evaluated = l.sampled ? size * place : 0.0;
                EXPECT_NEAR(gdg_curve_signed_area(c.c, GDGZAxis), exact,
                            std::fabs(exact) * (l.sampled ? sampled_tolerance : signed_tolerance) + evaluated);
                EXPECT_EQ(c->is_positive(), exact > 0);
                EXPECT_NEAR(GDGCurveArea(c.c, GDGZAxis), exact, std::fabs(exact) * section_tolerance + evaluated);

                OwnedArray region;
                region.a.add_copy(c.c);
                const GDGRegionAreaCentroid r = GDGRegionAreaAndCentroid(&region.a, 1);
                EXPECT_NEAR(r.area, exact, std::fabs(exact) * section_tolerance + evaluated);
                EXPECT_NEAR(r.centroid.x - o.x, l.exact.centroid.x, size * section_tolerance + place);
                EXPECT_NEAR(r.centroid.y - o.y, l.exact.centroid.y, size * section_tolerance + place);
            }
}

// The region of a small spline loop and a square across it, moved out:
// the results are those at the origin, moved (their loops' senses decide
// which are holes, and a loop that reads as of no area is dropped).
TEST_F(FarLoopArea, RegionResultsOfSmallSplineLoopsFarOut)
{
    const auto area_of = [](const GDGCurveArray& a) {
        double sum = 0.0;
        for (int32_t i = 0; i < a.count; ++i)
            sum += GDGCurveArea(a.items[i], GDGZAxis);
        return sum;
    };
    const GDGVector places[] = {{0, 0, 0}, {1.9e6 + 0.3, 1.7e6 - 0.7, 0}, {-1e7 - 0.3, 1e7 + 0.9, 0}};
    for (const RegionOp op : {RegionOp::difference, RegionOp::intersection, RegionOp::union_}) {
        int32_t outer_at_origin = 0, holes_at_origin = 0;
        double area_at_origin = 0.0;
        for (const GDGVector& o : places) {
            SCOPED_TRACE(std::string(region_op_name(op)) + " at (" + std::to_string(o.x) + ", " +
                         std::to_string(o.y) + ")");
            Loop l = spline(o, 0.003);
            Owned a(l.curve);
            a.c.reverse(); // counter-clockwise
            Owned b(polyline({at(o, 0.0011, 0.0007), at(o, 0.0021, 0.0007), at(o, 0.0021, 0.0031),
                              at(o, 0.0011, 0.0031), at(o, 0.0011, 0.0007)}));
            OwnedArray outer, holes;
            bool failed = false;
            ASSERT_TRUE(run_region_op(op, a.c, b.c, outer.a, holes.a, failed));
            ASSERT_FALSE(failed);
            const double area = area_of(outer.a) + area_of(holes.a);
            if (o.x == 0.0) {
                outer_at_origin = outer.a.count;
                holes_at_origin = holes.a.count;
                area_at_origin = area;
                EXPECT_GT(area, 0.0);
                continue;
            }
            EXPECT_EQ(outer.a.count, outer_at_origin);
            EXPECT_EQ(holes.a.count, holes_at_origin);
            // The cut points far out are as exact as their last places.
            double length = 0.0;
            for (const GDGCurveArray* array : {&outer.a, &holes.a})
                for (int32_t i = 0; i < array->count; ++i)
                    length += GDGCurveArcLength(array->items[i]);
            const double place = 4 * std::ldexp(1.0, std::ilogb(std::fabs(o.x) + std::fabs(o.y)) - 52);
            EXPECT_NEAR(area, area_at_origin, 1e-9 * area_at_origin + length * place);
        }
    }
}

} // namespace
