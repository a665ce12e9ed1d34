// Tangents, the bisector point, the distance from a segment and the
// ellipse's box and nearest point.

#include "v3_geo/g2d_intersect.h"

#include "v3_geo/g2d_construct.h"
#include "v3_geo/g2d_predicates.h"

#include <cmath>
#include <utility>

namespace {

// Widens the box by the extreme points of the arc's ellipse on one axis:
// the four parameter values with cos t = +-sqrt(1 - u), sin t = +-sqrt(u).
void widen_by_extremes(const g2d_ellipse* e, double u, bool x_axis, g2d_box* box)
{
    const double p = e->a;
    const double q = e->b;
    const double c = e->axis_cos;
    const double s = e->axis_sin;
    // The clamps keep rounding in u from putting a negative number under the root.
    const double ct = std::sqrt(std::fmax(0.0, 1.0 - u));
    const double st = std::sqrt(std::fmax(0.0, u));
    // The squares in u lose the signs, so all four pairs are tried. Each pair gives a point of the
    // ellipse, so one that is no extreme but lies on the arc cannot push the box beyond the arc.
    const double signs[4][2] = {{1.0, 1.0}, {1.0, -1.0}, {-1.0, 1.0}, {-1.0, -1.0}};
    for (const auto& sg : signs) {
        const double cos_t = sg[0] * ct;
        const double sin_t = sg[1] * st;
        const g2d_point at = g2d_make_point(e->centre.x + p * cos_t * c - q * sin_t * s,
                                            e->centre.y + p * cos_t * s + q * sin_t * c);
        if (!g2d_in_sector(at, e->centre, e->start, e->end)) {
            continue;
        }
        if (x_axis) {
            const double dx = at.x - e->centre.x;
            // A point clearly left of the centre may only lower x_min and one clearly right may
            // only raise x_max; within G2D_EPS of the centre it may do both.
            if (dx < G2D_EPS) {
                box->x_min = std::fmin(box->x_min, at.x);
            }
            if (dx > -G2D_EPS) {
                box->x_max = std::fmax(box->x_max, at.x);
            }
        } else {
            const double dy = at.y - e->centre.y;
            if (dy < G2D_EPS) {
                box->y_min = std::fmin(box->y_min, at.y);
            }
            if (dy > -G2D_EPS) {
                box->y_max = std::fmax(box->y_max, at.y);
            }
        }
    }
}

} // namespace

void g2d_ellipse_box(const g2d_ellipse* e, g2d_box* box)
{
    const double p = e->a;
    const double q = e->b;
    const double c = e->axis_cos;
    const double s = e->axis_sin;
    if (e->is_arc == 0) {
        // The half width of a turned full ellipse. With half axes 5 and 3 and the axis at 90
        // degrees (cosine 0, sine 1), w is 3 and h is 5.
        const double w = std::sqrt((p * c) * (p * c) + (q * s) * (q * s));
        const double h = std::sqrt((p * s) * (p * s) + (q * c) * (q * c));
        box->x_max = e->centre.x + w;
        box->x_min = e->centre.x - w;
        box->y_max = e->centre.y + h;
        box->y_min = e->centre.y - h;
        return;
    }
    // An arc's box starts as the box of its two ends; the extreme points that lie on the arc can
    // then only widen it.
    box->x_max = std::fmax(e->start.x, e->end.x);
    box->x_min = std::fmin(e->start.x, e->end.x);
    box->y_max = std::fmax(e->start.y, e->end.y);
    box->y_min = std::fmin(e->start.y, e->end.y);
    const double qs = (q * s) * (q * s);
    const double pc = (p * c) * (p * c);
    const double qc = (q * c) * (q * c);
    const double ps = (p * s) * (p * s);
    // A degenerate ellipse has no extreme points beyond its ends.
    if (qs + pc > 0.0) {
        // The x extreme has sin^2 t = qs / (qs + pc). For an axis along x, qs is 0, so u is 0 and
        // the candidates are the two ends of the first axis.
        widen_by_extremes(e, qs / (qs + pc), true, box);
    }
    if (qc + ps > 0.0) {
        widen_by_extremes(e, qc / (qc + ps), false, box);
    }
}

// Gives the point at distance d from p that halves the counter-clockwise turn from q to r. The
// scale holds only when q and r both lie at distance d from p. For p (0, 0), q (1, 0), r (0, 1)
// and d 1 the result is about (0.707, 0.707).
void g2d_bisector_point(double d, g2d_point p, g2d_point q, g2d_point r, g2d_point* out)
{
    const double ax = q.x - p.x;
    const double ay = q.y - p.y;
    double bx = r.x - p.x;
    double by = r.y - p.y;
    const double t = ax * bx + ay * by;
    const double c = ax * by - ay * bx;
    // Past 90 degrees the sum of the two arms shrinks towards zero, so the arm to r is reversed.
    // The sum then lies at right angles to the bisector and is turned back by a quarter turn at
    // the end.
    if (t < -G2D_EPS) {
        bx = -bx;
        by = -by;
    }
    // With both arms of length d, their sum has the length sqrt(2 (d^2 + |t|)), so this factor
    // brings it to length d.
    const double s = d / std::sqrt(2.0 * (d * d + std::fabs(t)));
    const double wx = s * (ax + bx);
    const double wy = s * (ay + by);
    if (t > -G2D_EPS) {
        // A negative cross product means that the counter-clockwise turn from q to r is more than
        // half a circle, so its middle lies on the opposite side of p.
        if (c < -G2D_EPS) {
            g2d_set_point(out, p.x - wx, p.y - wy);
        } else {
            g2d_set_point(out, p.x + wx, p.y + wy);
        }
    } else {
        g2d_set_point(out, p.x - wy, p.y + wx);
    }
}

void g2d_tangents_from_point(double r, double x, double y, g2d_line* l1, g2d_line* l2, g2d_point* t1,
                             g2d_point* t2, std::uint8_t* flag)
{
    *flag = 0;
    // The circle has radius r and its centre at the origin; f is the squared distance of the point
    // and m the squared length of the tangent. A point inside the circle by more than the
    // tolerance leaves the flag 0 and the outputs untouched.
    const double f = x * x + y * y;
    const double m = f - r * r;
    if (!std::isfinite(m) || !std::isfinite(f) || m < -1e-5 || !(f > 0.0)) {
        return;
    }
    if (m < 1e-5) {
        // A point on the circle has one touching point, which is the point itself pulled onto the
        // circle.
        g2d_set_point(t1, r * (r * x / f), r * (r * y / f));
        *t2 = *t1;
    } else {
        const double sm = std::sqrt(m);
        double n1x = (r * x + std::fabs(y) * sm) / f;
        const double n1y = (r * y + std::fabs(x) * sm) / f;
        double n2x = (r * x - std::fabs(y) * sm) / f;
        const double n2y = (r * y - std::fabs(x) * sm) / f;
        // The signs of the x parts belong to the other normal when that
        // brings the touching point onto the tangent.
        if (std::fabs(x * n2x + y * n1y - r) < std::fabs(x * n1x + y * n1y - r)) {
            std::swap(n1x, n2x);
        }
        g2d_set_point(t1, r * n1x, r * n1y);
        g2d_set_point(t2, r * n2x, r * n2y);
    }
    const g2d_point from = g2d_make_point(x, y);
    const g2d_point centre = g2d_make_point(0.0, 0.0);
    // The side test settles which touching point comes first. The lines are built after it, so
    // that l1 belongs to t1 and l2 to t2.
    if (!g2d_point_right_of_line(from, centre, *t1)) {
        std::swap(*t1, *t2);
    }
    g2d_line_from_points(from, *t1, l1);
    g2d_line_from_points(from, *t2, l2);
    *flag = G2D_OK;
}

// The returned 0.0 is a distance only while the flag is set; out of reach or not finite also
// returns 0.0, with the flag 0.
double g2d_point_segment_distance(g2d_point a, g2d_point b, g2d_point q, double limit, std::uint8_t* flag)
{
    *flag = G2D_OK;
    // Cheap rejection on each axis: with ends at x 0 and 10 and limit 2, a point at x 13 is out,
    // as 11 is still beyond both ends.
    if ((q.x - limit > a.x && q.x - limit > b.x) || (q.x + limit < a.x && q.x + limit < b.x) ||
        (q.y - limit > a.y && q.y - limit > b.y) || (q.y + limit < a.y && q.y + limit < b.y)) {
        *flag = 0;
        return 0.0;
    }
    g2d_point selected = a;
    // Coinciding ends leave no direction to divide by, so the distance is then taken from a.
    if (!(g2d_equal(a.x, b.x) && g2d_equal(a.y, b.y))) {
        g2d_point o;
        g2d_perpendicular_offset(q, a, b, &o);
        // The limit applies to each component, not to the length: with limit 1 an offset of (0.9,
        // 0.9) passes and the distance is about 1.27.
        if (std::fabs(o.x) > limit || std::fabs(o.y) > limit) {
            *flag = 0;
            return 0.0;
        }
        const g2d_point foot = g2d_make_point(q.x - o.x, q.y - o.y);
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        // The position along the segment is measured on its longer axis, which keeps the divisor
        // away from zero. Below 0 the nearest point is a, above 1 it is b.
        const double u = std::fabs(dy) > std::fabs(dx) ? (foot.y - a.y) / dy : (foot.x - a.x) / dx;
        selected = u < 0.0 ? a : (u > 1.0 ? b : foot);
    }
    const double d = g2d_distance(q, selected);
    if (!std::isfinite(d)) {
        *flag = 0;
        return 0.0;
    }
    return d;
}

double g2d_point_segment_distance_of(const g2d_segment_query* query)
{
    return g2d_point_segment_distance(query->a, query->b, query->q, query->limit, query->flag);
}

void g2d_nearest_point_on_ellipse(g2d_point p, g2d_point centre, double e, double f, double s, double k,
                                  g2d_point* out)
{
    const double cx = centre.x;
    const double cy = centre.y;
    // Turns p back by the axis angle (cosine k, sine s), so that half axes e and f lie along x and
    // y.
    const double rx = cx + (p.x - cx) * k + (p.y - cy) * s;
    const double ry = cy + (p.y - cy) * k - (p.x - cx) * s;
    const bool flip_x = rx < cx;
    const bool flip_y = ry < cy;
    // Mirroring into the quadrant right of and above the centre lets the search use only sines
    // from 0 to 1 with a positive cosine.
    const double mx = flip_x ? 2.0 * cx - rx : rx;
    const double my = flip_y ? 2.0 * cy - ry : ry;
    const double dy = cy - my;
    const double dx = mx - cx;
    const double ff = f * f - e * e;
    int count = 0;
    double roots[4] = {0.0, 0.0, 0.0, 0.0};
    // The unknown is the sine of the ellipse parameter. The quartic is the condition that the
    // distance is stationary, squared to remove the cosine. Squaring adds false roots, so each
    // usable one is measured below and the nearest wins.
    g2d_solve_quartic(-ff * ff, -2.0 * f * ff * dy, ff * ff - dy * dy * f * f - e * e * dx * dx, 2.0 * f * ff * dy,
                      dy * dy * f * f, &count, &roots[0], &roots[1], &roots[2], &roots[3]);
    double best = 1e30;
    double bx = cx + e;
    double by = cy;
    bool found = false;
    const g2d_point mirrored = g2d_make_point(mx, my);
    for (int i = 0; i < count; ++i) {
        const double sv = roots[i];
        if (sv < 0.0 || sv > 1.0) {
            continue;
        }
        const g2d_point at = g2d_make_point(cx + e * std::sqrt(1.0 - sv * sv), cy + f * sv);
        const double d = g2d_distance(at, mirrored);
        if (d < best) {
            best = d;
            bx = at.x;
            by = at.y;
            found = true;
        }
    }
    if (!found) {
        // No usable root (a circle or a point on an axis): the quartic
        // degenerates; the point keeps its old value.
        return;
    }
    // The steps are undone in reverse order: first the mirroring, then the turn by the axis angle.
    if (flip_x) {
        bx = 2.0 * cx - bx;
    }
    if (flip_y) {
        by = 2.0 * cy - by;
    }
    const double ox = bx - cx;
    const double oy = by - cy;
    out->x = cx + ox * k - oy * s;
    out->y = cy + oy * k + ox * s;
}
