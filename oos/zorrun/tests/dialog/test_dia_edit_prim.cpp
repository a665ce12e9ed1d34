// The edit primitives: un-evaluation before and re-evaluation after a
// parameter change (with its family or locally), object values and
// properties written into held copies while hold is on and applied at the
// release.

#include <gtest/gtest.h>

#include "geo_schema.h"
#include "dia_test_actions.h"
#include "dia_test_factory.h"
#include "dia_test_strategy.h"

#include "dialog/dialog.h"

#include "dbm/dbm.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "frame/g_strategy.h"
#include "kex/kex_symbol.h"
#include "pcl/pcl.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// New objects' first drawings are recorded as 'c'.
class EditPrim : public Redraw_fixture {
protected:
    EditPrim() : Redraw_fixture('c') {}

    static Kex_symbol_rec real(double v) { return dia_test_real(v); }
    static Kex_symbol_rec object(Zor_object* o) { return dia_test_object(o); }
    static Zor_object* run(zor_node_rec* node, std::vector<Kex_symbol_rec> args) { return dia_test_run(node, args); }
    static Zor_object* free_point(double x, double y) { return dia_test_free_point(x, y); }
    // Sets a real parameter of an action as an editor does.
    static void edit_real(Zor_action* action, const char* name, double v, zor_boolean family)
    {
        // The order is what counts: the action is un-evaluated while the old value is still in
        // place, then the value is written, then the action is evaluated again. Both halves get
        // the same family flag, so that what was taken back is also what is brought back.
        dia_uneval_action_for_edit(action, family);
        Geo_real value;
        value.v = v;
        action->store_value_par(&value, geo().par(action->get_node(), name));
        dia_reeval_action_after_edit(action, true, family, nullptr);
    }
    // Keeps the recorded order and drops only the erasures, kind 'u'. An object drawn twice
    // appears twice, so comparing with an exact list also shows that nothing was drawn more than
    // once.
    static std::vector<Zor_object*> reevaluated()
    {
        std::vector<Zor_object*> out;
        for (const Strategy_call& c : calls)
            if (c.kind != 'u')
                out.push_back(c.object);
        return out;
    }
    // A file that can not be opened gives an empty string and no error, so a missing journal shows
    // up as a failed search in the test.
    static std::string read(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(EditPrim, AParameterEditRedrawsTheFamilyOrOnlyTheActionWhenLocal)
{
    for (const bool family : {true, false}) {
        calls.clear();
        // A chain of three points: p1 at x 1, p2 at 1 + 3 = 4, p3 at 4 + 1 = 5. Each round builds
        // its own chain, so the local edit does not start from what the family edit left.
        Zor_object* p1 = run(geo().a_point_xy, {real(1), real(2)});
        Zor_object* p2 = run(geo().a_point_offset, {object(p1), real(3)});
        Zor_object* p3 = run(geo().a_point_offset, {object(p2), real(1)});
        ASSERT_NE(p3, nullptr);
        // Making the points was recorded too. Without clearing here, the first call looked at
        // below would belong to the creation and not to the edit.
        calls.clear();
        edit_real(p1->get_is_created_by(), "x", 10, family);
        EXPECT_EQ(geo_point(p1)->pos.x, 10) << family;
        // The old graphics went before the change.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front().kind, 'u');
        EXPECT_EQ(calls.front().object, p1);
        if (family) {
            EXPECT_EQ(reevaluated(), (std::vector<Zor_object*>{p1, p2, p3}));
            // The new x runs through the whole chain: 10 + 3 + 1 = 14.
            EXPECT_EQ(geo_point(p3)->pos.x, 14);
        } else {
            // With a local edit p2 and p3 are not drawn again, although p2 is computed from p1.
            // Bringing them up to date is left to a later evaluation.
            EXPECT_EQ(reevaluated(), (std::vector<Zor_object*>{p1}));
            EXPECT_TRUE(p3->get_is_created_by()->evaluated_on()); // not touched
        }
    }
}

TEST_F(EditPrim, InBatchModeOnlyTheGraphicsAreLeftOut)
{
    fut_batch = true;
    Zor_object* p1 = run(geo().a_point_xy, {real(1), real(2)});
    calls.clear();
    dia_uneval_action_for_edit(p1->get_is_created_by(), true);
    // An empty call list alone would also fit a primitive that did nothing. The evaluated state,
    // off here and on again after the second call, shows that the evaluation itself still happens.
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(p1->get_is_created_by()->evaluated_on());
    dia_reeval_action_after_edit(p1->get_is_created_by(), false, true, nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(p1->get_is_created_by()->evaluated_on());
}

TEST_F(EditPrim, WithHoldOnTheEditIsJournalledAtOnceAndDrawnAtTheRelease)
{
    // The journal is opened before the points are made, so that their creation is written to it
    // ahead of the edit.
    ASSERT_TRUE(dbm_open_protocol("hold.journal"));
    Zor_object* p1 = run(geo().a_point_xy, {real(1), real(2)});
    Zor_object* p2 = run(geo().a_point_offset, {object(p1), real(3)});
    calls.clear();
    dbm_hold_on();
    edit_real(p1->get_is_created_by(), "x", 5, true);
    // The journal is still open while the test reads it through a second stream, so what is
    // buffered has to reach the file first.
    dbm_flush_protocol();
    const std::string journal = read("hold.journal");
    EXPECT_NE(journal.find("edit (e_"), std::string::npos) << journal;
    EXPECT_TRUE(calls.empty()); // neither erased nor redrawn yet

    dia_toggle_hold(); // releases
    EXPECT_FALSE(dbm_hold_is_on());
    // Only the presence of both points is checked, not their order or number, since the release
    // may draw them in its own way.
    const std::vector<Zor_object*> redrawn = reevaluated();
    EXPECT_NE(std::find(redrawn.begin(), redrawn.end(), p1), redrawn.end());
    EXPECT_NE(std::find(redrawn.begin(), redrawn.end(), p2), redrawn.end());
    // p2 follows the edited p1: 5 + 3 = 8.
    EXPECT_EQ(geo_point(p2)->pos.x, 8);
    dbm_close_protocol();
}

TEST_F(EditPrim, WithHoldOnAnObjectValueReadsTheHeldCopyUntilTheRelease)
{
    Zor_object* p = free_point(1, 2);
    dbm_hold_on();
    Zor_key key;
    // With hold on, the pointer answered is to a held copy and not into the object. The key filled
    // in here has to be handed to dia_update_objval together with the change made through the
    // pointer.
    auto* pos = static_cast<Geo_vec*>(dia_access_objval(p, geo().ov_pos, key));
    ASSERT_NE(pos, nullptr);
    pos->x = 7;
    dia_update_objval(p, geo().ov_pos, key, 0);
    // Reading through the primitive sees the pending 7, while the object itself still has 1. Code
    // that reads the object directly during a hold therefore gets the old value.
    EXPECT_EQ(static_cast<Geo_vec*>(dia_get_objval(p, geo().ov_pos))->x, 7);
    EXPECT_EQ(geo_point(p)->pos.x, 1);
    // A second access answers the same held copy.
    Zor_key again;
    // Were a fresh copy made at each access, a second edit would start from the object's 1 again
    // and lose the 7.
    EXPECT_EQ(dia_access_objval(p, geo().ov_pos, again), pos);
    dbm_hold_release();
    EXPECT_EQ(geo_point(p)->pos.x, 7);
    // After the release the addresses are compared, not the numbers: the primitive answers the
    // object's own field again and no longer a copy.
    EXPECT_EQ(dia_get_objval(p, geo().ov_pos), &geo_point(p)->pos);
}

TEST_F(EditPrim, WithHoldOnTheLastOfTwoPropertyChangesIsApplied)
{
    // Not closed: closing asks for its target first.
    Zor_object* m = dbm_create_object(dbm_get_active_basket(), geo().o_marker);
    auto* marker = static_cast<Geo_marker*>(m);
    // The tag is the second property of the marker, hence the step to the right of the first one.
    zor_node_rec* tag = cdl_get_properties_of_object(geo().o_marker)->right;
    zor_node_rec* fast = cdl_get_enum_fields_of_enum(geo().en_mode);
    zor_node_rec* slow = fast->right;
    dia_set_enum_property(m, fast, tag); // hold off: at once
    EXPECT_EQ(marker->tag, fast);
    dbm_hold_on();
    // Three changes, because the middle one equals the value the object already has. The sequence
    // has to end on slow, so that the release visibly changes something: after slow and fast alone
    // the marker would look untouched.
    dia_set_enum_property(m, slow, tag);
    dia_set_enum_property(m, fast, tag);
    dia_set_enum_property(m, slow, tag);
    EXPECT_EQ(marker->tag, fast);
    zor_node_rec* held = nullptr;
    EXPECT_TRUE(dbm_hold_find_enum_property(m, tag, &held));
    EXPECT_EQ(held, slow);
    dbm_hold_release();
    EXPECT_EQ(marker->tag, slow);
}

TEST_F(EditPrim, AnObjectValueNodeTheObjectLacksIsReportedAndTheFirstIsAnswered)
{
    Zor_object* p = free_point(1, 2);
    // A value node that belongs to the number type and not to the point, so the lookup on p can
    // not find it.
    zor_node_rec* number_val = cdl_get_objvals_of_object(geo().o_number);
    Mes_print_capture out;
    // The wrong node does not lead to null: the answer is the point's own first value, its
    // position, and the error is only reported. The capture must already exist when the call is
    // made, or the message would not land in it.
    EXPECT_EQ(dia_get_objval(p, number_val), &geo_point(p)->pos);
    EXPECT_NE(out.text().find("ERROR: dia_get_objval: wrong objval_node 'real' specified for obj '"),
              std::string::npos)
        << out.text();
}

// A marker that also has a value property: every value it is given, in order.
class Valued_marker : public Geo_marker {
public:
    using Geo_marker::Geo_marker;
    using Geo_marker::SET_PROPERTY;
    // The number is read out when the property is set, so the list stays valid even if the value
    // passed in is gone afterwards.
    std::vector<std::pair<zor_node_rec*, double>> given;
    void SET_PROPERTY(zor_node_rec* node, Zor_value* content) override
    {
        // The cast is unchecked: this class can only be given properties whose value is a
        // Geo_real, as the rate node below declares.
        given.emplace_back(node, static_cast<Geo_real*>(content)->v);
    }
};

TEST_F(EditPrim, AValuePropertyIsSetAtOnceOrWithHoldOnACopyOfTheLastValueAtTheRelease)
{
    // The factory has to be in place before the object is created. It makes dbm_create_object
    // build a Valued_marker for the marker type, and the cast on the next line depends on that.
    Dia_test_factory<Valued_marker> valued(geo().o_marker);
    auto* m = static_cast<Valued_marker*>(dbm_create_object(dbm_get_active_basket(), geo().o_marker));
    // A property node built by hand, as the schema's marker has no value property: a reference to
    // a value whose type is the real. Held changes are found by the node's address, so it has to
    // live until the release.
    zor_node_rec rate;
    rate.name = "rate";
    rate.typ = appl_ref_value_of_par;
    rate.down = geo().v_real;
    Geo_real value;
    value.v = 1;
    dia_set_value_property(m, &value, &rate); // hold off: at once
    ASSERT_EQ(m->given.size(), 1u);
    EXPECT_EQ(m->given[0], std::make_pair(&rate, 1.0));

    dbm_hold_on();
    value.v = 2;
    dia_set_value_property(m, &value, &rate);
    value.v = 3;
    dia_set_value_property(m, &value, &rate);
    value.v = 4; // the caller's value changes after the call: the held copy does not
    EXPECT_EQ(m->given.size(), 1u);
    Zor_value* held = nullptr;
    ASSERT_TRUE(dbm_hold_find_value_property(m, &rate, &held));
    // The held copy is 3, the value at the last call, and not the 4 the caller's variable has by
    // now.
    EXPECT_EQ(static_cast<Geo_real*>(held)->v, 3);
    dbm_hold_release();
    // Two changes during the hold give one call at the release: the 2 was overwritten by the 3 and
    // never reaches the object.
    ASSERT_EQ(m->given.size(), 2u);
    EXPECT_EQ(m->given[1], std::make_pair(&rate, 3.0));
    dia_set_value_property(nullptr, &value, &rate); // no object: nothing
}

} // namespace

namespace {

// What the edit dialogs share: object values copied directly or through
// the primitives, free objects restored on undo, actions removed.
using EditSupport = EditPrim;

TEST_F(EditSupport, ObjectValuesAreCopiedDirectlyOrThroughTheHoldAwarePath)
{
    Zor_object* a = free_point(1, 2);
    Zor_object* b = free_point(0, 0);
    Zor_object* c = free_point(0, 0);
    dbm_hold_on();
    dia_copy_objvals(a, b, false); // direct: at once, hold or not
    dia_copy_objvals(a, c, true);  // notified: held until the release
    EXPECT_EQ(geo_point(b)->pos.x, 1);
    // c still reads 0 on the object, but 1 through the primitive on the next line, because the
    // notified copy went into the held store.
    EXPECT_EQ(geo_point(c)->pos.x, 0);
    EXPECT_EQ(static_cast<Geo_vec*>(dia_get_objval(c, geo().ov_pos))->x, 1);
    dbm_hold_release();
    // Looking at y this time shows that the whole position was copied and not just the x.
    EXPECT_EQ(geo_point(c)->pos.y, 2);
}

TEST_F(EditSupport, UndoGivesFreeObjectsTheirSavedValuesAndLeavesMadeOnesAlone)
{
    zor_node_rec* segment_of = nullptr;
    // The action is found by name in the application's list of actions. The pointer stays null if
    // no name matches, which the assertion catches.
    for (zor_node_rec* n = cdl_get_actions_of_application(geo().geo); n != nullptr; n = n->right)
        if (std::string(dbm_node_name(n)) == "segment_of")
            segment_of = n;
    ASSERT_NE(segment_of, nullptr);
    // The two ends differ in their origin: this one has no creating action, while made_end comes
    // from a_point_xy, whose parameters can always give its position again.
    Zor_object* free_end = free_point(1, 1);
    Zor_object* made_end = run(geo().a_point_xy, {real(4), real(4)});
    Zor_object* s = run(segment_of, {object(free_end), object(made_end)});
    ASSERT_NE(s, nullptr);
    Zor_action* action = s->get_is_created_by();
    for (const bool by_node : {true, false}) {
        which_objects_or_objvals saved;
        // Saving and restoring walk the parameters with the same two flags, so that both passes
        // meet the same objects.
        action->traverse_pars(dia_save_free_object_cb, &saved, true, true);
        geo_point(free_end)->pos.x = 9;
        geo_point(made_end)->pos.x = 9;
        action->traverse_pars(by_node ? dia_restore_free_object_by_node_cb : dia_restore_free_object_cb, &saved, true,
                              true);
        EXPECT_EQ(geo_point(free_end)->pos.x, 1) << by_node;
        // The 9 stays: the position of a made object follows from its own action, so undo has no
        // saved value for it. The test puts the 4 back by hand for the next round.
        EXPECT_EQ(geo_point(made_end)->pos.x, 9) << by_node;
        geo_point(made_end)->pos.x = 4;
        // The saved list is freed explicitly in each round, before its owner goes out of scope.
        saved.free_woo_list();
    }
}

TEST_F(EditSupport, RemovingAManipulatorGivesItsVictimBackAndIsJournalled)
{
    ASSERT_TRUE(dbm_open_protocol("remove.journal"));
    Zor_object* p = free_point(1, 0);
    run(geo().a_point_shift, {object(p), real(2)});
    // The shift acts when the object is evaluated: 1 + 2 = 3.
    p->eval();
    ASSERT_EQ(geo_point(p)->pos.x, 3);
    ASSERT_EQ(p->get_is_manip_by().size(), 1u);
    calls.clear();
    // The manipulated object lists the parameters that hold it, and the action to remove is the
    // owner of such a parameter.
    dia_remove_action(p->get_is_manip_by().front()->get_owner());
    EXPECT_TRUE(p->get_is_manip_by().empty());
    // Removing a manipulator only detaches it. p was not made by the shift and survives, unlike q
    // below, which goes with the action that created it.
    EXPECT_FALSE(p->deleted_on());
    // Its graphics went and came back without the shift.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front().kind, 'u');
    EXPECT_EQ(calls.front().object, p);
    EXPECT_EQ(reevaluated(), (std::vector<Zor_object*>{p}));

    Zor_object* q = run(geo().a_point_xy, {real(1), real(2)});
    dia_remove_action(q->get_is_created_by());
    EXPECT_TRUE(q->deleted_on());
    // q can still be asked after its action is removed: it is marked deleted and its link to the
    // creating action is cleared.
    EXPECT_EQ(q->get_is_created_by(), nullptr);
    dbm_close_protocol();
    const std::string journal = read("remove.journal");
    EXPECT_NE(journal.find("remove_manipulator ("), std::string::npos) << journal;
    EXPECT_NE(journal.find("remove_action ("), std::string::npos) << journal;
}

TEST_F(EditSupport, ShowingAFamilySetsTheFoundFlagAndAnEmptyGroupDoesNot)
{
    Zor_object* p1 = run(geo().a_point_xy, {real(1), real(2)});
    run(geo().a_point_offset, {object(p1), real(3)});
    Zor_group_rec group;
    // The flag outlives a call, so it is cleared first. Otherwise a value left by earlier work
    // could pass for a result of the calls below.
    dia_set_found_flag(false);
    dia_show_group_families(&group, true);
    EXPECT_FALSE(dia_get_found_flag());
    group.store_object(p1);
    dia_show_group_families(&group, true);
    EXPECT_TRUE(dia_get_found_flag());
    dia_show_group(&group, false);
}

} // namespace
