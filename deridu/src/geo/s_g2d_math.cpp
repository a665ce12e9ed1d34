// Distances, the normal form of a line, angles and their normalisation.

#include "v3_geo/g2d.h"

#include "runtime/mes_print.h"
#include "v3_base/v3_versions.h"

#include <cmath>

namespace {
const V3_source_version version("deridu/src/g_2d.math", __DATE__, __TIME__);
}

// When one offset is below G2D_EPS the other is returned as it is, which spares the root and its
// rounding. Offsets 3 and 4 take the full path and give 5.
double g2d_distance(g2d_point p, g2d_point q)
{
    const double dx = std::fabs(p.x - q.x);
    const double dy = std::fabs(p.y - q.y);
    if (dx < G2D_EPS) {
        return dy;
    }
    if (dy < G2D_EPS) {
        return dx;
    }
    return std::sqrt(dx * dx + dy * dy);
}

double g2d_distance_int(int x1, int y1, int x2, int y2)
{
    // Converted before subtracting, since the difference of two far apart ints can overflow int.
    const double dx = static_cast<double>(x1) - static_cast<double>(x2);
    const double dy = static_cast<double>(y1) - static_cast<double>(y2);
    if (x1 == x2) {
        return std::fabs(dy);
    }
    if (y1 == y2) {
        return std::fabs(dx);
    }
    return std::sqrt(dx * dx + dy * dy);
}

// Measures to the unbounded line through p1 and p2, not to the segment. The two axis-parallel
// cases come first because the slope form divides by the x extent.
double g2d_point_line_distance(double px, double py, g2d_point p1, g2d_point p2)
{
    if (std::fabs(p2.x - p1.x) < G2D_EPS) {
        return std::fabs(px - p1.x);
    }
    if (std::fabs(p2.y - p1.y) < G2D_EPS) {
        return std::fabs(py - p2.y);
    }
    const double m = (p2.y - p1.y) / (p2.x - p1.x);
    const double k = m * m + 1.0;
    // Dividing by k and multiplying by its root amounts to dividing by the root of k. For the line
    // (0,0) to (1,1) and the point (0,2), m is 1 and k is 2, giving 2 / 2 * 1.414 = 1.414.
    return std::fabs(((py - p1.y) + (p1.x - px) * m) / k) * std::sqrt(k);
}

// Builds a*x + b*y + c = 0 with (a, b) as unit normal, positive to the left of the direction p1 to
// p2. From (0,2) to (4,2) it gives a = 0, b = 1, c = -2. At a length of G2D_EPS or less the values
// stay unscaled, so they no longer measure distance.
void g2d_line_from_points(g2d_point p1, g2d_point p2, g2d_line* out)
{
    double a = p1.y - p2.y;
    double b = p2.x - p1.x;
    const double length = std::sqrt(a * a + b * b);
    double c = 0.0;
    if (length > 1.0) {
        // Dividing first keeps the products of far coordinates in range.
        c = (p1.x / length) * p2.y - (p1.y / length) * p2.x;
    } else {
        c = p1.x * p2.y - p1.y * p2.x;
        if (length > G2D_EPS) {
            c /= length;
        }
    }
    if (length > G2D_EPS) {
        a /= length;
        b /= length;
    }
    out->a = a;
    out->b = b;
    out->c = c;
    out->length = length;
}

// Finds the angle in the first quadrant, dividing the smaller offset by the larger, then mirrors
// it by the signs. For (-1,-1), pi/4 becomes 3pi/4, then -3pi/4, and finally 5pi/4.
double g2d_angle_of_vector(double dx, double dy)
{
    const double ax = std::fabs(dx);
    const double ay = std::fabs(dy);
    double angle = 0.0;
    if (ax < G2D_EPS) {
        angle = ay < G2D_EPS ? 0.0 : G2D_HALF_PI;
    } else if (ay > ax) {
        angle = G2D_HALF_PI - std::atan(ax / ay);
    } else {
        angle = ay < G2D_EPS ? 0.0 : std::atan(ay / ax);
    }
    if (dx < 0.0) {
        angle = G2D_PI - angle;
    }
    if (dy < 0.0) {
        angle = -angle;
    }
    if (angle < 0.0) {
        angle += G2D_TWO_PI;
    }
    return angle;
}

double g2d_line_angle(double a, double b)
{
    // For a line from g2d_line_from_points, (b, -a) points from p1 to p2.
    return g2d_angle_of_vector(b, -a);
}

// The sweep runs counterclockwise and is not negative: a start of 3pi/2 and an end of pi/2 give
// pi. Equal angles give a sweep of 0, not a full turn.
void g2d_arc_angles(g2d_point c, g2d_point p1, g2d_point p2, double* start, double* sweep)
{
    const double s = g2d_angle_of_vector(p1.x - c.x, p1.y - c.y);
    const double e = g2d_angle_of_vector(p2.x - c.x, p2.y - c.y);
    *start = s;
    *sweep = s <= e ? e - s : e + G2D_TWO_PI - s;
}

// ok may be null and is written only on failure, so the caller has to preset it.
double g2d_normalize_angle(double angle, std::uint8_t* ok)
{
    if (!std::isfinite(angle)) {
        mes_printf("angle is not a finite number\n");
        if (ok != nullptr) {
            *ok = 0;
        }
        return 0.0;
    }
    // Far angles are first brought near the range in one step, in both
    // directions, so that the loops below end; near ones keep their exact
    // double value through the single steps.
    if (angle > 100000.0 || angle < -100000.0) {
        angle = std::fmod(angle, G2D_TWO_PI);
    }
    while (angle >= G2D_TWO_PI) {
        angle -= G2D_TWO_PI;
    }
    while (angle < 0.0) {
        angle += G2D_TWO_PI;
    }
    // A tiny negative angle plus 2 pi rounds to 2 pi itself.
    if (angle >= G2D_TWO_PI) {
        angle = 0.0;
    }
    return angle;
}

double g2d_min(double a, double b)
{
    // If either value is NaN the comparison is false and b is returned; g2d_max does the same.
    return a < b ? a : b;
}

double g2d_max(double a, double b)
{
    return a > b ? a : b;
}
