#pragma once

// Where a region operation's loops differ from the exact operation on two
// polygons, measured with GEOS: the loops and both operands' sides are noded
// together and cut into faces; in every face the loops' winding number (the
// holes run clockwise) is set against the operation on the operands'
// insides. The faces where the two disagree, weighted by how far, make the
// result's area error; joined into pieces, each piece's width is the
// diameter of the largest disc inside it.

#include "curve_fixtures.h"
#include "region_reference.h"

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

// A closed curve of lines as its corners; with `ends`, also the end of every
// line that misses the next line's start (a region loop's joints may meet
// within the tolerance only, and its area counts the chord between them).
inline std::vector<GDGVector> loop_corners(const GDGCurve& c, bool ends)
{
    std::vector<GDGVector> p;
    for (uint32_t i = 0; i < c.count; ++i) {
        p.push_back(c.object_start_point(i));
        const GDGVector e = c.object_end_point(i);
        if (ends && gdg_point_distance(e, c.object_start_point((i + 1) % c.count)) > 1e-14)
            p.push_back(e);
    }
    return p;
}

// The winding number of the closed polygon p about (x, y).
inline int winding_number(const std::vector<GDGVector>& p, double x, double y)
{
    int w = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const GDGVector &a = p[j], &b = p[i];
        const double side = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
        if (a.y <= y && b.y > y && side > 0)
            ++w;
        else if (a.y > y && b.y <= y && side < 0)
            --w;
    }
    return w;
}

struct RegionMismatch {
    bool noded = false;       // GEOS could node the lines and cut the faces
    double area_error = 0.0;  // the loops' area less the exact one, from the faces
    double area = 0.0;        // the faces' area where the two differ, by how far
    double width = 0.0;       // the widest piece there
    GDGVector where{0, 0, 0}; // a point inside it
};

class GeosRegionCheck {
public:
    GeosRegionCheck() : h_(GEOS_init_r()) {}
    GeosRegionCheck(const GeosRegionCheck&) = delete;
    GeosRegionCheck& operator=(const GeosRegionCheck&) = delete;
    ~GeosRegionCheck() { GEOS_finish_r(h_); }

    GEOSContextHandle_t handle() const { return h_; }

    double area(const GEOSGeometry* g) const
    {
        double a = 0.0;
        if (g != nullptr)
            GEOSArea_r(h_, g, &a);
        return a;
    }

    GEOSGeometry* polygon(const std::vector<GDGVector>& p) const
    {
        return GEOSGeom_createPolygon_r(h_, GEOSGeom_createLinearRing_r(h_, sequence(p)), nullptr, 0);
    }

    // GEOS's area of op(A, B) on the polygons of A's and B's corners; a
    // negative value where its overlay fails.
    double overlay_area(RegionOp op, const GDGCurve& a, const GDGCurve& b) const
    {
        GEOSGeometry* ga = polygon(loop_corners(a, false));
        GEOSGeometry* gb = polygon(loop_corners(b, false));
        GEOSGeometry* r = op == RegionOp::difference     ? GEOSDifference_r(h_, ga, gb)
                          : op == RegionOp::intersection ? GEOSIntersection_r(h_, ga, gb)
                                                         : GEOSUnion_r(h_, ga, gb);
        const double s = r != nullptr ? area(r) : -1.0;
        for (GEOSGeometry* g : {ga, gb, r})
            if (g != nullptr)
                GEOSGeom_destroy_r(h_, g);
        return s;
    }

    RegionMismatch mismatch(RegionOp op, const GDGCurve& a, const GDGCurve& b, const GDGCurveArray& outer,
                            const GDGCurveArray& holes) const
    {
        RegionMismatch m;
        std::vector<std::vector<GDGVector>> loops;
        for (const GDGCurveArray* array : {&outer, &holes})
            for (int32_t i = 0; i < array->count; ++i)
                loops.push_back(loop_corners(array->items[i], true));
        const std::vector<GDGVector> pa = loop_corners(a, false), pb = loop_corners(b, false);
        std::vector<GEOSGeometry*> lines{line(pa), line(pb)};
        for (const std::vector<GDGVector>& l : loops)
            lines.push_back(line(l));
        GEOSGeometry* all =
            GEOSGeom_createCollection_r(h_, GEOS_MULTILINESTRING, lines.data(), static_cast<unsigned>(lines.size()));
        GEOSGeometry* noded = GEOSUnaryUnion_r(h_, all);
        GEOSGeom_destroy_r(h_, all);
        if (noded == nullptr)
            return m;
        const GEOSGeometry* noded_lines[1] = {noded};
        GEOSGeometry* faces = GEOSPolygonize_r(h_, noded_lines, 1);
        GEOSGeom_destroy_r(h_, noded);
        if (faces == nullptr)
            return m;
        m.noded = true;
        std::vector<GEOSGeometry*> differing;
        for (int i = 0; i < GEOSGetNumGeometries_r(h_, faces); ++i) {
            const GEOSGeometry* f = GEOSGetGeometryN_r(h_, faces, i);
            double x = 0.0, y = 0.0;
            inside(f, x, y);
            int w = 0;
            for (const std::vector<GDGVector>& l : loops)
                w += winding_number(l, x, y);
            const int e =
                region_op_holds(op, winding_number(pa, x, y) != 0, winding_number(pb, x, y) != 0) ? 1 : 0;
            if (w == e)
                continue;
            const double s = area(f);
            m.area_error += (w - e) * s;
            m.area += std::abs(w - e) * s;
            differing.push_back(GEOSGeom_clone_r(h_, f));
        }
        GEOSGeom_destroy_r(h_, faces);
        if (differing.empty())
            return m;
        GEOSGeometry* all_faces = GEOSGeom_createCollection_r(h_, GEOS_GEOMETRYCOLLECTION, differing.data(),
                                                              static_cast<unsigned>(differing.size()));
        GEOSGeometry* pieces = GEOSUnaryUnion_r(h_, all_faces);
        GEOSGeom_destroy_r(h_, all_faces);
        for (int i = 0; pieces != nullptr && i < GEOSGetNumGeometries_r(h_, pieces); ++i) {
            const GEOSGeometry* piece = GEOSGetGeometryN_r(h_, pieces, i);
            const double w = width(piece);
            if (w <= m.width)
                continue;
            m.width = w;
            inside(piece, m.where.x, m.where.y);
        }
        if (pieces != nullptr)
            GEOSGeom_destroy_r(h_, pieces);
        return m;
    }

private:
    GEOSCoordSequence* sequence(const std::vector<GDGVector>& p) const
    {
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(h_, static_cast<unsigned>(p.size() + 1), 2);
        for (std::size_t i = 0; i <= p.size(); ++i)
            GEOSCoordSeq_setXY_r(h_, s, static_cast<unsigned>(i), p[i % p.size()].x, p[i % p.size()].y);
        return s;
    }

    // A point well inside the polygon: the middle of the largest triangle
    // of its triangulation (GEOS's point on the surface may be a corner of
    // a thin one).
    void inside(const GEOSGeometry* g, double& x, double& y) const
    {
        GEOSGeometry* triangles = GEOSConstrainedDelaunayTriangulation_r(h_, g);
        double best = -1.0;
        for (int i = 0; triangles != nullptr && i < GEOSGetNumGeometries_r(h_, triangles); ++i) {
            const GEOSGeometry* t = GEOSGetGeometryN_r(h_, triangles, i);
            const double s = area(t);
            if (s <= best)
                continue;
            const GEOSCoordSequence* c = GEOSGeom_getCoordSeq_r(h_, GEOSGetExteriorRing_r(h_, t));
            double sx = 0.0, sy = 0.0;
            for (unsigned k = 0; k < 3; ++k) {
                double px = 0.0, py = 0.0;
                GEOSCoordSeq_getXY_r(h_, c, k, &px, &py);
                sx += px;
                sy += py;
            }
            best = s;
            x = sx / 3;
            y = sy / 3;
        }
        if (triangles != nullptr)
            GEOSGeom_destroy_r(h_, triangles);
        if (best >= 0.0)
            return;
        GEOSGeometry* point = GEOSPointOnSurface_r(h_, g);
        GEOSGeomGetX_r(h_, point, &x);
        GEOSGeomGetY_r(h_, point, &y);
        GEOSGeom_destroy_r(h_, point);
    }

    GEOSGeometry* line(const std::vector<GDGVector>& p) const
    {
        return GEOSGeom_createLineString_r(h_, sequence(p));
    }

    // The diameter of the largest disc inside the polygon, to a thousandth
    // of the tolerance, or a bound below the tolerance.
    double width(const GEOSGeometry* g) const
    {
        const double tol = gdg_length_tolerance;
        // A smaller piece holds no disc of its area's: that bounds its width
        // (GEOS's circle is unreliable on pieces without width).
        const double s = area(g);
        if (s < GDG_PI * tol * tol / 4)
            return 2 * std::sqrt(s / GDG_PI);
        GEOSGeometry* radius = GEOSMaximumInscribedCircle_r(h_, g, tol / 1000);
        double r = 0.0;
        if (radius != nullptr) {
            GEOSGeomGetLength_r(h_, radius, &r);
            GEOSGeom_destroy_r(h_, radius);
        }
        return 2 * r;
    }

    GEOSContextHandle_t h_;
};
