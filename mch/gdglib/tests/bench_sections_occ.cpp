// The same holed rectangle's area, centroid and second moments computed by
// OpenCASCADE, for comparison with BM_HoledRectangleAreaAndMoments.

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>

#include <benchmark/benchmark.h>

namespace {

// Builds one planar face with a hole from two closed wires, then times how long OpenCASCADE takes
// to compute its surface properties and read out mass, centre and inertia. The face is made once,
// outside the loop.
TopoDS_Wire loop(double x0, double y0, double x1, double y1, bool ccw)
{
    BRepBuilderAPI_MakePolygon p;
    if (ccw) {
        p.Add(gp_Pnt(x0, y0, 0));
        p.Add(gp_Pnt(x1, y0, 0));
        p.Add(gp_Pnt(x1, y1, 0));
        p.Add(gp_Pnt(x0, y1, 0));
    } else {
        p.Add(gp_Pnt(x0, y0, 0));
        p.Add(gp_Pnt(x0, y1, 0));
        p.Add(gp_Pnt(x1, y1, 0));
        p.Add(gp_Pnt(x1, y0, 0));
    }
    p.Close();
    return p.Wire();
}

void BM_OccHoledRectangleAreaAndMoments(benchmark::State& state)
{
    // The hole runs opposite to the outer wire, so it is subtracted: 60 - 9 leaves an area of 51.
    BRepBuilderAPI_MakeFace mf(loop(0, 0, 10, 6, true), true);
    mf.Add(loop(2, 1, 5, 4, false));
    const TopoDS_Face face = mf.Face();
    for (auto _ : state) {
        // SurfaceProperties adds to what the object already holds, so each round needs a new one.
        GProp_GProps props;
        BRepGProp::SurfaceProperties(face, props);
        benchmark::DoNotOptimize(props.Mass());
        benchmark::DoNotOptimize(props.CentreOfMass());
        benchmark::DoNotOptimize(props.MatrixOfInertia());
    }
}

} // namespace

BENCHMARK(BM_OccHoledRectangleAreaAndMoments);

