// The offset's corner loop over the chains of a node, its corner arcs, and
// the clean-up: stored directions back, corner arcs into the list, arcs
// that shrank to a point out.

#include "v3_contour/g2d_offset.h"

#include "v3_base/v3_memory.h"
#include "v3_geo/g2d_intersect.h"
#include "v3_geo/g2d_predicates.h"

#include "runtime/mes_print.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Orientations 1 and 3 travel a segment from its stored start to its stored end, the other values
// from end to start. Separately, 1 and 2 mark the first segment of a chain, while 3 and 4 continue
// one.
bool forward(const g2d_segment* s)
{
    return s->orientation == 1 || s->orientation == 3;
}

g2d_point* end_field(g2d_segment* s)
{
    return s->kind == G2D_SEGMENT_ARC ? &s->geometry.arc.end : &s->geometry.line.end;
}
g2d_point* start_field(g2d_segment* s)
{
    return s->kind == G2D_SEGMENT_ARC ? &s->geometry.arc.start : &s->geometry.line.start;
}

double sign(double v)
{
    return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0);
}

// One closed-chain tolerance: a chain the builder orders as closed (its
// ends within 1e-5) is offset as closed, so that its closing corner is
// joined like any other.
bool chain_closed(const g2d_segment* last_source, const g2d_segment* first_source)
{
    return g2d_points_coincide(g2d_offset_traversal_end(last_source), g2d_enter_point(first_source));
}

// Closes off the chain ending at current with its first segment s (and s'
// in the normalised list), then links current on to next / next_source.
void close_chain(g2d_offset_state* st, g2d_segment* s, g2d_segment* s_source)
{
    // These links bend the chain into a ring that lasts only for the join. g2d_offset_corners
    // overwrites both next pointers right after the call, and a walk along the list before that
    // would not end.
    st->current->next = s;
    st->current_source->next = s_source;
    st->following = s;
    // Closedness is read from the source segments, because the offset ends at a closing corner
    // still lie apart until they are joined.
    st->closed = chain_closed(st->current_source, s_source);
    if (st->closed) {
        g2d_offset_join_corner(st);
    }
}

} // namespace

// Sums a signed area for each chain from half the cross product of every segment's entry and exit
// points, plus a correction for arcs. Counter-clockwise is positive: the unit square from (0,0)
// over (1,0), (1,1) and (0,1) gives 0 + 0.5 + 0.5 + 0 = 1. The sum of an open chain depends on the
// origin, so only entries marked closed are worth comparing.
std::vector<g2d_chain_area> g2d_chain_areas(const g2d_segment* head)
{
    std::vector<g2d_chain_area> out;
    const g2d_segment* first = nullptr;
    const g2d_segment* last = nullptr;
    bool circle = false;
    // A chain can be judged only once its last segment is known, so this runs when the next chain
    // opens and once more after the loop for the final chain.
    const auto finish = [&]() {
        if (first != nullptr) {
            out.back().closed = !circle && g2d_points_near(g2d_leave_point(last), g2d_enter_point(first));
        }
    };
    for (const g2d_segment* s = head; s != nullptr; s = s->next) {
        // The head opens an entry whatever its orientation, so out.back() exists for every segment
        // that follows.
        if (first == nullptr || s->orientation == 1 || s->orientation == 2) {
            finish();
            out.emplace_back();
            first = s;
            circle = false;
        }
        last = s;
        if (g2d_segment_is_full_circle(s)) {
            // A full circle adds no area and keeps its chain from being marked closed, so
            // areas_agree passes over that chain.
            circle = true;
            continue;
        }
        const g2d_point p = g2d_enter_point(s);
        const g2d_point q = g2d_leave_point(s);
        double a = (p.x * q.y - q.x * p.y) / 2.0;
        if (s->kind == G2D_SEGMENT_ARC) {
            const g2d_arc_record& r = s->geometry.arc;
            double start = 0.0;
            double sweep = 0.0;
            g2d_arc_angles(r.centre, r.start, r.end, &start, &sweep);
            // The area between chord and arc. For radius 1 and a sweep of pi it is (pi - 0) / 2,
            // about 1.571; beyond pi the sine turns negative and the larger part results.
            const double bulge = r.radius * r.radius * (sweep - std::sin(sweep)) / 2.0;
            a += forward(s) ? bulge : -bulge;
        }
        out.back().area += a;
    }
    finish();
    return out;
}

namespace {

// An offset to the left takes area away from every closed chain and one to
// the right adds to it, each keeping its sense; a chain that does not has
// been offset past its own other side.
bool areas_agree(const std::vector<g2d_chain_area>& source, const std::vector<g2d_chain_area>& result, double d)
{
    // Chains are paired by index, so lists of different length cannot be compared and count as
    // agreeing.
    if (source.size() != result.size()) {
        return true;
    }
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (!source[i].closed) {
            continue;
        }
        const double a = source[i].area;
        const double b = result[i].area;
        const bool same_sense = (a > 0.0) == (b > 0.0);
        // A counter-clockwise 4 by 4 square has area 16; d = 1 leaves 4 and d = -1 gives 36, and
        // both pass. Travelled clockwise it has -16, and d = 1 gives -36, which is again smaller.
        // An unchanged area fails.
        const bool shrinks_left = d > 0.0 ? b < a : b > a;
        if (!same_sense || !shrinks_left) {
            return false;
        }
    }
    return true;
}

} // namespace

// Finds a second point k on the tangent at p, then returns k - p or p - k, whichever bends the way
// the path p, q, r turns. The vector is not normalised. With centre (0,0), radius 1 and p = (1,0),
// k becomes (1,1), so a left turn gives (0,1) and a right turn (0,-1).
g2d_point g2d_arc_tangent_at(const g2d_segment* arc, g2d_point p, g2d_point q, g2d_point r)
{
    const g2d_point o = arc->geometry.arc.centre;
    const double radius = arc->geometry.arc.radius;
    const double dx = p.x - o.x;
    const double dy = p.y - o.y;
    // For p on the circle the tangent is the line dx * X + dy * Y + b = 0; the branches below read
    // k off this equation where it meets an axis.
    const double b = o.x * o.x + o.y * o.y - radius * radius - p.x * o.x - p.y * o.y;
    g2d_point k;
    if (std::fabs(dx) < G2D_EPS && std::fabs(dy) < G2D_EPS) {
        // A point at the centre has no tangent: the zero vector.
        return g2d_make_point(0.0, 0.0);
    }
    if (std::fabs(dx) < G2D_EPS) {
        k = g2d_make_point(0.0, -b / dy);
        if (g2d_points_equal(k, p)) {
            // The tangent is horizontal here, so changing x keeps k on it. If k.y is zero as well,
            // k is still p and the later fallback steps away from it.
            k.x = k.y;
        }
    } else if (std::fabs(dy) < G2D_EPS) {
        k = g2d_make_point(-b / dx, 0.0);
        if (g2d_points_equal(k, p)) {
            k.y = k.x;
        }
    } else {
        k = g2d_make_point(0.0, -b / dy);
        if (g2d_points_equal(k, p)) {
            k = g2d_make_point(dy / dx, -(dy + b) / dy);
        }
    }
    if (g2d_points_equal(k, p)) {
        // The second point fell on p again (a tangent through the origin):
        // step along the tangent instead.
        k = g2d_make_point(p.x - dy, p.y + dx);
    }
    // s1 tells on which side of k - p the centre lies, s2 which way p, q, r turns. Equal signs
    // keep k - p; a straight p, q, r has s2 = 0 and takes p - k.
    const double s1 = sign(g2d_cross_z(g2d_minus(k, p), g2d_minus(o, p)));
    const double s2 = sign(g2d_cross_z(g2d_minus(q, p), g2d_minus(r, q)));
    if (s1 != 0.0 && s1 == s2) {
        return g2d_minus(k, p);
    }
    return g2d_minus(p, k);
}

void g2d_offset_ccw_pair(const g2d_segment* arc, g2d_point* a, g2d_point* b)
{
    if (forward(arc)) {
        *a = arc->geometry.arc.start;
        *b = arc->geometry.arc.end;
    } else {
        *a = arc->geometry.arc.end;
        *b = arc->geometry.arc.start;
    }
}

// The middle is a stored value, so it has to be computed again whenever the ends, centre or radius
// of an arc have changed.
void g2d_offset_arc_middle(g2d_segment* arc)
{
    g2d_point a;
    g2d_point b;
    g2d_offset_ccw_pair(arc, &a, &b);
    g2d_bisector_point(arc->geometry.arc.radius, arc->geometry.arc.centre, a, b, &arc->geometry.arc.middle);
}

g2d_point g2d_offset_traversal_end(const g2d_segment* s)
{
    return g2d_leave_point(s);
}

// Moves the entry end of b onto the exit of a; a null b is accepted. An arc keeps its centre,
// radius and middle, which suits the clean-up below, where the gap closed is under 1e-5.
void g2d_offset_continue_from(const g2d_segment* a, g2d_segment* b)
{
    if (b == nullptr) {
        return;
    }
    *(forward(b) ? start_field(b) : end_field(b)) = g2d_offset_traversal_end(a);
    if (b->kind == G2D_SEGMENT_LINE) {
        g2d_offset_line_update(&b->geometry.line);
    }
}

void g2d_offset_restore_directions(g2d_segment* result, const g2d_segment* unchanged)
{
    // The two lists are paired by position alone, so they must still hold the same segments in the
    // same order.
    for (; result != nullptr && unchanged != nullptr; result = result->next, unchanged = unchanged->next) {
        if (result->kind == G2D_SEGMENT_LINE && result->orientation != unchanged->orientation) {
            g2d_segment_swap_ends(result);
            result->orientation = unchanged->orientation;
            g2d_offset_line_update(&result->geometry.line);
        } else if (result->kind == G2D_SEGMENT_ARC && !forward(result) && result->orientation != 0) {
            // Reversed arcs are swapped without a look at the unchanged orientation; an arc of
            // orientation 0 is left as it is.
            g2d_segment_swap_ends(result);
        }
    }
}

// Starts from a copy of the current segment so that its source data carries over, then replaces
// the geometry by an empty arc record with the same style, thickness and world. The caller fills
// in centre, radius and points.
g2d_segment* g2d_offset_new_arc(g2d_offset_state* st)
{
    g2d_segment* arc = g2d_new_segment(st->work_segment_pool);
    *arc = *st->current;
    const std::uint16_t style =
        st->current->kind == G2D_SEGMENT_ARC ? st->current->geometry.arc.style : st->current->geometry.line.style;
    const std::uint16_t thickness = st->current->kind == G2D_SEGMENT_ARC ? st->current->geometry.arc.thickness
                                                                          : st->current->geometry.line.thickness;
    const world_record* world =
        st->current->kind == G2D_SEGMENT_ARC ? st->current->geometry.arc.world : st->current->geometry.line.world;
    arc->geometry.arc = g2d_arc_record();
    arc->geometry.arc.style = style;
    arc->geometry.arc.thickness = thickness;
    arc->geometry.arc.world = world;
    // Provisional: g2d_offset_corners settles on 3 or 4 once the arc goes into the list.
    arc->orientation = 3;
    arc->kind = G2D_SEGMENT_ARC;
    arc->geometry.arc.is_arc = 255;
    arc->next = nullptr;
    arc->previous = nullptr;
    // The arc is only noted here with the segment it follows. Linked in at once, it would be the
    // next segment the corner loop steps to, and the source list would fall out of step.
    st->arcs.emplace_back(arc, st->current);
    return arc;
}

void g2d_offset_corner_arc(g2d_offset_state* st, const g2d_point* line_middle)
{
    const double r = std::fabs(st->distance);
    const g2d_point v = g2d_segment_end_point(st->current_source);
    const g2d_point e = g2d_offset_traversal_end(st->current);
    const g2d_point s = g2d_enter_point(st->following);
    g2d_point m;
    if (line_middle != nullptr) {
        m = *line_middle;
    } else {
        // The line-arc member tries (E, S) first, the others (S, E).
        const bool line_arc = st->current->kind == G2D_SEGMENT_LINE;
        const g2d_point a = line_arc ? e : s;
        const g2d_point b = line_arc ? s : e;
        // The wanted middle lies across the chord from v. With v = (0,0), a = (1,0) and b = (0,1),
        // the middle (0.707,0.707) gives z1 = 0.414 and z2 = -1 and is kept; (-0.707,-0.707) gives
        // z1 = -2.414, a positive product, and the ends are exchanged for a second try.
        g2d_bisector_point(r, v, a, b, &m);
        const double z1 = g2d_cross_z(g2d_minus(m, a), g2d_minus(b, m));
        const double z2 = g2d_cross_z(g2d_minus(v, a), g2d_minus(b, v));
        if (z1 * z2 > 0.0) {
            g2d_bisector_point(r, v, b, a, &m);
        }
    }
    g2d_segment* arc = g2d_offset_new_arc(st);
    g2d_arc_record& rec = arc->geometry.arc;
    rec.centre = v;
    rec.radius = r;
    rec.start = e;
    rec.middle = m;
    rec.end = s;
}

// Picks the join by the kinds of current and following. An arc with is_arc 0 has no corner, so
// such a pair, like any other kind, is left untouched.
void g2d_offset_join_corner(g2d_offset_state* st)
{
    const std::int32_t a = st->current->kind;
    const std::int32_t b = st->following->kind;
    if (a == G2D_SEGMENT_LINE && b == G2D_SEGMENT_LINE) {
        g2d_offset_join_lines(st);
    } else if (a == G2D_SEGMENT_ARC && b == G2D_SEGMENT_ARC) {
        if (st->current->geometry.arc.is_arc != 0 && st->following->geometry.arc.is_arc != 0) {
            g2d_offset_join_arcs(st);
        }
    } else if (a == G2D_SEGMENT_ARC && b == G2D_SEGMENT_LINE) {
        if (st->current->geometry.arc.is_arc != 0) {
            g2d_offset_join_arc_line(st, true);
        }
    } else if (a == G2D_SEGMENT_LINE && b == G2D_SEGMENT_ARC) {
        if (st->following->geometry.arc.is_arc != 0) {
            g2d_offset_join_arc_line(st, false);
        }
    }
}

// Walks the offset list and the normalised source list in step, joins every corner, then cleans up
// and copies the outcome to target. Both lists must be non-empty and of equal length. If the area
// check fails, ok becomes 0 and target keeps its nodes; success does not write ok.
void g2d_offset_corners(g2d_offset_state* st, g2d_contour_node* result_node, g2d_contour_value* target,
                        std::uint8_t* ok)
{
    st->current = st->result;
    st->following = st->result->next;
    st->current_source = st->normalised;
    st->two_segments = st->following != nullptr && st->following->next == nullptr;
    st->first_chain = true;
    st->chain_broken = false;
    st->done = false;
    st->closed = false;
    while (!st->done) {
        if (st->following == nullptr) {
            // Until a second chain has begun, the chain start is the head of the list.
            g2d_segment* s = st->chain_broken ? st->chain_start : st->result;
            g2d_segment* s_source = st->chain_broken ? st->chain_start_source : st->normalised;
            close_chain(st, s, s_source);
            // Cuts the ring that close_chain made, so that the list ends here again.
            st->current->next = nullptr;
            st->current_source->next = nullptr;
            st->done = true;
        } else if (st->following->orientation == 1 || st->following->orientation == 2) {
            // Both successors are saved first, because close_chain overwrites the next pointers
            // that lead to them.
            g2d_segment* n = st->following;
            g2d_segment* n_source = st->current_source->next;
            if (st->first_chain) {
                close_chain(st, st->result, st->normalised);
                st->first_chain = false;
            } else {
                close_chain(st, st->chain_start, st->chain_start_source);
            }
            st->current->next = n;
            st->current_source->next = n_source;
            st->current = n;
            st->following = n->next;
            st->current_source = n_source;
            st->chain_start = n;
            st->chain_start_source = n_source;
            st->chain_broken = true;
        } else {
            g2d_offset_join_corner(st);
            st->current = st->current->next;
            st->following = st->current->next;
            st->current_source = st->current_source->next;
        }
    }

    // This has to come before the corner arcs go in: they have no partner in the unchanged list
    // and would shift every later pair.
    g2d_offset_restore_directions(st->result, st->unchanged);
    for (const auto& [arc, at] : st->arcs) {
        g2d_segment* copy = g2d_new_segment(st->work_segment_pool);
        *copy = *arc;
        g2d_arc_record& rec = copy->geometry.arc;
        // Start must be the point where the preceding segment is left, or the turn test below
        // would read the arc backwards.
        if (!g2d_points_near(rec.start, g2d_offset_traversal_end(at))) {
            std::swap(rec.start, rec.end);
        }
        copy->orientation = 3;
        // A negative turn means clockwise travel, stored as a counter-clockwise arc of orientation
        // 4. From (0,1) over (0.707,0.707) to (1,0) the cross product is -0.414, so start becomes
        // (1,0) and the arc is travelled from end to start.
        if (g2d_cross_z(g2d_minus(rec.middle, rec.start), g2d_minus(rec.end, rec.middle)) < 0.0) {
            std::swap(rec.start, rec.end);
            copy->orientation = 4;
        }
        // After the segment it was made at, even where two segments share
        // a source number.
        copy->next = at->next;
        at->next = copy;
    }
    for (g2d_segment* p = st->result; p != nullptr && p->next != nullptr;) {
        g2d_segment* x = p->next;
        // A full circle also has coinciding ends, so is_arc keeps it from being dropped. After a
        // removal p stays where it is, which lets several point arcs in a row go.
        if (x->kind == G2D_SEGMENT_ARC && x->geometry.arc.is_arc != 0 &&
            g2d_distance(x->geometry.arc.start, x->geometry.arc.end) < 1e-5) {
            p->next = x->next;
            // Only a segment that continues the chain is pulled up to p; orientation 1 or 2 opens
            // another chain, which must keep its own start.
            if (p->next != nullptr && (p->next->orientation == 3 || p->next->orientation == 4)) {
                g2d_offset_continue_from(p, p->next);
            }
        } else {
            p = x;
        }
    }
    if (!areas_agree(st->source_areas, g2d_chain_areas(st->result), st->distance)) {
        mes_printf("offset: the distance is larger than the contour allows\n");
        *ok = 0;
        return;
    }
    result_node->first_segment = st->result;
    g2d_contour_node* copy = nullptr;
    // The corner arcs live in the work pool, so target receives a copy from its own pools, and the
    // junctions are paired on that copy.
    g2d_copy_contour(result_node, &copy, target->node_pool, target->segment_pool);
    g2d_pair_junctions(copy);
    target->nodes = copy;
}
