/*
 * Converts between world coordinates and window pixels, and builds, moves, scales and turns the
 * view. Matrix `m` maps world to pixels and `n` maps back. In both, the upper 3x3 block holds the
 * rotation, the last column the shift in pixels, and element [3][3] the scale. Every change must
 * reach both matrices, or picking and drawing would disagree. Pixel y counts down from the top,
 * while the matrices count up from the bottom, so `height` enters both conversions.
 */
#include "basic_display/vp_transform.h"

#include <cmath>
#include <cstring>

namespace {
constexpr double same_eps = 1e-10;
constexpr double tiny = 1e-16;

Basic_vec3 minus(const Basic_vec3& a, const Basic_vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Basic_vec3 cross(const Basic_vec3& a, const Basic_vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(const Basic_vec3& a)
{
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}
bool same(const Basic_vec3& a, const Basic_vec3& b)
{
    return std::fabs(a.x - b.x) < same_eps && std::fabs(a.y - b.y) < same_eps && std::fabs(a.z - b.z) < same_eps;
}
// A vector too short to have a direction becomes the zero vector.
Basic_vec3 unit(const Basic_vec3& a)
{
    const double l = length(a);
    return l <= tiny ? Basic_vec3{} : Basic_vec3{a.x / l, a.y / l, a.z / l};
}
void identity(double t[4][4])
{
    std::memset(t, 0, sizeof(double) * 16);
    for (int i = 0; i < 4; ++i)
        t[i][i] = 1;
}
// Copies the rotation block only, so shift and scale in `to` survive.
void transpose_block(const double from[4][4], double to[4][4])
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            to[i][j] = from[j][i];
}
}  // namespace

Basic_view_transform::Basic_view_transform()
{
    identity(m);
    identity(n);
}

// Rotates, scales, shifts, then flips y. With a fresh transform and height 400, world (10, 20)
// becomes pixel (10, 380).
void Basic_view_transform::world_to_pixel(double x, double y, double z, double* px, double* py) const
{
    *px = m[3][3] * (m[0][0] * x + m[0][1] * y + m[0][2] * z) + m[0][3];
    *py = height - (m[3][3] * (m[1][0] * x + m[1][1] * y + m[1][2] * z) + m[1][3]);
}

void Basic_view_transform::pixel_to_world(double px, double py, bool three_d, Basic_vec3* world,
                                          Basic_vec3* direction) const
{
    // Undoes world_to_pixel in reverse order: shift, rotation, scale. The result lies in the plane
    // of view depth 0, as a pixel has no depth.
    const double qx = px + n[0][3];
    const double qy = (height - py) + n[1][3];
    world->x = n[3][3] * (n[0][0] * qx + n[0][1] * qy);
    world->y = n[3][3] * (n[1][0] * qx + n[1][1] * qy);
    world->z = three_d ? n[3][3] * (n[2][0] * qx + n[2][1] * qy) : 0;
    if (!three_d) {
        *direction = {0, 0, 1};
        return;
    }
    // The viewing axis in world coordinates. If it is too short, `direction` keeps the caller's
    // value, so callers should preset it.
    const Basic_vec3 d{n[0][2], n[1][2], n[2][2]};
    const double l = length(d);
    if (l >= same_eps)
        *direction = {d.x / l, d.y / l, d.z / l};
}

void Basic_view_transform::pan(double dx, double dy)
{
    // The shift is added after scaling, so `dx` and `dy` are pixels at any zoom; positive `dy`
    // moves the picture up.
    m[0][3] += dx;
    m[1][3] += dy;
    n[0][3] -= dx;
    n[1][3] -= dy;
}

bool Basic_view_transform::zoom(double factor)
{
    // A factor near 0 is refused because `n` divides by it. The factor multiplies the current
    // scale, and the world origin keeps its pixel.
    if (std::fabs(factor) <= tiny)
        return false;
    m[3][3] *= factor;
    n[3][3] /= factor;
    return true;
}

Basic_view_transform::Points_result Basic_view_transform::set_from_points(const Basic_vec3& normal,
                                                                          const Basic_vec3& origin,
                                                                          const Basic_vec3& on_y,
                                                                          const Basic_vec3& on_x)
{
    const Basic_vec3 x = minus(on_x, origin);
    const Basic_vec3 y = minus(on_y, origin);
    const Basic_vec3 z = cross(x, y);
    // Points on one line span no plane. This and the next test return before anything is changed,
    // so the old view stays.
    if (same(z, Basic_vec3{}))
        return Points_result::use_default;
    const double lz = length(z);
    // `normal` must have length 1 and point to the side given by x cross y; exchanging `on_x` and
    // `on_y` turns it round.
    if (!same(Basic_vec3{z.x / lz, z.y / lz, z.z / lz}, normal))
        return Points_result::use_default;
    const Basic_vec3 axes[3] = {unit(x), unit(y), unit(z)};
    identity(m);
    identity(n);
    for (int i = 0; i < 3; ++i) {
        m[i][0] = axes[i].x;
        m[i][1] = axes[i].y;
        m[i][2] = axes[i].z;
    }
    // The transpose is the inverse only for perpendicular unit rows, so the edges to `on_x` and
    // `on_y` should be at right angles.
    transpose_block(m, n);
    const double ly = length(y), lx = length(x);
    Points_result result = Points_result::set;
    // The smaller factor fits both edges: a 100 by 100 square in a 500 by 400 window gets min(4,
    // 5) = 4. A window side of 0 gives factor 0, which zoom refuses, so the scale stays 1.
    if (ly >= tiny && lx >= tiny)
        zoom(std::fmin(height / ly, width / lx));
    else if (lx >= tiny)
        zoom(width / lx);
    else if (ly >= tiny)
        zoom(height / ly);
    else
        result = Points_result::no_zoom;
    // The origin point goes to the lower-left corner.
    double px = 0, py = 0;
    world_to_pixel(origin.x, origin.y, origin.z, &px, &py);
    // With that zoom, origin (-10, -10) first lands on pixel (-40, 440); panning by (40, 40)
    // brings it to (0, 400).
    pan(-px, py - height);
    return result;
}

void Basic_view_transform::rotate(double about_x, double about_y, double about_z)
{
    const double angles[3] = {about_x, about_y, about_z};
    for (int axis = 0; axis < 3; ++axis) {
        const double a = angles[axis];
        if (std::fabs(a) <= tiny)
            continue;
        const double c = std::cos(a), s = std::sin(a);
        double q[3][3];
        if (axis == 0) {
            const double r[3][3] = {{1, 0, 0}, {0, c, -s}, {0, s, c}};
            std::memcpy(q, r, sizeof q);
        } else if (axis == 1) {
            const double r[3][3] = {{c, 0, s}, {0, 1, 0}, {-s, 0, c}};
            std::memcpy(q, r, sizeof q);
        } else {
            const double r[3][3] = {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
            std::memcpy(q, r, sizeof q);
        }
        double product[3][3] = {};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k)
                    product[i][j] += m[i][k] * q[k][j];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m[i][j] = product[i][j];
    }
    // Shift and scale are unaffected by a rotation, so only the block of `n` is renewed.
    transpose_block(m, n);
}

void basic_default_view_2d(Basic_view_transform& t)
{
    t.set_from_points({0, 0, 1}, {-10, -10, 0}, {-10, 90, 0}, {90, -10, 0});
}

void basic_default_view_3d(Basic_view_transform& t)
{
    // Shows -100 to 100 on both axes from the lower left corner. In a 500 by 400 window the scale
    // is 2 and the world origin lands on pixel (200, 200), with the spare width on the right.
    t.set_from_points({0, 0, 1}, {-100, -100, 0}, {-100, 100, 0}, {100, -100, 0});
}
