// The walk of contour tracing from a pick on small models: closed squares
// in both senses, a circle inside a square, a fork, and the picks that find
// no closed contour.

#include "obj_fixture.h"
#include "trace_fixture.h"

#include "d2con_core/s_trace_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A square from (0, 0) to (10, 10) of four lines that reach past its corners.
struct square {
    // Each line runs 2 past the corners, so neighbours truly cross instead of just touching at
    // their ends: bottom meets left at (0, 0) and right at (10, 0).
    Zor_object* bottom = trace_line(-2, 0, 12, 0);
    Zor_object* left = trace_line(0, -2, 0, 12);
    Zor_object* right = trace_line(10, -2, 10, 12);
    Zor_object* top = trace_line(-2, 10, 12, 10);
};

struct tracing {
    MakeContSemantics s;
    tracing() { d2con_trace_init(s, true); }
    // Runs also when a failed ASSERT leaves the test early, so each init is paired with its
    // destroy.
    ~tracing() { d2con_trace_destroy(s); }
};

std::vector<MakeContResult*> results(const MakeContResultList* list)
{
    // The pointers stay the property of the list and are valid only until the next trace or choice
    // changes it. The cast is unchecked, so the list must hold nothing but MakeContResult.
    std::vector<MakeContResult*> out;
    for (DoubleListData* link = list->first; link != nullptr; link = link->next)
        out.push_back(static_cast<MakeContResult*>(link->data));
    return out;
}

}  // namespace

TEST(D2conTraceWalk, AClosedSquareInTheSenseOfThePick)
{
    const square q;
    struct Case {
        const char* what;
        // The pick selects the nearest element and with it the first piece: (5, 1) is 1 from the
        // bottom, 5 from the left and right sides and 9 from the top. Both cases start at (0, 0),
        // but leave it along different sides and so run round the square in opposite senses.
        GDGVector pick;
        std::vector<Zor_object*> pieces;
        std::vector<GDGVector> nodes;
    };
    const Case cases[] = {
        {"above the bottom", GDGVector(5, 1, 0), {q.bottom, q.right, q.top, q.left},
         {GDGVector(0, 0, 0), GDGVector(10, 0, 0), GDGVector(10, 10, 0), GDGVector(0, 10, 0), GDGVector(0, 0, 0)}},
        {"right of the left side", GDGVector(1, 5, 0), {q.left, q.top, q.right, q.bottom},
         {GDGVector(0, 0, 0), GDGVector(0, 10, 0), GDGVector(10, 10, 0), GDGVector(10, 0, 0), GDGVector(0, 0, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The candidates are listed in another order than either expected path, so the order of
        // the pieces must come from the walk and not from this list.
        trace_candidates elements{q.bottom, q.left, q.right, q.top};
        // Declared after the candidates, so the tracing state is destroyed before the elements it
        // was traced from.
        tracing t;
        ASSERT_TRUE(d2con_trace_closed_contour(t.s, elements.list, c.pick));
        EXPECT_EQ(t.s.actionStatus, MakeContSemantics::reachedTarget);
        EXPECT_EQ(t.s.errorCode, 0);
        const auto path = results(t.s.finalResultList);
        ASSERT_EQ(path.size(), c.nodes.size());
        for (std::size_t i = 0; i < path.size(); ++i) {
            EXPECT_EQ(path[i]->aCutPoint->aNode->aNode, c.nodes[i]) << i;
            EXPECT_EQ(path[i]->myList, t.s.finalResultList);
            // Entry i pairs a node with the piece that leaves it. Four sides give five entries,
            // the last one returning to (0, 0) to close the contour; it starts no new side, so its
            // piece is not compared.
            if (i < c.pieces.size()) {
                EXPECT_EQ(path[i]->aCutPoint->descriptor->object, c.pieces[i]) << i;
            }
        }
        // The start node is the target; the others are on the path.
        EXPECT_TRUE(path.front()->aCutPoint->aNode->isOfInterest());
        EXPECT_TRUE(path[2]->aCutPoint->aNode->isInFinalResult());
        EXPECT_TRUE(t.s.result == nullptr);
    }
}

TEST(D2conTraceWalk, ACircleInsideASquareIsItsOwnContour)
{
    const square q;
    // The circle spans 3 to 7 in both directions and meets no side. The pick (5, 2.5) is 0.5 from
    // it and 2.5 from the bottom; for (5, 0.5) the two distances are exchanged.
    Zor_object* circle = trace_circle(5, 5, 2);
    trace_candidates elements{q.bottom, q.left, q.right, q.top, circle};
    tracing t;
    // Nearer to the circle: the full circle alone.
    ASSERT_TRUE(d2con_trace_closed_contour(t.s, elements.list, GDGVector(5, 2.5, 0)));
    EXPECT_EQ(t.s.actionStatus, MakeContSemantics::reachedTarget);
    EXPECT_NE(t.s.flags & MakeContSemantics::fullCurveContour, 0);
    EXPECT_EQ(t.s.startObject->object, circle);
    // An empty result list is no failure here: a full curve has no nodes to list, so the flag and
    // startObject carry the answer.
    EXPECT_TRUE(t.s.finalResultList->isEmpty());
    // Nearer to the square: its four sides, the circle left out.
    ASSERT_TRUE(d2con_trace_closed_contour(t.s, elements.list, GDGVector(5, 0.5, 0)));
    // The same state is traced a second time, so the flag left by the circle must have been reset
    // by the new trace.
    EXPECT_EQ(t.s.flags & MakeContSemantics::fullCurveContour, 0);
    const auto path = results(t.s.finalResultList);
    ASSERT_EQ(path.size(), 5u);
    for (MakeContResult* r : path)
        EXPECT_NE(r->aCutPoint->descriptor->object, circle);
}

TEST(D2conTraceWalk, AForkStopsTheWalkWithBothWaysOffered)
{
    const square q;
    // Passes through (0, 0) and (10, 10). The walk starts at the first without stopping there and
    // meets the fork at the second, after the bottom and the right side.
    Zor_object* diagonal = trace_line(-2, -2, 12, 12);
    trace_candidates elements{q.bottom, q.left, q.right, q.top, diagonal};
    tracing t;
    EXPECT_FALSE(d2con_trace_closed_contour(t.s, elements.list, GDGVector(5, 1, 0)));
    EXPECT_EQ(t.s.actionStatus, MakeContSemantics::actionInterrupted);
    // A fork also returns false, but with no error code; actionInterrupted is what tells it from a
    // failed trace.
    EXPECT_EQ(t.s.errorCode, 0);
    ASSERT_NE(t.s.firstBranchPoint, nullptr);
    // This is the entry before the fork: it holds the node (10, 0), from which the right side
    // leads to (10, 10). The ways offered below hold the fork's own node.
    EXPECT_EQ(t.s.firstBranchPoint->aCutPoint->aNode->aNode, GDGVector(10, 0, 0));
    const auto ways = results(t.s.smallCircleResultList);
    ASSERT_EQ(ways.size(), 2u);
    std::vector<Zor_object*> onto;
    for (MakeContResult* r : ways) {
        EXPECT_EQ(r->aCutPoint->aNode->aNode, GDGVector(10, 10, 0));
        onto.push_back(r->aCutPoint->descriptor->object);
    }
    EXPECT_EQ(onto, (std::vector<Zor_object*>{q.top, diagonal}));
}

TEST(D2conTraceWalk, PicksThatFindNoClosedContourSayWhy)
{
    const square q;
    // The arc stays within 28 and 32 in both directions while the lines end at 12, so it can meet
    // none of them.
    Zor_object* arc = trace_circle(30, 30, 2, 0, 1.5);
    struct Case {
        const char* what;
        std::vector<Zor_object*> objects;
        GDGVector pick;
        // The error code is not the message number: code 1 comes with message 56, code 5 with
        // message 60.
        int32_t code;
        std::string message;
    };
    const Case cases[] = {
        {"nothing to trace", {}, GDGVector(5, 5, 0), 1, "56 There are no contour elements"},
        {"an arc that meets nothing", {q.bottom, q.left, arc}, GDGVector(31, 31, 0), 5,
         "60 With these selected objects it is not possible to create a closed contour"},
        {"an open region", {q.bottom, q.left, q.right}, GDGVector(5, 1, 0), 5,
         "60 With these selected objects it is not possible to create a closed contour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trace_candidates elements{};
        for (Zor_object* o : c.objects) {
            // The objects come from a vector, so the fixture is filled by hand; each new element
            // goes both into its vector and into the list that is traced.
            elements.elements.push_back(MakeContObject::create(o));
            elements.list->append(elements.elements.back());
        }
        tracing t;
        obj_collect_messages();
        EXPECT_FALSE(d2con_trace_closed_contour(t.s, elements.list, c.pick));
        obj_stop_collecting();
        EXPECT_EQ(t.s.actionStatus, MakeContSemantics::returnToStart);
        EXPECT_EQ(t.s.errorCode, c.code);
        // Comparing the whole vector also rules out a second message for the same failure.
        EXPECT_EQ(obj_reported(), std::vector<std::string>{c.message});
        EXPECT_TRUE(t.s.finalResultList->isEmpty());
    }
}

TEST(D2conTraceWalk, APickAtTheForkChoosesTheWayOn)
{
    const square q;
    Zor_object* diagonal = trace_line(-2, -2, 12, 12);
    struct Case {
        const char* what;
        // At (10, 10) the top and the diagonal are on offer. (5, 9) is 1 from the top and about
        // 2.8 from the diagonal; (9, 5) is 5 from the top and again about 2.8 from the diagonal.
        // The right side is nearer still to (9, 5), but the walk came in on it and it is not
        // offered.
        GDGVector choice;
        std::vector<Zor_object*> pieces;
    };
    const Case cases[] = {
        {"along the top", GDGVector(5, 9, 0), {q.bottom, q.right, q.top, q.left}},
        {"down the diagonal", GDGVector(9, 5, 0), {q.bottom, q.right, diagonal}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trace_candidates elements{q.bottom, q.left, q.right, q.top, diagonal};
        tracing t;
        ASSERT_FALSE(d2con_trace_closed_contour(t.s, elements.list, GDGVector(5, 1, 0)));
        ASSERT_TRUE(d2con_trace_choose(t.s, elements.list, c.choice));
        EXPECT_EQ(t.s.actionStatus, MakeContSemantics::reachedTarget);
        const auto path = results(t.s.finalResultList);
        // One entry more than pieces, for the return to the start: five round the square, four
        // round the triangle below the diagonal.
        ASSERT_EQ(path.size(), c.pieces.size() + 1);
        for (std::size_t i = 0; i < c.pieces.size(); ++i)
            EXPECT_EQ(path[i]->aCutPoint->descriptor->object, c.pieces[i]) << i;
        // Compares pointers: the contour closes on the very node it began with, not on another one
        // at the same position.
        EXPECT_EQ(path.back()->aCutPoint->aNode, path.front()->aCutPoint->aNode);
        EXPECT_TRUE(t.s.smallCircleResultList->isEmpty());
        // Nothing more to choose once the contour is closed.
        EXPECT_FALSE(d2con_trace_choose(t.s, elements.list, c.choice));
        EXPECT_EQ(t.s.actionStatus, MakeContSemantics::reachedTarget);
    }
}

TEST(D2conTraceWalk, ForksAreChosenOneAfterTheOther)
{
    // Two diagonals cross the square: every corner is a fork. Each pick
    // lies nearer to a side of the square than to a diagonal.
    const square q;
    Zor_object* up = trace_line(-2, -2, 12, 12);
    Zor_object* down = trace_line(-2, 12, 12, -2);
    trace_candidates elements{q.bottom, q.left, q.right, q.top, up, down};
    tracing t;
    ASSERT_FALSE(d2con_trace_closed_contour(t.s, elements.list, GDGVector(3, 0.5, 0)));
    bool closed = false;
    int picks = 0;
    // One pick for each of the corners (10, 0), (10, 10) and (0, 10), each 0.5 from its side and
    // about 1.8 from the competing diagonal. The fourth corner is the start, where the walk closes
    // without a choice.
    for (const GDGVector& pick : {GDGVector(9.5, 3, 0), GDGVector(7, 9.5, 0), GDGVector(0.5, 7, 0)}) {
        ASSERT_EQ(t.s.actionStatus, MakeContSemantics::actionInterrupted);
        ++picks;
        if ((closed = d2con_trace_choose(t.s, elements.list, pick)))
            break;
    }
    ASSERT_TRUE(closed);
    EXPECT_EQ(picks, 3);
    std::vector<Zor_object*> pieces;
    for (MakeContResult* r : results(t.s.finalResultList))
        pieces.push_back(r->aCutPoint->descriptor->object);
    // Drops the closing entry, which only repeats the start node.
    pieces.pop_back();
    EXPECT_EQ(pieces, (std::vector<Zor_object*>{q.bottom, q.right, q.top, q.left}));
}

TEST(D2conTraceWalk, AChoiceNearADiagonalCutsTheSquare)
{
    const square q;
    Zor_object* up = trace_line(-2, -2, 12, 12);
    Zor_object* down = trace_line(-2, 12, 12, -2);
    trace_candidates elements{q.bottom, q.left, q.right, q.top, up, down};
    tracing t;
    ASSERT_FALSE(d2con_trace_closed_contour(t.s, elements.list, GDGVector(3, 0.5, 0)));
    // Nearer to the falling diagonal than to the right side: the walk goes
    // on along it and offers its three ways on; then the crossing with the
    // other diagonal, back towards the start: the lower triangle.
    ASSERT_FALSE(d2con_trace_choose(t.s, elements.list, GDGVector(5, 9.5, 0)));
    ASSERT_EQ(t.s.actionStatus, MakeContSemantics::actionInterrupted);
    // The walk has stopped at (5, 5), where the diagonals cross, and the entry before that fork
    // holds the piece that led there. The three ways are the rest of this diagonal and the other
    // one in both directions.
    EXPECT_EQ(t.s.firstBranchPoint->aCutPoint->descriptor->object, down);
    EXPECT_EQ(t.s.smallCircleResultList->d2con_list_count(), 3);
    ASSERT_TRUE(d2con_trace_choose(t.s, elements.list, GDGVector(3, 2, 0)));
    std::vector<Zor_object*> pieces;
    for (MakeContResult* r : results(t.s.finalResultList))
        pieces.push_back(r->aCutPoint->descriptor->object);
    pieces.pop_back();
    // The corners are (0, 0), (10, 0) and (5, 5). The last pick, (3, 2), lies about 0.7 from the
    // rising diagonal, on its half towards the start.
    EXPECT_EQ(pieces, (std::vector<Zor_object*>{q.bottom, down, up}));
}
