// Randomised comparisons with GEOS, built only where its development files
// are found: offsets of polygons a million from the origin and of contours
// that close only to a hair beside GEOS's mitre buffer and offset curve,
// and circles made of arcs that share both ends cut with triangles beside
// GEOS's overlay of the circle as a fine polygon. The seeds are kept; the
// cases these found stand in test_offset_far_out.cpp and test_regions.cpp.

#include "curve_fixtures.h"
#include "geos_polygon.h"
#include "region_reference.h"

#include "gdglib/gdg_offset.h"
#include "gdglib/gdg_region.h"
#include "gdglib/gdg_section.h"

#include <geos_c.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

class GeosComparison : public ::testing::Test {
protected:
    void SetUp() override
    {
        gdg_set_default_precision();
        h = GEOS_init_r();
    }
    void TearDown() override
    {
        GEOS_finish_r(h);
        gdg_set_precision(6);
    }
    double area(GEOSGeometry* g) const
    {
        double a = 0.0;
        if (g != nullptr)
            GEOSArea_r(h, g, &a);
        return a;
    }
    GEOSContextHandle_t h = nullptr;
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
