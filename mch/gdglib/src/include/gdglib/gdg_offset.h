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
// Removes objects first .. last - 1 (on a closed curve the run may wrap:
// last below first). Before that, with cut_before the object before the run
// is cut to end at its parameter end_parameter, with cut_after the object
// after it (object last) to start at its parameter start_parameter. The
// joint where the run was becomes -1 and, with classify, gets the kind of
// its two objects. Removing every object leaves the empty curve; indexes
// out of range and a wrapping run on an open curve change nothing.
void GDGCurveCutRange(GDGCurve& curve, double end_parameter, double start_parameter, uint32_t first, uint32_t last,
                      bool cut_before, bool cut_after, bool classify = true);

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

// Parallel contours: the offset at distance with corner mode 3 (2 with
// GDG_PARALLEL_SHARP), then, for a corner radius other than 0, every corner
// filleted with it. With GDG_PARALLEL_ORIGINS only corners between the
// offsets of consecutive source objects are filleted. The angle limit is
// that of the sharp corners (GDGCurveOffset).
constexpr int GDG_PARALLEL_ORIGINS = 1;
constexpr int GDG_PARALLEL_SHARP = 2;
constexpr double GDG_PARALLEL_ANGLE_LIMIT = 4.71238898038469; // 3 pi / 2
GDGCurve gdg_parallel_contour(const GDGCurve& curve, double distance, double corner_radius, const GDGVector& normal,
                              int flags, double angle_limit = GDG_PARALLEL_ANGLE_LIMIT);
void gdg_parallel_contour_in_place(GDGCurve& curve, double distance, double corner_radius, const GDGVector& normal,
                                   int flags, double angle_limit = GDG_PARALLEL_ANGLE_LIMIT);
// out's old content is released; out may be the curve itself.
void gdg_parallel_contour_into(GDGCurve& out, const GDGCurve& curve, double distance, double corner_radius,
                               const GDGVector& normal, int flags, double angle_limit = GDG_PARALLEL_ANGLE_LIMIT);

// The offset of a curve of lines and arcs for the contour commands: corner
// mode as GDGCurveOffset2D, local loops cut away, and every object carrying
// the position of the source object it came from (-1 for corner objects;
// gdg_curve_origin). A curve holding an object of another kind (an ellipse,
// a NURBS) has no offset here: the null curve, never a curve that has lost
// that object's piece.
GDGCurve gdg_curve_offset(const GDGCurve& curve, double distance, int corner_mode);
// The whole offset of gdg_curve_offset: where a closed curve narrows to
// less than twice the distance, its offset falls apart into several loops
// (the islands of an inward offset, a hole where an outward one closes
// round a bay). The loops turning as the curve does go to `outer`, those
// turning the other way to `holes`, each the largest first; gdg_curve_offset
// gives the first of `outer`. An open curve's offset is its one run, in
// `outer`. The arrays are appended to; nothing where gdg_curve_offset gives
// nothing.
void gdg_curve_offset_loops(const GDGCurve& curve, double distance, int corner_mode, GDGCurveArray& outer,
                            GDGCurveArray& holes);
// Rounds the corners of a curve of lines and arcs in place: corners turning
// left (about +z) get first_radius, those turning right second_radius, a
// radius of 0 none. With offset_corners only the corners between the
// offsets of consecutive source objects, as the curve's origins tell. The
// curve keeps its origins (a curve without them gets those of its own
// objects); each fillet has -1. Where a fillet does not fit (it would run
// past an object, a short one between two corners), a closed curve is
// rounded as the region it bounds: the corners turning left are what the
// discs of first_radius inside the region reach, those turning right what
// the discs of second_radius outside it leave (every such corner, on an
// offset too). Nothing is left where nothing of the region is (the radius
// is wider than it), or where an open curve's fillet does not fit. A curve
// holding another kind of object is left as it is.
void gdg_curve_round_corners(GDGCurve& curve, double first_radius, double second_radius, bool offset_corners);
// The offset of gdg_curve_offset (corner mode 3) with its corners rounded
// as gdg_curve_round_corners rounds them with offset_corners, where a
// radius is not 0 (or is not a number); the same curve as those two calls
// give where the fillets fit, in one pass where the source allows it (a
// closed convex polygon offset outwards with its corners rounded with the
// distance), to the last bits of the lines' ends. Where a fillet does not
// fit, the source's offset is rounded as a region: rounded with the
// distance, the corners where the offset opens are the arcs of the distance
// about the source's corners, the boundary of the points within the
// distance of the source (GEOS's buffer with round joins). rounding_failed:
// the offset had objects and its rounding left none.
GDGCurve gdg_curve_offset_rounded(const GDGCurve& curve, double distance, double first_radius, double second_radius,
                                  bool* rounding_failed = nullptr);
// The origin of object i of a curve: the position of the source object it
// came from, -1 for a corner object or when the curve has no origins.
int32_t gdg_curve_origin(const GDGCurve& curve, uint32_t i);
