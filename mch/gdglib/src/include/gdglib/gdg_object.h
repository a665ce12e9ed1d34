#pragma once

// The geometric object: a line, arc, elliptic arc or NURBS piece behind one interface.

#include "gdglib/gdg_box.h"
#include "gdglib/gdg_intersections.h"
#include "gdglib/gdg_lists.h"
#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_plane.h"
#include "gdglib/gdg_records.h"
#include "gdglib/gdg_vector.h"

#include <cstdint>
#include <span>

class GDGNurbs;
struct GDGTangentLines;

// Type codes of GDGObject; every per-type array is indexed by them.
constexpr int32_t GDGLINE = 0;
constexpr int32_t GDGARC = 1;
constexpr int32_t GDGELLIPTIC = 2;
constexpr int32_t GDGNURBS = 3;
constexpr int GDG_TYPE_COUNT = 4;

// A typed reference to one geometry record: the unit of every generic
// algorithm. `length` is the end parameter: |s_vec| for a line,
// |radius * arc_angle| for an arc, maj_radius * |arc_angle| for an elliptic
// arc (not its arc length), the end parameter of a NURBS. `borrowed` records
// that the geometry belongs to somebody else; an object that owns its
// geometry frees it in GDGObjectDestruct. The all-zero object is empty.
struct GDGObject {
    void* geometry = nullptr;
    void* user = nullptr;
    double length = 0.0;
    // The small fields together: an object takes four words, not five (the
    // tracer keeps one for every result).
    int32_t type = 0;
    bool valid = false;
    bool borrowed = false;

    GDGLine* line() const { return static_cast<GDGLine*>(geometry); }
    GDGArc* arc() const { return static_cast<GDGArc*>(geometry); }
    GDGElliptic* elliptic() const { return static_cast<GDGElliptic*>(geometry); }

    void reverse();
    // Moves the start (end, both ends) onto the given point(s) of the carrier.
    void adjust_start_to(const GDGVector& p);
    void adjust_end_to(const GDGVector& p);
    void adjust_ends_to(const GDGVector& p1, const GDGVector& p2);
    void set_ends(const GDGVector& p, const GDGVector& q) { adjust_ends_to(p, q); }
    // Parameter of the nearest point, limited to [0, length].
    double parameter_of_nearest(const GDGVector& p) const;
    // A closed curve covering its whole carrier (an arc or ellipse of sweep +2 pi).
    bool is_closed() const;
    GDGVector point_at(double t) const;
    GDGVector point_at_fraction(double t) const;
    bool contains_point(const GDGVector& p) const;

    GDGVector project_point(const GDGVector& p, bool flag) const;
    GDGVector project_point(const GDGVector& p, GDGVector& offset, bool flag) const;
    void print(const char* name) const;

    // Candidate foot parameters on the carrier: the first projection group
    // with flag true, the in-plane group with flag false.
    static void projection_parameters(GDGRealList& list, const GDGObject& object, const GDGVector& p, bool flag);
    static void point_at_parameter(GDGVector& out, const GDGObject& object, double t);
    static void copy(GDGObject& target, const GDGObject& source);
    static GDGObject reversed_copy(const GDGObject& object);
    // Parameters where the tangent is parallel to the direction; unless
    // bounded, arcs and ellipses count as their full curves.
    static void tangent_parameters(const GDGObject& object, const GDGVector& direction, GDGRealList& list,
                                   bool bounded);
    // Lines touching both objects (circles and ellipses); unless bounded,
    // arcs and ellipses count as their full curves. Returns the line count.
    static int common_tangents(const GDGObject& o1, const GDGObject& o2, GDGTangentLines& result, bool bounded);

    // Intersection points. `classified` chooses the planar pair intersectors,
    // otherwise the spatial ones. True when the intersector succeeded and the
    // objects do not coincide; points equal within the tolerance are
    // delivered once. At most points.size() points are written.
    static bool intersect_points(const GDGObject& o1, const GDGObject& o2, bool unbounded, int& count,
                                 std::span<GDGVector> points, bool classified);
    static bool intersect_bounded(const GDGObject& o1, const GDGObject& o2, bool unbounded1, bool unbounded2,
                                  int& count, std::span<GDGVector> points, bool classified);
    // As intersect_points, into a new array from gdg_calloc that the caller frees with gdg_free.
    static bool intersect(const GDGObject& o1, const GDGObject& o2, bool unbounded, int& count, GDGVector*& points,
                          bool classified);
};

// ---- The per-type operation arrays, in their fixed order ----------------
// One-type arrays have an entry per type code (line, arc, ellipse, NURBS);
// two-object arrays have 16, indexed 4 * type of the first operand + type of
// the second. The NURBS entries forward to the curve's own operations.

using GDGObjectCopyGeometryFn = void* (*)(const GDGObject* object);
using GDGObjectFreeGeometryFn = void (*)(GDGObject* object);
using GDGObjectTranslateFn = void (*)(GDGObject* object, const GDGVector& v);
using GDGObjectPairIntersectFn = bool (*)(const GDGObject* a, const GDGObject* b, GDGIntersections* list);
using GDGObjectCreateFn = void (*)(GDGObject* object);
using GDGObjectConstructCopyFn = GDGObject (*)(const void* record, void* user);
using GDGObjectConstructFn = GDGObject (*)(void* record, void* user);
using GDGObjectPointTestFn = bool (*)(const GDGVector& p, const GDGObject* object);
using GDGObjectRealArrayFn = void (*)(const GDGObject* object, const GDGVector& v, GDGRealArray* out);
using GDGObjectTangentsFromPointFn = bool (*)(const GDGObject* object, const GDGVector& p, GDGLineArray* out);
using GDGObjectPointParameterFn = double (*)(const GDGObject* object, const GDGVector& p);
using GDGObjectParametersEqualFn = bool (*)(const GDGObject* object, double t1, double t2);
using GDGObjectParameterInRangeFn = bool (*)(const GDGObject* object, double t, double lo, double hi);
using GDGObjectVectorAtFn = GDGVector (*)(const GDGObject* object, double t);
using GDGObjectParameterStepFn = double (*)(const GDGObject* object, double t, double s);
using GDGObjectCurvatureAtFn = double (*)(const GDGObject* object, double t);
using GDGObjectCutFn = void (*)(GDGObject* object, double t);
using GDGObjectTrimFn = void (*)(GDGObject* object, double t1, double t2);
using GDGObjectReverseFn = void (*)(GDGObject* object);
using GDGObjectBoundingBoxFn = GDGBox (*)(const GDGObject* object);
using GDGObjectPairTestFn = bool (*)(const GDGObject* a, const GDGObject* b);
using GDGObjectMatrixFn = void (*)(GDGObject* object, const GDGMatrix& matrix);
using GDGObjectMirrorAtLineFn = void (*)(GDGObject* object, const GDGObject* line);
using GDGObjectRotateFn = void (*)(GDGObject* object, const GDGObject* axis, double angle);
using GDGObjectOffsetFn = GDGObject (*)(const GDGObject* object, double distance, const GDGVector& normal, bool* grew);
using GDGObjectPlaneTestFn = bool (*)(const GDGObject* object, const GDGPlaneFrame& plane);
using GDGObjectMirrorAtPlaneFn = void (*)(GDGObject* object, const GDGPlaneFrame& plane);
using GDGObjectIntersectPlaneFn = bool (*)(const GDGObject* object, const GDGPlaneFrame& plane,
                                           GDGIntersections* list);

extern const GDGObjectCopyGeometryFn GDGObjectCopyGeometry[GDG_TYPE_COUNT];               // 1
extern const GDGObjectFreeGeometryFn GDGObjectFreeGeometry[GDG_TYPE_COUNT];               // 2
extern const GDGObjectTranslateFn GDGObjectTranslate[GDG_TYPE_COUNT];                     // 3
extern const GDGObjectPairIntersectFn GDGObjectIntersectInPlane[16];                      // 4
extern const GDGObjectPairIntersectFn GDGObjectIntersectInSpace[16];                      // 5
bool GDGObjectPairIntersectInPlane(const GDGObject* a, const GDGObject* b, GDGIntersections* list); // 6
bool GDGObjectPairIntersectInSpace(const GDGObject* a, const GDGObject* b, GDGIntersections* list); // 7
extern const GDGObjectCreateFn GDGObjectCreate[GDG_TYPE_COUNT];                           // 8
extern const GDGObjectConstructCopyFn GDGObjectConstructCopy[GDG_TYPE_COUNT];             // 9
extern const GDGObjectConstructFn GDGObjectConstruct[GDG_TYPE_COUNT];                     // 10
extern const GDGObjectPointTestFn GDGObjectPointOnCarrier[GDG_TYPE_COUNT];                // 11
extern const GDGObjectRealArrayFn GDGObjectParametersAlongDirection[GDG_TYPE_COUNT];      // 12
extern const GDGObjectTangentsFromPointFn GDGObjectTangentsFromPoint[GDG_TYPE_COUNT];     // 13
extern const GDGObjectRealArrayFn GDGObjectFootParameters[GDG_TYPE_COUNT];                // 14
extern const GDGObjectPointParameterFn GDGObjectNearestParameterInSpace[GDG_TYPE_COUNT];  // 15
extern const GDGObjectPointParameterFn GDGObjectParameterOf[GDG_TYPE_COUNT];              // 16
extern const GDGObjectParametersEqualFn GDGObjectParametersEqual[GDG_TYPE_COUNT];         // 17
extern const GDGObjectParameterInRangeFn GDGObjectParameterInRange[GDG_TYPE_COUNT];       // 18
extern const GDGObjectVectorAtFn GDGObjectPointAt[GDG_TYPE_COUNT];                        // 19
extern const GDGObjectParameterStepFn GDGObjectParameterStep[GDG_TYPE_COUNT];             // 20
extern const GDGObjectVectorAtFn GDGObjectTangentAt[GDG_TYPE_COUNT];                      // 21
extern const GDGObjectCurvatureAtFn GDGObjectCurvatureAt[GDG_TYPE_COUNT];                 // 22
extern const GDGObjectCutFn GDGObjectSetStart[GDG_TYPE_COUNT];                            // 23
extern const GDGObjectCutFn GDGObjectSetLength[GDG_TYPE_COUNT];                           // 24
extern const GDGObjectTrimFn GDGObjectTrim[GDG_TYPE_COUNT];                               // 25
extern const GDGObjectReverseFn GDGObjectReverse[GDG_TYPE_COUNT];                         // 26
extern const GDGObjectRealArrayFn GDGObjectFootParametersInPlane[GDG_TYPE_COUNT];         // 27
extern const GDGObjectPointParameterFn GDGObjectNearestParameter[GDG_TYPE_COUNT];         // 28
extern const GDGObjectBoundingBoxFn GDGObjectBoundingBox[GDG_TYPE_COUNT];                 // 29
extern const GDGObjectPointTestFn GDGObjectPointOnCarrierInPlane[GDG_TYPE_COUNT];         // 30
extern const GDGObjectPairTestFn GDGObjectParallel[16];                                   // 31
extern const GDGObjectPairTestFn GDGObjectCoplanar[16];                                   // 32
extern const GDGObjectPairTestFn GDGObjectSameCarrier[16];                                // 33
extern const GDGObjectMatrixFn GDGObjectTransformRigid[GDG_TYPE_COUNT];                   // 34
extern const GDGObjectMatrixFn GDGObjectTransform[GDG_TYPE_COUNT];                        // 35
extern const GDGObjectMirrorAtLineFn GDGObjectMirrorAtLine[GDG_TYPE_COUNT];               // 36
extern const GDGObjectRotateFn GDGObjectRotate[GDG_TYPE_COUNT];                           // 37
// Offsets exist for lines and arcs; the ellipse and NURBS cells refuse.
extern const GDGObjectOffsetFn GDGObjectOffset[GDG_TYPE_COUNT];                           // 38
extern const GDGObjectPlaneTestFn GDGObjectParallelToPlane[GDG_TYPE_COUNT];               // 39
extern const GDGObjectPlaneTestFn GDGObjectLiesInPlane[GDG_TYPE_COUNT];                   // 40
extern const GDGObjectMirrorAtPlaneFn GDGObjectMirrorAtPlane[GDG_TYPE_COUNT];             // 41
extern const GDGObjectIntersectPlaneFn GDGObjectIntersectPlane[GDG_TYPE_COUNT];           // 42
extern const GDGObjectPairTestFn GDGObjectMayIntersect[16];                               // 43

// True for the four valid type codes; the arrays themselves do not check.
inline bool gdg_is_valid_type(int32_t type) { return type >= 0 && type < GDG_TYPE_COUNT; }
inline int gdg_pair_index(const GDGObject* a, const GDGObject* b) { return 4 * a->type + b->type; }

// ---- Lifecycle -----------------------------------------------------------
// Frees an owned record, then zeroes the object. Safe on an empty object.
void GDGObjectDestruct(GDGObject* object);
// destination = source with a new copy of the record (owned).
void GDGObjectCopy(GDGObject* destination, const GDGObject* source);
void GDGObjectClear(GDGObject* object);

GDGObject gdg_object_of_line(GDGLine* line);
GDGObject gdg_object_of_arc(GDGArc* arc);
GDGObject gdg_object_of_elliptic(GDGElliptic* ellipse);
GDGObject gdg_object_of_nurbs(GDGNurbs* nurbs);

// Copies changed by one table operation; the argument is not changed.
GDGObject GDGObjectTranslated(const GDGObject* object, const GDGVector& v);
GDGObject GDGObjectTransformedRigid(const GDGObject* object, const GDGMatrix& matrix);
GDGObject GDGObjectTransformed(const GDGObject* object, const GDGMatrix& matrix);
GDGObject GDGObjectMirroredAtLine(const GDGObject* object, const GDGObject* line);
GDGObject GDGObjectRotated(const GDGObject* object, const GDGObject* axis, double angle);
GDGObject GDGObjectMirroredAtPlane(const GDGObject* object, const GDGPlaneFrame& plane);
GDGObject GDGObjectReversed(const GDGObject* object);

// ---- Functions built on the table ----------------------------------------
void GDGObjectShift(GDGObject* object, const GDGVector& v);
// On the in-plane carrier and within [0, length].
bool GDGObjectContainsPoint(const GDGVector& p, const GDGObject* object);
bool GDGObjectContainsPointIgnoringPlane(const GDGVector& p, const GDGObject* object);
// A parameter just outside [0, length] that equals an end (one turn counts
// as equal on arcs and ellipses) snaps to that end.
double GDGObjectSnapParameter(const GDGObject* object, double t);
double GDGObjectCurvatureChange(const GDGObject* object, double t, double fraction);
// Appends the chosen coordinate (0 x, 1 y, else z) of the points at the angle
// and the opposite angle, scaled to parameters, that lie within the object.
void GDGConicExtremeCoordinates(const GDGObject* object, double angle, double scale, int coordinate, double* out,
                                int& count);
// The in-plane normal direction at t: tangent x n.
GDGVector GDGObjectNormalAt(const GDGObject* object, double t, const GDGVector& n);
GDGVector GDGVectorRotateAboutAxis(const GDGVector& p, const GDGObject* axis, double angle);

// ---- The generic intersector ------------------------------------------------
// Appends to `result` (not cleared first); true when it holds entries or is coincident.
bool GDGObjectIntersectGeneric(const GDGObject* a, const GDGObject* b, bool extend_b, GDGObjectPairIntersectFn pair,
                               GDGIntersections* result);
bool GDGObjectIntersectBounded(const GDGObject* a, const GDGObject* b, GDGIntersections* result);
bool GDGObjectIntersectBoundedInSpace(const GDGObject* a, const GDGObject* b, GDGIntersections* result);
bool GDGObjectIntersectExtended(const GDGObject* a, const GDGObject* b, GDGIntersections* result);
bool GDGObjectIntersectExtendedInSpace(const GDGObject* a, const GDGObject* b, GDGIntersections* result);
bool GDGObjectIntersectPlaneBounded(const GDGObject* object, const GDGPlaneFrame& plane, GDGIntersections* result);

// ---- Planes ----------------------------------------------------------------
// The intersection line of two non-parallel planes, as an owned line object.
bool GDGPlaneIntersectPlane(const GDGPlaneFrame& plane1, const GDGPlaneFrame& plane2, GDGObject* line);
bool GDGPlaneParallel(const GDGPlaneFrame& plane1, const GDGPlaneFrame& plane2);
bool GDGPlaneSame(const GDGPlaneFrame& plane1, const GDGPlaneFrame& plane2);
bool GDGPlaneIntersect(const GDGPlaneFrame& plane1, const GDGPlaneFrame& plane2, GDGObject* line);
