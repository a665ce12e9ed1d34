#pragma once

// Points constructed from points and lines. Every g2d_point written here
// has z = 0 and its world and spare word cleared, also when the function
// reports that it did not compute the point and leaves x and y as they were.

#include "v3_geo/g2d.h"

#include <cstdint>

// (p1 - p0) x (p3 - p2) in space; returns out.
vector3* g2d_cross3(vector3 p0, vector3 p1, vector3 p2, vector3 p3, vector3* out);
// The point at distance r from c on the ray through q, d being the distance
// of q from c (not tested for 0).
void g2d_point_towards(const g2d_point* c, const g2d_point* q, double r, double d, g2d_point* out);
// The vector from the foot of the perpendicular from p on the line a b to p;
// a line within 1e-10 of vertical (tested first) or horizontal is exact.
void g2d_perpendicular_offset(g2d_point p, g2d_point a, g2d_point b, g2d_point* out);
void g2d_foot_of_perpendicular(g2d_point p, g2d_point a, g2d_point b, g2d_point* out);
void g2d_mirror_point(g2d_point p, g2d_point a, g2d_point b, g2d_point* out);
// Lines through (x0, y0) (x1, y1) and (x2, y2) (x3, y3); ok 0 and x, y
// untouched when the unnormalised determinant is below 1e-6.
void g2d_intersect_lines_4p(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
                            std::uint8_t* ok, g2d_point* out);
// p plus (dx, dy) turned by the angle of sine s and cosine c.
void g2d_rotate_offset(g2d_point p, double dx, double dy, double s, double c, g2d_point* out);
// ok 0 and x, y untouched for three points on one line or two equal ones.
void g2d_circumcentre(g2d_point p1, g2d_point p2, g2d_point p3, g2d_point* out, std::uint8_t* ok);
