#pragma once

// Intersections of a NURBS with lines, circles, ellipses and other NURBS:
// the classified list of the object table (exact, from span polynomials),
// the point lists with parameters on the NURBS, and the quick point lists of
// a polyline approximation.

#include "gdglib/gdg_intersections.h"
#include "gdglib/gdg_object.h"
#include "gdglib/gdg_point_param_list.h"
#include "gdglib/gdg_polynomial.h"
#include "gdglib/nurbs/gdg_nurbs.h"

// ---- Building blocks ---------------------------------------------------------------------
// The power-basis numerator of one coordinate (0 x, 1 y, 2 z, 3 the weight)
// of a one-span Bezier curve in its local parameter u in [0, 1]. The first
// argument is not used.
GDGPolynomial GDGNurbsSpanPolynomial(const GDGNurbs& curve, const GDGNurbs& span, int coordinate);
// False when the bounding spheres of the curve and the object are apart.
bool GDGNurbsMayIntersect(const GDGNurbs& curve, const GDGObject& object);
// 0 when equal within the length tolerance, 1 when value is greater, -1 when smaller.
int GDGParameterCompare(double value, double entry);

// ---- The classified intersection list --------------------------------------------------------
// Kinds 6 crossing, 7 a crossing next to a touching point whose curve piece
// stays in their band, 9 touching point or corner; `coincident` when the
// curve lies on the object's carrier.
bool GDGNurbsIntersectLine(const GDGNurbs& curve, const GDGObject& line, GDGIntersections& list);
bool GDGNurbsIntersectConic(const GDGNurbs& curve, const GDGObject& conic, GDGIntersections& list);
// By the object's type; a NURBS or a zero-length object gives false.
bool GDGNurbsIntersect(const GDGNurbs& curve, const GDGObject& object, GDGIntersections& list);

// ---- Point lists with parameters on the curve -------------------------------------------------
// Every function appends to `out`; a crossing found twice (at a knot, at the
// seam, a touching point) is listed once.
using GDGParameterPointList = GDGPointParamList;
bool gdg_parameter_point_on_object(const GDGParameterPointList& list, int32_t i, const GDGObject& object);

bool GDGNurbsObjectPoints(const GDGNurbs& curve, const GDGObject& object, GDGParameterPointList& out);
bool GDGNurbsObjectPointsBounded(const GDGNurbs& curve, const GDGObject& object, GDGParameterPointList& out);
bool GDGNurbsLinePoints(const GDGNurbs& curve, const GDGObject& line, GDGParameterPointList& out);
bool GDGNurbsConicPoints(const GDGNurbs& curve, const GDGObject& conic, GDGParameterPointList& out);
bool GDGNurbsNurbsPoints(const GDGNurbs& curve, const GDGObject& other, GDGParameterPointList& out);
bool GDGNurbsLinePointsBounded(const GDGNurbs& curve, const GDGObject& line, GDGParameterPointList& out);
bool GDGNurbsConicPointsBounded(const GDGNurbs& curve, const GDGObject& conic, GDGParameterPointList& out);

// ---- Points of a polyline approximation ---------------------------------------------------------
bool GDGNurbsObjectPointsApprox(const GDGNurbs& curve, const GDGObject& object, GDGVectorList& out);
bool GDGNurbsObjectPointsApproxBounded(const GDGNurbs& curve, const GDGObject& object, GDGVectorList& out);
bool GDGNurbsLinePointsApprox(const GDGNurbs& curve, const GDGObject& line, GDGVectorList& out);
bool GDGNurbsConicPointsApprox(const GDGNurbs& curve, const GDGObject& conic, GDGVectorList& out);
bool GDGNurbsNurbsPointsApprox(const GDGNurbs& curve, const GDGObject& other, GDGVectorList& out);
bool GDGNurbsLinePointsApproxBounded(const GDGNurbs& curve, const GDGObject& line, GDGVectorList& out);
bool GDGNurbsConicPointsApproxBounded(const GDGNurbs& curve, const GDGObject& conic, GDGVectorList& out);
