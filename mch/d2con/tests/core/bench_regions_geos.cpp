// Contours and planes on construction and their mass properties, beside
// GEOS and OpenCASCADE on the same outlines, in one run:
//
//   - a closed contour on construction of E crossing lines (a zig-zag
//     closed by three straight sides), every line running on past its
//     corners so that the module cuts it, beside GEOSNode and
//     GEOSPolygonize of the same lines;
//   - area and centroid of a plane with 100 islands (square holes), as the
//     mass properties take them (the plane's section curves, the area and
//     the statical moments), beside GEOSArea and GEOSGetCentroid of the
//     polygon with 100 holes;
//   - area and centroid, and the moments of inertia (Ix, Iy, Ixy about the
//     world's axes), of planes of 10^3, 10^4 and 10^5 edges, beside GEOS
//     (area, centroid) and BRepGProp::SurfaceProperties of the same face.
//
// Prints one table line a row (work, project, anchor, ratio, goal, met),
// the best of the rounds each, and fails when the results disagree by more
// than 1e-9 relative: the areas, the centroids (against the size of the
// outline), Ix and Iy, Ixy (against sqrt(Ix Iy)). The areas and moments are
// timed at the shape's first read (its kept curves dropped before each
// round's, as the next write would), with the read again beside it for
// information.
//
//   d2con_regions_bench [ROUNDS] [CONTOUR_EDGES] [LARGEST_PLANE_EDGES]

#include "bench_clock.h"
#include "coc_fixture.h"
#include "obj_fixture.h"
#include "pick_fixture.h"

#include "d2con_core/o_plane.h"
#include "d2con_core/s_area_centroid.h"
#include "d2con_core/s_coc_create.h"
#include "d2con_core/s_section_curves.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_section.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Mat.hxx>
#include <gp_Pnt.hxx>

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct P {
    double x, y;
};

// A closed outline of `edges` edges: a zig-zag of unit steps along x
// (corners of 90 degrees), closed by a side down, one back and one up, at
// the origin's right and below it; counter-clockwise when `ccw`.
std::vector<P> zigzag(int edges, double x0, double y0, bool ccw)
{
    std::vector<P> p;
    const int m = edges - 3;
    for (int i = 0; i <= m; ++i)
        p.push_back({x0 + i, y0 + (i % 2)});
    p.push_back({x0 + m, y0 - 10.0});
    p.push_back({x0, y0 - 10.0});
    // Running along the zig-zag first with the material below it is clockwise.
    if (ccw)
        std::reverse(p.begin(), p.end());
    return p;
}

std::vector<P> square(double x, double y, double side, bool ccw)
{
    std::vector<P> p{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
    if (!ccw)
        std::reverse(p.begin(), p.end());
    return p;
}

// The lines of an outline, each running on a quarter past both corners,
// described as picked at their start corners.
std::vector<Coc_entry> crossing_lines(const std::vector<P>& outline)
{
    std::vector<Coc_entry> entries;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const P a = outline[i], b = outline[(i + 1) % n];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        const double dx = 0.25 * (b.x - a.x) / len, dy = 0.25 * (b.y - a.y) / len;
        Zor_object* line = line_of(a.x - dx, a.y - dy, b.x + dx, b.y + dy);
        if (line == nullptr) {
            mes_error_printf("a line of the model could not be made\n");
            std::exit(2);
        }
        entries.push_back({a.x, a.y, line, false});
    }
    return entries;
}

// The contour (plane) on construction of the described boundaries.
Zor_object* on_construction(bool contour, const std::vector<std::vector<Coc_entry>>& boundaries)
{
    coc_create_contour_plane builder(contour);
    if (!contour) {
        // A plane asks for its hatch distance and angle.
        builder.d = obj_length(2.5);
        builder.a = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.5, false, true);
    }
    Zor_object* result = coc_build(builder, boundaries, std::vector<bool>(boundaries.size(), true));
    return result != nullptr && result->eval() ? result : nullptr;
}

// ---- GEOS --------------------------------------------------------------------

void geos_notice(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

GEOSGeometry* geos_ring(GEOSContextHandle_t h, const std::vector<P>& outline)
{
    GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, static_cast<unsigned>(outline.size() + 1), 2);
    for (size_t i = 0; i <= outline.size(); ++i) {
        const P& p = outline[i % outline.size()];
        GEOSCoordSeq_setXY_r(h, s, static_cast<unsigned>(i), p.x, p.y);
    }
    return GEOSGeom_createLinearRing_r(h, s);
}

GEOSGeometry* geos_polygon(GEOSContextHandle_t h, const std::vector<P>& shell, const std::vector<std::vector<P>>& holes)
{
    std::vector<GEOSGeometry*> rings;
    for (const auto& hole : holes)
        rings.push_back(geos_ring(h, hole));
    return GEOSGeom_createPolygon_r(h, geos_ring(h, shell), rings.data(), static_cast<unsigned>(rings.size()));
}

// The same crossing lines as two-point line strings in one collection.
GEOSGeometry* geos_lines(GEOSContextHandle_t h, const std::vector<P>& outline)
{
    std::vector<GEOSGeometry*> lines;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const P a = outline[i], b = outline[(i + 1) % n];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        const double dx = 0.25 * (b.x - a.x) / len, dy = 0.25 * (b.y - a.y) / len;
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, 2, 2);
        GEOSCoordSeq_setXY_r(h, s, 0, a.x - dx, a.y - dy);
        GEOSCoordSeq_setXY_r(h, s, 1, b.x + dx, b.y + dy);
        lines.push_back(GEOSGeom_createLineString_r(h, s));
    }
    return GEOSGeom_createCollection_r(h, GEOS_MULTILINESTRING, lines.data(), static_cast<unsigned>(lines.size()));
}

// ---- The rows ------------------------------------------------------------------

struct Row {
    std::string work;
    // The first read of the shape, which builds the curves the later reads
    // find kept: the curves are dropped before each round's read, as any
    // write of the shape drops them.
    double project = 1e300;
    double anchor = 1e300;
    double goal = 1.0;
    std::string anchor_name;
    // A read again of the shape as it stands (none where every read is
    // alike).
    double again = 0.0;
};

// The kept section curves of a plane dropped, as the next write would.
void drop_kept_curves(Zor_object* plane)
{
    if (const D2con_plane_rec* r = zor_record_of<D2con_plane>(plane))
        r->area_curves.drop();
}

Row row_of(const std::string& work, const std::string& anchor, double goal)
{
    Row row;
    row.work = work;
    row.anchor_name = anchor;
    row.goal = goal;
    return row;
}

struct Props {
    double area = 0, cx = 0, cy = 0, ix = 0, iy = 0, ixy = 0;
};

bool close_to(double a, double b, double scale)
{
    return std::fabs(a - b) <= 1e-9 * std::max({std::fabs(a), std::fabs(b), scale});
}

int disagree(const std::string& work, const char* what, double ours, double theirs)
{
    mes_error_printf("%s: %s differs: %.17g against %.17g\n", work.c_str(), what, ours, theirs);
    return 1;
}

int compare_area_centroid(const std::string& work, const Props& ours, const Props& theirs, double size)
{
    int failed = 0;
    if (!close_to(ours.area, theirs.area, 0.0))
        failed |= disagree(work, "the area", ours.area, theirs.area);
    if (!close_to(ours.cx, theirs.cx, size))
        failed |= disagree(work, "the centroid's x", ours.cx, theirs.cx);
    if (!close_to(ours.cy, theirs.cy, size))
        failed |= disagree(work, "the centroid's y", ours.cy, theirs.cy);
    return failed;
}

// As the mass properties take them: the area and the statical moments
// about the world's axes (the centroid) from the shape's area and centroid
// (kept with the shape's record after the first read), or the moments of
// inertia about those axes and their product from its section curves
// (kept likewise).
Props module_props(Zor_object* shape, bool moments)
{
    Props p;
    if (!moments) {
        GDGRegionAreaCentroid region;
        if (d2con_area_centroid(shape, region) < 1)
            return p;
        double sx = 0.0, sy = 0.0;
        p.area = region.area;
        GDGAreaCentroidStaticMoments(region, GDGNullVector, GDGXAxis, GDGYAxis, sx, sy);
        p.cx = sy / p.area;
        p.cy = sx / p.area;
        return p;
    }
    D2con_section_curves curves;
    if (d2con_section_curves(shape, false, curves) < 1)
        return p;
    const GDGCurveArray* a = curves.arrays();
    const uint32_t n = curves.count();
    GDGSectionMoments(false, a, n, GDGNullVector, GDGXAxis, GDGYAxis, p.ix, p.iy);
    GDGSectionProductMoment(false, a, n, GDGNullVector, GDGXAxis, GDGYAxis, p.ixy);
    return p;
}

Props geos_area_centroid(GEOSContextHandle_t h, const GEOSGeometry* g)
{
    Props p;
    GEOSArea_r(h, g, &p.area);
    GEOSGeometry* c = GEOSGetCentroid_r(h, g);
    if (c != nullptr) {
        GEOSGeomGetX_r(h, c, &p.cx);
        GEOSGeomGetY_r(h, c, &p.cy);
        GEOSGeom_destroy_r(h, c);
    }
    return p;
}

TopoDS_Face occ_face(const std::vector<P>& outline)
{
    BRepBuilderAPI_MakePolygon polygon;
    for (const P& p : outline)
        polygon.Add(gp_Pnt(p.x, p.y, 0.0));
    polygon.Close();
    return BRepBuilderAPI_MakeFace(polygon.Wire(), true).Face();
}

// OpenCASCADE's area, centroid and inertia at the centroid, moved to the
// world's axes (parallel axes): Ix = integral of y^2, Iy of x^2, Ixy of x y.
Props occ_props(const TopoDS_Face& face)
{
    GProp_GProps g;
    BRepGProp::SurfaceProperties(face, g);
    Props p;
    p.area = g.Mass();
    p.cx = g.CentreOfMass().X();
    p.cy = g.CentreOfMass().Y();
    const gp_Mat m = g.MatrixOfInertia();
    p.ix = m.Value(1, 1) + p.area * p.cy * p.cy;
    p.iy = m.Value(2, 2) + p.area * p.cx * p.cx;
    p.ixy = -m.Value(1, 2) + p.area * p.cx * p.cy;
    return p;
}

int run_contour(GEOSContextHandle_t h, Row& row, int rounds, int edges)
{
    const std::vector<P> outline = zigzag(edges, 0.0, 0.0, true);
    const std::vector<Coc_entry> entries = crossing_lines(outline);
    GEOSGeometry* lines = geos_lines(h, outline);
    Zor_object* contour = nullptr;
    GEOSGeometry* polygons = nullptr;
    for (int round = 0; round < rounds; ++round) {
        row.project = std::min(row.project, bench_ms_of([&] { contour = on_construction(true, {entries}); }));
        if (polygons != nullptr)
            GEOSGeom_destroy_r(h, polygons);
        row.anchor = std::min(row.anchor, bench_ms_of([&] {
                                  GEOSGeometry* noded = GEOSNode_r(h, lines);
                                  const GEOSGeometry* input = noded;
                                  polygons = GEOSPolygonize_r(h, &input, 1);
                                  GEOSGeom_destroy_r(h, noded);
                              }));
    }
    GEOSGeom_destroy_r(h, lines);
    if (contour == nullptr || polygons == nullptr || GEOSGetNumGeometries_r(h, polygons) != 1) {
        mes_error_printf("%s: no single closed outline (%d polygons from GEOS)\n", row.work.c_str(),
                         polygons != nullptr ? GEOSGetNumGeometries_r(h, polygons) : -1);
        return 1;
    }
    const Props ours = module_props(contour, false);
    const Props theirs = geos_area_centroid(h, GEOSGetGeometryN_r(h, polygons, 0));
    GEOSGeom_destroy_r(h, polygons);
    return compare_area_centroid(row.work, ours, theirs, edges);
}

int run_islands(GEOSContextHandle_t h, Row& row, int rounds)
{
    const std::vector<P> shell = square(0.0, 0.0, 1100.0, true);
    std::vector<std::vector<P>> holes;
    std::vector<std::vector<Coc_entry>> boundaries{crossing_lines(shell)};
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            // Squares of sides from 30 to 69, so that the centroid is off the middle.
            holes.push_back(square(100.0 * i + 70.0, 100.0 * j + 70.0, 30.0 + 3 * i + j, false));
            boundaries.push_back(crossing_lines(holes.back()));
        }
    Zor_object* plane = on_construction(false, boundaries);
    GEOSGeometry* polygon = geos_polygon(h, shell, holes);
    if (plane == nullptr || polygon == nullptr) {
        mes_error_printf("%s: the plane or the polygon could not be made\n", row.work.c_str());
        return 1;
    }
    Props ours, theirs;
    row.again = 1e300;
    for (int round = 0; round < rounds; ++round) {
        drop_kept_curves(plane);
        row.project = std::min(row.project, bench_ms_of([&] { ours = module_props(plane, false); }));
        row.again = std::min(row.again, bench_ms_of([&] { ours = module_props(plane, false); }));
        row.anchor = std::min(row.anchor, bench_ms_of([&] { theirs = geos_area_centroid(h, polygon); }));
    }
    GEOSGeom_destroy_r(h, polygon);
    return compare_area_centroid(row.work, ours, theirs, 1100.0);
}

int run_plane(GEOSContextHandle_t h, Row& areas, Row& moments, int rounds, int edges)
{
    // Drawn clockwise, as a user may draw it; the section curves turn it.
    const std::vector<P> outline = zigzag(edges, -0.5 * edges, 5.0, false);
    Zor_object* plane = on_construction(false, {crossing_lines(outline)});
    GEOSGeometry* polygon = geos_polygon(h, outline, {});
    const TopoDS_Face face = occ_face(outline);
    if (plane == nullptr || polygon == nullptr || face.IsNull()) {
        mes_error_printf("%s: the plane, polygon or face could not be made\n", areas.work.c_str());
        return 1;
    }
    Props ours, our_moments, theirs, occ;
    areas.again = moments.again = 1e300;
    for (int round = 0; round < rounds; ++round) {
        drop_kept_curves(plane);
        areas.project = std::min(areas.project, bench_ms_of([&] { ours = module_props(plane, false); }));
        areas.again = std::min(areas.again, bench_ms_of([&] { ours = module_props(plane, false); }));
        areas.anchor = std::min(areas.anchor, bench_ms_of([&] { theirs = geos_area_centroid(h, polygon); }));
        drop_kept_curves(plane);
        moments.project = std::min(moments.project, bench_ms_of([&] { our_moments = module_props(plane, true); }));
        moments.again = std::min(moments.again, bench_ms_of([&] { our_moments = module_props(plane, true); }));
        moments.anchor = std::min(moments.anchor, bench_ms_of([&] { occ = occ_props(face); }));
    }
    GEOSGeom_destroy_r(h, polygon);
    int failed = compare_area_centroid(areas.work, ours, theirs, edges);
    failed |= compare_area_centroid(moments.work, ours, occ, edges);
    if (!close_to(our_moments.ix, occ.ix, 0.0))
        failed |= disagree(moments.work, "Ix", our_moments.ix, occ.ix);
    if (!close_to(our_moments.iy, occ.iy, 0.0))
        failed |= disagree(moments.work, "Iy", our_moments.iy, occ.iy);
    if (!close_to(our_moments.ixy, occ.ixy, std::sqrt(std::fabs(occ.ix * occ.iy))))
        failed |= disagree(moments.work, "Ixy", our_moments.ixy, occ.ixy);
    return failed;
}

void print_row(const Row& row, bool& met)
{
    const double ratio = row.project / row.anchor;
    const bool ok = ratio <= row.goal;
    met = met && ok;
    // Small ratios keep two significant digits.
    mes_printf("%s%s (%s)\t%.3f ms\t%.3f ms\t%.*fx\t<= %gx\t%s\n", row.work.c_str(),
               row.again > 0.0 ? ", its first read" : "", row.anchor_name.c_str(),
               row.project, row.anchor, ratio < 0.1 ? 4 : 2, ratio, row.goal, ok ? "yes" : "no");
    if (row.again > 0.0)
        mes_printf("%s, read again (%s)\t%.3f ms\t%.3f ms\t%.*fx\t-\t-\n", row.work.c_str(),
                   row.anchor_name.c_str(), row.again, row.anchor, row.again / row.anchor < 0.1 ? 4 : 2,
                   row.again / row.anchor);
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int contour_edges = argc > 2 ? std::max(8, std::atoi(argv[2])) : 10000;
    const int largest = argc > 3 ? std::max(1000, std::atoi(argv[3])) : 100000;
    fut_batch = true;
    obj_register();
    GEOSContextHandle_t h = GEOS_init_r();
    GEOSContext_setNoticeHandler_r(h, geos_notice);
    GEOSContext_setErrorHandler_r(h, geos_notice);

    std::vector<Row> rows;
    rows.push_back(row_of("contour on construction of " + std::to_string(contour_edges) + " crossing lines",
                          "GEOS node and polygonize", 1.0));
    int failed = run_contour(h, rows.back(), rounds, contour_edges);
    rows.push_back(row_of("area and centroid of a plane with 100 islands", "GEOS", 1.0));
    failed |= run_islands(h, rows.back(), rounds);
    for (int edges = 1000; edges <= largest; edges *= 10) {
        Row areas = row_of("area and centroid of a plane of " + std::to_string(edges) + " edges", "GEOS", 1.0);
        Row moments = row_of("moments of inertia of a plane of " + std::to_string(edges) + " edges",
                             "OpenCASCADE BRepGProp", 0.5);
        failed |= run_plane(h, areas, moments, rounds, edges);
        rows.push_back(areas);
        rows.push_back(moments);
    }
    GEOS_finish_r(h);
    bool met = true;
    for (const Row& row : rows)
        print_row(row, met);
    mes_flush();
    return failed;
}
