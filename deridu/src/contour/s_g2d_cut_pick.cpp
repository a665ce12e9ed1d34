// Picking the elements of a cut contour: the choice code of each element
// after every pick, and the end of each chain.

#include "v3_contour/g2d_cut.h"

#include "v3_geo/g2d_errors.h"
#include "v3_geo/g2d_predicates.h"
#include "v3_geo/g2d_seams.h"
#include "v3_tables/v3_element.h"

namespace {

// The cut input between picks: the chain's first entry, the last one
// processed and where the chain's first element was picked.
struct Cut_input {
    g2d_cut_entry* first = nullptr;
    g2d_cut_entry* current = nullptr;
    g2d_point first_pick;
};
// This state persists between calls and serves one cut at a time. The pointers refer to entries of
// the caller's list, which must stay in place until the chain is closed.
Cut_input input;

constexpr std::uint8_t on = 255;

g2d_cut_result intersect(const g2d_cut_entry* a, const g2d_cut_entry* b, v3_pool* pool)
{
    g2d_cut_result r;
    g2d_cut_intersect_elements(a, b, &r, pool, 0);
    return r;
}

// Expects a count of at least 1. On a tie the strict comparison keeps the lower index.
int nearest_point(g2d_point p, const g2d_cut_result& r)
{
    int best = 0;
    for (int i = 1; i < r.count; ++i) {
        if (g2d_distance(r.points[i], p) < g2d_distance(r.points[best], p)) {
            best = i;
        }
    }
    return best;
}

// The point a code's byte 0 names, (0, 0) where it names none.
g2d_point named_point(const g2d_cut_result& r, std::uint8_t number)
{
    return number >= 1 && number <= 4 ? r.points[number - 1] : g2d_make_point(0.0, 0.0);
}

std::uint8_t side_of_pick(const g2d_cut_entry* e, g2d_point p, g2d_point x)
{
    g2d_contour_member_value v;
    if (!g2d_contour_member_value_of(e->element, &v) || v.kind != G2D_SEGMENT_ARC) {
        return 0;
    }
    const g2d_point c = v.arc->centre;
    // With centre (0, 0) and junction (1, 0), a pick at (0, 1) gives a cross product of 1 and the
    // code 1; a pick at (0, -1) gives -1 and the code 0.
    return g2d_cross_z(g2d_minus(x, c), g2d_minus(p, c)) > 0.0 ? 1 : 0;
}

// Nonzero: keep the part of the end element e from the junction x towards
// its start. *bounded: whether e can end an open chain at all.
std::uint8_t end_direction(const g2d_cut_entry* e, const g2d_cut_entry* m, g2d_point p, g2d_point x, bool* bounded)
{
    g2d_contour_member_value ve;
    g2d_contour_member_value vm;
    *bounded = false;
    if (!g2d_contour_member_value_of(e->element, &ve) || !g2d_contour_member_value_of(m->element, &vm)) {
        return 0;
    }
    if (ve.kind == G2D_SEGMENT_ARC) {
        const g2d_arc_record& a = *ve.arc;
        *bounded = a.is_arc != 0;
        if (g2d_points_near(x, a.start)) {
            return 0;
        }
        if (g2d_points_near(x, a.end)) {
            return on;
        }
        return g2d_in_sector(p, a.centre, a.start, x) ? on : 0;
    }
    const g2d_line_record& l = *ve.line;
    *bounded = (l.extent & 0xff) != 0;
    // f is the neighbour's carrier or, for an arc neighbour, the line from its centre through the
    // junction. The start of e and the pick are compared against it.
    g2d_line f;
    g2d_point from;
    g2d_point to;
    if (vm.kind == G2D_SEGMENT_LINE) {
        f = vm.line->line;
        from = vm.line->start;
        to = vm.line->end;
    } else {
        from = vm.arc->centre;
        to = x;
        g2d_line_from_points(from, to, &f);
    }
    // A line lying along f has no side, so the choice depends on which of its ends the neighbour
    // covers: the part towards the other end is kept.
    if (g2d_points_on_line(l.start, l.end, f) != 0) {
        if (g2d_between(l.start, from, to)) {
            return 0;
        }
        return g2d_between(l.end, from, to) ? on : 0;
    }
    if (g2d_line_value_abs(l.start.x, l.start.y, f) < 1e-10) {
        return 0;
    }
    // With f as the x axis and a start at (0, -5), a pick at (0, -2) is on the same side and keeps
    // the start's part; a pick at (0, 3) gives 0.
    return g2d_line_side(l.start.x, l.start.y, f) == g2d_line_side(p.x, p.y, f) ? on : 0;
}

void report_failure(v3_element* cut, int entry, std::uint8_t* ok)
{
    g2d_error_message(entry, ok);
    const g2d_contour_services* services = g2d_contour_services_installed();
    if (services != nullptr && services->cut_command_failed != nullptr) {
        services->cut_command_failed(cut);
    }
}

} // namespace

g2d_point g2d_cut_pick_position(const g2d_cut_entry* entry)
{
    const v3_element* e = entry->element;
    const g2d_point device = g2d_make_point(e->pick[0], e->pick[1]);
    const g2d_coordinate_layer* layer = g2d_coordinates();
    if (layer == nullptr) {
        return device;
    }
    g2d_contour_member_value v;
    if (g2d_contour_member_value_of(entry->element, &v)) {
        // The layer converts in its current state, so the element's own state must be set before
        // device_point_to_world.
        layer->set_state(v.kind == G2D_SEGMENT_LINE ? v.line->world : v.arc->world);
    }
    g2d_point w;
    layer->device_point_to_world(device, &w);
    return w;
}

// Each call handles one pick, the entry after input.current, so it must run after each entry is
// appended. The last chain stays unfinished until g2d_cut_close_chain is called.
void g2d_cut_add_element(v3_element* cut, g2d_cut_entry* list, v3_pool* pool, std::uint8_t* ok)
{
    *ok = G2D_OK;
    if (list == nullptr) {
        return;
    }
    if (list->next == nullptr || input.current == nullptr) {
        input.first = list;
        input.current = list;
        input.first_pick = g2d_cut_pick_position(list);
        return;
    }
    g2d_cut_entry* n = input.current->next;
    if (n == nullptr) {
        return;
    }
    const g2d_point p = g2d_cut_pick_position(n);
    const g2d_cut_result r = intersect(input.current, n, pool);
    if (r.count < 1) {
        // The old chain must be closed before input is overwritten, because closing reads its
        // first and last entries from there.
        g2d_cut_close_chain(cut, pool, ok);
        input.first = n;
        input.current = n;
        input.first_pick = p;
        return;
    }
    const int i = nearest_point(p, r);
    // Points are numbered from 1 in the code, so index 0 is stored as 1 and named_point subtracts
    // it again.
    input.current->code[0] = static_cast<std::uint8_t>(i + 1);
    input.current->code[1] = 0;
    input.current->code[2] = 0;
    n->code[3] = side_of_pick(n, p, r.points[i]);
    input.current = n;
}

void g2d_cut_close_chain(v3_element* cut, v3_pool* pool, std::uint8_t* ok)
{
    *ok = G2D_OK;
    g2d_cut_entry* f = input.first;
    g2d_cut_entry* l = input.current;
    if (f == nullptr || l == nullptr) {
        return;
    }
    if (f == l) {
        f->code = {'a', on, 0, 0};
        return;
    }
    l->code[1] = on;
    const g2d_cut_result r1 = intersect(f, l, pool);
    bool closed = r1.count >= 1;
    if (closed) {
        const g2d_cut_result r2 = intersect(f, f->next, pool);
        const int j = nearest_point(input.first_pick, r1);
        // Meeting again at the junction already used between the first two elements does not close
        // the chain. Two lines crossing once give j = 0 and code 1, so the chain stays open; a
        // line and an arc with two crossings can close at the second one. The numbers are
        // comparable because both came from the order first, second.
        if ((f->next == l && j + 1 == f->code[0]) || g2d_points_near(r1.points[j], named_point(r2, f->code[0]))) {
            closed = false;
        }
    }
    if (closed) {
        // Byte 0 numbers the points of an entry with its successor, here l followed by f, so the
        // intersection is repeated in that order instead of reusing j.
        const g2d_cut_result r3 = intersect(l, f, pool);
        const int k = nearest_point(input.first_pick, r3);
        l->code[0] = static_cast<std::uint8_t>(k + 1);
        l->code[2] = on;
        f->code[3] = side_of_pick(f, input.first_pick, r3.points[k]);
        return;
    }
    l->code[2] = 0;
    g2d_cut_entry* q = f;
    while (q->next != l) {
        q = q->next;
    }
    bool bounded = false;
    const g2d_cut_result rq = intersect(q, l, pool);
    l->code[3] = end_direction(l, q, g2d_cut_pick_position(l), named_point(rq, q->code[0]), &bounded);
    // The first element is examined only if the last one is bounded. This call resets bounded, so
    // the test below fails if either end is unbounded.
    if (bounded) {
        const g2d_cut_result rf = intersect(f, f->next, pool);
        f->code[3] = end_direction(f, f->next, input.first_pick, named_point(rf, f->code[0]), &bounded);
    }
    if (!bounded) {
        report_failure(cut, G2D_ERROR_CUT_OPEN_END, ok);
    }
}
