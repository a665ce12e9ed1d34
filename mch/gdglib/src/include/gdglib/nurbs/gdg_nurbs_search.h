#pragma once

// Searches along a NURBS (feet, tangents, directions, common normals), the
// carrier comparison and the common tangents with a circle or ellipse. They
// share one process-wide search state: not re-entrant, and a search
// function must not start another search.

#include "gdglib/gdg_lists.h"
#include "gdglib/gdg_object.h"
#include "gdglib/nurbs/gdg_nurbs.h"

#include <functional>

// Search functions of the current curve, each in [-1, 1] and zero where the
// searched property holds.
double gdg_nurbs_foot_condition(double t);
double gdg_nurbs_tangent_condition(double t);
double gdg_nurbs_direction_condition(double t);
double gdg_nurbs_common_normal_condition(double t);
double gdg_nurbs_circle_tangent_condition(double t);
double gdg_nurbs_ellipse_tangent_condition(double t);

void gdg_nurbs_foot_parameters_in_plane(const GDGNurbs& curve, const GDGVector& q, GDGRealArray& out);
// The parameter of the nearest foot point, else of the nearer end.
double gdg_nurbs_parameter_of(const GDGNurbs& curve, const GDGVector& p);
void gdg_nurbs_common_normals_with_ellipse(const GDGNurbs& curve, const GDGObject& ellipse, GDGRealArray& out);
// The same searches over the spans that `wanted` accepts (by index), for a
// caller that has ruled the others out.
void gdg_nurbs_common_normals_with_ellipse(const GDGNurbs& curve, const GDGObject& ellipse, GDGRealArray& out,
                                           const std::function<bool(int32_t)>& wanted);
void gdg_nurbs_direction_parameters_in(const GDGNurbs& curve, const GDGVector& d, GDGRealArray& out,
                                       const std::function<bool(int32_t)>& wanted);

// The NURBS lies on the unbounded carrier of the object.
bool gdg_nurbs_same_carrier(const GDGNurbs& curve, const GDGObject& object);
// Lines touching both the curve and a circle or ellipse, each from its
// touching point on the object to the one on the curve; `side` picks one of
// the two tangents from a curve point.
bool gdg_nurbs_common_tangents(const GDGNurbs& curve, const GDGObject& object, GDGLineArray& lines, int side);
