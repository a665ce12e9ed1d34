// Elements: attaching and numbering, parameters and their access, walks in
// their orders and modes, dependency order and moving between layers.

#include "v3_fixture.h"

#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds small models out of points, lines, groups and sub-layers and checks how the element
// tables number, link, walk, move and redefine them. Each test starts on fresh tables with one top
// layer, attaches elements through the fixture or by hand, then reads the result back by number,
// by parameter slot or by a walk that collects what it meets. The tables, the current layer and
// the walk's stop flag are global, so a test that changes one of the last two sets it back itself.
class V3_elements : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp before top_ is set, and gtest then skips the test
        // body, so no test runs with a null top layer.
        ASSERT_TRUE(v3_fixture_start(scratch_.path()));
        top_ = v3_fixture_top("model");
    }
    void TearDown() override
    {
        // Runs after a failed test too, so numbering starts from 32 again in the next one.
        v3_reset_tables();
        v3_free_runtime_pools();
    }
    V3_scratch scratch_;
    v3_element* top_ = nullptr;
};

// Puts a space after each number, the last included: 32 and 33 give "32 33 ", so expected strings
// must end in a space too.
std::string numbers(const std::vector<v3_element*>& elements)
{
    std::string text;
    for (const v3_element* e : elements)
        text += std::to_string(e->number) + " ";
    return text;
}

TEST_F(V3_elements, AttachedElementsAreNumberedFrom32AndCarryTheirParameters)
{
    v3_element* a = v3_fixture_point(top_, 1.5, -2);
    v3_element* b = v3_fixture_point(top_, 3, 4);
    v3_element* line = v3_fixture_line(top_, a, b);
    // Points and lines draw on one counter, which goes up by one with each attach.
    EXPECT_EQ(a->number, 32);
    EXPECT_EQ(b->number, 33);
    EXPECT_EQ(line->number, 34);
    EXPECT_EQ(a->layer, top_);
    // Parameters 12 and 13 hold the two coordinates. Both values are exact in binary, so comparing
    // with == is sound.
    EXPECT_EQ(v3_fixture_real(a, 12), 1.5);
    EXPECT_EQ(v3_fixture_real(a, 13), -2);
    EXPECT_EQ(v3_get_par_element(line, 22), a);
    EXPECT_EQ(v3_get_par_element(line, 23), b);
    // The count runs from 1 over the element parameters, so the second one is parameter 23.
    EXPECT_EQ(v3_nth_par_element(line, 2), b);
    EXPECT_EQ(v3_par_number_by_name(line, "p2"), 23);
    EXPECT_EQ(v3_par_number_by_name(line, "p3"), 0);
    // Numbers that are no parameter of the definition, and a parameter of
    // another kind through the element setter, change nothing.
    EXPECT_EQ(v3_get_par_slot(line, 12), nullptr);
    EXPECT_EQ(v3_get_par_element(line, 999), nullptr);
    EXPECT_EQ(v3_set_par_element(line, 999, a), 0);
    // The setter returns the kind of slot it found, or 0 for an unknown number. A non-zero result
    // therefore doesn't mean that the element was stored.
    EXPECT_EQ(v3_set_par_element(a, 12, b), v3_slot_value);
    EXPECT_EQ(v3_fixture_real(a, 12), 1.5);
    // The referenced elements know their dependant.
    ASSERT_NE(a->dependants, nullptr);
    EXPECT_EQ(a->dependants->element, line);
    // The first argument is the element that refers, the second the one referred to; the relation
    // doesn't hold the other way round.
    EXPECT_TRUE(v3_depends_on(line, a));
    EXPECT_FALSE(v3_depends_on(a, line));
    EXPECT_EQ(v3_find_element_in_layer(33, top_), b);
    EXPECT_EQ(v3_find_element_in_layer(99, top_), nullptr);
}

TEST_F(V3_elements, RepetitionsCollectTheirEntries)
{
    v3_element* a = v3_fixture_point(top_, 0, 0);
    v3_element* b = v3_fixture_point(top_, 1, 0);
    v3_element* group = v3_fixture_group(top_, {a, b});
    // Parameter 52 is the repetition itself, 53 the entry inside it. The entries hang off sub()
    // and are chained by next in the order given.
    v3_value_slot* list = v3_get_par_slot(group, 52);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->kind, v3_slot_list);
    std::vector<v3_element*> members;
    for (v3_value_slot* s = list->sub(); s; s = s->next)
        members.push_back(s->element());
    EXPECT_EQ(members, (std::vector<v3_element*>{a, b}));
    // A parameter inside a repetition is read from its last occurrence.
    EXPECT_EQ(v3_get_par_element(group, 53), b);
}

TEST_F(V3_elements, WalksFollowTheirOrderAndMode)
{
    v3_element* p = v3_fixture_point(top_, 0, 0);
    v3_element* sub = v3_fixture_layer(top_, "sub");
    // The current layer is switched while the sub-layer is filled and put back before s is
    // attached to the top layer. The line r refers across layers, to p above and q beside it.
    v3_current_layer = sub;
    v3_element* q = v3_fixture_point(sub, 1, 1);
    v3_element* r = v3_fixture_line(sub, p, q);
    v3_current_layer = top_;
    v3_element* s = v3_fixture_point(top_, 2, 2);

    auto walk = [&](int order, int mode) {
        std::vector<v3_element*> seen;
        v3_traverse(top_, v3_tables().all_types, nullptr, order, mode, false, [&](v3_element* e) { seen.push_back(e); });
        return numbers(seen);
    };
    // Taken from the elements, so the expected strings don't depend on whether the sub-layer uses
    // up a number.
    const std::string pn = std::to_string(p->number), qn = std::to_string(q->number), rn = std::to_string(r->number),
                      sn = std::to_string(s->number);
    // Order 0 gives the sub-layer's elements first, order 2 the layer's own first. Order 1 goes
    // type by type: points p and s, the sub-layer's point q, then the line r, which here comes out
    // the same as order 2.
    EXPECT_EQ(walk(0, 0), qn + " " + rn + " " + pn + " " + sn + " ");
    EXPECT_EQ(walk(2, 0), pn + " " + sn + " " + qn + " " + rn + " ");
    // Order 1: each sub-layer after each type, for that type only.
    EXPECT_EQ(walk(1, 0), pn + " " + sn + " " + qn + " " + rn + " ");
    EXPECT_EQ(walk(2, 2), pn + " " + sn + " ");
    // Mode 1 passes over an inactive sub-layer, while mode 0 still enters it.
    v3_layer_of(sub)->state = v3_layer_inactive;
    EXPECT_EQ(walk(2, 1), pn + " " + sn + " ");
    EXPECT_EQ(walk(2, 0), pn + " " + sn + " " + qn + " " + rn + " ");

    // The stop flag ends the walk.
    std::vector<v3_element*> seen;
    // Four elements could be met, but the flag set in the first call lets no second one follow.
    v3_traverse(top_, v3_tables().all_types, nullptr, 2, 0, false, [&](v3_element* e) {
        seen.push_back(e);
        v3_walk_stop = true;
    });
    v3_walk_stop = false;
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(V3_elements, DependencyOrderPutsEveryElementAfterWhatItRefersTo)
{
    // The line's points lie in a sub-layer that the walk meets later.
    v3_element* sub = v3_fixture_layer(top_, "sub");
    v3_element* a = v3_fixture_point(sub, 0, 0);
    v3_element* b = v3_fixture_point(sub, 1, 0);
    v3_element* line = v3_fixture_line(top_, a, b);
    // Lists the points in reverse, so the order can't simply come from one user of them.
    v3_element* group = v3_fixture_group(top_, {b, a});
    v3_element* lone = v3_fixture_point(top_, 5, 5);
    std::vector<v3_element*> order;
    v3_for_each_in_dependency_order(top_, [&](v3_element* e) { order.push_back(e); });
    ASSERT_EQ(order.size(), 5u);
    auto at = [&](v3_element* e) { return std::find(order.begin(), order.end(), e) - order.begin(); };
    EXPECT_LT(at(a), at(line));
    EXPECT_LT(at(b), at(line));
    EXPECT_LT(at(a), at(group));
    EXPECT_LT(at(b), at(group));
    // at() gives order.size(), here 5, for an element that was never visited; lone has no
    // references and must still turn up.
    EXPECT_NE(at(lone), 5);
    for (v3_element* e : order)
        EXPECT_FALSE(v3_is_layer(e));
}

TEST_F(V3_elements, MovedElementsTakeTheirNewLayersColour)
{
    v3_element* sub = v3_fixture_layer(top_, "sub");
    sub->colour = 5;
    v3_element* p = v3_fixture_point(top_, 0, 0);
    v3_element* own = v3_fixture_point(top_, 0, 0);
    // A colour of its own, unlike the new layer's 5, has to survive the move.
    own->colour = 3;
    v3_move_element_to_layer(p, sub);
    v3_move_element_to_layer(own, sub);
    EXPECT_EQ(p->layer, sub);
    EXPECT_EQ(own->layer, sub);
    EXPECT_EQ(own->colour, 3);
    EXPECT_EQ(v3_find_element_in_layer(p->number, sub), p);
    // Out of the top layer's own lists (mode 2: this layer only).
    bool in_top = false;
    // The |= keeps a hit from being overwritten by elements met later.
    v3_traverse(top_, v3_tables().all_types, nullptr, 2, 2, false, [&](v3_element* e) { in_top |= e == p; });
    EXPECT_FALSE(in_top);
}

TEST_F(V3_elements, PickPointsWithNegativeCoordinatesCount)
{
    v3_element* p = v3_fixture_point(top_, 0, 0);
    EXPECT_FALSE(v3_has_pick_point(p));
    p->pick[0] = -3;
    p->pick[1] = -4;
    p->pick[2] = -1;
    EXPECT_TRUE(v3_has_pick_point(p));
}

} // namespace

namespace {

TEST_F(V3_elements, NumbersGivenAtAttachKeepTheCounter)
{
    v3_element* e = nullptr;
    v3_new_element(&e, v3_type_node(0, 10), v3_type_node(0, 11), false, nullptr);
    // The given number 500 is kept and the counter stays put: the next automatic number is 32, not
    // 501.
    v3_element_attach(top_, e, true, 500, false);
    EXPECT_EQ(e->number, 500);
    EXPECT_EQ(v3_fixture_point(top_, 0, 0)->number, 32);
}

TEST_F(V3_elements, RedefinitionKeepsTheAddressNumberAndName)
{
    v3_element* a = v3_fixture_point(top_, 1, 1);
    v3_element* b = v3_fixture_point(top_, 2, 2);
    // Both ends are a, so finding b in parameter 23 later proves that the replacement's parameters
    // were taken over.
    v3_element* old_line = v3_fixture_line(top_, a, a);
    old_line->name = v3_new_name("edge");
    const int32_t number = old_line->number;
    v3_element* replacement = nullptr;
    v3_new_element(&replacement, v3_type_node(0, 20), v3_type_node(0, 21), false, nullptr);
    v3_set_par_element_and_depend(replacement, 22, a);
    v3_set_par_element_and_depend(replacement, 23, b);
    v3_element_attach(top_, replacement, true, 0, false);
    // The new definition moves into the old element, so pointers to old_line stay valid. The
    // replacement gives up its number and is left with -1.
    v3_redefine_element(old_line, replacement, false);
    EXPECT_EQ(old_line->number, number);
    ASSERT_NE(old_line->name, nullptr);
    EXPECT_STREQ(old_line->name->text, "edge");
    EXPECT_EQ(v3_get_par_element(old_line, 23), b);
    EXPECT_EQ(replacement->number, -1);
}

TEST_F(V3_elements, AWalkGoesOnWhenItsElementIsUnlinked)
{
    std::vector<v3_element*> points;
    for (int k = 0; k < 5; ++k)
        points.push_back(v3_fixture_point(top_, k, k));
    int seen = 0;
    // The callback unlinks the very element being visited. A walk that looked for its successor
    // only afterwards could lose its place and count fewer than five.
    v3_traverse(top_, v3_tables().all_types, nullptr, 2, 0, false, [&](v3_element* e) {
        ++seen;
        v3_unlink_element(e);
    });
    EXPECT_EQ(seen, 5);
}

TEST_F(V3_elements, AnElementReferredToTwiceIsVisitedOnceBeforeBoth)
{
    v3_element* shared = v3_fixture_point(top_, 0, 0);
    v3_element* other = v3_fixture_point(top_, 1, 0);
    // The two lines name the points in opposite order, so shared is reached once as first and once
    // as second parameter.
    v3_element* first = v3_fixture_line(top_, shared, other);
    v3_element* second = v3_fixture_line(top_, other, shared);
    std::vector<v3_element*> order;
    v3_for_each_in_dependency_order(top_, [&](v3_element* e) { order.push_back(e); });
    EXPECT_EQ(std::count(order.begin(), order.end(), shared), 1);
    auto at = [&](v3_element* e) { return std::find(order.begin(), order.end(), e) - order.begin(); };
    EXPECT_LT(at(shared), at(first));
    EXPECT_LT(at(shared), at(second));
    // An empty repetition has no last occurrence.
    v3_element* empty = v3_fixture_group(top_, {});
    // Null is also the answer for an unknown number, so it doesn't tell the two cases apart.
    EXPECT_EQ(v3_get_par_element(empty, 53), nullptr);
}

} // namespace
