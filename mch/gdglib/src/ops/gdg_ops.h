#pragma once

// The line, arc and ellipse entries of the object operation arrays. Only the
// table and the library's own code call them directly.

#include "gdglib/gdg_object.h"

#define GDG_DECLARE_TYPE_ENTRIES(T)                                                                   \
    void* T##CopyGeometry(const GDGObject* object);                                                   \
    void T##FreeGeometry(GDGObject* object);                                                          \
    void T##Translate(GDGObject* object, const GDGVector& v);                                         \
    void T##Create(GDGObject* object);                                                                \
    GDGObject T##ConstructCopy(const void* record, void* user);                                       \
    GDGObject T##Construct(void* record, void* user);                                                 \
    bool T##PointOnCarrier(const GDGVector& p, const GDGObject* object);                              \
    void T##DirectionParameters(const GDGObject* object, const GDGVector& direction, GDGRealArray* out); \
    bool T##TangentsFromPoint(const GDGObject* object, const GDGVector& p, GDGLineArray* out);         \
    void T##FootParameters(const GDGObject* object, const GDGVector& p, GDGRealArray* out);            \
    double T##NearestParameterInSpace(const GDGObject* object, const GDGVector& p);                   \
    double T##ParameterOf(const GDGObject* object, const GDGVector& p);                               \
    bool T##ParametersEqual(const GDGObject* object, double t1, double t2);                           \
    bool T##ParameterInRange(const GDGObject* object, double t, double lo, double hi);                \
    GDGVector T##PointAt(const GDGObject* object, double t);                                          \
    double T##ParameterStep(const GDGObject* object, double t, double s);                             \
    GDGVector T##TangentAt(const GDGObject* object, double t);                                        \
    double T##CurvatureAt(const GDGObject* object, double t);                                         \
    void T##SetStart(GDGObject* object, double t);                                                    \
    void T##SetLength(GDGObject* object, double t);                                                   \
    void T##Trim(GDGObject* object, double t1, double t2);                                            \
    void T##Reverse(GDGObject* object);                                                               \
    void T##FootParametersInPlane(const GDGObject* object, const GDGVector& p, GDGRealArray* out);     \
    double T##NearestParameter(const GDGObject* object, const GDGVector& p);                          \
    GDGBox T##BoundingBox(const GDGObject* object);                                                   \
    bool T##PointOnCarrierInPlane(const GDGVector& p, const GDGObject* object);                       \
    void T##TransformRigid(GDGObject* object, const GDGMatrix& matrix);                               \
    void T##Transform(GDGObject* object, const GDGMatrix& matrix);                                    \
    void T##MirrorAtLine(GDGObject* object, const GDGObject* line);                                   \
    void T##Rotate(GDGObject* object, const GDGObject* axis, double angle);                           \
    bool T##ParallelToPlane(const GDGObject* object, const GDGPlaneFrame& plane);                     \
    bool T##LiesInPlane(const GDGObject* object, const GDGPlaneFrame& plane);                         \
    void T##MirrorAtPlane(GDGObject* object, const GDGPlaneFrame& plane);                             \
    bool T##IntersectPlane(const GDGObject* object, const GDGPlaneFrame& plane, GDGIntersections* list);

GDG_DECLARE_TYPE_ENTRIES(GDGLine)
GDG_DECLARE_TYPE_ENTRIES(GDGArc)
GDG_DECLARE_TYPE_ENTRIES(GDGElliptic)

#undef GDG_DECLARE_TYPE_ENTRIES

GDGObject GDGLineOffset(const GDGObject* object, double distance, const GDGVector& normal, bool* grew);
// Moves one end of a line object onto p, the other end staying.
void gdg_line_move_end(GDGObject& o, bool at_start, const GDGVector& p);
GDGObject GDGArcOffset(const GDGObject* object, double distance, const GDGVector& normal, bool* grew);
// An arc's point and tangent at t, the same as GDGArcPointAt and
// GDGArcTangentAt give them, from one cosine and sine where they can be.
void GDGArcPointAndTangentAt(const GDGObject* object, double t, GDGVector& point, GDGVector& tangent);

// Pair entries (carriers, each operand unbounded; the first parameter belongs to the first operand).
bool GDGIntersectLineLine(const GDGObject* a, const GDGObject* b, GDGIntersections* list);
bool GDGIntersectLineArc(const GDGObject* a, const GDGObject* b, GDGIntersections* list);
bool GDGIntersectLineElliptic(const GDGObject* a, const GDGObject* b, GDGIntersections* list);
bool GDGIntersectArcArc(const GDGObject* a, const GDGObject* b, GDGIntersections* list);
bool GDGIntersectArcElliptic(const GDGObject* a, const GDGObject* b, GDGIntersections* list);
bool GDGIntersectEllipticElliptic(const GDGObject* a, const GDGObject* b, GDGIntersections* list);
// The same; with `half_angle` false every crossing is searched in the angle
// itself (a sine and cosine per step): the reference of the faster search.
bool gdg_intersect_elliptic_elliptic(const GDGObject* a, const GDGObject* b, GDGIntersections* list, bool half_angle);
// The spatial entry of a line, arc or ellipse pair: planar when parallel and coplanar.
bool GDGIntersectInSpaceConics(const GDGObject* a, const GDGObject* b, GDGIntersections* list);

bool GDGObjectIntersectInPlaneSwapped(const GDGObject* a, const GDGObject* b, GDGIntersections* list);
bool GDGObjectIntersectInSpaceSwapped(const GDGObject* a, const GDGObject* b, GDGIntersections* list);
bool GDGObjectParallelSwapped(const GDGObject* a, const GDGObject* b);
bool GDGObjectCoplanarSwapped(const GDGObject* a, const GDGObject* b);
bool GDGObjectSameCarrierSwapped(const GDGObject* a, const GDGObject* b);
bool GDGObjectMayIntersectSwapped(const GDGObject* a, const GDGObject* b);
bool GDGObjectPairTrue(const GDGObject* a, const GDGObject* b);
bool GDGObjectPairFalse(const GDGObject* a, const GDGObject* b);

bool GDGLineParallelLine(const GDGObject* a, const GDGObject* b);
bool GDGLineSameCarrier(const GDGObject* a, const GDGObject* b);
bool GDGArcSameCarrierArc(const GDGObject* a, const GDGObject* b);
bool GDGArcSameCarrierElliptic(const GDGObject* a, const GDGObject* b);
bool GDGEllipticSameCarrierArc(const GDGObject* a, const GDGObject* b);
bool GDGEllipticSameCarrierElliptic(const GDGObject* a, const GDGObject* b);
bool GDGConicMayIntersect(const GDGObject* a, const GDGObject* b);

// The feet of the normals through p on the full ellipse, as parameters of the
// object: nearest, farthest, then up to two more. Returns their number.
int gdg_elliptic_feet(const GDGObject* object, const GDGVector& p, double t[4]);
// The same, each foot searched to full precision rather than to the length
// tolerance: the feet differ from the above by up to that tolerance.
int gdg_elliptic_feet_fine(const GDGObject* object, const GDGVector& p, double t[4]);

// The two feet of p on the arc's full circle (nearest first); with in_plane
// the point is first taken into the arc's plane.
void gdg_arc_feet(const GDGObject* object, const GDGVector& p, bool in_plane, double t[2]);
