/*
 * Traces a contour through a drawing by walking from cut point to cut point along the elements.
 * build_branches grows a tree of results in s.result, search_for_contours finds the fork where a
 * choice is due, and finish_walk or commit_highlight moves the settled part to finalResultList.
 * State lives in MakeContSemantics between calls: d2con_trace_init comes first, then a start such
 * as d2con_trace_closed_contour, then d2con_trace_preview and d2con_trace_choose as long as
 * actionStatus is actionInterrupted, and d2con_trace_destroy last. The highlight and small circle
 * lists borrow results that belong to the walk or the final path.
 */
#include "d2con_core/s_trace_walk.h"

#include "s_trace_steps.h"

#include "d2con_core/s_application.h"

#include "runtime/mes.h"
#include "runtime/mes_print.h"

namespace d2con_trace_steps {

void set_flag(MakeContSemantics& s, uint8_t flag, bool on)
{
    // Both operators promote to int, so the cast brings the result back to the eight bits of the
    // flags.
    s.flags = static_cast<uint8_t>(on ? s.flags | flag : s.flags & ~flag);
}

// Searches the list that myList names, so myList has to follow whenever a result changes lists; a
// stale pointer would end the walk early. Gives null for a result without a list and for the last
// one in its list.
MakeContResult* result_after(const MakeContResult* r)
{
    for (DoubleListData* link = r->myList != nullptr ? r->myList->first : nullptr; link != nullptr; link = link->next) {
        if (link->data == r)
            return link->next != nullptr ? static_cast<MakeContResult*>(link->next->data) : nullptr;
    }
    return nullptr;
}

// Whether the piece between the two nodes along the element is part of
// the path found so far, in either sense.
bool piece_in_final_result(const Walk& w, const MakeContNodeDetails* a, const MakeContNodeDetails* b,
                           const MakeContObject* element)
{
    for (DoubleListData* link = w.s.finalResultList->first; link != nullptr && link->next != nullptr;
         link = link->next) {
        const auto* r = static_cast<MakeContResult*>(link->data);
        const auto* n = static_cast<MakeContResult*>(link->next->data);
        // A result's cut point names the element on which the path leaves its node, so the earlier
        // of two neighbouring results tells which element the piece between them runs along.
        if (r->aCutPoint->descriptor != element)
            continue;
        if ((r->aCutPoint->aNode == a && n->aCutPoint->aNode == b) || (r->aCutPoint->aNode == b && n->aCutPoint->aNode == a))
            return true;
    }
    return false;
}

// Counts the ways on from r along e by starting from the whole cut list and taking off what cannot
// be entered. build_branches uses the number to tell a fork (more than one) from a plain
// continuation.
int count_ways(const Walk& w, MakeContObject* e, MakeContCutPoint* r, bool first, bool full)
{
    const bool curved = e->typeId() != MakeContElementType::line;
    int n = e->aCutList->d2con_list_count();
    for (DoubleListData* link = e->aCutList->first; link != nullptr; link = link->next) {
        auto* k = static_cast<MakeContCutPoint*>(link->data);
        if (k->aNode == r->aNode) {
            --n;
            continue;
        }
        const bool side = r->sideOf(e, w.s.startDescriptor, k->aNode->aNode);
        // The first step has a fixed direction, so cut points on the other side of the start are
        // no ways; a full curve is exempt because it reaches every point in either sense.
        if (first && !full && side != w.direction()) {
            --n;
            continue;
        }
        if (w.overlap)
            continue;
        if (k->aNode->isUsed()) {
            --n;
        } else if (!curved) {
            // A straight line joins two nodes in one way, so a single test settles it, whatever
            // the direction flag says.
            if (r->isBlocked(k, true))
                --n;
        } else if (r->isBlocked(k, w.direction())) {
            // After the first step a full curve loses the point only if the opposite sense is
            // blocked as well.
            if (!full || (first ? side != w.direction() : r->isBlocked(k, !w.direction())))
                --n;
        }
    }
    // With two cut points a full curve has one other node but two arcs to it. The loop gives 2 - 1
    // = 1, and this makes it 2, so the curve counts as a fork.
    if (full && e->aCutList->d2con_list_count() == 2 && !first)
        ++n;
    return n;
}

// Each piece of a way is one level deeper: a way longer than this is left
// as a dead end rather than let a large drawing exhaust the stack.
constexpr int max_walk_level = 10000;

// Continues from the last result of l and recurses along each way it may follow. The first way is
// appended to l itself, further ones get lists of their own under r's aBranch; after r with ways
// A, B and C, result_after(r) is A while B and C head the branches. With first set, the step is
// bound to the direction flag.
void build_branches(Walk& w, MakeContResultList* l, int depth, bool first)
{
    if (w.level >= max_walk_level)
        return;
    // The reference binds to w.level itself, so the level drops again on whichever path the
    // function is left.
    struct Level {
        int& level;
        ~Level() { --level; }
    } guard{++w.level};
    auto* r = static_cast<MakeContResult*>(l->lastData());
    MakeContCutPoint* rc = r->aCutPoint;
    MakeContObject* e = rc->descriptor;
    // Cut points are computed when the walk first needs an element, not for the whole drawing in
    // advance.
    if (!e->isFullyCut())
        e->fillCutPoints(w.all);
    const bool curved = e->typeId() != MakeContElementType::line;
    const bool full = e->isFullCurve();
    // depth is the number of forks still to be followed. Starting with 1, the first fork lowers it
    // to 0 and its ways are followed; the second lowers it to -1, so its alternatives are still
    // recorded but not walked.
    if (count_ways(w, e, rc, first, full) > 1)
        --depth;

    bool list_used = false;
    bool s = false;
    // The element's cut list stays as it is: every other element skips it
    // now that it is fully cut.
    for (DoubleListData* link = e->aCutList->first; link != nullptr; link = link->next) {
        auto* k = static_cast<MakeContCutPoint*>(link->data);
        // The first step on a full curve has its sense given by the direction flag, so both senses
        // are tried from the second step on.
        bool two_senses = full && !first;
        // The node we stand on is no way forward, except when a full curve is run once round from
        // a target node back to the same node.
        if (k->aNode == rc->aNode && !(first && full && k->aNode->isOfInterest()))
            continue;
        if (curved || first)
            s = rc->sideOf(e, w.s.startDescriptor, k->aNode->aNode);
        if (first) {
            if (full)
                s = w.direction();
            else if (s != w.direction())
                continue;
        }
        // Once for each sense a full curve can be run through.
        const auto other_sense = [&] {
            if (!two_senses)
                return false;
            // The second try goes to the same node the opposite way round, so the visited mark
            // left on it is cleared first. two_senses is spent here, which keeps the loop to two
            // rounds.
            s = !s;
            two_senses = false;
            k->aNode->clearVisited();
            return true;
        };
        for (;;) {
            // Without overlap, used nodes and blocked pieces are refused. With overlap the walk
            // may cross itself and just the pieces already in the final path are refused; as
            // nothing is marked then either, the fork budget and max_walk_level are what bound a
            // cycle.
            if (!w.overlap) {
                if (k->aNode->isUsed())
                    break;
                if (rc->isBlocked(k, s)) {
                    if (other_sense())
                        continue;
                    break;
                }
            } else if (piece_in_final_result(w, rc->aNode, k->aNode, e)) {
                break;
            }
            MakeContResultList* target = l;
            if (list_used) {
                target = new MakeContResultList;
                target->parent = r;
                r->addBranch(target);
            }
            list_used = true;
            MakeContResult* added = target->addResult(k);
            // The stored flag is the inverse of the sense s used here; commit_highlight and
            // walk_on negate it again when they read it.
            added->setDirectionForCircle(!s);
            // A target node completes the way, so nothing is built beyond it.
            if (k->aNode->isOfInterest()) {
                if (other_sense())
                    continue;
                break;
            }
            if (depth != -1) {
                // The piece is marked just while the ways beyond it are explored, so a way cannot
                // run over itself, yet its sibling ways find the piece free again.
                if (!w.overlap)
                    rc->markBetween(k, true, s);
                build_branches(w, target, depth, false);
                if (!w.overlap)
                    rc->markBetween(k, false, s);
                // A dead end before the first fork is pruned.
                if (added->aBranch == nullptr && target->lastData() == added && !k->aNode->isOfInterest() &&
                    depth > 0) {
                    // depth is still above 0 here, so no fork lies before this point and the way
                    // offers nothing to choose. Alternatives at or after a fork stay in the tree
                    // even when they end dead.
                    target->removeResult(added);
                    if (target == l) {
                        // The place in l is vacant again, so the next cut point continues l
                        // instead of opening a branch.
                        list_used = false;
                    } else if (target->isEmpty()) {
                        r->aBranch->removeBranch(target);
                        if (r->aBranch->isEmpty()) {
                            // search_for_contours takes a non-null aBranch for a fork, so an empty
                            // branch list must not be left behind.
                            delete r->aBranch;
                            r->aBranch = nullptr;
                            list_used = false;
                        }
                    }
                }
            }
            if (other_sense())
                continue;
            break;
        }
    }
}

// Stores on r the nearest follower in each of the two directions along o, out of x and the head of
// each branch. With followers at 5 and 3 one way and 4 the other, nearestResultOnPa1 gets the one
// at 3 and nearestResultOnPa3 the one at 4. A direction without a follower leaves its field
// untouched. False means there is no follower, or a branch is empty.
bool set_two_nearest(MakeContResult* r, MakeContBranchList* branches, const MakeContObject* o, MakeContResult* x)
{
    double d1 = 1e300, d3 = 1e300;
    const auto offer = [&](MakeContResult* y) {
        const bool c = r->getDirectionToNextResult(o, y);
        const double d = r->aCutPoint->distanceAlong(y->aCutPoint, !c);
        if (c && d < d1) {
            d1 = d;
            r->nearestResultOnPa1 = y;
        } else if (!c && d < d3) {
            d3 = d;
            r->nearestResultOnPa3 = y;
        }
    };
    if (x != nullptr)
        offer(x);
    else if (branches == nullptr)
        return false;
    if (branches == nullptr)
        return true;
    for (DoubleListData* link = branches->first; link != nullptr; link = link->next) {
        auto* y = static_cast<MakeContResult*>(static_cast<MakeContResultList*>(link->data)->firstData());
        if (y == nullptr) {
            mes_printf(" setTwoNearestPointToThis : Bug in searchForContours ??? \n");
            return false;
        }
        offer(y);
    }
    return true;
}

bool offer_small_circle(Walk& w, MakeContResult* n, const MakeContObject* o)
{
    // set_two_nearest also fills the two followers that nearest_small_circle reads later. A result
    // that leads nowhere and is no target is not offered for choice.
    if (set_two_nearest(n, n->aBranch, o, result_after(n)) || n->aCutPoint->aNode->isOfInterest())
        w.s.smallCircleResultList->append(n);
    return true;
}

// The first fork from q on; false when there is none (firstBranchPoint is
// then the last result of q's list).
bool search_for_contours(Walk& w, MakeContResult* q)
{
    MakeContSemantics& s = w.s;
    // Drops the links alone, as the results still belong to the walk.
    s.smallCircleResultList->releaseLinks();
    MakeContResult* before = q;
    MakeContResult* fork = nullptr;
    for (MakeContResult* r = q; r != nullptr; before = r, r = result_after(r)) {
        if (r->aBranch != nullptr) {
            // On a full curve the fork is set one result back, so that the point of entry becomes
            // the small circle and its two nearest followers stand for the two senses round the
            // curve. If the curve is at q itself, before equals q and the fork stays there.
            fork = r->aCutPoint->descriptor->isFullCurve() ? before : r;
            break;
        }
    }
    if (fork == nullptr) {
        // With the last result as the end mark, finish_walk takes over the whole list.
        s.firstBranchPoint = static_cast<MakeContResult*>(q->myList->lastData());
        return false;
    }
    s.firstBranchPoint = fork;
    const MakeContObject* o = fork->aCutPoint->descriptor;
    if (MakeContResult* n = result_after(fork))
        offer_small_circle(w, n, o);
    if (fork->aBranch != nullptr) {
        for (DoubleListData* link = fork->aBranch->first; link != nullptr; link = link->next) {
            auto* y = static_cast<MakeContResult*>(static_cast<MakeContResultList*>(link->data)->firstData());
            if (y == nullptr) {
                mes_printf("prepareSmallCircleList : Bug in searchForContours\n");
                return false;
            }
            offer_small_circle(w, y, o);
        }
    }
    // Also false when there is a fork but no way after it can be offered; firstBranchPoint then
    // stays on that fork.
    return !s.smallCircleResultList->isEmpty();
}

void mark_final(MakeContResult* r)
{
    // A target node is left unmarked; in a closed contour it is both the first and the last node
    // of the path.
    if (!r->aCutPoint->aNode->isOfInterest())
        r->aCutPoint->aNode->setInFinalResult();
}

bool finish_walk(MakeContSemantics& s)
{
    for (DoubleListData* link = s.result->first; link != nullptr; link = link->next) {
        auto* r = static_cast<MakeContResult*>(link->data);
        s.finalResultList->append(r);
        // myList has to name the new list, or result_after would go on searching the walk that is
        // destroyed below.
        r->myList = s.finalResultList;
        mark_final(r);
        if (r == s.firstBranchPoint)
            break;
    }
    MakeContResultList::destroy(s.result);
    s.result = nullptr;
    auto* last = static_cast<MakeContResult*>(s.finalResultList->lastData());
    if (last != nullptr && last->aCutPoint->aNode->isOfInterest())
        return true;
    // build_branches continues from the last result of its list, so the end of the path is taken
    // back as the seed of a new walk. If A, B and C were moved and C is no target, the final list
    // keeps A and B and s.result holds C.
    s.result = new MakeContResultList;
    if (last != nullptr) {
        s.finalResultList->remove(last);
        s.result->append(last);
        last->myList = s.result;
    }
    return false;
}

bool fail(MakeContSemantics& s, int32_t code)
{
    // The code is set before the report, which picks the message by it.
    s.errorCode = code;
    s.actionStatus = MakeContSemantics::returnToStart;
    d2con_trace_report_error(s);
    return false;
}

// Resets the scalar state and pointers without freeing anything, so owned results must be released
// before, as d2con_trace_reset does.
void reset_state(MakeContSemantics& s)
{
    s.parentList = nullptr;
    s.branchDepth = 1;
    s.errorCode = 0;
    s.actionStatus = MakeContSemantics::justInitialised;
    s.nearestDistance = 1e300;
    s.d2conStartObject = nullptr;
    s.startObject = s.endObject = s.startDescriptor = nullptr;
    s.firstHighLitPoint = s.secondHighLitPoint = s.firstBranchPoint = nullptr;
    s.firstOpenContourResult = s.secondOpenContourResult = nullptr;
    // The contour kind and the tracing mode survive a reset; the other bits, such as direction and
    // feedback, belong to a single run.
    s.flags &= MakeContSemantics::closedContour | MakeContSemantics::isContourTracing;
    s.flags2 = 0;
}

// Whether every alternative after the result stands on one node.
bool all_branches_meet(const MakeContResult* r)
{
    // The way in r's own list counts as an alternative just like the heads of the branches;
    // without any branch the answer is false.
    const MakeContResult* next = result_after(r);
    const MakeContNodeDetails* node = next != nullptr ? next->aCutPoint->aNode : nullptr;
    if (r->aBranch == nullptr)
        return false;
    for (DoubleListData* link = r->aBranch->first; link != nullptr; link = link->next) {
        const auto* y = static_cast<MakeContResult*>(static_cast<MakeContResultList*>(link->data)->firstData());
        if (y == nullptr || (node != nullptr && y->aCutPoint->aNode != node))
            return false;
        node = y->aCutPoint->aNode;
    }
    return node != nullptr;
}

// The small circle nearest to the position (on one node: the one whose
// element is nearest) and its continuation on the position's side.
void nearest_small_circle(MakeContSemantics& s, const GDGVector& p, const MakeContObject* o, MakeContResult*& sc,
                          MakeContResult*& t)
{
    sc = t = nullptr;
    double best = 1e300;
    for (DoubleListData* link = s.smallCircleResultList->first; link != nullptr; link = link->next) {
        auto* r = static_cast<MakeContResult*>(link->data);
        const double d = GDGVectorLength(GDGVectorSub(r->aCutPoint->aNode->aNode, p));
        if (d < best) {
            best = d;
            sc = r;
        }
    }
    if (sc == nullptr)
        return;
    // Results on one node are equally far from the position, so a second pass among them decides
    // by the distance to their elements.
    best = 1e300;
    for (DoubleListData* link = s.smallCircleResultList->first; link != nullptr; link = link->next) {
        auto* r = static_cast<MakeContResult*>(link->data);
        if (r->aCutPoint->aNode != sc->aCutPoint->aNode)
            continue;
        const double d = r->aCutPoint->descriptor->distanceFromVector(p);
        if (d < best) {
            best = d;
            sc = r;
        }
    }
    const bool side = sc->aCutPoint->sideOf(sc->aCutPoint->descriptor, o, p);
    t = side ? sc->nearestResultOnPa1 : sc->nearestResultOnPa3;
    // If nothing follows on the position's side, the other side is taken, so t is null only when
    // the circle has no follower at all.
    if (t == nullptr)
        t = side ? sc->nearestResultOnPa3 : sc->nearestResultOnPa1;
}

// The preview: the walk up to the fork, the chosen small circle and the
// way on from it up to its next fork.
void highlight_choice(MakeContSemantics& s, MakeContResult* sc, MakeContResult* t)
{
    s.highLightList->releaseLinks();
    s.firstHighLitPoint = sc;
    s.secondHighLitPoint = t;
    if (sc == nullptr || s.result == nullptr)
        return;
    // Holds for an open contour whose start is still undecided. The switch comes before the path
    // is copied, so that the preview shows the start that belongs to this choice.
    if ((s.flags & (MakeContSemantics::severalStartWays | MakeContSemantics::closedContour)) ==
        MakeContSemantics::severalStartWays)
        switch_open_start(s, sc);
    for (DoubleListData* link = s.result->first; link != nullptr; link = link->next) {
        s.highLightList->append(link->data);
        if (s.firstBranchPoint == nullptr || link->data == s.firstBranchPoint)
            break;
    }
    s.highLightList->append(sc);
    if (t == nullptr)
        return;
    s.highLightList->append(t);
    // Beyond a full curve's entry the choice is just the sense, so the preview ends with the next
    // point on it.
    if (sc->aCutPoint->descriptor->isFullCurve())
        return;
    MakeContResult* r = t;
    // Stops on the next fork, which is still shown, or leaves r null at the end of the list.
    while (r->aBranch == nullptr && (r = result_after(r)) != nullptr)
        s.highLightList->append(r);
    // Alternatives that all arrive at one node share their next point, so the preview can show one
    // step past the fork.
    if (r != nullptr && all_branches_meet(r))
        if (MakeContResult* after = result_after(r))
            s.highLightList->append(after);
}

// Turns the preview into part of the path. The piece between each pair of neighbours is marked as
// taken, starting from the former end of the path, so that later walks without overlap do not run
// over it.
void commit_highlight(MakeContSemantics& s)
{
    auto* before = static_cast<MakeContResult*>(s.finalResultList->lastData());
    for (DoubleListData* link = s.highLightList->first; link != nullptr; link = link->next) {
        auto* r = static_cast<MakeContResult*>(link->data);
        s.finalResultList->append(r);
        if (before != nullptr)
            before->aCutPoint->markBetween(r->aCutPoint, true, !r->directionForCircle());
        before = r;
    }
    // The results come from several lists of the tree; they are moved to the final list before the
    // rest of the walk is destroyed.
    for (DoubleListData* link = s.finalResultList->first; link != nullptr; link = link->next) {
        auto* r = static_cast<MakeContResult*>(link->data);
        r->myList = s.finalResultList;
        mark_final(r);
    }
    // These two lists point into the walk, so their links are dropped before it goes.
    s.highLightList->releaseLinks();
    s.smallCircleResultList->releaseLinks();
    MakeContResultList::destroy(s.result);
    s.result = nullptr;
}

// The walk goes on from the last but one result of the path towards the
// last one; true when it reached the start node again.
bool walk_on(Walk& w)
{
    // With a path P, Q, R, S, S is taken off and serves to give the direction, R becomes the seed
    // of the new walk, and Q supplies the element on which R was reached. The tree is then built
    // afresh from R, since commit_highlight has destroyed the old one.
    MakeContSemantics& s = w.s;
    auto* a = static_cast<MakeContResult*>(s.finalResultList->lastData());
    s.finalResultList->remove(a);
    auto* b = static_cast<MakeContResult*>(s.finalResultList->lastData());
    s.finalResultList->remove(b);
    // The node of a must be open again, or the first step could not go through it.
    a->aCutPoint->aNode->clearInFinalResult();
    a->aCutPoint->aNode->clearVisited();
    s.result = new MakeContResultList;
    s.result->append(b);
    b->myList = s.result;
    auto* z = static_cast<MakeContResult*>(s.finalResultList->lastData());
    if (z == nullptr) {
        MakeContResult::destroy(a);
        s.actionStatus = MakeContSemantics::returnToStart;
        return false;
    }
    s.startDescriptor = z->aCutPoint->descriptor;
    MakeContObject* along = b->aCutPoint->descriptor;
    // On a full curve a side says nothing about the way taken, so the sense stored in a is used;
    // elsewhere it is the side of b on which a lies.
    set_flag(s, MakeContSemantics::directionFlag,
             along->isFullCurve() ? !a->directionForCircle()
                                  : b->aCutPoint->sideOf(along, s.startDescriptor, a->aCutPoint->aNode->aNode));
    build_branches(w, s.result, s.branchDepth, true);
    // Marked again once the walk through it has been built, as the node remains on the path.
    a->aCutPoint->aNode->setInFinalResult();
    MakeContResult::destroy(a);
    // Each round takes over the stretch up to the end of the walk and builds on from there, until
    // a choice is due or a target is reached. A list left with just its seed means no way on,
    // which ends as error 4.
    while (s.result->d2con_list_count() > 1) {
        if (search_for_contours(w, static_cast<MakeContResult*>(s.result->firstData()))) {
            s.actionStatus = MakeContSemantics::actionInterrupted;
            set_flag(s, MakeContSemantics::feedbackShown, true);
            return false;
        }
        if (finish_walk(s)) {
            if ((s.flags & MakeContSemantics::closedContour) == 0 && !d2con_trace_open_close(s))
                break;
            s.actionStatus = MakeContSemantics::reachedTarget;
            set_flag(s, MakeContSemantics::feedbackShown, true);
            return true;
        }
        build_branches(w, s.result, s.branchDepth, false);
    }
    return fail(s, 4);
}

}  // namespace d2con_trace_steps

using namespace d2con_trace_steps;

void d2con_trace_init(MakeContSemantics& s, bool contour_tracing)
{
    // Allocates the lists the other calls rely on and does not free earlier ones, so it must not
    // run on a state that still holds them. flags is set before reset_state, which keeps the
    // tracing bit.
    s.startClick = s.endClick = GDGVector{};
    s.flags = contour_tracing ? MakeContSemantics::isContourTracing : 0;
    s.highLightList = new MakeContResultList;
    s.finalResultList = new MakeContResultList;
    s.smallCircleResultList = new MakeContResultList;
    s.result = nullptr;
    reset_state(s);
}

void d2con_trace_reset(MakeContSemantics& s)
{
    // The open ends go first, while the state still refers to them, and borrowed links go before
    // the results they point to. The three lists themselves stay allocated for the next run.
    drop_open_ends(s);
    s.highLightList->releaseLinks();
    s.smallCircleResultList->releaseLinks();
    // The found results belong to the final list.
    s.finalResultList->destroyResults();
    MakeContResultList::destroy(s.result);
    s.result = nullptr;
    reset_state(s);
}

void d2con_trace_destroy(MakeContSemantics& s)
{
    // The reset works on the lists, so they must still exist here; afterwards d2con_trace_init is
    // needed before any other call.
    d2con_trace_reset(s);
    delete s.highLightList;
    delete s.finalResultList;
    delete s.smallCircleResultList;
    s.highLightList = s.finalResultList = s.smallCircleResultList = nullptr;
}

void d2con_trace_report_error(MakeContSemantics& s)
{
    struct Message {
        int32_t code;
        int number;
        const char* text;
    };
    static constexpr Message messages[] = {
        {1, 56, "There are no contour elements"},
        {2, 57, "Object does not intersect with any other object"},
        {3, 58, "Endless line, full circle and full ellipse are not allowed\nto end or to start an open contour"},
        {4, 59, "Dead end -  can not reach the final object"},
        {5, 60, "With these selected objects it is not possible to create a closed contour"},
        {7, 63, "You can't change the end object\nreselect start object or cancel this action"},
        {8, 62, "Please select first the start object, then the end object"},
        {10, 113,
         "Start object does not intersect with any other object !\nFor creation of an open contour choose it again as "
         "end object"},
    };
    // Set just for the duration of the report, so code that runs meanwhile can tell that a message
    // is up. A code without an entry, such as 0, reports nothing; code 4 gives message 59.
    s.flags2 |= MakeContSemantics::errorShowing;
    for (const Message& m : messages) {
        if (m.code == s.errorCode)
            mes_report_error(d2con_application(), m.number, MES_WARNING, m.text);
    }
    s.flags2 &= static_cast<uint8_t>(~MakeContSemantics::errorShowing);
}

// False covers two outcomes, told apart by actionStatus: actionInterrupted when a fork waits for
// d2con_trace_choose, returnToStart after an error.
bool d2con_trace_closed_contour(MakeContSemantics& s, MakeContObjectList* candidates, const GDGVector& pick,
                                bool overlap_crossing)
{
    d2con_trace_reset(s);
    set_flag(s, MakeContSemantics::closedContour, true);
    s.startClick = pick;
    if (candidates == nullptr || candidates->isEmpty())
        return fail(s, 1);
    Walk w{s, candidates, overlap_crossing};

    // The start: the nearest element, left at its cut point nearest to the
    // pick towards the pick's side.
    s.startObject = candidates->nearestElement(pick);
    s.startObject->fillCutPoints(candidates);
    const int32_t cuts = s.startObject->aCutList->d2con_list_count();
    // With fewer than two cut points no other element can lead back, so just a full curve can be
    // the contour, by itself. singleElementContour is set when nothing cuts it at all.
    if (cuts <= 1) {
        set_flag(s, MakeContSemantics::singleElementContour, cuts == 0);
        if (!s.startObject->isFullCurve())
            return fail(s, 5);
        set_flag(s, MakeContSemantics::fullCurveContour, true);
        set_flag(s, MakeContSemantics::feedbackShown, true);
        s.actionStatus = MakeContSemantics::reachedTarget;
        return true;
    }
    MakeContCutPoint* j = s.startObject->nearestCutPoint(pick);
    const GDGVector foot = s.startObject->project_point(pick);
    s.startDescriptor = j->descriptor;
    // The walk leaves the node towards the foot of the pick, so the part of the start element that
    // was picked is the part that gets traced.
    set_flag(s, MakeContSemantics::directionFlag, j->sideOf(s.startObject, s.startDescriptor, foot));
    s.startDescriptor->fillCutPoints(candidates);
    MakeContCutPoint* d = nullptr;
    for (DoubleListData* link = s.startDescriptor->aCutList->first; link != nullptr && d == nullptr; link = link->next) {
        auto* k = static_cast<MakeContCutPoint*>(link->data);
        // The same crossing is needed as seen from the other element: its descriptor is the start
        // element, and a result walks along its cut point's descriptor.
        if (k->aNode == j->aNode && k->descriptor == s.startObject)
            d = k;
    }
    if (d == nullptr)
        return fail(s, 5);
    // The start node is made the target, as a closed contour ends where it began.
    d->aNode->setOfInterest();
    s.result = new MakeContResultList;
    s.result->addResult(d);

    build_branches(w, s.result, s.branchDepth, true);
    if (s.result->d2con_list_count() <= 1)
        return fail(s, 5);
    s.actionStatus = MakeContSemantics::actionInterrupted;
    if (search_for_contours(w, static_cast<MakeContResult*>(s.result->firstData()))) {
        set_flag(s, MakeContSemantics::feedbackShown, true);
        return false;
    }
    // Without a fork firstBranchPoint is the last result, and unless that stands on the start node
    // the walk ended dead.
    if (s.firstBranchPoint == nullptr || !s.firstBranchPoint->aCutPoint->aNode->isOfInterest())
        return fail(s, 4);
    finish_walk(s);
    set_flag(s, MakeContSemantics::feedbackShown, true);
    s.actionStatus = MakeContSemantics::reachedTarget;
    return true;
}

bool d2con_trace_choose(MakeContSemantics& s, MakeContObjectList* candidates, const GDGVector& position,
                        bool overlap_crossing)
{
    set_flag(s, MakeContSemantics::feedbackShown, false);
    if (s.actionStatus != MakeContSemantics::actionInterrupted || s.firstBranchPoint == nullptr)
        return false;
    Walk w{s, candidates, overlap_crossing};
    // An existing preview is committed as shown; the position decides only when there is none.
    if (s.highLightList->isEmpty()) {
        MakeContResult* sc = nullptr;
        MakeContResult* t = nullptr;
        nearest_small_circle(s, position, s.firstBranchPoint->aCutPoint->descriptor, sc, t);
        highlight_choice(s, sc, t);
    }
    commit_highlight(s);
    set_flag(s, MakeContSemantics::severalStartWays, false);
    // Both the last result and the one before it are needed below.
    if (s.finalResultList->d2con_list_count() < 2)
        return fail(s, 4);
    auto* a = static_cast<MakeContResult*>(s.finalResultList->lastData());
    DoubleListData* last = s.finalResultList->last;
    auto* b = static_cast<MakeContResult*>(last->prev->data);
    if (!a->aCutPoint->aNode->isOfInterest())
        return walk_on(w);
    if ((s.flags & MakeContSemantics::closedContour) == 0) {
        if (!d2con_trace_open_close(s))
            return fail(s, 4);
    } else if (s.finalResultList->d2con_list_count() == 2 && a->aCutPoint->aNode == b->aCutPoint->aNode) {
        // Two results on the same node mean that the path ran once round a curve from the start
        // node.
        if (s.startObject != nullptr && s.startObject->isFullCurve())
            set_flag(s, MakeContSemantics::fullCurveContour, true);
    } else if (b->aCutPoint->descriptor == s.startObject) {
        // Back on the start element before its start node: the contour
        // closes at the node where it came back.
        auto* first = static_cast<MakeContResult*>(s.finalResultList->firstData());
        // The last result is dropped and the first one moves to b's cut point. A path S, X, B, A
        // with B on the start element becomes B, X, B, so the stretch between B and the old start
        // is cut off.
        s.finalResultList->removeResult(a);
        s.startClick = b->aCutPoint->aNode->aNode;
        // The old start node is released through first before its cut point is replaced;
        // afterwards it could no longer be reached from there.
        first->aCutPoint->aNode->clearInFinalResult();
        first->aCutPoint->aNode->clearOfInterest();
        first->aCutPoint = b->aCutPoint;
        b->aCutPoint->aNode->setInFinalResult();
        b->aCutPoint->aNode->setOfInterest();
    }
    s.actionStatus = MakeContSemantics::reachedTarget;
    set_flag(s, MakeContSemantics::feedbackShown, true);
    return true;
}

// True means that the preview has changed, so a caller need not redraw while the position still
// selects the same circle and follower.
bool d2con_trace_preview(MakeContSemantics& s, const GDGVector& position)
{
    if (s.actionStatus != MakeContSemantics::actionInterrupted || s.firstBranchPoint == nullptr)
        return false;
    MakeContResult* sc = nullptr;
    MakeContResult* t = nullptr;
    nearest_small_circle(s, position, s.firstBranchPoint->aCutPoint->descriptor, sc, t);
    if (sc == s.firstHighLitPoint && t == s.secondHighLitPoint && !s.highLightList->isEmpty())
        return false;
    highlight_choice(s, sc, t);
    return true;
}
