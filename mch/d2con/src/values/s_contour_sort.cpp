// The parts of a contour sorted anew: every element once, chained end to
// start, each chain a part.

#include "d2con_values/v_contour_rec.h"

#include "d2con_values/s_hooks.h"

#include "dbm/zor_application.h"
#include "kex/kex_error.h"

#include <vector>

namespace {
// Orders the elements into chains: each chain starts with the first element
// left (in its own direction) and goes on with an element that starts or
// ends where the chain ends. With `closed` every chain must come back to its
// start; false (and the elements as they came) when one does not.
bool sort_chains(std::vector<contourelement_rec*>& elements, bool closed)
{
    std::vector<contourelement_rec*> left = elements;
    std::vector<contourelement_rec*> sorted;
    while (!left.empty()) {
        contourelement_rec* first = left.front();
        left.erase(left.begin());
        first->sorted = contourelement_rec::first_normal;
        sorted.push_back(first);
        GDGVector end = first->endpoint();
        const GDGVector start = first->beginpoint();
        while (!gdg_points_equal(end, start)) {
            auto next = left.begin();
            int32_t flag = contourelement_rec::not_sorted;
            for (; next != left.end(); ++next) {
                if (gdg_points_equal((*next)->orig_beginpoint(), end)) {
                    flag = contourelement_rec::further_forward;
                    break;
                }
                if (gdg_points_equal((*next)->orig_endpoint(), end)) {
                    flag = contourelement_rec::further_reverse;
                    break;
                }
            }
            if (next == left.end())
                break;
            contourelement_rec* e = *next;
            left.erase(next);
            e->sorted = flag;
            sorted.push_back(e);
            end = e->endpoint();
        }
        if (closed && !gdg_points_equal(end, start))
            return false;
    }
    elements = sorted;
    return true;
}
}  // namespace

std::vector<contourpart_rec*> d2con_sorted_parts(const contour_rec& contour)
{
    auto* all = new contourpart_rec;
    all->init(nullptr, nullptr);
    contourelement_rec* last = nullptr;
    for (const contourpart_rec* p = contour.first_part; p != nullptr; p = p->nxt)
        for (const contourelement_rec* e = p->first_element; e != nullptr; e = e->nxt) {
            auto* copy = new contourelement_rec;
            copy->link(all, last, e->el, e->original);
            copy->sorted = e->sorted;
            last = copy;
        }
    contourelement_rec::remove_duplicates(all->first_element);
    std::vector<contourelement_rec*> elements;
    for (contourelement_rec* e = all->first_element; e != nullptr; e = e->nxt)
        elements.push_back(e);
    if (d2con_hook_check_open_contour() && !sort_chains(elements, true)) {
        kex_runtime_error(dbm_find_application("d2con"), 3, 1, "Contour/Plane open");
        sort_chains(elements, false);
    } else if (!d2con_hook_check_open_contour()) {
        sort_chains(elements, false);
    }
    // The chain in its new order, then cut into parts where a chain starts.
    all->first_element = nullptr;
    last = nullptr;
    for (contourelement_rec* e : elements) {
        e->prv = last;
        e->nxt = nullptr;
        if (last != nullptr)
            last->nxt = e;
        else
            all->first_element = e;
        last = e;
    }
    contourpart_rec::split_at_first_elements(all);
    std::vector<contourpart_rec*> parts;
    for (contourpart_rec* p = all; p != nullptr;) {
        contourpart_rec* following = p->nxt;
        p->nxt = p->prv = nullptr;
        if (p->first_element != nullptr) {
            p->update_closed();
            p->update_box();
            parts.push_back(p);
        } else {
            delete p;
        }
        p = following;
    }
    return parts;
}
