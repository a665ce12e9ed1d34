// The small operations of the contour search on its point records, element
// lists and tracing stack.

#include "d2con_core/s_contour_search.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Elements on points of their own, owned by one list.
struct chain {
    std::vector<contour_point_rec> points;
    std::vector<contour_element> elements;
    std::vector<contour_element> cut_points;
    DoubleLinkedList list;

    // The vectors get their full size here and must not grow later: elements, cut points and the
    // list hold addresses into them, which a reallocation would leave dangling.
    explicit chain(std::vector<std::pair<double, double>> at) : points(at.size()), elements(at.size()), cut_points(at.size())
    {
        for (std::size_t i = 0; i < at.size(); ++i) {
            points[i].x = at[i].first;
            points[i].y = at[i].second;
            // An element and its cut point start on the same point record; a test that needs them
            // apart redirects the cut point afterwards.
            cut_points[i].point = &points[i];
            elements[i].point = &points[i];
            elements[i].cut_point = &cut_points[i];
        }
        for (contour_element& e : elements)
            list.append(&e);
        // Runs once the list is full, so that an element alone leads to its list;
        // contour_start_element below is given nothing else to find it by.
        contour_set_owners(&list);
    }
    // The links go while the elements still exist; the vectors free the elements afterwards.
    ~chain() { list.releaseLinks(); }
};

}  // namespace

TEST(D2conContourSearch, PointFlagsAnswerWhetherTheyChanged)
{
    contour_point_rec p;
    // The flags are named by their bit values and each call returns true only when the bit
    // changes: setting 2 and then 4 gives 6, and clearing 2 leaves 4. Flag 1 was not set, so
    // clearing it returns false.
    EXPECT_TRUE(contour_point_set_flag_2(&p));
    EXPECT_FALSE(contour_point_set_flag_2(&p));
    EXPECT_FALSE(contour_point_clear_flag_1(&p));
    EXPECT_TRUE(contour_point_set_flag_4(&p));
    EXPECT_EQ(p.flags, 6);
    EXPECT_TRUE(contour_point_clear_flag_2(&p));
    EXPECT_EQ(p.flags, 4);
    contour_point_add_reference(&p);
    contour_point_add_reference(&p);
    contour_point_release_reference(&p);
    EXPECT_EQ(p.ref_count, 1);
}

TEST(D2conContourSearch, LiesInBetweenForLines)
{
    struct Case {
        double px, py, ax, ay, bx, by;
        bool between;
    };
    // The ends count as between, even when all three points coincide. In the second case x = 1
    // lies outside 2 to 3; where all x are equal, y decides.
    for (const Case& c : {Case{1, 0, 0, 0, 2, 0, true}, Case{1, 0, 2, 5, 3, 1, false}, Case{0, 1, 0, 0, 0, 2, true},
                          Case{0, 3, 0, 0, 0, 2, false}, Case{1, 1, 1, 1, 1, 1, true}}) {
        chain c3({{c.px, c.py}, {c.ax, c.ay}, {c.bx, c.by}});
        EXPECT_EQ(liesInBetween(&c3.elements[0], &c3.elements[1], &c3.elements[2]), c.between)
            << c.px << "," << c.py;
    }
}

TEST(D2conContourSearch, PositionsAtTheTopOfTheTracingStack)
{
    contour_tracing_rec marker, pos1, pos2;
    contour_init_tracing_rec(&marker);
    pos1.kind = pos2.kind = 1;
    struct Case {
        std::vector<contour_tracing_rec*> stack;
        int count;
    };
    // The end of the list is the top of the stack. Counting runs down from there over records of
    // kind 1 and stops at the marker or the bottom, so a marker on top gives 0. An empty stack
    // gives -1, as a null one does.
    for (const Case& c : {Case{{&marker, &pos1, &pos2}, 2}, Case{{&pos1, &marker}, 0}, Case{{}, -1},
                          Case{{&pos1, &pos2}, 2}}) {
        DoubleLinkedList stack;
        for (contour_tracing_rec* r : c.stack)
            stack.append(r);
        EXPECT_EQ(contour_positions_at_top(&stack), c.count) << c.stack.size();
        stack.releaseLinks();
    }
    EXPECT_EQ(contour_positions_at_top(nullptr), -1);
}

TEST(D2conContourSearch, FindByPointLooksIntoBranchesAndNeighboursFollowIt)
{
    chain main({{0, 0}, {1, 0}, {2, 0}});
    chain branch({{5, 5}, {6, 6}});
    DoubleLinkedList branches;
    branches.append(&branch.list);
    main.elements[0].branches = &branches;

    // The probe is in no list itself, so it can be found only through the point it refers to.
    contour_element probe;
    probe.point = &branch.points[1];
    EXPECT_EQ(contour_find_by_point(&main.list, &probe), &branch.elements[1]);
    probe.point = &main.points[2];
    EXPECT_EQ(contour_find_by_point(&main.list, &probe), &main.elements[2]);
    contour_point_rec elsewhere;
    probe.point = &elsewhere;
    EXPECT_EQ(contour_find_by_point(&main.list, &probe), nullptr);

    contour_search_state state;
    state.lists[contour_search_state::elements_list] = &main.list;
    // These three are loose elements too: their order is looked up through their points in the
    // state's element list, where points 1 and 2 follow each other.
    contour_element a, b, c;
    a.point = &main.points[1];
    b.point = &main.points[2];
    c.point = &branch.points[0];
    EXPECT_TRUE(contour_neighbours(&state, &a, &b));
    EXPECT_FALSE(contour_neighbours(&state, &a, &c));
    EXPECT_FALSE(contour_neighbours(&state, &c, &a));
    // The branch chain owns its list; this outer list only borrows it and lets go before both end.
    branches.releaseLinks();
}

TEST(D2conContourSearch, TheSearchStateStartsFresh)
{
    contour_search_state state;
    // Fields are filled with other values first, so that the checks show the initialiser
    // overwriting them.
    state.count = 9;
    state.words[1] = 3;
    state.cleared[4] = 7;
    state.flags = 0xff;
    state.flags2 = 0x03;
    contour_init_search_state(&state);
    EXPECT_EQ(state.count, 1);
    EXPECT_EQ(state.words[1], 0u);
    EXPECT_EQ(state.cleared[4], 0u);
    EXPECT_EQ(state.limits[0], 1e300);
    EXPECT_EQ(state.limits[1], 1e300);
    EXPECT_EQ(state.flags, 0x81);
    EXPECT_EQ(state.flags2, 0x02);
}

TEST(D2conContourSearch, FreePointsAreThoseWithoutFlagTwo)
{
    chain c({{0, 0}, {1, 0}});
    contour_point_set_flag_2(&c.points[0]);
    contour_search_state state;
    state.lists[contour_search_state::elements_list] = &c.list;
    contour_mark_free_points(&state);
    EXPECT_EQ(c.points[0].flags, contour_point_flag_2);
    EXPECT_EQ(c.points[1].flags, contour_point_flag_4);
}

TEST(D2conContourSearch, TheStartElementIsTheFirstThatBranches)
{
    chain c({{0, 0}, {1, 0}, {2, 0}});
    // The list stays empty: a branches pointer that is not null is enough to make an element the
    // start. The search begins with the given element itself and runs forward.
    DoubleLinkedList branches;
    c.elements[2].branches = &branches;
    contour_search_state state;
    EXPECT_EQ(contour_start_element(&state, &c.elements[0]), &c.elements[2]);
    EXPECT_EQ(contour_start_element(&state, &c.elements[2]), &c.elements[2]);
    c.elements[2].branches = nullptr;
    EXPECT_EQ(contour_start_element(&state, &c.elements[0]), nullptr);
    contour_element loose;
    EXPECT_EQ(contour_start_element(&state, &loose), nullptr);
}

TEST(D2conContourSearch, BranchesAgreeWhenTheyStartWhereTheNextElementDoes)
{
    chain c({{0, 0}, {1, 0}});
    chain agreeing({{1, 0}});
    // The branch has a point record of its own at the same coordinates, so its first cut point is
    // redirected to the very record the next element's cut point uses.
    agreeing.cut_points[0].point = c.cut_points[1].point;
    chain other({{7, 7}});
    DoubleLinkedList branches;
    branches.append(&agreeing.list);
    c.elements[0].branches = &branches;
    EXPECT_TRUE(contour_branches_agree(&c.elements[0]));
    // One branch that starts elsewhere is enough to break the agreement, though the first still
    // fits.
    branches.append(&other.list);
    EXPECT_FALSE(contour_branches_agree(&c.elements[0]));
    EXPECT_FALSE(contour_branches_agree(&c.elements[1]));  // nothing after it
    branches.releaseLinks();
}
