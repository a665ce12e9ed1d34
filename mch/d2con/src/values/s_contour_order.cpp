// Contour chains oriented in their given order, and the contour installed
// from them.

#include "d2con_values/s_contour_order.h"

#include "d2con_values/s_hooks.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_contour_rec.h"
#include "d2con_values/v_ellips_rec.h"

#include "dbm/zor_application.h"
#include "runtime/mes.h"

namespace {

// Refused by the user; never asked without the open-contour check.
bool refused(contourelement_rec* element, bool ask)
{
    // The order of the tests matters: with ask false neither the hook nor the display is called,
    // and an open chain is accepted silently.
    return ask && d2con_hook_check_open_contour() && d2con_values_display().refuse_open_chain(element, true);
}

// A full circle or ellipse runs by its own sense of rotation.
bool orient_full(contourelement_rec* e)
{
    // Types 1 and 2 are the full circle and the full ellipse as elem_type() numbers them. Anything
    // else returns false with its flag untouched and is left to the chain logic.
    const int32_t type = e->elem_type();
    if (type != 1 && type != 2)
        return false;
    bool negative = false, inverted = false;
    if (const auto* c = dynamic_cast<const D2con_cir_rec*>(d2con_contour_element_value(e->el))) {
        negative = c->arc_angle < 0;
        inverted = c->inverted;
    } else if (const auto* el = dynamic_cast<const D2con_ellips_rec*>(d2con_contour_element_value(e->el))) {
        negative = el->arc_angle < 0;
        inverted = el->inverted;
    }
    // Exactly one of the two conditions gives first_normal. A sweep below zero that is not
    // inverted runs first_normal; the same sweep inverted, or a positive one not inverted, runs
    // first_reverse.
    e->sorted = negative != inverted ? contourelement_rec::first_normal : contourelement_rec::first_reverse;
    return true;
}

}  // namespace

// Tests the successor's own ends, whatever its flag says, and writes that flag only on a match.
// The begin point is tried first, so a successor with both ends at p runs forward. The flag of
// element itself is left to the caller.
bool d2con_connect_next_at(contourelement_rec* element, const GDGVector& p)
{
    contourelement_rec* next = element->nxt;
    if (next == nullptr)
        return false;
    if (gdg_points_equal(next->orig_beginpoint(), p)) {
        next->sorted = contourelement_rec::further_forward;
        return true;
    }
    if (gdg_points_equal(next->orig_endpoint(), p)) {
        next->sorted = contourelement_rec::further_reverse;
        return true;
    }
    return false;
}

// Walks the list once, with at_start telling whether cur opens a new chain. For A from (0,0) to
// (1,0) and B from (2,0) to (1,0), A becomes first_normal and B further_reverse, so the search
// goes on from (2,0). Returns false as soon as an open chain is refused; flags set up to then
// remain.
bool d2con_sort_chain_in_order(contourelement_rec* first, bool ask)
{
    bool at_start = true;
    contourelement_rec* start = nullptr;
    for (contourelement_rec* cur = first; cur != nullptr; cur = cur->nxt) {
        if (orient_full(cur)) {
            at_start = true;
            continue;
        }
        if (at_start) {
            start = cur;
            bool joined = false;
            // The first element has no direction yet, so both of its ends are tried against the
            // successor. The successor's flag is set inside the call, before its endpoint() is
            // read below.
            if (cur->nxt != nullptr && d2con_connect_next_at(cur, cur->orig_endpoint())) {
                cur->sorted = contourelement_rec::first_normal;
                joined = true;
            } else if (cur->nxt != nullptr && d2con_connect_next_at(cur, cur->orig_beginpoint())) {
                cur->sorted = contourelement_rec::first_reverse;
                joined = true;
            }
            if (joined) {
                // Two elements that close already end their chain, whichever
                // way the first runs.
                if (gdg_points_equal(cur->nxt->endpoint(), cur->beginpoint())) {
                    // Steps onto the second element, which already has its flag; the loop then
                    // moves past it and the element behind it opens a new chain.
                    cur = cur->nxt;
                    at_start = true;
                } else {
                    at_start = false;
                }
                continue;
            }
            // An element that joins nothing is an open chain by itself. at_start stays true, so
            // its successor is again treated as a first element.
            if (refused(cur, ask))
                return false;
            cur->sorted = contourelement_rec::first_normal;
            continue;
        }
        if (cur->nxt != nullptr) {
            if (d2con_connect_next_at(cur, cur->endpoint())) {
                if (gdg_points_equal(cur->nxt->endpoint(), start->beginpoint())) {
                    cur = cur->nxt;
                    at_start = true;
                }
            } else {
                // The running chain ends here without meeting its start. If that is accepted, the
                // successor opens a chain of its own.
                if (refused(cur, ask))
                    return false;
                at_start = true;
            }
            continue;
        }
        if (!gdg_points_equal(cur->endpoint(), start->beginpoint()) && refused(cur, ask))
            return false;
    }
    return true;
}

bool d2con_contour_finish(D2con_contour_rec& record, contourpart_rec* first, bool ask)
{
    record.area_curves.drop();
    contourpart_rec* head = first;
    bool refusal = false;
    bool any = false;
    for (contourpart_rec* p = first; p != nullptr;) {
        contourpart_rec* following = p->nxt;
        if (p->first_element == nullptr) {
            // Removing a leading empty part would leave head pointing at a released record, so
            // head moves on with it.
            if (p == head)
                head = following;
            p->unlink();
            contourpart_rec::release(p);
        } else {
            any = true;
            if (!d2con_sort_chain_in_order(p->first_element, ask)) {
                refusal = true;
                break;
            }
        }
        p = following;
    }
    // Everything still linked from head is released here, including parts sorted before the
    // refusal. Empty parts were unlinked earlier, so none is released twice.
    if (refusal || !any) {
        for (contourpart_rec* p = head; p != nullptr;) {
            contourpart_rec* following = p->nxt;
            contourpart_rec::release(p);
            p = following;
        }
        record.first_part = nullptr;
        // An input without any elements also returns false, but without a message.
        if (refusal)
            mes_report_error(dbm_find_application("d2con"), 84, dbm_class_warning, "Contour not created");
        return false;
    }
    head->prv = nullptr;
    record.first_part = head;
    return record.install_parts();
}
