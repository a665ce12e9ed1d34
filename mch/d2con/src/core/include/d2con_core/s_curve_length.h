#pragma once

// Lengths and points along the curve objects of the module: lines, circles,
// ellipses and splines. Lengths are parameter lengths from the object's
// start (for a spline, along its approximating curve). The length services
// print their errors to standard output and answer -1.

#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_vector.h"

#include "runtime/zor_types.h"

class D2con_spline_rec;
class ellips_rec;
class Zor_object;

// The length along the object and the tangent of the last point that a
// point-on-object computation placed or measured.
extern double d2con_last_curve_length;
extern GDGVector d2con_last_curve_tangent;

// A curve that owns its objects, released with it.
class D2con_owned_curve {
public:
    D2con_owned_curve() = default;
    D2con_owned_curve(const D2con_owned_curve&) = delete;
    D2con_owned_curve& operator=(const D2con_owned_curve&) = delete;
    ~D2con_owned_curve() { GDGCurveDestruct(&curve); }
    bool empty() const { return curve.count == 0; }

    GDGCurve curve{};
};

// The parameter length from the object's start to the point: 0 at its
// start, its length at its end, else the length of a copy ending at the
// point; -1 when the copy cannot be made.
double d2con_length_on_object(const GDGObject& object, const GDGVector& point);

// The spline's curve approximation (tolerance 0.01) into `out`; false when
// the spline gives none.
bool d2con_spline_curve(const D2con_spline_rec& spline, D2con_owned_curve& out);

// The length along the curve object up to the point, and the tangent there
// when asked for; -1 after the message when the object does not evaluate,
// has no geometry, is of another kind, or the point is not on it.
double d2con_get_length_from_point_on_curve(const GDGVector& point, Zor_object* curve, GDGVector* tangent);

// The length along the curve object of a point object (measured), a length
// object (its value), a proportion (that part of the curve's length) or an
// angle (on circles and ellipses, measured from the world's x axis when
// `absolute`); -1 when it cannot be measured.
double d2con_length_to_point(Zor_object* curve, Zor_object* by, bool absolute = true);

// The length along the curve from a to b (each as d2con_length_to_point
// measures it), given back in `length_a` and `length_b` when asked for; ok
// stays set when both are measured, and the answer is 0 otherwise. Nothing
// is measured when ok arrives false.
double d2con_length_between(bool absolute, Zor_object* curve, Zor_object* a, Zor_object* b, zor_boolean& ok,
                            double* length_a = nullptr, double* length_b = nullptr);

// A length object's value, or the length of a point on the curve, is not
// below -0.1.
bool d2con_length_is_valid(Zor_object* length_or_point, Zor_object* curve);

// The angle reduced into [0, 2 pi).
double d2con_normalized_angle(double a);

// A circle or ellipse counts as reversed when its arc angle is negative and
// it is not inverted: start and end exchange and angles run the other way.
bool d2con_counts_reversed(double arc_angle, bool inverted);

// The point of the ellipse in the direction `angle` from its main axis (half
// a turn on, the angle negated unless `absolute`, when it counts as
// reversed).
GDGVector d2con_ellipse_point_at_angle(const ellips_rec& ellipse, bool absolute, double angle);

// The point at the angle on a circle or ellipse object: from the world's x
// axis when `absolute` (circles only), else from the frame's x axis as the
// object runs; false for other kinds.
bool d2con_point_at_angle(Zor_object* curve, bool absolute, double angle, GDGVector& out);

// The angle of the point on a circle or ellipse object, as
// d2con_point_at_angle counts it: from the world's x axis when
// `world_reference` (circles only), else from the frame's x axis as the
// object runs. Other kinds leave `angle` unchanged.
void d2con_angle_of_point_on_arc(bool world_reference, Zor_object* curve, const GDGVector& point, double& angle);
