// Chains from member lists, orientation codes and the gap report through a
// recording dialog, copies, and the chain utilities.

#include "contour_fixture.h"

#include "v3_contour/g2d_contour.h"

#include "runtime/mes_print.h"
#include "v3_base/v3_versions.h"
#include "v3_tables/v3_element.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace contour_test;

namespace {

// Records what the gap report shows and answers with a fixed choice.
struct Recorder {
    // One text per service call, in call order. This lets a test check that elements are switched
    // on before the error and off before the question.
    std::vector<std::string> calls;
    // Returned for every question. With 1 the ordering goes on past the gap, with 2 it stops
    // there.
    int answer = 1;
    // Handed back when the gap report asks whether it is suppressed; true keeps the other services
    // from being called.
    bool suppressed = false;
};
// The service lambdas capture nothing, so they reach the current test's record through this
// pointer. It is set only while a test of the fixture runs, and a service called outside that time
// would dereference null.
Recorder* recorder = nullptr;

// The entries are matched to the service structure by position, so a member added or moved there
// must be followed here. The null entries are services these tests give no function for.
const g2d_contour_services recording = {
    nullptr,
    nullptr,
    [] { return recorder->suppressed; },
    [](v3_element* e, bool on) { recorder->calls.push_back((on ? "on " : "off ") + std::to_string(e->number)); },
    [](int entry) { recorder->calls.push_back("error " + std::to_string(entry)); },
    [](int q, int a, int b) {
        recorder->calls.push_back("choose " + std::to_string(q) + " " + std::to_string(a) + " " + std::to_string(b));
        return recorder->answer;
    },
    nullptr,
};

// gtest builds a new fixture object for each test, so the record and the pools start fresh. The
// installed services and the report switch are global and have to be set up and taken down around
// each test.
class Chains : public ::testing::Test {
protected:
    Recorder rec;
    Pools pools;
    void SetUp() override
    {
        // The record must be in place before the services are installed, since each of them
        // dereferences it.
        recorder = &rec;
        g2d_set_contour_services(&recording);
        g2d_set_gap_report(true);
    }
    void TearDown() override
    {
        // The services go first, so that none of them is still installed when the record pointer
        // becomes null.
        g2d_set_contour_services(nullptr);
        recorder = nullptr;
    }
};

// Elements of a contour's member list, their values in the fixture.
struct Members {
    v3_rule_node line_type;
    v3_rule_node circle_type;
    v3_rule_node text_type;
    // All four vectors get their full size at once because elements and links hold addresses into
    // them; growing one would leave those pointers dangling. The fixed size allows at most eight
    // members, and add does not check it.
    std::vector<v3_element> elements = std::vector<v3_element>(8);
    std::vector<g2d_line_record> lines = std::vector<g2d_line_record>(8);
    std::vector<g2d_arc_record> arcs = std::vector<g2d_arc_record>(8);
    std::vector<g2d_member_link> links = std::vector<g2d_member_link>(8);
    // The next free slot, shared by the four vectors: a member's element, link and value record
    // all have the same index.
    std::size_t count = 0;
    Members()
    {
        line_type.number = G2D_PRIMITIVE_LINE;
        circle_type.number = G2D_PRIMITIVE_CIRCLE;
        text_type.number = 400;
    }
    // Fills the next slot and ties it to the previous link, so the list follows the order of the
    // calls. Numbers start at 10: the third member is element 12. The value may be null, which one
    // test uses on purpose.
    v3_element* add(v3_rule_node* type, void* value)
    {
        v3_element& e = elements[count];
        e.number = static_cast<int32_t>(10 + count);
        e.primitive = type;
        e.value = value;
        links[count].element = &e;
        if (count > 0) {
            links[count - 1].next = &links[count];
        }
        ++count;
        return &e;
    }
    v3_element* line(g2d_point a, g2d_point b)
    {
        // The record is written before add raises the count, so it lands in the slot of the
        // element that will point to it.
        lines[count] = line_record(a, b);
        return add(&line_type, &lines[count]);
    }
    v3_element* arc(g2d_point c, g2d_point a, g2d_point b)
    {
        arcs[count] = arc_record(c, a, b);
        return add(&circle_type, &arcs[count]);
    }
};

} // namespace

TEST_F(Chains, BuildCopiesMemberValuesAndOrdersThem)
{
    // The travel runs 0,0 to 10,0, up the arc to 10,10, back to 0,10 and down to 0,0. The third
    // line is stored from 0,10 to 10,10, so it alone gets code 4; the others that follow on get 3
    // and the first gets 1.
    Members m;
    m.line(P(0, 0), P(10, 0));
    m.arc(P(10, 5), P(10, 0), P(10, 10));
    m.line(P(0, 10), P(10, 10)); // stored against the direction of travel
    m.line(P(0, 10), P(0, 0));
    g2d_segment* head = nullptr;
    std::uint8_t ok = 0;
    g2d_contour_build(&m.links[0], &head, pools.segments, &ok);
    EXPECT_EQ(ok, G2D_OK);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(numbers(head), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_EQ(orientations(head), (std::vector<int>{1, 3, 4, 3}));
    const auto s = segments_of(head);
    EXPECT_EQ(s[1]->kind, G2D_SEGMENT_ARC);
    EXPECT_DOUBLE_EQ(s[1]->geometry.arc.radius, 5);
    EXPECT_EQ(s[1]->source_element_1, &m.elements[1]);
    for (g2d_segment* x : s) {
        // A segment made from a member carries only its first source; the second source and the
        // junction data stay zero.
        EXPECT_EQ(x->junction, 0);
        EXPECT_EQ(x->mark, 0);
        EXPECT_EQ(x->source_number_2, 0);
        EXPECT_EQ(x->source_element_2, nullptr);
    }
    EXPECT_TRUE(rec.calls.empty()); // closed: no gap
}

TEST_F(Chains, BuildLeavesOutMembersOfOtherTypesWithAMessage)
{
    // The text element, number 11, stands between two lines that meet at 1,0. Leaving it out must
    // not break the chain, so 10 and 12 remain, and the message has to name the missing number.
    Members m;
    m.line(P(0, 0), P(1, 0));
    int text_value = 0;
    m.add(&m.text_type, &text_value);
    m.line(P(1, 0), P(1, 1));
    g2d_segment* head = nullptr;
    std::uint8_t ok = 0;
    // The two lines form an open chain, whose gap would otherwise be put to the recorder.
    rec.suppressed = true;
    Mes_print_capture capture;
    g2d_contour_build(&m.links[0], &head, pools.segments, &ok);
    EXPECT_EQ(numbers(head), (std::vector<int>{10, 12}));
    for (g2d_segment* s = head; s != nullptr; s = s->next) {
        EXPECT_EQ(s->kind, G2D_SEGMENT_LINE);
    }
    EXPECT_NE(capture.text().find("11"), std::string::npos) << capture.text();
}

TEST_F(Chains, AFailingValueEndsTheBuildWithoutAChain)
{
    // The first line is good, yet the null value of the second member discards it too: the caller
    // gets no partial chain.
    Members m;
    m.line(P(0, 0), P(1, 0));
    m.add(&m.line_type, nullptr); // no value
    m.line(P(1, 0), P(1, 1));
    g2d_segment* head = nullptr;
    std::uint8_t ok = 0;
    g2d_contour_build(&m.links[0], &head, pools.segments, &ok);
    EXPECT_EQ(head, nullptr);
    EXPECT_EQ(ok, G2D_OK); // the empty chain orders; callers test the head
}

TEST_F(Chains, OrientationCodesAndGapReports)
{
    struct Case {
        const char* what;
        void (*build)(Chain&);
        std::vector<int> orientations;
        std::vector<std::string> calls;
    };
    // Codes 1 and 2 begin a chain and 3 and 4 continue one; the even codes travel from the stored
    // end to the stored start. In the second case the first line must run from 1,0 to 0,0 to meet
    // its successor, hence 2, then 4 and 3 lead back to 1,0.
    const std::vector<Case> cases = {
        {"one line: its open end is reported once",
         [](Chain& c) { c.line(P(0, 0), P(1, 0)); },
         {1},
         {"on 0", "error 123", "off 0", "choose 165 166 167"}},
        {"the second joins the first's start",
         [](Chain& c) {
             c.line(P(0, 0), P(1, 0));
             c.line(P(0, 1), P(0, 0));
             c.line(P(0, 1), P(1, 0));
         },
         {2, 4, 3},
         {}},
        {"a closed triangle, then a new chain",
         [](Chain& c) {
             // The triangle closes on itself, so stepping to segment 3 is no gap. Only the open
             // end of the new line is reported, with that one element shown.
             c.polygon({P(0, 0), P(4, 0), P(0, 3)});
             c.line(P(9, 9), P(8, 8));
         },
         {1, 3, 3, 1},
         {"on 3", "error 123", "off 3", "choose 165 166 167"}},
        {"a full circle after an open chain",
         [](Chain& c) {
             // The open line before the circle is reported together with the circle. The circle
             // itself is closed, so the step from it to the last line is silent, and the last line
             // then reports its own open end.
             c.line(P(0, 0), P(1, 0));
             c.circle(P(5, 5), 1);
             c.line(P(9, 9), P(8, 8));
         },
         {1, 2, 1},
         {"on 1", "on 0", "error 123", "off 1", "off 0", "choose 165 166 167", "on 2", "error 123", "off 2",
          "choose 165 166 167"}},
        {"ends closer than 1e-5 join",
         [](Chain& c) {
             // The ends differ by 9.9e-6 in x and in y, about 1.4e-5 in a straight line, and still
             // join. The limit therefore applies to each coordinate and not to the distance.
             c.line(P(0, 0), P(1, 0));
             c.line(P(1 + 9.9e-6, -9.9e-6), P(0, 0));
         },
         {1, 3},
         {}},
        {"1e-5 apart is a gap",
         [](Chain& c) {
             // A difference of exactly 1e-5 in y no longer joins, so the limit itself is excluded.
             // Two reports follow: the gap between the lines and then the open end of the second.
             c.line(P(0, 0), P(1, 0));
             c.line(P(1, 1e-5), P(2, 2));
         },
         {1, 1},
         {"on 1", "on 0", "error 123", "off 1", "off 0", "choose 165 166 167", "on 1", "error 123", "off 1",
          "choose 165 166 167"}},
    };
    for (const Case& k : cases) {
        Pools p;
        Chain c(p);
        k.build(c);
        // Element numbers of the recorder are the segment's index.
        std::vector<v3_element> elements(8);
        int i = 0;
        for (g2d_segment* s = c.head; s != nullptr; s = s->next, ++i) {
            elements[i].number = i;
            s->source_element_1 = &elements[i];
        }
        // The record is shared by all cases of the loop, so the calls of the previous case have to
        // go first.
        rec.calls.clear();
        EXPECT_EQ(g2d_contour_order(c.head), G2D_OK) << k.what;
        EXPECT_EQ(orientations(c.head), k.orientations) << k.what;
        EXPECT_EQ(rec.calls, k.calls) << k.what;
    }
}

TEST_F(Chains, TheSecondChoiceStopsTheWalkAndSilencedReportsDoNot)
{
    for (const bool suppressed : {false, true}) {
        Pools p;
        Chain c(p);
        std::vector<v3_element> elements(3);
        // The recorder reads the number of each element it is shown, so every segment that may be
        // reported needs an element here.
        c.line(P(0, 0), P(1, 0))->source_element_1 = &elements[0];
        c.line(P(5, 5), P(6, 6))->source_element_1 = &elements[1];
        c.line(P(9, 9), P(8, 8))->source_element_1 = &elements[2];
        rec.answer = 2;
        rec.suppressed = suppressed;
        rec.calls.clear();
        const std::uint8_t result = g2d_contour_order(c.head);
        if (suppressed) {
            EXPECT_EQ(result, G2D_OK);
            EXPECT_TRUE(rec.calls.empty());
            EXPECT_EQ(orientations(c.head), (std::vector<int>{1, 1, 1}));
        } else {
            EXPECT_EQ(result, 0);
            // The second line already has its code when the question comes up; answer 2 ends the
            // walk there, so the third keeps 0. In the silent run the answer is never asked for
            // and all three are ordered.
            EXPECT_EQ(orientations(c.head), (std::vector<int>{1, 1, 0}));
        }
    }
    // The switch off: silent as well.
    rec.suppressed = false;
    rec.calls.clear();
    // The suppression service now answers false, so the silence that follows can come only from
    // this switch.
    g2d_set_gap_report(false);
    Chain c(pools);
    c.line(P(0, 0), P(1, 0));
    EXPECT_EQ(g2d_contour_order(c.head), G2D_OK);
    EXPECT_TRUE(rec.calls.empty());
    g2d_set_gap_report(true);
}

TEST_F(Chains, CopyListCopiesEveryNodeSilentlyAndReordersTheSource)
{
    Chain a(pools);
    a.line(P(0, 0), P(1, 0));
    a.line(P(1, 0), P(1, 1));
    Chain b(pools);
    b.circle(P(3, 3), 2);
    g2d_contour_node* first = a.node();
    first->data[4] = 7.5;
    g2d_contour_node* second = b.node();
    first->next = second;
    second->previous = first;
    // Cleared so that the 1 found after the copy can come only from a new ordering of the source.
    a.head->orientation = 0;
    g2d_contour_node* copy = nullptr;
    g2d_contour_copy_list(first, &copy, pools.nodes, pools.segments);
    EXPECT_TRUE(rec.calls.empty()); // the open chain is not reported
    // The copy is silent, yet the report switch must read on afterwards, or later orderings would
    // lose their gap reports.
    EXPECT_TRUE(g2d_gap_report());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->next, nullptr);
    EXPECT_EQ(copy->next->previous, copy);
    EXPECT_EQ(copy->previous, nullptr);
    EXPECT_EQ(copy->next->next, nullptr);
    EXPECT_DOUBLE_EQ(copy->data[4], 7.5);
    const auto s = segments_of(copy->first_segment);
    ASSERT_EQ(s.size(), 2U);
    EXPECT_NE(s[0], a.head);
    EXPECT_EQ(s[0]->previous, nullptr);
    // The copied segments point back to each other and not into the source chain, unlike the
    // result of copying a single node.
    EXPECT_EQ(s[1]->previous, s[0]);
    EXPECT_DOUBLE_EQ(s[1]->geometry.line.end.y, 1);
    EXPECT_EQ(a.head->orientation, 1); // the source ordered again
    EXPECT_DOUBLE_EQ(copy->next->first_segment->geometry.arc.radius, 2);
}

TEST_F(Chains, PoolRecordsAreClearedWhenTaken)
{
    g2d_segment* s = g2d_new_segment(pools.segments);
    // The fields are filled with values other than zero, and the link points to the record itself,
    // so that anything left uncleared shows up in the second use.
    s->junction = 9;
    s->orientation = 4;
    s->next = s;
    s->geometry.line.start = P(3, 3);
    pool_reinit(pools.segments); // the pool hands the same record out again
    g2d_segment* again = g2d_new_segment(pools.segments);
    // Without the same record coming back, the checks below would say nothing about clearing, so
    // the test stops here if it differs.
    ASSERT_EQ(again, s);
    EXPECT_EQ(again->junction, 0);
    EXPECT_EQ(again->orientation, 0);
    EXPECT_EQ(again->next, nullptr);
    EXPECT_EQ(again->geometry.line.start.x, 0);
}

// ---- Utilities ----

TEST_F(Chains, TraversalPointsAndMeeting)
{
    Chain c(pools);
    g2d_segment* a = c.line(P(0, 0), P(1, 0));
    g2d_segment* b = c.arc(P(1, 1), P(1, 0), P(2, 1));
    g2d_point p;
    // Even codes run from the stored end to the stored start, and 0, a segment not yet ordered,
    // counts as even. The line from 0,0 to 1,0 therefore starts at x 1 and ends at x 0.
    for (const int o : {0, 2, 4}) {
        a->orientation = o;
        g2d_segment_traversal_start(a, &p);
        EXPECT_EQ(p.x, 1) << o;
        g2d_segment_traversal_end(a, &p);
        EXPECT_EQ(p.x, 0) << o;
    }
    a->orientation = 3;
    b->orientation = 3;
    EXPECT_TRUE(g2d_segments_meet(a, b, 0.01));
    // The points are equal, yet a tolerance of zero refuses them: the difference has to be smaller
    // than the limit, not equal to it.
    EXPECT_FALSE(g2d_segments_meet(a, b, 0.0));
    // A shift of 2e-7 already fails at 0.01, so that argument is not a plain distance in drawing
    // units. The negative value selects a wider test that still accepts the shift.
    b->geometry.arc.start.x += 2e-7;
    EXPECT_FALSE(g2d_segments_meet(a, b, 0.01));
    EXPECT_TRUE(g2d_segments_meet(a, b, -1.0));
}

TEST_F(Chains, SortingMovesEachJoiningSegmentBehindItsPredecessor)
{
    for (const bool s2_reversed : {false, true}) {
        Pools p;
        Chain c(p);
        // Segment 1 ends at 1,0, where 3 begins, and 3 leads to 1,1, where 2 begins; so 3 has to
        // move in front of 2. Segment 4 touches none of them and stays last.
        c.line(P(0, 0), P(1, 0));  // 1
        c.line(P(1, 1), P(0, 1));  // 2
        if (s2_reversed) {
            c.line(P(1, 1), P(1, 0)); // 3
        } else {
            c.line(P(1, 0), P(1, 1));
        }
        c.line(P(7, 7), P(8, 8)); // 4 joins nothing
        g2d_sort_segment_chain(&c.head);
        EXPECT_EQ(numbers(c.head), (std::vector<int>{1, 3, 2, 4})) << s2_reversed;
        // Unlike the ordering by g2d_contour_order, sorting gives the first segment 3 and not 1.
        // Segment 3 gets 4 when it is stored from 1,1 to 1,0, against the travel.
        EXPECT_EQ(orientations(c.head), (std::vector<int>{3, s2_reversed ? 4 : 3, 3, 4})) << s2_reversed;
    }
}

TEST_F(Chains, DuplicatesWithTheSameSourcesAndMarkAreUnlinked)
{
    Chain c(pools);
    g2d_segment* a = c.line(P(0, 0), P(1, 0));
    g2d_segment* reversed = c.line(P(1, 0), P(0, 0));
    g2d_segment* arc = c.arc(P(1, 1), P(1, 0), P(2, 1));
    g2d_segment* other_mark = c.line(P(0, 0), P(1, 0));
    g2d_segment* elsewhere = c.line(P(0, 0), P(1, 5));
    // Equal sources are a condition for being a duplicate, so they are made equal here. What then
    // keeps a segment is its mark, as for other_mark, or a different end, as for elsewhere; a line
    // with its ends exchanged still counts as the same.
    for (g2d_segment* s : {reversed, arc, other_mark, elsewhere}) {
        s->source_number_1 = a->source_number_1;
    }
    other_mark->mark = 3;
    g2d_remove_duplicate_segments(&c.head);
    // Different kinds count as the same segment.
    EXPECT_EQ(segments_of(c.head), (std::vector<g2d_segment*>{a, other_mark, elsewhere}));
    EXPECT_TRUE(g2d_segments_identical(c.circle(P(0, 0), 1), arc));
}

TEST_F(Chains, PairingNumbersSegmentsOfTheSameSourcesAcrossNodes)
{
    Chain a(pools);
    g2d_segment* s1 = a.line(P(0, 0), P(1, 0));
    g2d_segment* lone = a.line(P(1, 0), P(2, 0));
    g2d_segment* s2 = a.line(P(2, 0), P(3, 0));
    Chain b(pools);
    g2d_segment* s3 = b.line(P(5, 0), P(6, 0));
    g2d_segment* f1 = b.arc(P(0, 0), P(1, 0), P(0, 1));
    g2d_segment* f2 = b.arc(P(0, 0), P(0, 1), P(-1, 0));
    // The preset marks of 9, and the junction of 1 on the arcs below, must be replaced: pairing
    // numbers the groups anew and does not keep what it finds.
    for (g2d_segment* s : {s1, s2, s3}) {
        s->source_number_1 = 4;
        s->source_number_2 = 5;
        s->mark = 9;
    }
    for (g2d_segment* s : {f1, f2}) {
        s->source_number_1 = 6;
        s->source_number_2 = 7;
        s->junction = 1;
    }
    g2d_contour_node* n = a.node();
    n->next = b.node();
    g2d_pair_junctions(n);
    // The group of three gets one common junction number although s3 lies in the second node, and
    // its marks count 1, 2, 3 along the chains.
    EXPECT_EQ((std::vector<int>{s1->junction, s2->junction, s3->junction}), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ((std::vector<int>{s1->mark, s2->mark, s3->mark}), (std::vector<int>{1, 2, 3}));
    // A segment that shares its sources with no other is not a junction and stays at zero.
    EXPECT_EQ(lone->junction, 0);
    EXPECT_EQ(lone->mark, 0);
    // The first arc gets mark 1 again, but the second gets 4 and not 2: the count of the later
    // marks runs on from the group before.
    EXPECT_EQ((std::vector<int>{f1->junction, f2->junction, f1->mark, f2->mark}), (std::vector<int>{3, 3, 1, 4}));
}

TEST_F(Chains, NodeCopiesAndDirectionOperations)
{
    Chain c(pools);
    g2d_segment* l = c.line(P(0, 0), P(2, 0));
    g2d_segment* arc = c.arc(P(2, 1), P(2, 0), P(3, 1));
    g2d_contour_node* copy = g2d_copy_contour_node(c.node(), pools.nodes, pools.segments);
    ASSERT_EQ(segments_of(copy->first_segment).size(), 2U);
    EXPECT_NE(copy->first_segment, l);
    // The copied segment still points back into the source chain. Whoever uses the copy must set
    // the back links before walking it backwards.
    EXPECT_EQ(copy->first_segment->next->previous, l); // rebuilt by the caller

    const g2d_arc_record before = arc->geometry.arc;
    // The call returns its argument, so it can be nested; exchanging the ends twice has to give
    // the stored arc back.
    g2d_segment_swap_ends(g2d_segment_swap_ends(arc));
    EXPECT_EQ(arc->geometry.arc.start.x, before.start.x);
    g2d_segment_swap_ends(arc);
    EXPECT_EQ(arc->geometry.arc.start.x, 3);
    EXPECT_EQ(arc->geometry.arc.middle.x, before.middle.x);

    struct Case {
        bool a_arc, b_arc;
        int a_orientation, b_orientation;
        double a_value, b_value;
        double sign;
    };
    // An arc next to a line decides the sign: code 3 gives -1, codes 2 and 4 give 1. Of two arcs
    // the smaller decides, so radii 3 and 2 with codes 4 and 3 give -1, and at equal radii the
    // first decides. Two lines give 1 whatever their codes and lengths.
    const Case cases[] = {
        {false, true, 3, 3, 1, 1, -1}, {false, true, 3, 4, 1, 1, 1},  {true, false, 2, 3, 1, 1, 1},
        {true, false, 3, 3, 1, 1, -1}, {true, true, 3, 3, 2, 2, -1},  {true, true, 4, 3, 2, 2, 1},
        {true, true, 4, 3, 3, 2, -1},  {false, false, 3, 3, 5, 2, 1}, {false, false, 4, 4, 5, 2, 1},
    };
    for (const Case& k : cases) {
        g2d_segment a;
        g2d_segment b;
        // The kind decides which field takes the value of the case below: the radius for an arc,
        // the length for a line.
        a.kind = k.a_arc ? G2D_SEGMENT_ARC : G2D_SEGMENT_LINE;
        b.kind = k.b_arc ? G2D_SEGMENT_ARC : G2D_SEGMENT_LINE;
        a.orientation = k.a_orientation;
        b.orientation = k.b_orientation;
        (k.a_arc ? a.geometry.arc.radius : a.geometry.line.line.length) = k.a_value;
        (k.b_arc ? b.geometry.arc.radius : b.geometry.line.line.length) = k.b_value;
        g2d_point axis;
        g2d_corner_turn_sign(&a, &b, &axis);
        EXPECT_EQ(axis.z, k.sign) << k.a_arc << k.b_arc << k.a_orientation << k.b_orientation;
        EXPECT_EQ(axis.x, 0);
    }
}

TEST(Contour_versions, TheSourcesAreInTheVersionList)
{
    g2d_segment s;
    // The result does not matter. The call makes this program refer to the chain utilities, so
    // that a linker taking only referenced objects from a library includes their version entry.
    g2d_segment_is_reversed(&s); // the chain utilities are linked in
    const std::vector<std::string> texts = v3_source_version_texts();
    const auto has = [&texts](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(has("deridu/src/g_2d.cont_ro:Aug 24 2010:17:37:06"));
    const auto named = [&texts](const std::string& name) {
        // Searching backwards from position 0 can match only at the beginning of the text. The
        // colon added to the name keeps a longer name with the same beginning from matching, and
        // the rest of the entry is left free.
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(name + ":", 0) == 0; });
    };
    EXPECT_TRUE(named("deridu/src/g_2d.contour"));
}
