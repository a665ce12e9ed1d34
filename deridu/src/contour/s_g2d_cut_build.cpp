// The chain of a cut contour from its element list and choice codes.

#include "v3_contour/g2d_cut.h"

#include "v3_geo/g2d_errors.h"
#include "v3_geo/g2d_intersect.h"
#include "v3_geo/g2d_predicates.h"
#include "v3_tables/v3_element.h"

namespace {

// Builds the segment list of a cut contour in one pass over its entries, carrying the junction
// found for one entry on as the entry point of the next. A chain's first segment has no entry
// point until the chain's last entry is done, so it is patched then. All chains share one list,
// told apart by orientation 1 or 2 at their heads. Collapsed segments are looked for only after
// the last entry, when every end is final.
bool single(const g2d_cut_code& c)
{
    return c[0] == 'a' || c[0] == 'A';
}

// The junction the code names, or false (error 117) when it names none.
bool junction(const g2d_cut_result& r, std::uint8_t number, g2d_point* out)
{
    // With one point found, number 2 is still accepted if the second slot repeats the first, so a
    // choice of the second point survives when both fall together.
    if (r.count == 1 && number == 2 && !g2d_points_near(r.points[0], r.points[1])) {
        return false;
    }
    // The result's first slot also carries the crossing outside a bounded
    // line (count 0); a number beyond what was found names no point.
    const int found = r.count < 1 ? 1 : r.count;
    if (number < 1 || number > 4 || (number > found && !(r.count == 1 && number == 2))) {
        return false;
    }
    *out = r.points[number - 1];
    return true;
}

// Every segment at least a point apart from its ends: lines get their
// normal form, arcs their middle.
bool check(g2d_segment* head)
{
    for (g2d_segment* s = head; s != nullptr; s = s->next) {
        // Unbounded lines and full circles, which can stand as single elements, have no ends to
        // compare and pass unchanged.
        if (s->kind == G2D_SEGMENT_LINE && s->geometry.line.extent != 0) {
            g2d_line_record& l = s->geometry.line;
            if (g2d_points_near(l.start, l.end)) {
                return false;
            }
            // The ends were moved after the value was copied in, so the normal form is derived
            // from them again.
            g2d_line_from_points(l.start, l.end, &l.line);
        } else if (s->kind == G2D_SEGMENT_ARC && s->geometry.arc.is_arc != 0) {
            g2d_arc_record& a = s->geometry.arc;
            if (g2d_points_near(a.start, a.end)) {
                return false;
            }
            g2d_bisector_point(a.radius, a.centre, a.start, a.end, &a.middle);
        }
    }
    return true;
}

// Only a bounded line or an arc has an end for an open chain.
bool bounded(const g2d_contour_member_value& v)
{
    // Only the low byte of a line's extent decides.
    return v.kind == G2D_SEGMENT_LINE ? (v.line->extent & 0xff) != 0 : v.arc->is_arc != 0;
}

} // namespace

void g2d_cut_build_contour(v3_element* /*element*/, const g2d_cut_entry* list, g2d_segment** head,
                           v3_pool* pool, std::uint8_t* ok)
{
    *ok = G2D_OK;
    *head = nullptr;
    if (list == nullptr) {
        *ok = 0;
        return;
    }
    g2d_segment* s = g2d_new_segment(pool);
    *head = s;
    // The entry point of the current segment. For a chain's first segment it is a stale value,
    // replaced when the chain ends.
    g2d_point q = g2d_make_point(0.0, 0.0);
    g2d_segment* chain_first = s;
    const g2d_cut_entry* first_entry = list;
    for (const g2d_cut_entry* e = list; e != nullptr && *ok != 0; e = e->next) {
        const g2d_cut_code& code = e->code;
        g2d_contour_member_value value;
        if (!g2d_contour_member_value_of(e->element, &value)) {
            *ok = 0;
            break;
        }
        s->source_number_1 = e->element->number;
        s->source_element_1 = e->element;
        s->orientation = 3;
        g2d_segment_set_value(s, value);
        const bool ends_chain = code[1] != 0;
        // A single element keeps its copied geometry whole and needs no junction.
        if (single(code)) {
            chain_first->orientation = 1;
        } else {
            const bool free_end = ends_chain && code[2] == 0;
            // The last entry of a chain is paired with the first, any other with its successor.
            // For a free end the intersection is computed but its result is not used.
            const g2d_cut_entry* partner = ends_chain ? first_entry : e->next;
            if (partner == nullptr) {
                g2d_error_message(G2D_ERROR_CUT_NO_JUNCTION, ok);
                break;
            }
            g2d_cut_result r;
            g2d_cut_intersect_elements(e, partner, &r, pool, 0);
            // The wider tolerance is tried only when the narrow one finds nothing and a junction
            // is needed; a count of 0 is not retried.
            if (r.count == -1 && !free_end) {
                g2d_cut_intersect_elements(e, partner, &r, pool, 1);
            }
            g2d_point x = q;
            if (!free_end && (r.count == -1 || !junction(r, code[0], &x))) {
                g2d_error_message(G2D_ERROR_CUT_NO_JUNCTION, ok);
                break;
            }
            if (free_end && !bounded(value)) {
                g2d_error_message(G2D_ERROR_CUT_OPEN_END, ok);
                break;
            }
            const bool side = code[3] != 0;
            if (value.kind == G2D_SEGMENT_LINE) {
                g2d_line_record& l = s->geometry.line;
                if (free_end) {
                    x = side ? value.line->start : value.line->end;
                }
                l.start = q;
                l.end = x;
                l.extent = 1;
            } else {
                g2d_arc_record& a = s->geometry.arc;
                bool counter_clockwise = side;
                if (free_end) {
                    x = side ? value.arc->start : value.arc->end;
                    // Arcs are stored counter-clockwise, so going from the junction back to the
                    // stored start is clockwise. For an arc from 0 to 90 degrees met at 30 with
                    // side set, the kept part is stored as 0 to 30 and code 4 runs it from 30 to
                    // 0.
                    counter_clockwise = !side;
                }
                if (counter_clockwise) {
                    a.start = q;
                    a.end = x;
                } else {
                    a.end = q;
                    a.start = x;
                    s->orientation = 4;
                }
                a.is_arc = 255;
            }
            q = x;
        }
        if (ends_chain && !single(code)) {
            // The chain's first segment gets its entry point now.
            const g2d_cut_code& f = first_entry->code;
            const bool closed = code[2] != 0;
            // The free end at the head of an open chain needs a stored end point too, so the first
            // element is held to the same rule as the last.
            if (!closed && (!g2d_contour_member_value_of(first_entry->element, &value) || !bounded(value))) {
                g2d_error_message(G2D_ERROR_CUT_OPEN_END, ok);
                break;
            }
            // Replaces the continuing code 3 or 4 given when the segment was filled; an arc run
            // clockwise gets 2 below.
            chain_first->orientation = 1;
            if (chain_first->kind == G2D_SEGMENT_LINE) {
                g2d_line_record& l = chain_first->geometry.line;
                const g2d_line_record* stored = g2d_contour_member_value_of(first_entry->element, &value) ? value.line : nullptr;
                // In a closed chain q is now the junction of the last element with the first. An
                // open chain starts at the stored end that the first entry's side byte selects.
                l.start = closed || stored == nullptr ? q : (f[3] != 0 ? stored->start : stored->end);
            } else {
                g2d_arc_record& a = chain_first->geometry.arc;
                const g2d_arc_record* stored = g2d_contour_member_value_of(first_entry->element, &value) ? value.arc : nullptr;
                if (f[3] != 0) {
                    a.start = closed || stored == nullptr ? q : stored->start;
                } else {
                    chain_first->orientation = 2;
                    // A clockwise first arc is entered at its stored end: with a junction at 30
                    // degrees on an arc from 0 to 90, it keeps 30 to 90 and is run from 90 to 30.
                    a.end = closed || stored == nullptr ? q : stored->end;
                }
            }
        }
        if (e->next != nullptr) {
            g2d_segment* n = g2d_new_segment(pool);
            s->next = n;
            n->previous = s;
            s = n;
            // The next entry heads a new chain, so both references used for closing and patching
            // move to it together.
            if (ends_chain) {
                chain_first = n;
                first_entry = e->next;
            }
        }
    }
    if (*ok != 0 && !check(*head)) {
        g2d_error_message(G2D_ERROR_CUT_COLLAPSED, ok);
    }
    // A failure in any chain withdraws the whole list, including chains already completed.
    if (*ok == 0) {
        *head = nullptr;
    }
}
