// Corner fillets and the rounding of whole contours: expected fillets on
// small corners, and properties (tangency, continuity) on fixtures.

#include "contour_fixture.h"
#include "contour_text.h"

#include "v3_contour/g2d_round.h"

#include "runtime/mes_print.h"
#include "v3_geo/g2d_predicates.h"
#include "v3_tables/v3_element.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace contour_test;

namespace {

// A target with pools of its own, so that rounding takes new segments from here and not from the
// source. value points at the pools inside the same object, so a copy of a Result would still
// refer to the original's pools.
struct Result {
    g2d_contour_value value;
    Pools pools;
    Result()
    {
        value.segment_pool = pools.segments;
        value.node_pool = pools.nodes;
    }
    // Null after a failed call as well, so loops over the result simply do not run.
    g2d_segment* head() const { return value.nodes != nullptr ? value.nodes->first_segment : nullptr; }
};

// The value is returned by copy, but its node and pools stay with the chain, which must outlive
// it. Snapshots of the source are taken after this call, since ordering may change the chain.
g2d_contour_value ordered(Chain& c)
{
    g2d_set_gap_report(false);
    g2d_contour_order(c.head);
    g2d_set_gap_report(true);
    g2d_contour_value v;
    v.nodes = c.node();
    v.segment_pool = c.pools.segments;
    v.node_pool = c.pools.nodes;
    return v;
}

// A fillet touches its neighbour: the neighbour's carrier is r from the
// fillet's centre (or the circles touch) and they share the point.
void expect_tangent(const g2d_segment* fillet, const g2d_segment* x, const std::string& what)
{
    const g2d_arc_record& f = fillet->geometry.arc;
    if (x->kind == G2D_SEGMENT_LINE) {
        EXPECT_NEAR(g2d_point_line_distance(f.centre.x, f.centre.y, x->geometry.line.start, x->geometry.line.end),
                    f.radius, 1e-9)
            << what;
    } else {
        // The first form is touching from outside, the second from inside. In the D contour the
        // arc has radius 2 and the fillet 0.3, so their centres lie 1.7 apart.
        const double d = g2d_distance(f.centre, x->geometry.arc.centre);
        EXPECT_TRUE(std::fabs(d - (x->geometry.arc.radius + f.radius)) < 1e-9 ||
                    std::fabs(d - std::fabs(x->geometry.arc.radius - f.radius)) < 1e-9)
            << what;
    }
}

void expect_rounded_chain(const g2d_segment* head, bool closed, const std::string& what)
{
    // Collected into an array so that both neighbours can be reached by index, wrapping round at
    // the ends of a closed chain.
    std::vector<const g2d_segment*> v;
    for (const g2d_segment* s = head; s != nullptr; s = s->next) {
        v.push_back(s);
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        const bool last = i + 1 == v.size();
        if (last && !closed) {
            break;
        }
        const g2d_segment* n = v[last ? 0 : i + 1];
        EXPECT_TRUE(g2d_points_near(g2d_leave_point(v[i]), g2d_enter_point(n))) << what << " at " << i << "\n" << contour_text_write_chain(head);
        // The rounding marks its fillets with junction 1. Source arcs are not tested for tangency,
        // because they may meet their neighbours at an angle.
        if (v[i]->junction == 1) {
            expect_tangent(v[i], n, what);
            expect_tangent(v[i], v[i == 0 ? v.size() - 1 : i - 1], what);
        }
    }
}

} // namespace

TEST(Round, CornerFillets)
{
    struct Case {
        const char* what;
        bool right_turn;
        g2d_point centre, start, end;
        int orientation;
    };
    const Case cases[] = {
        {"left turn", false, P(-1, 1), P(-1, 0), P(0, 1), 3},
        {"right turn", true, P(-1, -1), P(0, -1), P(-1, 0), 4},
    };
    for (const Case& k : cases) {
        Pools p;
        Chain c(p);
        g2d_segment* a = c.line(P(-10, 0), P(0, 0));
        g2d_segment* b = c.line(P(0, 0), P(0, k.right_turn ? -10 : 10));
        // This corner does not go through the ordering, so the orientations are set by hand.
        a->orientation = 1;
        b->orientation = 3;
        g2d_round_corner(a, b, nullptr, 1, p.segments);
        ASSERT_NE(a->next, b) << k.what;
        const g2d_segment* f = a->next;
        // With null as the third argument the fillet ends the chain, although the second line used
        // to follow the first.
        EXPECT_EQ(f->next, nullptr) << k.what;
        EXPECT_EQ(f->junction, 1);
        EXPECT_EQ(f->source_number_1, 1);
        EXPECT_EQ(f->source_number_2, 2);
        EXPECT_EQ(f->orientation, k.orientation) << k.what;
        EXPECT_NEAR(f->geometry.arc.centre.x, k.centre.x, 1e-12) << k.what;
        EXPECT_NEAR(f->geometry.arc.centre.y, k.centre.y, 1e-12) << k.what;
        EXPECT_NEAR(f->geometry.arc.start.x, k.start.x, 1e-12) << k.what;
        EXPECT_NEAR(f->geometry.arc.start.y, k.start.y, 1e-12) << k.what;
        EXPECT_NEAR(f->geometry.arc.end.x, k.end.x, 1e-12) << k.what;
        EXPECT_NEAR(f->geometry.arc.end.y, k.end.y, 1e-12) << k.what;
        EXPECT_NEAR(a->geometry.line.end.x, -1, 1e-12);
        // For a right angle the fillet takes its radius from each line, 10 - 1 = 9. The length
        // stored with the carrier must follow the moved end point.
        EXPECT_NEAR(a->geometry.line.line.length, 9, 1e-12);
        EXPECT_NEAR(std::fabs(b->geometry.line.start.y), 1, 1e-12);
        EXPECT_NEAR(b->geometry.line.line.length, 9, 1e-12);
    }
}

// Two stages are kept apart: g2d_corner_roundable only sorts out corners not worth trying, so a
// row may say true and still get no fillet. In both cases the chain must be left unchanged and
// nothing printed.
TEST(Round, CornersThatStaySharp)
{
    struct Case {
        const char* what;
        void (*build)(Chain&);
        bool roundable;
    };
    // A right angle with radius 1 needs a length of 1 on both sides, and the short line has 0.5.
    // The arc ending at (2, 0) is heading straight up there, as is the line after it, so that
    // joint is already smooth.
    const Case cases[] = {
        {"collinear, one direction",
         [](Chain& c) {
             c.line(P(0, 0), P(1, 0));
             c.line(P(1, 0), P(2, 0));
         },
         false},
        {"collinear, turning back: tried, no fillet",
         [](Chain& c) {
             c.line(P(0, 0), P(1, 0));
             c.line(P(1, 0), P(0, 0));
         },
         true},
        {"radius above a short line",
         [](Chain& c) {
             c.line(P(0, 0), P(0.5, 0));
             c.line(P(0.5, 0), P(0.5, 5));
         },
         true},
        {"a line running on from an arc",
         [](Chain& c) {
             c.arc(P(0, 0), P(0, -2), P(2, 0));
             c.line(P(2, 0), P(2, 3));
         },
         false},
        {"a full circle",
         [](Chain& c) {
             c.line(P(0, 0), P(1, 0));
             c.circle(P(1, 1), 1);
         },
         false},
    };
    for (const Case& k : cases) {
        Pools p;
        Chain c(p);
        k.build(c);
        c.head->orientation = 1;
        c.head->next->orientation = g2d_segment_is_full_circle(c.head->next) ? 2 : 3;
        if (c.head->next->kind == G2D_SEGMENT_LINE && c.head->kind == G2D_SEGMENT_LINE &&
            !g2d_segments_meet(c.head, c.head->next, 1)) {
            c.head->next->orientation = 4;
        }
        EXPECT_EQ(g2d_corner_roundable(c.head, c.head->next), k.roundable) << k.what;
        // The written chain serves as a snapshot: a moved end point or an added segment would show
        // up in the comparison.
        const std::string before = contour_text_write_chain(c.head);
        Mes_print_capture capture;
        g2d_round_corner(c.head, c.head->next, c.head->next, 1, p.segments);
        EXPECT_EQ(contour_text_write_chain(c.head), before) << k.what;
        EXPECT_EQ(capture.text(), "") << k.what;
    }
    // A line touching the circle but turning back is tried.
    Pools p;
    Chain c(p);
    g2d_segment* arc = c.arc(P(0, 0), P(0, -2), P(2, 0));
    // The arc arrives at (2, 0) heading up and the line leaves downward. They touch tangentially,
    // but the path reverses, so this is not a smooth joint.
    g2d_segment* back = c.line(P(2, 0), P(2, -3));
    arc->orientation = 1;
    back->orientation = 3;
    EXPECT_TRUE(g2d_corner_roundable(arc, back));
}

TEST(Round, WholeContours)
{
    struct Case {
        const char* what;
        void (*build)(Chain&);
        double r;
        const char* kinds;
        bool closed;
    };
    // On the first rectangle two fillets of radius 1 use up the whole right side of length 2. It
    // stays in the chain with no length left, hence four L. The sign of the radius does not
    // matter, and 1e-10 counts as zero, or the triangle would give "LALALA".
    const Case cases[] = {
        {"rectangle", [](Chain& c) { c.polygon({P(0, 0), P(4, 0), P(4, 2), P(0, 2)}); }, 1, "LALALALA", true},
        {"rectangle, negative radius", [](Chain& c) { c.polygon({P(0, 0), P(4, 0), P(4, 2), P(0, 2)}); }, -1,
         "LALALALA", true},
        {"L with its inner corner", [](Chain& c) { c.polygon({P(0, 0), P(3, 0), P(3, 1), P(1, 1), P(1, 3), P(0, 3)}); },
         0.25, "LALALALALALA", true},
        {"open chain: inner corners only",
         [](Chain& c) {
             c.line(P(0, 0), P(4, 0));
             c.line(P(4, 0), P(4, 3));
             c.line(P(4, 3), P(0, 3));
         },
         0.5, "LALAL", false},
        {"D: an arc and a line",
         [](Chain& c) {
             c.line(P(-2, 0), P(2, 0));
             c.arc(P(0, 0), P(2, 0), P(-2, 0));
         },
         0.3, "LAAA", true},
        {"slot: tangent corners stay", [](Chain& c) {
             c.line(P(0, 0), P(4, 0));
             c.arc(P(4, 1), P(4, 0), P(4, 2));
             c.line(P(4, 2), P(0, 2));
             c.arc(P(0, 1), P(0, 2), P(0, 0));
         },
         0.3, "LALA", true},
        {"zero radius copies", [](Chain& c) { c.polygon({P(0, 0), P(4, 0), P(4, 2)}); }, 1e-10, "LLL", true},
    };
    for (const Case& k : cases) {
        Pools p;
        Chain c(p);
        k.build(c);
        g2d_contour_value source = ordered(c);
        const std::string before = contour_text_write_chain(c.head);
        Result out;
        std::uint8_t ok = G2D_OK;
        g2d_round_contour_value(&source, k.r, &out.value, &ok);
        ASSERT_EQ(ok, G2D_OK) << k.what;
        std::string kinds;
        for (const g2d_segment* s = out.head(); s != nullptr; s = s->next) {
            kinds += s->kind == G2D_SEGMENT_LINE ? 'L' : 'A';
            if (s->next != nullptr) {
                // A fillet is inserted between two segments, so the links have to be mended in
                // both directions.
                EXPECT_EQ(s->next->previous, s);
            }
        }
        EXPECT_EQ(kinds, k.kinds) << k.what << "\n" << contour_text_write_chain(out.head());
        expect_rounded_chain(out.head(), k.closed, k.what);
        // The ends must be trimmed on the copies only; the same source may be used again.
        EXPECT_EQ(contour_text_write_chain(c.head), before) << k.what << ": the source changed";
    }
}

TEST(Round, TwoChainsOfANodeAreRoundedApart)
{
    Pools p;
    Chain c(p);
    c.polygon({P(0, 0), P(2, 0), P(2, 2), P(0, 2)});
    // Starts away from the square, so one node now holds two separate closed chains. No fillet may
    // join the last side of the square to the first of the triangle.
    c.polygon({P(5, 0), P(7, 0), P(7, 2)});
    g2d_contour_value source = ordered(c);
    Result out;
    std::uint8_t ok = G2D_OK;
    g2d_round_contour_value(&source, 0.5, &out.value, &ok);
    std::vector<int> orientation;
    std::string kinds;
    for (const g2d_segment* s = out.head(); s != nullptr; s = s->next) {
        kinds += s->kind == G2D_SEGMENT_LINE ? 'L' : 'A';
    }
    // The square's closing fillet sits before the triangle's first side.
    EXPECT_EQ(kinds, "LALALALALALALA") << contour_text_write_chain(out.head());
}

TEST(Round, TheRadiusElementKeepsItsValueAndEmptySourcesFail)
{
    Pools p;
    Chain c(p);
    c.polygon({P(0, 0), P(4, 0), P(4, 2), P(0, 2)});
    static g2d_contour_value source;
    source = ordered(c);
    static double radius;
    radius = -1;
    v3_element contour_element;
    v3_element radius_element;
    contour_element.value = &source;
    radius_element.value = &radius;
    // Unlike the lookup in the offset tests, these leave ok alone when there is no value, so the
    // rounding itself has to notice the null.
    const g2d_offset_services values = {
        [](v3_element* e, void** v, std::uint8_t*) { *v = e->value; },
        [](v3_element* e, void** v, std::uint8_t*) { *v = e->value; },
        nullptr,
    };
    g2d_set_offset_services(&values);
    Result out;
    std::uint8_t ok = G2D_OK;
    g2d_round_contour(nullptr, &contour_element, &radius_element, &out.value, &ok);
    EXPECT_EQ(ok, G2D_OK);
    // The radius is used by size, but the sign must be dropped on a copy and not written back to
    // the element.
    EXPECT_EQ(radius, -1);
    std::size_t count = 0;
    for (const g2d_segment* s = out.head(); s != nullptr; s = s->next) {
        ++count;
    }
    // Four sides and four fillets.
    EXPECT_EQ(count, 8U);

    g2d_contour_value empty;
    contour_element.value = &empty;
    ok = G2D_OK;
    // out still holds the rounded rectangle here. A failed call must empty it, so that an old
    // result is not taken for the new one.
    g2d_round_contour(nullptr, &contour_element, &radius_element, &out.value, &ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(out.value.nodes, nullptr);
    contour_element.value = nullptr; // no value
    ok = G2D_OK;
    g2d_round_contour(nullptr, &contour_element, &radius_element, &out.value, &ok);
    EXPECT_EQ(ok, 0);
    // The table is local to this test, so it is removed before it goes out of scope.
    g2d_set_offset_services(nullptr);
}
