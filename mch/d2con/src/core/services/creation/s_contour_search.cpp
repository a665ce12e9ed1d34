/*
 * Helps to search contours by walking lists of elements in which an element may carry branches,
 * each a further list of elements. Points are shared records, so elements are matched by the
 * address of their point and not by coordinates. The functions that look at an element's
 * neighbours go through its owner pointer, so contour_set_owners has to run on a list before they
 * can answer. Others test whether a curve may be used, mark points through flags, and reset the
 * search state and trace records.
 */
#include "d2con_core/s_contour_search.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_spline.h"

namespace {

// Compared with products of two coordinate differences, so it is a squared length: about 0.003 in
// each direction.
constexpr double tolerance = 0.00001;

// Takes a null link, so callers can pass the next or prev of a link at the end of a list without a
// test.
contour_element* element_of(const DoubleListData* link)
{
    return link != nullptr ? static_cast<contour_element*>(link->data) : nullptr;
}

// Walks the links from the front and leaves the list's own cursor alone. The list must not be
// null.
const DoubleListData* link_of(const DoubleLinkedList* list, const contour_element* e)
{
    for (const DoubleListData* link = list->first; link != nullptr; link = link->next) {
        if (link->data == e)
            return link;
    }
    return nullptr;
}

const contour_point_rec* cut_point_rec(const contour_element* e)
{
    return e != nullptr && e->cut_point != nullptr ? e->cut_point->point : nullptr;
}

// The curve an element runs on: named by its cut point's context.
Zor_object* curve_of(const contour_element* e)
{
    if (e->cut_point != nullptr && e->cut_point->context != nullptr)
        return e->cut_point->context->object;
    return e->context != nullptr ? e->context->object : nullptr;
}

bool is_full_curve(Zor_object* o)
{
    if (auto* c = dynamic_cast<D2con_circle*>(o))
        return !c->record()->arc;
    if (auto* e = dynamic_cast<D2con_ellips*>(o))
        return !e->record()->arc;
    return false;
}

}  // namespace

// Returns whether the point changed. With a mask of several bits, one bit that is already set is
// enough to leave the point as it is.
bool contour_point_set_flag(contour_point_rec* point, uint8_t flag)
{
    if ((point->flags & flag) != 0)
        return false;
    point->flags = static_cast<uint8_t>(point->flags | flag);
    return true;
}

bool contour_point_clear_flag(contour_point_rec* point, uint8_t flag)
{
    if ((point->flags & flag) == 0)
        return false;
    point->flags = static_cast<uint8_t>(point->flags & ~flag);
    return true;
}

void contour_point_add_reference(contour_point_rec* point) { ++point->ref_count; }
// Counts down and nothing more; a point whose count reaches zero is not freed here.
void contour_point_release_reference(contour_point_rec* point) { --point->ref_count; }

// The product of the two differences is negative when a and b lie on opposite sides of p. With x
// values p 2, a 0 and b 6 it is -2 * 4 = -8, so true; with a at 3 it is 1 * 4, so false. If x does
// not decide, as on a vertical line, y does. Whether the three points are in line is not tested,
// and a p that coincides with a or b counts as between.
bool liesInBetween(const contour_element* p, const contour_element* a, const contour_element* b)
{
    const contour_point_rec& pp = *p->point;
    const contour_point_rec& pa = *a->point;
    const contour_point_rec& pb = *b->point;
    const double dx = (pa.x - pp.x) * (pb.x - pp.x);
    if (dx > tolerance)
        return false;
    if (dx < -tolerance)
        return true;
    return !((pa.y - pp.y) * (pb.y - pp.y) > tolerance);
}

// Looks at this list alone and does not go into branches, unlike contour_find_by_point.
bool contour_list_contains(DoubleLinkedList* list, const contour_context* context)
{
    if (list == nullptr)
        return false;
    for (const DoubleListData* link = list->first; link != nullptr; link = link->next) {
        if (element_of(link) != nullptr && element_of(link)->context == context)
            return true;
    }
    return false;
}

void contour_list_seek(DoubleLinkedList* list, contour_element* element)
{
    if (list != nullptr)
        list->seek(element);
}

// Searches depth first: an element is tested before its branches, and its branches before the next
// element.
contour_element* contour_find_by_point(DoubleLinkedList* list, const contour_element* x)
{
    if (list == nullptr || x == nullptr)
        return nullptr;
    for (const DoubleListData* link = list->first; link != nullptr; link = link->next) {
        contour_element* r = element_of(link);
        if (r == nullptr)
            continue;
        if (cut_point_rec(r) == x->point)
            return r;
        if (DoubleLinkedList* branches = r->branches) {
            // The loop moves the branch list's own cursor, so the position is saved first and put
            // back when no branch holds the point.
            DoubleListData* cursor = branches->saveCursor();
            branches->reset();
            while (branches->current != nullptr) {
                auto* branch = static_cast<DoubleLinkedList*>(branches->next());
                if (contour_element* found = contour_find_by_point(branch, x))
                    return found;
            }
            branches->restoreCursor(cursor);
        }
    }
    return nullptr;
}

// Sets one level; the lists under an element's branches need a call of their own.
void contour_set_owners(DoubleLinkedList* list)
{
    if (list == nullptr)
        return;
    for (DoubleListData* link = list->first; link != nullptr; link = link->next) {
        if (contour_element* e = element_of(link))
            e->owner = list;
    }
}

// Works on a state that already has values: the lists are not touched, and the two masks below
// keep bits from before.
void contour_init_search_state(contour_search_state* state)
{
    state->object = nullptr;
    state->count = 1;
    state->words[0] = state->words[1] = 0;
    state->limits[0] = state->limits[1] = 1e300;
    for (uint32_t& w : state->cleared)
        w = 0;
    // flags keeps bits 1 and 128 and loses the rest, while flags2 loses bit 1 and keeps the rest.
    state->flags = static_cast<uint8_t>(state->flags & (1 | 128));
    state->flags2 = static_cast<uint8_t>(state->flags2 & ~1);
}

void contour_mark_free_points(contour_search_state* state)
{
    DoubleLinkedList* list = state->lists[contour_search_state::elements_list];
    if (list == nullptr)
        return;
    for (const DoubleListData* link = list->first; link != nullptr; link = link->next) {
        contour_element* e = element_of(link);
        if (e != nullptr && e->point != nullptr && (e->point->flags & contour_point_flag_2) == 0)
            contour_point_set_flag_4(e->point);
    }
}

// The result 0 for an unknown kind of curve differs from the 1 that
// contour_curve_admitted_by_style asks for, so such a curve is refused in a solid-only search.
int32_t contour_style_of_curve(Zor_object* object)
{
    if (auto* l = dynamic_cast<D2con_line*>(object))
        return l->record()->style.get_style_kind();
    if (auto* c = dynamic_cast<D2con_circle*>(object))
        return c->record()->style.get_style_kind();
    if (auto* e = dynamic_cast<D2con_ellips*>(object))
        return e->record()->style.get_style_kind();
    if (auto* s = dynamic_cast<D2con_spline*>(object))
        return s->record()->style.get_style_kind();
    return 0;
}

// A missing object, element, point or context admits the curve; a refusal needs a context that
// asks for solid curves.
bool contour_curve_admitted_by_style(Zor_object* object, const contour_element* element)
{
    if (object == nullptr || element == nullptr || element->point == nullptr || element->context == nullptr)
        return true;
    if ((element->context->options & contour_solid_only) != 0)
        return contour_style_of_curve(object) == 1;
    return true;
}

// Finds the element cut at a's point, possibly deep in a branch, and tests whether the one before
// or after it in the same list is cut at b's point. At either end of the list the absent neighbour
// counts as no match.
bool contour_neighbours(contour_search_state* state, const contour_element* a, const contour_element* b)
{
    contour_element* r = contour_find_by_point(state->lists[contour_search_state::elements_list], a);
    if (r == nullptr || r->owner == nullptr || b == nullptr)
        return false;
    const DoubleListData* link = link_of(r->owner, r);
    if (link == nullptr)
        return false;
    const contour_element* after = element_of(link->next);
    const contour_element* before = element_of(link->prev);
    return (after != nullptr && cut_point_rec(after) == b->point) ||
           (before != nullptr && cut_point_rec(before) == b->point);
}

// Goes forward from e to the first element with branches. If that one runs on a full circle or
// ellipse, the element before it is returned, or e when there is none in between. For e, f, g with
// branches at g, a line at g gives g and a full circle gives f. Without branches the result is
// null.
contour_element* contour_start_element(contour_search_state*, contour_element* e)
{
    if (e == nullptr || e->owner == nullptr)
        return nullptr;
    contour_list_seek(e->owner, e);
    const DoubleListData* link = link_of(e->owner, e);
    contour_element* before = e;
    for (; link != nullptr; link = link->next) {
        contour_element* found = element_of(link);
        if (found != nullptr && found->branches != nullptr)
            return is_full_curve(curve_of(found)) ? before : found;
        if (found != nullptr)
            before = found;
    }
    return nullptr;
}

// True when each branch of e begins at the same cut point as the element that follows e in its own
// list. An element with nothing after it fails, one without branches passes, and a null or empty
// branch fails.
bool contour_branches_agree(const contour_element* e)
{
    if (e == nullptr || e->owner == nullptr)
        return false;
    const DoubleListData* link = link_of(e->owner, e);
    const contour_element* p = link != nullptr ? element_of(link->next) : nullptr;
    if (p == nullptr)
        return false;
    // Orientation is compared just when the context of the cut point asks for it, and then by the
    // lowest bit.
    const bool orientation = e->cut_point != nullptr && e->cut_point->context != nullptr &&
                             (e->cut_point->context->options & contour_same_orientation) != 0;
    if (e->branches == nullptr)
        return true;
    for (const DoubleListData* b = e->branches->first; b != nullptr; b = b->next) {
        auto* branch = static_cast<const DoubleLinkedList*>(b->data);
        const contour_element* head = branch != nullptr ? element_of(branch->first) : nullptr;
        if (head == nullptr || cut_point_rec(head) != cut_point_rec(p))
            return false;
        if (orientation && (head->orientation & 1) != (p->orientation & 1))
            return false;
    }
    return true;
}

// Writes the pointers and does not change the point's reference count, which stays with the
// caller.
void contour_set_element_links(contour_element* e, contour_point_rec* point, contour_context* context,
                               DoubleLinkedList* owner)
{
    e->point = point;
    e->context = context;
    e->owner = owner;
}

void contour_clear_element_links(contour_element* e) { contour_set_element_links(e, nullptr, nullptr, nullptr); }

void contour_init_tracing_rec(contour_tracing_rec* rec)
{
    rec->kind = 0;
    rec->second = 0;
    rec->position = GDGVector(0, 0, 0);
    rec->window = nullptr;
    rec->object = nullptr;
}

// Counts records from the top of the stack down to the first of kind 0, the kind
// contour_init_tracing_rec sets. Kinds 0, 3, 1 from bottom to top give 2. A null or empty stack
// gives -1, to tell it from a stack with a kind 0 record on top.
int contour_positions_at_top(DoubleLinkedList* stack)
{
    if (stack == nullptr || stack->isEmpty())
        return -1;
    int n = 0;
    for (const DoubleListData* link = stack->last; link != nullptr; link = link->prev) {
        const auto* rec = static_cast<const contour_tracing_rec*>(link->data);
        if (rec == nullptr || rec->kind == 0)
            break;
        ++n;
    }
    return n;
}
