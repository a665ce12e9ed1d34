// Offset contours on fixtures (a rectangle, a slot, an L with an inner
// corner, a full circle, an open chain), checked by their expected chains
// and by properties: distance from the source, continuity, the way back.

#include "contour_fixture.h"
#include "contour_text.h"

#include "v3_contour/g2d_offset.h"

#include "runtime/mes_print.h"
#include "v3_geo/g2d_errors.h"
#include "v3_geo/g2d_predicates.h"
#include "v3_tables/v3_element.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace contour_test;

namespace {

using Target = Contour_pools;

// An ordered source contour of one node.
struct Source {
    // Has to stay declared before chain: members are built in declaration order, and chain is
    // constructed from these pools.
    Pools pools;
    Chain chain{pools};
    g2d_contour_value value;
    // Orders the chain, then points value at its node and pools. The returned pointer leads into
    // this Source, so it is usable only while the Source lives. The gap report is off just for the
    // ordering and is left on afterwards, whatever its state was before.
    g2d_contour_value* ordered()
    {
        g2d_set_gap_report(false);
        g2d_contour_order(chain.head);
        g2d_set_gap_report(true);
        value.nodes = chain.node();
        value.segment_pool = pools.segments;
        value.node_pool = pools.nodes;
        return &value;
    }
};

// Orders the source again on each call, then offsets it with a default selection. ok goes in as
// G2D_OK and is lowered by the callee on failure. On a chain of lines a positive d moves to the
// left of travel, which is inward for the counter-clockwise fixtures. In the outward cases below
// r1 rounds the outer corners and r2 the inner ones.
std::uint8_t offset(Source& s, Target& t, double d, double r1 = 0, double r2 = 0)
{
    g2d_offset_selection selection;
    std::uint8_t ok = G2D_OK;
    g2d_offset_contour_value(s.ordered(), d, r1, r2, &selection, &t.value, &ok);
    return ok;
}

// Every segment starts where its predecessor ends; closed chains close.
void expect_continuous(const g2d_segment* head, bool closed, const char* what)
{
    // Starting at head lets a chain of one segment be tested for closure against itself. The head
    // must not be null, since the loop reads head->next at once.
    const g2d_segment* last = head;
    for (const g2d_segment* s = head; s->next != nullptr; s = s->next) {
        EXPECT_TRUE(g2d_points_near(g2d_leave_point(s), g2d_enter_point(s->next)))
            << what << ": segment " << s->source_number_1 << " ends at " << g2d_leave_point(s).x << "," << g2d_leave_point(s).y
            << ", the next starts at " << g2d_enter_point(s->next).x << "," << g2d_enter_point(s->next).y;
        last = s->next;
    }
    if (closed) {
        EXPECT_TRUE(g2d_points_near(g2d_leave_point(last), g2d_enter_point(head))) << what << ": not closed";
    }
}

// Arcs run counter-clockwise from start over middle to end, at their radius.
void expect_sound_arcs(const g2d_segment* head, const char* what)
{
    for (const g2d_segment* s = head; s != nullptr; s = s->next) {
        // The three points are compared only where is_arc is set; lines and other arc records pass
        // unchecked.
        if (s->kind != G2D_SEGMENT_ARC || s->geometry.arc.is_arc == 0) {
            continue;
        }
        const g2d_arc_record& a = s->geometry.arc;
        for (const g2d_point p : {a.start, a.middle, a.end}) {
            EXPECT_NEAR(g2d_distance(p, a.centre), a.radius, 1e-9) << what;
        }
        // Three points on a circle taken in counter-clockwise order make a left turn, however long
        // the arc is. With (1, 0), (0, 1), (-1, 0) the cross product is 2; with start and end
        // swapped it is -2.
        EXPECT_GT(g2d_cross_z(g2d_minus(a.middle, a.start), g2d_minus(a.end, a.middle)), 0.0) << what;
    }
}

// Distance of p from a source segment (its carrier or circle).
double distance_from(const g2d_segment* s, g2d_point p)
{
    // The result is unsigned on both branches, so a point on the wrong side of its source passes
    // here. The expected corner points in the tables settle the side.
    if (s->kind == G2D_SEGMENT_LINE) {
        return g2d_point_line_distance(p.x, p.y, s->geometry.line.start, s->geometry.line.end);
    }
    return std::fabs(g2d_distance(p, s->geometry.arc.centre) - s->geometry.arc.radius);
}

// The first match wins when numbers repeat. Callers here use the result without a null test, so
// each number in an offset chain must also occur in the source chain.
const g2d_segment* by_number(const g2d_segment* head, int number)
{
    for (const g2d_segment* s = head; s != nullptr; s = s->next) {
        if (s->source_number_1 == number) {
            return s;
        }
    }
    return nullptr;
}

// Every non-corner segment of the result lies at |d| from its source.
void expect_at_distance(const g2d_segment* source, const g2d_segment* result, double d, const char* what)
{
    for (const g2d_segment* r = result; r != nullptr; r = r->next) {
        // A corner arc carries the source number of a line, so an arc whose source is a line was
        // made by the offset. An arc that comes from an arc, as in the slot, is still measured.
        if (r->kind == G2D_SEGMENT_ARC && r->geometry.arc.is_arc != 0 &&
            by_number(source, r->source_number_1)->kind == G2D_SEGMENT_LINE) {
            continue; // a corner arc or fillet
        }
        const g2d_segment* s = by_number(source, r->source_number_1);
        for (const g2d_point p : {g2d_segment_start_point(r), g2d_segment_end_point(r)}) {
            if (r->kind == G2D_SEGMENT_ARC && r->geometry.arc.is_arc == 0) {
                continue;
            }
            EXPECT_NEAR(distance_from(s, p), std::fabs(d), 1e-9) << what << " segment " << r->source_number_1;
        }
    }
}

// One letter per segment in chain order, with full circles written as 'A' too. The length of the
// string is also the number of segments, which the tests rely on.
std::string kinds(const g2d_segment* head)
{
    std::string out;
    for (const g2d_segment* s = head; s != nullptr; s = s->next) {
        out += s->kind == G2D_SEGMENT_LINE ? 'L' : 'A';
    }
    return out;
}

// Counter-clockwise, so the inside lies to the left of each side and a negative distance enlarges
// it.
void rectangle(Chain& c)
{
    c.polygon({P(0, 0), P(4, 0), P(4, 2), P(0, 2)});
}

// Two half circles of radius 1 joined by lines of length 4.
void slot(Chain& c)
{
    c.line(P(0, 0), P(4, 0));
    // The arguments are centre, start and end, run counter-clockwise: from (4, 0) through (5, 1)
    // to (4, 2). The lines touch the arcs tangentially, so no corner of the slot needs extending
    // or trimming.
    c.arc(P(4, 1), P(4, 0), P(4, 2));
    c.line(P(4, 2), P(0, 2));
    c.arc(P(0, 1), P(0, 2), P(0, 0));
}

// An L: counter-clockwise with its inner corner at (1, 1).
void l_shape(Chain& c)
{
    // Only the vertex (1, 1) turns right. Offsetting outward opens the other five corners but
    // makes the two sides at this one overlap, so they have to be cut back.
    c.polygon({P(0, 0), P(3, 0), P(3, 1), P(1, 1), P(1, 3), P(0, 3)});
}

} // namespace

TEST(Offset, FixturesGiveTheirChains)
{
    struct Case {
        const char* what;
        void (*build)(Chain&);
        double d, r1, r2;
        const char* kinds;
        std::vector<g2d_point> corners; // traversal starts, in order
    };
    // The rounded rectangle shows how the points come about: by -1 the corner (4, 0) moves to (5,
    // -1), and a radius of 0.5 ends the bottom at (4.5, -1) and starts the right side at (5,
    // -0.5). The L does the same at its inner corner: (1.5, 1.5) with radius 0.25 gives (1.75,
    // 1.5) and (1.5, 1.75).
    const std::vector<Case> cases = {
        {"rectangle outward", rectangle, -1, 0, 0, "LLLL", {P(-1, -1), P(5, -1), P(5, 3), P(-1, 3)}},
        {"rectangle inward", rectangle, 0.5, 0, 0, "LLLL", {P(0.5, 0.5), P(3.5, 0.5), P(3.5, 1.5), P(0.5, 1.5)}},
        {"rectangle outward, rounded", rectangle, -1, 0.5, 0, "LALALALA",
         {P(-0.5, -1), P(4.5, -1), P(5, -0.5), P(5, 2.5), P(4.5, 3), P(-0.5, 3), P(-1, 2.5), P(-1, -0.5)}},
        {"slot outward", slot, -1, 0, 0, "LALA", {P(0, -1), P(4, -1), P(4, 3), P(0, 3)}},
        {"slot inward", slot, 0.5, 0, 0, "LALA", {P(0, 0.5), P(4, 0.5), P(4, 1.5), P(0, 1.5)}},
        {"L outward: the inner corner is trimmed", l_shape, -0.5, 0, 0, "LLLLLL",
         {P(-0.5, -0.5), P(3.5, -0.5), P(3.5, 1.5), P(1.5, 1.5), P(1.5, 3.5), P(-0.5, 3.5)}},
        {"L outward, inner corner rounded", l_shape, -0.5, 0, 0.25, "LLLALLL",
         {P(-0.5, -0.5), P(3.5, -0.5), P(3.5, 1.5), P(1.75, 1.5), P(1.5, 1.75), P(1.5, 3.5), P(-0.5, 3.5)}},
    };
    for (const Case& k : cases) {
        Source s;
        k.build(s.chain);
        Target t;
        ASSERT_EQ(offset(s, t, k.d, k.r1, k.r2), G2D_OK) << k.what;
        EXPECT_EQ(kinds(t.head()), k.kinds) << k.what << "\n" << contour_text_write_chain(t.head());
        std::size_t i = 0;
        // The loop ends with the shorter of the two, so a wrong count would pass unnoticed here.
        // The comparison of kinds above catches it, because each row has as many corners as
        // letters.
        for (const g2d_segment* x = t.head(); x != nullptr && i < k.corners.size(); x = x->next, ++i) {
            EXPECT_NEAR(g2d_enter_point(x).x, k.corners[i].x, 1e-9) << k.what << " segment " << i;
            EXPECT_NEAR(g2d_enter_point(x).y, k.corners[i].y, 1e-9) << k.what << " segment " << i;
        }
        expect_continuous(t.head(), true, k.what);
        expect_sound_arcs(t.head(), k.what);
        expect_at_distance(s.chain.head, t.head(), k.d, k.what);
    }
}

// Growing a convex contour with sharp corners loses nothing: the rectangle goes from 4 by 2 to 7
// by 5 and back, the slot's radius from 1 to 2.5 and back. Contours with inner corners are left
// out, since trimming there can remove segments.
TEST(Offset, ConvexContoursComeBackWithTheOppositeDistance)
{
    for (const auto build : {rectangle, slot}) {
        Source s;
        build(s.chain);
        Target out;
        ASSERT_EQ(offset(s, out, -1.5), G2D_OK);
        g2d_offset_selection selection;
        // Copies only the value record; its nodes are still those of out, which must outlive the
        // second call. The result is not ordered again, so an offset must leave a chain that is
        // itself valid as ordered input.
        g2d_contour_value back_source = out.value;
        Target back;
        std::uint8_t ok = G2D_OK;
        g2d_offset_contour_value(&back_source, 1.5, 0, 0, &selection, &back.value, &ok);
        ASSERT_EQ(ok, G2D_OK);
        const g2d_segment* a = s.chain.head;
        const g2d_segment* b = back.head();
        for (; a != nullptr && b != nullptr; a = a->next, b = b->next) {
            EXPECT_EQ(a->kind, b->kind);
            EXPECT_NEAR(g2d_distance(g2d_enter_point(a), g2d_enter_point(b)), 0, 1e-9);
            EXPECT_NEAR(g2d_distance(g2d_leave_point(a), g2d_leave_point(b)), 0, 1e-9);
        }
        // Both pointers have to run out together, which proves equal segment counts; the loop
        // alone would accept a shorter chain.
        EXPECT_EQ(a, nullptr);
        EXPECT_EQ(b, nullptr);
    }
}

// For a lone circle the distance is added to the radius, so here a positive value grows the
// contour, unlike on the rectangle. Radius 10 with -2 gives 8.
TEST(Offset, AFullCircleGrowsByTheDistanceAndCollapsesBelowZero)
{
    struct Case {
        double d;
        std::uint8_t ok;
        double radius;
    };
    // The limit is a tolerance and not exactly zero: -10 + 1e-11 would leave a radius of 1e-11 and
    // still fails. With -12 the radius would be -2, which is not turned into a circle of radius 2.
    for (const Case k : {Case{2, G2D_OK, 12}, Case{-2, G2D_OK, 8}, Case{-10, 0, 0}, Case{-12, 0, 0},
                         Case{-10 + 1e-11, 0, 0}}) {
        Source s;
        s.chain.circle(P(1, 1), 10);
        Target t;
        EXPECT_EQ(offset(s, t, k.d), k.ok) << k.d;
        if (k.ok != 0) {
            ASSERT_NE(t.head(), nullptr);
            EXPECT_DOUBLE_EQ(t.head()->geometry.arc.radius, k.radius);
            EXPECT_EQ(t.head()->geometry.arc.centre.x, 1);
        } else {
            EXPECT_EQ(t.value.nodes, nullptr) << k.d;
        }
    }
}

TEST(Offset, AnOpenChainKeepsItsFreeEnds)
{
    // The first side moves up to y = 1 and the second left to x = 3, so they meet at (3, 1). The
    // start becomes (0, 1) and the end (3, 3).
    Source s;
    s.chain.line(P(0, 0), P(4, 0));
    s.chain.line(P(4, 0), P(4, 3));
    Target t;
    ASSERT_EQ(offset(s, t, 1), G2D_OK);
    ASSERT_EQ(kinds(t.head()), "LL");
    // Inner side of a left turn: trimmed to the crossing; free ends moved
    // sideways only.
    EXPECT_NEAR(g2d_enter_point(t.head()).x, 0, 1e-12);
    EXPECT_NEAR(g2d_enter_point(t.head()).y, 1, 1e-12);
    EXPECT_NEAR(g2d_leave_point(t.head()).x, 3, 1e-12);
    EXPECT_NEAR(g2d_leave_point(t.head()->next).x, 3, 1e-12);
    EXPECT_NEAR(g2d_leave_point(t.head()->next).y, 3, 1e-12);
    // An open chain has no link from its last segment to the first, so closure is not demanded.
    expect_continuous(t.head(), false, "open");
}

TEST(Offset, ZeroDistanceCopiesTheNode)
{
    Source s;
    slot(s.chain);
    s.chain.head->next->orientation = 0;
    Target t;
    // 1e-11 is below the threshold for a distance, so it counts as zero and no segment is moved or
    // rebuilt.
    ASSERT_EQ(offset(s, t, 1e-11), G2D_OK);
    EXPECT_EQ(kinds(t.head()), "LALA");
    EXPECT_EQ(orientations(t.head()), orientations(s.chain.head));
    // The copy must have segments of its own, or later changes to the result would reach the
    // source.
    EXPECT_NE(t.head(), s.chain.head);
}

TEST(Offset, BadInputFailsAndLeavesTheTargetAsItWas)
{
    struct Case {
        const char* what;
        double d, r1, r2;
        bool unsorted;
        int error;
        const char* message;
    };
    // The radii are compared with the distance by size and not by sign: 1.5 exceeds 1, and -1.5
    // exceeds -1 as well. The last two rows leave no pending error number and are known by their
    // printed text.
    const Case cases[] = {
        {"first radius above the distance", 1, 1.5, 0, false, G2D_ERROR_RADIUS_ABOVE_DISTANCE, ""},
        {"second radius above the distance", -1, 0, -1.5, false, G2D_ERROR_RADIUS_ABOVE_DISTANCE, ""},
        {"not a number", std::nan(""), 0, 0, false, 0, "not a number"},
        {"not ordered", 1, 0, 0, true, 0, "contour is not sorted/"},
    };
    for (const Case& k : cases) {
        Source s;
        rectangle(s.chain);
        // Called directly and not through offset(), which would order the chain again after its
        // orientation has been cleared and so undo the unsorted case.
        g2d_contour_value* source = s.ordered();
        if (k.unsorted) {
            s.chain.head->orientation = 0;
        }
        Target t;
        g2d_contour_node sentinel;
        // A non-null marker tells an untouched target from one that was reset to null, which an
        // empty target could not show.
        t.value.nodes = &sentinel;
        Mes_print_capture capture;
        // Takes and drops an error left by earlier work, so that the check below sees only what
        // this call raises.
        g2d_take_pending_error();
        g2d_offset_selection selection;
        std::uint8_t ok = G2D_OK;
        g2d_offset_contour_value(source, k.d, k.r1, k.r2, &selection, &t.value, &ok);
        EXPECT_EQ(ok, 0) << k.what;
        EXPECT_EQ(t.value.nodes, &sentinel) << k.what;
        EXPECT_EQ(g2d_take_pending_error(), k.error) << k.what;
        EXPECT_NE(capture.text().find(k.message), std::string::npos) << k.what << ": " << capture.text();
    }
    // Equal radius and distance are accepted.
    Source s;
    rectangle(s.chain);
    Target t;
    // Here the sizes are all 1 and the signs differ, which fixes the limit: a radius may reach the
    // distance but not exceed it.
    EXPECT_EQ(offset(s, t, -1, 1, -1), G2D_OK);
}

TEST(Offset, AnOffsetLargerThanTheContourFails)
{
    struct Case {
        void (*build)(Chain&);
        double d;
        std::uint8_t ok;
    };
    // The rectangle is 2 high, so 0.99 leaves a strip of 0.02, 1 leaves nothing and 3 would turn
    // it inside out. The arms of the L are 1 wide: 0.45 leaves 0.1, while 0.6 is more than half
    // the width. Outward, even 3 works.
    const Case cases[] = {
        {rectangle, 0.99, G2D_OK}, {rectangle, 1, 0}, {rectangle, 3, 0}, {rectangle, -3, G2D_OK},
        {slot, 0.99, G2D_OK},      {slot, 1, 0},      {slot, 3, 0},      {l_shape, 0.6, 0},
        {l_shape, 0.45, G2D_OK},
    };
    for (const Case& k : cases) {
        Source s;
        k.build(s.chain);
        Target t;
        Mes_print_capture capture;
        EXPECT_EQ(offset(s, t, k.d), k.ok) << k.d;
        if (k.ok == 0) {
            // On this failure the target started empty and must remain so, with no half-built node
            // hung into it.
            EXPECT_EQ(t.value.nodes, nullptr) << k.d;
            EXPECT_NE(capture.text().find("larger than the contour"), std::string::npos) << capture.text();
        } else {
            expect_continuous(t.head(), true, "inside");
        }
    }
}

TEST(Offset, CollapsedSegmentsLeaveTheChainAndAllCollapsedFails)
{
    // A square with corners rounded by 1, inward by 1: the corner arcs
    // collapse and leave the chain with their partners; the sides meet.
    {
        Source s;
        s.chain.line(P(1, 0), P(9, 0));
        s.chain.arc(P(9, 1), P(9, 0), P(10, 1));
        s.chain.line(P(10, 1), P(10, 9));
        s.chain.arc(P(9, 9), P(10, 9), P(9, 10));
        s.chain.line(P(9, 10), P(1, 10));
        s.chain.arc(P(1, 9), P(1, 10), P(0, 9));
        s.chain.line(P(0, 9), P(0, 1));
        s.chain.arc(P(1, 1), P(0, 1), P(1, 0));
        Target t;
        // Each corner arc has radius 1, and 1 - 1 = 0, so the arcs vanish. The bottom moves to y =
        // 1 and the left side to x = 1, which is why the chain starts at (1, 1).
        ASSERT_EQ(offset(s, t, 1), G2D_OK);
        // Sides and arcs were numbered in turn from 1, so the odd numbers are the four sides; they
        // keep their numbers when the arcs between them go.
        EXPECT_EQ(numbers(t.head()), (std::vector<int>{1, 3, 5, 7})) << contour_text_write_chain(t.head());
        EXPECT_EQ(kinds(t.head()), "LLLL");
        expect_continuous(t.head(), true, "rounded square");
        EXPECT_NEAR(g2d_enter_point(t.head()).x, 1, 1e-12);
        EXPECT_NEAR(g2d_enter_point(t.head()).y, 1, 1e-12);
    }
    // With 6 it is kept, on the far side of its centre with radius 1.
    {
        Source s;
        // Radius 5 moved inward by 6 gives -1, which is stored as radius 1. An arc thus passes
        // through its centre, where a full circle fails.
        s.chain.arc(P(0, 0), P(5, 0), P(0, 5));
        Target t;
        ASSERT_EQ(offset(s, t, 6), G2D_OK);
        EXPECT_NEAR(t.head()->geometry.arc.radius, 1, 1e-12);
    }
    // A zero-length line alone.
    {
        Source s;
        // Start and end coincide, so there is no direction to move sideways from. With its only
        // segment gone the whole offset fails.
        s.chain.line(P(2, 2), P(2, 2));
        Target t;
        EXPECT_EQ(offset(s, t, 1), 0);
        EXPECT_EQ(t.value.nodes, nullptr);
    }
}

// The selection names a segment by number, and the node holding that segment is offset as a whole.
// The call also writes to the selection, filling in the elements of the segment it found.
TEST(Offset, SelectionChoosesTheNodeAndFillsItsElements)
{
    Source s;
    rectangle(s.chain);
    g2d_contour_value* source = s.ordered();
    Chain second(s.pools);
    // The numbers 20 to 22 keep clear of the rectangle's 1 to 4, so a number identifies one node.
    second.next_number = 20;
    second.polygon({P(10, 10), P(12, 10), P(12, 12)});
    v3_element marker;
    second.head->next->source_element_1 = &marker;
    g2d_set_gap_report(false);
    g2d_contour_order(second.head);
    g2d_set_gap_report(true);
    // The node is linked in only after both chains have been ordered, each on its own.
    source->nodes->next = second.node();
    g2d_offset_selection selection;
    selection.source_number_1 = 21;
    Target t;
    std::uint8_t ok = G2D_OK;
    g2d_offset_contour_value(source, -1, 0, 0, &selection, &t.value, &ok);
    ASSERT_EQ(ok, G2D_OK);
    EXPECT_EQ(selection.source_element_1, &marker);
    EXPECT_EQ(numbers(t.head()).front(), 20);
    // An unknown number falls back to the first node. The same selection is used again, so the
    // marker from the first call must be overwritten and not merely left alone.
    selection.source_number_1 = 99;
    g2d_offset_contour_value(source, -1, 0, 0, &selection, &t.value, &ok);
    EXPECT_EQ(numbers(t.head()).front(), 1);
    EXPECT_EQ(selection.source_element_1, nullptr);
}

TEST(Offset, AcuteCornersGetCornerArcsAfterTheirOwnSegment)
{
    // A sharp triangle offset outward: the sharp point of its acute corner
    // lies beyond 10 |D|, so an arc around the source corner closes it. Its
    // first and last sides share a source number, and the arc made at the
    // end of the last side follows that side.
    Source s;
    // The sides at (0, 0) are about 1.4 degrees apart, so their sharp point would lie about 80
    // from the corner at distance 1. The other two corners are close to right angles and are
    // simply extended.
    s.chain.polygon({P(0, 0), P(40, 1), P(40, 2)});
    // With both sides numbered alike, placing the arc by a search for the number would put it
    // after the first side and give "LALL".
    s.chain.last->source_number_1 = s.chain.head->source_number_1;
    Target t;
    ASSERT_EQ(offset(s, t, -1), G2D_OK);
    EXPECT_EQ(kinds(t.head()), "LLLA") << contour_text_write_chain(t.head());
    expect_continuous(t.head(), true, "triangle");
    expect_sound_arcs(t.head(), "triangle");
}

TEST(Offset, ChainsClosedWithinTheBuildersToleranceAreOffsetAsClosed)
{
    Source s;
    s.chain.polygon({P(0, 0), P(4, 0), P(4, 2), P(0, 2)});
    s.chain.last->geometry.line.end = P(0, 1e-6);
    // The stored carrier, including its length, was derived from the old end point, so it has to
    // be computed again after the end is moved.
    g2d_line_from_points(s.chain.last->geometry.line.start, s.chain.last->geometry.line.end,
                         &s.chain.last->geometry.line.line);
    Target t;
    ASSERT_EQ(offset(s, t, -1), G2D_OK);
    // This tells closed from open: as an open chain the first side would start at (0, -1), moved
    // sideways only, while a closed corner is extended to x = -1.
    EXPECT_NEAR(g2d_enter_point(t.head()).x, -1, 1e-5);
    EXPECT_NEAR(g2d_enter_point(t.head()).y, -1, 1e-5);
}

TEST(Offset, AStraightEdgeSplitInTwoGivesNoError)
{
    Source s;
    // The two halves of the bottom lie on one carrier, and after the offset they still do.
    // Parallel carriers have no single crossing, so the joint must be made without treating that
    // as an error.
    s.chain.polygon({P(0, 0), P(2, 0), P(4, 0), P(4, 2), P(0, 2)});
    Target t;
    Mes_print_capture capture;
    g2d_take_pending_error();
    ASSERT_EQ(offset(s, t, -1), G2D_OK);
    EXPECT_EQ(g2d_take_pending_error(), 0);
    EXPECT_TRUE(capture.text().empty()) << capture.text();
    // Both halves stay as separate segments; the offset does not merge them.
    EXPECT_EQ(kinds(t.head()), "LLLLL");
    expect_continuous(t.head(), true, "split edge");
}

// The tangent at p is perpendicular to the radius, and the sense of the run p, q, r decides which
// of the two directions is returned.
TEST(Offset, ArcTangents)
{
    Pools pools;
    Chain c(pools);
    g2d_segment* arc = c.arc(P(0, 0), P(1, 0), P(0, 1));
    struct Case {
        g2d_point p, q, r;
        double x, y; // expected direction
    };
    const Case cases[] = {
        {P(0, 1), P(-1, 0), P(0, -1), -1, 0}, // above the centre, counter-clockwise
        {P(0, 1), P(1, 0), P(0, -1), 1, 0},   // clockwise
        {P(1, 0), P(0, 1), P(-1, 0), 0, 1},   // beside it
        {P(1, 0), P(0, -1), P(-1, 0), 0, -1},
        {P(0.6, 0.8), P(-0.8, 0.6), P(-0.6, -0.8), -0.8, 0.6},
        {P(0, 0), P(0, 0), P(0, 0), 0, 0}, // at the centre: no direction
    };
    const Case through_origin[] = {
        // The tangent line passes through the origin.
        {P(0, 0), P(1, 1), P(0, 2), 1, 0},
        {P(0, 0), P(-1, 1), P(0, 2), -1, 0},
    };
    for (const Case& k : cases) {
        const g2d_point t = g2d_arc_tangent_at(arc, k.p, k.q, k.r);
        // The length of the returned vector is not specified, so it is normalised before
        // comparing. For the row without a direction the divisor is 1, which avoids 0 / 0 and
        // demands a true zero vector.
        const double n = k.x == 0 && k.y == 0 ? 1.0 : std::hypot(t.x, t.y);
        EXPECT_NEAR(t.x / n, k.x, 1e-12) << k.p.x << "," << k.p.y;
        EXPECT_NEAR(t.y / n, k.y, 1e-12) << k.p.x << "," << k.p.y;
    }
    Chain shifted(pools);
    // The centre is (0, 1) and the radius 1, so the tangent at (0, 0) is the x axis itself; the q
    // of each row decides between +x and -x.
    g2d_segment* around = shifted.arc(P(0, 1), P(0, 0), P(1, 1));
    for (const Case& k : through_origin) {
        const g2d_point t = g2d_arc_tangent_at(around, k.p, k.q, k.r);
        const double n = std::hypot(t.x, t.y);
        // Stops before a division by zero, and rejects a zero vector where a direction exists.
        ASSERT_GT(n, 0) << k.q.y;
        EXPECT_NEAR(t.x / n, k.x, 1e-12) << k.q.y;
        EXPECT_NEAR(t.y / n, k.y, 1e-12) << k.q.y;
    }
}

TEST(Offset, FromElementsThroughTheValueCalls)
{
    Source s;
    rectangle(s.chain);
    static g2d_contour_value* source;
    source = s.ordered();
    static double numbers_of[3];
    numbers_of[0] = -1;
    numbers_of[1] = 0.5;
    numbers_of[2] = 0;
    v3_element contour;
    v3_element distance;
    v3_element r1;
    v3_element r2;
    v3_element missing;
    contour.value = source;
    distance.value = &numbers_of[0];
    r1.value = &numbers_of[1];
    r2.value = &numbers_of[2];
    // Captures nothing, so it converts to the plain function pointers that the service table
    // holds. An element without a value lowers ok, as the rows with an absent input need.
    const auto value = [](v3_element* e, void** v, std::uint8_t* ok) {
        *v = e->value;
        if (*v == nullptr) {
            *ok = 0;
        }
    };
    const g2d_offset_services services = {value, value, nullptr};
    g2d_set_offset_services(&services);
    Target t;
    g2d_offset_selection selection;
    std::uint8_t ok = G2D_OK;
    g2d_offset_contour(nullptr, &contour, &distance, &r1, &r2, &selection, &t.value, &ok);
    EXPECT_EQ(ok, G2D_OK);
    EXPECT_EQ(kinds(t.head()), "LALALALA"); // rounded outer corners
    // The radius is handed over by address, so the offset could change the caller's number; it
    // must not.
    EXPECT_EQ(numbers_of[1], 0.5);
    // Takes the value from one input at a time. It is put back straight after the call, so each
    // round lacks exactly one.
    for (v3_element* absent : {&contour, &distance, &r1, &r2}) {
        Target u;
        ok = G2D_OK;
        void* kept = absent->value;
        absent->value = nullptr;
        g2d_offset_contour(nullptr, &contour, &distance, &r1, &r2, &selection, &u.value, &ok);
        absent->value = kept;
        EXPECT_EQ(ok, 0);
        EXPECT_EQ(u.value.nodes, nullptr);
    }
    ok = G2D_OK;
    g2d_offset_contour(nullptr, &contour, &missing, &r1, &r2, &selection, &t.value, &ok);
    EXPECT_EQ(ok, 0);
    // The table is a local of this test and must not stay installed beyond it. Only EXPECT checks
    // come before, so no failed check returns early and skips this line.
    g2d_set_offset_services(nullptr);
}
