// Open contours of contour tracing: the start pick fixes the element and
// the side where the contour begins, the end pick the element where it
// ends; the walk runs from the start element's end nearer the pick to the
// end element's nodes nearest the end pick and closes at that element's
// free end on the side of the end pick.

#include "d2con_core/s_trace_walk.h"

#include "s_trace_steps.h"

#include <initializer_list>

using namespace d2con_trace_steps;

namespace d2con_trace_steps {

// Builds a result for each end of the element: the first with circle direction false, the second
// with true. Neither has a list yet, so drop_open_ends owns them until one is put into a list.
// Both pointers stay null when the element has no end points. Earlier pointers are overwritten
// without being freed, which is why close_open_end drops them first.
void make_open_ends(MakeContSemantics& s, MakeContObject* element)
{
    GDGVector start, end;
    s.firstOpenContourResult = s.secondOpenContourResult = nullptr;
    if (!element->endPoints(start, end))
        return;
    s.firstOpenContourResult = new MakeContResult(element->cutPointAt(start), nullptr, nullptr);
    s.firstOpenContourResult->setDirectionForCircle(false);
    s.secondOpenContourResult = new MakeContResult(element->cutPointAt(end), nullptr, nullptr);
    s.secondOpenContourResult->setDirectionForCircle(true);
}

void drop_open_ends(MakeContSemantics& s)
{
    for (MakeContResult** r : {&s.firstOpenContourResult, &s.secondOpenContourResult}) {
        // One that went into a list belongs to that list.
        if (*r != nullptr && (*r)->myList == nullptr) {
            (*r)->aBranch = nullptr;
            // aBranch is cleared just before because destroy would free the branch lists hanging
            // from the result.
            MakeContResult::destroy(*r);
        }
        *r = nullptr;
    }
}

// Returns the end result that closes the contour, or null when the path is too short or the end
// element has no end points. The result comes back without a list, so the caller has to append it
// and set myList.
MakeContResult* close_open_end(MakeContSemantics& s, MakeContCutPoint* k)
{
    drop_open_ends(s);
    make_open_ends(s, s.endObject);
    auto* last = static_cast<MakeContResult*>(s.finalResultList->lastData());
    // A last result lying on another element is taken off the path. k may be the cut point of that
    // very result, but it stays valid because destroying a result does not destroy its cut point.
    if (last != nullptr && last->aCutPoint->descriptor != s.endObject)
        s.finalResultList->removeResult(last);
    // The result before the last tells from which element the path comes in, so at least two
    // results must be left here.
    DoubleListData* tail = s.finalResultList->last;
    const auto* g = tail != nullptr && tail->prev != nullptr ? static_cast<MakeContResult*>(tail->prev->data) : nullptr;
    if (g == nullptr || s.firstOpenContourResult == nullptr) {
        drop_open_ends(s);
        return nullptr;
    }
    const bool first = k->sideOf(s.endObject, g->aCutPoint->descriptor, s.endClick);
    // The chosen pointer is cleared in the next statement, so that drop_open_ends frees just the
    // end that was not chosen.
    MakeContResult* answer = first ? s.firstOpenContourResult : s.secondOpenContourResult;
    (first ? s.firstOpenContourResult : s.secondOpenContourResult) = nullptr;
    drop_open_ends(s);
    return answer;
}

// Moves the beginning of the contour to the other end of the start element when the way chosen
// through sc requires it. It does nothing once drop_open_ends has run, because both ends must
// still be there.
void switch_open_start(MakeContSemantics& s, MakeContResult* sc)
{
    auto* old = static_cast<MakeContResult*>(s.result->firstData());
    if (old == nullptr || s.firstOpenContourResult == nullptr || s.secondOpenContourResult == nullptr)
        return;
    const bool first = sc->aCutPoint->sideOf(old->aCutPoint->descriptor, sc->aCutPoint->descriptor, s.startClick);
    sc->setDirectionForCircle(first);
    MakeContResult* start = first ? s.firstOpenContourResult : s.secondOpenContourResult;
    if (start == old)
        return;
    // The new start takes over the ways on; the old one waits beside it.
    s.result->remove(old);
    // The old start is only unlinked. With myList null and its branches handed over, it remains
    // reachable through its open end pointer and a later drop_open_ends can free it without
    // harming the branches.
    s.result->insertFirst(start);
    start->myList = s.result;
    start->aBranch = old->aBranch;
    old->aBranch = nullptr;
    old->myList = nullptr;
    // The node marks follow the switch, so the abandoned end no longer counts as part of the
    // result.
    old->aCutPoint->aNode->clearInFinalResult();
    start->aCutPoint->aNode->setInFinalResult();
    if (s.firstBranchPoint == old)
        s.firstBranchPoint = start;
}

}  // namespace d2con_trace_steps

namespace {

// The closing end result appended to the path; false when there is none.
bool append_closing_end(MakeContSemantics& s)
{
    // The cut point is read before the call because close_open_end may remove this last result.
    auto* last = static_cast<MakeContResult*>(s.finalResultList->lastData());
    MakeContResult* end = last != nullptr ? close_open_end(s, last->aCutPoint) : nullptr;
    if (end == nullptr)
        return false;
    s.finalResultList->append(end);
    // From here the list owns the end: destroyResults frees a result only when its myList is that
    // list.
    end->myList = s.finalResultList;
    return true;
}

bool reached(MakeContSemantics& s)
{
    s.actionStatus = MakeContSemantics::reachedTarget;
    set_flag(s, MakeContSemantics::feedbackShown, true);
    return true;
}

}  // namespace

bool d2con_trace_open_start(MakeContSemantics& s, MakeContObjectList* candidates, const GDGVector& pick)
{
    d2con_trace_reset(s);
    set_flag(s, MakeContSemantics::closedContour, false);
    s.startClick = pick;
    if (candidates == nullptr || candidates->isEmpty())
        return fail(s, 1);
    // The cut points are filled before the bounded check and the isEmpty test below, which decides
    // whether the element stands alone.
    s.startObject = candidates->nearestElement(pick);
    s.startObject->fillCutPoints(candidates);
    if (!s.startObject->isObjectBounded())
        return fail(s, 3);
    s.actionStatus = MakeContSemantics::completedStart;
    set_flag(s, MakeContSemantics::feedbackShown, true);
    if (s.startObject->aCutList->isEmpty()) {
        // Alone: the contour is this element once the end pick names it again.
        set_flag(s, MakeContSemantics::singleElementContour, true);
        return true;
    }
    MakeContCutPoint* j = s.startObject->nearestCutPoint(pick);
    s.startDescriptor = j->descriptor;
    // Records on which side of the nearest cut point the pick lies, using the pick projected onto
    // the element rather than the raw position.
    set_flag(s, MakeContSemantics::directionFlag,
             j->sideOf(s.startObject, s.startDescriptor, s.startObject->project_point(pick)));
    // Made only when the start element has cut points; a lone element returns above without a
    // result list, and the end pick returns for it before it would need one.
    s.result = new MakeContResultList;
    return true;
}

// Takes the end pick, chooses the start end, marks the target nodes and runs the walk. It works
// only straight after an accepted start pick, since the status must be completedStart. True means
// that the pick was accepted, not that the contour is finished: the walk may have stopped at a
// fork.
bool d2con_trace_open_end(MakeContSemantics& s, MakeContObjectList* candidates, const GDGVector& pick, bool converted,
                          bool overlap_crossing)
{
    set_flag(s, MakeContSemantics::feedbackShown, false);
    s.endClick = pick;
    if (s.actionStatus != MakeContSemantics::completedStart || !converted || candidates == nullptr ||
        candidates->isEmpty())
        return fail(s, s.endObject != nullptr ? 7 : 8);
    s.endObject = candidates->nearestElement(pick);
    // Handled before the bounded and cut point checks, as a lone element has no cut points and
    // would fail the second one.
    if ((s.flags & MakeContSemantics::singleElementContour) != 0) {
        if (s.endObject != s.startObject)
            return fail(s, 10);
        return reached(s);
    }
    if (!s.endObject->isObjectBounded())
        return fail(s, 3);
    s.endObject->fillCutPoints(candidates);
    if (s.endObject->aCutList->isEmpty())
        return fail(s, 2);

    MakeContCutPoint* meet = nullptr;
    // Looks for a cut point where the end element meets the start element directly; the first one
    // found is used.
    for (DoubleListData* link = s.endObject->aCutList->first; link != nullptr && meet == nullptr; link = link->next) {
        auto* k = static_cast<MakeContCutPoint*>(link->data);
        if (k->descriptor == s.startObject)
            meet = k;
    }
    set_flag(s, MakeContSemantics::endMeetsStart, meet != nullptr);
    make_open_ends(s, s.startObject);
    if (s.firstOpenContourResult == nullptr)
        return fail(s, 3);
    bool take_first = false;
    if (meet != nullptr) {
        // With a direct meeting the side is taken relative to that cut point, not by distance, and
        // there is just one way to start.
        take_first = meet->sideOf(s.startObject, s.endObject, s.startClick);
        set_flag(s, MakeContSemantics::severalStartWays, false);
    } else {
        const GDGVector& a = s.firstOpenContourResult->aCutPoint->aNode->aNode;
        const GDGVector& b = s.secondOpenContourResult->aCutPoint->aNode->aNode;
        // The nearer end wins. With ends at 0 and 10 and a pick at 3, the distances are 3 and 7,
        // so the first is taken; a pick at 5 gives a tie, and the second is taken.
        take_first = GDGVectorLength(GDGVectorSub(b, s.startClick)) > GDGVectorLength(GDGVectorSub(a, s.startClick));
        int unused = 0;
        for (DoubleListData* link = s.startObject->aCutList->first; link != nullptr; link = link->next)
            if (!static_cast<MakeContCutPoint*>(link->data)->aNode->isUsed())
                ++unused;
        // Two or more unused nodes on the start element leave the direction open, so both ends are
        // kept for switch_open_start.
        set_flag(s, MakeContSemantics::severalStartWays, unused > 1);
    }
    MakeContResult* start = take_first ? s.firstOpenContourResult : s.secondOpenContourResult;
    start->aCutPoint->aNode->setInFinalResult();
    s.result->append(start);
    // Must be set before drop_open_ends runs, which frees any end whose myList is null.
    start->myList = s.result;
    // The other end is needed only when the way chosen later may make the
    // contour start there.
    if ((s.flags & MakeContSemantics::severalStartWays) == 0)
        drop_open_ends(s);

    // The targets: the end element's nodes nearest the end pick, one on
    // each side of it.
    MakeContCutPoint* target[2] = {nullptr, nullptr};
    double best[2] = {1e300, 1e300};
    for (DoubleListData* link = s.endObject->aCutList->first; link != nullptr; link = link->next) {
        auto* k = static_cast<MakeContCutPoint*>(link->data);
        if (k->descriptor == s.endObject)
            continue;
        const int side = k->sideOf(s.endObject, k->descriptor, pick) ? 0 : 1;
        const double d = GDGVectorLength(GDGVectorSub(k->aNode->aNode, pick));
        // If nodes at 1 and 4 lie on one side of a pick at 5 and a node at 9 on the other, 4 and 9
        // become targets. On equal distances the earlier node stays. A side without nodes keeps a
        // null target.
        if (d < best[side]) {
            best[side] = d;
            target[side] = k;
        }
    }
    for (MakeContCutPoint* k : target)
        if (k != nullptr)
            k->aNode->setOfInterest();

    // Set before the walk because the return after search_for_contours leaves the status alone; a
    // contour still interrupted then takes its next pick as a help pick.
    s.actionStatus = MakeContSemantics::actionInterrupted;
    Walk w{s, candidates, overlap_crossing};
    build_branches(w, s.result, s.branchDepth, false);
    // The start itself is one entry, so a count of one means that no way leads on from it.
    if (s.result->d2con_list_count() <= 1)
        return fail(s, 4);
    if (search_for_contours(w, static_cast<MakeContResult*>(s.result->firstData()))) {
        set_flag(s, MakeContSemantics::feedbackShown, true);
        return true;
    }
    // Without a further fork, the walk counts as successful only if it stopped at one of the
    // target nodes marked above.
    if (s.firstBranchPoint == nullptr || !s.firstBranchPoint->aCutPoint->aNode->isOfInterest())
        return fail(s, 4);
    finish_walk(s);
    // Two results on one and the same element already are its contour, so no closing end is
    // appended.
    if (s.finalResultList->d2con_list_count() == 2 && s.startObject == s.endObject)
        set_flag(s, MakeContSemantics::singleElementContour, true);
    else if (!append_closing_end(s))
        return fail(s, 4);
    return reached(s);
}

// Makes the same closing decision as the end of d2con_trace_open_end, but leaves actionStatus and
// the reporting of a failure to its caller.
bool d2con_trace_open_close(MakeContSemantics& s)
{
    if (s.finalResultList->d2con_list_count() == 2 && s.startObject == s.endObject) {
        set_flag(s, MakeContSemantics::singleElementContour, true);
        return true;
    }
    return append_closing_end(s);
}
