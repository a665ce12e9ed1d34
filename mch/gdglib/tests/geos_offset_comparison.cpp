// Offsets of closed n-gons (regular, random stars and every other corner
// dented by 1 %) as the contour commands make them (the offset with
// crossing corners and the source positions of its pieces, or, for rounded
// corners, the corners where it opens rounded with the distance) through
// gdglib and GEOS's buffer of the polygon with mitre or round joins (16
// segments a quadrant), the buffer a GEOS user takes for a contour's
// offset, in one run: thread time of each side's first call and the median
// of rounds of alternating batches, their ratios, and whether the areas
// agree. Built only where GEOS's development files are found.
//
// The areas: mitred, with GEOS's within 1e-9 of the larger; rounded, with
// GEOS's buffer of 1024 segments a quadrant within 1e-6 (the 16 of the
// timed buffer cut its arcs' area by about 1e-5). Where they differ and
// the exact area is known (the regular polygons: a regular polygon of
// apothem a + d, or the polygon, its sides moved out and its corners' arcs
// of a whole turn), the exact area decides.
//
//   gdglib_geos_offset_comparison [n [polygon [rounds]]]
//   gdglib_geos_offset_comparison n polygon gdglib|geos [out|in [mitre|round]]
//
// n 0 or left out: every size of the table; polygon as printed, "all" or
// left out: every kind. The second form makes each selected offset once on
// that side only and prints its area, for a profile (gdglib: twice, the
// second call profiled_area).

#include "geos_polygon.h"
#include "peer_timing.h"
#include "region_polygons.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_offset.h"
#include "runtime/mes_print.h"

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

GEOSGeometry* geos_offset(GEOSContextHandle_t h, const GEOSGeometry* polygon, double d, bool rounded,
                          int segments = 16)
{
    return GEOSBufferWithStyle_r(h, polygon, d, segments, GEOSBUF_CAP_FLAT,
                                 rounded ? GEOSBUF_JOIN_ROUND : GEOSBUF_JOIN_MITRE, 1e9);
}

double geos_area(GEOSContextHandle_t h, GEOSGeometry* g)
{
    double a = 0.0;
    if (g != nullptr) {
        GEOSArea_r(h, g, &a);
        GEOSGeom_destroy_r(h, g);
    }
    return a;
}

// The loops of a buffer: its polygons and their holes, and the area inside
// the largest polygon's shell (a contour's offset is one closed curve: where
// the buffer has more loops, it is that one).
struct Loops {
    int polygons = 0, holes = 0;
    double largest_shell = 0.0;
};

Loops loops_of(GEOSContextHandle_t h, GEOSGeometry* g)
{
    Loops l;
    for (int i = 0; g != nullptr && i < GEOSGetNumGeometries_r(h, g); ++i) {
        const GEOSGeometry* p = GEOSGetGeometryN_r(h, g, i);
        ++l.polygons;
        l.holes += GEOSGetNumInteriorRings_r(h, p);
        GEOSGeometry* shell = GEOSGeom_createPolygon_r(h, GEOSGeom_clone_r(h, GEOSGetExteriorRing_r(h, p)), nullptr, 0);
        double a = 0.0;
        GEOSArea_r(h, shell, &a);
        GEOSGeom_destroy_r(h, shell);
        l.largest_shell = std::max(l.largest_shell, a);
    }
    if (g != nullptr)
        GEOSGeom_destroy_r(h, g);
    return l;
}

double ours_area(const GDGCurve& polygon, double d, bool rounded)
{
    GDGCurve c = contour_offset(polygon, d, rounded);
    const double a = std::fabs(gdg_curve_signed_area(c, GDGZAxis));
    GDGCurveDestruct(&c);
    return a;
}

// The exact area of the offset of the regular n-gon of radius 1 (NaN where
// it has none): outwards mitred a regular n-gon of apothem a + d, rounded
// the polygon grown by its perimeter times d and a disc of radius d; inwards
// both a regular n-gon of apothem a - |d|.
double regular_area(int n, double d, bool rounded)
{
    const double a = std::cos(GDG_PI / n), t = std::tan(GDG_PI / n);
    if (d < 0)
        return a + d > 0 ? n * (a + d) * (a + d) * t : 0.0;
    if (!rounded)
        return n * (a + d) * (a + d) * t;
    const double s = std::sin(GDG_PI / n);
    return n * s * a + 2 * n * s * d + GDG_PI * d * d;
}

// The mitred offset of the polygon built of pieces, without a buffer's
// shortcuts (GEOS leaves out input corners within a hundredth of the
// distance of their neighbours' chord, and mitres of corners whose offsets
// end within a thousandth of it): outwards the union of the polygon, every
// side's strip of the distance on its outer side and at every corner
// turning outwards the kite between the side's offsets and their
// crossing; inwards the polygon less the strips and kites on its inner
// side. The area of that union as GEOS's overlay finds it.
double mitre_pieces_area(GEOSContextHandle_t h, const std::vector<PolygonCorner>& p, double d)
{
    const size_t n = p.size();
    std::vector<PolygonCorner> normal(n);
    for (size_t i = 0; i < n; ++i) {
        const PolygonCorner &a = p[i], &b = p[(i + 1) % n];
        const double l = std::hypot(b.x - a.x, b.y - a.y);
        normal[i] = {(b.y - a.y) / l, -(b.x - a.x) / l}; // to the right of the counter-clockwise polygon
    }
    std::vector<GEOSGeometry*> pieces;
    auto add = [&](std::vector<PolygonCorner> ring) { pieces.push_back(geos_polygon(h, ring)); };
    for (size_t i = 0; i < n; ++i) {
        const PolygonCorner &a = p[i], &b = p[(i + 1) % n], &u = normal[i];
        add({a, b, {b.x + d * u.x, b.y + d * u.y}, {a.x + d * u.x, a.y + d * u.y}});
        // The corner at b, where side i meets side i + 1.
        const PolygonCorner& c = p[(i + 2) % n];
        const PolygonCorner& v = normal[(i + 1) % n];
        const double turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (turn * d <= 0)
            continue;
        const double k = d / (1 + u.x * v.x + u.y * v.y);
        add({b, {b.x + d * u.x, b.y + d * u.y}, {b.x + k * (u.x + v.x), b.y + k * (u.y + v.y)},
             {b.x + d * v.x, b.y + d * v.y}});
    }
    GEOSGeometry* all = GEOSGeom_createCollection_r(h, GEOS_GEOMETRYCOLLECTION, pieces.data(),
                                                    static_cast<unsigned>(pieces.size()));
    GEOSGeometry* cover = GEOSUnaryUnion_r(h, all);
    GEOSGeom_destroy_r(h, all);
    GEOSGeometry* polygon = geos_polygon(h, p);
    GEOSGeometry* result = d > 0 ? GEOSUnion_r(h, polygon, cover) : GEOSDifference_r(h, polygon, cover);
    GEOSGeom_destroy_r(h, polygon);
    GEOSGeom_destroy_r(h, cover);
    return geos_area(h, result);
}

// The same once more, out of line: a profile takes this call alone, the
// caches of records and working arrays warm from the one before.
[[gnu::noinline]] double profiled_area(const GDGCurve& polygon, double d, bool rounded)
{
    return ours_area(polygon, d, rounded);
}

double apart(double a, double b) { return std::fabs(a - b) / std::max({std::fabs(a), std::fabs(b), 1e-300}); }

// The distance: for the dented polygons and the stars 0.01 up to 1024
// corners (1.6 times a side there), beyond that a tenth: at 10,000 corners
// 0.01 spans 16 sides, and a star's spikes, 6e-4 wide, give a tangle of
// crossings in which GEOS's buffer takes 8 s and 8 GB a call.
struct Shape {
    PolygonShape shape;
    const char* name;
    double d, d_beyond_1024;
};

constexpr Shape shapes[] = {{PolygonShape::regular, "regular", 0.05, 0.05},
                            {PolygonShape::dented, "dented", 0.01, 0.001},
                            {PolygonShape::star, "star", 0.01, 0.001}};

} // namespace

int main(int argc, char** argv)
{
    const int only_n = argc > 1 ? std::atoi(argv[1]) : 0;
    const std::string only_polygon = argc > 2 && std::strcmp(argv[2], "all") != 0 ? argv[2] : "";
    const std::string side = argc > 3 && (std::strcmp(argv[3], "gdglib") == 0 || std::strcmp(argv[3], "geos") == 0)
                                 ? argv[3]
                                 : "";
    const int rounds = argc > 3 && side.empty() ? std::max(1, std::atoi(argv[3])) : 3;
    const std::string only_way = !side.empty() && argc > 4 ? argv[4] : "";
    const std::string only_joins = !side.empty() && argc > 5 ? argv[5] : "";
    gdg_set_default_precision();
    GEOSContextHandle_t h = GEOS_init_r();
    if (side.empty())
        mes_printf("| polygon | n | offset | joins | first gdglib ns | first GEOS ns | first ratio | median gdglib ns "
                   "| median GEOS ns | median ratio | areas agree |\n"
                   "|---|---|---|---|---|---|---|---|---|---|---|\n");
    const std::vector<int> sizes = only_n > 0 ? std::vector<int>{only_n} : std::vector<int>{256, 1024, 10000};
    int turn = 0;
    for (const Shape& s : shapes)
        for (const int n : sizes) {
            if (!only_polygon.empty() && only_polygon != s.name)
                continue;
            const std::vector<PolygonCorner> corners = polygon_corners(s.shape, n, 0);
            GDGCurve polygon = polygon_curve(corners);
            GEOSGeometry* g = geos_polygon(h, corners);
            const double distance = n > 1024 ? s.d_beyond_1024 : s.d;
            for (const double sign : {1.0, -1.0})
                for (const bool rounded : {false, true}) {
                    const double d = sign * distance;
                    const char* way = sign > 0 ? "out" : "in";
                    const char* joins = rounded ? "round" : "mitre";
                    if (!side.empty()) {
                        if ((!only_way.empty() && only_way != way) || (!only_joins.empty() && only_joins != joins))
                            continue;
                        const double a = side == "gdglib"
                                             ? (ours_area(polygon, d, rounded), profiled_area(polygon, d, rounded))
                                             : geos_area(h, geos_offset(h, g, d, rounded));
                        mes_printf("%s %d %s %g %s: area %.17g\n", s.name, n, way, distance, joins, a);
                        continue;
                    }
                    const PeerTimes t = first_and_median_per_call(
                        [&] {
                            GDGCurve c = contour_offset(polygon, d, rounded);
                            GDGCurveDestruct(&c);
                        },
                        [&] { GEOSGeom_destroy_r(h, geos_offset(h, g, d, rounded)); }, rounds, turn++ % 2 == 1);
                    const double mine = ours_area(polygon, d, rounded);
                    const double theirs = geos_area(h, geos_offset(h, g, d, rounded));
                    // The reference: GEOS's buffer, its arcs fine where the joins
                    // are round; the exact area where GEOS's differs and one is known.
                    const double reference = rounded ? geos_area(h, geos_offset(h, g, d, true, 1024)) : theirs;
                    const double within = rounded ? 1e-6 : 1e-9;
                    char how[160];
                    if (apart(mine, reference) <= within) {
                        std::snprintf(how, sizeof how, "yes");
                    } else if (s.shape == PolygonShape::regular) {
                        const double exact = regular_area(n, d, rounded);
                        std::snprintf(how, sizeof how, "%s (exact: %.1e, GEOS %.1e)",
                                      apart(mine, exact) <= 1e-12 ? "yes" : "no", apart(mine, exact),
                                      apart(reference, exact));
                    } else if (!rounded) {
                        const double pieces = mitre_pieces_area(h, corners, d);
                        std::snprintf(how, sizeof how, "%s (pieces: %.1e, GEOS %.1e)",
                                      apart(mine, pieces) <= 1e-9 ? "yes" : "no", apart(mine, pieces),
                                      apart(reference, pieces));
                    } else {
                        std::snprintf(how, sizeof how, "no (%.1e)", apart(mine, reference));
                    }
                    if (std::strncmp(how, "no", 2) == 0) {
                        const Loops l = loops_of(h, geos_offset(h, g, d, rounded, rounded ? 1024 : 16));
                        const size_t at = std::strlen(how);
                        std::snprintf(how + at, sizeof how - at, "; GEOS %d polygons, %d holes, largest shell %.1e",
                                      l.polygons, l.holes, apart(mine, l.largest_shell));
                    }
                    mes_printf("| %s | %d | %s %g | %s | %.0f | %.0f | %.2f | %.0f | %.0f | %.2f | %s |\n", s.name, n,
                               way, distance, joins, t.first_f, t.first_g, t.first_f / t.first_g, t.median_f, t.median_g,
                               t.median_f / t.median_g, how);
                    mes_flush();
                }
            GEOSGeom_destroy_r(h, g);
            GDGCurveDestruct(&polygon);
        }
    GEOS_finish_r(h);
    mes_flush();
    return 0;
}
