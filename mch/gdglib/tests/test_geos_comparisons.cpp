// Comparisons with GEOS, built only where its development files are found:
// offsets of polygons a million from the origin and of contours that close
// only to a hair beside GEOS's mitre buffer and offset curve, circles made
// of arcs that share both ends cut with triangles beside GEOS's overlay of
// the circle as a fine polygon (randomised, the seeds kept; the cases these
// found stand in test_offset_far_out.cpp and test_regions.cpp); rounded
// offsets and rounded contours of stars and dented polygons beside GEOS's
// round buffers; the areas of mitred and rounded offsets of regular, dented
// and star contours of up to 10^4 corners beside GEOS's buffers; unions of spline regions beside the overlay of their fine
// polygons.

#include "curve_fixtures.h"
#include "geos_polygon.h"
#include "geos_test.h"
#include "region_reference.h"

#include "gdglib/gdg_offset.h"
#include "offset/offset_chain.h"
#include "gdglib/gdg_region.h"
#include "gdglib/gdg_section.h"

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

class GeosComparison : public GeosTest {
protected:
    double area(GEOSGeometry* g) const
    {
        double a = 0.0;
        if (g != nullptr)
            GEOSArea_r(h, g, &a);
        return a;
    }
    // The area of the largest polygon of g (gdglib's offset keeps one loop).
    double largest_area(GEOSGeometry* g) const
    {
        double best = 0.0;
        for (int i = 0; g != nullptr && i < GEOSGetNumGeometries_r(h, g); ++i)
            best = std::max(best, area(const_cast<GEOSGeometry*>(GEOSGetGeometryN_r(h, g, i))));
        return best;
    }
    // GEOS's buffer with round joins whose arcs are polygons fine enough
    // for their area to a few 1e-8 (it is destroyed).
    GEOSGeometry* round_buffer(GEOSGeometry* g, double d) const
    {
        GEOSGeometry* b = GEOSBufferWithStyle_r(h, g, d, 1024, GEOSBUF_CAP_FLAT, GEOSBUF_JOIN_ROUND, 1e9);
        GEOSGeom_destroy_r(h, g);
        return b;
    }
};

// A random star of 3 to 12 corners about (x, y), of size 1 to 1000.
std::vector<PolygonCorner> random_star(std::mt19937_64& random, double base, double& size)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const int n = 3 + static_cast<int>(u(random) * 10);
    size = std::pow(10, u(random) * 3);
    const double x = base * (1 + u(random)), y = base * (1 + u(random)), r0 = 0.3 + 0.6 * u(random);
    std::vector<PolygonCorner> p = random_star_corners(n, 0, 0, r0, random());
    for (PolygonCorner& c : p)
        c = {x + size * c.x, y + size * c.y};
    return p;
}

} // namespace

TEST_F(GeosComparison, PolygonsAMillionOutHaveTheOffsetOfGeosMitreBuffer)
{
    std::mt19937_64 random(81);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int compared = 0;
    for (int t = 0; t < 4000; ++t) {
        double size = 0;
        const std::vector<PolygonCorner> p = random_star(random, 1e6, size);
        // Positive runs right of the counter-clockwise polygon: outwards.
        const double d = (u(random) < 0.5 ? -1 : 1) * size * (0.01 + 0.2 * u(random));
        Owned source(polygon_curve(p));
        Owned offset(gdg_curve_offset(source.c, d, 3));
        GEOSGeometry* g = geos_polygon(h, p);
        GEOSGeometry* b = GEOSBufferWithStyle_r(h, g, d, 16, GEOSBUF_CAP_FLAT, GEOSBUF_JOIN_MITRE, 1e9);
        const double expected = area(b);
        if (expected > 1e-6 * size * size) {
            ++compared;
            EXPECT_GT(offset->count, 0u) << "polygon " << t;
            // GEOS simplifies its input by a hundredth of the distance.
            if (offset->count > 0 && GEOSGetNumGeometries_r(h, b) == 1) {
                EXPECT_NEAR(std::fabs(GDGCurveArea(offset.c, GDGZAxis)), expected, 1e-6 * expected) << "polygon " << t;
            }
        }
        GEOSGeom_destroy_r(h, b);
        GEOSGeom_destroy_r(h, g);
    }
    EXPECT_GT(compared, 3900);
}

TEST_F(GeosComparison, ContoursClosedToAHairHaveAnOffsetWhereGeosHasOne)
{
    for (const double base : {0.0, 1e6}) {
        std::mt19937_64 random(82);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        for (int t = 0; t < 2000; ++t) {
            double size = 0;
            std::vector<PolygonCorner> p = random_star(random, base, size);
            const double gap = std::pow(10, -8 + 3 * u(random)), towards = GDG_2PI * u(random);
            p.push_back({p[0].x + gap * std::cos(towards), p[0].y + gap * std::sin(towards)});
            const double d = (u(random) < 0.5 ? -1 : 1) * size * (0.01 + 0.2 * u(random));
            GDGCurve chain = NULLGDGCurve;
            GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, static_cast<unsigned>(p.size()), 2);
            for (std::size_t i = 0; i < p.size(); ++i) {
                GEOSCoordSeq_setXY_r(h, s, static_cast<unsigned>(i), p[i].x, p[i].y);
                if (i + 1 < p.size())
                    append_line(chain, {p[i].x, p[i].y, 0}, {p[i + 1].x, p[i + 1].y, 0});
            }
            Owned source(chain);
            Owned offset(gdg_curve_offset(source.c, d, 3));
            GEOSGeometry* g = GEOSGeom_createLineString_r(h, s);
            // GEOS's positive side is the left one.
            GEOSGeometry* o = GEOSOffsetCurve_r(h, g, -d, 16, GEOSBUF_JOIN_MITRE, 1e9);
            double length = 0.0;
            if (o != nullptr)
                GEOSLength_r(h, o, &length);
            if (length > 0.0) {
                EXPECT_GT(offset->count, 0u) << "contour " << t << " about " << base;
            }
            if (o != nullptr)
                GEOSGeom_destroy_r(h, o);
            GEOSGeom_destroy_r(h, g);
        }
    }
}

TEST_F(GeosComparison, CirclesOfArcsCutWithTrianglesAgreeWithGeos)
{
    std::mt19937_64 random(8);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    constexpr int segments = 4096;
    for (const double base : {0.0, 1e6}) {
        for (int t = 0; t < 500; ++t) {
            const double r = std::pow(10, -1 + 3 * u(random));
            const double cx = base + 10 * u(random), cy = base + 10 * u(random), turn = GDG_2PI * u(random);
            const int arcs = 2 + static_cast<int>(u(random) * 2);
            GDGCurve circle = NULLGDGCurve;
            for (int k = 0; k < arcs; ++k) {
                GDGArc a = GDGArcSet({cx, cy, 0}, {std::cos(turn), std::sin(turn), 0}, GDGZAxis, r, GDG_2PI * k / arcs,
                                     GDG_2PI / arcs);
                const GDGObject o = GDGObjectConstruct[GDGARC](&a, nullptr);
                GDGCurveAppendObjectCopy(&circle, &o);
            }
            Owned a(circle);
            // A triangle about the circle's centre, inside it, across it or
            // round it, counter-clockwise.
            std::vector<PolygonCorner> tri;
            const double reach = r * (0.3 + 1.5 * u(random)), at = GDG_2PI * u(random);
            for (int k = 0; k < 3; ++k) {
                const double angle = at + GDG_2PI * (k + 0.4 * (u(random) - 0.5)) / 3;
                tri.push_back({cx + reach * std::cos(angle), cy + reach * std::sin(angle)});
            }
            Owned b(polygon_curve(tri));
            std::vector<PolygonCorner> ring;
            for (int k = 0; k < segments; ++k)
                ring.push_back({cx + r * std::cos(GDG_2PI * k / segments), cy + r * std::sin(GDG_2PI * k / segments)});
            GEOSGeometry* gc = geos_polygon(h, ring);
            GEOSGeometry* gt = geos_polygon(h, tri);
            for (const RegionOp op : {RegionOp::intersection, RegionOp::difference, RegionOp::union_}) {
                GEOSGeometry* g = op == RegionOp::intersection ? GEOSIntersection_r(h, gc, gt)
                                  : op == RegionOp::difference ? GEOSDifference_r(h, gc, gt)
                                                               : GEOSUnion_r(h, gc, gt);
                bool failed = false;
                OwnedArray outer, holes;
                run_region_op(op, a.c, b.c, outer.a, holes.a, failed);
                const std::string what = std::string(region_op_name(op)) + " " + std::to_string(t) + " about " +
                                         std::to_string(base);
                EXPECT_FALSE(failed) << what;
                double got = 0.0;
                for (int32_t i = 0; i < outer.a.count; ++i)
                    got += std::fabs(GDGCurveArea(outer.a.items[i], GDGZAxis));
                for (int32_t i = 0; i < holes.a.count; ++i)
                    got -= std::fabs(GDGCurveArea(holes.a.items[i], GDGZAxis));
                // The polygon of the circle lacks 4e-7 of its area.
                EXPECT_NEAR(got, area(g), 1e-5 * GDG_PI * r * r) << what;
                GEOSGeom_destroy_r(h, g);
            }
            GEOSGeom_destroy_r(h, gc);
            GEOSGeom_destroy_r(h, gt);
        }
    }
}

namespace {

// The distance of p from the carrier of source line k.
double from_carrier(const GDGCurve& source, int32_t k, const GDGVector& p)
{
    const GDGLine& l = *source.body->objects[k].line();
    return std::fabs((p.x - l.start.x) * l.s_vec.y - (p.y - l.start.y) * l.s_vec.x) / std::hypot(l.s_vec.x, l.s_vec.y);
}

// Every line of the rounded offset lies |d| from the source line its origin
// names (to the tolerance), and every arc is one of radius |d| about a source corner (the
// contour commands' pieces take their source elements from the origins).
void expect_pieces_from_their_sources(const GDGCurve& offset, const GDGCurve& source, double d, const std::string& what)
{
    for (uint32_t i = 0; i < offset.count; ++i) {
        const GDGObject& o = offset.body->objects[i];
        const int32_t k = gdg_curve_origin(offset, i);
        if (o.type == GDGLINE) {
            ASSERT_TRUE(k >= 0 && k < static_cast<int32_t>(source.count)) << what << " " << i;
            // Its middle: an end may have moved onto its neighbour's by a
            // gap the tolerance closes.
            const GDGVector middle = GDGObjectPointAt[GDGLINE](&o, o.length / 2);
            EXPECT_NEAR(from_carrier(source, k, middle), std::fabs(d), gdg_length_tolerance) << what << " " << i;
            continue;
        }
        ASSERT_EQ(o.type, GDGARC) << what << " " << i;
        EXPECT_EQ(k, -1) << what << " " << i;
        EXPECT_NEAR(o.arc()->radius, std::fabs(d), 1e-12) << what << " " << i;
        double nearest = HUGE_VAL;
        for (uint32_t j = 0; j < source.count; ++j)
            nearest = std::min(nearest, gdg_point_distance(o.arc()->center, source.object_start_point(j)));
        // To the tolerance: an arc at a corner that turns by so little that
        // the offset meets there is a fillet between nearly parallel lines.
        EXPECT_LT(nearest, gdg_length_tolerance) << what << " " << i;
    }
}

} // namespace

// The offsets of non-convex polygons rounded as GEOS's round join rounds
// them: the corners where the offset opens rounded with the distance. Where
// a short side lies beside a corner, or the offset's trim cut a side short,
// the fillet between the offset's lines runs past them; where the trim cuts
// two sides' crossing beyond a short side between them (a notch narrower
// than twice the distance), no fillet finds the corner there. The rounded
// offset is still the buffer's boundary. The stars, the dented 1024-gon, a
// square notched 1 wide and 2 deep, and the regular 1024-gon (whose fillets
// fit), both ways.
TEST_F(GeosComparison, RoundedOffsetsOfStarsAndDentedPolygonsAreGeosRoundBuffers)
{
    const std::vector<PolygonCorner> notched{{0, 0}, {10, 0}, {10, 10}, {5.5, 10}, {5, 8}, {4.5, 10}, {0, 10}};
    const struct {
        const char* name;
        std::vector<PolygonCorner> corners;
        double d;
    } cases[] = {
        {"256-corner star", polygon_corners(PolygonShape::star, 256, 0), 0.01},
        {"1024-corner star", polygon_corners(PolygonShape::star, 1024, 0), 0.01},
        {"dented 1024-gon", polygon_corners(PolygonShape::dented, 1024, 0), 0.01},
        {"dented 1024-gon, farther", polygon_corners(PolygonShape::dented, 1024, 0), 0.05},
        {"notched square", notched, 1.0},
        {"regular 1024-gon", polygon_corners(PolygonShape::regular, 1024, 0), 0.01},
    };
    for (const auto& c : cases)
        for (const double sign : {1.0, -1.0}) {
            const double d = sign * c.d;
            const std::string what = std::string(c.name) + (d > 0 ? " out" : " in");
            Owned source(polygon_curve(c.corners));
            bool failed = true;
            // Positive runs right of the counter-clockwise polygon: outwards,
            // where the corners turning left open.
            Owned rounded(gdg_curve_offset_rounded(source.c, d, d > 0 ? d : 0.0, d > 0 ? 0.0 : -d, &failed));
            EXPECT_FALSE(failed) << what;
            ASSERT_GT(rounded->count, 0u) << what;
            EXPECT_TRUE(rounded->is_closed()) << what;
            GEOSGeometry* b = round_buffer(geos_polygon(h, c.corners), d);
            const double expected = largest_area(b);
            GEOSGeom_destroy_r(h, b);
            EXPECT_NEAR(std::fabs(GDGCurveArea(rounded.c, GDGZAxis)), expected, 1e-6 * expected) << what;
            expect_pieces_from_their_sources(rounded.c, source.c, d, what);
        }
}

// The contour command's offsets of regular, dented and star contours of
// 256 to 10^4 corners, mitred and rounded, beside GEOS's buffers: the
// areas within 1e-6 of the buffer's largest polygon (the offset is one
// closed curve; an inward star's offset narrows into islands), rounded
// ones beside a buffer whose arcs are fine polygons. A dented 10^4-gon's
// rounded offset had gaps of up to the tolerance where a corner's arc met
// its neighbour's: the area summed about its start was 2e-5 off.
TEST_F(GeosComparison, OffsetsOfRegularDentedAndStarContoursHaveTheAreasOfGeosBuffers)
{
    const struct {
        PolygonShape shape;
        const char* name;
        int n;
        double d;
        bool rounded;
    } cases[] = {
        {PolygonShape::regular, "regular", 256, 0.05, false},   {PolygonShape::regular, "regular", 256, -0.05, false},
        {PolygonShape::regular, "regular", 10000, 0.05, false}, {PolygonShape::regular, "regular", 10000, -0.05, false},
        {PolygonShape::dented, "dented", 256, 0.01, false},     {PolygonShape::dented, "dented", 256, -0.01, false},
        {PolygonShape::dented, "dented", 1024, 0.01, false},    {PolygonShape::dented, "dented", 1024, -0.01, false},
        {PolygonShape::dented, "dented", 10000, 0.001, false},  {PolygonShape::dented, "dented", 10000, -0.001, false},
        {PolygonShape::star, "star", 256, 0.01, false},         {PolygonShape::star, "star", 256, -0.01, false},
        {PolygonShape::star, "star", 1024, 0.01, false},        {PolygonShape::star, "star", 1024, -0.01, false},
        {PolygonShape::star, "star", 10000, 0.001, false},      {PolygonShape::regular, "regular", 256, 0.05, true},
        {PolygonShape::regular, "regular", 256, -0.05, true},   {PolygonShape::regular, "regular", 10000, 0.05, true},
        {PolygonShape::dented, "dented", 256, 0.01, true},      {PolygonShape::dented, "dented", 256, -0.01, true},
        {PolygonShape::dented, "dented", 10000, 0.001, true},   {PolygonShape::dented, "dented", 10000, -0.001, true},
        {PolygonShape::star, "star", 10000, -0.001, true},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.name) + " " + std::to_string(c.n) + (c.d > 0 ? " out " : " in ") +
                                 (c.rounded ? "round" : "mitre");
        const std::vector<PolygonCorner> corners = polygon_corners(c.shape, c.n, 0);
        Owned source(polygon_curve(corners));
        bool failed = false;
        Owned offset(c.rounded ? gdg_curve_offset_rounded(source.c, c.d, c.d > 0 ? c.d : 0.0, c.d > 0 ? 0.0 : -c.d,
                                                          &failed)
                               : gdg_curve_offset(source.c, c.d, 3));
        EXPECT_FALSE(failed) << what;
        ASSERT_GT(offset->count, 0u) << what;
        EXPECT_TRUE(offset->is_closed()) << what;
        GEOSGeometry* g = geos_polygon(h, corners);
        // Arcs of 256 segments a quadrant miss a 6e-6 part of their sectors,
        // which at 10^4 corners and a thousandth are a 1e-8 part of the area.
        const int segments = !c.rounded ? 16 : c.n > 1024 ? 256 : 1024;
        GEOSGeometry* b = GEOSBufferWithStyle_r(h, g, c.d, segments, GEOSBUF_CAP_FLAT,
                                                c.rounded ? GEOSBUF_JOIN_ROUND : GEOSBUF_JOIN_MITRE, 1e9);
        GEOSGeom_destroy_r(h, g);
        const double expected = largest_area(b);
        GEOSGeom_destroy_r(h, b);
        EXPECT_NEAR(std::fabs(GDGCurveArea(offset.c, GDGZAxis)), expected, 1e-6 * expected) << what;
    }
}

// A contour rounded with a radius its fillets do not fit (a short side
// between two corners, as on stars and dented polygons): the corners
// turning left rounded as the union of the discs of their radius inside
// it, those turning right as the points no disc of theirs outside it
// reaches: GEOS's opening (the buffer in and out again) and then closing
// (out and in), with round joins. GEOS leaves out vertices of its input
// where its buffer moves by less than a hundredth of the distance, which
// after two buffers moves the area by about 1e-6, after four by 1e-4.
TEST_F(GeosComparison, ContoursRoundedBeyondTheirFilletsAreGeosOpeningsAndClosings)
{
    const struct {
        const char* name;
        PolygonShape shape;
        int n;
        double left, right, within;
    } cases[] = {
        {"star, corners turning left", PolygonShape::star, 64, 0.05, 0.0, 1e-5},
        {"star, corners turning right", PolygonShape::star, 64, 0.0, 0.05, 1e-5},
        {"star, both", PolygonShape::star, 64, 0.05, 0.05, 1e-4},
        // Every object of the way out an arc: corners of either kind lie
        // 0.6 times the radius apart.
        {"dented 1024-gon, corners turning left", PolygonShape::dented, 1024, 0.02, 0.0, 1e-5},
        {"dented 1024-gon, corners turning right", PolygonShape::dented, 1024, 0.0, 0.02, 1e-5},
    };
    for (const auto& c : cases) {
        const std::vector<PolygonCorner> p = polygon_corners(c.shape, c.n, 0);
        GDGCurve fillets = polygon_curve(p);
        EXPECT_FALSE(gdg_curve_fillet_corners(fillets, c.left, c.right, false)) << c.name;
        GDGCurveDestruct(&fillets);
        Owned rounded(polygon_curve(p));
        gdg_curve_round_corners(rounded.c, c.left, c.right, false);
        ASSERT_GT(rounded->count, 0u) << c.name;
        EXPECT_TRUE(rounded->is_closed()) << c.name;
        GEOSGeometry* g = geos_polygon(h, p);
        if (c.left > 0)
            g = round_buffer(round_buffer(g, -c.left), c.left);
        if (c.right > 0)
            g = round_buffer(round_buffer(g, c.right), -c.right);
        const double expected = largest_area(g);
        GEOSGeom_destroy_r(h, g);
        EXPECT_NEAR(std::fabs(GDGCurveArea(rounded.c, GDGZAxis)), expected, c.within * expected) << c.name;
        // The pieces keep the positions of the contour's objects they came
        // from; the rounding's arcs have none.
        for (uint32_t i = 0; i < rounded->count; ++i) {
            const int32_t k = gdg_curve_origin(rounded.c, i);
            if (rounded->body->objects[i].type == GDGLINE)
                EXPECT_TRUE(k >= 0 && k < c.n) << c.name << " " << i;
            else
                EXPECT_EQ(k, -1) << c.name << " " << i;
        }
    }
}


// Two regions apart, one bounded by a closed spline of degree 4: their
// union is both, beside GEOS's union of the spline as a fine polygon and
// the square. Where the spline's parameter runs slowly, two of its pieces
// that follow each other (the region operations ask a spline again in
// pieces whether it crosses itself) were found to meet beside their joint:
// once by a seed that did not settle on a point of both, once by a point
// within the tolerance of the joint but a parameter step from it.
TEST_F(GeosComparison, AUnionWithAQuarticSplineRegionApartIsBoth)
{
    const struct {
        uint64_t seed;
        int poles;
        bool periodic;
    } cases[] = {{36, 14, true}, {129, 17, true}, {264, 12, true}, {356, 14, true}, {5, 8, false}};
    for (const auto& c : cases) {
        const std::string what = "seed " + std::to_string(c.seed);
        Owned spline(closed_quartic(c.seed, c.poles, c.periodic));
        ASSERT_TRUE(spline->is_closed()) << what;
        Owned square(rectangle(3, 0, 3.5, 0.5));
        std::vector<PolygonCorner> fine;
        for (const GDGVector& q : sampled_points(spline.c, [](const GDGObject&) { return 100000; }))
            fine.push_back({q.x, q.y});
        GEOSGeometry* gs = geos_polygon(h, fine);
        GEOSGeometry* gq = geos_polygon(h, {{3, 0}, {3.5, 0}, {3.5, 0.5}, {3, 0.5}});
        GEOSGeometry* gu = GEOSUnion_r(h, gs, gq);
        const double expected = area(gu);
        for (GEOSGeometry* g : {gs, gq, gu})
            GEOSGeom_destroy_r(h, g);
        for (const bool spline_first : {true, false}) {
            OwnedArray outer, holes;
            bool failed = true;
            EXPECT_TRUE(spline_first ? gdg_region_union(spline.c, square.c, GDGZAxis, outer.a, holes.a, &failed)
                                     : gdg_region_union(square.c, spline.c, GDGZAxis, outer.a, holes.a, &failed))
                << what;
            EXPECT_FALSE(failed) << what;
            EXPECT_EQ(outer.a.count, 2) << what;
            EXPECT_EQ(holes.a.count, 0) << what;
            const GDGCurveArray both[2] = {outer.a, holes.a};
            EXPECT_NEAR(std::fabs(GDGRegionArea(both, 2, GDGZAxis)), expected, 1e-6 * expected) << what;
        }
    }
}
