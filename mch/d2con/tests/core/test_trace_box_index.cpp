// The box index of the tracing candidates answers as a walk over the whole
// list would: the same nearest element (the first of equals), the same
// elements that may meet one, in the list's order, and a list that gained
// an element is indexed again.

#include "trace_fixture.h"

#include "d2con_core/s_trace_box_index.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace {

// Crosses of short lines on a grid, with what the cells do not hold: an
// endless line, a long diagonal, circles and an elliptic arc, a line given
// twice (equally near), and one far off the others.
struct drawing {
    trace_candidates c{};

    void add(Zor_object* o)
    {
        c.elements.push_back(MakeContObject::create(o));
        c.list->append(c.elements.back());
    }

    drawing()
    {
        for (int i = 0; i < 20; ++i)
            for (int j = 0; j < 20; ++j) {
                const double x = 10.0 * i, y = 10.0 * j;
                add(trace_line(x - 3, y, x + 3, y));
                add(trace_line(x, y - 3, x, y + 3));
            }
        add(trace_line(-50, 97, 10, 97, 0));  // endless
        add(trace_line(-20, -20, 220, 230));   // covers many cells
        add(trace_circle(55, 55, 4));
        add(trace_circle(120, 35, 2, 0, std::numbers::pi));
        add(trace_ellips(150, 150, 6, 3, 0, 3));
        add(trace_line(41, 45, 49, 45));
        add(trace_line(41, 45, 49, 45));  // the same again: the first wins
        add(trace_line(900, 900, 905, 900));
    }
};

MakeContObject* nearest_by_walk(const MakeContObjectList& list, const GDGVector& p)
{
    MakeContObject* best = nullptr;
    double nearest = 1e300;
    for (DoubleListData* link = list.first; link != nullptr; link = link->next) {
        auto* e = static_cast<MakeContObject*>(link->data);
        if (const double d = e->distanceFromVector(p); d < nearest) {
            nearest = d;
            best = e;
        }
    }
    return best;
}

}  // namespace

TEST(D2conTraceBoxIndex, TheNearestElementIsTheOneAWalkFinds)
{
    drawing d;
    const GDGVector probes[] = {
        {5, 5, 0},        {45, 44.5, 0},  {45, 46, 0},      {55, 60, 0},     {120, 38, 0},   {150, 146, 0},
        {0, 97.5, 0},     {300, 97, 0},   {100, 104, 0},    {-500, -500, 0}, {500, 10, 0},   {95, 2000, 0},
        {902, 880, 0},    {700, 700, 0},  {190.1, 190.1, 0}, {3.0, 0.0, 0},  {-3.5, 0, 0},   {203, 190, 0},
    };
    for (const GDGVector& p : probes) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        MakeContObject* walked = nearest_by_walk(*d.c.list, p);
        ASSERT_NE(walked, nullptr);
        EXPECT_EQ(d.c.list->nearestElement(p), walked);
    }
    // Of the line given twice, the first.
    EXPECT_EQ(d.c.list->nearestElement(GDGVector(45, 44.9, 0)), d.c.elements[d.c.elements.size() - 3]);
    EXPECT_EQ(trace_candidates{}.list->nearestElement(GDGVector(0, 0, 0)), nullptr);
}

TEST(D2conTraceBoxIndex, TheElementsThatMayMeetOneComeInListOrder)
{
    drawing d;
    for (size_t i = 0; i < d.c.elements.size(); ++i) {
        MakeContObject* e = d.c.elements[i];
        std::vector<MakeContObject*> walked;
        for (DoubleListData* link = d.c.list->first; link != nullptr; link = link->next) {
            auto* q = static_cast<MakeContObject*>(link->data);
            if (e->mayMeet(q))
                walked.push_back(q);
        }
        std::vector<MakeContObject*> indexed;
        for (MakeContObject* q : d.c.list->boxIndex().meeting(e))
            if (e->mayMeet(q))
                indexed.push_back(q);
        ASSERT_EQ(indexed, walked) << "element " << i;
    }
}

TEST(D2conTraceBoxIndex, AListThatGainedAnElementIsIndexedAgain)
{
    drawing d;
    const GDGVector p(920, 920, 0);
    EXPECT_EQ(d.c.list->nearestElement(p), d.c.elements.back());
    d.add(trace_line(915, 920, 925, 920));
    EXPECT_EQ(d.c.list->nearestElement(p), d.c.elements.back());
    // The cut points of the new line are found through the index too.
    d.add(trace_line(920, 915, 920, 925));
    d.c.elements.back()->fillCutPoints(d.c.list);
    const auto cuts = trace_cuts(d.c.elements.back());
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_EQ(cuts[0]->descriptor, d.c.elements[d.c.elements.size() - 2]);
}
