#pragma once

// The pieces of a V3 spline: knot vectors, the extended control points of
// a closed spline, the step from span to span, the divided-difference
// table of a span and its evaluation. The spline element drives them: it
// keeps the table's diagonal T[0][0] .. T[d][d] of each span (the span's
// polynomial in Newton form over the knots) and evaluates it.

#include "v3_geo/g2d.h"

// Degrees 1 to 4; the spline element refuses others.
inline constexpr int bspline_max_degree = 4;

// Rows and columns 0 to d are used: T[r][0] a control point, T[r][c] its
// c-th divided difference. All three coordinates take part.
struct bspline_table {
    g2d_point t[bspline_max_degree + 1][bspline_max_degree + 1];
};

void bspline_clear_table(bspline_table* table, int d);
// Knot k = k - d for k = 0 to n + d (n control points after extension).
void bspline_uniform_knots(double* knots, int n, int d);
// Knots 0 to d are 0, knot k = k - d for d < k < n, knots n to n + d are
// n - d: the curve starts at the first and ends at the last control point.
void bspline_clamped_knots(double* knots, int n, int d);
// out = the last d control points, then all n; *n becomes n + d.
void bspline_periodic_points(const g2d_point* points, int d, int* n, g2d_point* out);
// Moves *cursor to the first index i > *cursor, i < knot_count, with
// knot i > knot i - 1, and sets *step to i - the old cursor. False, with
// both left, when the knots hold no such index.
bool bspline_next_span(const double* knots, int knot_count, int* cursor, int* step);
// Slides the table up by `step` rows and fills the new rows from the
// control points from *point (which advances) with their differences.
void bspline_table_update(int step, const g2d_point* points, int* point, const double* knots, int d,
                          bspline_table* table);
// Evaluates the table of span `span` at u in place; the value is T[0][d].
g2d_point bspline_evaluate(const double* knots, double u, int span, int d, bspline_table* table);
