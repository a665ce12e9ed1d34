#pragma once

// Offset curves and filleted corners of curves of lines and arcs. A positive
// distance moves an object to the right of its direction of travel, seen
// with the normal pointing at the viewer.

#include "gdglib/gdg_curve.h"

// Corner modes of GDGCurveOffset: 0 sharp (a bevel beyond the angle limit),
// 1 an arc about the source corner, 2 the crossing of the two offsets or
// else sharp, 3 the crossing or else an arc. Other values act as 0.
// With use_origins the result carries, per object, the position of the
// source object it came from (-1 for inserted corner objects).
GDGCurve GDGCurveOffset(const GDGCurve& curve, double distance, const GDGVector* normal, int corner_mode,
                        double angle_limit, bool use_origins);
// The plane form: normal +z, angle limit 2 pi.
GDGCurve GDGCurveOffset2D(const GDGCurve& curve, double distance, int corner_mode, bool use_origins);
void GDGCurveRemoveLoops(GDGCurve& curve, bool use_origins);

// Fillets: corners turning left (about the normal) get left_radius, those
// turning right right_radius.
void GDGCurveRoundAll(GDGCurve& curve, double left_radius, double right_radius, GDGVector normal, bool use_origins);
GDGCurve GDGCurveRoundAllCopy(const GDGCurve& curve, double left_radius, double right_radius, GDGVector normal,
                              bool use_origins);
// The corner after object index (after) or before it.
void GDGCurveRoundCorner(GDGCurve& curve, int index, bool after, double radius, GDGVector normal, bool* done,
                         bool use_origins);
GDGCurve GDGCurveRoundCornerCopy(const GDGCurve& curve, int index, bool after, double radius, GDGVector normal,
                                 bool* done, bool use_origins);
void GDGCurveRoundAllOrOffset(GDGCurve& curve, double first_distance, double second_distance, GDGVector normal);
GDGCurve GDGCurveRoundAllOrOffsetCopy(const GDGCurve& curve, double first_distance, double second_distance,
                                      GDGVector normal);
GDGCurve GDGCurveRoundClosedByOffset(const GDGCurve& curve, double distance, int side, GDGVector normal);

void GDGCurveRoundAll2D(GDGCurve& curve, double left_radius, double right_radius, bool use_origins);
GDGCurve GDGCurveRoundCornerCopy2D(const GDGCurve& curve, int index, bool after, double radius, bool* done);
void GDGCurveRoundCorner2D(GDGCurve& curve, int index, bool after, double radius, bool* done);
