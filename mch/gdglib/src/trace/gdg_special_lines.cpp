// The special-line tests of the raster tracer and its point utilities.

#include "gdglib/gdg_special_lines.h"

#include <cmath>

// Classifies the step between two points as horizontal, vertical or diagonal, and supplies small
// point, box and range helpers. Each thread gets its own context, created on first use, so threads
// that trace at once do not share a tolerance. The direction tests come in two forms: one takes
// the tolerance as t, the other reads it from this thread's context and forwards to the first.
// They compare strictly and look at x and y only.
GDGTraceContext& gdg_thread_trace_context()
{
    thread_local GDGTraceContext context;
    return context;
}

// Returned by reference: assigning through it changes the tolerance for later calls on this
// thread.
double& gdg_trace_tolerance() { return gdg_thread_trace_context().tolerance; }

namespace {

// At t = 0.01 a step of 0.04 is refused when length is required. Without that requirement, two
// equal points pass all three direction tests for any positive t.
bool long_enough(const GDGVector& p, const GDGVector& q, bool require_length, double t)
{
    return !require_length || gdg_points_farther_than(p, q, 5 * t);
}

constexpr const char* special_names[] = {"T_UNDEF", "T_HORI", "T_VERT", "T_DIAG", "T_DIAG1", "T_DIAG2"};
constexpr const char* object_names[] = {"line", "circle", "ellipse", "nurbs"};

} // namespace

bool gdg_is_horizontal(const GDGVector& p, const GDGVector& q, bool require_length, double t)
{
    return long_enough(p, q, require_length, t) && std::fabs(q.y - p.y) < t;
}

bool gdg_is_vertical(const GDGVector& p, const GDGVector& q, bool require_length, double t)
{
    return long_enough(p, q, require_length, t) && std::fabs(q.x - p.x) < t;
}

bool gdg_is_diagonal(const GDGVector& p, const GDGVector& q, int* kind_out, bool require_length, double t)
{
    const double dx = q.x - p.x, dy = q.y - p.y;
    // Long steps to the right get a little more room.
    const double s = dx > 5 * t ? 1.5 * t : t;
    if (!long_enough(p, q, require_length, t) || !(std::fabs(std::fabs(dx) - std::fabs(dy)) < s))
        return false;
    // Signs that agree give T_DIAG1, with zero counted as negative: (-2, -2) is T_DIAG1, (2, -2)
    // is T_DIAG2. The output stays untouched when the test fails.
    if (kind_out)
        *kind_out = (dx > 0 && dy > 0) || (dx <= 0 && dy <= 0) ? T_DIAG1 : T_DIAG2;
    return true;
}

bool gdg_is_horizontal(const GDGVector& p, const GDGVector& q, bool require_length)
{
    return gdg_is_horizontal(p, q, require_length, gdg_trace_tolerance());
}

bool gdg_is_vertical(const GDGVector& p, const GDGVector& q, bool require_length)
{
    return gdg_is_vertical(p, q, require_length, gdg_trace_tolerance());
}

bool gdg_is_diagonal(const GDGVector& p, const GDGVector& q, int* kind_out, bool require_length)
{
    return gdg_is_diagonal(p, q, kind_out, require_length, gdg_trace_tolerance());
}

const char* gdg_special_type_name(int code)
{
    return code >= 0 && code <= 5 ? special_names[code] : "ERROR: UNKNOWN SPECIAL TYPE";
}

const char* gdg_object_type_name(int type)
{
    return type >= 0 && type <= 3 ? object_names[type] : "ERROR: UNKNOWN GDGObject type";
}

bool gdg_nearly_equal(double a, double b) { return std::fabs(b - a) < 0.00001; }

// Compares squares to spare the root, so a negative d acts like its absolute value.
bool gdg_points_farther_than(const GDGVector& p, const GDGVector& q, double d)
{
    const double dx = q.x - p.x, dy = q.y - p.y;
    return dx * dx + dy * dy > d * d;
}

GDGVector gdg_mean_point(const GDGVector* points, int n)
{
    GDGVector sum{};
    // Returns before points is read and before the division by n.
    if (n <= 0)
        return sum;
    for (int i = 0; i < n; ++i)
        sum = GDGVectorAdd(sum, points[i]);
    return GDGVectorScale(sum, 1.0 / n);
}

GDGBox gdg_box_of_points(const GDGVector* points, int n)
{
    GDGBox box;
    box.clear();
    if (n <= 0)
        return box;
    box.set_corners(&points[0], &points[0]);
    for (int i = 1; i < n; ++i)
        box.add_point(points[i]);
    return box;
}

// Intersects two perpendicular bisectors. For (0,0), (2,0), (0,2) the first gives x = 1, the
// second y = -1 + 1 + 1 = 1. On false, cx and cy keep their old values.
bool gdg_circumcentre(double x1, double y1, double x2, double y2, double x3, double y3, double& cx, double& cy)
{
    constexpr double e = 1e-7;
    auto eq = [](double a, double b) { return std::fabs(a - b) < e; };
    if ((eq(x1, x2) && eq(x2, x3)) || (eq(y1, y2) && eq(y2, y3)))
        return false;
    // Together with the check above, this keeps the divisors of the branches below away from zero.
    if ((eq(x1, x2) && eq(y1, y2)) || (eq(x2, x3) && eq(y2, y3)) || (eq(x1, x3) && eq(y1, y3)))
        return false;
    double x = 0.0, y = 0.0;
    if (eq(y1, y2)) {
        x = (x1 + x2) / 2 + (y1 * y1 - y2 * y2) / (2 * (x1 - x2));
        y = (x3 * x3 - x2 * x2) / (2 * (y3 - y2)) - (x3 - x2) * x / (y3 - y2) + (y2 + y3) / 2;
    } else {
        if (eq(y3, y2)) {
            x = (x2 + x3) / 2 + (y3 * y3 - y2 * y2) / (2 * (x3 - x2));
        } else {
            const double den = 2 * ((y3 - y2) * (x1 - x2) - (y1 - y2) * (x3 - x2));
            // Three distinct points on one slanted line have no circle.
            if (std::fabs(den) < e * e)
                return false;
            x = ((y3 - y2) * (y1 - y2) * (y1 - y3) + (y3 - y2) * (x1 * x1 - x2 * x2) - (y1 - y2) * (x3 * x3 - x2 * x2)) /
                den;
        }
        y = (x1 * x1 - x2 * x2) / (2 * (y1 - y2)) - (x1 - x2) * x / (y1 - y2) + (y1 + y2) / 2;
    }
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    cx = x;
    cy = y;
    return true;
}

// The bounds may come in either order: a = 5, b = 2, t = 0.1 accepts 1.9 < x < 5.1.
bool gdg_in_trace_range(double x, double a, double b, double t)
{
    const double lo = a < b ? a : b, hi = a < b ? b : a;
    return lo - t < x && x < hi + t;
}

bool gdg_in_trace_range(double x, double a, double b) { return gdg_in_trace_range(x, a, b, gdg_trace_tolerance()); }
