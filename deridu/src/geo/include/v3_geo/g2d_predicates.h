#pragma once

// Comparisons with tolerance and the side, order and containment tests of
// the drawing plane. True and false are the bytes 1 and 0 unless said
// otherwise. Three tolerance families, fixed per function: 1e-10 for equal
// values, 1e-5 for points out of intersections, and tolerances relative to
// a segment's extent or a coordinate's magnitude for order tests. A NaN
// makes every test that needs a comparison to hold come out false.

#include "v3_geo/g2d.h"

#include <cstdint>

struct v3_element;

bool g2d_equal(double u, double v);
// u and w are not compared directly.
bool g2d_equal3(double u, double v, double w);
bool g2d_points_equal(g2d_point p, g2d_point q);
bool g2d_points_near(g2d_point p, g2d_point q);
// Dot and cross product of the vectors p0->p1 and p2->p3.
double g2d_dot(const g2d_point* p0, const g2d_point* p1, const g2d_point* p2, const g2d_point* p3);
double g2d_cross(const g2d_point* p0, const g2d_point* p1, const g2d_point* p2, const g2d_point* p3);
// p2 on the left of p0->p1 or on the line.
bool g2d_left_turn(g2d_point p0, g2d_point p1, g2d_point p2);
// On the left of the line's direction or on it.
bool g2d_line_side(double x, double y, g2d_line line);
// q on the right of p0->p1 or exactly on it; no tolerance.
bool g2d_point_right_of_line(g2d_point p0, g2d_point p1, g2d_point q);
double g2d_line_value_abs(double x, double y, g2d_line line);
// 255 when both points lie within 1e-5 of the line, else 0.
std::uint8_t g2d_points_on_line(g2d_point p, g2d_point q, g2d_line line);
// q within the extent of p0 p1 along its dominant axis, with 1e-5 (loose:
// 1e-4) of that extent as margin; q's other coordinate is not looked at.
bool g2d_between(g2d_point q, g2d_point p0, g2d_point p1);
bool g2d_between_loose(g2d_point q, g2d_point p0, g2d_point p1);
bool g2d_strictly_between(g2d_point q, g2d_point p0, g2d_point p1);
// The path p0 -> q -> p1: 255 a left turn or straight, 1 a right turn with
// q near p0 or p1 (1e-5, loose 1e-4, of the larger extent), 0 a clear
// right turn.
std::uint8_t g2d_turn_class(g2d_point q, g2d_point p0, g2d_point p1);
std::uint8_t g2d_turn_class_loose(g2d_point q, g2d_point p0, g2d_point p1);
bool g2d_right_turn(g2d_point q, g2d_point p0, g2d_point p1);
// p in the sector counter-clockwise from the ray a->b to the ray a->c,
// boundaries included; b and c the same way: the full turn.
bool g2d_in_sector(g2d_point p, g2d_point a, g2d_point b, g2d_point c);
bool g2d_point_in_box(g2d_point p, double xmin, double xmax, double ymin, double ymax);
// a x + b = 0: ok 0 and x untouched when |a| < 1e-10.
void g2d_solve_linear(double a, double b, int* ok, double* x);
double g2d_square(double v);

// Both coordinates strictly within 1e-5.
bool g2d_points_coincide(g2d_point p, g2d_point q);
// Truncated 2 angle / pi, remainder 4 with the dividend's sign. NaN, an
// infinite angle and angles past the 32-bit range give 0.
std::int16_t g2d_angle_quadrant(double angle);
// Not hidden, and not on an inactive layer.
bool g2d_element_visible(const v3_element* element);
// 0 vertical, 1 horizontal, 2 oblique; two points within 1e-10 clear *ok
// (never set here) and the class has no meaning.
std::int16_t g2d_line_extent_kind(g2d_point p1, g2d_point p2, std::uint8_t* ok);
