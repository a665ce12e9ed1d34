// GDGObject: lifecycle, copy-and-apply wrappers, the member forms and the
// small generic functions built on the operation arrays.

#include "gdglib/gdg_object.h"

#include "gdglib/gdg_constants.h"
#include "ops/gdg_ops.h"
#include "ops/gdg_ops_common.h"

#include <cmath>

// Frees the geometry only if the object owns it. The reset afterwards drops the pointer, so
// destructing the object again frees nothing. The type is checked because it indexes the table of
// free functions.
void GDGObjectDestruct(GDGObject* object)
{
    if (!object->borrowed && object->geometry && gdg_is_valid_type(object->type))
        GDGObjectFreeGeometry[object->type](object);
    *object = GDGObject{};
}

// Makes a deep copy that owns its geometry, even when the source only borrows its own. Geometry
// the destination held before is overwritten without being freed, so destruct it first if it owns
// any.
void GDGObjectCopy(GDGObject* destination, const GDGObject* source)
{
    const GDGObject s = *source;
    *destination = s;
    destination->borrowed = false;
    if (s.geometry && gdg_is_valid_type(s.type))
        destination->geometry = GDGObjectCopyGeometry[s.type](&s);
    else
        destination->geometry = nullptr;
}

// Forgets the geometry without freeing it, unlike GDGObjectDestruct. Use it when ownership lies
// elsewhere.
void GDGObjectClear(GDGObject* object) { *object = GDGObject{}; }

GDGObject gdg_object_of_line(GDGLine* line) { return GDGObjectConstruct[GDGLINE](line, nullptr); }
GDGObject gdg_object_of_arc(GDGArc* arc) { return GDGObjectConstruct[GDGARC](arc, nullptr); }
GDGObject gdg_object_of_elliptic(GDGElliptic* ellipse) { return GDGObjectConstruct[GDGELLIPTIC](ellipse, nullptr); }
GDGObject gdg_object_of_nurbs(GDGNurbs* nurbs) { return GDGObjectConstruct[GDGNURBS](nurbs, nullptr); }

namespace {

// The source stays unchanged: the operation runs in place on a deep copy, whose geometry then
// belongs to the caller. GDGObjectCopy leaves geometry null for an invalid type, so the check
// before apply also keeps a bad type from indexing the operation tables.
template <typename Apply>
GDGObject changed_copy(const GDGObject* object, Apply apply)
{
    GDGObject copy;
    GDGObjectCopy(&copy, object);
    if (copy.geometry)
        apply(&copy);
    return copy;
}

} // namespace

GDGObject GDGObjectTranslated(const GDGObject* object, const GDGVector& v)
{
    return changed_copy(object, [&](GDGObject* o) { GDGObjectTranslate[o->type](o, v); });
}

GDGObject GDGObjectTransformedRigid(const GDGObject* object, const GDGMatrix& matrix)
{
    return changed_copy(object, [&](GDGObject* o) { GDGObjectTransformRigid[o->type](o, matrix); });
}

GDGObject GDGObjectTransformed(const GDGObject* object, const GDGMatrix& matrix)
{
    return changed_copy(object, [&](GDGObject* o) { GDGObjectTransform[o->type](o, matrix); });
}

GDGObject GDGObjectMirroredAtLine(const GDGObject* object, const GDGObject* line)
{
    return changed_copy(object, [&](GDGObject* o) { GDGObjectMirrorAtLine[o->type](o, line); });
}

GDGObject GDGObjectRotated(const GDGObject* object, const GDGObject* axis, double angle)
{
    return changed_copy(object, [&](GDGObject* o) { GDGObjectRotate[o->type](o, axis, angle); });
}

GDGObject GDGObjectMirroredAtPlane(const GDGObject* object, const GDGPlaneFrame& plane)
{
    return changed_copy(object, [&](GDGObject* o) { GDGObjectMirrorAtPlane[o->type](o, plane); });
}

GDGObject GDGObjectReversed(const GDGObject* object)
{
    return changed_copy(object, [](GDGObject* o) { GDGObjectReverse[o->type](o); });
}

void GDGObjectShift(GDGObject* object, const GDGVector& v) { GDGObjectTranslate[object->type](object, v); }

// The parameter is computed only once the point has passed the carrier test, and must then fall
// between 0 and the object's length.
bool GDGObjectContainsPoint(const GDGVector& p, const GDGObject* object)
{
    const int t = object->type;
    return GDGObjectPointOnCarrierInPlane[t](p, object) &&
           GDGObjectParameterInRange[t](object, GDGObjectParameterOf[t](object, p), 0.0, object->length);
}

// Same range test as above, but with the carrier test that does not require the point to lie in
// the plane.
bool GDGObjectContainsPointIgnoringPlane(const GDGVector& p, const GDGObject* object)
{
    const int t = object->type;
    return GDGObjectPointOnCarrier[t](p, object) &&
           GDGObjectParameterInRange[t](object, GDGObjectParameterOf[t](object, p), 0.0, object->length);
}

// Only values outside the range are moved. With length 10, a t just above 10 becomes exactly 10 if
// the type's comparison calls them equal, while 12 is returned unchanged, so the result may still
// be out of range.
double GDGObjectSnapParameter(const GDGObject* object, double t)
{
    const double len = object->length;
    const bool outside = t < 0 || t > len;
    if (!outside)
        return t;
    if (GDGObjectParametersEqual[object->type](object, t, 0.0))
        return 0.0;
    if (GDGObjectParametersEqual[object->type](object, t, len))
        return len;
    return t;
}

// The step is a fraction of the whole length: with length 10, t = 2 and fraction 0.1, the
// curvature at 2 is subtracted from that at 3. Nothing keeps the second parameter within the
// object.
double GDGObjectCurvatureChange(const GDGObject* object, double t, double fraction)
{
    const auto curvature = GDGObjectCurvatureAt[object->type];
    return curvature(object, t + fraction * object->length) - curvature(object, t);
}

// Tests the two opposite points of a conic where a coordinate can be extreme and keeps those
// within the object's range. Values are added behind the existing count, so out needs room for two
// more and count must be set before the first call.
void GDGConicExtremeCoordinates(const GDGObject* object, double angle, double scale, int coordinate, double* out,
                                int& count)
{
    for (const double a : {angle, angle + GDG_PI}) {
        // fmod keeps the sign of its argument, so negative results are lifted by a full turn:
        // -GDG_PI / 2 becomes 3 * GDG_PI / 2.
        double r = std::fmod(a, GDG_2PI);
        if (r < 0)
            r += GDG_2PI;
        const double parameter = r * scale;
        if (!GDGObjectParameterInRange[object->type](object, parameter, 0.0, object->length))
            continue;
        const GDGVector p = GDGObjectPointAt[object->type](object, parameter);
        out[count++] = coordinate == 0 ? p.x : (coordinate == 1 ? p.y : p.z);
    }
}

// The order of the product fixes the side: seen against n, the normal points to the right of the
// tangent. Tangent x with n = z gives -y.
GDGVector GDGObjectNormalAt(const GDGObject* object, double t, const GDGVector& n)
{
    return GDGVectorCross(GDGObjectTangentAt[object->type](object, t), n);
}

GDGVector GDGVectorRotateAboutAxis(const GDGVector& p, const GDGObject* axis, double angle)
{
    GDGVector f;
    // This call also fills in f, the point the rotation is taken about, so it must come before f
    // is used below.
    const GDGMatrix R = gdg_axis_rotation(axis, p, angle, f);
    return GDGVectorAdd(GDGVectorSub(p, f).rotated(R), f);
}

// ---- Member forms ----------------------------------------------------------

void GDGObject::reverse() { GDGObjectReverse[type](this); }

// A start that already matches p is left alone, which avoids small changes from recomputing the
// parameter.
void GDGObject::adjust_start_to(const GDGVector& p)
{
    if (GDGObjectPointAt[type](this, 0.0) == p)
        return;
    GDGObjectSetStart[type](this, GDGObjectParameterOf[type](this, p));
}

void GDGObject::adjust_end_to(const GDGVector& p)
{
    if (GDGObjectPointAt[type](this, length) == p)
        return;
    // Parameters count from the start at 0, so the parameter of p is also the new length.
    GDGObjectSetLength[type](this, GDGObjectParameterOf[type](this, p));
}

void GDGObject::adjust_ends_to(const GDGVector& p1, const GDGVector& p2)
{
    if (GDGObjectPointAt[type](this, 0.0) == p1 && GDGObjectPointAt[type](this, length) == p2)
        return;
    // Both parameters are found before the object changes. Moving the start first would shift the
    // zero from which the second is measured.
    GDGObjectTrim[type](this, GDGObjectParameterOf[type](this, p1), GDGObjectParameterOf[type](this, p2));
}

double GDGObject::parameter_of_nearest(const GDGVector& p) const { return GDGObjectNearestParameter[type](this, p); }

// Closure is judged by a full sweep alone. Lines and NURBS report false, even for a NURBS whose
// ends coincide.
bool GDGObject::is_closed() const
{
    switch (type) {
    case GDGARC:
        return gdg_is_equal_angle(arc()->arc_angle, GDG_2PI);
    case GDGELLIPTIC:
        return gdg_is_equal_angle(elliptic()->arc_angle, GDG_2PI);
    default:
        return false;
    }
}

// An object without a valid type yields the null vector instead of indexing the table.
GDGVector GDGObject::point_at(double t) const
{
    if (!gdg_is_valid_type(type))
        return GDGNullVector;
    return GDGObjectPointAt[type](this, t);
}

GDGVector GDGObject::point_at_fraction(double t) const
{
    GDGVector p;
    switch (type) {
    case GDGLINE:
        return line()->point_at(t);
    case GDGARC:
        arc()->point_at_fraction(p, t);
        return p;
    case GDGELLIPTIC:
        elliptic()->point_at_fraction(p, t);
        return p;
    case GDGNURBS:
        // The NURBS table function expects a parameter, not a fraction, so t is scaled: 0.5 with
        // length 8 evaluates at 4.
        return GDGObjectPointAt[GDGNURBS](this, t * length);
    default:
        return GDGNullVector;
    }
}

bool GDGObject::contains_point(const GDGVector& p) const { return GDGObjectContainsPoint(p, this); }

void GDGObject::point_at_parameter(GDGVector& out, const GDGObject& object, double t) { out = object.point_at(t); }

void GDGObject::copy(GDGObject& target, const GDGObject& source) { GDGObjectCopy(&target, &source); }

GDGObject GDGObject::reversed_copy(const GDGObject& object) { return GDGObjectReversed(&object); }

void GDGObject::tangent_parameters(const GDGObject& object, const GDGVector& direction, GDGRealList& list,
                                   bool bounded)
{
    // Unbounded arcs and ellipses are asked as their full curves, on a copy.
    if (!bounded && object.type == GDGARC) {
        GDGArc full = *object.arc();
        // The sweep keeps its sign so that the full curve still runs in the arc's direction. The
        // orientation is updated afterwards because the sweep has changed.
        full.arc_angle = full.arc_angle < 0 ? -GDG_2PI : GDG_2PI;
        full.update_orientation();
        const GDGObject o = GDGArcConstruct(&full, nullptr);
        GDGArcDirectionParameters(&o, direction, &list);
        return;
    }
    if (!bounded && object.type == GDGELLIPTIC) {
        GDGElliptic full;
        full.copy(*object.elliptic());
        full.arc_angle = full.arc_angle < 0 ? -GDG_2PI : GDG_2PI;
        full.update_orientation();
        // o refers to the local full, so neither may be used beyond this block.
        const GDGObject o = GDGEllipticConstruct(&full, nullptr);
        GDGEllipticDirectionParameters(&o, direction, &list);
        return;
    }
    if (gdg_is_valid_type(object.type))
        GDGObjectParametersAlongDirection[object.type](&object, direction, &list);
}
