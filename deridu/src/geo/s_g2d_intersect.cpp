// Intersections of lines, circles, arcs and ellipses.

#include "v3_geo/g2d_intersect.h"

#include "v3_geo/g2d_construct.h"
#include "v3_geo/g2d_errors.h"
#include "v3_geo/g2d_predicates.h"

#include <cmath>

namespace {

// Intersects lines, circles, arcs and ellipses in closed form and reports the number of points
// found. The arc versions first intersect the full circles and then drop the points off the arcs,
// moving a kept point into q1. Each curve routine starts with count 0, turns away non-finite input
// before solving, and clears the count again if a result overflowed. Two lines report through a
// status byte and the pending error message instead. Callers should read the points only as far as
// the count or status allows.
bool finite_point(g2d_point p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool finite_line(g2d_line l)
{
    return std::isfinite(l.a) && std::isfinite(l.b) && std::isfinite(l.c);
}

// Far inputs overflow inside the formulas; what came out infinite or NaN
// is no intersection.
void refuse_unless_finite(int* count, const g2d_point* q1, const g2d_point* q2)
{
    // q2 is looked at only with a count of 2, since with one point it may hold nothing of use.
    if ((*count >= 1 && !finite_point(*q1)) || (*count == 2 && !finite_point(*q2))) {
        *count = 0;
    }
}

// Keeps the points that lie on the counter-clockwise arc a -> b, q1 always
// holding a kept one.
void keep_on_arc(g2d_point a, g2d_point b, g2d_point* q1, g2d_point* q2, int* count)
{
    if (*count == 1) {
        // The points already lie on the circle, so the side of the chord a-b decides: the path a,
        // q, b turns left on the arc and clearly right off it. For the arc from (1, 0) to (0, 1),
        // (0.6, 0.8) stays and (-1, 0) goes. Points near an end are kept.
        if (g2d_turn_class(*q1, a, b) == 0) {
            *count = 0;
        }
    } else if (*count == 2) {
        const bool first = g2d_turn_class(*q1, a, b) != 0;
        const bool second = g2d_turn_class(*q2, a, b) != 0;
        if (!first) {
            *q1 = *q2;
            *count = second ? 1 : 0;
        } else if (!second) {
            *count = 1;
        }
    }
}

} // namespace

void g2d_intersect_lines(g2d_line l1, g2d_line l2, std::uint8_t* status, g2d_point* out)
{
    *status = G2D_OK;
    const double det = l1.a * l2.b - l1.b * l2.a;
    if (!(std::fabs(det) > 1e-11)) {
        g2d_error_message(std::fabs(l1.c - l2.c) < G2D_EPS ? G2D_ERROR_SAME_LINE : G2D_ERROR_NO_INTERSECTION, status);
        return;
    }
    // Cramer's rule on the two line equations. For x = 2 as (1, 0, -2) and y = 3 as (0, 1, -3) det
    // is 1 and the point (2, 3).
    const double x = (l1.b * l2.c - l2.b * l1.c) / det;
    const double y = -(l1.a * l2.c - l2.a * l1.c) / det;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        g2d_error_message(G2D_ERROR_NO_INTERSECTION, status);
        return;
    }
    g2d_set_point(out, x, y);
}

void g2d_intersect_line_circle(std::uint8_t precise, g2d_point p1, g2d_point p2, g2d_line line, g2d_point centre,
                               double radius, g2d_point* q1, g2d_point* q2, int* count)
{
    *count = 0;
    const double cx = centre.x;
    const double cy = centre.y;
    const double a = line.a;
    const double b = line.b;
    double v = line.c + a * cx + b * cy;
    // When both points are nearer to the centre than to the origin in each coordinate, subtracting
    // the centre first avoids the loss of digits that large, nearly cancelling terms bring. The
    // cross product over the length stands for the same line value.
    if (precise != 0 && std::fabs(p1.x) > std::fabs(p1.x - cx) && std::fabs(p1.y) > std::fabs(p1.y - cy) &&
        std::fabs(p2.x) > std::fabs(p2.x - cx) && std::fabs(p2.y) > std::fabs(p2.y - cy)) {
        v = ((p1.x - cx) * (p2.y - cy) - (p1.y - cy) * (p2.x - cx)) / line.length;
    }
    const double n = a * a + b * b;
    const double r2 = radius * radius;
    const double d = r2 * n - v * v;
    // Dividing by the squared radius makes the tangent tolerance independent of the circle's size.
    // A zero radius gives a non-finite value and is refused below.
    const double rel = d / r2;
    if (!finite_line(line) || !finite_point(centre) || !std::isfinite(rel) || !(n > 0.0)) {
        // No result; the outputs stay as they were.
        return;
    }
    if (rel < -1e-6) {
        g2d_set_point(q1, 0.0, 0.0);
        q2->z = 0.0;
        q2->world = nullptr;
        q2->spare = 0;
        return;
    }
    // The step from the centre to the foot of its perpendicular on the line; a tangent line
    // touches there.
    const double fx = -a * v / n;
    const double fy = -b * v / n;
    if (rel < 1e-6) {
        *count = 1;
        g2d_set_point(q1, cx + fx, cy + fy);
        g2d_set_point(q2, 0.0, 0.0);
    } else {
        // Half the chord, scaled for the line's normal. For the line (0, 1, -3) and radius 5 about
        // the origin v is -3, d is 16 and w is 4, giving q1 (4, 3) and q2 (-4, 3).
        const double w = std::sqrt(d) / n;
        *count = 2;
        g2d_set_point(q1, cx + fx + w * b, cy + fy - w * a);
        g2d_set_point(q2, cx + fx - w * b, cy + fy + w * a);
    }
    refuse_unless_finite(count, q1, q2);
}

void g2d_intersect_line_arc(std::uint8_t precise, g2d_point p1, g2d_point p2, g2d_line line, g2d_point centre,
                            g2d_point a, g2d_point b, double radius, g2d_point* q1, g2d_point* q2, int* count)
{
    g2d_intersect_line_circle(precise, p1, p2, line, centre, radius, q1, q2, count);
    keep_on_arc(a, b, q1, q2, count);
}

void g2d_intersect_circles(g2d_point c1, double r1, g2d_point c2, double r2, g2d_point* q1, g2d_point* q2,
                           int* count)
{
    *count = 0;
    q1->z = 0.0;
    q2->z = 0.0;
    if (!finite_point(c1) || !finite_point(c2) || !std::isfinite(r1) || !std::isfinite(r2)) {
        return;
    }
    const double h = g2d_distance(c1, c2);
    const double dx = c2.x - c1.x;
    const double dy = c2.y - c1.y;
    const double sum = r1 + r2;
    // The negated forms also refuse what overflowed to NaN.
    if (!(h >= G2D_EPS) || h > sum * 1.0000002 || h - std::fabs(r1 - r2) < -G2D_EPS || !std::isfinite(h)) {
        return;
    }
    // Touching from outside, within a relative 2e-7: the point divides the line of centres in the
    // ratio of the radii. With r1 3 at (0, 0) and r2 2 at (5, 0) it is (3, 0).
    if (h * 1.0000002 > sum && sum * 1.0000002 > h) {
        *count = 1;
        g2d_set_point(q1, (c2.x * r1 + c1.x * r2) / sum, (c2.y * r1 + c1.y * r2) / sum);
        *q2 = *q1;
        refuse_unless_finite(count, q1, q2);
        return;
    }
    // Touching from inside. The radii cannot be equal here, because h is at least G2D_EPS, so r1 -
    // r2 is not zero. With r1 5 at (0, 0) and r2 3 at (2, 0) the point is (5, 0).
    if (std::fabs(h - std::fabs(r1 - r2)) < G2D_EPS) {
        *count = 1;
        g2d_set_point(q1, (c2.x * r1 - c1.x * r2) / (r1 - r2), (c2.y * r1 - c1.y * r2) / (r1 - r2));
        *q2 = *q1;
        refuse_unless_finite(count, q1, q2);
        return;
    }
    // Measured from c1, the common chord is the line dx * x + dy * y = k; the general case below
    // puts it into the first circle.
    const double k = (r1 * r1 - r2 * r2 + h * h) / 2.0;
    if (std::fabs(dy) < G2D_EPS) {
        const double x = c1.x + (dx + (r1 * r1 - r2 * r2) / dx) / 2.0;
        // Rounding can push the difference slightly below zero, and the clamp keeps the square
        // root real.
        const double e = std::sqrt(std::fmax(0.0, r1 * r1 - (x - c1.x) * (x - c1.x)));
        g2d_set_point(q1, x, dx > 0.0 ? c1.y - e : c1.y + e);
        g2d_set_point(q2, x, dx > 0.0 ? c1.y + e : c1.y - e);
    } else if (std::fabs(dx) < G2D_EPS) {
        const double y = c1.y + (dy + (r1 * r1 - r2 * r2) / dy) / 2.0;
        const double e = std::sqrt(std::fmax(0.0, r1 * r1 - (y - c1.y) * (y - c1.y)));
        g2d_set_point(q1, dy >= 0.0 ? c1.x + e : c1.x - e, y);
        g2d_set_point(q2, dy >= 0.0 ? c1.x - e : c1.x + e, y);
    } else {
        // The unknown is the coordinate across the dominant direction, so the other one is found
        // by dividing by the larger of dx and dy.
        const bool along_y = std::fabs(dy) > std::fabs(dx);
        // The roles of x and y change with the dominant direction.
        const double du = along_y ? dx : dy;
        const double dv = along_y ? dy : dx;
        const double f = -2.0 * du * k;
        const double g = f * f - 4.0 * h * h * (k * k - r1 * r1 * dv * dv);
        if (g < 0.0) {
            std::uint8_t ignored = G2D_OK;
            g2d_error_message(G2D_ERROR_CIRCLES_INCONSISTENT, &ignored);
            return;
        }
        double root = std::sqrt(g);
        // Swaps the two roots where needed, so that q1 stays on the right of c1 -> c2 in every
        // direction.
        if (along_y ? dy < 0.0 : dx > 0.0) {
            root = -root;
        }
        const double u1 = (root - f) / 2.0 / (h * h);
        const double u2 = (-f - root) / 2.0 / (h * h);
        if (along_y) {
            g2d_set_point(q1, c1.x + u1, c1.y + (k - u1 * dx) / dy);
            g2d_set_point(q2, c1.x + u2, c1.y + (k - u2 * dx) / dy);
        } else {
            g2d_set_point(q1, c1.x + (k - u1 * dy) / dx, c1.y + u1);
            g2d_set_point(q2, c1.x + (k - u2 * dy) / dx, c1.y + u2);
        }
    }
    *count = 2;
    refuse_unless_finite(count, q1, q2);
}

void g2d_intersect_arcs(g2d_point c1, g2d_point a1, g2d_point b1, double r1, g2d_point c2, g2d_point a2,
                        g2d_point b2, double r2, g2d_point* q1, g2d_point* q2, int* count)
{
    g2d_intersect_circles(c1, r1, c2, r2, q1, q2, count);
    keep_on_arc(a1, b1, q1, q2, count);
    // Works on what the first arc left over; this relies on a single survivor having been moved
    // into q1.
    keep_on_arc(a2, b2, q1, q2, count);
}

void g2d_intersect_line_ellipse(g2d_line line, g2d_point centre, double g, double h, double s, double k,
                                g2d_point* q1, g2d_point* q2, int* count)
{
    *count = 0;
    // v and w are the line's normal turned into the ellipse's own axes, where the line reads v * x
    // + w * y + q0 = 0.
    const double v = line.a * k + line.b * s;
    const double w = line.b * k - line.a * s;
    const double q0 = line.a * centre.x + line.b * centre.y + line.c;
    const double e = v * v;
    const double d = w * w;
    const double kk = g * g * e + h * h * d;
    const double tol = 0.001 * std::fmax(g, h);
    if (!std::isfinite(q0) || !std::isfinite(kk) || !(kk > 0.0) || !std::isfinite(tol) || !finite_point(centre) ||
        !std::isfinite(s) || !std::isfinite(k)) {
        // A degenerate ellipse or line: no result.
        return;
    }
    // Eliminates the coordinate with the larger coefficient, so the division by v or w further
    // down never uses the smaller one.
    const bool for_y = e > d;
    const double p = for_y ? h * h * w * q0 : g * g * v * q0;
    const double r = for_y ? p * p - kk * h * h * (q0 * q0 - g * g * e) : p * p - kk * g * g * (q0 * q0 - h * h * d);
    // Half the distance between the two roots. Below 0.1 percent of the larger semi-axis they
    // merge into one point, and a slightly negative r still counts as touching.
    const double u = std::sqrt(std::fabs(r)) / kk;
    double t[2] = {0.0, 0.0};
    if (!std::isfinite(u) || (r < 0.0 && u > tol)) {
        return;
    }
    if (u < tol) {
        *count = 1;
        t[0] = -p / kk;
    } else {
        *count = 2;
        t[0] = (-p - std::sqrt(r)) / kk;
        t[1] = (std::sqrt(r) - p) / kk;
    }
    g2d_point* const out[] = {q1, q2};
    for (int i = 0; i < *count; ++i) {
        const double x = for_y ? -(w * t[i] + q0) / v : t[i];
        const double y = for_y ? t[i] : -(v * t[i] + q0) / w;
        // Turns the point back by the ellipse's rotation and moves it to the centre. For semi-axes
        // 5 and 3, no rotation, centre (0, 0) and the line y = 0, the roots -5 and 5 give q1 (-5,
        // 0) and q2 (5, 0).
        g2d_rotate_offset(centre, x, y, s, k, out[i]);
    }
    refuse_unless_finite(count, q1, q2);
}
