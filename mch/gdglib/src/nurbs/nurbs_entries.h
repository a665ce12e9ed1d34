/*
 * Declares the operations by which general object code reaches a NURBS curve held in an object.
 * Calls that work on an existing curve cast the object's geometry pointer without testing its
 * type, so the caller must have selected them by type first. Edits that can change the parameter
 * range also reset the object's stored length and repeat the degeneracy check, while rigid motions
 * and reversal leave that length alone. Intersection calls add to the caller's list, or mark it
 * coincident when the carriers overlap.
 */
#pragma once

// The NURBS entries of the object operation arrays: each takes a GDGObject
// whose record is a GDGNurbs and forwards to the curve's own operation. Only
// the table and the library's own code call them directly.

#include "gdglib/gdg_object.h"

void* GDGNurbsCopyGeometry(const GDGObject* object);
// Deletes the curve without looking at the borrowed flag, then nulls the pointer.
void GDGNurbsFreeGeometry(GDGObject* object);
void GDGNurbsTranslate(GDGObject* object, const GDGVector& v);
bool GDGNurbsIntersectInPlane(const GDGObject* a, const GDGObject* b, GDGIntersections* list);
// Gives false when curve a is not planar; outside a's plane only a line is handled, through its
// piercing point.
bool GDGNurbsIntersectInSpace(const GDGObject* a, const GDGObject* b, GDGIntersections* list);
void GDGNurbsCreate(GDGObject* object);
GDGObject GDGNurbsConstructCopy(const void* record, void* user);
// Wraps the record without copying it and marks the object borrowed, so the record must outlive
// the object.
GDGObject GDGNurbsConstruct(void* record, void* user);
bool GDGNurbsPointOnCarrier(const GDGVector& p, const GDGObject* object);
void GDGNurbsDirectionParameters(const GDGObject* object, const GDGVector& direction, GDGRealArray* out);
bool GDGNurbsTangentsFromPoint(const GDGObject* object, const GDGVector& p, GDGLineArray* out);
void GDGNurbsFootParameters(const GDGObject* object, const GDGVector& p, GDGRealArray* out);
double GDGNurbsNearestParameterInSpace(const GDGObject* object, const GDGVector& p);
// May return a parameter outside [0, T] for a point within 1e-6 of an open curve's extension.
double GDGNurbsParameterOf(const GDGObject* object, const GDGVector& p);
bool GDGNurbsParametersEqual(const GDGObject* object, double t1, double t2);
bool GDGNurbsParameterInRange(const GDGObject* object, double t, double lo, double hi);
GDGVector GDGNurbsPointAt(const GDGObject* object, double t);
// Returns the change in parameter, not the new parameter, for a step s of arc length.
double GDGNurbsParameterStep(const GDGObject* object, double t, double s);
GDGVector GDGNurbsTangentAt(const GDGObject* object, double t);
double GDGNurbsCurvatureAt(const GDGObject* object, double t);
void GDGNurbsSetStart(GDGObject* object, double t);
void GDGNurbsSetLength(GDGObject* object, double t);
void GDGNurbsTrim(GDGObject* object, double t1, double t2);
void GDGNurbsReverse(GDGObject* object);
void GDGNurbsFootParametersInPlane(const GDGObject* object, const GDGVector& p, GDGRealArray* out);
double GDGNurbsNearestParameter(const GDGObject* object, const GDGVector& p);
GDGBox GDGNurbsBoundingBox(const GDGObject* object);
bool GDGNurbsPointOnCarrierInPlane(const GDGVector& p, const GDGObject* object);
bool GDGNurbsParallel(const GDGObject* a, const GDGObject* b);
bool GDGNurbsCoplanar(const GDGObject* a, const GDGObject* b);
bool GDGNurbsSameCarrier(const GDGObject* a, const GDGObject* b);
void GDGNurbsTransformRigid(GDGObject* object, const GDGMatrix& matrix);
void GDGNurbsTransform(GDGObject* object, const GDGMatrix& matrix);
void GDGNurbsMirrorAtLine(GDGObject* object, const GDGObject* line);
void GDGNurbsRotate(GDGObject* object, const GDGObject* axis, double angle);
bool GDGNurbsParallelToPlane(const GDGObject* object, const GDGPlaneFrame& plane);
bool GDGNurbsLiesInPlane(const GDGObject* object, const GDGPlaneFrame& plane);
void GDGNurbsMirrorAtPlane(GDGObject* object, const GDGPlaneFrame& plane);
bool GDGNurbsIntersectPlane(const GDGObject* object, const GDGPlaneFrame& plane, GDGIntersections* list);
bool GDGNurbsMayIntersect(const GDGObject* a, const GDGObject* b);
