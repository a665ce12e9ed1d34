/*
 * Builds 4x4 matrices for reflection in a point, reflection in a line of the xy plane and rotation
 * about a point, each with a translation column that keeps its centre fixed.
 */
#include "d2con_values/s_mirror_matrix.h"

#include <cmath>

GDGMatrix d2con_point_reflection(const GDGVector& m)
{
    return GDGMatrixSet(-1.0, 0.0, 0.0, 2.0 * m.x, 0.0, -1.0, 0.0, 2.0 * m.y, 0.0, 0.0, -1.0, 2.0 * m.z, 0.0, 0.0,
                        0.0, 1.0);
}

// u must be a unit vector. With s = (0, 3) and u = (1, 0), y goes to 6 - y.
GDGMatrix d2con_line_reflection(const GDGVector& s, const GDGVector& u)
{
    const double xx = 2.0 * u.x * u.x - 1.0;
    const double xy = 2.0 * u.x * u.y;
    const double yy = 2.0 * u.y * u.y - 1.0;
    return GDGMatrixSet(xx, xy, 0.0, s.x - (xx * s.x + xy * s.y), xy, yy, 0.0, s.y - (xy * s.x + yy * s.y), 0.0, 0.0,
                        1.0, 0.0, 0.0, 0.0, 0.0, 1.0);
}

GDGMatrix d2con_rotation_about(const GDGVector& c, double angle)
{
    const double co = std::cos(angle);
    const double si = std::sin(angle);
    return GDGMatrixSet(co, -si, 0.0, c.x - (co * c.x - si * c.y), si, co, 0.0, c.y - (si * c.x + co * c.y), 0.0,
                        0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0);
}
