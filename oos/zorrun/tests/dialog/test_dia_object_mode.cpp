// Properties that are a repetition or an alternative, and repetitions whose
// elements are sequences: asked on the create road and changed on the edit
// road by queued events, as the user's clicks and entries would come.

#include "dia_create_fixture.h"
#include "dia_edit_fixture.h"

#include "dia_test_kex.h"

#include "dialog/dia_edit_star.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/eve_messages.h"

#include <string>
#include <vector>

namespace {

// The node an element of the cluster's repetition carries, as opposed to the node of the
// repetition itself. The members' relation entries are found under this node too.
zor_node_rec* member_node() { return cdl_get_par_of_star(geo().p_cluster_members); }
// The branches of an alternative are chained through right. This gives the head of the chain, the
// point branch, and at_number the one after it.
zor_node_rec* at_point() { return cdl_get_pars_of_alt(geo().p_anchor_at); }
zor_node_rec* at_number() { return at_point()->right; }
zor_node_rec* legs() { return cdl_get_pars_of_action(geo().a_point_path); }
// The first parameter of the sequence that makes up one leg: from the action to its repetition, to
// the repeated sequence, to that sequence's first member.
zor_node_rec* lx() { return cdl_get_pars_of_sequence(cdl_get_par_of_star(legs())); }

// Counts the live objects of a type. A deleted object stays in the basket with its mark set, so it
// has to be left out explicitly.
int objects_of(Zor_basket_rec* basket, zor_node_rec* type)
{
    int n = 0;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (o->get_main_type() == type && !o->deleted_on())
            ++n;
    return n;
}

// The x of every point a star holds, in order.
std::vector<double> xs_of(Zor_par* star)
{
    std::vector<double> out;
    for (Zor_par* e = static_cast<Zor_star*>(star)->first(); e != nullptr; e = e->get_next()) {
        Zor_object* o = e->get_object();
        // The position is a computed value, so the object is evaluated before x is read. An
        // element without a point gives -1 and keeps its place, so that a gap shows in the
        // comparison.
        if (o != nullptr)
            o->eval();
        out.push_back(geo_point(o) != nullptr ? geo_point(o)->pos.x : -1);
    }
    return out;
}

// The (lx, ly) of every leg of a path, as "x,y".
std::vector<std::string> legs_of(Zor_action* action)
{
    std::vector<std::string> out;
    // The repetition is the first parameter of the path, so the head of the action's parameter
    // list is the star itself.
    for (Zor_par* leg = static_cast<Zor_star*>(action->get_pars())->first(); leg != nullptr; leg = leg->get_next()) {
        auto* x = static_cast<Zor_par*>(leg->get_content());
        Zor_par* y = x != nullptr ? x->get_next() : nullptr;
        auto text = [](Zor_par* p) {
            // A value not yet set reads "-", so a leg with only its first value would give "1,-".
            // The cast to int cuts fractions off, so the tests use whole numbers.
            return p != nullptr && p->is_set() ? std::to_string(int(static_cast<Geo_real*>(p->get_value())->v)) : "-";
        };
        out.push_back(text(x) + "," + text(y));
    }
    return out;
}

// ---- the create road ---------------------------------------------------------------------------------

TEST_F(Create_dialog, AClustersMembersAreCollectedInItsPropertyUntilTheRepetitionEnds)
{
    // The first member is the origin, the second a point at (4, 1) built from the two numbers
    // typed after it. That gives the x values 0 and 4.
    post_item("recurs_act_event", geo().a_origin);
    post_item("recurs_act_event", geo().a_point_xy);
    type("4");
    type("1");
    post("star_ok_event");
    const Dialog_snapshot before;
    // The flags start with the opposite of the expected result, so a call that does not write them
    // fails the test.
    zor_boolean ok = false, abort = true;
    Zor_object* cluster = dia_create_object(geo().o_cluster, &ok, &abort, nullptr);
    ASSERT_TRUE(ok);
    EXPECT_FALSE(abort);
    ASSERT_NE(cluster, nullptr);
    Zor_par* members = cluster->get_master_action();
    ASSERT_NE(members, nullptr) << "the repetition lives in the object's property list";
    EXPECT_EQ(members->get_node(), geo().p_cluster_members);
    EXPECT_EQ(xs_of(members), (std::vector<double>{0, 4}));
    EXPECT_EQ(static_cast<Zor_star*>(members)->first()->get_node(), member_node());
    EXPECT_EQ(objects_of(basket(), geo().o_point), 2);
    EXPECT_TRUE(before.unchanged());
    EXPECT_EQ(left_over(), 0);
}

TEST_F(Create_dialog, CancellingAClusterLeavesNoClusterAndAnEmptiedRepetitionIsAskedAgain)
{
    struct Case {
        const char* name;
        std::vector<const char*> steps; // "origin" answers an element with the point at (0, 0)
        bool made;
        int members;
    };
    // In the last row two origins are collected, selecting the repetition throws both away, and
    // one more origin leaves a single member. In the second row the empty repetition is asked
    // again, so it takes a cancel to get out.
    const std::vector<Case> cases = {
        {"cancelled after one member", {"origin", "cancel_event"}, false, 0},
        {"ended empty, then cancelled", {"star_ok_event", "cancel_event"}, false, 0},
        {"emptied by selecting the repetition", {"origin", "origin", "members", "origin", "star_ok_event"}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* step : c.steps) {
            // The steps are C strings, so they are compared by content; == would compare
            // addresses.
            if (std::strcmp(step, "origin") == 0)
                post_item("recurs_act_event", geo().a_origin);
            else if (std::strcmp(step, "members") == 0)
                post_item("prop_or_par_event", geo().p_cluster_members);
            else
                post(step);
        }
        // The basket is shared by all rows and keeps the clusters made before, so the check is on
        // the difference and not on the total.
        const int clusters = objects_of(basket(), geo().o_cluster);
        const Dialog_snapshot before;
        zor_boolean ok = false, abort = false;
        Zor_object* cluster = dia_create_object(geo().o_cluster, &ok, &abort, nullptr);
        EXPECT_EQ(ok != 0, c.made);
        EXPECT_EQ(cluster != nullptr, c.made);
        EXPECT_EQ(abort != 0, !c.made);
        EXPECT_EQ(objects_of(basket(), geo().o_cluster), clusters + (c.made ? 1 : 0));
        if (cluster != nullptr) {
            EXPECT_EQ(static_cast<Zor_star*>(cluster->get_master_action())->count(), c.members);
        }
        EXPECT_TRUE(before.unchanged());
        EXPECT_EQ(left_over(), 0);
    }
}

TEST_F(Create_dialog, AnAnchorHoldsTheBranchChosenForItsAlternativeProperty)
{
    struct Case {
        const char* name;
        zor_node_rec* branch;
    };
    for (const Case& c : {Case{"a point", at_point()}, Case{"a number", at_number()}}) {
        SCOPED_TRACE(c.name);
        post_item("prop_or_par_event", c.branch);
        // A point needs an action and two numbers, here 6 and 2. The number branch is answered by
        // the 6 alone.
        if (c.branch == at_point())
            post_item("recurs_act_event", geo().a_point_xy);
        type("6");
        if (c.branch == at_point())
            type("2");
        const Dialog_snapshot before;
        zor_boolean ok = false, abort = false;
        Zor_object* made = dia_create_object(geo().o_anchor, &ok, &abort, nullptr);
        ASSERT_TRUE(ok);
        auto* anchor = dynamic_cast<Geo_anchor*>(made);
        ASSERT_NE(anchor, nullptr);
        EXPECT_EQ(anchor->branch, c.branch) << "the chosen branch lands in the object";
        ASSERT_NE(anchor->at, nullptr);
        // The node below a branch is the object type it accepts, so this checks that the object
        // created fits the branch chosen.
        EXPECT_EQ(anchor->at->get_main_type(), c.branch->down);
        ASSERT_NE(anchor->get_master_action(), nullptr);
        EXPECT_EQ(anchor->get_master_action()->get_node(), c.branch) << "no alternative stays in the list";
        // The attribute sits on the schema's node, not on the anchor. If it stayed set, later
        // dialogs that ask for this property would still see it.
        EXPECT_FALSE(dbm_node_has_attribute(geo().p_anchor_at, att_par_expand));
        EXPECT_TRUE(before.unchanged());
        EXPECT_EQ(left_over(), 0);
    }
}

TEST_F(Create_dialog, AFailedBranchOfAnAnchorLeavesNoAnchor)
{
    post_item("prop_or_par_event", at_number());
    post("cancel_event");
    const Dialog_snapshot before;
    zor_boolean ok = true, abort = false;
    EXPECT_EQ(dia_create_object(geo().o_anchor, &ok, &abort, nullptr), nullptr);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(abort);
    // Nothing at all may remain: neither the anchor nor a half made number for its branch.
    EXPECT_EQ(basket()->object_count(), 0u);
    EXPECT_FALSE(dbm_node_has_attribute(geo().p_anchor_at, att_par_expand));
    EXPECT_TRUE(before.unchanged());
    EXPECT_EQ(left_over(), 0);
}

TEST_F(Create_dialog, APathAsksEachLegAsASequenceAndDropsTheLegBeingAskedAtTheEnd)
{
    type("1");
    type("2");
    type("3");
    type("4");
    type("9"); // the third leg's lx: given up by the end of the repetition
    post("star_ok_event");
    const Dialog_snapshot before;
    zor_boolean ok = false, abort = false;
    Zor_action* action = nullptr;
    Zor_object* result = dia_create_action(geo().a_point_path, &ok, &abort, &action);
    ASSERT_TRUE(ok);
    EXPECT_EQ(legs_of(action), (std::vector<std::string>{"1,2", "3,4"}));
    // The result is the sum of the finished legs: 1 + 3 = 4 and 2 + 4 = 6. Had the 9 of the third
    // leg been kept, x would not be 4.
    EXPECT_EQ(geo_point(result)->pos.x, 4);
    EXPECT_EQ(geo_point(result)->pos.y, 6);
    EXPECT_TRUE(before.unchanged());
    EXPECT_EQ(left_over(), 0);
}

TEST_F(Create_dialog, CancellingAPathInTheMiddleOfALegLeavesNothing)
{
    // One leg is complete and the second has only its first value, so the cancel has to give up
    // both finished and unfinished parts.
    type("1");
    type("2");
    type("3");
    post("cancel_event");
    zor_boolean ok = true, abort = false;
    EXPECT_EQ(dia_create_action(geo().a_point_path, &ok, &abort), nullptr);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(abort);
    EXPECT_EQ(basket()->object_count(), 0u);
    // The action has its own count in the basket, so a cancelled action could stay behind even
    // though no object does.
    EXPECT_EQ(basket()->action_count(), 0u);
    EXPECT_EQ(left_over(), 0);
}

// ---- the object's own part ---------------------------------------------------------------------------

TEST_F(Create_dialog, AnAlternativePropertyIsReadAsTheBranchTheObjectHoldsAndLetsGoWhenItGoes)
{
    Zor_object* p = dbm_create_object(basket(), geo().o_point);
    auto* anchor = static_cast<Geo_anchor*>(dbm_create_object(basket(), geo().o_anchor));
    ASSERT_NE(anchor, nullptr);
    anchor->build_par_sequence(nullptr, false);
    ASSERT_NE(anchor->get_master_action(), nullptr);
    EXPECT_EQ(anchor->get_master_action()->get_node(), geo().p_anchor_at) << "nothing chosen: the alternative";
    // The list was made while no branch was chosen and shows the bare alternative. It is freed
    // first, so that the next build reads the property set below.
    anchor->free_par_sequence();
    anchor->set_object_property(p, at_point());
    anchor->close(false, true); // enters the point's relation to it
    anchor->build_par_sequence(nullptr, false);
    Zor_par* at = anchor->get_master_action();
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->get_node(), at_point());
    EXPECT_EQ(at->get_object(), p);
    anchor->free_par_sequence();
    // Freed without a list: the point keeps no entry that names it.
    ASSERT_NE(p->relation_table().find(anchor, at_point()), nullptr);
    // Counts the entries of every dependant, not just those of the anchor, so that an entry left
    // behind under another node would show as well.
    auto entries = [&] {
        int n = 0;
        p->relation_table().for_each([&](Zor_relation_entry*) { ++n; });
        return n;
    };
    ASSERT_EQ(entries(), 1);
    // The anchor has no property list at this moment, so it has to find the point through the
    // property it holds itself in order to remove the entry.
    dbm_free_object(anchor, 0);
    EXPECT_EQ(entries(), 0);
}

// ---- the edit road -----------------------------------------------------------------------------------

class Object_mode_edit : public Edit_fixture {
protected:
    static void type(const char* text) { dia_test_type(text); }
    static Zor_object* run(const std::string& expression) { return dia_test_run(expression); }
    // The repetition editor on a list, as the edit dialog runs it: the
    // action's parameters, or (no action) the object's properties.
    static void edit_star(Zor_par* list, zor_node_rec* star_node, Zor_action* action, Zor_object* object)
    {
        // The root only borrows the list for the call. It gives the list up again before it goes
        // out of scope, so the list stays with the action or the object.
        Zor_sequence root;
        root.set_list(list);
        zor_boolean post_done = false;
        dia_edit_star_par(action != nullptr, object, action, &root, list, star_node, nullptr, &post_done);
        root.set_list(nullptr);
    }
    // A cluster of the points given, made as the create road makes it.
    Zor_object* cluster_of(const std::vector<Zor_object*>& points)
    {
        // Each point is picked with a box of no size at its evaluated position, so the points must
        // lie apart from other objects. The order of the picks becomes the order of the members.
        for (Zor_object* p : points) {
            p->eval();
            post_pick(geo_point(p)->pos.x, geo_point(p)->pos.y, geo_point(p)->pos.x, geo_point(p)->pos.y);
        }
        post("star_ok_event");
        zor_boolean ok = false, abort = false;
        Zor_object* cluster = dia_create_object(geo().o_cluster, &ok, &abort, nullptr);
        EXPECT_TRUE(ok);
        return cluster;
    }
};

TEST_P(Object_mode_edit, ALegAppendedToAPathIsAskedAsASequenceAndUndoTakesItAway)
{
    Zor_object* result = run("point_path({{1.0, 2.0}, {3.0, 4.0}})");
    ASSERT_NE(result, nullptr);
    Zor_action* path = result->get_is_created_by();
    ASSERT_EQ(legs_of(path), (std::vector<std::string>{"1,2", "3,4"}));
    post("star_append_event"); // after the first leg
    type("5");
    type("6");
    post_item("star_pos_event", nullptr); // looks at the list: nothing changes
    post("up_event");
    const Dialog_snapshot before;
    edit_star(path->get_pars(), legs(), path, result);
    EXPECT_TRUE(pending("up_event"));
    dia_accept_event();
    EXPECT_TRUE(before.unchanged());
    EXPECT_EQ(legs_of(path), (std::vector<std::string>{"1,2", "5,6", "3,4"}));
    // The new leg stands between the old ones and counts in the sum: 1 + 5 + 3 = 9.
    EXPECT_DOUBLE_EQ(x_of(result), 9);

    post("star_insert_event");
    type("7");
    post("cancel_event"); // the new leg is given up, and the editor with it
    edit_star(path->get_pars(), legs(), path, result);
    EXPECT_TRUE(pending("cancel_event"));
    dia_accept_event();
    EXPECT_EQ(legs_of(path), (std::vector<std::string>{"1,2", "5,6", "3,4"})) << "a leg given up leaves no trace";

    post("star_append_event");
    type("8");
    type("9");
    // The undo follows a complete leg of 8 and 9 and removes it as a whole. The x sum is then 9
    // again, where it would be 17 with the leg kept.
    post("undo_event");
    post("up_event");
    edit_star(path->get_pars(), legs(), path, result);
    EXPECT_TRUE(pending("up_event"));
    dia_accept_event();
    EXPECT_EQ(legs_of(path), (std::vector<std::string>{"1,2", "5,6", "3,4"}));
    EXPECT_DOUBLE_EQ(x_of(result), 9);
    geo_point(result)->eval();
    EXPECT_DOUBLE_EQ(geo_point(result)->pos.y, 12);
}

TEST_P(Object_mode_edit, AValueInsideALegIsEditedInPlace)
{
    Zor_object* result = run("point_path({{1.0, 2.0}, {3.0, 4.0}})");
    ASSERT_NE(result, nullptr);
    Zor_action* path = result->get_is_created_by();
    post("star_next_event");                 // the second leg
    // The editor starts on the first leg, so the step to the next one decides which lx is meant.
    // The new sum is 1 + 10 = 11, and the leg's other value, 4, is not asked again.
    post_item("prop_or_par_event", lx());    // its lx
    type("10");
    post("up_event");
    edit_star(path->get_pars(), legs(), path, result);
    EXPECT_TRUE(pending("up_event"));
    dia_accept_event();
    EXPECT_EQ(legs_of(path), (std::vector<std::string>{"1,2", "10,4"}));
    EXPECT_DOUBLE_EQ(x_of(result), 11);
}

TEST_P(Object_mode_edit, AClustersMembersAreAppendedAndDeletedInItsPropertyList)
{
    Zor_object* a = point(50, 50, "a");
    Zor_object* b = point(100, 50, "b");
    Zor_object* c = point(150, 80, "c");
    Zor_object* cluster = cluster_of({a, b});
    ASSERT_NE(cluster, nullptr);
    ASSERT_EQ(xs_of(cluster->get_master_action()), (std::vector<double>{50, 100}));
    // The members go from 50, 100 to 50, 150, 100 with c after a. The step to the last one then
    // reaches b, and its deletion leaves 50, 150.
    post("star_append_event"); // after a
    post_pick(150, 80, 150, 80);
    post("star_last_event");
    post("star_delete_event"); // b
    post("undo_event");        // no undo of its own in object mode: left for the edit dialog
    const Dialog_snapshot before;
    // No action is passed, which puts the editor into object mode: it works on the cluster's own
    // property list.
    edit_star(cluster->get_master_action(), geo().p_cluster_members, nullptr, cluster);
    EXPECT_TRUE(pending("undo_event"));
    dia_accept_event();
    EXPECT_TRUE(before.unchanged());
    EXPECT_EQ(xs_of(cluster->get_master_action()), (std::vector<double>{50, 150}));
    // The members know the cluster as a dependant; the deleted one no longer.
    EXPECT_NE(a->relation_table().find(cluster, member_node()), nullptr);
    EXPECT_NE(c->relation_table().find(cluster, member_node()), nullptr);
    EXPECT_EQ(b->relation_table().find(cluster, member_node()), nullptr);
}

TEST_P(Object_mode_edit, AMemberFreedLeavesItsElementEmptyNotPointingAtIt)
{
    Zor_object* a = point(50, 50, "a");
    Zor_object* b = point(100, 50, "b");
    Zor_object* cluster = cluster_of({a, b});
    ASSERT_NE(cluster, nullptr);
    dbm_free_object(a, 0);
    auto* members = static_cast<Zor_star*>(cluster->get_master_action());
    // Freeing a member empties its element but does not remove it, so the count stays 2 and b
    // keeps its place. Code that walks the members must expect an element without an object.
    ASSERT_EQ(members->count(), 2);
    EXPECT_EQ(members->first()->get_object(), nullptr);
    EXPECT_EQ(members->first()->get_next()->get_object(), b);
}

TEST_P(Object_mode_edit, TheEditDialogKeepsAClustersMembersAndItsUndoBringsThemBack)
{
    Zor_object* a = point(50, 50, "a");
    Zor_object* b = point(100, 50, "b");
    // Not a member yet: it only has to lie where the pick below finds it.
    point(150, 80, "c");
    Zor_object* cluster = cluster_of({a, b});
    ASSERT_NE(cluster, nullptr);
    post_item("prop_or_par_event", geo().p_cluster_members);
    post("star_append_event");
    post_pick(150, 80, 150, 80);
    post("up_event");
    dia_edit_object(geo().o_cluster, cluster);
    ASSERT_NE(cluster->get_master_action(), nullptr) << "the members live only in the list";
    EXPECT_EQ(xs_of(cluster->get_master_action()), (std::vector<double>{50, 150, 100}));

    post_item("prop_or_par_event", geo().p_cluster_members);
    post("star_first_event");
    // Deletes a, the first of the three. The undo that follows must restore the member and its
    // place in front, so the same list is expected as after the first pass.
    post("star_delete_event");
    post("undo_event"); // the edit dialog's undo of the pass
    post("up_event");
    dia_edit_object(geo().o_cluster, cluster);
    ASSERT_NE(cluster->get_master_action(), nullptr);
    EXPECT_EQ(xs_of(cluster->get_master_action()), (std::vector<double>{50, 150, 100}));
}

TEST_P(Object_mode_edit, AnAnchorSwitchedToAnotherBranchHoldsItAndTheUndoSwitchesBack)
{
    post_item("prop_or_par_event", at_number());
    type("6");
    zor_boolean ok = false, abort = false;
    auto* anchor = dynamic_cast<Geo_anchor*>(dia_create_object(geo().o_anchor, &ok, &abort, nullptr));
    ASSERT_NE(anchor, nullptr);
    // Kept because the anchor lets go of this object below, and its relation table must then be
    // checked for a leftover entry.
    Zor_object* six = anchor->at;
    ASSERT_NE(six, nullptr);
    anchor->free_par_sequence(); // as after a load: the list is made from the object

    // The first event opens the alternative, the second chooses its point branch, and the third
    // answers that branch with the origin.
    post_item("prop_or_par_event", geo().p_anchor_at);
    post_item("prop_or_par_event", at_point());
    post_item("recurs_act_event", geo().a_origin);
    post("up_event");
    const Dialog_snapshot before;
    dia_edit_object(geo().o_anchor, anchor);
    EXPECT_EQ(anchor->branch, at_point());
    ASSERT_NE(geo_point(anchor->at), nullptr) << "the new branch's point lands in the object";
    EXPECT_EQ(six->relation_table().find(anchor, at_number()), nullptr) << "the number let go of the anchor";
    // Relation entries are found by dependant and branch node together, so a switch has to remove
    // the entry under the old branch and enter one under the new.
    EXPECT_NE(anchor->at->relation_table().find(anchor, at_point()), nullptr);
    EXPECT_EQ(anchor->at->get_is_created_by()->get_node(), geo().a_origin);
    EXPECT_FALSE(dbm_node_has_attribute(geo().p_anchor_at, att_par_expand));

    post_item("prop_or_par_event", geo().p_anchor_at);
    post_item("prop_or_par_event", at_number());
    type("8");
    post("undo_event"); // the alternative keeps no undo in object mode: the pass's undo
    post("up_event");
    dia_edit_object(geo().o_anchor, anchor);
    EXPECT_EQ(anchor->branch, at_point()) << "the pass's undo puts the point back";
    EXPECT_NE(geo_point(anchor->at), nullptr);
    EXPECT_TRUE(before.unchanged());
    // What the alternative editor posted for itself is left behind.
    dia_add_mask("prop_or_par_event");
    while (eve_pending_own_messages() > 0 && dia_get_next_event() != nullptr)
        dia_accept_event();
    dia_remove_mask("prop_or_par_event");
}

TEST_P(Object_mode_edit, APickedPointChoosesTheAnchorsBranchWithoutTheColumn)
{
    Zor_object* a = point(50, 50, "a");
    // No branch is selected beforehand. The type of the picked object decides, and only the point
    // branch accepts a point.
    post_pick(50, 50, 50, 50);
    const Dialog_snapshot before;
    zor_boolean ok = false, abort = false;
    auto* anchor = dynamic_cast<Geo_anchor*>(dia_create_object(geo().o_anchor, &ok, &abort, nullptr));
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->branch, at_point());
    // The anchor refers to the picked object itself, not to a new point at the same place.
    EXPECT_EQ(anchor->at, a);
    EXPECT_NE(a->relation_table().find(anchor, at_point()), nullptr) << "the point knows who refers to it";
    EXPECT_TRUE(before.unchanged());
}

INSTANTIATE_TEST_SUITE_P(Depths, Object_mode_edit, ::testing::Values(8, 24));

} // namespace
