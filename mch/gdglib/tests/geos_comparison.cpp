// Region operations on two overlapping n-gons (regular, wavy, random stars
// and near-circles up to 1,024 corners) through gdglib and GEOS in one run:
// thread time per call of each, their ratio, and whether the areas of the
// results agree (within 1e-9 of the larger, else how far apart; "failed"
// where gdglib reports a failure). Built only where GEOS's development files are found.

#include "geos_polygon.h"
#include "peer_timing.h"
#include "region_polygons.h"

#include "gdglib/gdg_region.h"
#include "gdglib/gdg_section.h"
#include "runtime/mes_print.h"

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Takes both arrays in one call, so the holes, which run the other way round, count against the
// outer loops. The sign is dropped so that the result compares with GEOS's positive area.
double gdg_area(const GDGCurveArray& outer, const GDGCurveArray& holes)
{
    const GDGCurveArray both[2] = {outer, holes};
    return std::fabs(GDGRegionArea(both, 2, GDGZAxis));
}

// Indexed by the same op number that gdg_operation and geos_operation switch on, so the order of
// all three must stay in step.
const char* const op_names[3] = {"difference", "intersection", "union"};

// Intersection never writes to holes, so the caller must pass that array in empty for gdg_area to
// be right afterwards.
bool gdg_operation(int op, const GDGCurve& a, const GDGCurve& b, GDGCurveArray& outer, GDGCurveArray& holes,
                   bool* failed = nullptr)
{
    if (op == 0)
        return gdg_region_difference(a, b, GDGZAxis, outer, holes, failed);
    if (op == 1)
        return gdg_region_intersection(a, b, GDGZAxis, outer, failed);
    return gdg_region_union(a, b, GDGZAxis, outer, holes, failed);
}

// The caller owns the returned geometry and frees it with GEOSGeom_destroy_r on the same handle.
GEOSGeometry* geos_operation(GEOSContextHandle_t h, int op, const GEOSGeometry* a, const GEOSGeometry* b)
{
    if (op == 0)
        return GEOSDifference_r(h, a, b);
    if (op == 1)
        return GEOSIntersection_r(h, a, b);
    return GEOSUnion_r(h, a, b);
}

} // namespace

// Arguments, both optional: the rows' operation (as printed) and their n.
int main(int argc, char** argv)
{
    // Compared with shape name and operation together, so a row such as "star union" must arrive
    // as one quoted argument; regular polygons have no prefix, just "union".
    const std::string only = argc > 1 ? argv[1] : "";
    const int only_n = argc > 2 ? std::atoi(argv[2]) : 0;
    gdg_set_default_precision();
    GEOSContextHandle_t h = GEOS_init_r();
    mes_printf("| operation | n | gdglib ns | GEOS ns | ratio | areas agree |\n|---|---|---|---|---|---|\n");
    // Indexed by the value of PolygonShape, so the names must follow the enum's order.
    const char* const shape_names[] = {"", "wavy ", "star ", "near-circle "};
    for (const PolygonShape shape :
         {PolygonShape::regular, PolygonShape::wavy, PolygonShape::star, PolygonShape::near_circle})
        for (const int n : {32, 64, 128, 256, 768, 1024}) {
            // Regular and wavy polygons stop at 256 corners; asking for n = 1024 therefore prints
            // star and near-circle rows only.
            const bool random = shape == PolygonShape::star || shape == PolygonShape::near_circle;
            if ((only_n != 0 && n != only_n) || (!random && n > 256))
                continue;
            const std::vector<PolygonCorner> pa = polygon_corners(shape, n, 0), pb = polygon_corners(shape, n, 1);
            GDGCurve a = polygon_curve(pa), b = polygon_curve(pb);
            GEOSGeometry* ga = geos_polygon(h, pa);
            GEOSGeometry* gb = geos_polygon(h, pb);
            for (int op = 0; op < 3; ++op) {
                const std::string what = std::string(shape_names[static_cast<int>(shape)]) + op_names[op];
                if (!only.empty() && what != only)
                    continue;
                GDGCurveArray outer, holes;
                bool failed = false;
                // An untimed call that supplies the area and the failure flag; the timed calls
                // below pass no flag.
                gdg_operation(op, a, b, outer, holes, &failed);
                const double ours_area = gdg_area(outer, holes);
                GDGCurveArrayDestruct(&outer);
                GDGCurveArrayDestruct(&holes);
                GEOSGeometry* r = geos_operation(h, op, ga, gb);
                double theirs_area = 0.0;
                GEOSArea_r(h, r, &theirs_area);
                GEOSGeom_destroy_r(h, r);
                // Relative to the larger area: at about 2.0 the two may differ by 2e-9. Two empty
                // results give 0 <= 0 and agree.
                const bool agree = std::fabs(ours_area - theirs_area) <= 1e-9 * std::max(ours_area, theirs_area);
                // Both sides free their result inside the timed call, so each time includes
                // releasing memory.
                const auto [ours, theirs] = times_per_call(
                    [&] {
                        GDGCurveArray o, k;
                        gdg_operation(op, a, b, o, k);
                        GDGCurveArrayDestruct(&o);
                        GDGCurveArrayDestruct(&k);
                    },
                    [&] { GEOSGeom_destroy_r(h, geos_operation(h, op, ga, gb)); });
                // Two zero areas make this NaN, but then agree is true and the text is not
                // printed.
                const double apart = std::fabs(ours_area - theirs_area) / std::max(ours_area, theirs_area);
                char how[40];
                std::snprintf(how, sizeof how, "no (%.1e)", apart);
                // A failure outranks agreement in the last column. A ratio above 1 means gdglib
                // took longer.
                mes_printf("| %s | %d | %.0f | %.0f | %.2f | %s |\n", what.c_str(), n, ours, theirs, ours / theirs,
                           failed ? "failed" : agree ? "yes" : how);
            }
            // Geometries belong to the handle, so they go before GEOS_finish_r.
            GEOSGeom_destroy_r(h, ga);
            GEOSGeom_destroy_r(h, gb);
            GDGCurveDestruct(&a);
            GDGCurveDestruct(&b);
        }
    GEOS_finish_r(h);
    mes_flush();
    return 0;
}
