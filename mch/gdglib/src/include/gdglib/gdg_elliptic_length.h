#pragma once

// Arc lengths of elliptic and Hermite pieces by numeric integration.

#include "gdglib/gdg_object.h"

// Arc lengths of elliptic arcs by Runge-Kutta-Fehlberg 4(5) integration.

// y(t1) for y' = f(t, y), y(t0) = y0, with step control at a tenth of the
// length tolerance. f receives t, a pointer to y and a pointer to the result.
double gdg_integrate_rkf45(double t0, double t1, double y0, void (*f)(double t, const double* y, double* result),
                           double h0, double hmax);

// The arc length of an elliptic object, never negative.
double gdg_elliptic_arc_length(const GDGObject* object);
// The parameter reached from parameter a after the arc length b.
double gdg_elliptic_parameter_at_length(const GDGObject* object, double a, double b);
// The speed sqrt((maj sin)^2 + (min cos)^2) at the angle of parameter t.
double gdg_elliptic_speed(const GDGObject* object, double t);
// Simpson estimate of the length of the cubic Hermite element from p0 to p1.
double gdg_hermite_length(const GDGVector& p0, const GDGVector& p1, const GDGVector& t0, const GDGVector& t1);
