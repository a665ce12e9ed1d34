#pragma once

// A polygon of the region benchmarks' corners as a GEOS geometry.

#include "region_polygons.h"

#include <geos_c.h>

#include <vector>

inline GEOSGeometry* geos_polygon(GEOSContextHandle_t h, const std::vector<PolygonCorner>& p)
{
    GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, static_cast<unsigned>(p.size() + 1), 2);
    for (std::size_t i = 0; i <= p.size(); ++i)
        GEOSCoordSeq_setXY_r(h, s, static_cast<unsigned>(i), p[i % p.size()].x, p[i % p.size()].y);
    return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, s), nullptr, 0);
}
