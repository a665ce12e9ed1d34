// Tolerance tests and the planar predicates of the kernel.

#include "v3_geo/g2d_predicates.h"

#include "v3_tables/v3_walks.h"

#include <cmath>

namespace {

// The segment's dominant axis: its extent d and the coordinates u (of q),
// u0 and u1 on it; a tie chooses x.
struct Axis {
    // Signed as p0 minus p1, so it is negative when the coordinate grows from p0 to p1. The
    // callers choose their comparisons by this sign.
    double d;
    double u;
    double u0;
    double u1;
};

Axis dominant_axis(g2d_point q, g2d_point p0, g2d_point p1)
{
    const double dx = p0.x - p1.x;
    const double dy = p0.y - p1.y;
    if (std::fabs(dy) > std::fabs(dx)) {
        return {dy, q.y, p0.y, p1.y};
    }
    return {dx, q.x, p0.x, p1.x};
}

// Compares only the dominant coordinate, so q is expected to lie on the line already. In both
// branches e is zero or negative and widens the range by the fraction f of the extent: from x = 0
// to 10 with f = 1e-5, values from -0.0001 to 10.0001 pass.
bool between(g2d_point q, g2d_point p0, g2d_point p1, double f)
{
    const Axis a = dominant_axis(q, p0, p1);
    if (a.d < 0.0) {
        const double e = a.d * f;
        return a.u - a.u0 >= e && a.u1 - a.u >= e;
    }
    const double e = a.d * -f;
    return a.u - a.u1 >= e && a.u0 - a.u >= e;
}

// Classifies the path p0, q, p1. G2D_OK means a left turn or straight on, 1 a right turn with a
// leg too short against the extent to count, and 0 a clear right turn. For (0,0), (1,1), (2,0) t
// is -2 and both legs are far above the limit of 2e-5, so the class is 0.
std::uint8_t turn_class(g2d_point q, g2d_point p0, g2d_point p1, double f)
{
    const double ax = q.x - p0.x;
    const double ay = q.y - p0.y;
    const double bx = p1.x - q.x;
    const double by = p1.y - q.y;
    const double t = ax * by - bx * ay;
    if (t > -G2D_EPS) {
        return G2D_OK;
    }
    const double limit = std::fmax(std::fabs(p0.x - p1.x), std::fabs(p0.y - p1.y)) * f;
    if (std::fmax(std::fabs(ax), std::fabs(ay)) < limit || std::fmax(std::fabs(bx), std::fabs(by)) < limit) {
        return 1;
    }
    return 0;
}

double cross(double ux, double uy, double vx, double vy)
{
    return ux * vy - uy * vx;
}

} // namespace

bool g2d_equal(double u, double v)
{
    // Strict, so a difference of exactly G2D_EPS is unequal, and a NaN equals nothing.
    return std::fabs(u - v) < G2D_EPS;
}

bool g2d_equal3(double u, double v, double w)
{
    // Only neighbours are compared, so u and w may differ by almost twice G2D_EPS.
    return g2d_equal(u, v) && g2d_equal(v, w);
}

bool g2d_points_equal(g2d_point p, g2d_point q)
{
    return g2d_equal(p.x, q.x) && g2d_equal(p.y, q.y);
}

bool g2d_points_near(g2d_point p, g2d_point q)
{
    return std::fabs(p.x - q.x) < 1e-5 && std::fabs(p.y - q.y) < 1e-5;
}

double g2d_dot(const g2d_point* p0, const g2d_point* p1, const g2d_point* p2, const g2d_point* p3)
{
    return (p1->x - p0->x) * (p3->x - p2->x) + (p1->y - p0->y) * (p3->y - p2->y);
}

double g2d_cross(const g2d_point* p0, const g2d_point* p1, const g2d_point* p2, const g2d_point* p3)
{
    return (p1->x - p0->x) * (p3->y - p2->y) - (p1->y - p0->y) * (p3->x - p2->x);
}

bool g2d_left_turn(g2d_point p0, g2d_point p1, g2d_point p2)
{
    // The negative bound lets collinear points count as a left turn.
    return cross(p1.x - p0.x, p1.y - p0.y, p2.x - p0.x, p2.y - p0.y) > -G2D_EPS;
}

bool g2d_line_side(double x, double y, g2d_line line)
{
    return line.a * x + line.b * y + line.c >= 0.0;
}

bool g2d_point_right_of_line(g2d_point p0, g2d_point p1, g2d_point q)
{
    // The expression is the negated, unscaled form of g2d_line_from_points, so it is positive on
    // the right. Points exactly on the line give true here and in g2d_line_side alike.
    return (p1.y - p0.y) * q.x + (p0.x - p1.x) * q.y + (p0.y * p1.x - p0.x * p1.y) >= 0.0;
}

double g2d_line_value_abs(double x, double y, g2d_line line)
{
    return std::fabs(line.a * x + line.b * y + line.c);
}

std::uint8_t g2d_points_on_line(g2d_point p, g2d_point q, g2d_line line)
{
    // The bound is a distance only for a line with a unit normal.
    return g2d_line_value_abs(p.x, p.y, line) < 1e-5 && g2d_line_value_abs(q.x, q.y, line) < 1e-5 ? G2D_OK : 0;
}

bool g2d_between(g2d_point q, g2d_point p0, g2d_point p1)
{
    return between(q, p0, p1, 1e-5);
}

bool g2d_between_loose(g2d_point q, g2d_point p0, g2d_point p1)
{
    return between(q, p0, p1, 1e-4);
}

bool g2d_strictly_between(g2d_point q, g2d_point p0, g2d_point p1)
{
    const Axis a = dominant_axis(q, p0, p1);
    // The margin grows with the size of q's coordinate, as rounding does: at 1000 it is 1e-8. At 0
    // it vanishes, and the strict comparison alone excludes the ends.
    const double m = std::fabs(a.u) * 1e-11;
    if (a.d < 0.0) {
        return a.u - a.u0 > m && a.u1 - a.u > m;
    }
    return a.u - a.u1 > m && a.u0 - a.u > m;
}

std::uint8_t g2d_turn_class(g2d_point q, g2d_point p0, g2d_point p1)
{
    return turn_class(q, p0, p1, 1e-5);
}

std::uint8_t g2d_turn_class_loose(g2d_point q, g2d_point p0, g2d_point p1)
{
    return turn_class(q, p0, p1, 1e-4);
}

bool g2d_right_turn(g2d_point q, g2d_point p0, g2d_point p1)
{
    return g2d_turn_class(q, p0, p1) == 0;
}

// The sector runs counterclockwise round a from b to c. Below a half turn p must pass both tests;
// from a half turn on one is enough. With b at (1,0) and c at (0,-1) around the origin, (0,1) is
// inside and (1,-1) outside. Where b and c share a direction, the sector is the full turn.
bool g2d_in_sector(g2d_point p, g2d_point a, g2d_point b, g2d_point c)
{
    const double bx = b.x - a.x;
    const double by = b.y - a.y;
    const double cx = c.x - a.x;
    const double cy = c.y - a.y;
    const double px = p.x - a.x;
    const double py = p.y - a.y;
    const bool after_b = cross(bx, by, px, py) >= 0.0;
    const bool before_c = cross(px, py, cx, cy) >= 0.0;
    if (cross(bx, by, cx, cy) > 0.0) {
        return after_b && before_c;
    }
    return after_b || before_c;
}

bool g2d_point_in_box(g2d_point p, double xmin, double xmax, double ymin, double ymax)
{
    return xmin <= p.x && p.x <= xmax && ymin <= p.y && p.y <= ymax;
}

// Solves a*x + b = 0. With a below G2D_EPS, x is left untouched, even if b is zero as well.
void g2d_solve_linear(double a, double b, int* ok, double* x)
{
    if (std::fabs(a) < G2D_EPS) {
        *ok = 0;
        return;
    }
    *ok = 1;
    *x = -b / a;
}

double g2d_square(double v)
{
    return v * v;
}

bool g2d_points_coincide(g2d_point p, g2d_point q)
{
    return g2d_points_near(p, q);
}

std::int16_t g2d_angle_quadrant(double angle)
{
    // Counts quarter turns: an angle of 3.5 gives 2.23 and so quadrant 2. The remainder keeps the
    // sign, so an angle of -2 yields -1.
    const double q = 2.0 * angle / G2D_PI;
    // Truncating a value outside int's range is undefined.
    if (!(q > -2147483648.0 && q < 2147483648.0)) {
        return 0;
    }
    return static_cast<std::int16_t>(static_cast<std::int32_t>(q) % 4);
}

bool g2d_element_visible(const v3_element* element)
{
    return v3_element_is_visible(element);
}

// Returns 0 for vertical, 1 for horizontal and 2 for oblique. Coincident points also return 0 and
// are told apart only by ok, which is cleared there and otherwise left alone, so the caller must
// preset it.
std::int16_t g2d_line_extent_kind(g2d_point p1, g2d_point p2, std::uint8_t* ok)
{
    const double dx = std::fabs(p1.x - p2.x);
    const double dy = std::fabs(p1.y - p2.y);
    if (dy >= G2D_EPS) {
        return dx >= G2D_EPS ? 2 : 0;
    }
    if (dx >= G2D_EPS) {
        return 1;
    }
    *ok = 0;
    return 0;
}
