// The contours found by tracing made into one contour (or plane) on
// construction, with one entry per element as if the user had picked
// every element: each pick lies a little off the element's first node
// towards the piece the contour uses, and the selectors follow from the
// picks.

#include "d2con_core/s_trace_result.h"

#include "actions/a_selector_pick.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/s_coc_selectors.h"
#include "d2con_core/s_trace_state.h"
#include "d2con_schema/d2con_nodes.h"
#include "d2con_values/v_choice_records.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes.h"

#include "basic_core/s_display.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_par.h"

#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double pick_offset = 1e-5;
constexpr double default_hatch_distance = 3.5;

// Contour and plane have the same parameter structure under different nodes, so one set of
// functions serves both through this table. The tables below are filled by position: a change in
// the order of the fields must be repeated in both.
struct Coc_nodes {
    zor_node_rec* action;
    zor_node_rec* star;
    zor_node_rec* seq;
    zor_node_rec* alt;
    zor_node_rec* l;
    zor_node_rec* c;
    zor_node_rec* e;
    zor_node_rec* which;
};

const Coc_nodes contour_nodes{&n_d2con_contour_onconstruc,         &n_d2con_contour_onconstruc_coc,
                              &n_d2con_contour_onconstruc_coc_cocs, &n_d2con_contour_onconstruc_coc_cocs_cocsa,
                              &n_d2con_contour_onconstruc_coc_cocs_cocsa_l,
                              &n_d2con_contour_onconstruc_coc_cocs_cocsa_c,
                              &n_d2con_contour_onconstruc_coc_cocs_cocsa_e,
                              &n_d2con_contour_onconstruc_coc_cocs_which};
const Coc_nodes plane_nodes{&n_d2con_plane_onconstructi,         &n_d2con_plane_onconstructi_coc,
                            &n_d2con_plane_onconstructi_coc_cocs, &n_d2con_plane_onconstructi_coc_cocs_cocsa,
                            &n_d2con_plane_onconstructi_coc_cocs_cocsa_l,
                            &n_d2con_plane_onconstructi_coc_cocs_cocsa_c,
                            &n_d2con_plane_onconstructi_coc_cocs_cocsa_e,
                            &n_d2con_plane_onconstructi_coc_cocs_which};

// The result is never zero, because a difference of 0 counts as positive. For example, away(-2,
// false) gives +1e-5 and away(2, false) gives -1e-5.
double away(double d, bool positive) { return (d >= 0.0) == positive ? pick_offset : -pick_offset; }

// B's node moved a little along the piece from B towards G.
GDGVector pick_of(const MakeContResult* b, const MakeContResult* g)
{
    const GDGVector& at = b->aCutPoint->aNode->aNode;
    const MakeContObject* e = b->aCutPoint->descriptor;
    GDGVector centre;
    switch (e->typeId()) {
    case MakeContElementType::line: {
        // The difference points from G back to B, which is why both steps go against its sign.
        // With B at (0, 0) and G at (10, 5) it is (-10, -5), and the pick becomes (0.00001,
        // 0.00001), on the side of G.
        const GDGVector d = GDGVectorSub(at, g->aCutPoint->aNode->aNode);
        return GDGVector(at.x + away(d.x, false), at.y + away(d.y, false), at.z);
    }
    case MakeContElementType::circle: centre = zor_record_of<D2con_circle>(e->object)->center; break;
    case MakeContElementType::ellips: centre = zor_record_of<D2con_ellips>(e->object)->center; break;
    default: return at;
    }
    // A step along the tangent, in the sense the piece runs.
    const GDGVector d = GDGVectorSub(at, centre);
    // Without the flag the step runs clockwise: for B at (3, 4) from the centre, x grows and y
    // shrinks by the offset. With the flag both signs turn. The direction is read from G, the
    // result that ends the piece, not from B.
    const double t = g->directionForCircle() ? -1.0 : 1.0;
    return GDGVector(at.x + t * away(d.y, true), at.y + t * away(d.x, false), at.z);
}

// Whatever is neither a circle nor an ellipse is taken for a line, so a new kind of element needs
// its own test before the last return.
zor_node_rec* kind_of(Zor_object* element, const Coc_nodes& nodes)
{
    if (zor_record_of<D2con_circle>(element) != nullptr)
        return nodes.c;
    if (zor_record_of<D2con_ellips>(element) != nullptr)
        return nodes.e;
    return nodes.l;
}

// The entries of one contour: its elements with their picks, the
// selectors worked out as the dialog works them out for picked elements.
bool contour_entries(MakeContSemantics& s, bool plane, std::vector<D2con_selector_entry>& entries)
{
    // Cleared before the status is looked at, so it is also reset for contours that give no
    // entries.
    s.flags &= static_cast<uint8_t>(~MakeContSemantics::feedbackShown);
    if (s.actionStatus != MakeContSemantics::reachedTarget)
        return false;
    const bool closed = (s.flags & MakeContSemantics::closedContour) != 0;
    // A single element counts as a whole contour for contours only; a plane needs the full curve
    // flag, or the case of one result below.
    bool single = (s.flags & MakeContSemantics::fullCurveContour) != 0 ||
                  (!plane && (s.flags & MakeContSemantics::singleElementContour) != 0);
    const int32_t count = s.finalResultList->d2con_list_count();
    if (!single && count == 0)
        return false;
    // One result has no successor to form a piece with, and the loop over pairs below would give
    // no entry. It is therefore turned into a full curve on the element of its cut point, and the
    // semantics record keeps that change.
    if (!single && count == 1) {
        s.flags |= MakeContSemantics::fullCurveContour;
        s.startObject = static_cast<MakeContResult*>(s.finalResultList->firstData())->aCutPoint->descriptor;
        single = true;
    }
    if (single) {
        if (s.startObject == nullptr)
            return false;
        // One line cannot bound an area, so it gives no plane.
        if (plane && s.startObject->typeId() == MakeContElementType::line)
            return false;
        entries.push_back(D2con_selector_entry{s.startObject->object, {}, {}});
        return d2con_contour_close_selectors(entries, 0, 0);
    }
    bool ok = true;
    // Each entry needs a result and its successor, so n results give n - 1 entries. With A, B and
    // C, A is picked towards B and B towards C, while C only marks the end of the last piece.
    for (DoubleListData* link = s.finalResultList->first; link != nullptr && link->next != nullptr;
         link = link->next) {
        const auto* b = static_cast<MakeContResult*>(link->data);
        const auto* g = static_cast<MakeContResult*>(link->next->data);
        entries.push_back(D2con_selector_entry{b->aCutPoint->descriptor->object, pick_of(b, g), {}});
        // From the second entry on, the selector between the newest entry and the one before it
        // can be worked out. The call stands before "&& ok" so that it still runs after an earlier
        // failure and later entries get their selectors too.
        if (entries.size() > 1) {
            bool starts = false;
            ok = d2con_contour_select_vertex(entries, 0, entries.size() - 1, starts) && ok;
        }
    }
    // A plane is closed in any case, even when tracing did not mark the contour as closed.
    if (closed || plane)
        return d2con_contour_close_selectors(entries, 0, entries.size() - 1) && ok;
    // Also where the end element meets the start element, the ends stay free.
    if (entries.size() == 1)
        return d2con_contour_close_selectors(entries, 0, 0) && ok;
    return d2con_contour_leave_open(entries, 0, entries.size() - 1) && ok;
}

// Adds one element with its selector to the star of the action. The sequence is appended before it
// is filled, so after a false return the star holds an incomplete entry, and create() then gives
// up the whole action.
bool append_entry(Zor_action* action, Zor_star* star, const D2con_selector_entry& entry, const Coc_nodes& nodes)
{
    Zor_par* seq = dbm_prepare_par(nodes.seq, false, action);
    if (seq == nullptr)
        return false;
    star->append_par(seq);
    auto* sequence = dynamic_cast<Zor_sequence*>(seq);
    Zor_par* alt = nullptr;
    Zor_par* which = nullptr;
    // The parts are found by their nodes and not by their position. If the parameter is no
    // sequence, both pointers stay null and the function ends with false.
    for (Zor_par* p = sequence != nullptr ? sequence->first() : nullptr; p != nullptr; p = p->get_next()) {
        if (p->get_node() == nodes.alt)
            alt = p;
        else if (p->get_node() == nodes.which)
            which = p;
    }
    // The alternative has to be resolved to the line, circle or ellipse branch first; only the
    // parameter that comes out of it can take the object.
    Zor_par* element = alt != nullptr ? alt->resolve_in_sequence(kind_of(entry.element, nodes), sequence, action)
                                      : nullptr;
    if (element == nullptr || !element->set_object(entry.element) || which == nullptr)
        return false;
    D2con_selector_value<D2con_threeboolean> sel(which);
    if (!sel)
        return false;
    sel->number = entry.which.number;
    sel->flag1 = entry.which.flag1;
    sel->flag2 = entry.which.flag2;
    sel->flag3 = entry.which.flag3;
    return true;
}

Zor_object* create(MakeContSemanticList& list, Zor_action* tracing, bool plane)
{
    // Checked before anything is created, so a list without a finished contour leaves no action
    // behind.
    bool any = false;
    for (DoubleListData* link = list.first; link != nullptr; link = link->next)
        any = any || static_cast<MakeContSemantics*>(link->data)->actionStatus == MakeContSemantics::reachedTarget;
    if (!any)
        return nullptr;
    const Coc_nodes& nodes = plane ? plane_nodes : contour_nodes;
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), nodes.action);
    if (action == nullptr)
        return nullptr;
    // Distance and angle are replaced independently: a tracing that has only a distance keeps it
    // and gets the default angle of pi / 4, which is 45 degrees.
    if (plane) {
        // The hatch of the tracing, else the hatch a new plane starts with.
        Zor_object* d = tracing != nullptr ? tracing->select_obj_par(&n_d2con_plane_tracing_d) : nullptr;
        Zor_object* a = tracing != nullptr ? tracing->select_obj_par(&n_d2con_plane_tracing_a) : nullptr;
        if (d == nullptr)
            d = d23bs_create_number_object(&n_d23bs_length, nullptr, 0, default_hatch_distance, false, true);
        if (a == nullptr)
            a = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, std::numbers::pi / 4.0, false, true);
        action->store_object_par(d, &n_d2con_plane_onconstructi_d);
        action->store_object_par(a, &n_d2con_plane_onconstructi_a);
    }
    auto* star = dynamic_cast<Zor_star*>(action->find_par(nodes.star));
    bool entries_ok = star != nullptr;
    // The contours of the list all go into the same star, so several of them make one result. A
    // contour that has not reached its target adds nothing and keeps its status.
    for (DoubleListData* link = list.first; link != nullptr && entries_ok; link = link->next) {
        auto* s = static_cast<MakeContSemantics*>(link->data);
        std::vector<D2con_selector_entry> entries;
        // A contour whose selectors cannot all be chosen still gives what
        // it has; the construction reports what it cannot make.
        (void)contour_entries(*s, plane, entries);
        for (const D2con_selector_entry& e : entries)
            entries_ok = append_entry(action, star, e, nodes) && entries_ok;
        // contour_entries takes only contours with the status reachedTarget, so one that has given
        // entries is not used again in a later run over the same list.
        if (!entries.empty())
            s->actionStatus = MakeContSemantics::actionCompleted;
    }
    // The contour-plane builder will take over from here once it exists.
    if (!entries_ok || !action->close(false, true)) {
        // Reached without an attempt to close when an entry failed, and otherwise when closing was
        // refused. The action is freed in both cases, so the caller gets null and has nothing to
        // clean up.
        dbm_free_action(action, true, true);
        return nullptr;
    }
    Zor_object* result = action->select_result();
    if (result == nullptr)
        return nullptr;
    basic_display().reeval_or_draw_first_time(result);
    // The name is made unique by the number of the action: action 12 gives K12. Contours get no
    // name here.
    if (plane)
        result->set_name(("K" + std::to_string(action->get_unique_nr())).c_str(), true);
    return result;
}

}  // namespace

// The tracing action has no effect here, since create() reads it only for the hatch of a plane.
Zor_object* d2con_tracing_create_contour(MakeContSemanticList& list, Zor_action* tracing)
{
    return create(list, tracing, false);
}

Zor_object* d2con_tracing_create_plane(MakeContSemanticList& list, Zor_action* tracing)
{
    return create(list, tracing, true);
}
