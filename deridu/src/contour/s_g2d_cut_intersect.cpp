// The candidate junctions of two cut elements: the intersections of their
// geometries on the parts that exist, or the ends of their overlap.

#include "v3_contour/g2d_cut.h"

#include "v3_geo/g2d_intersect.h"
#include "v3_geo/g2d_predicates.h"
#include "v3_tables/v3_element.h"

#include <cmath>

#include "v3_base/v3_versions.h"

namespace {

const V3_source_version version("deridu/src/g_2d.contcut", "Aug 24 2010", "17:37:07");

int primitive(const g2d_cut_entry* e)
{
    return e->element != nullptr && e->element->primitive != nullptr ? e->element->primitive->number : 0;
}

struct Tests {
    // Set from the caller's mode: 0 selects the strict predicates, any other value the loose ones.
    bool loose;
    bool on_line(g2d_point q, const g2d_line_record& l) const
    {
        return loose ? g2d_between_loose(q, l.start, l.end) : g2d_between(q, l.start, l.end);
    }
    // The looseness is a separate argument because same_circle asks for the strict turn test in
    // either mode, while keeps passes the member on.
    bool on_arc(g2d_point q, const g2d_arc_record& a, bool loose_turn) const
    {
        return (loose_turn ? g2d_turn_class_loose(q, a.start, a.end) : g2d_turn_class(q, a.start, a.end)) != 0;
    }
    // On a bounded line and on an arc (ends included).
    bool keeps(g2d_point q, const g2d_segment* s) const
    {
        if (s->kind == G2D_SEGMENT_LINE) {
            // An unbounded line (extent 0) accepts every point, as the candidates were computed on
            // its carrier.
            return s->geometry.line.extent == 0 || on_line(q, s->geometry.line);
        }
        const g2d_arc_record& a = s->geometry.arc;
        // The ends are also tested by distance, so a junction at an arc's end survives when the
        // turn test puts it just outside.
        return a.is_arc == 0 || on_arc(q, a, loose) || g2d_points_near(q, a.start) || g2d_points_near(q, a.end);
    }
};

// Compacts the points in place: kept never runs ahead of i, so no unread point is overwritten. If
// only points[1] passes both tests, it moves to points[0] and count drops from 2 to 1.
void keep_only(g2d_cut_result* r, const g2d_segment* a, const g2d_segment* b, const Tests& tests)
{
    int kept = 0;
    for (int i = 0; i < r->count; ++i) {
        if (tests.keeps(r->points[i], a) && tests.keeps(r->points[i], b)) {
            r->points[kept++] = r->points[i];
        }
    }
    // No survivor gives -1 rather than 0. The picking code tests for a count below 1 and so treats
    // both as no junction.
    r->count = kept == 0 ? -1 : kept;
}

// Shared ends are tried before the computed crossing, so two bounded lines that touch yield a's
// own end exactly, even when their carriers are nearly parallel. An unbounded line skips the end
// comparison and goes straight to the crossing.
void lines(const g2d_segment* sa, const g2d_segment* sb, g2d_cut_result* r, const Tests& tests)
{
    const g2d_line_record& a = sa->geometry.line;
    const g2d_line_record& b = sb->geometry.line;
    const auto crossing = [&]() {
        // Parallel carriers do not meet; no message here.
        if (!(std::fabs(a.line.a * b.line.b - a.line.b * b.line.a) > 1e-11)) {
            // The negated comparison also ends up here when a coefficient is NaN. count keeps the
            // -1 set on entry.
            return;
        }
        std::uint8_t status = G2D_OK;
        g2d_intersect_lines(a.line, b.line, &status, &r->points[0]);
        if (status == 0) {
            return;
        }
        const bool on_a = a.extent == 0 || tests.on_line(r->points[0], a);
        const bool on_b = b.extent == 0 || tests.on_line(r->points[0], b);
        // A crossing that lies off a bounded line gives 0, unlike a failed intersection, which
        // keeps -1.
        r->count = on_a && on_b ? 1 : 0;
    };
    if (a.extent == 0 || b.extent == 0) {
        crossing();
    } else if (g2d_points_near(a.start, b.start) || g2d_points_near(a.start, b.end)) {
        r->points[0] = a.start;
        r->count = 1;
    } else if (g2d_points_near(a.end, b.start) || g2d_points_near(a.end, b.end)) {
        r->points[0] = a.end;
        r->count = 1;
    } else {
        crossing();
    }
    if (r->count == 1) {
        r->points[1] = g2d_make_point(0.0, 0.0);
    }
}

// Expects both lines on one carrier. With a from 0 to 6 and b from 4 to 10 along it, a.end and
// b.start each lie on the other line, so the result is 6 and 4 with count 2. Bounded lines that
// lie apart leave count at -1.
void collinear(const g2d_line_record& a, const g2d_line_record& b, g2d_cut_result* r, const Tests& tests)
{
    if ((a.extent == 0) != (b.extent == 0)) {
        const g2d_line_record& bounded = a.extent != 0 ? a : b;
        r->points[0] = bounded.start;
        r->points[1] = bounded.end;
        r->count = 2;
        return;
    }
    if (a.extent == 0) {
        return;
    }
    const bool s1 = tests.on_line(a.start, b);
    const bool e1 = tests.on_line(a.end, b);
    const bool s2 = tests.on_line(b.start, a);
    const bool e2 = tests.on_line(b.end, a);
    if (s2 && e2) {
        r->points[0] = b.start;
        r->points[1] = b.end;
        r->count = 2;
    } else if (s1 && e1) {
        r->points[0] = a.start;
        r->points[1] = a.end;
        r->count = 2;
    } else if ((s1 || e1) && (s2 || e2)) {
        r->points[0] = s1 ? a.start : a.end;
        r->count = 1;
        // The second point is stored only if it differs from the first, so lines that share a
        // single end give count 1.
        if (s2 && !g2d_points_near(r->points[0], b.start)) {
            r->points[1] = b.start;
            r->count = 2;
        } else if (e2 && !g2d_points_near(r->points[0], b.end)) {
            r->points[1] = b.end;
            r->count = 2;
        }
    }
}

// Expects equal centres and radii. Two full circles match no branch and leave count at -1; a full
// circle with an arc yields the arc's ends.
void same_circle(const g2d_arc_record& a, const g2d_arc_record& b, g2d_cut_result* r, const Tests& tests)
{
    if (a.is_arc != 0 && b.is_arc != 0) {
        const bool c1 = tests.on_arc(a.start, b, false);
        const bool c2 = tests.on_arc(a.end, b, false);
        const bool c3 = tests.on_arc(b.start, a, false);
        const bool c4 = tests.on_arc(b.end, a, false);
        const auto two = [r](g2d_point p, g2d_point q) {
            r->points[0] = p;
            r->points[1] = q;
            r->count = 2;
        };
        // Reached by the same arc twice, by two arcs that complete the circle, and by arcs that
        // overlap at both ends. In the last case, counter-clockwise arcs from 0 to 270 degrees and
        // from 180 to 90 degrees share 0 to 90 and 180 to 270, hence four points.
        if (c1 && c2 && c3 && c4) {
            if (g2d_points_near(a.start, b.start)) {
                return;
            }
            if (g2d_points_near(a.start, b.end)) {
                two(a.start, a.end);
                return;
            }
            r->points[0] = a.start;
            r->points[1] = a.end;
            r->points[2] = b.start;
            r->points[3] = b.end;
            r->count = 4;
        } else if (c1 && c2) {
            two(a.start, a.end);
        } else if (c3 && c4) {
            two(b.start, b.end);
        } else if (c2 && c3) {
            two(a.end, b.start);
            // Counter-clockwise arcs from 0 to 90 and from 60 to 150 degrees give 90 and 60 with
            // count 2. If the arcs merely touch, both points coincide and count is 1.
            r->count = g2d_points_near(a.end, b.start) ? 1 : 2;
        } else if (c1 && c4) {
            two(a.start, b.end);
            r->count = g2d_points_near(a.start, b.end) ? 1 : 2;
        }
        return;
    }
    if ((a.is_arc != 0) != (b.is_arc != 0)) {
        const g2d_arc_record& arc = a.is_arc != 0 ? a : b;
        r->points[0] = arc.start;
        r->points[1] = arc.end;
        r->count = 2;
    }
}

// The entry's value in a working segment; false when it has none.
bool fill(const g2d_cut_entry* e, g2d_segment* s)
{
    g2d_contour_member_value value;
    if (!g2d_contour_member_value_of(e->element, &value)) {
        return false;
    }
    g2d_segment_set_value(s, value);
    return true;
}

} // namespace

// A count below 1 means no junction: -1 for an unsupported primitive or no meeting, 0 for an
// element without a value or a crossing off a bounded line. The order of the points can depend on
// the order of e1 and e2, so an index is only comparable between calls with the same order.
void g2d_cut_intersect_elements(const g2d_cut_entry* e1, const g2d_cut_entry* e2, g2d_cut_result* result,
                                v3_pool* segment_pool, int mode)
{
    result->count = -1;
    const int t1 = primitive(e1);
    const int t2 = primitive(e2);
    const bool known = (t1 == G2D_PRIMITIVE_LINE || t1 == G2D_PRIMITIVE_CIRCLE) &&
                       (t2 == G2D_PRIMITIVE_LINE || t2 == G2D_PRIMITIVE_CIRCLE);
    if (!known) {
        return;
    }
    g2d_segment* a = g2d_new_segment(segment_pool);
    g2d_segment* b = g2d_new_segment(segment_pool);
    if (!fill(e1, a) || !fill(e2, b)) {
        result->count = 0;
        return;
    }
    const Tests tests{mode != 0};
    if (a->kind == G2D_SEGMENT_LINE && b->kind == G2D_SEGMENT_LINE) {
        const g2d_line& la = a->geometry.line.line;
        const g2d_line& lb = b->geometry.line.line;
        // For unit normals a dot product of 1 means equal directions, and an equal c then means
        // one carrier. The lines y = 2 and y = 3, stored with equal normals, differ in c and go on
        // to lines().
        if (std::fabs(la.a * lb.a + la.b * lb.b - 1.0) < 1e-10 && std::fabs(la.c - lb.c) < 1e-10) {
            if (e1->element != e2->element) {
                collinear(a->geometry.line, b->geometry.line, result, tests);
            }
        } else {
            lines(a, b, result, tests);
        }
    } else if (a->kind == G2D_SEGMENT_ARC && b->kind == G2D_SEGMENT_ARC) {
        const g2d_arc_record& ca = a->geometry.arc;
        const g2d_arc_record& cb = b->geometry.arc;
        if (g2d_equal(ca.radius, cb.radius) && g2d_points_near(ca.centre, cb.centre)) {
            same_circle(ca, cb, result, tests);
        } else {
            g2d_intersect_circles(ca.centre, ca.radius, cb.centre, cb.radius, &result->points[0], &result->points[1],
                                  &result->count);
            keep_only(result, a, b, tests);
        }
    } else {
        const g2d_segment* line = a->kind == G2D_SEGMENT_LINE ? a : b;
        const g2d_segment* circle = a->kind == G2D_SEGMENT_LINE ? b : a;
        const g2d_line_record& l = line->geometry.line;
        g2d_intersect_line_circle(1, l.start, l.end, l.line, circle->geometry.arc.centre, circle->geometry.arc.radius,
                                  &result->points[0], &result->points[1], &result->count);
        if (result->count == 1) {
            result->points[1] = result->points[0];
        }
        keep_only(result, line, circle, tests);
        // When the filter drops one of two crossings, points[1] may still hold the rejected one,
        // so the survivor is written to both places.
        if (result->count == 1) {
            result->points[1] = result->points[0];
        }
    }
}
