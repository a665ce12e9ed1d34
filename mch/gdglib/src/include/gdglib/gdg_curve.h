#pragma once

// Curves as chains of geometric objects, their arrays and extremes.

#include "gdglib/gdg_lists.h"
#include "gdglib/gdg_object.h"

#include <cstdint>

class Zor_mif_buffer_class;
struct GDGCurve;
struct GDGCurveArray;

// A curve parameter, the object holding it and the curve it belongs to.
struct GDGCurveExtreme {
    double parameter = 0.0;
    int32_t index = 0;
    const GDGCurve* curve = nullptr;
};


// How the intersection driver turns one object pair's points into curve
// points: the pairwise intersector's kinds reduced, or the contact kinds.
enum class GDGCurveAdder { simple, classified };

GDGCurve GDGCurveReversedCopy(const GDGCurve* curve);
GDGCurve GDGCurveCopyTranslated(const GDGCurve* curve, const GDGVector& v);
GDGCurve GDGCurveCopyTransformed(const GDGCurve* curve, const GDGMatrix& M);
GDGCurve GDGCurveCopyRotated(const GDGCurve* curve, const GDGObject& axis, double angle);
GDGCurve GDGCurveCopyMirrored(const GDGCurve* curve, const GDGObject& mirror);
void GDGCurveInsertObjectCopyAt(GDGCurve* curve, const GDGObject* object, double t);
void GDGCurveInsertCurveCopyAt(GDGCurve* curve, const GDGCurve* other, double t);
void GDGCurveAppendCurveCopy(GDGCurve* curve, const GDGCurve* other);

// Join codes of a curve's junctions (joins[i]: the end of object i with the
// start of object (i + 1) mod count).
constexpr int32_t GDG_JOIN_GAP = -2;
constexpr int32_t GDG_JOIN_CORNER = 0;
constexpr int32_t GDG_JOIN_TANGENT = 1;
constexpr int32_t GDG_JOIN_SMOOTH = 2;

// Flag bits of a curve.
constexpr uint8_t GDG_CURVE_CLOSED = 1;
constexpr uint8_t GDG_CURVE_PIECE = 2;

// The storage of a non-empty curve. breakpoints[i] is the curve parameter at
// which object i begins; breakpoints[count] is the curve's total length.
struct GDGCurveBody {
    GDGObject* objects = nullptr;
    double* breakpoints = nullptr;
    int32_t* joins = nullptr;
    uint8_t flags = 0;
};

// An ordered chain of objects traversed one after the other under one curve
// parameter. The curve owns its storage and every object that is not
// borrowed. The empty curve (NULLGDGCurve) has no storage.
struct GDGCurve {
    GDGCurveBody* body = nullptr;
    uint32_t count = 0;
    void* extra = nullptr;

    double length() const;
    double object_length(uint32_t i) const;
    double object_start_parameter(uint32_t i) const;
    double object_end_parameter(uint32_t i) const;
    void object_parameters(uint32_t i, double& start, double& end) const;
    // An owned copy of object i.
    GDGObject object(uint32_t i) const;
    GDGVector object_start_point(uint32_t i) const;
    GDGVector object_end_point(uint32_t i) const;
    bool is_closed() const;
    bool has_flag_bit_1() const;
    // Recomputes and stores the join code after object (i mod count).
    int32_t classify_join(uint32_t i);
    // The closed bit := every join code is at least 0.
    bool update_closed();
    GDGIntList join_codes() const;
    // True when no join code is a gap (-2) or undefined (-1).
    bool joins_closed() const;
    bool check_a() const { return true; }
    bool check_b() const { return true; }
    bool check_c() const { return true; }
    bool check_d() const { return true; }
    bool set_flag_bit_1();
    void set_piece_flag() { set_flag_bit_1(); }
    // The join code seen at t in object i: the junction's code at either end,
    // 2 inside a line or conic, 1 inside a NURBS; negative means a free end.
    int32_t join_code_at_index(double t, uint32_t i) const;
    GDGBox box() const;
    // Rigid per-object operations; breakpoints and joins stay.
    void transform_objects(const GDGMatrix& M);
    void rotate_objects(const GDGObject& axis, double angle);
    void mirror_objects(const GDGObject& line);
    void reverse();
    void translate(const GDGVector& v);
    // Any matrix: a scaling rebuilds breakpoints and joins.
    void transform(const GDGMatrix& M);
    GDGObject object_copy(uint32_t i) const { return object(i); }
    // The signed area about the normal is positive.
    bool is_positive(const GDGVector& normal) const;
    bool is_positive() const;
    GDGVector object_start_tangent(uint32_t i) const;
    GDGVector object_end_tangent(uint32_t i) const;

    // t reduced into [0, length].
    double normalize_parameter(double t) const;
    // The index of the object holding t on the side (1 the object that
    // begins there, 0 the one that ends there); t is normalised.
    uint32_t locate(double& t, int side) const;
    GDGVector point_at(double t, int side) const;
    GDGVector tangent_at(double t, int side) const;
    double curvature_at(double t, int side) const;
    // The same with t already located in object `index`.
    GDGVector point_at_index(double t, uint32_t index, int side) const;
    GDGVector tangent_at_index(double t, uint32_t index, int side) const;
    double curvature_at_index(double t, uint32_t index, int side) const;
    // Change of the curvature over the step h relative to the object's length.
    double curvature_step_at(double t, double h) const;
    double curvature_step_at_index(double t, uint32_t index, double h) const;
    int32_t join_code_at(double t) const;
    int32_t classify_join_at(double t);
    // The parameter increment covering the signed arc length s from t. On an
    // open curve the walk stops at the curve's ends.
    double parameter_step_for_length(double t, double s) const;
    bool contains_point(const GDGVector& p) const;
    bool parameters_of_point(const GDGVector& p, GDGRealList& list) const;
    double parameter_of_point(const GDGVector& p) const;
    double farthest_parameter(const GDGVector& v, const GDGVector& normal) const;
    void extremes(const GDGVector& x, const GDGVector& y, GDGCurveExtreme out[4]) const;

    // Cutting. New curves belong to the caller.
    GDGCurve piece(double a, double b) const;
    GDGCurve piece_indexed(double a, double b, uint32_t i, uint32_t j) const;
    GDGCurve without_part(double a, double b) const;
    bool trim(double a, double b);
    bool trim_indexed(double a, double b, uint32_t i, uint32_t j);
    bool cut_out(double a, double b);
    bool remove_object(uint32_t i);
    int32_t split_object(uint32_t i, double t);

    // Intersections (curve parameters in the list).
    bool intersect(const GDGCurve& b, GDGIntersectionList& list) const;
    bool intersect_classified(const GDGCurve& b, const GDGVector& normal, int first, GDGIntersectionList& list) const;
    bool self_intersect(GDGIntersectionList& list) const;
    bool intersect_object(const GDGObject& o, GDGIntersectionList& list) const;
    bool intersect_object_direct(const GDGObject& o, const GDGVector& normal, int first,
                                 GDGIntersectionList& list) const;
    bool intersect_object_classified(const GDGObject& o, const GDGVector& normal, int first,
                                     GDGIntersectionList& list) const;
    bool intersect_object_as_curve(const GDGObject& o, GDGIntersectionList& list) const;
    bool intersect_with(const GDGCurve& b, GDGObjectPairIntersectFn pair, GDGCurveAdder adder,
                        bool (*filter)(int32_t kind), const GDGVector& normal, int first,
                        GDGIntersectionList& list) const;

    // Contact kinds of this curve (X, at tX in object iX) with Y (at tY in iY).
    int32_t classify_crossing(const GDGCurve& y, double tx, double ty, uint32_t ix, uint32_t iy,
                              const GDGVector& normal) const;
    int32_t classify_tangential(const GDGCurve& y, double tx, double ty, uint32_t ix, uint32_t iy) const;
    // Y has a free end at tY.
    int32_t classify_free_end(const GDGCurve& y, double tx, double ty, uint32_t ix, uint32_t iy,
                              const GDGVector& normal) const;
    // 10 when this curve's join code cx is negative, else classify_free_end.
    int32_t classify_at_free_end(const GDGCurve& y, double tx, double ty, uint32_t ix, uint32_t iy, int32_t cx,
                                 const GDGVector& normal) const;
    // This curve ends freely at ta on the other curve, running along it.
    bool free_end_is_overlap(const GDGCurve& b, double ta, double tb, uint32_t ia, uint32_t ib) const;
    // The tangents meet in a pattern that is no contact worth keeping.
    bool crossing_is_void(const GDGCurve& b, double ta, double tb, uint32_t ia, uint32_t ib) const;

    // Entry-point forms about the z axis.
    bool intersect_curve(const GDGCurve& b, GDGIntersectionList& list, bool classified) const;
    // Points of the intersections in a new array (gdg_free); an equal point is delivered once.
    bool intersect_object_points(const GDGObject& o, bool direct, int& count, GDGVector*& points,
                                 bool classified) const;
    // One point per entry, equal points included.
    bool intersect_points(const GDGCurve& b, int& count, GDGVector*& points, bool classified) const;
    // p inside the closed curve by the parity of crossings on the segment to s.
    bool encloses_point(const GDGVector& p, const GDGVector& s) const;
    GDGCurve reversed() const { return GDGCurveReversedCopy(this); }
    GDGCurve translated(const GDGVector& v) const { return GDGCurveCopyTranslated(this, v); }
    GDGCurve transformed(const GDGMatrix& M) const { return GDGCurveCopyTransformed(this, M); }
    GDGCurve rotated(const GDGObject& axis, double angle) const { return GDGCurveCopyRotated(this, axis, angle); }
    GDGCurve mirrored(const GDGObject& line) const { return GDGCurveCopyMirrored(this, line); }
    void rotate(const GDGObject& axis, double angle) { rotate_objects(axis, angle); }
    void mirror(const GDGObject& line) { mirror_objects(line); }
    void insert_curve_copy_at(const GDGCurve& other, double t) { GDGCurveInsertCurveCopyAt(this, &other, t); }
    void insert_object_copy_at(const GDGObject& o, double t) { GDGCurveInsertObjectCopyAt(this, &o, t); }
    void append_curve_copy(const GDGCurve& other) { GDGCurveAppendCurveCopy(this, &other); }

    // Relations.
    bool kind_differs(const GDGCurve& b, double ta, double tb, uint32_t ia, uint32_t ib, const GDGVector& normal,
                      int32_t k) const;
    int32_t leaving_kind(const GDGCurve& b, const GDGVector& normal, const GDGIntersectionList& list,
                         uint32_t j) const;
    bool leaving_kind_differs(const GDGCurve& b, const GDGVector& normal, const GDGIntersectionList& list,
                              uint32_t j) const;
    bool coincides(const GDGCurve& b) const;
    bool encloses(const GDGVector& normal, const GDGVector& p) const;
    GDGVector sample_point(const GDGCurve& b, const GDGIntersectionList& list) const;

    // Region operations of two closed curves about the z axis.
    bool region_difference(const GDGCurve& b, GDGCurveArray& outer, GDGCurveArray& holes) const;
    bool region_intersection(const GDGCurve& b, GDGCurveArray& out) const;
    bool region_union(const GDGCurve& b, GDGCurveArray& outer, GDGCurveArray& holes) const;

    // Parallel contours about the z axis (gdg_parallel_contour, gdglib/gdg_offset.h):
    // offset distance a, corner radius b; in place, as a new curve, into out,
    // and as a new curve with 2 pi as the angle limit of sharp corners.
    void parallel(double a, double b, int flag);
    GDGCurve parallel_copy(double a, double b, int flag) const;
    void parallel_into(GDGCurve& out, double a, double b, int flag) const;
    GDGCurve parallel_full(double d, double k, int flag) const;

    // A C source fragment that rebuilds the curve in the variable `local`.
    void write_include_file(const char* file_name) const;
    GDGVectorList points_at(const double* parameters, int n) const;
    // Sampling parameters for drawing, segment counts capped per object.
    GDGRealList sample(double factor) const;
    GDGVectorList sample_points(double factor) const;

    void append_object_copy(const GDGObject& object);
    void append_line(const GDGLine& line);
    void append_arc(const GDGArc& arc);
    void append_elliptic(const GDGElliptic& ellipse);
    void from_object(const GDGObject& object);
    void from_line(const GDGLine& line);
    void from_arc(const GDGArc& arc);
    void from_elliptic(const GDGElliptic& ellipse);

    // Stored form: record word, object count, per object its type code
    // (short) and the record of that type. A NURBS object's record follows
    // its code when the record word is 1; with word 0 (older files) the
    // code stands alone and the object is skipped.
    bool write_to_file(Zor_mif_buffer_class& buffer) const;
    bool read_from_file(Zor_mif_buffer_class& buffer, int32_t version, int32_t io_version);
    void print(const char* name) const;
};

inline constexpr GDGCurve NULLGDGCurve{};



using GDGCurveConstructFn = void (*)(GDGCurve* curve, GDGObject* object);
// One-object curves of lines, arcs and elliptic arcs, taking the object over;
// GDGCurveInitObject (and so every append to an empty curve) takes a NURBS too.
extern const GDGCurveConstructFn GDGCurveConstruct[3];

void GDGCurveInitObject(GDGCurve* curve, GDGObject* object, bool take_over);
void GDGCurveFromObjectCopy(GDGCurve* curve, const GDGObject* object);
void GDGCurveAppendObject(GDGCurve* curve, GDGObject* object);
void GDGCurveAppendObjectCopy(GDGCurve* curve, const GDGObject* object);
// The same as appending each of the m objects in turn, taking over those
// the curve takes (they are left empty) in one resize.
void GDGCurveAppendObjects(GDGCurve* curve, GDGObject* objects, uint32_t m);
void GDGCurveResize(GDGCurve* curve, uint32_t n);
// An empty curve given room for n > 0 objects, for a caller that writes
// every object, breakpoints 1 to n and every join before the curve is read
// (breakpoint 0 is 0, the flags none): nothing else is cleared.
void GDGCurveAllocate(GDGCurve* curve, uint32_t n);
void GDGCurveAppendCurve(GDGCurve* curve, GDGCurve* other);
void GDGCurveAppendCurveCopy(GDGCurve* curve, const GDGCurve* other);
void GDGCurveInsertObject(GDGCurve* curve, GDGObject* object, uint32_t i);
void GDGCurveInsertCurve(GDGCurve* curve, GDGCurve* other, uint32_t i);
// Runs of entries: k objects, k + 1 breakpoints, k joins from `from` to `to`,
// the first breakpoint set to v and the others rebased from d.
void GDGCurveShiftTail(GDGCurve* curve, uint32_t to, double v, uint32_t from, double d, uint32_t k);
void GDGCurveCopyRange(GDGCurve* curve, uint32_t to, double v, const GDGCurve* source, uint32_t from, double d,
                       uint32_t k);
void GDGCurveMoveRange(GDGCurve* curve, uint32_t to, double v, const GDGCurve* source, uint32_t from, double d,
                       uint32_t k);
GDGCurve GDGCurveCopy(const GDGCurve* curve);
void GDGCurveCopyTo(GDGCurve* target, const GDGCurve* curve);
GDGCurve GDGCurveReversedCopy(const GDGCurve* curve);
GDGCurve GDGCurveCopyTranslated(const GDGCurve* curve, const GDGVector& v);
GDGCurve GDGCurveCopyTransformed(const GDGCurve* curve, const GDGMatrix& M);
GDGCurve GDGCurveCopyRotated(const GDGCurve* curve, const GDGObject& axis, double angle);
GDGCurve GDGCurveCopyMirrored(const GDGCurve* curve, const GDGObject& mirror);
GDGCurve GDGCurveCopyMoved(const GDGCurve* curve, const GDGMatrix& M);
void GDGCurveInsertObjectAt(GDGCurve* curve, GDGObject* object, double t);
void GDGCurveInsertObjectCopyAt(GDGCurve* curve, const GDGObject* object, double t);
void GDGCurveInsertCurveAt(GDGCurve* curve, GDGCurve* other, double t);
void GDGCurveInsertCurveCopyAt(GDGCurve* curve, const GDGCurve* other, double t);
// Releases owned objects and the storage; the null curve.
void GDGCurveDestruct(GDGCurve* curve);
// Releases the storage only; the null curve.
void GDGCurveFree(GDGCurve* curve);

// An array of curves; it owns them.
struct GDGCurveArray {
    GDGCurve* items = nullptr;
    int32_t count = 0;

    GDGCurve get(int32_t i) const { return items[i]; }
    // Appends the curve, taking it over (the source becomes the null curve).
    void add(GDGCurve& curve);
    void add_copy(const GDGCurve& curve);
    void resize(int32_t n);
    // Frees the items without destroying the curves (they were handed on).
    void free();
    void print(const char* name) const;
};

void GDGCurveArrayDestruct(GDGCurveArray* array);

// Kind filters of the intersection driver.
bool gdg_inside_kind_filter(int32_t kind);
bool gdg_hatch_kind_filter(int32_t kind);
bool gdg_boundary_kind_filter(int32_t kind);
bool gdg_any_kind_filter(int32_t kind);
// index[i] := i, ordered so that params2[index[i]] ascends.
void gdg_sort_index(int32_t* index, const GDGIntersectionList& list);
bool gdg_object_on_curve(const GDGObject& object, const GDGCurve& curve);
int32_t gdg_compare_pair(double x1, double x2, double y1, double y2);

// The signed area enclosed by a closed curve about the normal (of an open
// one: closed by the chord from its end back to its start).
double gdg_curve_signed_area(const GDGCurve& curve, const GDGVector& normal);
// The same of n objects in a row, as the curve of them gives it open and
// closed; summed about the first object's start, where the chord back to
// it adds nothing, so the two agree.
void gdg_objects_signed_areas(const GDGObject* objects, uint32_t n, const GDGVector& normal, double& open,
                              double& closed);
// The objects in the other order, each one turned, as a curve of them
// reversed holds them (their geometry is changed in place).
void GDGObjectsReverse(GDGObject* objects, uint32_t n);
// Whether the end of a and the start of b meet as a join of a curve
// classifies them: false where the join would be a gap.
bool gdg_objects_meet(const GDGObject& a, const GDGObject& b);
// The true arc length of an object between its parameters a and b.
double gdg_object_arc_length(const GDGObject& object, double a, double b);
// An object's curvature signed in the drawing plane (seen from +z), whatever
// the sense of a conic's own frame.
double gdg_plane_curvature(const GDGObject& object, double t);
