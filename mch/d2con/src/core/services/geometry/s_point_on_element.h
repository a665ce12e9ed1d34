#pragma once

// Points placed on circles, ellipses, splines and contours at a length, a
// proportion or an angle, or at a length from the foot of a point; the
// geometry of lines, circles, ellipses, splines and contours measured as
// the point actions do.

#include "runtime/zor_types.h"

#include "gdglib/gdg_vector.h"

class Zor_object;
class g2d_drawable;
struct GDGArc;
struct GDGElliptic;
struct GDGLine;
struct GDGObject;

// The library object over a copy of a line, circle or ellipse object's
// geometry (kept in the copies given); false for other kinds.
bool d2con_element_library_object(Zor_object* element, GDGLine& line, GDGArc& arc, GDGElliptic& ellipse,
                                  GDGObject& object);

// The record of a circle, ellipse, spline or contour object; none for
// other kinds.
g2d_drawable* d2con_curve_drawable(Zor_object* object);

// The point on the element (a line, circle, ellipse, spline or contour) at
// the length, proportion or angle object `by`, a contour along the curve
// of all its parts; `absolute` measures a full circle from its world's x
// axis and turns an element that counts as reversed. An angle on a line,
// spline or contour gives message 40; ok false when
// the element or value does not evaluate or is of another kind.
// d2con_last_curve_length is the length up to the point.
void d2con_point_on_element(bool absolute, Zor_object* element, Zor_object* by, GDGVector& out, zor_boolean& ok);

// The foot of the perpendicular from p on a circle, ellipse, spline or
// contour (for a spline or contour its nearest point); false, after the
// library's line on standard output, when there is none (a circle seen
// from its centre), and for a contour without elements.
bool d2con_perpendicular_foot(Zor_object* element, const GDGVector& p, GDGVector& foot);
