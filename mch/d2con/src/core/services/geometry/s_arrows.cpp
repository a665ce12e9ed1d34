// Arrowheads as triangles. A curved head at a point of a circle is a
// straight head whose tail lies on the circle an angle phi back from the
// tip (phi covers 1.01 x the head's length); too small a circle for the
// head gets a quarter of a right angle.

#include "d2con_core/s_arrows.h"

#include <algorithm>
#include <cmath>

namespace {

// Works out arrowhead triangles in output coordinates and hands them to the driver of a
// D2con_arrow_output. The functions ending in "arrowed" draw a curve and, if asked, go on to the
// matching direction function, which picks a head size and a tail and tip around the middle of the
// curve. Those paths meet in d2con_draw_arrowhead, which turns tail and tip into three corners and
// sends the triangle. The size, tail and corner functions draw nothing and can be used without a
// driver.
constexpr double pi = 3.141592653589793;
// This is pi / 4, so the tail is turned by 45 degrees when the circle is too small for the head.
constexpr double short_circle_turn = 0.7853981633974483;

Point at(const GDGVector& v) { return {v.x, v.y}; }

// A positive angle turns counter-clockwise with y pointing up: (1, 0) turned by pi / 2 gives (0,
// 1).
Point rotate(Point v, double a)
{
    const double c = std::cos(a);
    const double s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

double d2con_direction_arrow_size(const D2con_arrow_output& out, double thickness)
{
    // The head is 3 x size long, so 6.0 gives a head of 18. Unless thin lines are set, thick lines
    // raise the size: 4 pixels per unit and a thickness of 1 give 12, while a thickness of 0.25
    // gives 3 and leaves it at 6.
    double size = (out.state & d2con_state_small_symbols) != 0 ? 1.5 : 6.0;
    if (!out.thin_lines)
        size = std::max(size, 3.0 * out.pixels_per_unit * thickness);
    return size;
}

bool d2con_arrowhead_corners(Point tail, Point tip, bool forward, double size, double width_factor, Point corners[3])
{
    const double dx = tip.x - tail.x;
    const double dy = tip.y - tail.y;
    const double length = std::hypot(dx, dy);
    // Guards the divisions by length below. Written as a negated comparison, it also turns away a
    // NaN length; the corners are left unset then.
    if (!(length > size / 1000.0))
        return false;
    const double sign = forward ? 1.0 : -1.0;
    const Point u{sign * dx / length, sign * dy / length};
    // The tail gives only the direction, never the length of the head. Tail (0, 0), tip (30, 0),
    // size 6 and factor 0.5 give the base (12, 0) and the corners (30, 0), (12, -3), (12, 3). With
    // forward false the base is (48, 0), beyond the tip.
    const Point base{tip.x - 3.0 * size * u.x, tip.y - 3.0 * size * u.y};
    const double w = size * width_factor;
    corners[0] = tip;
    corners[1] = {base.x + w * u.y, base.y - w * u.x};
    corners[2] = {base.x - w * u.y, base.y + w * u.x};
    return true;
}

void d2con_arc_arrowhead_tail(Point tip, Point centre, bool a, bool b, double size, Point* tail, bool* forward)
{
    const double s3 = 3.0 * size;
    const Point d{tip.x - centre.x, tip.y - centre.y};
    const double r = std::hypot(d.x, d.y);
    // The radius is tested first so that a tip on the centre never divides by zero. Size 6 on
    // radius 90 gives 1.01 * 18 / 90 = 0.202; on radius 5 the ratio 3.6 exceeds pi and the fixed
    // turn is used.
    const double phi = r < 0.0001 || s3 / r > pi ? short_circle_turn : 1.01 * s3 / r;
    if (a == b) {
        const Point back = rotate(d, -phi);
        *tail = {centre.x + back.x, centre.y + back.y};
        *forward = true;
    } else {
        // Here the tail is the point ahead on the circle mirrored about the tip. Together with
        // forward = false this puts the base of the head towards that point ahead, so the head
        // points clockwise.
        const Point ahead = rotate(d, phi);
        *tail = {tip.x + d.x - ahead.x, tip.y + d.y - ahead.y};
        *forward = false;
    }
}

double d2con_elliptic_arrow_tail(double size, double arc_length, bool backwards)
{
    // The share of the arc that the head covers, stepped off from the middle at 0.5. Size 6 on a
    // length of 90 gives 0.2, so the tail is at 0.3, or at 0.7 backwards; a share above one half
    // stops at the arc's end.
    const double t = arc_length != 0.0 ? std::fabs(3.0 * size / arc_length) : 1.0;
    if (t <= 0.5)
        return backwards ? 0.5 + t : 0.5 - t;
    return backwards ? 1.0 : 0.0;
}

bool d2con_draw_arrowhead(const D2con_arrow_output& out, Point tail, Point tip, bool forward, double size, bool filled,
                          bool recordable, double width_factor)
{
    Point c[3];
    if (out.driver == nullptr || !d2con_arrowhead_corners(tail, tip, forward, size, width_factor, c))
        return false;
    // Shared state outside this file: it is set before the triangle is sent and not restored
    // afterwards.
    gra_fill_stroke_spacing = 0.25 * out.pixels_per_unit;
    const uint8_t fill = filled ? 1 : 0;
    if (recordable)
        out.driver->triangle_deferred(&c[0], &c[1], &c[2], fill);
    else
        out.driver->triangle(&c[0], &c[1], &c[2], fill);
    return true;
}

bool d2con_draw_arc_arrowhead(const D2con_arrow_output& out, Point tip, Point centre, bool a, bool b, double size,
                              bool filled)
{
    Point tail;
    bool forward = true;
    d2con_arc_arrowhead_tail(tip, centre, a, b, size, &tail, &forward);
    return d2con_draw_arrowhead(out, tail, tip, forward, size, filled, false, 0.5);
}

int d2con_draw_line_direction(const D2con_arrow_output& out, Point start, Point end, double thickness)
{
    // The tip, not the centre of the head, sits at the middle of the line. The result is 1 even
    // when no head could be drawn.
    const Point middle{(start.x + end.x) / 2.0, (start.y + end.y) / 2.0};
    (void)d2con_draw_arrowhead(out, start, middle, true, d2con_direction_arrow_size(out, thickness), true, false, 0.5);
    return 1;
}

int d2con_draw_arc_direction(const D2con_arrow_output& out, Point tip, Point centre, bool sense, bool backwards,
                             double thickness)
{
    (void)d2con_draw_arc_arrowhead(out, tip, centre, sense, !backwards, d2con_direction_arrow_size(out, thickness),
                                   true);
    return 1;
}

int d2con_draw_elliptic_arc_direction(const D2con_arrow_output& out, const GDGElliptic& arc, bool backwards,
                                      double thickness)
{
    const double size = d2con_direction_arrow_size(out, thickness);
    const double tail = d2con_elliptic_arrow_tail(size, arc.length(), backwards);
    (void)d2con_draw_arrowhead(out, at(arc.point_at(tail)), at(arc.point_at(0.5)), true, size, true, false, 0.5);
    return 1;
}

void d2con_draw_line_arrowed(const D2con_arrow_output& out, const GDGLine& line, bool with_arrow, double thickness)
{
    if (out.driver == nullptr)
        return;
    const Point start = at(line.start_point());
    const Point end = at(line.end_point());
    out.driver->line(&start, &end);
    if (with_arrow)
        (void)d2con_draw_line_direction(out, start, end, thickness);
}

void d2con_draw_arc_arrowed(const D2con_arrow_output& out, const GDGArc& arc, bool reversed, bool with_arrow,
                            double thickness)
{
    if (out.driver == nullptr)
        return;
    const Point centre = at(arc.center);
    const Point middle = at(arc.point_at(0.5));
    if (arc.is_arc()) {
        Point start = at(arc.point_at(0.0));
        Point end = at(arc.point_at(1.0));
        if (reversed)
            std::swap(start, end);
        // An arc whose middle falls exactly on its start has no extent and is not sent to the
        // driver.
        if (middle.x != start.x || middle.y != start.y)
            out.driver->arc_3p(&centre, &start, &end);
    } else {
        out.driver->fill_arc(&centre, std::fabs(arc.radius), 0);
    }
    if (with_arrow)
        (void)d2con_draw_arc_direction(out, middle, centre, reversed, false, thickness);
}

void d2con_draw_elliptic_arc_arrowed(const D2con_arrow_output& out, const GDGElliptic& arc, bool reversed,
                                     bool with_arrow, double thickness)
{
    if (out.driver == nullptr)
        return;
    const Point centre = at(arc.center);
    const double a = std::fabs(arc.maj_radius);
    const double b = std::fabs(arc.min_radius);
    if (arc.is_arc()) {
        Point start = at(arc.point_at(0.0));
        Point end = at(arc.point_at(1.0));
        if (reversed)
            std::swap(start, end);
        const Point middle = at(arc.point_at(0.5));
        // Either coordinate differing by more than the tolerance is enough to draw; otherwise the
        // arc counts as a single point.
        if (std::fabs(start.x - middle.x) > 0.00001 || std::fabs(start.y - middle.y) > 0.00001)
            out.driver->arc_ellips(&start, &end, &centre, a, b, arc.rotation(), 1);
    } else {
        out.driver->ellips(&centre, a, b, arc.rotation());
    }
    if (with_arrow)
        (void)d2con_draw_elliptic_arc_direction(out, arc, false, thickness);
}
