// Pick distances of lines, arcs and contours, in world units and in pixels.

#include "v3_geo/g2d_elements.h"

#include "v3_geo/g2d_construct.h"
#include "v3_geo/g2d_intersect.h"
#include "v3_geo/g2d_predicates.h"
#include "v3_geo/g2d_seams.h"

#include <cmath>

namespace {

// The distance of an arc from a point, P's radial distance d given: inside
// the sector (or for a full circle) d, else the nearer end within the
// tolerance.
template <typename EndDistance>
double arc_rule(const g2d_arc_record* arc, g2d_point p, double d, double tolerance, std::uint8_t* found,
                EndDistance end_distance)
{
    *found = G2D_OK;
    // Here found does not mean within tolerance: for a full circle or a point inside the sector, d
    // is returned however large it is. Callers compare the distance themselves, as
    // contour_distance does.
    if (arc->is_arc == 0 || g2d_in_sector(p, arc->centre, arc->start, arc->end)) {
        return d;
    }
    // Outside the sector a point too far from the circle is dropped before the ends are measured.
    // The end distance below is not held against the tolerance, so a point on the circle opposite
    // a short arc is found, with its distance to the nearer end.
    if (!(d <= tolerance)) {
        *found = 0;
        return d;
    }
    const double to_start = end_distance(arc->start);
    const double to_end = end_distance(arc->end);
    // On a tie the end point's.
    return to_start < to_end ? to_start : to_end;
}

} // namespace

double g2d_arc_distance(g2d_point p, const g2d_arc_record* arc, double tolerance, std::uint8_t* found)
{
    const double d = std::fabs(g2d_distance(arc->centre, p) - arc->radius);
    return arc_rule(arc, p, d, tolerance, found, [&](g2d_point end) { return g2d_distance(p, end); });
}

// The sector test runs in world coordinates on the converted point, while the distances and the
// tolerance are in pixels. Without a coordinate layer nothing is found.
double g2d_arc_screen_distance(int x, int y, const g2d_arc_record* arc, double tolerance, std::uint8_t* found)
{
    const g2d_coordinate_layer* layer = g2d_coordinates();
    *found = 0;
    if (layer == nullptr) {
        return 0.0;
    }
    // Selects the arc's own world before the conversions below, which depend on it.
    layer->set_state(arc->world);
    g2d_point p;
    layer->screen_to_world(x, y, &p);
    int cx = 0;
    int cy = 0;
    layer->screen_point(arc->centre, &cx, &cy);
    const double radius = layer->world_length_to_pixels(arc->radius);
    const double d = std::fabs(g2d_distance_int(x, y, cx, cy) - radius);
    return arc_rule(arc, p, d, tolerance, found, [&](g2d_point end) {
        int ex = 0;
        int ey = 0;
        layer->screen_point(end, &ex, &ey);
        return g2d_distance_int(x, y, ex, ey);
    });
}

double g2d_line_distance(g2d_point p, const g2d_line_record* line, double tolerance, std::uint8_t* found)
{
    *found = G2D_OK;
    const g2d_line& l = line->line;
    if (line->extent == 0) {
        // A true distance only while (a, b) has unit length. The tolerance is not applied to
        // unbounded lines.
        return std::fabs(l.a * p.x + l.b * p.y + l.c);
    }
    const g2d_point s = line->start;
    const g2d_point e = line->end;
    // A cheap rejection by the segment's box, widened by the tolerance on each side. Written as a
    // negated test so that a point with a NaN coordinate is rejected too.
    if (!(p.x >= std::fmin(s.x, e.x) - tolerance && p.x <= std::fmax(s.x, e.x) + tolerance &&
          p.y >= std::fmin(s.y, e.y) - tolerance && p.y <= std::fmax(s.y, e.y) + tolerance)) {
        *found = 0;
        return 0.0;
    }
    const double dx = e.x - s.x;
    const double dy = e.y - s.y;
    // Both ends coincide, so there is no direction to project on; this must precede the
    // axis-parallel cases.
    if (std::fabs(dx) <= G2D_EPS && std::fabs(dy) <= G2D_EPS) {
        return g2d_distance(p, s);
    }
    if (std::fabs(dx) < G2D_EPS) {
        // Vertical: beyond an end the distance to that end.
        if ((p.y - s.y) * dy < 0.0) {
            return g2d_distance(p, s);
        }
        if ((p.y - e.y) * dy > 0.0) {
            return g2d_distance(p, e);
        }
        return std::fabs(p.x - s.x);
    }
    if (std::fabs(dy) < G2D_EPS) {
        if ((p.x - s.x) * dx < 0.0) {
            return g2d_distance(p, s);
        }
        if ((p.x - e.x) * dx > 0.0) {
            return g2d_distance(p, e);
        }
        return std::fabs(p.y - s.y);
    }
    g2d_point o;
    g2d_perpendicular_offset(p, s, e, &o);
    // Each component is tested on its own, so an offset of (0.9, 0.9) passes a tolerance of 1
    // although the distance is about 1.27.
    if (std::fabs(o.x) > tolerance || std::fabs(o.y) > tolerance) {
        *found = 0;
        return 0.0;
    }
    const g2d_point foot = g2d_make_point(p.x - o.x, p.y - o.y);
    const bool along_y = std::fabs(dy) > std::fabs(dx);
    // Position of the foot along the segment, 0 at the start and 1 at the end, taken on the longer
    // extent to keep the divisor large. From (0,0) to (3,4) a foot at (1.5, 2) gives 2 / 4 = 0.5.
    const double u = along_y ? (foot.y - s.y) / dy : (foot.x - s.x) / dx;
    if (u < 0.0) {
        return g2d_distance(p, s);
    }
    if (u > 1.0) {
        return g2d_distance(p, e);
    }
    return g2d_distance(p, foot);
}

// An unbounded line can be found only while construction lines are shown; a bounded one does not
// depend on that switch.
double g2d_line_screen_distance(int x, int y, const g2d_line_record* line, double tolerance, std::uint8_t* found)
{
    const g2d_coordinate_layer* layer = g2d_coordinates();
    *found = line->extent == 0 ? (g2d_construction_lines_shown() ? G2D_OK : 0) : G2D_OK;
    if (*found == 0 || layer == nullptr) {
        *found = 0;
        return 0.0;
    }
    layer->set_state(line->world);
    const g2d_line& l = line->line;
    if (line->extent == 0) {
        g2d_point p;
        layer->screen_to_world(x, y, &p);
        // An unbounded line lies marginally behind anything else there.
        return layer->world_length_to_pixels(std::fabs(l.a * p.x + l.b * p.y + l.c) * 1.001);
    }
    g2d_point a;
    g2d_point b;
    layer->world_to_screen(line->start, &a);
    layer->world_to_screen(line->end, &b);
    // Of two lines through one spot the longer is marginally farther.
    const double f = 1.0 + l.length * 0.001 / 10000.0;
    const g2d_point q = g2d_make_point(x, y);
    // The tolerance is divided by f because the result is multiplied by it, so the limit still
    // applies to the value handed back.
    return f * g2d_point_segment_distance(a, b, q, tolerance / f, found);
}

namespace {

// Walks the chain to its null end and hands the best distance so far to measure as the tolerance,
// so the search narrows with each hit. An empty chain, or one without a closer segment, returns
// start_distance with found at 0.
template <typename Measure>
double contour_distance(const g2d_segment* chain, double start_distance, std::uint8_t* found, Measure measure)
{
    *found = 0;
    double best = start_distance;
    for (const g2d_segment* s = chain; s != nullptr; s = s->next) {
        std::uint8_t here = 0;
        double d = 0.0;
        if (!measure(s, best, &here, &d)) {
            continue;
        }
        // This comparison is what enforces the limit, since a measure may report a hit beyond its
        // tolerance. Being strict, it keeps the earlier segment on a tie: a start of 5 and
        // distances 3 and 3 select the first.
        if (here != 0 && d < best) {
            best = d;
            *found = G2D_OK;
        }
    }
    return best;
}

} // namespace

double g2d_contour_distance(g2d_point p, const g2d_segment* chain, double start_distance, std::uint8_t* found)
{
    return contour_distance(chain, start_distance, found,
                            [&](const g2d_segment* s, double best, std::uint8_t* here, double* d) {
                                if (s->kind == G2D_SEGMENT_LINE) {
                                    *d = g2d_line_distance(p, &s->geometry.line, best, here);
                                } else if (s->kind == G2D_SEGMENT_ARC) {
                                    *d = g2d_arc_distance(p, &s->geometry.arc, best, here);
                                } else {
                                    // Other kinds of segment are skipped; the screen version gets
                                    // the same effect by leaving here at 0.
                                    return false;
                                }
                                return true;
                            });
}

double g2d_contour_screen_distance(int x, int y, const g2d_segment* chain, double start_distance,
                                   std::uint8_t* found)
{
    return contour_distance(chain, start_distance, found,
                            [&](const g2d_segment* s, double best, std::uint8_t* here, double* d) {
                                if (s->kind == G2D_SEGMENT_LINE) {
                                    *d = g2d_line_screen_distance(x, y, &s->geometry.line, best, here);
                                } else if (s->kind == G2D_SEGMENT_ARC) {
                                    *d = g2d_arc_screen_distance(x, y, &s->geometry.arc, best, here);
                                } else {
                                    *d = 1e11;
                                    *here = 0;
                                }
                                return true;
                            });
}
