#pragma once

// The arc record's construction from a centre, a start direction and a
// normal (GDGArcSet) and the angle about a normal (GDGVectorAngleAround),
// inline for the loops that make an arc a corner: the same operations in
// the same order give the same bits, without the two calls and with the
// record set where it lies.

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_records.h"
#include "gdglib/gdg_tolerance.h"
#include "gdglib/gdg_vector.h"

#include <cmath>

// Angle from v to u counter-clockwise about n, in [0, 2 pi).
inline double gdg_angle_around(const GDGVector& v, const GDGVector& u, const GDGVector& n)
{
    const GDGVector w = GDGVectorCross(n, v);
    double a = std::atan2(GDGVectorDot(u, w), GDGVectorDot(u, v));
    if (a < 0)
        a += GDG_2PI;
    if (a >= GDG_2PI)
        a = 0.0;
    return a;
}

// The plane's normal of an arc or ellipse record: (0, 0, +-1) is its own
// normalization to the bit (its length is 1, each part divided by 1), kept
// without the root and divisions.
inline GDGVector gdg_arc_normal(const GDGVector& z)
{
    if (z.x == 0.0 && z.y == 0.0 && (z.z == 1.0 || z.z == -1.0))
        return z;
    return GDGVectorNormalize(z);
}

// The centre and frame of an arc or ellipse record as GDGArcSet and
// GDGEllipticSet set them.
template <typename R>
inline void gdg_conic_frame_set(R& r, const GDGVector& center, const GDGVector& x_axis, const GDGVector& z_axis)
{
    r.center = center;
    r.frame[0] = GDGVectorNormalize(x_axis);
    r.frame[2] = gdg_arc_normal(z_axis);
    r.frame[1] = GDGVectorNormalize(GDGVectorCross(r.frame[2], r.frame[0]));
}

// Sets every field of the record as GDGArcSet makes them.
inline void gdg_arc_set(GDGArc& a, const GDGVector& center, const GDGVector& x_axis, const GDGVector& z_axis,
                        double radius, double start_angle, double arc_angle)
{
    gdg_conic_frame_set(a, center, x_axis, z_axis);
    a.radius = radius;
    a.start_angle = start_angle;
    a.arc_angle = arc_angle;
    a.update_orientation();
}
