// The same region operations as bench_regions.cpp on OpenCASCADE's planar
// boolean operations, for comparison: a rectangle less a disk and the union
// of two overlapping disks, each operand a planar face.

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>

#include <benchmark/benchmark.h>

namespace {

TopoDS_Face rectangle(double x0, double y0, double x1, double y1)
{
    BRepBuilderAPI_MakePolygon p(gp_Pnt(x0, y0, 0), gp_Pnt(x1, y0, 0), gp_Pnt(x1, y1, 0), gp_Pnt(x0, y1, 0), true);
    return BRepBuilderAPI_MakeFace(p.Wire()).Face();
}

TopoDS_Face disk(double cx, double cy, double r)
{
    const gp_Circ c(gp_Ax2(gp_Pnt(cx, cy, 0), gp_Dir(0, 0, 1)), r);
    const TopoDS_Edge e = BRepBuilderAPI_MakeEdge(c).Edge();
    return BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakeWire(e).Wire()).Face();
}

void BM_OccRectangleMinusDisk(benchmark::State& state)
{
    const TopoDS_Face a = rectangle(0, 0, 4, 2), b = disk(4, 1, 1);
    for (auto _ : state) {
        BRepAlgoAPI_Cut cut(a, b);
        benchmark::DoNotOptimize(cut.Shape());
    }
}

void BM_OccUnionOfTwoDisks(benchmark::State& state)
{
    const TopoDS_Face a = disk(0, 0, 1), b = disk(1, 0, 1);
    for (auto _ : state) {
        BRepAlgoAPI_Fuse fuse(a, b);
        benchmark::DoNotOptimize(fuse.Shape());
    }
}

BENCHMARK(BM_OccRectangleMinusDisk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OccUnionOfTwoDisks)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
