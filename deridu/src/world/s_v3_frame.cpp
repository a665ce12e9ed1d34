// Spatial frames from three points.

#include "v3_world/v3_frame.h"

#include "v3_base/v3_versions.h"

#include <cmath>

namespace {

// Builds an orthonormal frame by making the second direction perpendicular to the first and taking
// their cross product as the third. The axes become the rows of `forward`, and `inverse` is
// derived from it without a general matrix inversion.
const V3_source_version version("s_v3_frame", __DATE__, __TIME__);

}  // namespace

// The length must not be zero, as it is the divisor.
g2d_point* vector3_normalize(g2d_point* v)
{
    const double length = std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
    v->x /= length;
    v->y /= length;
    v->z /= length;
    return v;
}

void vector3_difference(g2d_point* out, g2d_point a, g2d_point b)
{
    out->x = a.x - b.x;
    out->y = a.y - b.y;
    out->z = a.z - b.z;
}

void trform_frame_from_points(g2d_point p0, g2d_point p1, g2d_point p2, double inverse[16], double forward[16])
{
    g2d_point u;
    vector3_difference(&u, p1, p0);
    vector3_normalize(&u);
    g2d_point w;
    vector3_difference(&w, p2, p0);
    // The part of w along u; with u = (1, 0, 0) and w = (3, 4, 0), b is 3 and v becomes (0, 4, 0).
    const double b = u.x * w.x + u.y * w.y + u.z * w.z;
    g2d_point v;
    v.x = w.x - b * u.x;
    v.y = w.y - b * u.y;
    v.z = w.z - b * u.z;
    vector3_normalize(&v);
    const double n[3] = {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    const double rows[3][3] = {{u.x, u.y, u.z}, {v.x, v.y, v.z}, {n[0], n[1], n[2]}};
    const double origin[3] = {p0.x, p0.y, p0.z};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            forward[r * 4 + c] = rows[r][c];
            // For orthonormal axes the transpose is the inverse rotation.
            inverse[r * 4 + c] = rows[c][r];
        }
        forward[r * 4 + 3] = 0.0;
        inverse[r * 4 + 3] = 0.0;
        forward[12 + r] = origin[r];
    }
    forward[15] = 1.0;
    for (int j = 0; j < 3; ++j) {
        // The origin turned into the frame and negated, so that p0 maps to (0, 0, 0).
        inverse[12 + j] = -(origin[0] * inverse[j] + origin[1] * inverse[4 + j] + origin[2] * inverse[8 + j]);
    }
    inverse[15] = 1.0;
}
