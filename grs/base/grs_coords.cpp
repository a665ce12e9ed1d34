// Output transform, offsets, directions and segment sampling of the base.
#include <cmath>

#include "grs/grs.h"
#include "runtime/zor_round.h"

namespace {
constexpr double two_pi = 6.28318530717958647692;
}

// Angle of (x, y) in radians, from 0 up to a full turn, with 0 for the zero vector. The smaller
// coordinate is divided by the larger, so atan gets at most 1. The signs then choose the quadrant:
// (-1, -1) gives pi/4, then 3 pi/4, then -3 pi/4 and finally 5 pi/4.
double grs_angle_of(double x, double y)
{
    double a;
    if (x == 0.0)
        a = y == 0.0 ? 0.0 : two_pi / 4;
    else if (std::fabs(y) > std::fabs(x))
        a = two_pi / 4 - std::atan(std::fabs(x) / std::fabs(y));
    else
        a = y == 0.0 ? 0.0 : std::atan(std::fabs(y) / std::fabs(x));
    if (x < 0) a = two_pi / 2 - a;
    if (y < 0) a = -a;
    if (a < 0) a += two_pi;
    return a;
}

// Radii up to 0.5 get 3 segments whatever the sweep. Above that the count grows with the root of
// the radius: a full circle of radius 100 has a step of about 0.1415 and so about 44 segments. The
// result is never 0, as callers divide by it.
int32_t grs_arc_segments(double r, double sweep)
{
    int32_t n = 3;
    if (r > 0.5) {
        // acos((r-1)/r) is the step whose chord is one unit off the circle.
        const double step = std::acos((r - 1.0) / r);
        // For huge radii the step underflows to 0: as many segments as fit.
        const double q = step > 0.0 ? sweep / step : (sweep > 0.0 ? 2147483647.0 : 0.0);
        n = zor_round_to_int(q);
    }
    return n == 0 ? 1 : n;
}

// Keeps the count between 80 and 255 unless both half axes are below 0.5. The larger half axis
// decides: a full turn at 1000 gives 140.48, cut to 140, while below about 324 the lower limit
// holds and above about 3294 the upper one.
int32_t grs_ellipse_segments(double a, double b, double sweep)
{
    if (a < 0.5 && b < 0.5) return 3;
    const double g = a > b ? a : b;
    const double step = std::acos((g - 1.0) / g);
    const double q = step > 0.0 ? sweep / step : 255.0;
    if (!(q >= 80.0)) return 80;  // also NaN
    if (q > 255.0) return 255;
    return static_cast<int32_t>(q);
}

void grs_rec::transform_point(const Point* in, Point* out)
{
    if (transform_active) {
        // Copied first so that in and out may be the same point; otherwise the new x would enter
        // the sum for y.
        const Point p = *in;
        out->x = transform[0] * p.x + transform[1] * p.y + transform[2];
        out->y = transform[3] * p.x + transform[4] * p.y + transform[5];
    } else {
        *out = *in;
    }
}

int32_t grs_rec::transform_points(const Point* in, Point* out, int32_t n)
{
    if (n <= 0) return 0;
    for (int32_t i = 0; i < n; ++i) grs_rec::transform_point(in + i, out + i);
    return n;
}

void grs_rec::transform_length(double length, double* out)
{
    *out = transform_active ? length * scale : length;
}

void grs_rec::transform_point_flipped(const Point* in, Point* out)
{
    Point p;
    // The flip against the height comes after the transform, so height is in transformed units.
    grs_rec::transform_point(in, &p);
    out->x = p.x;
    out->y = height - p.y;
}

int32_t grs_rec::transform_points_flipped(const Point* in, Point* out, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) transform_point_flipped(in + i, out + i);
    return n < 0 ? 0 : n;
}

int32_t grs_rec::get_mirror_kind() { return transform_active ? mirror_kind : 0; }

double grs_rec::get_rotation()
{
    if (!transform_active || scale == 0.0) return 0.0;
    double q = std::fabs(transform[0] / scale);
    // Rounding can push the quotient just over 1, where acos would give NaN.
    if (q > 1.0) q = 1.0;
    return std::acos(q);
}

// Turns (dx, dy) by the cosine c and sine s and adds it to base with y pointing down. Kind 1
// negates dy, kind 2 dx and kind 3 both; another kind leaves out untouched. With c = 1, s = 0 and
// kind 0, base (10, 10) and offset (2, 3) give (12, 7).
void grs_rec::offset_point(const Point* base, double dx, double dy, double c, double s,
                           int32_t kind, Point* out)
{
    switch (kind) {
    case 0: out->x = base->x + (dx * c - dy * s); out->y = base->y - (dx * s + dy * c); break;
    case 1: out->x = base->x + (dx * c + dy * s); out->y = base->y - (dx * s - dy * c); break;
    case 2: out->x = base->x + (-dx * c - dy * s); out->y = base->y - (-dx * s + dy * c); break;
    case 3: out->x = base->x + (-dx * c + dy * s); out->y = base->y - (-dx * s - dy * c); break;
    default: break;
    }
}

void grs_rec::direction(double angle, double* c, double* s)
{
    *c = std::cos(angle);
    *s = -std::sin(angle);
}

Point grs_rec::vector_to_point(GDGVector v) { return Point{v.x, v.y}; }

Point* grs_rec::segment_start(const grs_segment* seg, Point* out)
{
    *out = seg->start;
    return out + 1;
}

namespace {
// Start parameter, sweep and count of an elliptic segment walked forwards.
struct elliptic_walk {
    // s comes from direction and is minus the sine, so it is passed on as -w.s.
    double c, s, t0, step;
    int32_t n;
};

elliptic_walk walk_ellipse(grs_rec* d, const Point& start, const Point& end, const Point& centre,
                           double a, double b, double rotation, bool forward)
{
    elliptic_walk w{};
    d->direction(rotation, &w.c, &w.s);
    // A backward segment is walked from its end to its start, so the parameter always increases.
    const Point& p = forward ? start : end;
    const Point& q = forward ? end : start;
    const Point origin;
    Point u, v;
    // Kind 0 with these arguments is a reflection and thus its own inverse: the same call takes a
    // point into the axes of the ellipse here and back to the sheet in segment_points.
    d->offset_point(&origin, p.x - centre.x, p.y - centre.y, w.c, -w.s, 0, &u);
    d->offset_point(&origin, q.x - centre.x, q.y - centre.y, w.c, -w.s, 0, &v);
    double lu = std::hypot(u.x, u.y);
    double lv = std::hypot(v.x, v.y);
    if (lu < 0.00001) lu = 1.0;
    if (lv < 0.00001) lv = 1.0;
    // Scaling x by b and y by a turns (a cos t, b sin t) into a multiple of (cos t, sin t), whose
    // angle is the parameter t and not the geometric angle.
    w.t0 = grs_angle_of(u.x * b / lu, u.y * a / lu);
    const double t1 = grs_angle_of(v.x * b / lv, v.y * a / lv);
    double sweep = t1 - w.t0;
    if (sweep < 0) sweep += two_pi;
    w.n = grs_ellipse_segments(a, b, sweep);
    w.step = sweep / w.n;
    return w;
}
}  // namespace

namespace {
// Contour circles are sampled into one point array; huge radii would ask
// for billions of points, so the count is capped (finer than any device).
constexpr int32_t max_contour_arc_points = 5000;

// A full circle reaches the cap at a radius of about 1.27 million.
int32_t contour_arc_segments(double r, double sweep)
{
    const int32_t n = grs_arc_segments(r, sweep);
    return n > max_contour_arc_points ? max_contour_arc_points : (n < 1 ? 1 : n);
}
}  // namespace

// Must agree with segment_points, which writes exactly this many points; both take the count from
// the same helpers with the same arguments. The point written by segment_start is not included.
int32_t grs_rec::count_segment_points(const grs_segment* seg)
{
    switch (seg->kind) {
    case 0: return 1;
    case 1: {
        const double r = std::hypot(seg->start.x - seg->centre.x, seg->start.y - seg->centre.y);
        return contour_arc_segments(r, seg->partial ? std::fabs(seg->sweep) : two_pi);
    }
    case 2:
        return walk_ellipse(this, seg->start, seg->end, seg->centre, seg->a, seg->b,
                            seg->rotation, seg->forward != 0)
            .n;
    default: return 0;
    }
}

Point* grs_rec::segment_points(const grs_segment* seg, Point* out)
{
    switch (seg->kind) {
    case 0: *out++ = seg->end; break;
    case 1: {
        const double dx = seg->start.x - seg->centre.x;
        const double dy = seg->start.y - seg->centre.y;
        const double r = std::hypot(dx, dy);
        const double w = seg->partial ? seg->sweep : two_pi;
        // offset_point subtracts y, so the angle is mirrored to make phi0 fall on the start point.
        const double phi0 = seg->partial ? two_pi - grs_angle_of(dx, dy) : 0.0;
        const int32_t n = contour_arc_segments(r, std::fabs(w));
        // Starts at 1 because the start point is already there as the end of the previous segment
        // or from segment_start.
        for (int32_t i = 1; i <= n; ++i) {
            const double phi = phi0 + i * w / n;
            offset_point(&seg->centre, r * std::cos(phi), r * std::sin(phi), 1, 0, 0, out++);
        }
        break;
    }
    case 2: {
        const elliptic_walk w = walk_ellipse(this, seg->start, seg->end, seg->centre, seg->a,
                                             seg->b, seg->rotation, seg->forward != 0);
        for (int32_t i = 1; i <= w.n; ++i) {
            const double t = w.t0 + i * w.step;
            offset_point(&seg->centre, seg->a * std::cos(t), seg->b * std::sin(t), w.c, -w.s, 0,
                         out++);
        }
        break;
    }
    default: break;
    }
    return out;
}
