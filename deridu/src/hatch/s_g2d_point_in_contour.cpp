// Whether a point lies inside a contour of lines and arcs: on an element
// within 1e-10 it is on the boundary; otherwise a ray to +x counts the
// crossings (even-odd), so that the order and direction of the elements
// do not matter.

#include "v3_hatch/g2d_hatch.h"

#include <cmath>

namespace {

constexpr double on_tolerance = 1e-10;

bool on_arc(const g2d_hatch_element& arc, double angle)
{
    if (arc.full)
        return true;
    double start = 0.0, sweep = 0.0;
    g2d_arc_angles(arc.centre, arc.p1, arc.p2, &start, &sweep);
    double offset = std::fmod(angle - start, G2D_TWO_PI);
    if (offset < 0.0)
        offset += G2D_TWO_PI;
    return offset <= sweep;
}

} // namespace

double g2d_point_segment_distance(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0.0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0.0;
    t = std::fmax(0.0, std::fmin(1.0, t));
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

int g2d_point_in_contour(g2d_point p, const std::vector<g2d_hatch_element>& elements)
{
    bool inside = false;
    for (const auto& e : elements) {
        if (!e.is_arc) {
            if (g2d_point_segment_distance(p.x, p.y, e.p1.x, e.p1.y, e.p2.x, e.p2.y) <= on_tolerance)
                return 1;
            if ((e.p1.y > p.y) != (e.p2.y > p.y)) {
                const double x = e.p1.x + (p.y - e.p1.y) * (e.p2.x - e.p1.x) / (e.p2.y - e.p1.y);
                if (p.x < x)
                    inside = !inside;
            }
            continue;
        }
        const double r = std::fabs(e.radius);
        const double d = std::hypot(p.x - e.centre.x, p.y - e.centre.y);
        if (std::fabs(d - r) <= on_tolerance && on_arc(e, std::atan2(p.y - e.centre.y, p.x - e.centre.x)))
            return 1;
        const double dy = p.y - e.centre.y;
        if (std::fabs(dy) >= r)
            continue;
        const double h = std::sqrt(r * r - dy * dy);
        for (double x : {e.centre.x - h, e.centre.x + h}) {
            if (x <= p.x || !on_arc(e, std::atan2(dy, x - e.centre.x)))
                continue;
            inside = !inside;
        }
    }
    return inside ? 0 : 2;
}

double g2d_contour_area(const std::vector<g2d_hatch_element>& elements)
{
    double twice = 0.0;
    for (const auto& e : elements) {
        if (e.is_arc && e.full) {
            twice += 2.0 * G2D_PI * e.radius * e.radius;
            continue;
        }
        // The chord, and for an arc the circular segment beside it.
        twice += e.p1.x * e.p2.y - e.p2.x * e.p1.y;
        if (e.is_arc) {
            double start = 0.0, sweep = 0.0;
            g2d_arc_angles(e.centre, e.p1, e.p2, &start, &sweep);
            twice += e.radius * e.radius * (sweep - std::sin(sweep));
        }
    }
    return twice / 2.0;
}
