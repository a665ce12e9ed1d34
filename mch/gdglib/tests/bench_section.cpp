// Section properties of a holed rectangle: area, centroid and the second
// moments about the centroid, as a mass-properties command asks for them.

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_offset.h"
#include "gdglib/gdg_section.h"
#include "gdglib/nurbs/gdg_nurbs.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

GDGCurve loop(double x0, double y0, double x1, double y1, bool ccw)
{
    GDGVector p[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    if (!ccw)
        std::swap(p[1], p[3]);
    GDGCurve c = NULLGDGCurve;
    for (int i = 0; i < 4; ++i)
        c.append_line(GDGLineSet(p[i], GDGVectorSub(p[(i + 1) % 4], p[i])));
    return c;
}

// The area, the centroid and the three second moments about it.
void area_centroid_moments(const GDGCurveArray& region)
{
    const double area = GDGRegionArea(&region, 1, GDGZAxis);
    const GDGVector c = GDGRegionCentroid(&region, 1);
    double iu = 0.0, iv = 0.0, iuv = 0.0;
    GDGRegionMoments(&region, 1, c, GDGXAxis, GDGYAxis, iu, iv);
    GDGRegionProductMoment(&region, 1, c, GDGXAxis, GDGYAxis, iuv);
    benchmark::DoNotOptimize(area);
    benchmark::DoNotOptimize(iu + iv + iuv);
}

void BM_HoledRectangleAreaAndMoments(benchmark::State& state)
{
    gdg_set_default_precision();
    GDGCurveArray region;
    GDGCurve outer = loop(0, 0, 10, 6, true), hole = loop(2, 1, 5, 4, false);
    region.add(outer);
    region.add(hole);
    for (auto _ : state)
        area_centroid_moments(region);
    GDGCurveArrayDestruct(&region);
}

} // namespace

BENCHMARK(BM_HoledRectangleAreaAndMoments);

namespace {

// A closed zigzag of 100 lines: every corner is joined and loops are cut.
void BM_Offset100Segments(benchmark::State& state)
{
    gdg_set_default_precision();
    GDGCurve c = NULLGDGCurve;
    GDGVector p[100];
    for (int i = 0; i < 100; ++i) {
        const double a = 6.283185307179586 * i / 100;
        const double r = i % 2 ? 10.0 : 9.0;
        p[i] = {r * std::cos(a), r * std::sin(a), 0};
    }
    for (int i = 0; i < 100; ++i)
        c.append_line(GDGLineSet(p[i], GDGVectorSub(p[(i + 1) % 100], p[i])));
    for (auto _ : state) {
        GDGCurve off = GDGCurveOffset2D(c, 0.2, 3, false);
        benchmark::DoNotOptimize(off.count);
        GDGCurveDestruct(&off);
    }
    GDGCurveDestruct(&c);
}

} // namespace

BENCHMARK(BM_Offset100Segments);

namespace {

// A loop of a base line and a cubic arch (a NURBS piece): the arch's
// integrals are taken by quadrature, span by span.
void BM_NurbsLoopAreaAndMoments(benchmark::State& state)
{
    gdg_set_default_precision();
    const GDGVector pts[4] = {{4, 0, 0}, {4, 3, 0}, {0, 3, 0}, {0, 0, 0}};
    const double w[4] = {1, 1, 1, 1}, knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    GDGNurbs arch(3, pts, w, knots);
    GDGCurveArray region;
    GDGCurve c = NULLGDGCurve;
    c.append_line(GDGLineSet(GDGVectorSet(0, 0, 0), GDGVectorSet(4, 0, 0)));
    c.append_object_copy(gdg_object_of_nurbs(&arch));
    region.add(c);
    for (auto _ : state) {
        const double area = GDGRegionArea(&region, 1, GDGZAxis);
        const GDGVector g = GDGRegionCentroid(&region, 1);
        double iu = 0.0, iv = 0.0;
        GDGRegionMoments(&region, 1, g, GDGXAxis, GDGYAxis, iu, iv);
        benchmark::DoNotOptimize(area);
        benchmark::DoNotOptimize(iu + iv);
    }
    GDGCurveArrayDestruct(&region);
}

} // namespace

BENCHMARK(BM_NurbsLoopAreaAndMoments);

namespace {

// A star polygon of n edges drawn clockwise, as a plane's boundary may
// come: its orientation is looked at and turned first, then the area, the
// centroid and the three second moments about the centroid are taken.
void BM_StarPolygonAreaCentroidMoments(benchmark::State& state)
{
    gdg_set_default_precision();
    const int n = static_cast<int>(state.range(0));
    GDGCurve c = NULLGDGCurve;
    auto corner = [n](int i) {
        const double a = -6.283185307179586 * i / n;
        const double r = i % 2 ? 10.0 : 7.0;
        return GDGVectorSet(r * std::cos(a), r * std::sin(a), 0);
    };
    for (int i = 0; i < n; ++i)
        c.append_line(GDGLineSet(corner(i), GDGVectorSub(corner((i + 1) % n), corner(i))));
    GDGCurveArray region;
    region.add(c);
    for (auto _ : state) {
        if (!region.items[0].is_positive(GDGZAxis))
            region.items[0].reverse();
        area_centroid_moments(region);
        // The next round starts from the clockwise loop again.
        region.items[0].reverse();
    }
    state.SetItemsProcessed(state.iterations() * n);
    GDGCurveArrayDestruct(&region);
}

} // namespace

BENCHMARK(BM_StarPolygonAreaCentroidMoments)->Arg(1000)->Arg(10000)->Arg(100000);
