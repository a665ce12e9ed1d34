#pragma once

// Polynomial roots, intersections of lines, circles, arcs and ellipses,
// tangents, the bisector point, the distance from a segment and the
// nearest point of an ellipse. Points written have z = 0 and a cleared
// world and spare word. Results come in a fixed order, stated per call.
// Non-finite input gives no result (count 0, flag or status cleared).

#include "v3_geo/g2d.h"

#include <cstdint>

// a x^2 + b x + c: two roots as m + w, m - w (w = sqrt(disc) / 2a).
void g2d_solve_quadratic(double a, double b, double c, int* count, double* x1, double* x2);
double g2d_cube_root(double x);
void g2d_solve_cubic(double a3, double a2, double a1, double a0, int* count, double* x1, double* x2, double* x3);
// Ferrari's method over the resolvent cubic; the last resolvent root that
// gives two real quadratics decides the roots.
void g2d_solve_quartic(double a4, double a3, double a2, double a1, double a0, int* count, double* x1, double* x2,
                       double* x3, double* x4);

// Status 255; parallel lines clear it with error 8 (the same line) or 4,
// and out is not written.
void g2d_intersect_lines(g2d_line l1, g2d_line l2, std::uint8_t* status, g2d_point* out);
// 0, 1 or 2 points; of two, q1 is the one further along p1 -> p2. With the
// precision flag the line's value at the centre is formed relative to it.
void g2d_intersect_line_circle(std::uint8_t precise, g2d_point p1, g2d_point p2, g2d_line line, g2d_point centre,
                               double radius, g2d_point* q1, g2d_point* q2, int* count);
// The arc runs counter-clockwise from a to b; only points on it are kept,
// q1 always holding a kept one.
void g2d_intersect_line_arc(std::uint8_t precise, g2d_point p1, g2d_point p2, g2d_line line, g2d_point centre,
                            g2d_point a, g2d_point b, double radius, g2d_point* q1, g2d_point* q2, int* count);
// Of two points q1 lies on the right of c1 -> c2, q2 on its left.
void g2d_intersect_circles(g2d_point c1, double r1, g2d_point c2, double r2, g2d_point* q1, g2d_point* q2,
                           int* count);
void g2d_intersect_arcs(g2d_point c1, g2d_point a1, g2d_point b1, double r1, g2d_point c2, g2d_point a2,
                        g2d_point b2, double r2, g2d_point* q1, g2d_point* q2, int* count);
// The line's a, b, c; the ellipse's centre, semi-axes g (along) and h
// (across) and the sine s and cosine k of its rotation.
void g2d_intersect_line_ellipse(g2d_line line, g2d_point centre, double g, double h, double s, double k,
                                g2d_point* q1, g2d_point* q2, int* count);
void g2d_ellipse_box(const g2d_ellipse* ellipse, g2d_box* box);
// The point at distance d from p on the bisector of the counter-clockwise
// angle from p->q to p->r.
void g2d_bisector_point(double d, g2d_point p, g2d_point q, g2d_point r, g2d_point* out);
// Tangents from (x, y), relative to the centre, to the circle of radius r:
// flag 0 inside; t1 on the right of (x, y) -> centre.
void g2d_tangents_from_point(double r, double x, double y, g2d_line* l1, g2d_line* l2, g2d_point* t1,
                             g2d_point* t2, std::uint8_t* flag);
// Distance from q to the segment a b when within the limit; flag 0 beyond.
double g2d_point_segment_distance(g2d_point a, g2d_point b, g2d_point q, double limit, std::uint8_t* flag);
struct g2d_segment_query {
    g2d_point a;
    g2d_point b;
    g2d_point q;
    double limit = 0.0;
    std::uint8_t* flag = nullptr;
};
double g2d_point_segment_distance_of(const g2d_segment_query* query);
// Only out's x and y are written.
void g2d_nearest_point_on_ellipse(g2d_point p, g2d_point centre, double e, double f, double s, double k,
                                  g2d_point* out);
