#pragma once

// The area and the centroid of a contour or a plane as an area, as its
// section curves give them (GDGRegionAreaAndCentroid of the curves, to the
// bit). A constructed plane's are read at the first read straight from its
// element records, each element's object taken as its curve would hold it
// and read in the direction the curve would run, with no curve built; they
// are kept with the record until it is written. The curves themselves are
// built only by the reads that need them.

#include "gdglib/gdg_section.h"

#include <cstdint>

class Zor_object;

// The count of arrays the shape's section curves as an area have (0: none,
// as for an open contour; the area is then left as it is).
uint32_t d2con_area_centroid(Zor_object* shape, GDGRegionAreaCentroid& out);
