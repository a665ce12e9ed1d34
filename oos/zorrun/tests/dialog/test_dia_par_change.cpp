// Changing one parameter or property with its graphics: what a victim
// parameter takes and releases, checks that refuse, the post-action, the
// property held while hold is on, victims inside a parameter tree, the
// objects replaced during input, and the shown-parameter list's look-ups.

#include <gtest/gtest.h>

#include "geo_schema.h"
#include "dia_test_actions.h"
#include "dia_test_strategy.h"

#include "dialog/dialog.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm.h"
#include "dbm/dbm_hold.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "frame/g_strategy.h"
#include "runtime/fut.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// An object parameter whose check refuses and whose post-action is counted.
class Refusing_par : public Zor_object_par {
public:
    // The counters tell whether a pre- or post-action was really called. A test that reuses one
    // parameter over several rounds sets them back to zero itself.
    int posts = 0;
    int pres = 0;
    // The refusal takes effect only where the node carries att_par_check; without that attribute
    // the same parameter accepts its value.
    void CHECK_PAR(Zor_action*, const Dbm_reason*, zor_boolean& ok) override { ok = false; }
    void PRE_ACTION(Zor_action*, const Dbm_reason*) override { ++pres; }
    void POST_ACTION(Zor_action*, const Dbm_reason*) override { ++posts; }
};

// A new object's first drawing counts as a re-evaluation here.
class ParChange : public Redraw_fixture {
protected:
    ParChange() : Redraw_fixture('r') {}
    // The attributes are set on schema nodes, not on a test's own objects, so they are cleared
    // here, where cleanup also happens after an ASSERT has ended a test early. Hold is released
    // first, and only when it is on, while the objects with held properties still exist.
    void TearDown() override
    {
        if (dbm_hold_is_on())
            dbm_hold_release();
        zor_node_rec* p = geo().par(geo().a_point_offset, "p");
        dbm_node_set_attribute(p, att_par_check, false);
        dbm_node_set_attribute(p, att_par_post_action, false);
        dbm_node_set_attribute(p, att_par_pre_action, false);
        dbm_node_set_attribute(geo().par(geo().a_point_shift, "p"), att_par_local_evaluation, false);
        dia_clear_shown_pars();
        Redraw_fixture::TearDown();
    }

    static Zor_object* point(double x, double y) { return dia_test_run(geo().a_point_xy, {dia_test_real(x), dia_test_real(y)}); }
    // Runs a shift on the victim and finds its action through the victim, as the owner of the last
    // manipulator entry. The result is null when the victim has no manipulator, so callers check
    // it before use.
    static Zor_action* shift(Zor_object* victim, double dx)
    {
        dia_test_run(geo().a_point_shift, {dia_test_object(victim), dia_test_real(dx)});
        const auto& manipulators = victim->get_is_manip_by();
        return manipulators.empty() ? nullptr : manipulators.back()->get_owner();
    }
    // Gives the position of the first matching call, or calls.size() when there is none. A
    // comparison such as first('u', b) < first('r', a) therefore also holds when the second call
    // never came, and tests that need it to have happened compare it with calls.size() as well.
    static size_t first(char kind, Zor_object* o)
    {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].kind == kind && calls[i].object == o)
                return i;
        return calls.size();
    }
};

// The shift starts on a and is moved to b. The order matters: b gives up its graphics while they
// still match its old position, then the model changes, and a is drawn again without the shift.
TEST_F(ParChange, AVictimChangeTakesTheNewVictimsGraphicsFirstAndRedrawsTheReleasedOne)
{
    Zor_object* a = point(1, 2);
    Zor_object* b = point(5, 6);
    Zor_action* s = shift(a, 1);
    ASSERT_NE(s, nullptr);
    Zor_par* p = s->get_pars();
    zor_node_rec* node = geo().par(geo().a_point_shift, "p");
    // Building the points and the shift has already recorded drawings; they are dropped so that
    // the front of the list belongs to the change alone.
    calls.clear();
    zor_boolean post = false;
    zor_boolean ok = false;
    // Action mode names the action s and leaves the object null. The post flag should stay false
    // because this node asks for no post-action.
    dia_change_par_value_and_redraw(dia_action_mode, b, s, nullptr, p, node, &post, &ok);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(post);
    EXPECT_EQ(p->get_object(), b);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().kind, 'u');
    EXPECT_EQ(calls.front().object, b);
    EXPECT_LT(first('u', b), first('r', a)) << "the released victim is redrawn after the change";
    EXPECT_LT(first('r', a), calls.size());
    // b was made at x = 5 and the shift's dx is 1, so 6 shows that the action was evaluated again
    // on its new victim.
    EXPECT_EQ(geo_point(b)->pos.x, 6) << "the new victim is shifted";
}

// The same change runs twice with a parameter that refuses everything. Without the check attribute
// b is taken and counts as given; with it a returns and the given flag is off. The post-action
// runs once in both rounds.
TEST_F(ParChange, ARefusedValuePutsTheOldObjectBackNotGivenAndThePostActionStillRuns)
{
    Zor_object* a = point(1, 2);
    Zor_object* b = point(5, 6);
    Zor_object* c = dia_test_run(geo().a_point_offset, {dia_test_object(a), dia_test_real(1)});
    ASSERT_NE(c, nullptr);
    zor_node_rec* node = geo().par(geo().a_point_offset, "p");
    // This parameter is not in the action's own list. It is passed beside c's creating action, so
    // the overridden check and post-action are the ones called.
    Refusing_par par;
    par.set_object(a);
    par.set_given(true);
    for (const bool check : {false, true}) {
        dbm_node_set_attribute(node, att_par_check, check);
        dbm_node_set_attribute(node, att_par_post_action, true);
        // The first round leaves b in the parameter, so the starting value and its given flag are
        // set again for each round.
        par.set_object(a);
        par.set_given(true);
        par.posts = 0;
        zor_boolean post = false;
        zor_boolean ok = !check;
        dia_change_par_value(dia_action_mode, b, c->get_is_created_by(), nullptr, &par, node, &post, &ok);
        EXPECT_EQ(bool(ok), !check);
        EXPECT_EQ(par.get_object(), check ? a : b) << check;
        EXPECT_EQ(bool(par.get_flags() & par_given), !check) << check;
        EXPECT_TRUE(post);
        EXPECT_EQ(par.posts, 1);
        // dia_change_par_value leaves the action un-evaluated, whereas the variant with redraw had
        // already shifted the new victim when it returned in the test above.
        EXPECT_FALSE(c->get_is_created_by()->evaluated_on()) << "the model side only un-evaluates";
    }
    par.unset();
}

TEST_F(ParChange, APropertyIsSetOrHeldUntilTheRelease)
{
    Zor_object* a = point(1, 2);
    Zor_object* b = point(3, 4);
    // Not closed: closing asks for its target first.
    Zor_object* m = dbm_create_object(dbm_get_active_basket(), geo().o_marker);
    // The property list of the marker type starts with its target, so the head of the list serves
    // as the node to change.
    zor_node_rec* target = cdl_get_properties_of_object(geo().o_marker);
    Zor_object_par par;
    zor_boolean ok = false;
    // Object mode reverses the arguments of action mode: the action is null and the edited object
    // m is given. A caller with no interest in the post-action passes null for its flag.
    dia_change_par_value(dia_object_mode, a, nullptr, m, &par, target, nullptr, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(static_cast<Geo_marker*>(m)->target, a);
    // While hold is on, the change is accepted but the marker's field keeps a; the release is what
    // writes b into it.
    dbm_hold_on();
    dia_change_par_value(dia_object_mode, b, nullptr, m, &par, target, nullptr, &ok);
    EXPECT_EQ(static_cast<Geo_marker*>(m)->target, a) << "held, not set";
    dbm_hold_release();
    EXPECT_EQ(static_cast<Geo_marker*>(m)->target, b);
    par.unset();
}

// A number is offered where the marker's target wants another type. Both the plain and the
// redrawing call must report failure and leave the listed parameter and the object's field in
// agreement on a.
TEST_F(ParChange, AValueOfAWrongTypeIsNotTakenAndLeavesThePropertyAsItWas)
{
    Zor_object* a = point(1, 2);
    Zor_object* m = dbm_create_object(dbm_get_active_basket(), geo().o_marker);
    Zor_object* number = dbm_create_object(dbm_get_active_basket(), geo().o_number);
    zor_node_rec* target = cdl_get_properties_of_object(geo().o_marker);
    // Lists the properties of m as parameters, reachable through its master action. The sequence
    // belongs to this test and is freed again at the end.
    dia_prepare_property_sequence(m, geo().o_marker);
    Zor_par* listed = m->get_master_action();
    ASSERT_NE(listed, nullptr);
    ASSERT_EQ(listed->get_node(), target);
    zor_boolean ok = false;
    // A valid value goes in first, so that the refusals below have an old value to keep rather
    // than an empty one.
    dia_change_par_value(dia_object_mode, a, nullptr, m, listed, target, nullptr, &ok);
    ASSERT_TRUE(ok);
    for (const bool redraw : {false, true}) {
        // Starting from true proves that the refused call itself sets ok to false.
        ok = true;
        if (redraw)
            dia_change_par_value_and_redraw(dia_object_mode, number, nullptr, m, listed, target, nullptr, &ok);
        else
            dia_change_par_value(dia_object_mode, number, nullptr, m, listed, target, nullptr, &ok);
        EXPECT_FALSE(ok) << redraw;
        EXPECT_EQ(listed->get_object(), a) << redraw;
        EXPECT_EQ(static_cast<Geo_marker*>(m)->target, a) << redraw;
    }
    dia_free_property_sequence(m);
}

// The chain is a, then c offset from a, then d offset from c, with the shift on a. Re-evaluating
// the shift's victims draws a and c in both rounds, but d only while att_par_local_evaluation is
// off.
TEST_F(ParChange, VictimsInsideAParameterTreeAreRedrawnWithTheirFamilyUnlessLocal)
{
    Zor_object* a = point(1, 2);
    Zor_action* s = shift(a, 1);
    Zor_object* c = dia_test_run(geo().a_point_offset, {dia_test_object(a), dia_test_real(1)});
    Zor_object* d = dia_test_run(geo().a_point_offset, {dia_test_object(c), dia_test_real(1)});
    ASSERT_TRUE(s != nullptr && d != nullptr);
    for (const bool local : {false, true}) {
        dbm_node_set_attribute(geo().par(geo().a_point_shift, "p"), att_par_local_evaluation, local);
        calls.clear();
        dia_uneval_victims_of_par(s->get_pars());
        EXPECT_EQ(first('u', a), 0u) << local;
        calls.clear();
        dia_reeval_victims_of_par(s->get_pars());
        EXPECT_LT(first('r', a), calls.size()) << local;
        EXPECT_LT(first('r', c), calls.size()) << local;
        // first() is below calls.size() exactly when d was redrawn, so the comparison turns into a
        // yes or no that must be the opposite of local.
        EXPECT_EQ(first('r', d) < calls.size(), !local) << "the further dependant only with the whole family";
    }
    calls.clear();
    // The parameters of an offset name what it is built from and not something it manipulates, so
    // walking them must find nothing to redraw.
    dia_reeval_victims_of_par(c->get_is_created_by()->get_pars()); // no victim there
    EXPECT_TRUE(calls.empty());
}

// Without flag_no_uneval both the graphics and the model's evaluation go. With the flag set
// beforehand the evaluation stays, and the call must hand the flag back still set.
TEST_F(ParChange, AnObjectNotHandlingNoUnevalIsUnevaluatedAndKeepsItsOwnFlag)
{
    Zor_object* a = point(1, 2);
    zor_node_rec* node = geo().par(geo().a_point_offset, "p");
    calls.clear();
    dia_uneval_object_unless_handled(a, node);
    EXPECT_EQ(first('u', a), 0u);
    EXPECT_FALSE(a->get_is_created_by()->evaluated_on());
    a->set_flag(flag_no_uneval, true);
    // The first call left the creating action un-evaluated; it is evaluated again so that the
    // second call has something to preserve.
    a->eval();
    dia_uneval_object_unless_handled(a, node);
    EXPECT_TRUE(a->get_flag(flag_no_uneval));
    EXPECT_TRUE(a->get_is_created_by()->evaluated_on()) << "the flag keeps the model's evaluation";
    a->set_flag(flag_no_uneval, false);
    calls.clear();
    dia_reeval_object_for_par(a, node);
    EXPECT_EQ(first('r', a), 0u);
}

TEST_F(ParChange, ReplacedObjectsGiveTheirGraphicsAndTheSavedCopiesComeBack)
{
    Zor_object* a = point(1, 2);
    Zor_object* old = point(7, 8);
    Zor_object* c = dia_test_run(geo().a_point_offset, {dia_test_object(a), dia_test_real(1)});
    Zor_par* p = c->get_is_created_by()->get_pars();
    which_objects_or_objvals record;
    // The entry names no free object as its fourth member, so the saved object old is itself the
    // one that loses and regains its graphics.
    record.list = new which_objects_or_objval_el{p, old, nullptr};
    zor_node_list_rec nodes{p->get_node(), nullptr};
    calls.clear();
    // The edited object c comes first in both directions, at index 0, and the objects recorded for
    // the listed nodes follow.
    dia_uneval_saved_objects(&record, c, &nodes);
    EXPECT_EQ(first('u', c), 0u);
    EXPECT_LT(first('u', old), calls.size());
    calls.clear();
    dia_reeval_saved_objects(&record, c, &nodes);
    EXPECT_EQ(first('r', c), 0u);
    EXPECT_LT(first('r', old), calls.size());
    // The test made the entry with new and frees it; the calls above leave the record in place.
    delete record.list;
    record.list = nullptr;
}

// A record of saved values: the free objects get the graphics, never their
// saved copies; every entry of a node counts (repetition elements share
// one), and the edited object is not drawn twice when it is one of them.
TEST_F(ParChange, SavedValuesRedrawTheFreeObjectsOfEveryEntryOfTheNodesOnce)
{
    Zor_object* a = point(1, 2);
    Zor_object* b = point(3, 4);
    Zor_object* copy_a = point(9, 9);
    Zor_object* copy_b = point(8, 8);
    Zor_object* c = dia_test_run(geo().a_point_offset, {dia_test_object(a), dia_test_real(1)});
    Zor_par* p = c->get_is_created_by()->get_pars();
    which_objects_or_objvals record;
    record.list = new which_objects_or_objval_el{p, copy_a, nullptr, a};
    // New entries go in front, so the list reads b's entry and then a's. Both carry the same
    // parameter and node, as repetition elements do, which shows that the search does not stop at
    // the first match.
    record.list = new which_objects_or_objval_el{p, copy_b, record.list, b};
    zor_node_list_rec nodes{p->get_node(), nullptr};
    auto count = [](char kind, Zor_object* o) {
        return std::count_if(calls.begin(), calls.end(), [&](const Strategy_call& k) { return k.kind == kind && k.object == o; });
    };
    calls.clear();
    // Object a is reached twice, as the edited object and as the free object of an entry, yet must
    // be counted once in each direction.
    dia_uneval_saved_objects(&record, a, &nodes);
    dia_reeval_saved_objects(&record, a, &nodes);
    for (Zor_object* copy : {copy_a, copy_b}) {
        EXPECT_EQ(count('u', copy), 0);
        EXPECT_EQ(count('r', copy), 0);
    }
    EXPECT_EQ(count('u', b), 1);
    EXPECT_EQ(count('r', b), 1);
    EXPECT_EQ(count('u', a), 1) << "the edited object once";
    EXPECT_EQ(count('r', a), 1);
    // The next pointer is saved in the record before the entry is deleted, so the loop ends with
    // an empty list.
    while (which_objects_or_objval_el* e = record.list) {
        record.list = e->next;
        delete e;
    }
}

// Three entries are listed: x and y of a, and x of b. The two x entries share a node, so only the
// parameter and the object tell them apart.
TEST_F(ParChange, TheShownListIsSearchedByParameterOrWidgetAndEntriesGoOneAtATime)
{
    fut_batch = true; // listed, not drawn
    dbm_node_set_attribute(geo().o_point, att_object_drawable, false);
    Zor_object* a = point(1, 2);
    Zor_object* b = point(3, 4);
    Zor_par* x = a->get_is_created_by()->get_pars();
    Zor_par* y = x->get_next();
    zor_node_rec* nx = geo().par(geo().a_point_xy, "x");
    zor_node_rec* ny = geo().par(geo().a_point_xy, "y");
    dia_show_par(x, nx, true, a->get_is_created_by(), a, false, &dbm_no_reason);
    dia_show_par(y, ny, true, a->get_is_created_by(), a, false, &dbm_no_reason);
    Zor_par* xb = b->get_is_created_by()->get_pars();
    dia_show_par(xb, nx, true, b->get_is_created_by(), b, false, &dbm_no_reason);
    auto* list = const_cast<dia_show_par_rec*>(dia_shown_pars());
    dia_show_par_rec* found = dia_find_show_par_entry(y, a, true, nullptr, nullptr, list);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->par, y);
    // The parameter alone is not enough for a match: y is listed, but for a, so asking for it with
    // b finds nothing.
    EXPECT_EQ(dia_find_show_par_entry(y, b, true, nullptr, nullptr, list), nullptr);
    // Parameter entries carry no widget: by widget, the first of the object.
    dia_show_par_rec* of_b = dia_find_show_par_entry(nullptr, b, false, nullptr, nullptr, list);
    ASSERT_NE(of_b, nullptr);
    EXPECT_EQ(of_b->par, xb);
    dia_remove_show_par_entry(x, a, true, nullptr, nullptr);
    // The head is fetched again because the removal may have taken away the entry that the old
    // pointer named.
    list = const_cast<dia_show_par_rec*>(dia_shown_pars());
    EXPECT_EQ(dia_find_show_par_entry(x, a, true, nullptr, nullptr, list), nullptr);
    EXPECT_NE(dia_find_show_par_entry(xb, b, true, nullptr, nullptr, list), nullptr);
    EXPECT_NE(dia_find_show_par_entry(y, a, true, nullptr, nullptr, list), nullptr);
    dia_refresh_show_par(nullptr, true, &dbm_no_reason); // no viewport: nothing
}

// Here the shift is prepared by hand and closed through the dialog, so the drawing calls of the
// close can be watched from the start.
TEST_F(ParChange, AManipulatorTakesItsVictimsGraphicsBeforeItClosesAndRedrawsThemWithTheirFamily)
{
    Zor_object* a = point(1, 2);
    Zor_object* c = dia_test_run(geo().a_point_offset, {dia_test_object(a), dia_test_real(1)});
    ASSERT_NE(c, nullptr);
    Zor_action* s = dbm_prepare_action(dbm_get_active_basket(), geo().a_point_shift, 0, true, nullptr, false);
    ASSERT_TRUE(s->store_object_par(a, geo().par(geo().a_point_shift, "p")));
    Geo_real dx;
    dx.v = 4;
    ASSERT_TRUE(s->store_value_par(&dx, geo().par(geo().a_point_shift, "dx")));
    calls.clear();
    ASSERT_TRUE(dia_close_action(s, false));
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().kind, 'u');
    EXPECT_EQ(calls.front().object, a);
    EXPECT_LT(first('u', c), first('r', a)) << "the family goes too, before anything is redrawn";
    EXPECT_LT(first('r', c), calls.size());
    // a moves from 1 to 1 + 4 = 5, and c, offset by 1, follows from 2 to 6.
    EXPECT_EQ(geo_point(a)->pos.x, 5);
    EXPECT_EQ(geo_point(c)->pos.x, 6);
}

// A failed close must undo all it did: graphics return at the old positions, the victim loses its
// manipulator entry and the action disappears from the basket.
TEST_F(ParChange, AManipulatorThatFailsToCloseRedrawsItsVictimsAsTheyWereAndIsFreed)
{
    Zor_object* a = point(1, 2);
    Zor_object* c = dia_test_run(geo().a_point_offset, {dia_test_object(a), dia_test_real(1)});
    ASSERT_NE(c, nullptr);
    // Counted before the shift is prepared, so an equal count at the end means that the failed
    // action was freed. The pointer s must not be used after the close.
    const uint32_t actions = dbm_get_active_basket()->action_count();
    Zor_action* s = dbm_prepare_action(dbm_get_active_basket(), geo().a_point_shift, 0, true, nullptr, false);
    ASSERT_TRUE(s->store_object_par(a, geo().par(geo().a_point_shift, "p")));
    calls.clear(); // dx is missing: the close fails
    EXPECT_FALSE(dia_close_action(s, false));
    EXPECT_EQ(first('u', a), 0u);
    EXPECT_LT(first('u', a), first('r', a)) << "the victim comes back";
    EXPECT_LT(first('r', c), calls.size()) << "with its family";
    EXPECT_EQ(geo_point(a)->pos.x, 1);
    EXPECT_EQ(geo_point(c)->pos.x, 2);
    EXPECT_TRUE(a->get_is_manip_by().empty());
    EXPECT_EQ(dbm_get_active_basket()->action_count(), actions);
}

// The two attributes are switched together, and each call must run its action once or not at all,
// depending on the node rather than on the parameter's class.
TEST_F(ParChange, ANodesOwnPreAndPostActionRunOnlyWhenItsNodeAsksForThem)
{
    zor_node_rec* node = geo().par(geo().a_point_offset, "p");
    Refusing_par par;
    for (const bool asked : {false, true}) {
        dbm_node_set_attribute(node, att_par_pre_action, asked);
        dbm_node_set_attribute(node, att_par_post_action, asked);
        par.pres = par.posts = 0;
        dia_call_node_pre_action(node, &par, nullptr, &dbm_pre_or_post_for_dialog);
        dia_call_node_post_action(node, &par, nullptr, &dbm_pre_or_post_for_dialog);
        EXPECT_EQ(par.pres, asked ? 1 : 0);
        EXPECT_EQ(par.posts, asked ? 1 : 0);
    }
    dia_call_node_pre_action(node, nullptr, nullptr, &dbm_pre_or_post_for_dialog); // no parameter: nothing
}

} // namespace
