// Offsets of closed n-gons (regular, random stars and every other corner
// dented) as the contour commands make them (the offset with crossing
// corners and the source positions of its pieces, or, for rounded corners,
// the corners where it opens rounded with the distance) through
// gdglib and GEOS's buffer with mitre or round joins in one run: thread
// time per call of each, their ratio, and whether the areas agree (mitre
// within 1e-9 of the larger; round within 1e-3, GEOS's arcs being polygons
// of 16 segments a quadrant). Built only where GEOS's development files are
// found.

#include "geos_polygon.h"
#include "peer_timing.h"
#include "region_polygons.h"

#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_offset.h"
#include "runtime/mes_print.h"

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The offset at distance d (positive outwards of the counter-clockwise
// polygon), its corners rounded with |d| on the side GEOS's round join
// rounds: the convex corners outwards, the concave ones inwards.
GDGCurve contour_offset(const GDGCurve& polygon, double d, bool rounded)
{
    if (rounded)
        return gdg_curve_offset_rounded(polygon, d, d > 0 ? d : 0.0, d > 0 ? 0.0 : -d);
    return gdg_curve_offset(polygon, d, 3);
}

GEOSGeometry* geos_offset(GEOSContextHandle_t h, const GEOSGeometry* polygon, double d, bool rounded)
{
    return GEOSBufferWithStyle_r(h, polygon, d, 16, GEOSBUF_CAP_FLAT,
                                 rounded ? GEOSBUF_JOIN_ROUND : GEOSBUF_JOIN_MITRE, 1e9);
}

} // namespace

// Arguments, both optional: only the rows of that n, and of that polygon
// (as printed).
int main(int argc, char** argv)
{
    const int only_n = argc > 1 ? std::atoi(argv[1]) : 0;
    const std::string only_polygon = argc > 2 ? argv[2] : "";
    gdg_set_default_precision();
    GEOSContextHandle_t h = GEOS_init_r();
    mes_printf("| polygon | n | offset | joins | gdglib ns | GEOS ns | ratio | areas agree |\n"
               "|---|---|---|---|---|---|---|---|\n");
    const struct {
        PolygonShape shape;
        const char* name;
        double d;
    } shapes[] = {{PolygonShape::regular, "regular", 0.05},
                  {PolygonShape::star, "star", 0.01},
                  {PolygonShape::dented, "dented", 0.01}};
    // The table's sizes, and one asked for that is not among them.
    std::vector<int> sizes{4, 32, 256, 1024};
    if (only_n > 0 && std::find(sizes.begin(), sizes.end(), only_n) == sizes.end())
        sizes.push_back(only_n);
    for (const auto& s : shapes)
        for (const int n : sizes) {
            if ((only_n != 0 && n != only_n) || (!only_polygon.empty() && only_polygon != s.name) ||
                (s.shape != PolygonShape::regular && n < 32))
                continue;
            const std::vector<PolygonCorner> corners = polygon_corners(s.shape, n, 0);
            GDGCurve polygon = polygon_curve(corners);
            GEOSGeometry* g = geos_polygon(h, corners);
            for (const double sign : {1.0, -1.0})
                for (const bool rounded : {false, true}) {
                    const double d = sign * s.d;
                    GDGCurve ours_curve = contour_offset(polygon, d, rounded);
                    const double ours_area = std::fabs(gdg_curve_signed_area(ours_curve, GDGZAxis));
                    GDGCurveDestruct(&ours_curve);
                    GEOSGeometry* r = geos_offset(h, g, d, rounded);
                    double theirs_area = 0.0;
                    GEOSArea_r(h, r, &theirs_area);
                    GEOSGeom_destroy_r(h, r);
                    const double apart = std::fabs(ours_area - theirs_area) / std::max(ours_area, theirs_area);
                    const auto [ours, theirs] = times_per_call(
                        [&] {
                            GDGCurve c = contour_offset(polygon, d, rounded);
                            GDGCurveDestruct(&c);
                        },
                        [&] { GEOSGeom_destroy_r(h, geos_offset(h, g, d, rounded)); });
                    char how[40];
                    std::snprintf(how, sizeof how, "no (%.1e)", apart);
                    mes_printf("| %s | %d | %s %g | %s | %.0f | %.0f | %.2f | %s |\n", s.name, n,
                               sign > 0 ? "out" : "in", s.d, rounded ? "round" : "mitre", ours, theirs, ours / theirs,
                               apart <= (rounded ? 1e-3 : 1e-9) ? "yes" : how);
                }
            GEOSGeom_destroy_r(h, g);
            GDGCurveDestruct(&polygon);
        }
    GEOS_finish_r(h);
    mes_flush();
    return 0;
}
