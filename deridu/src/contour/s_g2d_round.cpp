// Corner fillets between two contour segments and the rounding of a whole
// contour.

#include "v3_contour/g2d_round.h"

#include "v3_geo/g2d_intersect.h"
#include "v3_geo/g2d_predicates.h"

#include <cmath>
#include <utility>

namespace {

bool forward(const g2d_segment* s)
{
    return s->orientation == 1 || s->orientation == 3;
}

g2d_point* point_field(g2d_segment* s, bool start)
{
    if (s->kind == G2D_SEGMENT_ARC) {
        return start ? &s->geometry.arc.start : &s->geometry.arc.end;
    }
    return start ? &s->geometry.line.start : &s->geometry.line.end;
}

void set_enter(g2d_segment* s, g2d_point p)
{
    *point_field(s, forward(s)) = p;
}
void set_leave(g2d_segment* s, g2d_point p)
{
    *point_field(s, !forward(s)) = p;
}

// A trimmed segment: a line's length, an arc's middle on what is left.
void trimmed(g2d_segment* s)
{
    // Trimming slides an end along the same carrier, so only the length of a line changes, while
    // an arc needs a new middle between its new ends.
    if (s->kind == G2D_SEGMENT_LINE) {
        s->geometry.line.line.length = g2d_distance(s->geometry.line.start, s->geometry.line.end);
    } else {
        g2d_arc_record& a = s->geometry.arc;
        g2d_bisector_point(a.radius, a.centre, a.start, a.end, &a.middle);
    }
}

int line_circle(const g2d_line_record& l, g2d_point c, double r, g2d_point* q1, g2d_point* q2)
{
    int count = 0;
    g2d_intersect_line_circle(0, l.start, l.end, l.line, c, r, q1, q2, &count);
    return count;
}

// The common point of a segment's carrier and the circle (c, r).
bool touching_point(const g2d_segment* s, g2d_point c, double r, g2d_point* t)
{
    g2d_point other;
    int count = 0;
    if (s->kind == G2D_SEGMENT_LINE) {
        count = line_circle(s->geometry.line, c, r, t, &other);
        // The carrier reaches beyond the segment, so the point must also lie between the ends;
        // otherwise the fillet would touch where nothing is drawn.
        return count > 0 && g2d_between(*t, s->geometry.line.start, s->geometry.line.end);
    }
    g2d_intersect_circles(s->geometry.arc.centre, s->geometry.arc.radius, c, r, t, &other, &count);
    return count > 0 && g2d_turn_class(*t, s->geometry.arc.start, s->geometry.arc.end) != 0;
}

} // namespace

// Answers false where one segment runs smoothly into the next, as a fillet needs a real corner.
// Pairs with an arc are first tested for tangency: any number of common points other than one
// means that they cross at an angle or miss each other, and the answer is true.
bool g2d_corner_roundable(const g2d_segment* a, const g2d_segment* b)
{
    const bool a_line = a->kind == G2D_SEGMENT_LINE;
    const bool b_line = b->kind == G2D_SEGMENT_LINE;
    const bool a_arc = a->kind == G2D_SEGMENT_ARC;
    const bool b_arc = b->kind == G2D_SEGMENT_ARC;
    if ((a_arc && a->geometry.arc.is_arc == 0) || (b_arc && b->geometry.arc.is_arc == 0)) {
        return false; // a full circle has no corner
    }
    g2d_point q1;
    g2d_point q2;
    if (a_line && b_line) {
        return !(std::fabs(g2d_line_angle(a->geometry.line.line.a, a->geometry.line.line.b) -
                           g2d_line_angle(b->geometry.line.line.a, b->geometry.line.line.b)) < 1e-10);
    }
    if (a_line && b_arc) {
        if (line_circle(a->geometry.line, b->geometry.arc.centre, b->geometry.arc.radius, &q1, &q2) != 1) {
            return true;
        }
        const g2d_point s = g2d_enter_point(a);
        const g2d_point e = g2d_leave_point(a);
        // The radius at the joint crossed with the direction of travel is positive when the line
        // passes counter-clockwise round the centre. With centre (0,0) and a line from (1,-1) to
        // (1,0), z is 1: a forward arc carries on smoothly and gives false, a reversed one doubles
        // back and gives true.
        const double z = g2d_cross_z(g2d_minus(e, b->geometry.arc.centre), g2d_minus(e, s));
        return !((z < 1e-10 && !forward(b)) || (z > 1e-10 && forward(b)));
    }
    if (a_arc && b_line) {
        if (line_circle(b->geometry.line, a->geometry.arc.centre, a->geometry.arc.radius, &q1, &q2) != 1) {
            return true;
        }
        const g2d_point s = g2d_enter_point(b);
        const g2d_point e = g2d_leave_point(b);
        // The same test with the line leaving the arc, so the radius is taken at the line's entry
        // point.
        const double z = g2d_cross_z(g2d_minus(s, a->geometry.arc.centre), g2d_minus(e, s));
        return !((z < 1e-10 && !forward(a)) || (z > 1e-10 && forward(a)));
    }
    if (a_arc && b_arc) {
        int count = 0;
        g2d_intersect_circles(a->geometry.arc.centre, a->geometry.arc.radius, b->geometry.arc.centre,
                              b->geometry.arc.radius, &q1, &q2, &count);
        if (count != 1) {
            return true;
        }
        if (forward(a) == forward(b)) {
            return false;
        }
        const double m = std::fmax(a->geometry.arc.radius, b->geometry.arc.radius);
        // Touching circles travelled in opposite senses form a cusp when one lies inside the other
        // and a smooth S when they lie side by side. For radii 3 and 1 the centres are 2 apart in
        // the first case, below 3, and 4 apart in the second.
        return g2d_distance(a->geometry.arc.centre, b->geometry.arc.centre) < m;
    }
    return true;
}

// Moves copies of both segments by r to the inside of the turn, takes a crossing of the moved
// carriers as the centre, and finds the touching points on the untouched originals. Returns null
// for other kinds, for a radius not above G2D_EPS, and where no fitting centre or touching point
// exists. The result is not linked to anything yet.
g2d_segment* g2d_fillet_arc(const g2d_segment* a, const g2d_segment* b, double r, v3_pool* pool)
{
    if ((a->kind != G2D_SEGMENT_LINE && a->kind != G2D_SEGMENT_ARC) ||
        (b->kind != G2D_SEGMENT_LINE && b->kind != G2D_SEGMENT_ARC) || !(r > G2D_EPS)) {
        return nullptr;
    }
    g2d_segment* copy_a = g2d_new_segment(pool);
    g2d_segment* copy_b = g2d_new_segment(pool);
    *copy_a = *a;
    *copy_b = *b;
    // With reversed segments swapped, a copied line runs from start to end in the direction of
    // travel, which the direction and shift steps rely on.
    if (g2d_segment_is_reversed(a)) {
        g2d_segment_swap_ends(copy_a);
    }
    if (g2d_segment_is_reversed(b)) {
        g2d_segment_swap_ends(copy_b);
    }
    const g2d_point k = g2d_leave_point(a);
    // The direction of travel of each copy at K.
    const auto direction = [&k](const g2d_segment* s, bool reversed) {
        if (s->kind == G2D_SEGMENT_LINE) {
            return g2d_minus(s->geometry.line.end, s->geometry.line.start);
        }
        const double sign = reversed ? -1.0 : 1.0;
        const g2d_point v = g2d_minus(k, s->geometry.arc.centre);
        // The tangent is the radius at K turned left by 90 degrees, and negated for reversed
        // travel. With the centre at (0,0) and K = (1,0) it is (0,1), or (0,-1) when reversed.
        return g2d_make_point(-sign * v.y, sign * v.x);
    };
    const g2d_point da = direction(copy_a, g2d_segment_is_reversed(a));
    const g2d_point db = direction(copy_b, g2d_segment_is_reversed(b));
    double t = g2d_cross_z(da, db);
    double w = 0.0;
    if (std::fabs(t) > 1e-10) {
        w = t > 1e-10 ? 1.0 : -1.0;
    } else {
        // The directions are parallel at K, so their cross product has no usable sign and the side
        // comes from the turn of the two segments instead.
        g2d_point axis;
        g2d_corner_turn_sign(a, b, &axis);
        w = axis.z;
    }
    // Both copies moved by r to the side of the turn.
    const auto shift = [w, r, &k](g2d_segment* s, g2d_point d) {
        const double nx = -w * d.y;
        const double ny = w * d.x;
        // Scales the normal to length r. An arc needs only its new radius: with centre (0,0), K =
        // (5,0), forward travel, a left turn and r = 1, the point moves to (4,0) and the radius
        // becomes 4; a right turn gives 6.
        const double f = std::fabs(r / std::hypot(nx, ny));
        if (s->kind == G2D_SEGMENT_LINE) {
            g2d_line_record& l = s->geometry.line;
            l.start = g2d_make_point(l.start.x + nx * f, l.start.y + ny * f);
            l.end = g2d_make_point(l.end.x + nx * f, l.end.y + ny * f);
            g2d_line_from_points(l.start, l.end, &l.line);
        } else {
            g2d_arc_record& arc = s->geometry.arc;
            arc.start = g2d_make_point(k.x + nx * f, k.y + ny * f);
            arc.radius = g2d_distance(arc.centre, arc.start);
        }
    };
    shift(copy_a, da);
    shift(copy_b, db);
    g2d_point reference = k;
    // Of two possible centres the one nearer to the reference wins. That is normally K, but with
    // parallel directions the reference moves ahead along b. Here t also takes over the side,
    // because the orientation of the fillet is read from it below.
    if (std::fabs(t) <= 1e-10) {
        reference = b->kind == G2D_SEGMENT_ARC ? g2d_make_point(k.x + db.x, k.y + db.y) : copy_b->geometry.line.end;
        t = w;
    }
    g2d_point p1;
    g2d_point p2;
    int count = 0;
    std::uint8_t status = G2D_OK;
    if (copy_a->kind == G2D_SEGMENT_LINE && copy_b->kind == G2D_SEGMENT_LINE) {
        const g2d_line& la = copy_a->geometry.line.line;
        const g2d_line& lb = copy_b->geometry.line.line;
        if (!(std::fabs(la.a * lb.b - la.b * lb.a) > 1e-11)) {
            return nullptr; // parallel offsets: no centre, and rounding shows no message
        }
        g2d_intersect_lines(copy_a->geometry.line.line, copy_b->geometry.line.line, &status, &p1);
        count = status != 0 ? 1 : 0;
    } else if (copy_a->kind == G2D_SEGMENT_LINE) {
        count = line_circle(copy_a->geometry.line, copy_b->geometry.arc.centre, copy_b->geometry.arc.radius, &p1, &p2);
    } else if (copy_b->kind == G2D_SEGMENT_LINE) {
        count = line_circle(copy_b->geometry.line, copy_a->geometry.arc.centre, copy_a->geometry.arc.radius, &p1, &p2);
    } else {
        g2d_intersect_circles(copy_a->geometry.arc.centre, copy_a->geometry.arc.radius, copy_b->geometry.arc.centre,
                              copy_b->geometry.arc.radius, &p1, &p2, &count);
    }
    if (count == 0) {
        return nullptr;
    }
    const g2d_point centre =
        count == 1 ? p1 : (g2d_distance(p1, reference) < g2d_distance(p2, reference) ? p1 : p2);
    g2d_point ta;
    g2d_point tb;
    // A radius too large for either segment puts a touching point outside it, and the corner then
    // gets no fillet.
    if (!touching_point(a, centre, r, &ta) || !touching_point(b, centre, r, &tb)) {
        return nullptr;
    }
    // The fillet is the short arc: counter-clockwise from the first point.
    g2d_point first = ta;
    g2d_point second = tb;
    // For a corner at (4,0) between (0,0) and (4,4) with r = 1, the centre is (3,1) and the radii
    // to (3,0) and (4,1) have cross product 1, so the order stays. A right turn to (4,-4) gives -1
    // and the points are swapped.
    if (g2d_cross_z(g2d_minus(first, centre), g2d_minus(second, centre)) < 0.0) {
        std::swap(first, second);
    }
    g2d_segment* fillet = g2d_new_segment(pool);
    fillet->junction = 1;
    fillet->source_number_1 = a->source_number_1;
    fillet->source_number_2 = b->source_number_1;
    fillet->source_element_1 = a->source_element_1;
    fillet->source_element_2 = b->source_element_1;
    // A left turn travels the arc from start to end, a right turn from end to start. As the points
    // were swapped in the second case, travel leads from a to b in both.
    fillet->orientation = t > 1e-10 ? 3 : 4;
    fillet->kind = G2D_SEGMENT_ARC;
    g2d_arc_record& arc = fillet->geometry.arc;
    arc.centre = g2d_make_point(centre.x, centre.y);
    arc.radius = r;
    if (a->kind == G2D_SEGMENT_LINE) {
        arc.style = a->geometry.line.style;
        arc.thickness = a->geometry.line.thickness;
        arc.world = a->geometry.line.world;
    } else {
        arc.style = a->geometry.arc.style;
        arc.thickness = a->geometry.arc.thickness;
        arc.world = a->geometry.arc.world;
    }
    arc.is_arc = 255;
    arc.start = g2d_make_point(first.x, first.y);
    arc.end = g2d_make_point(second.x, second.y);
    g2d_bisector_point(r, arc.centre, arc.start, arc.end, &arc.middle);
    return fillet;
}

// Puts the fillet between a and b and trims both back to it. The follower is what comes after the
// fillet in the list: b itself inside a chain, but the next chain or null at a closing corner,
// where b is the chain's first segment and already stands further up. Without a fillet, links and
// ends stay as they are.
void g2d_round_corner(g2d_segment* a, g2d_segment* b, g2d_segment* follower, double r, v3_pool* pool)
{
    if (!g2d_corner_roundable(a, b)) {
        return;
    }
    g2d_segment* fillet = g2d_fillet_arc(a, b, r, pool);
    if (fillet == nullptr) {
        return;
    }
    a->next = fillet;
    fillet->next = follower;
    // The ends are taken from the fillet itself, so the neighbours meet it at exactly the same
    // coordinates.
    set_leave(a, g2d_enter_point(fillet));
    set_enter(b, g2d_leave_point(fillet));
    trimmed(a);
    trimmed(b);
}

// Copies each node that has segments into the result's pools and rounds the copies, leaving the
// source unchanged. An empty source or a radius that is not finite sets ok to 0 with an empty
// result; success does not write ok. A negative radius counts by its magnitude, and one up to
// G2D_EPS yields a plain copy.
void g2d_round_contour_value(const g2d_contour_value* source, double r, g2d_contour_value* result, std::uint8_t* ok)
{
    result->nodes = nullptr;
    if (source == nullptr || source->nodes == nullptr || source->nodes->first_segment == nullptr) {
        *ok = 0;
        return;
    }
    if (!std::isfinite(r)) {
        *ok = 0;
        return;
    }
    r = std::fabs(r);
    g2d_contour_node* last = nullptr;
    for (const g2d_contour_node* node = source->nodes; node != nullptr; node = node->next) {
        if (node->first_segment == nullptr) {
            continue;
        }
        g2d_contour_node* copy = g2d_copy_contour_node(node, result->node_pool, result->segment_pool);
        copy->previous = last;
        (last == nullptr ? result->nodes : last->next) = copy;
        last = copy;
        if (r > G2D_EPS) {
            g2d_segment* chain_start = copy->first_segment;
            for (g2d_segment* c = copy->first_segment; c != nullptr;) {
                // The successor is read before rounding, because g2d_round_corner puts the fillet
                // in c->next. Going on from n steps over the new arc, so that it is never rounded
                // itself.
                g2d_segment* n = c->next;
                if (n == nullptr) {
                    // The closing corner is rounded only where the chain's last and first segments
                    // meet; an open chain keeps both its ends.
                    if (g2d_segments_meet(c, chain_start, r)) {
                        g2d_round_corner(c, chain_start, nullptr, r, result->segment_pool);
                    }
                } else if (n->orientation == 1 || n->orientation == 2) {
                    if (g2d_segments_meet(c, chain_start, r)) {
                        g2d_round_corner(c, chain_start, n, r, result->segment_pool);
                    }
                    chain_start = n;
                } else {
                    g2d_round_corner(c, n, n, r, result->segment_pool);
                }
                c = n;
            }
        }
        g2d_segment* previous = nullptr;
        // Rounding sets only next pointers, so the previous links are rebuilt over the finished
        // list, fillets included.
        for (g2d_segment* s = copy->first_segment; s != nullptr; s = s->next) {
            s->previous = previous;
            previous = s;
        }
    }
    g2d_pair_junctions(result->nodes);
}

void g2d_round_contour(v3_element* /*element*/, v3_element* source, v3_element* radius, g2d_contour_value* result,
                       std::uint8_t* ok)
{
    result->nodes = nullptr;
    const g2d_contour_value* c = g2d_contour_value_of(source, ok);
    const double* r = g2d_number_value_of(radius, ok);
    // Both values are fetched before this check, and neither pointer is used when ok is 0.
    if (*ok == 0) {
        return;
    }
    // Its magnitude, without writing it back: the element keeps its value.
    g2d_round_contour_value(c, std::fabs(*r), result, ok);
}
