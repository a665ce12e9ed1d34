#pragma once

// Spatial frames: an origin and three orthonormal axes from three points,
// with the 4 x 4 matrices between the frame and its parent. Row-vector
// convention: p' = (x, y, z, 1) M, the first three rows the images of the
// axes, the fourth the translation.

#include "v3_geo/g2d.h"

// x axis towards p1, y axis towards p2 perpendicular to it, z = x cross y.
// `forward` maps frame coordinates into the parent's, `inverse` back. The
// caller checks that p0, p1 and p2 span a plane.
void trform_frame_from_points(g2d_point p0, g2d_point p1, g2d_point p2, double inverse[16], double forward[16]);
// Divides x, y and z by the vector's length; answers the vector.
g2d_point* vector3_normalize(g2d_point* v);
// out = a - b in x, y and z.
void vector3_difference(g2d_point* out, g2d_point a, g2d_point b);
