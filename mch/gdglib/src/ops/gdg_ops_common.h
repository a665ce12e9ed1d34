#pragma once

// Small pieces shared by the line, arc and ellipse entries.

#include "gdglib/gdg_object.h"

// +1, -1 or 0 by the sign of an arc angle.
inline double gdg_sigma(double arc_angle) { return arc_angle > 0 ? 1.0 : (arc_angle < 0 ? -1.0 : 0.0); }
// The direction in which the parameter runs: a zero sweep runs forward, as
// the point at a parameter does. Mapping a point back with gdg_sigma would
// give every point of the carrier the parameter 0 of a zero-sweep object.
inline double gdg_direction(double arc_angle) { return arc_angle < 0 ? -1.0 : 1.0; }

// Clears `valid` when an edit left the object without length.
inline void gdg_check_degenerate(GDGObject* object)
{
    if (gdg_is_equal(object->length, 0.0))
        object->valid = false;
}

// The reflection of a point / a direction at the line of a line object.
GDGVector gdg_mirror_point(const GDGObject* mirror, const GDGVector& p);
GDGVector gdg_mirror_direction(const GDGObject* mirror, const GDGVector& v);

// The rotation by `angle` about the axis line through the reference point q:
// the linear part as a matrix and the foot f of q on the axis.
GDGMatrix gdg_axis_rotation(const GDGObject* axis, const GDGVector& q, double angle, GDGVector& f);

// A borrowed object over `record`, made the circle of the radius and angles
// about the world origin in the world frame: the canonical circle into which
// arcs and ellipses are mapped from their own plane.
GDGObject gdg_canonical_circle(GDGArc& record, double radius, double start_angle, double arc_angle);
