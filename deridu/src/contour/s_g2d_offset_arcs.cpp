// Offset corners with arcs: arc-arc, arc-line and line-arc joins and
// their fillets.

#include "v3_contour/g2d_offset.h"

#include "v3_geo/g2d_intersect.h"
#include "v3_geo/g2d_predicates.h"

#include <cmath>

namespace {

bool forward(const g2d_segment* s)
{
    return s->orientation == 1 || s->orientation == 3;
}

// A tie returns p1.
g2d_point nearer(g2d_point p1, g2d_point p2, g2d_point to)
{
    return g2d_distance(p2, to) < g2d_distance(p1, to) ? p2 : p1;
}

// The short arc's middle around f between a and b, away from f.
g2d_point fillet_middle(double r, g2d_point f, g2d_point a, g2d_point b)
{
    // g2d_bisector_point depends on the order of a and b. If m lies on the same side of the chord
    // as f, the order is swapped. With f (0, 0), r = 1, a (1, 0) and b (0, 1), the point (0.707,
    // 0.707) lies across the chord from f and is kept, while (-0.707, -0.707) would be replaced.
    g2d_point m;
    g2d_bisector_point(r, f, a, b, &m);
    if (g2d_cross_z(g2d_minus(m, a), g2d_minus(b, m)) * g2d_cross_z(g2d_minus(f, a), g2d_minus(b, f)) > 0.0) {
        g2d_bisector_point(r, f, b, a, &m);
    }
    return m;
}

void add_fillet(g2d_offset_state* st, g2d_point f, double r, g2d_point start, g2d_point middle, g2d_point end)
{
    g2d_segment* arc = g2d_offset_new_arc(st);
    arc->geometry.arc.centre = f;
    arc->geometry.arc.radius = r;
    arc->geometry.arc.start = start;
    arc->geometry.arc.middle = middle;
    arc->geometry.arc.end = end;
}

// The circle of an arc moved by r towards or away from its centre.
double auxiliary_radius(const g2d_segment* s, double turn, double r, bool strict_below)
{
    // A fillet centre lies r from the arc's circle, inside or outside it depending on the turn.
    // For radius 10 and r = 2, a forward arc at a left turn gives 8 and at a right turn 12; a
    // backward arc gives the reverse. A turn within G2D_EPS of zero counts as inside.
    const double radius = s->geometry.arc.radius;
    if (forward(s)) {
        const bool inner = strict_below ? !(turn < -G2D_EPS) : turn >= -G2D_EPS;
        return inner ? radius - r : radius + r;
    }
    const bool inner = strict_below ? !(turn > G2D_EPS) : turn <= G2D_EPS;
    return inner ? radius - r : radius + r;
}

// The single touching point of two circles.
bool touching(g2d_point c1, double r1, g2d_point c2, double r2, g2d_point* out)
{
    g2d_point q2;
    int count = 0;
    g2d_intersect_circles(c1, r1, c2, r2, out, &q2, &count);
    return count == 1;
}

} // namespace

// Expects the two arcs to be joined already, with the corner at h.end. The centre is where the two
// auxiliary circles meet, and the arcs are cut back to where the fillet touches them. If any step
// finds no point, it returns before changing anything and the corner stays sharp.
void g2d_offset_fillet_arcs(g2d_offset_state* st, double r)
{
    g2d_segment* hs = st->current;
    g2d_segment* ns = st->following;
    g2d_arc_record& h = hs->geometry.arc;
    g2d_arc_record& n = ns->geometry.arc;
    const g2d_point th = g2d_arc_tangent_at(hs, h.end, h.start, h.middle);
    const g2d_point tn = g2d_arc_tangent_at(ns, n.start, n.middle, n.end);
    const double turn = g2d_cross_z(th, tn);
    const double rh = auxiliary_radius(hs, turn, r, false);
    const double rn = auxiliary_radius(ns, turn, r, false);
    g2d_point p1;
    g2d_point p2;
    int count = 0;
    g2d_intersect_circles(h.centre, rh, n.centre, rn, &p1, &p2, &count);
    if (count == 0) {
        return;
    }
    // Two circles can give two centres; the one nearer to the corner belongs to this fillet.
    const g2d_point f = count == 2 ? nearer(p1, p2, h.end) : p1;
    g2d_point t1;
    g2d_point t2;
    if (!touching(h.centre, h.radius, f, r, &t1) || !touching(n.centre, n.radius, f, r, &t2)) {
        return;
    }
    // The ends must be set before the middles are recomputed from them.
    h.end = t1;
    n.start = t2;
    g2d_offset_arc_middle(hs);
    g2d_offset_arc_middle(ns);
    add_fillet(st, f, r, t2, fillet_middle(r, f, t2, t1), t1);
}

void g2d_offset_join_arcs(g2d_offset_state* st)
{
    g2d_segment* hs = st->current;
    g2d_segment* ns = st->following;
    g2d_arc_record& h = hs->geometry.arc;
    g2d_arc_record& n = ns->geometry.arc;
    g2d_point ha;
    g2d_point hb;
    g2d_point na;
    g2d_point nb;
    g2d_offset_ccw_pair(hs, &ha, &hb);
    g2d_offset_ccw_pair(ns, &na, &nb);
    g2d_point p1;
    g2d_point p2;
    int count = 0;
    g2d_intersect_arcs(h.centre, ha, hb, h.radius, n.centre, na, nb, n.radius, &p1, &p2, &count);
    // The arcs cross on their existing parts, so both are cut back and the inner radius applies.
    // Any other number of crossings, or a contour of two segments, goes on to the full circles and
    // the outer radius.
    if (count == 1 && !st->two_segments) {
        h.end = p1;
        n.start = p1;
        g2d_offset_arc_middle(hs);
        g2d_offset_arc_middle(ns);
        if (st->inner_radius > G2D_EPS) {
            g2d_offset_fillet_arcs(st, st->inner_radius);
        }
        return;
    }
    g2d_intersect_circles(h.centre, h.radius, n.centre, n.radius, &p1, &p2, &count);
    // Circles that do not meet cannot be extended to a common point, so a corner arc has to bridge
    // the gap.
    if (count == 0) {
        g2d_offset_corner_arc(st, nullptr);
        return;
    }
    const g2d_point x = count == 2 ? nearer(p1, p2, n.start) : p1;
    h.end = x;
    n.start = x;
    g2d_offset_arc_middle(hs);
    g2d_offset_arc_middle(ns);
    if (st->outer_radius > G2D_EPS) {
        g2d_offset_fillet_arcs(st, st->outer_radius);
    }
}

// The arc-line corner (arc_first) and its mirror, the line-arc corner.
void g2d_offset_join_arc_line(g2d_offset_state* st, bool arc_first)
{
    g2d_segment* as = arc_first ? st->current : st->following;
    g2d_arc_record& arc = as->geometry.arc;
    g2d_line_record& line = (arc_first ? st->following : st->current)->geometry.line;
    // The arc's end at the corner, the line's end at the corner and its far
    // end.
    g2d_point& arc_end = arc_first ? arc.end : arc.start;
    // arc_end and line_end are references, so setting them changes the segments themselves;
    // line_far is a copy.
    g2d_point& line_end = arc_first ? line.start : line.end;
    const g2d_point line_far = arc_first ? line.end : line.start;
    g2d_point a;
    g2d_point b;
    g2d_offset_ccw_pair(as, &a, &b);

    const auto set_corner = [&](g2d_point x) {
        arc_end = x;
        line_end = x;
    };
    const auto trim = [&](g2d_point x) {
        set_corner(x);
        g2d_point na;
        g2d_point nb;
        g2d_offset_ccw_pair(as, &na, &nb);
        // A negative product means the old middle no longer lies between the new ends. On a unit
        // circle with ends at 0 and 90 degrees, a middle at 45 is kept, while one at 180 gives -2
        // and is recomputed.
        if (g2d_cross_z(g2d_minus(arc.middle, na), g2d_minus(nb, arc.middle)) < 0.0) {
            g2d_bisector_point(arc.radius, arc.centre, na, nb, &arc.middle);
        }
    };
    const auto extend = [&](g2d_point x) {
        set_corner(x);
        g2d_bisector_point(arc.radius, arc.centre, a, b, &arc.middle);
    };
    const auto fillet = [&](double r) {
        if (r > G2D_EPS) {
            g2d_offset_fillet_arc_line(st, r, arc_first);
        }
    };

    g2d_point p1;
    g2d_point p2;
    int count = 0;
    g2d_intersect_line_arc(0, line.start, line.end, line.line, arc.centre, a, b, arc.radius, &p1, &p2, &count);
    bool full_circle = count == 0;
    if (count == 1) {
        if (g2d_strictly_between(p1, line.start, line.end)) {
            trim(p1);
            // The crossing lies on the line's own carrier, so line.line still fits when the fillet
            // reads it, although its length is only refreshed at the end.
            fillet(st->inner_radius);
        } else if (!g2d_points_near(p1, line_end)) {
            full_circle = true;
        }
    } else if (count == 2) {
        const bool in1 = g2d_strictly_between(p1, line.start, line.end);
        const bool in2 = g2d_strictly_between(p2, line.start, line.end);
        if (in1 && in2 && st->two_segments) {
            // With two usable crossings in a contour of two segments, the one nearer to this
            // corner is taken, as the other lies towards the opposite corner.
            trim(g2d_distance(p2, line_end) > g2d_distance(p1, line_end) ? p1 : p2);
            fillet(st->inner_radius);
        } else if (in1 || in2) {
            trim(in1 ? p1 : p2);
            fillet(st->inner_radius);
        }
    }
    if (full_circle) {
        g2d_intersect_line_circle(0, line.start, line.end, line.line, arc.centre, arc.radius, &p1, &p2, &count);
        if (count == 0) {
            g2d_offset_corner_arc(st, nullptr);
        } else {
            g2d_point x = count == 2 ? nearer(p1, p2, line_end) : p1;
            if (count == 2 && g2d_points_near(x, line_far)) {
                x = p2;
            }
            // Must be evaluated before extend, which moves the line's end to x and would make the
            // strict test fail. A corner inside the line takes the inner radius, one beyond it the
            // outer.
            const bool in_line = g2d_strictly_between(x, line.start, line.end);
            extend(x);
            fillet(in_line ? st->inner_radius : st->outer_radius);
        }
    }
    g2d_offset_line_update(&(arc_first ? st->following : st->current)->geometry.line);
}

void g2d_offset_fillet_arc_line(g2d_offset_state* st, double r, bool arc_first)
{
    g2d_segment* as = arc_first ? st->current : st->following;
    g2d_arc_record& arc = as->geometry.arc;
    g2d_line_record& line = (arc_first ? st->following : st->current)->geometry.line;
    const g2d_point line_dir = g2d_minus(line.end, line.start);
    const g2d_point ta = arc_first ? g2d_arc_tangent_at(as, arc.end, arc.start, arc.middle)
                                   : g2d_arc_tangent_at(as, arc.start, arc.middle, arc.end);
    // The factors follow the contour's order, current before following, so a positive turn is a
    // left turn in both mirror cases.
    const double turn = arc_first ? g2d_cross_z(ta, line_dir) : g2d_cross_z(line_dir, ta);
    if (std::fabs(turn) <= G2D_EPS) {
        return; // tangent-continuous: no centre
    }
    const double ra = auxiliary_radius(as, turn, r, true);
    const double axis = turn > G2D_EPS ? 1.0 : -1.0;
    // Shifts the line by r towards the side of the turn; the centre must lie on this parallel. For
    // a line from (0, 0) to (4, 0), a left turn and r = 1, the normal is (0, 4), s is 0.25 and the
    // parallel runs from (0, 1) to (4, 1).
    const double nx = -axis * line_dir.y;
    const double ny = axis * line_dir.x;
    const double s = r / std::hypot(nx, ny);
    const g2d_point l1 = g2d_make_point(line.start.x + s * nx, line.start.y + s * ny);
    const g2d_point l2 = g2d_make_point(line.end.x + s * nx, line.end.y + s * ny);
    g2d_line l;
    g2d_line_from_points(l1, l2, &l);
    g2d_point p1;
    g2d_point p2;
    int count = 0;
    g2d_intersect_line_circle(0, l1, l2, l, arc.centre, ra, &p1, &p2, &count);
    if (count == 0) {
        return;
    }
    const g2d_point corner = arc_first ? arc.end : line.end;
    const g2d_point f = count == 2 ? nearer(p1, p2, corner) : p1;
    g2d_point q;
    g2d_intersect_line_circle(0, line.start, line.end, line.line, f, r, &q, &p2, &count);
    // The fillet must touch the line strictly between its ends. Otherwise the radius is too large
    // for the line, and the corner is left as it was.
    if (count == 0 || !g2d_strictly_between(q, line.start, line.end)) {
        return;
    }
    g2d_point t;
    if (!touching(arc.centre, arc.radius, f, r, &t)) {
        return;
    }
    // The sign tells which way the arc runs through its middle, and so the order in which its ends
    // go to g2d_bisector_point. It has to be read before the middle and the corner end are
    // replaced below.
    const double z = g2d_cross_z(g2d_minus(arc.middle, arc.start), g2d_minus(arc.end, arc.middle));
    if (arc_first) {
        if (z > 0.0) {
            g2d_bisector_point(arc.radius, arc.centre, arc.start, t, &arc.middle);
        } else {
            g2d_bisector_point(arc.radius, arc.centre, t, arc.start, &arc.middle);
        }
        arc.end = t;
        line.start = q;
    } else {
        if (z > 0.0) {
            g2d_bisector_point(arc.radius, arc.centre, t, arc.end, &arc.middle);
        } else {
            g2d_bisector_point(arc.radius, arc.centre, arc.end, t, &arc.middle);
        }
        arc.start = t;
        line.end = q;
    }
    // The line's start or end has just moved to q, so its stored length is out of date.
    g2d_offset_line_update(&line);
    add_fillet(st, f, r, t, fillet_middle(r, f, q, t), q);
}
