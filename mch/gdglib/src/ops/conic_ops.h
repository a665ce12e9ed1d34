/*
 * Implements the editing and plane queries of arcs and ellipses once, as templates over the
 * geometry record. Each entry fetches the record from the object, gets its scale through an
 * overload and converts between length and angle with it. The signed sweep in the record and the
 * length in the object describe the same extent, so entries that change one must keep the other in
 * step and then refresh the orientation.
 */
#pragma once

// Entries shared by arcs and ellipses. Their parameter is the scale (the
// radius, or the major radius) times the angle swept from the start angle in
// the arc's own direction; a full turn is 2 pi times the scale.

#include "gdglib/gdg_constants.h"
#include "ops/gdg_ops.h"
#include "ops/gdg_ops_common.h"

inline double gdg_conic_scale(const GDGArc& a) { return a.radius; }
inline double gdg_conic_scale(const GDGElliptic& e) { return e.maj_radius; }

// The cast is unchecked: R must be the record type the object really holds.
template <typename R>
R& gdg_conic(GDGObject* o)
{
    return *static_cast<R*>(o->geometry);
}

template <typename R>
const R& gdg_conic(const GDGObject* o)
{
    return *static_cast<const R*>(o->geometry);
}

template <typename R>
bool gdg_conic_parameters_equal(const GDGObject* object, double t1, double t2)
{
    const double turn = GDG_2PI * gdg_conic_scale(gdg_conic<R>(object));
    // Parameters one turn apart name the same point: with scale 1, 0 equals 6.283. Just one turn
    // either way is tried.
    return gdg_is_equal(t1, t2) || gdg_is_equal(t1, t2 + turn) || gdg_is_equal(t1, t2 - turn);
}

template <typename R>
bool gdg_conic_parameter_in_range(const GDGObject* object, double t, double lo, double hi)
{
    // The ends are also compared across the seam, so t = 0 counts as in range when hi is a full
    // turn.
    return gdg_in_range(t, lo, hi) || gdg_conic_parameters_equal<R>(object, t, lo) ||
           gdg_conic_parameters_equal<R>(object, t, hi);
}

template <typename R>
void gdg_conic_set_start(GDGObject* object, double t)
{
    if (gdg_is_equal(t, 0.0))
        return;
    R& r = gdg_conic<R>(object);
    const double s = gdg_conic_scale(r);
    const double sigma = gdg_sigma(r.arc_angle);
    r.start_angle = gdg_normalize_angle(r.start_angle + sigma * t / s);
    // The old end point stays put. With scale 1 and length 3, t = 1 leaves 2 and t = -1 gives 4; t
    // = 4, past the end, runs on round to the old end with 5.283.
    const double len = gdg_modulo(GDG_2PI * s - t + object->length, GDG_2PI * s);
    r.arc_angle = sigma * len / s;
    r.update_orientation();
    object->length = len;
    gdg_check_degenerate(object);
}

template <typename R>
void gdg_conic_set_length(GDGObject* object, double t)
{
    R& r = gdg_conic<R>(object);
    const double sigma = gdg_sigma(r.arc_angle);
    object->length = std::fabs(t);
    // The sweep takes the sign of t while the length does not, so a negative t makes the arc run
    // the other way from the same start.
    r.arc_angle = sigma * t / gdg_conic_scale(r);
    r.update_orientation();
    gdg_check_degenerate(object);
}

template <typename R>
void gdg_conic_trim(GDGObject* object, double t1, double t2)
{
    // Besides saving work this keeps a full circle whole: trimmed from 0 to a full turn, the
    // modulo below would reduce its length to 0.
    if (gdg_is_equal(t1, 0.0) && gdg_is_equal(t2, object->length))
        return;
    R& r = gdg_conic<R>(object);
    const double s = gdg_conic_scale(r);
    const double sigma = gdg_sigma(r.arc_angle);
    r.start_angle = gdg_normalize_angle(r.start_angle + sigma * t1 / s);
    // When t2 lies before t1 the piece runs through the start: scale 1, t1 = 5 and t2 = 1 give
    // 2.283. Nearly equal parameters are set to 0 first, since rounding could otherwise wrap them
    // to almost a full turn.
    const double len =
        gdg_is_equal_prec(t1, t2, gdg_length_precision) ? 0.0 : gdg_modulo(t2 + GDG_2PI * s - t1, GDG_2PI * s);
    r.arc_angle = sigma * len / s;
    r.update_orientation();
    object->length = len;
    gdg_check_degenerate(object);
}

template <typename R>
void gdg_conic_reverse(GDGObject* object)
{
    R& r = gdg_conic<R>(object);
    // The old end becomes the start, so this must come before the sweep changes sign. The length
    // stays.
    r.start_angle = gdg_normalize_angle(r.start_angle + r.arc_angle);
    r.arc_angle = -r.arc_angle;
    r.update_orientation();
}

// Radius, angles and length are left alone, so the matrix must neither scale nor mirror.
template <typename R>
void gdg_conic_transform_rigid(GDGObject* object, const GDGMatrix& matrix)
{
    R& r = gdg_conic<R>(object);
    r.center = GDGMatrixTransformPoint(matrix, r.center);
    for (GDGVector& axis : r.frame)
        axis = axis.rotated(matrix);
}

template <typename R>
void gdg_conic_rotate(GDGObject* object, const GDGObject* axis, double angle)
{
    R& r = gdg_conic<R>(object);
    GDGVector f;
    const GDGMatrix rot = gdg_axis_rotation(axis, r.center, angle, f);
    // The matrix turns about the origin, so the centre is taken relative to f, turned and moved
    // back.
    r.center = GDGVectorSub(r.center, f);
    gdg_conic_transform_rigid<R>(object, rot);
    r.center = GDGVectorAdd(r.center, f);
}

template <typename R>
bool gdg_conic_parallel_to_plane(const GDGObject* object, const GDGPlaneFrame& plane)
{
    return GDGVectorParallel(plane.normal, gdg_conic<R>(object).frame[2]);
}

template <typename R>
bool gdg_conic_lies_in_plane(const GDGObject* object, const GDGPlaneFrame& plane)
{
    // Once the planes are parallel, the centre alone decides for the whole curve.
    return gdg_conic_parallel_to_plane<R>(object, plane) && GDGPlaneFrameContains(plane, gdg_conic<R>(object).center);
}

template <typename R>
bool gdg_conic_intersect_plane(const GDGObject* object, const GDGPlaneFrame& plane, GDGIntersections* list)
{
    if (gdg_conic_parallel_to_plane<R>(object, plane)) {
        if (!gdg_conic_lies_in_plane<R>(object, plane))
            return false;
        // A curve lying in the plane is reported by this flag, with no points added.
        list->coincident = true;
        return true;
    }
    const R& r = gdg_conic<R>(object);
    GDGObject line;
    // Otherwise the curve can meet the plane only on the line where its own plane cuts it. That
    // line is temporary and is destructed whether or not points were found.
    GDGPlaneIntersectPlane(GDGPlaneFrameOfRecord(r.center, r.frame), plane, &line);
    const bool found = GDGObjectPairIntersectInSpace(object, &line, list);
    GDGObjectDestruct(&line);
    return found;
}

template <typename R>
bool gdg_conic_point_on_carrier_in_plane(const GDGVector& p, const GDGObject* object, bool on_carrier)
{
    const R& r = gdg_conic<R>(object);
    return GDGPlaneFrameContains(GDGPlaneFrameOfRecord(r.center, r.frame), p) && on_carrier;
}

// The box of an arc or ellipse: its ends and the interior extremes of x and
// y. `extreme_x` / `extreme_y` are the angles (in the record's frame) at
// which the coordinate is extreme.
GDGBox gdg_conic_bounding_box(const GDGObject* object, double scale, double start_angle, double arc_angle,
                              double extreme_x, double extreme_y);
