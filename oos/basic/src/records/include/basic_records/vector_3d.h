#pragma once

// Vectors, points, lines and planes in space, passed by value: what the
// viewports and views use to set and check their view (a direction and
// three corner points). A line is a point and a direction, a plane a point
// and a normal; neither need be a unit vector unless an operation says so.
//
// Tolerances: components and dot products are compared with 1e-10 or
// 1e-16 (bounds excluded), directions with an angular tolerance of
// sin(1e-5). A distance that does not exist is 1e300. No operation divides
// by a length or determinant that its tests did not keep away from zero.

struct vector_3d {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline constexpr double vector_3d_eps10 = 1e-10;
inline constexpr double vector_3d_eps16 = 1e-16;
inline constexpr double vector_3d_angular_tolerance = 9.999999999833334e-06;
inline constexpr double vector_3d_far = 1e300;

vector_3d vector_3d_make(double x, double y, double z);
vector_3d vector_3d_add(vector_3d a, vector_3d b);
vector_3d vector_3d_subtract(vector_3d a, vector_3d b);
vector_3d vector_3d_negate(vector_3d a);
vector_3d vector_3d_scale(vector_3d a, double s);
double vector_3d_dot(vector_3d a, vector_3d b);
vector_3d vector_3d_cross(vector_3d a, vector_3d b);
// Every component of b - a within 1e-10.
bool vector_3d_equal(vector_3d a, vector_3d b);
// 0 for a vector equal to the null vector.
double vector_3d_length(vector_3d a);
// The null vector when the length is not beyond 1e-16.
vector_3d vector_3d_normalize(vector_3d a);
// Parallel or antiparallel; a null vector is parallel to nothing.
bool vector_3d_parallel(vector_3d u, vector_3d v);
bool vector_3d_point_in_plane(vector_3d p, vector_3d q, vector_3d n);
bool vector_3d_line_in_plane(vector_3d p, vector_3d d, vector_3d q, vector_3d n);
bool vector_3d_point_on_line(vector_3d p, vector_3d q, vector_3d d);
double vector_3d_point_line_distance(vector_3d p, vector_3d q, vector_3d d);
// The foot of the perpendicular from p to the line through q and r; q when
// p is q or when q and r are one point (there is no line).
vector_3d vector_3d_project_point_on_line(vector_3d p, vector_3d q, vector_3d r);
vector_3d vector_3d_perpendicular_to_line(vector_3d p, vector_3d q, vector_3d r);
// False with the null vector when the line runs along the plane.
bool vector_3d_intersect_line_plane(vector_3d p, vector_3d d, vector_3d q, vector_3d n, vector_3d* out);
// False, out untouched, for parallel lines, for a null first direction
// and when the two coordinates that solve the crossing give no
// determinant (a null second direction).
bool vector_3d_intersect_lines(vector_3d p1, vector_3d d1, vector_3d p2, vector_3d d2, vector_3d* out);
bool vector_3d_intersect_planes(vector_3d p1, vector_3d k1, vector_3d p2, vector_3d k2, vector_3d* point,
                                vector_3d* direction);
double vector_3d_line_line_distance(vector_3d p1, vector_3d d1, vector_3d p2, vector_3d d2);
double vector_3d_signed_line_distance(vector_3d p1, vector_3d d1, vector_3d p2, vector_3d d2);
double vector_3d_segment_line_distance(vector_3d a, vector_3d b, vector_3d d1, vector_3d p2, vector_3d d2);

// The source stamp of the operations.
void vector_3d_register();
