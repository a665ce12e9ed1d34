#pragma once

// The V3 2D geometry kernel: its records, its tolerance and its elementary
// functions. The functions are pure: they read their arguments and write
// only the results they are given.

#include <cstdint>

struct world_record;

// Coordinates closer than this are equal; a length below it is zero.
inline constexpr double G2D_EPS = 1e-10;
inline constexpr double G2D_PI = 3.141592653589793;
inline constexpr double G2D_HALF_PI = 1.5707963267948966;
inline constexpr double G2D_TWO_PI = 6.283185307179586;

// A status or ok byte: 255 while all is well, cleared by a failure.
inline constexpr std::uint8_t G2D_OK = 255;

// A point or vector. The 2D functions read x and y only and write z = 0.
// `world` (the world the point is given in) and `spare` are fields of
// their own: a function that writes a point clears them where it says so
// and never writes past them.
struct g2d_point {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    const world_record* world = nullptr;
    std::uint32_t spare = 0;
};

// A vector of space: all three components are read and written.
struct vector3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The normal form of the line through p1 and p2: (a, b) the unit normal,
// the direction p1 -> p2 turned left; a x + b y + c is the signed distance
// of (x, y), positive on the left; length the distance p1 p2.
struct g2d_line {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double length = 0.0;
};

struct g2d_circle {
    g2d_point centre;
    double radius = 0.0;
};

// An arc runs counter-clockwise from `start` over `sweep`, both radians,
// the sweep in [0, 2 pi).
struct g2d_arc {
    g2d_point centre;
    double radius = 0.0;
    double start = 0.0;
    double sweep = 0.0;
};

// The value of an ellipse element: centre + a cos t (cos, sin) +
// b sin t (-sin, cos), with (cos, sin) the main axis; an elliptic arc runs
// counter-clockwise from `start` to `end`.
struct g2d_ellipse {
    g2d_point centre;
    float a = 0.0F;
    float b = 0.0F;
    float axis_angle = 0.0F;
    float axis_sin = 0.0F;
    float axis_cos = 1.0F;
    std::uint16_t style = 0;
    std::uint16_t thickness = 0;
    const world_record* world = nullptr;
    std::uint8_t is_arc = 0;
    g2d_point start;
    g2d_point end;
};

// A box as x max, x min, y max, y min.
struct g2d_box {
    double x_max = 0.0;
    double x_min = 0.0;
    double y_max = 0.0;
    double y_min = 0.0;
};

// A point with z = 0 and cleared world and spare word.
inline g2d_point g2d_make_point(double x, double y)
{
    g2d_point p;
    p.x = x;
    p.y = y;
    return p;
}

// Writes x and y, z = 0, and clears the world and the spare word: the
// point's own fields, nothing past them.
inline void g2d_set_point(g2d_point* out, double x, double y)
{
    out->x = x;
    out->y = y;
    out->z = 0.0;
    out->world = nullptr;
    out->spare = 0;
}

// Exact on a common horizontal or vertical; a difference below G2D_EPS in
// one coordinate is ignored.
double g2d_distance(g2d_point p, g2d_point q);
double g2d_distance_int(int x1, int y1, int x2, int y2);
// Unsigned distance of (px, py) from the infinite line through p1 and p2.
double g2d_point_line_distance(double px, double py, g2d_point p1, g2d_point p2);
// Two points closer than G2D_EPS leave a, b, c unnormalised and a length of
// about 0, which callers recognise.
void g2d_line_from_points(g2d_point p1, g2d_point p2, g2d_line* out);
// In [0, 2 pi); the null vector has angle 0.
double g2d_angle_of_vector(double dx, double dy);
double g2d_line_angle(double a, double b);
// Start angle of p1 - c and the counter-clockwise sweep to p2 - c; equal
// angles give a sweep of 0.
void g2d_arc_angles(g2d_point c, g2d_point p1, g2d_point p2, double* start, double* sweep);
// The same direction in [0, 2 pi), for any finite angle. A NaN or infinite
// angle is an error: it clears *ok (when given), reports, and gives 0.
double g2d_normalize_angle(double angle, std::uint8_t* ok = nullptr);
// On a tie the second argument.
double g2d_min(double a, double b);
double g2d_max(double a, double b);
