// The contours found by tracing made into one contour (or plane) on
// construction through the contour-plane builder, with one entry per
// element as if the user had picked every element: each element is
// described at its first node, turned the way the walk went, and the
// builder picks it a little off that node towards the piece the contour
// uses.

#include "services/tracing/s_trace_result.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/s_coc_create.h"
#include "d2con_core/s_coc_selectors.h"
#include "d2con_core/s_trace_state.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_par.h"

#include <numbers>

namespace {

constexpr double default_hatch_distance = 3.5;

const GDGVector& node_of(const MakeContResult* r) { return r->aCutPoint->aNode->aNode; }

Zor_object* element_of(const MakeContResult* r) { return r->aCutPoint->descriptor->object; }

// An open contour keeps its two free ends, also where its end element
// meets its start element.
bool leave_open(std::vector<D2con_selector_entry>& entries, std::size_t first, std::size_t last)
{
    if (first == last)
        return d2con_contour_close_selectors(entries, first, last);
    return d2con_contour_leave_open(entries, first, last);
}

// The entries of one contour into the builder's list; false when the
// contour gives none.
bool describe(MakeContSemantics& s, bool plane, coc_create_contour_plane& builder, bool& closed)
{
    s.flags &= static_cast<uint8_t>(~MakeContSemantics::feedbackShown);
    if (s.actionStatus != MakeContSemantics::reachedTarget)
        return false;
    closed = plane || (s.flags & MakeContSemantics::closedContour) != 0;
    bool single = (s.flags & MakeContSemantics::fullCurveContour) != 0 ||
                  (!plane && (s.flags & MakeContSemantics::singleElementContour) != 0);
    const int32_t count = s.finalResultList->d2con_list_count();
    if (!single && count == 0)
        return false;
    if (!single && count == 1) {
        s.flags |= MakeContSemantics::fullCurveContour;
        s.startObject = static_cast<MakeContResult*>(s.finalResultList->firstData())->aCutPoint->descriptor;
        single = true;
    }
    if (single) {
        if (s.startObject == nullptr)
            return false;
        // A plane of one element is a full circle or ellipse.
        if (plane && s.startObject->typeId() == MakeContElementType::line)
            return false;
        builder.append_coc_object(new coc_object(GDGVector{}, s.startObject->object, false));
        return true;
    }
    // Each element from its node, turned as the walk went on to the next
    // node; a closed contour's last one is oriented by the builder's copy
    // of the first, an open one's by its end node.
    const DoubleListData* link = s.finalResultList->first;
    for (; link != nullptr && link->next != nullptr; link = link->next) {
        const auto* b = static_cast<const MakeContResult*>(link->data);
        const auto* g = static_cast<const MakeContResult*>(link->next->data);
        builder.append_coc_object(new coc_object(node_of(b), element_of(b), g->directionForCircle()));
    }
    if (!closed && link != nullptr && link->prev != nullptr) {
        const auto* end = static_cast<const MakeContResult*>(link->data);
        const auto* before = static_cast<const MakeContResult*>(link->prev->data);
        builder.append_coc_object(new coc_object(node_of(end), element_of(before), true));
    }
    return true;
}

// The value of a parameter the tracing has been given, else none.
Zor_value* set_value(Zor_action* tracing, zor_node_rec* node)
{
    Zor_par* par = tracing->find_par(node);
    return par != nullptr && par->is_set() && par->is_valuepar() ? par->get_value() : nullptr;
}

Zor_object* create(MakeContSemanticList& list, Zor_action* tracing, bool plane)
{
    bool any = false;
    for (DoubleListData* link = list.first; link != nullptr; link = link->next)
        any = any || static_cast<MakeContSemantics*>(link->data)->actionStatus == MakeContSemantics::reachedTarget;
    if (!any)
        return nullptr;
    coc_create_contour_plane builder(!plane);
    if (tracing != nullptr) {
        builder.z = tracing->select_obj_par(plane ? &n_d2con_plane_tracing_z : &n_d2con_contour_tracing_z);
        if (plane) {
            builder.fill = set_value(tracing, &n_d2con_plane_tracing_fill);
            builder.fill_color = set_value(tracing, &n_d2con_plane_tracing_fill_color);
            builder.d = tracing->select_obj_par(&n_d2con_plane_tracing_d);
            builder.a = tracing->select_obj_par(&n_d2con_plane_tracing_a);
        }
    }
    if (plane) {
        // The hatch a new plane starts with when the tracing has none.
        if (builder.d == nullptr)
            builder.d = d23bs_create_number_object(&n_d23bs_length, nullptr, 0, default_hatch_distance, false, true);
        if (builder.a == nullptr)
            builder.a = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, std::numbers::pi / 4.0, false, true);
    }
    if (!builder.create_action(true)) {
        if (builder.get_action() != nullptr)
            dbm_free_action(builder.get_action(), true, true);
        return nullptr;
    }
    for (DoubleListData* link = list.first; link != nullptr; link = link->next) {
        auto* s = static_cast<MakeContSemantics*>(link->data);
        bool closed = true;
        // A contour whose selectors cannot all be chosen still gives what
        // it has; the construction reports what it cannot make.
        if (describe(*s, plane, builder, closed)) {
            builder.set_close_callback(closed ? &d2con_contour_close_selectors : &leave_open);
            builder.fill_parameters(closed);
            s->actionStatus = MakeContSemantics::actionCompleted;
        }
        builder.renew_list();
    }
    Zor_action* action = builder.get_action();
    if (!builder.close_action()) {
        dbm_free_action(action, true, true);
        return nullptr;
    }
    return action->select_result();
}

}  // namespace

Zor_object* d2con_tracing_create_contour(MakeContSemanticList& list, Zor_action* tracing)
{
    return create(list, tracing, false);
}

Zor_object* d2con_tracing_create_plane(MakeContSemanticList& list, Zor_action* tracing)
{
    return create(list, tracing, true);
}
