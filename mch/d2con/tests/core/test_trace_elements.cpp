// The element operations of contour tracing on lines, arcs and ellipses:
// distances, boundedness, feet, node order, sides, lengths and the cut
// points between elements.

#include "obj_fixture.h"
#include "trace_fixture.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

namespace {
// Checks the geometry that contour tracing rests on, using shapes whose answers can be worked out
// by hand. An element wraps a drawing object, and filling its cut points also enters the mirrored
// cut point on each element it meets. A cut point joins a node, which holds the place and the
// marks, with a descriptor, the element it leads onto. Elements that cross share the node, so a
// mark set by way of one is seen from the other. Cut lists have to be filled before they are read,
// and records made singly are destroyed by the test that made them.
constexpr double pi = std::numbers::pi;

// A bare place without an element to lead onto, enough for a probe or a target. The caller
// destroys it.
MakeContCutPoint* on(const GDGVector& p) { return MakeContCutPoint::createWithNode(p, nullptr); }
}  // namespace

TEST(D2conTraceElements, DistanceBoundsAndFeetByKind)
{
    struct Case {
        const char* what;
        Zor_object* object;
        GDGVector probe;
        double distance;
        bool bounded;
        GDGVector foot;
    };
    // The first two rows differ only in the line's last argument. The segment stops at (10, 0), so
    // the probe (13, 4) is the root of 9 + 16 = 5 away; the endless line goes on to the foot (13,
    // 0), at distance 4. A midline counts as unbounded too, and so do closed curves.
    const Case cases[] = {
        {"segment", trace_line(0, 0, 10, 0), GDGVector(13, 4, 0), 5.0, true, GDGVector(10, 0, 0)},
        {"endless", trace_line(0, 0, 10, 0, 0), GDGVector(13, 4, 0), 4.0, false, GDGVector(13, 0, 0)},
        {"midline", trace_line(0, 0, 10, 0, 2), GDGVector(5, -2, 0), 2.0, false, GDGVector(5, 0, 0)},
        {"arc", trace_circle(0, 0, 5, 0, pi / 2), GDGVector(0, 8, 0), 3.0, true, GDGVector(0, 5, 0)},
        {"full circle", trace_circle(0, 0, 5), GDGVector(0, -8, 0), 3.0, false, GDGVector(0, -5, 0)},
        {"elliptic arc", trace_ellips(0, 0, 4, 2, 0, pi / 2), GDGVector(6, 0, 0), 2.0, true, GDGVector(4, 0, 0)},
        {"full ellipse", trace_ellips(0, 0, 4, 2), GDGVector(0, -5, 0), 3.0, false, GDGVector(0, -2, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeContObject* e = MakeContObject::create(c.object);
        EXPECT_NEAR(e->distanceFromVector(c.probe), c.distance, 1e-6);
        EXPECT_EQ(e->isObjectBounded(), c.bounded);
        const GDGVector foot = e->project_point(c.probe);
        EXPECT_NEAR(foot.x, c.foot.x, 1e-6);
        EXPECT_NEAR(foot.y, c.foot.y, 1e-6);
        MakeContObject::destroy(e);
    }
}

TEST(D2conTraceElements, AnotherKindPrintsWhatIsNotImplemented)
{
    // A spline is none of the kinds the operations know. Each of them must then print its message
    // and return a neutral value: 0, false or the zero vector.
    MakeContObject* e = MakeContObject::create(obj_straight_spline(0, 0, 10, 0));
    EXPECT_EQ(e->typeId(), MakeContElementType::other);
    // The start values differ from the neutral ones, so the checks below prove that the calls
    // really returned something.
    double d = 1.0;
    bool bounded = true;
    GDGVector foot(1, 1, 1);
    EXPECT_EQ(obj_printed([&] { d = e->distanceFromVector(GDGVector(1, 1, 0)); }),
              "method <distanceFromVector> not implemented for this object type\n");
    EXPECT_EQ(obj_printed([&] { bounded = e->isObjectBounded(); }),
              "method <isObjectBounded> not implemented for this object type\n");
    EXPECT_EQ(obj_printed([&] { foot = e->project_point(GDGVector(1, 1, 0)); }),
              "method <project_point> not implemented for this object type\n");
    EXPECT_EQ(d, 0.0);
    EXPECT_FALSE(bounded);
    EXPECT_EQ(foot, GDGVector(0, 0, 0));

    MakeContCutPoint* n = on(GDGVector(1, 0, 0));
    // Only this cut point carries the element; n and b are bare places.
    MakeContCutPoint* a = MakeContCutPoint::createWithNode(GDGVector(0, 0, 0), e);
    MakeContCutPoint* b = on(GDGVector(2, 0, 0));
    bool between = true;
    EXPECT_EQ(obj_printed([&] { between = n->liesInBetween(a, b, false); }),
              "method <liesInBetween> not implemented for this object type\n");
    EXPECT_FALSE(between);
    MakeContResult from(a, nullptr, nullptr), next(b, nullptr, nullptr);
    EXPECT_EQ(obj_printed([&] { between = from.getDirectionToNextResult(e, &next); }),
              "method <getDirectionToNextResult> not implemented for this object type\n");
    EXPECT_FALSE(between);
    // Its cut points are never computed.
    trace_candidates others{trace_line(0, -5, 0, 5)};
    others.list->append(e);
    // The other line passes through (0, 0), where the spline starts, so a cut computed after all
    // would turn up in the list.
    e->fillCutPoints(others.list);
    EXPECT_TRUE(e->aCutList->isEmpty());
    // The list only borrows the element. It has to come out before the element is destroyed, or
    // the list would keep a pointer to freed memory.
    others.list->remove(e);
    for (MakeContCutPoint* c : {n, a, b})
        MakeContCutPoint::destroy(c);
    MakeContObject::destroy(e);
}

TEST(D2conTraceElements, LineOrderTest)
{
    struct Case {
        GDGVector n, a, b;
        bool between;
    };
    // The test multiplies the distances from n to a and from n to b; a negative product means
    // between. Row six: 0.002 * 0.004 = 8e-6 is too small to count, so y decides with 1 * 2 = 2,
    // not between. Row eight: 0.004 * 0.004 = 1.6e-5 counts, so the answer is no, although y
    // alone, with -1 * 2, would say yes.
    const Case cases[] = {
        {GDGVector(1, 0, 0), GDGVector(0, 0, 0), GDGVector(2, 0, 0), true},
        {GDGVector(3, 0, 0), GDGVector(0, 0, 0), GDGVector(2, 0, 0), false},
        // A vertical line: the y positions decide.
        {GDGVector(0, 1, 0), GDGVector(0, 0, 0), GDGVector(0, 2, 0), true},
        {GDGVector(0, 3, 0), GDGVector(0, 0, 0), GDGVector(0, 2, 0), false},
        // A node on A counts as between.
        {GDGVector(0, 0, 0), GDGVector(0, 0, 0), GDGVector(0, 2, 0), true},
        // Products within 1e-5 of zero fall through to the y test.
        {GDGVector(0, 0, 0), GDGVector(0.002, 1, 0), GDGVector(0.004, 2, 0), false},
        {GDGVector(0, 0, 0), GDGVector(0.002, -1, 0), GDGVector(0.004, 2, 0), true},
        // Beyond 1e-5 the x product alone decides.
        {GDGVector(0, 0, 0), GDGVector(0.004, -1, 0), GDGVector(0.004, 2, 0), false},
        {GDGVector(0, 0, 0), GDGVector(-0.004, 1, 0), GDGVector(0.004, 2, 0), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d2con_tracing_lies_between_on_line(c.n, c.a, c.b), c.between)
            << c.n.x << "," << c.n.y << " " << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
}

TEST(D2conTraceElements, CircleSweepsCoverTheCircle)
{
    MakeContObject* circle = MakeContObject::create(trace_circle(0, 0, 5));
    MakeContCutPoint* a = MakeContCutPoint::createWithNode(GDGVector(5, 0, 0), circle);
    MakeContCutPoint* b = MakeContCutPoint::createWithNode(GDGVector(0, 5, 0), circle);
    // With a at 0 and b at 90 degrees, false asks for the quarter from a to b and true for the
    // remaining three quarters. Together they must leave no gap, and both must accept the two end
    // nodes. The loop stops at 345, so a is met once, as 0.
    for (int degrees = 0; degrees < 360; degrees += 15) {
        const double t = degrees * pi / 180;
        MakeContCutPoint* n = on(GDGVector(5 * std::cos(t), 5 * std::sin(t), 0));
        const bool forward = n->liesInBetween(a, b, false);
        const bool backward = n->liesInBetween(a, b, true);
        SCOPED_TRACE(degrees);
        EXPECT_TRUE(forward || backward);
        EXPECT_EQ(forward, degrees <= 90);
        EXPECT_EQ(backward, degrees == 0 || degrees >= 90);
        MakeContCutPoint::destroy(n);
    }
    MakeContCutPoint::destroy(a);
    MakeContCutPoint::destroy(b);
    MakeContObject::destroy(circle);
}

TEST(D2conTraceElements, TwoCrossingLinesShareOneNode)
{
    trace_candidates c{trace_line(0, 0, 10, 0), trace_line(5, -5, 5, 5), trace_line(20, -5, 20, 5)};
    c[0]->fillCutPoints(c.list);
    EXPECT_TRUE(c[0]->isFullyCut());
    // The second line already holds the mirrored cut point but has not been filled itself, so it
    // must not count as fully cut; a later filling would otherwise skip its remaining partners.
    EXPECT_FALSE(c[1]->isFullyCut());
    const auto cuts0 = trace_cuts(c[0]);
    const auto cuts1 = trace_cuts(c[1]);
    ASSERT_EQ(cuts0.size(), 1u);
    ASSERT_EQ(cuts1.size(), 1u);
    EXPECT_EQ(cuts0[0]->descriptor, c[1]);
    EXPECT_EQ(cuts1[0]->descriptor, c[0]);
    EXPECT_EQ(cuts0[0]->aNode, cuts1[0]->aNode);
    // One use for the cut point on each of the two lines. The count tells how many cut points hold
    // the node.
    EXPECT_EQ(cuts0[0]->aNode->useCount, 2);
    EXPECT_EQ(cuts0[0]->aNode->aNode, GDGVector(5, 0, 0));
    // Filling the other one adds nothing twice; the far line meets none.
    c.fill_all();
    EXPECT_EQ(trace_cuts(c[1]).size(), 1u);
    EXPECT_TRUE(trace_cuts(c[2]).empty());
}

TEST(D2conTraceElements, ThreeElementsThroughOnePoint)
{
    // The circle around (3, 4) with radius 5 passes through the origin, as 9 + 16 = 25. It would
    // meet the lines again at (6, 0) and (0, 8), but both end at 5.
    trace_candidates c{trace_line(-5, 0, 5, 0), trace_line(0, -5, 0, 5), trace_circle(3, 4, 5)};
    c[0]->fillCutPoints(c.list);
    auto cuts0 = trace_cuts(c[0]);
    // The circle meets both lines again only beyond their ends.
    ASSERT_EQ(cuts0.size(), 2u);
    EXPECT_EQ(cuts0[0]->aNode, cuts0[1]->aNode);
    // Two cut points on the filled line and one mirrored on each of the other two elements make 4.
    EXPECT_EQ(cuts0[0]->aNode->useCount, 4);
    EXPECT_EQ(trace_cuts(c[1]).size(), 1u);
    EXPECT_EQ(trace_cuts(c[2]).size(), 1u);
    c.fill_all();
    for (MakeContObject* e : c.elements) {
        const auto cuts = trace_cuts(e);
        ASSERT_EQ(cuts.size(), 2u);
        EXPECT_EQ(cuts[0]->aNode, cuts0[0]->aNode);
        EXPECT_EQ(cuts[1]->aNode, cuts0[0]->aNode);
        // The two cut points at the node lead onto the two other elements, one each, so no partner
        // is entered twice.
        EXPECT_NE(cuts[0]->descriptor, cuts[1]->descriptor);
    }
    // Two cut points on each of three elements make 6. The cut points read before the second
    // filling are still used here, so filling must add to the lists and not replace what is in
    // them.
    EXPECT_EQ(cuts0[0]->aNode->useCount, 6);
}

TEST(D2conTraceElements, CutPointAtGivesTheMirrorOrAFreeEnd)
{
    trace_candidates c{trace_line(0, 0, 10, 0), trace_line(10, 0, 10, 10)};
    c.fill_all();
    const auto cuts1 = trace_cuts(c[1]);
    ASSERT_EQ(cuts1.size(), 1u);
    // At the shared corner: the cut point on the second line that leads onto the first.
    MakeContCutPoint* corner = c[0]->cutPointAt(GDGVector(10, 0, 0));
    EXPECT_EQ(corner, cuts1[0]);
    EXPECT_EQ(corner->descriptor, c[0]);
    // At the free start: a new visited end leading onto the element itself.
    MakeContCutPoint* end = c[0]->cutPointAt(GDGVector(0, 0, 0));
    EXPECT_EQ(end->descriptor, c[0]);
    EXPECT_TRUE(end->aNode->isVisited());
    // Asking for a place can change the element: the free end was added to its own list, next to
    // the corner found by filling.
    EXPECT_EQ(trace_cuts(c[0]).size(), 2u);
    GDGVector s, e;
    ASSERT_TRUE(c[1]->endPoints(s, e));
    EXPECT_EQ(s, GDGVector(10, 0, 0));
    EXPECT_EQ(e, GDGVector(10, 10, 0));
}

TEST(D2conTraceElements, NearestSearchesKeepTheFirstOfEquals)
{
    // At (5, 1) the lines y = 0 and y = 2 are both 1 away, and the earlier one wins. At y = 1.1
    // the distances are 1.1 and 0.9, which moves the answer to the second.
    trace_candidates c{trace_line(0, 0, 10, 0), trace_line(0, 2, 10, 2), trace_line(0, 5, 10, 5)};
    EXPECT_EQ(c.list->nearestElement(GDGVector(5, 1, 0)), c[0]);
    EXPECT_EQ(c.list->nearestElement(GDGVector(5, 1.1, 0)), c[1]);
    EXPECT_EQ(c.list->nearestElement(GDGVector(5, 9, 0)), c[2]);
    MakeContObjectList empty;
    EXPECT_EQ(empty.nearestElement(GDGVector(0, 0, 0)), nullptr);

    trace_candidates v{trace_line(0, 0, 10, 0), trace_line(2, -1, 2, 1), trace_line(6, -1, 6, 1)};
    v[0]->fillCutPoints(v.list);
    const auto cuts = trace_cuts(v[0]);
    ASSERT_EQ(cuts.size(), 2u);
    // The cuts lie at x = 2 and x = 6, so x = 4 is a tie and goes to the first. At 4.1 the second
    // is nearer, 1.9 against 2.1 along the line.
    EXPECT_EQ(v[0]->nearestCutPoint(GDGVector(4, 3, 0)), cuts[0]);
    EXPECT_EQ(v[0]->nearestCutPoint(GDGVector(4.1, 3, 0)), cuts[1]);
}

TEST(D2conTraceElements, SidesAlongLinesAndArcs)
{
    trace_candidates c{trace_line(0, 0, 10, 0), trace_line(5, -5, 5, 5), trace_circle(0, 0, 5, 0, pi)};
    // The node sits at x = 5. The probes at x = 2 and x = 8 lie off the line, and only their place
    // along it matters.
    MakeContCutPoint* mid = MakeContCutPoint::createWithNode(GDGVector(5, 0, 0), c[1]);
    // Along the line: true towards its start point.
    EXPECT_TRUE(mid->sideOf(c[0], c[1], GDGVector(2, 3, 0)));
    EXPECT_FALSE(mid->sideOf(c[0], c[1], GDGVector(8, -3, 0)));
    MakeContCutPoint::destroy(mid);

    const GDGVector top(0, 5, 0);
    GDGVector start, end;
    ASSERT_TRUE(c[2]->endPoints(start, end));
    MakeContCutPoint* at_top = on(top);
    MakeContCutPoint* at_start = on(start);
    MakeContCutPoint* at_end = on(end);
    // Before the node along the arc is the start side.
    EXPECT_NE(at_top->sideOf(c[2], c[0], start), at_top->sideOf(c[2], c[0], end));
    // The arc follows the same rule as the line: true means towards the start point.
    EXPECT_EQ(at_top->sideOf(c[2], c[0], start), true);
    // The arc's ends answer by their place alone.
    EXPECT_FALSE(at_start->sideOf(c[2], c[0], top));
    // Seen from the end node the rest of the arc lies towards the start, hence true; seen from the
    // start node it lies ahead, hence false.
    EXPECT_TRUE(at_end->sideOf(c[2], c[0], top));
    for (MakeContCutPoint* k : {at_top, at_start, at_end})
        MakeContCutPoint::destroy(k);
}

TEST(D2conTraceElements, LengthsBetweenNodes)
{
    trace_candidates c{trace_circle(0, 0, 2), trace_ellips(0, 0, 4, 2), trace_line(0, 0, 3, 4)};
    struct Case {
        MakeContObject* element;
        GDGVector a, b;
        double one_sense, other_sense;
    };
    // The full ellipse's quarter from (4, 0) to (0, 2): a quarter of its perimeter.
    const double quarter_ellipse = 4.844224110273838;
    // The two senses of a closed curve add up to its whole length: for radius 2 a quarter is pi
    // and the rest 3 pi, together 4 pi. A line has only one way between two points, so both senses
    // give 5.
    const Case cases[] = {
        {c[0], GDGVector(2, 0, 0), GDGVector(0, 2, 0), pi, 3 * pi},
        {c[1], GDGVector(4, 0, 0), GDGVector(0, 2, 0), quarter_ellipse, 3 * quarter_ellipse},
        {c[2], GDGVector(0, 0, 0), GDGVector(3, 4, 0), 5.0, 5.0},
    };
    for (const Case& k : cases) {
        // The length is measured on the element this cut point leads onto; b supplies only the
        // place to stop.
        MakeContCutPoint* a = MakeContCutPoint::createWithNode(k.a, k.element);
        MakeContCutPoint* b = on(k.b);
        EXPECT_NEAR(a->distanceAlong(b, true), k.one_sense, 1e-4);
        EXPECT_NEAR(a->distanceAlong(b, false), k.other_sense, 1e-4);
        MakeContCutPoint::destroy(a);
        MakeContCutPoint::destroy(b);
    }
}

TEST(D2conTraceElements, UsedNodesBlockAndMarksCoverTheWayBetween)
{
    // A walk onto the base line at x = 0 towards x = 9 passes the crossings at 3 and 6.
    trace_candidates c{trace_line(0, 0, 10, 0), trace_line(0, -1, 0, 1), trace_line(3, -1, 3, 1),
                       trace_line(6, -1, 6, 1), trace_line(9, -1, 9, 1)};
    c.fill_all();
    MakeContCutPoint* from = trace_cuts(c[1])[0];  // on the first cross line, leading onto the base
    ASSERT_EQ(from->descriptor, c[0]);
    // The indices below rely on the cuts standing in the order x = 0, 3, 6, 9.
    const auto base = trace_cuts(c[0]);
    ASSERT_EQ(base.size(), 4u);
    MakeContCutPoint* target = base[3];
    EXPECT_FALSE(from->isBlocked(target, true));
    // Marks the nodes passed and the target, but not the node the walk starts from, which is
    // base[0].
    from->markBetween(target, true, true);
    EXPECT_FALSE(base[0]->aNode->isVisited());
    EXPECT_TRUE(base[1]->aNode->isVisited());
    EXPECT_TRUE(base[2]->aNode->isVisited());
    EXPECT_TRUE(target->aNode->isVisited());
    // The way to 6 is now blocked by the visited node at 3; the way to 3 is not.
    EXPECT_TRUE(from->isBlocked(base[2], true));
    // The node at 3 is itself marked visited, yet it does not block as a target; only nodes passed
    // on the way do.
    EXPECT_FALSE(from->isBlocked(base[1], true));
    // With false as the second argument the same call takes the visited marks off again, which is
    // how a way can be given back.
    from->markBetween(target, false, true);
    EXPECT_FALSE(from->isBlocked(base[2], true));
    // A node of interest blocks the way past it just as a visited one does.
    base[1]->aNode->setOfInterest();
    EXPECT_TRUE(from->isBlocked(base[2], true));
}

TEST(D2conTraceElements, DirectionToTheNextResult)
{
    trace_candidates c{trace_line(0, 0, 10, 0), trace_circle(0, 0, 5)};
    MakeContCutPoint* onto_line = MakeContCutPoint::createWithNode(GDGVector(5, 0, 0), c[0]);
    MakeContCutPoint* onto_circle = MakeContCutPoint::createWithNode(GDGVector(5, 0, 0), c[1]);
    MakeContCutPoint* ahead = on(GDGVector(8, 0, 0));
    MakeContCutPoint* behind = on(GDGVector(1, 0, 0));
    MakeContResult r_line(onto_line, nullptr, nullptr), r_circle(onto_circle, nullptr, nullptr);
    MakeContResult to_ahead(ahead, nullptr, nullptr), to_behind(behind, nullptr, nullptr);
    // On a line the places decide: from x = 5 the result at 8 lies towards the end, hence false,
    // and the one at 1 towards the start, hence true.
    EXPECT_FALSE(r_line.getDirectionToNextResult(c[1], &to_ahead));
    EXPECT_TRUE(r_line.getDirectionToNextResult(c[1], &to_behind));
    // The flag is set on the result that comes next, not on r_circle, the one being asked.
    to_ahead.setDirectionForCircle(true);
    EXPECT_FALSE(r_circle.getDirectionToNextResult(c[0], &to_ahead));
    EXPECT_TRUE(r_circle.getDirectionToNextResult(c[0], &to_behind));
    // The results still exist when their cut points are destroyed here, so a result must not
    // release or touch them when it goes out of scope.
    for (MakeContCutPoint* k : {onto_line, onto_circle, ahead, behind})
        MakeContCutPoint::destroy(k);
}
