#pragma once

#include "gdglib/gdg_lists.h"
#include "gdglib/gdg_object.h"

#include <cstdint>

class Zor_mif_buffer_class;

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

    // t reduced into [0, length].
    double normalize_parameter(double t) const;
    // The index of the object holding t on the side (1 the object that
    // begins there, 0 the one that ends there); t is normalised.
    uint32_t locate(double& t, int side) const;
    GDGVector point_at(double t, int side) const;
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
// One-object curves, taking the object over; no NURBS entry.
extern const GDGCurveConstructFn GDGCurveConstruct[3];

void GDGCurveInitObject(GDGCurve* curve, GDGObject* object, bool take_over);
void GDGCurveFromObjectCopy(GDGCurve* curve, const GDGObject* object);
void GDGCurveAppendObject(GDGCurve* curve, GDGObject* object);
void GDGCurveAppendObjectCopy(GDGCurve* curve, const GDGObject* object);
void GDGCurveResize(GDGCurve* curve, uint32_t n);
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
    void print(const char* name) const;
};

void GDGCurveArrayDestruct(GDGCurveArray* array);
