// Common tangent lines of circles and ellipses, checked by tangency.

#include "gdg_test_support.h"

#include "gdglib/gdg_tangent.h"

#include <cmath>
#include <thread>
#include <vector>

namespace {

constexpr double pi = 3.141592653589793;

// The line touches the conic at p: p satisfies the conic's equation and the
// line runs perpendicular to its gradient there (checked in the conic's frame).
void expect_touches(const GDGObject& o, const GDGVector& p, const GDGVector& direction)
{
    // Both types are reduced to a centre, a frame and two half axes; an arc is the case a == b.
    // The angular bounds of the object play no part here.
    const bool arc = o.type == GDGARC;
    const GDGVector c = arc ? o.arc()->center : o.elliptic()->center;
    const GDGVector* f = arc ? o.arc()->frame : o.elliptic()->frame;
    const double a = arc ? o.arc()->radius : o.elliptic()->maj_radius;
    const double b = arc ? o.arc()->radius : o.elliptic()->min_radius;
    const GDGVector d = GDGVectorSub(p, c), u = GDGVectorNormalize(direction);
    const double x = GDGVectorDot(d, f[0]), y = GDGVectorDot(d, f[1]);
    EXPECT_NEAR(x * x / (a * a) + y * y / (b * b), 1.0, 1e-9) << p.x << "," << p.y;
    // The gradient of x^2/a^2 + y^2/b^2 is written without its factor 2, which normalising
    // removes. The line's direction is projected on the same two frame axes, so the dot product
    // compares like with like and 0 means tangent.
    const GDGVector grad = GDGVectorNormalize(GDGVectorSet(x / (a * a), y / (b * b), 0));
    EXPECT_NEAR(grad.x * GDGVectorDot(u, f[0]) + grad.y * GDGVectorDot(u, f[1]), 0.0, 1e-8) << p.x << "," << p.y;
}

// Every segment touches both objects (first at its start), every contact
// tangent touches both at its start.
void expect_all_touch(const GDGObject& a, const GDGObject& b, const GDGTangentLines& list)
{
    for (int k = 0; k < list.count; ++k) {
        const GDGLine& l = *list.lines[k].line();
        expect_touches(a, l.start, l.s_vec);
        expect_touches(b, list.kinds[k] == 1 ? l.end_point() : l.start, l.s_vec);
    }
}

// Which side of the line the two centres lie on: outer tangents keep both on one side.
bool outer(const GDGLine& l, const GDGVector& c1, const GDGVector& c2)
{
    // The sign of each cross product tells the side. For the line from (0, 1) to (4, 1) the
    // centres (0, 0) and (4, 0) both give -4, and the product 16 means outer. A centre on the line
    // gives 0 and does not count as outer.
    const double s1 = GDGVectorCross2D(l.s_vec, GDGVectorSub(c1, l.start));
    const double s2 = GDGVectorCross2D(l.s_vec, GDGVectorSub(c2, l.start));
    return s1 * s2 > 0;
}

class TangentLinesTest : public GdgTest {
protected:
    void TearDown() override
    {
        // This runs also after tests that have already destroyed the list or never filled it, so
        // the destruct call has to accept an empty one.
        GDGTangentLinesDestruct(&list);
        GdgTest::TearDown();
    }
    GDGTangentLines list;
};

TEST_F(TangentLinesTest, TwoCirclesInEveryPosition)
{
    // The first circle is the unit circle at the origin, the second has radius r2 and centre (x2,
    // 0). Radii 1 and 2 give the limits 3 and 1: a distance above 3 is apart, 3 touches outside, 2
    // crosses, 1 touches inside. Outer lines come first, then the inner ones or the contact
    // tangent, whose entry in outer is not read.
    struct Case {
        double r2, x2;
        int count;
        std::vector<int> kinds;
        std::vector<bool> outer;
    } cases[] = {
        {2, 10, 4, {1, 1, 1, 1}, {true, true, false, false}}, // apart
        {2, 3, 3, {1, 1, 0}, {true, true, false}},            // touching from outside
        {2, 2, 2, {1, 1}, {true, true}},                      // crossing
        {2, 1, 1, {0}, {false}},                              // touching from inside
        {2, 0.5, 0, {}, {}},                                  // inside
        {1, 5, 4, {1, 1, 1, 1}, {true, true, false, false}},  // equal radii
    };
    for (const Case& c : cases) {
        GDGArc a1 = make_arc(GDGNullVector, 1, 0, 2 * pi), a2 = make_arc(GDGVectorSet(c.x2, 0, 0), c.r2, 0, 2 * pi);
        GDGObject o1 = gdg_object_of_arc(&a1), o2 = gdg_object_of_arc(&a2);
        // The assertion stops the test before the loop below, where a longer list would run past
        // the expected vectors.
        ASSERT_EQ(GDGCommonTangentLines(o1, o2, &list, false), c.count) << c.x2;
        expect_all_touch(o1, o2, list);
        for (int k = 0; k < list.count; ++k) {
            EXPECT_EQ(list.kinds[k], c.kinds[k]) << c.x2 << " " << k;
            if (list.kinds[k] == 1) {
                EXPECT_EQ(outer(*list.lines[k].line(), a1.center, a2.center), c.outer[k]) << c.x2 << " " << k;
            }
        }
        GDGTangentLinesDestruct(&list);
    }
    // The contact tangent of circles touching from outside runs from (1, 0) straight down.
    GDGArc a1 = make_arc(GDGNullVector, 1, 0, 2 * pi), a2 = make_arc(GDGVectorSet(3, 0, 0), 2, 0, 2 * pi);
    GDGObject o1 = gdg_object_of_arc(&a1), o2 = gdg_object_of_arc(&a2);
    GDGObject::common_tangents(o1, o2, list, false);
    ASSERT_EQ(list.count, 3);
    expect_point(list.lines[2].line()->start, 1, 0);
    expect_point(list.lines[2].line()->end_point(), 1, -1000);
}

TEST_F(TangentLinesTest, BoundedArcsKeepOnlyLinesTouchingThem)
{
    // Upper half arcs: only the upper outer tangent touches both.
    GDGArc a1 = make_arc(GDGNullVector, 1, 0, pi), a2 = make_arc(GDGVectorSet(4, 0, 0), 1, 0, pi);
    GDGObject o1 = gdg_object_of_arc(&a1), o2 = gdg_object_of_arc(&a2);
    // The lower outer tangent touches both circles at -90 degrees. The inner ones touch at 60 and
    // 240 or at -60 and 120 degrees, since the cosine is (1 + 1) / 4, so each of them misses one
    // of the half arcs.
    ASSERT_EQ(GDGCommonTangentLines(o1, o2, &list, true), 1);
    expect_point(list.lines[0].line()->start, 0, 1);
    expect_point(list.lines[0].line()->end_point(), 4, 1);
    GDGTangentLinesDestruct(&list);
    EXPECT_EQ(GDGCommonTangentLines(o1, o2, &list, false), 4);
}

TEST_F(TangentLinesTest, UnitConicsGiveTwoOuterAndTwoInnerTangents)
{
    // Ellipses with equal half axes are circles, so the results can be compared with known lines:
    // y = 1 and y = -1 outside, and two through the midpoint of the centres. The loop takes first
    // an ellipse and then an arc as the first operand.
    GDGElliptic e1 = make_ellipse(GDGNullVector, 1, 1, 0, 2 * pi);
    GDGElliptic e2 = make_ellipse(GDGVectorSet(4, 0, 0), 1, 1, 0, 2 * pi);
    GDGArc a1 = make_arc(GDGNullVector, 1, 0, 2 * pi);
    GDGObject oe1 = gdg_object_of_elliptic(&e1), oe2 = gdg_object_of_elliptic(&e2), oa1 = gdg_object_of_arc(&a1);
    for (const GDGObject* first : {&oe1, &oa1}) {
        ASSERT_EQ(GDGCommonTangentLines(*first, oe2, &list, false), 4);
        expect_all_touch(*first, oe2, list);
        int outer_count = 0;
        for (int k = 0; k < list.count; ++k) {
            const GDGLine& l = *list.lines[k].line();
            EXPECT_EQ(list.kinds[k], 1);
            if (outer(l, GDGNullVector, e2.center)) {
                ++outer_count;
                EXPECT_NEAR(std::fabs(l.start.y), 1, 1e-6);
                EXPECT_NEAR(l.start.x, 0, 1e-6);
                EXPECT_NEAR(l.end_point().x, 4, 1e-6);
            } else {
                // Inner tangents cross the axis at (2, 0).
                EXPECT_NEAR(l.start.y - l.s_vec.y * (l.start.x - 2) / l.s_vec.x, 0, 1e-6);
            }
        }
        EXPECT_EQ(outer_count, 2);
        GDGTangentLinesDestruct(&list);
    }
}

TEST_F(TangentLinesTest, GeneralEllipsesAndExchangedOperands)
{
    GDGElliptic e1 = make_ellipse(GDGNullVector, 2, 1, 0, 2 * pi);
    // The axis (1, 1, 0) turns the second ellipse by 45 degrees, so that mixing up frame and world
    // coordinates would show.
    GDGElliptic e2 = make_ellipse(GDGVectorSet(6, 1, 0), 1.5, 0.5, 0, 2 * pi, GDGVectorNormalize({1, 1, 0}));
    GDGArc a = make_arc(GDGVectorSet(-5, 2, 0), 0.75, 0, 2 * pi);
    GDGObject o1 = gdg_object_of_elliptic(&e1), o2 = gdg_object_of_elliptic(&e2), oa = gdg_object_of_arc(&a);
    ASSERT_EQ(GDGCommonTangentLines(o1, o2, &list, false), 4);
    expect_all_touch(o1, o2, list);
    GDGTangentLinesDestruct(&list);
    // Ellipse-arc segments still run from the first operand to the second.
    ASSERT_EQ(GDGCommonTangentLines(o1, oa, &list, false), 4);
    expect_all_touch(o1, oa, list);
    GDGTangentLinesDestruct(&list);
    // The check is given the exchanged operands as well, since it expects each start on its first
    // argument.
    ASSERT_EQ(GDGCommonTangentLines(oa, o1, &list, false), 4);
    expect_all_touch(oa, o1, list);
}

TEST_F(TangentLinesTest, NestedOrUnsupportedPairsGiveNothing)
{
    GDGElliptic big = make_ellipse(GDGNullVector, 4, 3, 0, 2 * pi);
    GDGElliptic small = make_ellipse(GDGVectorSet(0.5, 0, 0), 1, 0.5, 0, 2 * pi);
    GDGLine line = GDGLineSet(GDGNullVector, GDGXAxis);
    GDGObject ob = gdg_object_of_elliptic(&big), os = gdg_object_of_elliptic(&small), ol = gdg_object_of_line(&line);
    // The small ellipse reaches from x = -0.5 to 1.5 and from y = -0.5 to 0.5, well inside the big
    // one, so no line touches both. An ellipse paired with itself also reports 0 instead of an
    // endless family, and a line is not accepted as an operand.
    EXPECT_EQ(GDGCommonTangentLines(ob, os, &list, false), 0);
    EXPECT_EQ(GDGCommonTangentLines(ob, ob, &list, false), 0);
    EXPECT_EQ(GDGCommonTangentLines(ol, ob, &list, false), 0);
    EXPECT_EQ(list.lines, nullptr);
}

TEST_F(TangentLinesTest, ContactCodesAndReversal)
{
    struct Case {
        int32_t code;
        bool contact;
    } cases[] = {{9, true}, {3, true}, {-3, false}, {6, false}, {15, true}, {7, false}};
    for (const Case& c : cases)
        EXPECT_EQ(gdg_is_contact_code(c.code), c.contact) << c.code;

    const GDGLine seg = GDGLineSet(GDGVectorSet(0, 1, 0), GDGVectorSet(4, 0, 0));
    const GDGLine contact = GDGLineSet(GDGVectorSet(1, 0, 0), GDGVectorSet(0, -1000, 0));
    list.append(GDGObjectConstructCopy[GDGLINE](&seg, nullptr), 1);
    list.append(GDGObjectConstructCopy[GDGLINE](&contact, nullptr), 0);
    // Both lines are counted but only the segment turns: start (0, 1) with vector (4, 0) becomes
    // (4, 1) with (-4, 0). A contact tangent touches both objects at its start and therefore keeps
    // it.
    EXPECT_EQ(gdg_reverse_solutions(&list), 2);
    expect_point(list.lines[0].line()->start, 4, 1);
    expect_point(list.lines[0].line()->s_vec, -4, 0);
    expect_point(list.lines[1].line()->start, 1, 0);
}

} // namespace

namespace {

// The search keeps its state per call: two searches running at once on two
// threads give what each gives alone.
TEST(TangentSearchState, ConcurrentSearchesDoNotDisturbEachOther)
{
    // This is a plain TEST without the fixture, so the precision is set here, before the threads
    // start, and it is not changed while they run.
    gdg_set_precision(6);
    GDGElliptic e1 = make_ellipse(GDGNullVector, 2, 1, 0, 2 * pi);
    GDGElliptic e2 = make_ellipse(GDGVectorSet(6, 1, 0), 1.5, 0.5, 0, 2 * pi, GDGVectorNormalize({1, 1, 0}));
    GDGElliptic e3 = make_ellipse(GDGVectorSet(-3, -4, 0), 1, 0.7, 0, 2 * pi, GDGVectorNormalize({1, -2, 0}));
    GDGObject o1 = gdg_object_of_elliptic(&e1), o2 = gdg_object_of_elliptic(&e2), o3 = gdg_object_of_elliptic(&e3);
    // Each call owns its list and copies the start points out before destroying it, so the threads
    // share only the objects they read.
    auto starts = [](const GDGObject& a, const GDGObject& b) {
        GDGTangentLines l;
        GDGCommonTangentLines(a, b, &l, false);
        std::vector<GDGVector> s;
        for (int k = 0; k < l.count; ++k)
            s.push_back(l.lines[k].line()->start);
        GDGTangentLinesDestruct(&l);
        return s;
    };
    const auto alone12 = starts(o1, o2), alone13 = starts(o1, o3);
    ASSERT_EQ(alone12.size(), 4u);
    ASSERT_EQ(alone13.size(), 4u);
    // Each flag is written by one thread and read after the join, so it needs no lock. The && ends
    // further searches after the first miss and tests the size before element 3 is read.
    bool same12 = true, same13 = true;
    std::thread t1([&] {
        for (int k = 0; k < 50; ++k)
            same12 = same12 && starts(o1, o2).size() == 4 && GDGVectorEqual(starts(o1, o2)[3], alone12[3]);
    });
    std::thread t2([&] {
        for (int k = 0; k < 50; ++k)
            same13 = same13 && starts(o1, o3).size() == 4 && GDGVectorEqual(starts(o1, o3)[3], alone13[3]);
    });
    t1.join();
    t2.join();
    EXPECT_TRUE(same12);
    EXPECT_TRUE(same13);
}

} // namespace
