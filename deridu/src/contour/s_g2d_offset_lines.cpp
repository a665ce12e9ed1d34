// Offset corners between two lines: trimmed to their crossing, extended to
// a sharp corner within 10 |D| of the source corner, rounded, or bridged by
// an arc around the source corner.

#include "v3_contour/g2d_offset.h"

#include "v3_geo/g2d_construct.h"
#include "v3_geo/g2d_errors.h"
#include "v3_geo/g2d_intersect.h"
#include "v3_geo/g2d_predicates.h"

#include <cmath>

namespace {

bool strictly_inside(g2d_point p, const g2d_line_record& l)
{
    return g2d_strictly_between(p, l.start, l.end);
}

// The line parallel to l at distance r towards the side of the axis.
g2d_line parallel(const g2d_line_record& l, double axis, double r)
{
    // The normal (-axis * dy, axis * dx) points left of the line for axis 1 and right for -1. The
    // line (0,0) to (4,0) with axis 1 and r = 1 has normal (0,4) and s = 0.25, and moves to y = 1.
    // The line must have a length, since s divides by it.
    const g2d_point d = g2d_minus(l.end, l.start);
    const double nx = -axis * d.y;
    const double ny = axis * d.x;
    const double s = r / std::hypot(nx, ny);
    g2d_line out;
    g2d_line_from_points(g2d_make_point(l.start.x + s * nx, l.start.y + s * ny),
                         g2d_make_point(l.end.x + s * nx, l.end.y + s * ny), &out);
    return out;
}

// The foot of f on l; false (entry 4 shown) when l is bounded and the foot
// lies outside it.
bool foot_on(const g2d_line_record& l, g2d_point f, g2d_point* out)
{
    g2d_foot_of_perpendicular(f, l.start, l.end, out);
    if (l.extent != 0 && !g2d_between(*out, l.start, l.end)) {
        g2d_error_message(G2D_ERROR_NO_INTERSECTION, nullptr);
        return false;
    }
    return true;
}

} // namespace

// The centre is the crossing of both lines' parallels at distance r on the inside of the turn, and
// the touching points are its feet. For (0,0)-(4,0) and (4,0)-(4,4) with r = 1 the centre is (3,1)
// and the feet are (3,0) and (4,1).
void g2d_offset_fillet_lines(g2d_offset_state* st, double r)
{
    g2d_line_record& h = st->current->geometry.line;
    g2d_line_record& n = st->following->geometry.line;
    const double turn = g2d_cross_z(g2d_minus(h.end, h.start), g2d_minus(n.end, n.start));
    const double axis = turn <= 0.0 ? -1.0 : 1.0;
    std::uint8_t status = G2D_OK;
    g2d_point f;
    g2d_intersect_lines(parallel(h, axis, r), parallel(n, axis, r), &status, &f);
    if (status == 0) {
        return;
    }
    g2d_point t1;
    g2d_point t2;
    // Both feet are checked before either line changes, so a fillet that does not fit leaves the
    // corner as it was.
    if (!foot_on(h, f, &t1) || !foot_on(n, f, &t2)) {
        return;
    }
    h.end = t1;
    n.start = t2;
    g2d_point m;
    g2d_bisector_point(r, f, t1, t2, &m);
    if (g2d_cross_z(g2d_minus(m, t1), g2d_minus(t2, m)) * g2d_cross_z(g2d_minus(f, t1), g2d_minus(t2, f)) > 0.0) {
        g2d_bisector_point(r, f, t2, t1, &m);
    }
    g2d_segment* arc = g2d_offset_new_arc(st);
    arc->geometry.arc.centre = f;
    arc->geometry.arc.radius = r;
    arc->geometry.arc.start = t1;
    arc->geometry.arc.middle = m;
    arc->geometry.arc.end = t2;
    g2d_offset_line_update(&h);
    g2d_offset_line_update(&n);
}

void g2d_offset_join_lines(g2d_offset_state* st)
{
    g2d_line_record& h = st->current->geometry.line;
    g2d_line_record& n = st->following->geometry.line;
    const g2d_line_record& t = st->current_source->geometry.line;
    const g2d_point v = t.end;
    const double d = st->distance;
    const double ad = std::fabs(d);
    const double turn = g2d_cross_z(g2d_minus(h.end, h.start), g2d_minus(n.end, n.start));

    // A straight edge split in two: the offsets already meet, and their
    // common carrier is no error.
    const double dot = (h.end.x - h.start.x) * (n.end.x - n.start.x) + (h.end.y - h.start.y) * (n.end.y - n.start.y);
    // The cross product grows with both lengths, so the bound is scaled to limit the sine of the
    // angle to 1e-11. The positive dot product excludes an edge that doubles back on itself.
    if (std::fabs(turn) <= 1e-11 * h.line.length * n.line.length && dot > 0.0 && g2d_points_near(h.end, n.start)) {
        n.start = h.end;
        g2d_offset_line_update(&n);
        return;
    }

    std::uint8_t x = G2D_OK;
    g2d_point p;
    g2d_intersect_lines(h.line, n.line, &x, &p);
    const bool in_h = x != 0 && strictly_inside(p, h);
    const bool in_n = x != 0 && strictly_inside(p, n);
    bool done = false;
    // The offset lies on the inside of the turn, yet the crossing misses at least one segment.
    // With d = 1 on a right-angled left turn, a second leg only 0.5 long never reaches the
    // crossing, which lies 1 along it.
    if (((d > G2D_EPS && turn > G2D_EPS) || (d < 0.0 && turn < -G2D_EPS)) && !(in_h && in_n)) {
        g2d_point m;
        g2d_bisector_point(ad, v, h.end, n.start, &m);
        const double z1 = g2d_cross_z(g2d_minus(m, h.end), g2d_minus(n.start, m));
        const double z2 = g2d_cross_z(g2d_minus(v, h.end), g2d_minus(n.start, v));
        // Opposite signs put the middle across the chord from v; the ends are then exchanged so
        // that it lies on v's side, the reverse of the choice made for a fillet.
        if (z1 * z2 < 0.0) {
            g2d_bisector_point(ad, v, n.start, h.end, &m);
        }
        g2d_offset_corner_arc(st, &m);
        done = true;
    } else if (in_h && in_n) {
        h.end = p;
        n.start = p;
        if (st->inner_radius > G2D_EPS) {
            g2d_offset_fillet_lines(st, st->inner_radius);
        }
        done = true;
    } else if (x != 0) {
        // The sharp corner lies |D| / cos(turn / 2) from v: 1.41 |D| for a right angle, but about
        // 11.5 |D| for a turn of 170 degrees, which clears x and leads to the bridging arc.
        if (g2d_distance(p, v) <= 10.0 * ad) {
            h.end = p;
            n.start = p;
        } else {
            x = 0;
        }
        if (st->outer_radius > G2D_EPS) {
            g2d_offset_fillet_lines(st, st->outer_radius);
        }
    }
    // Reached with parallel carriers or a crossing too far away.
    if (!done && x == 0) {
        const double z = turn;
        g2d_point m;
        if (z != 0.0) {
            if (z <= 0.0) {
                g2d_bisector_point(ad, v, n.start, h.end, &m);
            } else {
                g2d_bisector_point(ad, v, h.end, n.start, &m);
            }
            if (g2d_strictly_between(m, t.start, t.end)) {
                if (z >= 0.0) {
                    g2d_bisector_point(ad, v, n.start, h.end, &m);
                } else {
                    g2d_bisector_point(ad, v, h.end, n.start, &m);
                }
            }
        } else {
            g2d_bisector_point(ad, v, h.end, n.start, &m);
            g2d_point q1;
            g2d_point q2;
            int count = 0;
            // With no turn there is no sign to choose by, so the arc is intersected with the
            // source line; a hit inside that line selects the opposite half.
            g2d_intersect_line_arc(0, t.start, t.end, t.line, v, h.end, n.start, ad, &q1, &q2, &count);
            if (count > 0 && g2d_strictly_between(q1, t.start, t.end)) {
                g2d_bisector_point(ad, v, n.start, h.end, &m);
            }
        }
        g2d_offset_corner_arc(st, &m);
    }
    g2d_offset_line_update(&h);
    g2d_offset_line_update(&n);
}
