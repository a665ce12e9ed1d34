// The offset contour's entry: checks, the choice of the node, the working
// copies, and the sideways move of every segment.

#include "v3_contour/g2d_offset.h"

#include "v3_base/v3_memory.h"
#include "v3_geo/g2d_errors.h"
#include "v3_geo/g2d_seams.h"

#include "runtime/mes_print.h"

#include <cmath>
#include <utility>

#include "v3_base/v3_versions.h"

namespace {

const V3_source_version version("deridu/src/g_2d.cont_eq", __DATE__, __TIME__);

// Null until g2d_set_offset_services is called. The pointer is kept, not the table's contents, so
// the table must outlive its use here.
const g2d_offset_services* offset_services = nullptr;

// Owns the working pools and frees them on every way out of the offset. Copying is ruled out
// because two owners would free the same pools twice.
struct Work_pools {
    v3_pool* segments = pool_init(true, 20, 200, static_cast<int32_t>(sizeof(g2d_segment)));
    v3_pool* nodes = pool_init(true, 10, 100, static_cast<int32_t>(sizeof(g2d_contour_node)));
    Work_pools() = default;
    Work_pools(const Work_pools&) = delete;
    Work_pools& operator=(const Work_pools&) = delete;
    ~Work_pools()
    {
        pool_free_pool(&segments, true);
        pool_free_pool(&nodes, true);
    }
};

// The node holding the first segment of that source number, else the first.
const g2d_contour_node* select_node(const g2d_contour_node* nodes, g2d_offset_selection* selection)
{
    // Expects at least one node with a first segment, which the caller has checked. Besides
    // returning the node, it writes the matching source elements back into selection.
    const g2d_contour_node* chosen = nullptr;
    for (const g2d_contour_node* n = nodes; n != nullptr && chosen == nullptr; n = n->next) {
        for (const g2d_segment* s = n->first_segment; s != nullptr; s = s->next) {
            if (s->source_number_1 == selection->source_number_1) {
                chosen = n;
                selection->source_element_1 = s->source_element_1;
                break;
            }
        }
    }
    if (chosen == nullptr) {
        chosen = nodes;
        selection->source_element_1 = nodes->first_segment->source_element_1;
    }
    // The second number is looked up in all nodes, not just the chosen one, and does not influence
    // which node is returned.
    for (const g2d_contour_node* n = nodes; n != nullptr; n = n->next) {
        for (const g2d_segment* s = n->first_segment; s != nullptr; s = s->next) {
            if (s->source_number_2 == selection->source_number_2) {
                selection->source_element_2 = s->source_element_2;
                return chosen;
            }
        }
    }
    // Without a match in the contour, the installed service is asked for a nonzero number; failing
    // that, the first segment's element is used.
    v3_element* found = nullptr;
    if (selection->source_number_2 != 0 && offset_services != nullptr && offset_services->find_element != nullptr) {
        found = offset_services->find_element(selection->source_number_2);
    }
    selection->source_element_2 = found != nullptr ? found : nodes->first_segment->source_element_2;
    return chosen;
}

// Turns segments stored against the contour's direction, so that start to end follows it
// throughout. A line's orientation changes from 2 to 1 or from 4 to 3, and its carrier is
// recomputed because its direction has reversed.
void normalise(g2d_segment* chain)
{
    for (g2d_segment* s = chain; s != nullptr; s = s->next) {
        if (s->orientation != 2 && s->orientation != 4) {
            continue;
        }
        g2d_segment_swap_ends(s);
        if (s->kind == G2D_SEGMENT_LINE) {
            s->orientation = s->orientation == 2 ? 1 : 3;
            g2d_offset_line_update(&s->geometry.line);
        }
    }
}

// a moved sideways by |d| on the side of the axis.
g2d_point moved(g2d_point p, g2d_point direction, double axis, double d)
{
    // Turns the direction by 90 degrees, to the left for axis 1 and to the right for -1, and
    // scales it to |d|. For p (0, 0), direction (2, 0), axis 1 and d = 3 the normal is (0, 2), f
    // is 1.5 and the result is (0, 3). A zero direction gives no finite point.
    const double nx = -axis * direction.y;
    const double ny = axis * direction.x;
    const double f = std::fabs(d) / std::sqrt(nx * nx + ny * ny);
    return g2d_make_point(p.x + nx * f, p.y + ny * f);
}

// Moves one segment; false when it collapsed.
bool offset_segment(g2d_segment* s, double d, double axis)
{
    if (s->kind == G2D_SEGMENT_LINE) {
        g2d_line_record& l = s->geometry.line;
        // Taken before either end moves, so both ends shift by the same vector and the line stays
        // parallel to itself.
        const g2d_point direction = g2d_minus(l.end, l.start);
        // A zero-length line has no side: it collapses.
        if (!(std::hypot(direction.x, direction.y) > G2D_EPS)) {
            return false;
        }
        l.start = moved(l.start, direction, axis, d);
        l.end = moved(l.end, direction, axis, d);
        g2d_offset_line_update(&l);
        return true;
    }
    if (s->kind != G2D_SEGMENT_ARC) {
        return false;
    }
    g2d_arc_record& a = s->geometry.arc;
    if (a.is_arc == 0) {
        return true;
    }
    // The tangent at each point is derived from all three original points, so they are saved
    // before the first one is overwritten.
    const g2d_point p1 = a.start;
    const g2d_point p2 = a.middle;
    const g2d_point p3 = a.end;
    if (!(a.radius > G2D_EPS)) {
        return false;
    }
    a.start = moved(p1, g2d_arc_tangent_at(s, p1, p2, p3), axis, d);
    a.middle = moved(p2, g2d_arc_tangent_at(s, p2, p3, p1), axis, d);
    a.end = moved(p3, g2d_arc_tangent_at(s, p3, p1, p2), axis, d);
    // The centre stays put, so the new radius is the distance from it to the moved start. An arc
    // of radius 5 moved inwards by 2 gets 3; moved inwards by 5 it gets about 0 and collapses. The
    // finite test also catches a tangent of zero length.
    a.radius = std::sqrt((a.start.x - a.centre.x) * (a.start.x - a.centre.x) +
                         (a.start.y - a.centre.y) * (a.start.y - a.centre.y));
    return std::isfinite(a.radius) && std::fabs(a.radius) >= G2D_EPS;
}

// Only relinks the neighbours and, for the first segment, the head. The segment itself remains in
// its pool with its own links untouched.
void unlink(g2d_segment** head, g2d_segment* s)
{
    if (s->previous == nullptr) {
        *head = s->next;
    } else {
        s->previous->next = s->next;
    }
    if (s->next != nullptr) {
        s->next->previous = s->previous;
    }
}

// Besides infinities and NaN, magnitudes of 1e15 and above are refused.
bool finite_value(double v)
{
    return std::isfinite(v) && std::fabs(v) < 1e15;
}

} // namespace

void g2d_set_offset_services(const g2d_offset_services* services) { offset_services = services; }

// Must follow each change of a line's ends, since the carrier and the length are stored separately
// and would otherwise describe the old line.
void g2d_offset_line_update(g2d_line_record* line)
{
    g2d_line_from_points(line->start, line->end, &line->line);
    line->line.length = g2d_distance(line->start, line->end);
}

// The value at ok is read as well as written: 0 on entry ends the call at once. The result reaches
// target by one of three ways: a copy for a distance near zero, a new circle for a lone full
// circle, or g2d_offset_corners for everything else.
void g2d_offset_contour_value(const g2d_contour_value* source, double d, double r1, double r2,
                              g2d_offset_selection* selection, g2d_contour_value* target, std::uint8_t* ok)
{
    if (*ok == 0 || source == nullptr || source->nodes == nullptr || source->nodes->first_segment == nullptr) {
        *ok = 0;
        return;
    }
    if (!finite_value(d) || !finite_value(r1) || !finite_value(r2)) {
        mes_printf("offset: distance or radius is not a number\n");
        *ok = 0;
        return;
    }
    // Signs are ignored here: d = -5 with a radius of 5 passes, while a radius of 6 is refused. A
    // distance of 0 therefore requires both radii to be 0.
    if (std::fabs(d) < std::fabs(r1) || std::fabs(d) < std::fabs(r2)) {
        g2d_error_message(G2D_ERROR_RADIUS_ABOVE_DISTANCE, ok);
        return;
    }
    if (source->nodes->first_segment->orientation == 0) {
        mes_printf("contour is not sorted/\n");
        *ok = 0;
        return;
    }
    g2d_offset_state state;
    state.distance = d;
    state.outer_radius = std::fabs(r1);
    state.inner_radius = std::fabs(r2);
    const g2d_contour_node* node = select_node(source->nodes, selection);

    Work_pools work;
    state.work_segment_pool = work.segments;
    state.work_node_pool = work.nodes;
    g2d_contour_node* first = nullptr;
    g2d_contour_node* unchanged = nullptr;
    g2d_copy_contour(node, &first, work.nodes, work.segments);
    // This second copy is never normalised, so it keeps the source's segment directions for the
    // corner step.
    g2d_copy_contour(node, &unchanged, work.nodes, work.segments);

    if (std::fabs(d) < G2D_EPS) {
        // The copy is the result: the target takes over the working pools
        // and its own are freed in their place.
        first->next = nullptr;
        target->nodes = first;
        std::swap(target->segment_pool, work.segments);
        std::swap(target->node_pool, work.nodes);
        return;
    }
    g2d_segment* s0 = first->first_segment;
    if (s0->next == nullptr && g2d_segment_is_full_circle(s0)) {
        // A circle grows by the signed distance; one that would end at a
        // radius of 1e-10 or less collapses as a segment does.
        const double radius = s0->geometry.arc.radius + d;
        if (!(radius > G2D_EPS)) {
            *ok = 0;
            return;
        }
        // The circle must come from the target's pool, as the working pool is freed on return. The
        // copied links would point into that pool, so they are cleared.
        g2d_segment* circle = g2d_new_segment(target->segment_pool);
        *circle = *s0;
        circle->next = nullptr;
        circle->previous = nullptr;
        circle->junction = 0;
        circle->geometry.arc.radius = radius;
        g2d_contour_node* n = g2d_new_contour_node(target->node_pool);
        n->first_segment = circle;
        target->nodes = n;
        return;
    }
    // Has to precede the area calculation and the result copy, since the sideways move relies on
    // each segment running along the contour.
    normalise(first->first_segment);
    state.source_areas = g2d_chain_areas(first->first_segment);
    g2d_contour_node* result = nullptr;
    g2d_copy_contour(first, &result, work.nodes, work.segments);
    const double axis = d > G2D_EPS ? 1.0 : -1.0;
    g2d_set_point(&state.offset_axis, 0.0, 0.0);
    state.offset_axis.z = axis;

    // The three chains are copies of one node and run in step, so the n-th segment of each belongs
    // together. A collapsed segment is removed from all three to keep that pairing, and the
    // successors are read before anything is unlinked.
    g2d_segment* r = result->first_segment;
    g2d_segment* n = first->first_segment;
    g2d_segment* u = unchanged->first_segment;
    while (r != nullptr) {
        g2d_segment* rn = r->next;
        g2d_segment* nn = n->next;
        g2d_segment* un = u->next;
        if (!offset_segment(r, d, axis)) {
            unlink(&result->first_segment, r);
            unlink(&first->first_segment, n);
            unlink(&unchanged->first_segment, u);
        }
        r = rn;
        n = nn;
        u = un;
    }
    if (result->first_segment == nullptr) {
        *ok = 0;
        return;
    }
    // The heads are read only after the loop, because unlinking a first segment changes them.
    state.unchanged = unchanged->first_segment;
    state.normalised = first->first_segment;
    state.result = result->first_segment;
    g2d_offset_corners(&state, result, target, ok);
}

namespace {

// Failure is sticky: once ok is 0, later calls return null without calling the service. A service
// that delivers no value counts as a failure too, so a nonzero ok guarantees a non-null result.
const void* value_of(void (*call)(v3_element*, void**, std::uint8_t*), v3_element* e, std::uint8_t* ok)
{
    void* v = nullptr;
    if (*ok == 0 || call == nullptr || e == nullptr) {
        *ok = 0;
        return nullptr;
    }
    call(e, &v, ok);
    if (v == nullptr) {
        *ok = 0;
    }
    return *ok != 0 ? v : nullptr;
}

} // namespace

const g2d_contour_value* g2d_contour_value_of(v3_element* element, std::uint8_t* ok)
{
    return static_cast<const g2d_contour_value*>(
        value_of(offset_services != nullptr ? offset_services->contour_value : nullptr, element, ok));
}

const double* g2d_number_value_of(v3_element* element, std::uint8_t* ok)
{
    return static_cast<const double*>(
        value_of(offset_services != nullptr ? offset_services->number_value : nullptr, element, ok));
}

void g2d_offset_contour(v3_element* /*element*/, v3_element* source, v3_element* distance, v3_element* first_radius,
                        v3_element* second_radius, g2d_offset_selection* selection, g2d_contour_value* target,
                        std::uint8_t* ok)
{
    const g2d_contour_value* c = g2d_contour_value_of(source, ok);
    const double* d = g2d_number_value_of(distance, ok);
    const double* r1 = g2d_number_value_of(first_radius, ok);
    const double* r2 = g2d_number_value_of(second_radius, ok);
    // One test covers all four lookups, and it must come before the dereferences, since a failed
    // lookup returns null.
    if (*ok == 0) {
        return;
    }
    g2d_offset_contour_value(c, *d, *r1, *r2, selection, target, ok);
}
