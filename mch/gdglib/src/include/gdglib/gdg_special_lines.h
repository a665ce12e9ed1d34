#pragma once

// Special lines of the raster tracer (horizontal, vertical, 45 degrees) and
// the tracer's small point utilities. Every test here reads the tracer's
// tolerance, not the library's length tolerance; only x and y take part.

#include "gdglib/gdg_box.h"
#include "gdglib/gdg_vector.h"

#include <cstdint>

// Special-line types.
constexpr int T_UNDEF = 0;
constexpr int T_HORI = 1;
constexpr int T_VERT = 2;
constexpr int T_DIAG = 3;
constexpr int T_DIAG1 = 4; // rising: dx and dy of one sign
constexpr int T_DIAG2 = 5; // falling: dx and dy of opposite signs

// The tolerance of a trace and the numbering of its entries. Every tracer
// test reads the tolerance of one context: a vectorisation passes its own
// context to its tracers, so two vectorisations never disturb each other.
struct GDGTraceContext {
    double tolerance = 0.05;
    int32_t entry_counter = 0;
};

// Sets the context's tolerance for the life of the guard and puts the old
// value back on every path out.
class GDGTraceContextToleranceScope {
public:
    GDGTraceContextToleranceScope(GDGTraceContext& ctx, double t) : ctx_(ctx), saved_(ctx.tolerance) { ctx.tolerance = t; }
    ~GDGTraceContextToleranceScope() { ctx_.tolerance = saved_; }
    GDGTraceContextToleranceScope(const GDGTraceContextToleranceScope&) = delete;
    GDGTraceContextToleranceScope& operator=(const GDGTraceContextToleranceScope&) = delete;

private:
    GDGTraceContext& ctx_;
    double saved_;
};

// The context of the tests below that take no tolerance: each thread has
// its own (tolerance 0.05 until someone sets it), so two threads cannot
// change each other's tests.
GDGTraceContext& gdg_thread_trace_context();
// Its tolerance.
double& gdg_trace_tolerance();

bool gdg_is_horizontal(const GDGVector& p, const GDGVector& q, bool require_length);
bool gdg_is_vertical(const GDGVector& p, const GDGVector& q, bool require_length);
// kind_out (when given) receives T_DIAG1 or T_DIAG2 for a diagonal.
bool gdg_is_diagonal(const GDGVector& p, const GDGVector& q, int* kind_out, bool require_length);

// The same tests with the tolerance t of a running trace given explicitly
// (the tracer keeps its tolerance in its context, not in the thread's).
bool gdg_is_horizontal(const GDGVector& p, const GDGVector& q, bool require_length, double t);
bool gdg_is_vertical(const GDGVector& p, const GDGVector& q, bool require_length, double t);
bool gdg_is_diagonal(const GDGVector& p, const GDGVector& q, int* kind_out, bool require_length, double t);
bool gdg_in_trace_range(double x, double a, double b, double t);

const char* gdg_special_type_name(int code);
const char* gdg_object_type_name(int type);

bool gdg_nearly_equal(double a, double b);
bool gdg_points_farther_than(const GDGVector& p, const GDGVector& q, double d);
// The null vector for n <= 0.
GDGVector gdg_mean_point(const GDGVector* points, int n);
GDGBox gdg_box_of_points(const GDGVector* points, int n);
// False (outputs untouched) for points on an axis-parallel line, two equal
// points, or three distinct points on one line.
bool gdg_circumcentre(double x1, double y1, double x2, double y2, double x3, double y3, double& cx, double& cy);
bool gdg_in_trace_range(double x, double a, double b);
