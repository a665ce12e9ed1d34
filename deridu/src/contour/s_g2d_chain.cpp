// Building contour chains from member lists, their orientation codes with
// the gap report, and copies of node lists.

#include "v3_contour/g2d_contour.h"

#include "v3_base/v3_memory.h"
#include "v3_geo/g2d_predicates.h"
#include "v3_tables/v3_element.h"

#include "runtime/mes_print.h"

#include <new>

#include "v3_base/v3_versions.h"

namespace {

// Turns a list of drawing elements into linked segments and gives them orientation codes that say
// how each chain runs. g2d_contour_build fetches the values through the installed services or from
// the element itself, appends a segment for each, and hands the list to g2d_contour_order. Odd
// codes mean start to end, even codes the reverse; 1 and 2 begin a chain, 3 and 4 continue one.
// Gaps are reported through the same services pointer, and a file-wide switch silences the reports
// while node lists are copied.
const V3_source_version version("deridu/src/g_2d.contour", __DATE__, __TIME__);

// While this is null, member values come from element->value and gaps are accepted without a
// question. Only the pointer is kept, so the installed table has to outlive its use here.
const g2d_contour_services* services = nullptr;
bool gap_report_on = true;

void default_value(v3_element* element, void** value, std::uint8_t* ok)
{
    *value = element->value;
    if (*value == nullptr) {
        *ok = 0;
    }
}

// Highlights the elements, shows the gap and asks whether to go on.
std::uint8_t report_gap(v3_element* first, v3_element* second)
{
    // With no services, the switch off or reports suppressed, a gap counts as accepted and the
    // ordering runs on through the list.
    if (services == nullptr || !gap_report_on || (services->report_suppressed != nullptr && services->report_suppressed())) {
        return G2D_OK;
    }
    if (services->highlight != nullptr) {
        services->highlight(first, true);
        if (second != nullptr) {
            services->highlight(second, true);
        }
    }
    if (services->show_error != nullptr) {
        services->show_error(G2D_ERROR_CONTOUR_GAP);
    }
    // The highlight is taken off before the question, so neither answer leaves the elements lit.
    if (services->highlight != nullptr) {
        services->highlight(first, false);
        if (second != nullptr) {
            services->highlight(second, false);
        }
    }
    if (services->choose == nullptr) {
        return G2D_OK;
    }
    return services->choose(G2D_TEXT_GAP_QUESTION, G2D_TEXT_GAP_GO_ON, G2D_TEXT_GAP_STOP) == 2 ? 0 : G2D_OK;
}

} // namespace

void g2d_set_contour_services(const g2d_contour_services* installed) { services = installed; }
const g2d_contour_services* g2d_contour_services_installed() { return services; }
void g2d_set_gap_report(bool on) { gap_report_on = on; }
bool g2d_gap_report() { return gap_report_on; }

// Fills *out only on success. One of the two pointers is set and the other is null; the set one
// leads to the record the value call handed over, not to a copy.
bool g2d_contour_member_value_of(v3_element* element, g2d_contour_member_value* out)
{
    const int primitive = element != nullptr && element->primitive != nullptr ? element->primitive->number : 0;
    if (primitive != G2D_PRIMITIVE_LINE && primitive != G2D_PRIMITIVE_CIRCLE) {
        return false;
    }
    const bool line = primitive == G2D_PRIMITIVE_LINE;
    // A table may lack one of the two calls; default_value then stands in for it.
    auto call = services != nullptr ? (line ? services->line_value : services->circle_value) : nullptr;
    std::uint8_t ok = G2D_OK;
    void* value = nullptr;
    (call != nullptr ? call : default_value)(element, &value, &ok);
    if (ok == 0 || value == nullptr) {
        return false;
    }
    out->kind = line ? G2D_SEGMENT_LINE : G2D_SEGMENT_ARC;
    out->line = line ? static_cast<const g2d_line_record*>(value) : nullptr;
    out->arc = line ? nullptr : static_cast<const g2d_arc_record*>(value);
    return true;
}

// The storage belongs to the pool. g2d_contour_build never writes a null next behind its last
// segment, so it depends on the initialisation done here.
g2d_segment* g2d_new_segment(v3_pool* pool)
{
    return new (pool_new_record(pool)) g2d_segment();
}

g2d_contour_node* g2d_new_contour_node(v3_pool* pool)
{
    return new (pool_new_record(pool)) g2d_contour_node();
}

g2d_point g2d_segment_start_point(const g2d_segment* s)
{
    return s->kind == G2D_SEGMENT_ARC ? s->geometry.arc.start : s->geometry.line.start;
}

g2d_point g2d_segment_end_point(const g2d_segment* s)
{
    return s->kind == G2D_SEGMENT_ARC ? s->geometry.arc.end : s->geometry.line.end;
}

bool g2d_segment_is_full_circle(const g2d_segment* s)
{
    return s->kind == G2D_SEGMENT_ARC && s->geometry.arc.is_arc == 0;
}

void g2d_contour_build(const g2d_member_link* members, g2d_segment** head, v3_pool* segment_pool, std::uint8_t* ok)
{
    *head = nullptr;
    g2d_segment* last = nullptr;
    for (const g2d_member_link* link = members; link != nullptr; link = link->next) {
        v3_element* element = link->element;
        const int primitive = element->primitive != nullptr ? element->primitive->number : 0;
        if (primitive != G2D_PRIMITIVE_LINE && primitive != G2D_PRIMITIVE_CIRCLE) {
            // Neither a line nor a circle: it has no geometry of a segment.
            mes_printf("contour: element %d is neither a line nor a circle, left out\n", element->number);
            continue;
        }
        g2d_contour_member_value value;
        if (!g2d_contour_member_value_of(element, &value)) {
            *head = nullptr;
            break;
        }
        g2d_segment* s = g2d_new_segment(segment_pool);
        s->source_number_1 = element->number;
        s->source_element_1 = element;
        g2d_segment_set_value(s, value);
        if (last == nullptr) {
            *head = s;
        } else {
            last->next = s;
        }
        last = s;
    }
    *ok = g2d_contour_order(*head);
}

// The flag works backwards: *attached becomes 0 when the segment joins and is otherwise left
// alone, so the caller presets it to 1. The start is tested first, so a segment with both ends on
// *end gets 3.
void g2d_contour_attach_segment(g2d_point* end, g2d_segment* segment, std::uint8_t* attached)
{
    const g2d_point s = g2d_segment_start_point(segment);
    const g2d_point e = g2d_segment_end_point(segment);
    if (g2d_points_coincide(*end, s)) {
        segment->orientation = 3;
        *end = e;
        *attached = 0;
    } else if (g2d_points_coincide(*end, e)) {
        segment->orientation = 4;
        *end = s;
        *attached = 0;
    }
}

std::uint8_t g2d_contour_order(g2d_segment* head)
{
    std::uint8_t result = G2D_OK;
    bool closed = true;
    g2d_segment* previous = nullptr;
    g2d_point chain_start;
    g2d_point chain_end;
    for (g2d_segment* s = head; s != nullptr && result != 0; s = s->next) {
        bool gap = true;
        // A closed chain is finished: forgetting the previous segment lets the next one open a
        // chain without a gap. Starting with closed set treats the first segment alike and keeps
        // an empty list from being reported.
        if (closed) {
            previous = nullptr;
            closed = false;
        }
        // A full circle is a closed chain by itself. It makes a gap only when a chain in front of
        // it is still open.
        if (g2d_segment_is_full_circle(s)) {
            s->orientation = 2;
            closed = true;
            gap = previous != nullptr;
        } else if (previous == nullptr) {
            s->orientation = 1;
            chain_end = g2d_segment_end_point(s);
            chain_start = g2d_segment_start_point(s);
            gap = false;
        } else {
            std::uint8_t pending = 1;
            g2d_contour_attach_segment(&chain_end, s, &pending);
            if (pending == 0) {
                gap = false;
                closed = g2d_points_coincide(chain_end, chain_start);
            } else if (previous->orientation == 1) {
                // The chain's first segment was only assumed to run forward, so it may still be
                // turned. For lines (0,0)-(10,0) and (0,0)-(0,5), the end (10,0) meets neither
                // point; turned, the end is (0,0), the second line attaches with 3, the first gets
                // 2 and the end moves to (0,5).
                chain_end = g2d_segment_start_point(previous);
                chain_start = g2d_segment_end_point(previous);
                g2d_contour_attach_segment(&chain_end, s, &pending);
                if (pending == 0) {
                    previous->orientation = 2;
                    gap = false;
                    closed = g2d_points_coincide(chain_end, chain_start);
                }
            }
            // Neither way fits, so s opens a new chain. This also overwrites the trial ends left
            // by turning the previous segment.
            if (pending != 0) {
                s->orientation = 1;
                chain_start = g2d_segment_start_point(s);
                chain_end = g2d_segment_end_point(s);
            }
        }
        if (gap) {
            result = report_gap(s->source_element_1, previous != nullptr ? previous->source_element_1 : nullptr);
        }
        previous = s;
    }
    // No later segment reveals that the last chain is open, so it is reported here with a single
    // element.
    if (!closed && result != 0 && previous != nullptr) {
        result = report_gap(previous->source_element_1, nullptr);
    }
    return result;
}

void g2d_copy_contour(const g2d_contour_node* node, g2d_contour_node** copy, v3_pool* node_pool,
                      v3_pool* segment_pool)
{
    g2d_contour_node* n = g2d_copy_contour_node(node, node_pool, segment_pool);
    // The whole-node assignment below overwrites first_segment with the source's, so the copied
    // chain's head is put aside first.
    g2d_segment* first = n->first_segment;
    *n = *node;
    n->next = nullptr;
    n->previous = nullptr;
    n->first_segment = first;
    // The copied segments' previous pointers still lead into the source chain; this walk points
    // them at the copies.
    g2d_segment* previous = nullptr;
    for (g2d_segment* s = first; s != nullptr; s = s->next) {
        s->previous = previous;
        previous = s;
    }
    *copy = n;
}

void g2d_contour_copy_list(g2d_contour_node* source, g2d_contour_node** head, v3_pool* node_pool,
                           v3_pool* segment_pool)
{
    // Ordering a node with gaps would otherwise question the user during a copy. Restoring the
    // saved setting, rather than switching on, respects a caller that had reports off.
    const bool saved = gap_report_on;
    gap_report_on = false;
    *head = nullptr;
    g2d_contour_node* last = nullptr;
    for (g2d_contour_node* node = source; node != nullptr; node = node->next) {
        g2d_contour_node* copy = nullptr;
        g2d_copy_contour(node, &copy, node_pool, segment_pool);
        copy->previous = last;
        if (last == nullptr) {
            *head = copy;
        } else {
            last->next = copy;
        }
        last = copy;
        g2d_contour_order(node->first_segment);
    }
    gap_report_on = saved;
}
