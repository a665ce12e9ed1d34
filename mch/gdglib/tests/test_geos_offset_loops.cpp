// The whole offset of a closed polygon beside GEOS's mitre buffer: where
// the polygon narrows to less than twice the distance its offset falls
// apart into islands, and where an outward offset closes round a bay it
// leaves a hole; every island and every hole is one of GEOS's polygons and
// interior rings. Built only where GEOS's development files are found.

#include "curve_fixtures.h"
#include "geos_polygon.h"
#include "geos_test.h"
#include "region_polygons.h"

#include "gdglib/gdg_offset.h"
#include "gdglib/gdg_section.h"

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

class GeosOffsetLoops : public GeosTest {
protected:
    // The areas of the buffer's polygons and of their interior rings, each
    // the largest first, and their sum.
    struct Buffer {
        std::vector<double> polygons, rings;
        double area = 0;
    };
    Buffer mitre_buffer(const std::vector<PolygonCorner>& p, double d) const
    {
        GEOSGeometry* g = geos_polygon(h, p);
        GEOSGeometry* b = GEOSBufferWithStyle_r(h, g, d, 16, GEOSBUF_CAP_FLAT, GEOSBUF_JOIN_MITRE, 1e9);
        Buffer out;
        GEOSArea_r(h, b, &out.area);
        for (int i = 0; i < GEOSGetNumGeometries_r(h, b); ++i) {
            const GEOSGeometry* polygon = GEOSGetGeometryN_r(h, b, i);
            double a = 0;
            GEOSArea_r(h, polygon, &a);
            if (a == 0)
                continue; // the empty polygon of an offset that vanishes
            for (int k = 0; k < GEOSGetNumInteriorRings_r(h, polygon); ++k) {
                GEOSGeometry* ring = GEOSGeom_createPolygon_r(
                    h, GEOSGeom_clone_r(h, GEOSGetInteriorRingN_r(h, polygon, k)), nullptr, 0);
                double r = 0;
                GEOSArea_r(h, ring, &r);
                out.rings.push_back(r);
                a += r;
                GEOSGeom_destroy_r(h, ring);
            }
            out.polygons.push_back(a);
        }
        for (std::vector<double>* v : {&out.polygons, &out.rings})
            std::sort(v->rbegin(), v->rend());
        GEOSGeom_destroy_r(h, b);
        GEOSGeom_destroy_r(h, g);
        return out;
    }
};

// The loops' areas (turning as the source does when `positive`), the
// largest first, each loop closed and turning as `positive` says.
std::vector<double> loop_areas(const GDGCurveArray& loops, bool positive, const std::string& what)
{
    std::vector<double> areas;
    for (int32_t i = 0; i < loops.count; ++i) {
        const GDGCurve& c = loops.items[i];
        EXPECT_TRUE(c.is_closed()) << what << " " << i;
        const double a = GDGCurveArea(c, GDGZAxis);
        EXPECT_EQ(a > 0, positive) << what << " " << i;
        areas.push_back(std::fabs(a));
    }
    EXPECT_TRUE(std::is_sorted(areas.rbegin(), areas.rend())) << what;
    return areas;
}

} // namespace

// The stars and the dented 1024-gon of the offset benchmarks inwards, where
// the star falls apart into 22 and 39 islands at 0.01 and 0.02 (the offset
// kept the largest alone), and a square with a square bay inside, open by
// a slot 1 wide, outwards: the slot closes at 0.5 and leaves the bay a hole.
TEST_F(GeosOffsetLoops, OffsetsAreEveryIslandAndHoleOfGeosMitreBuffer)
{
    const std::vector<PolygonCorner> bay{{0, 0}, {10, 0}, {10, 4.5}, {8, 4.5},  {8, 2},   {2, 2},
                                         {2, 8}, {8, 8},  {8, 5.5},  {10, 5.5}, {10, 10}, {0, 10}};
    const struct {
        const char* name;
        std::vector<PolygonCorner> corners;
        double d; // positive outwards
        size_t islands, holes;
    } cases[] = {
        {"256-corner star in 0.02", polygon_corners(PolygonShape::star, 256, 0), -0.02, 1, 0},
        {"256-corner star in 0.05", polygon_corners(PolygonShape::star, 256, 0), -0.05, 2, 0},
        {"1024-corner star in 0.01", polygon_corners(PolygonShape::star, 1024, 0), -0.01, 22, 0},
        {"1024-corner star in 0.02", polygon_corners(PolygonShape::star, 1024, 0), -0.02, 39, 0},
        {"1024-corner star in 0.05", polygon_corners(PolygonShape::star, 1024, 0), -0.05, 0, 0},
        {"dented 1024-gon in 0.05", polygon_corners(PolygonShape::dented, 1024, 0), -0.05, 1, 0},
        {"square with a bay out 0.3", bay, 0.3, 1, 0},
        {"square with a bay out 0.6", bay, 0.6, 1, 1},
        {"square with a bay out 1", bay, 1.0, 1, 1},
    };
    for (const auto& c : cases) {
        Owned source(polygon_curve(c.corners));
        OwnedArray outer, holes;
        // Positive runs right of the counter-clockwise polygon: outwards.
        gdg_curve_offset_loops(source.c, c.d, 3, outer.a, holes.a);
        const Buffer b = mitre_buffer(c.corners, c.d);
        ASSERT_EQ(b.polygons.size(), c.islands) << c.name;
        ASSERT_EQ(b.rings.size(), c.holes) << c.name;
        const std::vector<double> islands = loop_areas(outer.a, true, c.name);
        const std::vector<double> bays = loop_areas(holes.a, false, c.name);
        ASSERT_EQ(islands.size(), b.polygons.size()) << c.name;
        ASSERT_EQ(bays.size(), b.rings.size()) << c.name;
        // GEOS simplifies its input by a hundredth of the distance.
        for (size_t i = 0; i < islands.size(); ++i)
            EXPECT_NEAR(islands[i], b.polygons[i], 1e-6 * b.area) << c.name << ", island " << i;
        for (size_t i = 0; i < bays.size(); ++i)
            EXPECT_NEAR(bays[i], b.rings[i], 1e-6 * b.area) << c.name << ", hole " << i;
        // The one curve of the offset is the largest island.
        Owned one(gdg_curve_offset(source.c, c.d, 3));
        EXPECT_NEAR(std::fabs(GDGCurveArea(one.c, GDGZAxis)), islands.empty() ? 0.0 : islands[0], 1e-12)
            << c.name;
    }
}

// Random stars of 8 to 67 corners, 1 to 1,000 across, about the origin and a
// million from it, offset in or out by up to 0.31 of their size (235 of the
// 4,000 fall apart at each place): as many islands and holes as GEOS's
// buffer, of its area.
TEST_F(GeosOffsetLoops, RandomStarOffsetsHaveTheIslandsOfGeosMitreBuffer)
{
    for (const double base : {0.0, 1e6}) {
        std::mt19937_64 random(81);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        int apart = 0;
        for (int t = 0; t < 4000; ++t) {
            const int n = 8 + static_cast<int>(u(random) * 60);
            const double size = std::pow(10, u(random) * 3);
            const double x = base * (1 + u(random)), y = base * (1 + u(random)), r0 = 0.3 + 0.6 * u(random);
            std::vector<PolygonCorner> p = random_star_corners(n, 0, 0, r0, random());
            for (PolygonCorner& c : p)
                c = {x + size * c.x, y + size * c.y};
            const double d = (u(random) < 0.5 ? -1 : 1) * size * (0.01 + 0.3 * u(random));
            Owned source(polygon_curve(p));
            OwnedArray outer, holes;
            gdg_curve_offset_loops(source.c, d, 3, outer.a, holes.a);
            const Buffer b = mitre_buffer(p, d);
            const std::string what = "star " + std::to_string(t) + " about " + std::to_string(base);
            apart += b.polygons.size() > 1 ? 1 : 0;
            EXPECT_EQ(static_cast<size_t>(outer.a.count), b.polygons.size()) << what;
            EXPECT_EQ(static_cast<size_t>(holes.a.count), b.rings.size()) << what;
            const GDGCurveArray both[2] = {outer.a, holes.a};
            EXPECT_NEAR(std::fabs(GDGRegionArea(both, 2, GDGZAxis)), b.area, 1e-6 * b.area) << what;
        }
        EXPECT_GT(apart, 200) << base;
    }
}
