// Object parameters answered by nested creations, repetitions and
// alternatives on the create road, answered by queued events.

#include "dia_create_fixture.h"
#include "dia_test_actions.h"

#include "basic_records/v_obj_name_rec.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_state.h"
#include "frame/eve_messages.h"
#include "runtime/mes_print.h"

#include <cstring>
#include <vector>

namespace {

// The nested creation makes the point (1,2), and the offset d = 3 moves it along x only, to (4,2).
// Both points stay in the basket, each with its own action, which accounts for the two counts of
// 2.
TEST_F(Create_dialog, AnObjectParameterIsMadeByTheActionChosenInTheValueColumn)
{
    post_point_xy("1", "2");
    type("3"); // d
    zor_boolean ok = false, abort = false;
    Zor_object* result = dia_create_action(geo().a_point_offset, &ok, &abort);
    ASSERT_TRUE(ok);
    EXPECT_EQ(geo_point(result)->pos.x, 4);
    EXPECT_EQ(geo_point(result)->pos.y, 2);
    EXPECT_EQ(basket()->object_count(), 2u);
    EXPECT_EQ(basket()->action_count(), 2u);
    EXPECT_EQ(dia_get_last_zor_object(), result) << "the outer creation is the last one";
    EXPECT_EQ(left_over(), 0);
}

// The cancel arrives when the nested point has its x but no y. It ends that creation and not the
// outer one, which asks for its object again and gets the origin; the offset 5 then gives (5,0).
// The two objects are the origin and the result.
TEST_F(Create_dialog, CancellingTheNestedCreationEndsOnlyItAndTheParameterIsAskedAgain)
{
    post_item("recurs_act_event", geo().a_point_xy);
    type("1");
    post("cancel_event"); // taken by the nested creation
    post_item("recurs_act_event", geo().a_origin);
    type("5");
    // abort starts as true, so the later check shows that the outer call resets it although a
    // cancel was taken inside.
    zor_boolean ok = false, abort = true;
    Zor_object* result = dia_create_action(geo().a_point_offset, &ok, &abort);
    ASSERT_TRUE(ok);
    EXPECT_FALSE(abort);
    EXPECT_EQ(geo_point(result)->pos.x, 5);
    EXPECT_EQ(geo_point(result)->pos.y, 0);
    EXPECT_EQ(basket()->object_count(), 2u) << "nothing of the cancelled creation stays";
    EXPECT_EQ(left_over(), 0);
}

TEST_F(Create_dialog, ATypedNameNamesTheObjectAndANamedOneIsAskedFirst)
{
    // As the parameter column's popup posts it: the name in its record.
    Zor_event* name = dbm_new_event(event("set_par_name_event"));
    // The record type comes from the event's node, so the cast checks that this event really
    // carries a name record before anything is written to it.
    auto* record = dynamic_cast<Basic_obj_name_rec*>(name->get_value());
    ASSERT_NE(record, nullptr);
    std::strcpy(record->name, "base");
    // Queued before the creation that makes the object, so the name arrives while the parameter is
    // still empty and has to be kept until the origin is there.
    eve_own_message(name);
    post_item("recurs_act_event", geo().a_origin);
    type("1");
    zor_boolean ok = false, abort = false;
    Zor_action* action = nullptr;
    dia_create_action(geo().a_point_offset, &ok, &abort, &action);
    ASSERT_TRUE(ok);
    // The object is fetched through the parameter's node, which proves that the name went to the
    // object answering p and not to the result.
    Zor_object* base = action->select_obj_par(geo().par(geo().a_point_offset, "p"));
    ASSERT_NE(base, nullptr);
    EXPECT_STREQ(base->get_name(), "base");
    EXPECT_TRUE(host.asked.empty()) << "an object without a name is named without a question";
}

// The elements (2,0) and (4,2) give their middle, (3,1). After each element the dialog starts to
// ask another one, so the end event finds a third element open; it is dropped, and the count is 2.
TEST_F(Create_dialog, ARepetitionCollectsElementsUntilItsEndAndDropsTheOneBeingAsked)
{
    zor_node_rec* mid = dia_test_action_named("point_mid");
    ASSERT_NE(mid, nullptr);
    post_point_xy("2", "0");
    post_point_xy("4", "2");
    post("star_ok_event");
    zor_boolean ok = false, abort = false;
    Zor_action* action = nullptr;
    Zor_object* result = dia_create_action(mid, &ok, &abort, &action);
    ASSERT_TRUE(ok);
    EXPECT_EQ(geo_point(result)->pos.x, 3);
    EXPECT_EQ(geo_point(result)->pos.y, 1);
    // The cast relies on the repetition being the first parameter of point_mid; it would be wrong
    // for an action that starts with another kind of parameter.
    auto* star = static_cast<Zor_star*>(action->get_pars());
    EXPECT_EQ(star->count(), 2);
    EXPECT_EQ(left_over(), 0);
}

// The point (8,8) is collected first and then thrown out when the repetition itself is selected.
// The first end event finds no element, so the dialog goes on asking; the origin answers, and the
// second end event is accepted. Had (8,8) stayed, the count would be 2 and the middle would lie at
// x = 4 instead of 0.
TEST_F(Create_dialog, SelectingTheRepetitionStartsItAgainAndEndingItEmptyAsksAgain)
{
    zor_node_rec* mid = dia_test_action_named("point_mid");
    zor_node_rec* star_node = cdl_get_pars_of_action(mid);
    post_point_xy("8", "8");
    post_item("prop_or_par_event", star_node); // empties it
    post("star_ok_event");                      // an empty repetition is not an answer
    post_item("recurs_act_event", geo().a_origin);
    post("star_ok_event");
    zor_boolean ok = false, abort = false;
    Zor_action* action = nullptr;
    Zor_object* result = dia_create_action(mid, &ok, &abort, &action);
    ASSERT_TRUE(ok);
    EXPECT_EQ(static_cast<Zor_star*>(action->get_pars())->count(), 1);
    EXPECT_EQ(geo_point(result)->pos.x, 0);
    EXPECT_EQ(left_over(), 0);
}

// A program's own event that unsets the first element of the repetition
// being asked and has the dialog ask it again, as a command that rebuilds
// its input does (its node, ping, must be in the input mask).
class First_element_unset_event : public Zor_event {
public:
    First_element_unset_event() : Zor_event(geo().e_ping) {}
    // Works on the action that is being asked at the moment the event is taken. Without an action,
    // or with a repetition that has no element yet, it does nothing. The element is unset before
    // the restart is requested, because the restart looks for elements without an answer.
    void EXECUTE() override
    {
        Zor_action* action = dia_get_zor_action();
        auto* star = action != nullptr ? static_cast<Zor_star*>(action->get_pars()) : nullptr;
        if (star == nullptr || star->first() == nullptr)
            return;
        star->first()->unset();
        dia_restart_repetition(star);
    }
};

TEST_F(Create_dialog, ARepetitionRestartedAsksItsUnsetElementsAgainBeforeANewOne)
{
    zor_node_rec* mid = dia_test_action_named("point_mid");
    ASSERT_NE(mid, nullptr);
    // Without its node in the input mask, the event queued below would not be taken while the
    // dialog asks for a point.
    dia_add_input_mask(geo().e_ping);
    post_point_xy("2", "0");
    post_point_xy("4", "2");
    // While the third is asked the first is unset: the third is answered,
    // then the first is asked again, then a fourth, which the end drops.
    eve_own_message(new First_element_unset_event);
    post_point_xy("6", "4");
    post_point_xy("8", "0");
    post("star_ok_event");
    zor_boolean ok = false, abort = false;
    Zor_action* action = nullptr;
    Zor_object* result = dia_create_action(mid, &ok, &abort, &action);
    ASSERT_TRUE(ok);
    auto* star = static_cast<Zor_star*>(action->get_pars());
    ASSERT_EQ(star->count(), 3);
    // An element without an object is listed as -1, so one that was not asked again shows up in
    // the comparison instead of being dereferenced.
    std::vector<double> xs;
    for (Zor_par* e = star->first(); e != nullptr; e = e->get_next())
        xs.push_back(e->get_object() != nullptr ? geo_point(e->get_object())->pos.x : -1.0);
    // The new answer goes into the place of the unset element and is not appended: 2, 4, 6 becomes
    // 8, 4, 6. The middle is then (8 + 4 + 6) / 3 = 6, while the old first element would have
    // given 4.
    EXPECT_EQ(xs, (std::vector<double>{8, 4, 6}));
    EXPECT_EQ(geo_point(result)->pos.x, 6);
    // The request to restart is used up by the dialog and does not carry over to the next
    // repetition.
    EXPECT_EQ(dia_repetition_to_restart(), nullptr);
    EXPECT_EQ(left_over(), 0);
}

// point_alt has one parameter, an alternative with two branches: src_point, and src_value as its
// right sibling. Selecting src_value by its node makes the typed 7 a value for that branch, and
// the point gets x = 7.
TEST_F(Create_dialog, AnAlternativeTakesTheBranchSelectedInTheColumn)
{
    zor_node_rec* alt_action = dia_test_action_named("point_alt");
    zor_node_rec* alt = cdl_get_pars_of_action(alt_action);
    zor_node_rec* src_point = cdl_get_pars_of_alt(alt);
    zor_node_rec* src_value = src_point->right;
    post_item("prop_or_par_event", src_value);
    type("7");
    zor_boolean ok = false, abort = false;
    Zor_action* action = nullptr;
    Zor_object* result = dia_create_action(alt_action, &ok, &abort, &action);
    ASSERT_TRUE(ok);
    EXPECT_EQ(geo_point(result)->pos.x, 7);
    ASSERT_NE(action->get_pars(), nullptr);
    EXPECT_EQ(action->get_pars()->get_node(), src_value) << "no alternative stays in a finished action";
    EXPECT_FALSE(dbm_node_has_attribute(alt, att_par_expand));

    // Selecting the alternative itself expands it and posts its first
    // branch to be asked next (behind what is queued already).
    post_item("prop_or_par_event", alt);
    // The cancel is queued before the dialog runs, so the branch event that the expanding
    // alternative posts lands behind it. The dialog ends on the cancel, and the posted event is
    // still there to be examined.
    post("cancel_event");
    action = nullptr;
    EXPECT_EQ(dia_create_action(alt_action, &ok, &abort, &action), nullptr);
    EXPECT_TRUE(abort);
    EXPECT_FALSE(dbm_node_has_attribute(alt, att_par_expand)) << "collapsed again at the end";
    // The event stays in the queue after the dialog, but it has to be in the mask to be found by
    // the next call. Accepting it afterwards leaves the queue empty for the final check.
    dia_add_mask("prop_or_par_event");
    Zor_event* posted = dia_get_next_event();
    ASSERT_NE(posted, nullptr);
    EXPECT_EQ(posted->get_node(), event("prop_or_par_event"));
    EXPECT_EQ(dia_event_data().event_item(posted), src_point);
    dia_accept_event();
    EXPECT_EQ(left_over(), 0);
}

// What the alternative's own routines saw: 'p' or 'q' (pre, post), the
// node of the parameter in the alternative's place and the action.
struct Routine_call {
    char kind;
    zor_node_rec* node;
    Zor_action* action;
};
// Kept outside any object because the routines are plain functions with a fixed signature and no
// place for a test's own data. Each Alternative_routines clears it, so a block sees only its own
// calls.
std::vector<Routine_call> routine_calls;

// Reasons are told apart by address. Calls made for something other than the dialog are left out,
// so the expected counts are those of the dialog alone.
void note_pre(Zor_par* par, Zor_action* action, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_dialog)
        routine_calls.push_back({'p', par->get_node(), action});
}

// The node is read at the time of the call: after a choice it is the branch that replaced the
// alternative, after a failure the alternative itself.
void note_post(Zor_par* par, Zor_action* action, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_dialog)
        routine_calls.push_back({'q', par->get_node(), action});
}

// The alternative of point_alt carries the routines for one test.
class Alternative_routines {
public:
    // The schema node is shared by the tests in this process, so its codeset is saved before the
    // attributes are added. The node gets a pointer to spec_, a member, so this object has to live
    // as long as the dialog calls that use it.
    explicit Alternative_routines(zor_node_rec* alt, uint32_t attributes) : alt_(alt), codeset_(alt->codeset)
    {
        spec_.pre_action = note_pre;
        spec_.post_action = note_post;
        alt_->special = &spec_;
        alt_->codeset |= attributes;
        routine_calls.clear();
    }
    // Sets the routines back to null, not to an earlier value, so the class suits a node that had
    // none of its own. The saved codeset removes the added attributes again.
    ~Alternative_routines()
    {
        alt_->special = nullptr;
        alt_->codeset = codeset_;
    }
    // A copy would restore the node a second time, and possibly while the first object is still in
    // use.
    Alternative_routines(const Alternative_routines&) = delete;
    Alternative_routines& operator=(const Alternative_routines&) = delete;

private:
    zor_node_rec* alt_;
    uint32_t codeset_;
    Zor_par_node_spec spec_{nullptr};
};

TEST_F(Create_dialog, TheAlternativesOwnRoutinesRunAroundItsDialogWithWhatStandsInItsPlace)
{
    zor_node_rec* alt_action = dia_test_action_named("point_alt");
    zor_node_rec* alt = cdl_get_pars_of_action(alt_action);
    zor_node_rec* src_value = cdl_get_pars_of_alt(alt)->right;
    {
        // Each case has a block of its own, so the destructor gives the node back before the next
        // case adds a different set of attributes.
        const Alternative_routines routines(alt, att_par_pre_action | att_par_post_action);
        post_item("prop_or_par_event", src_value);
        type("7");
        zor_boolean ok = false, abort = false;
        Zor_action* action = nullptr;
        ASSERT_NE(dia_create_action(alt_action, &ok, &abort, &action), nullptr);
        ASSERT_EQ(routine_calls.size(), 2u);
        EXPECT_EQ(routine_calls[0].kind, 'p');
        EXPECT_EQ(routine_calls[0].node, alt) << "before a branch is chosen";
        EXPECT_EQ(routine_calls[1].kind, 'q');
        EXPECT_EQ(routine_calls[1].node, src_value) << "the chosen branch";
        // Both routines get the very action that the call hands out at the end, so a routine may
        // work on it while the dialog is still running.
        EXPECT_EQ(routine_calls[0].action, action);
        EXPECT_EQ(routine_calls[1].action, action);
    }
    {
        // A branch given up: the post routine sees the alternative put back.
        const Alternative_routines routines(alt, att_par_post_action);
        post_item("prop_or_par_event", src_value);
        post("cancel_event");
        zor_boolean ok = true, abort = false;
        EXPECT_EQ(dia_create_action(alt_action, &ok, &abort), nullptr);
        // The spec still names note_pre, but the attribute for it is missing; the attribute
        // decides whether a routine is called, not the pointer.
        ASSERT_EQ(routine_calls.size(), 1u) << "no pre routine without its attribute";
        EXPECT_EQ(routine_calls[0].kind, 'q');
        EXPECT_EQ(routine_calls[0].node, alt);
    }
    {
        // Both routines are attached but neither attribute is set, so the creation succeeds
        // without a single recorded call.
        const Alternative_routines routines(alt, 0);
        post_item("prop_or_par_event", src_value);
        type("7");
        zor_boolean ok = false, abort = false;
        ASSERT_NE(dia_create_action(alt_action, &ok, &abort), nullptr);
        EXPECT_TRUE(routine_calls.empty()) << "a node that does not ask for them";
    }
}

// The user's answer, typed once the dialog asks (after everything the
// dialog queued itself): an active event that types it when it is taken,
// and a cancel behind it, which ends a dialog that asks something else.
class Typed_later : public Zor_event {
public:
    // Shares the node e_ping with the other test event, so that node has to be in the input mask
    // before this one can be taken.
    explicit Typed_later(const char* text) : Zor_event(geo().e_ping), text_(text) {}
    // The text goes in front of the cancel. If the right branch is being asked, the text completes
    // the creation and the cancel is left over; otherwise the cancel ends the dialog, and the test
    // fails instead of waiting.
    void EXECUTE() override
    {
        eve_own_message(dia_test_text_event(text_));
        eve_own_message(dbm_new_event(dia_event_node("cancel_event")));
    }

private:
    // Just the pointer is kept, so the text has to last until the event is executed; the literal
    // passed below does.
    const char* text_;
};

// A pre routine that sends the dialog to the alternative and on to its
// second branch, as the routines that preselect a branch do.
zor_node_rec* preselected = nullptr;
// Does nothing while preselected is null, which is how the test switches it off. The order in the
// queue matters: first the alternative, which posts its own first branch when it opens, then the
// wanted branch, then the event that types the answer. The first branch thus arrives behind the
// wanted one and must not take over the dialog.
void preselect(Zor_par*, Zor_action*, const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_dialog || preselected == nullptr)
        return;
    dia_post_node_event("prop_or_par_event", cdl_get_pars_of_action(dia_test_action_named("point_alt")));
    dia_post_node_event("prop_or_par_event", preselected);
    dia_add_input_mask(geo().e_ping);
    eve_own_message(new Typed_later("7"));
}

TEST_F(Create_dialog, ABranchPreselectedBehindItsAlternativeIsAskedAndTheFirstBranchNot)
{
    zor_node_rec* alt_action = dia_test_action_named("point_alt");
    zor_node_rec* alt = cdl_get_pars_of_action(alt_action);
    zor_node_rec* src_value = cdl_get_pars_of_alt(alt)->right;
    // Used here for the pre attribute and for the restoring at the end; its own spec is replaced
    // just below by one that holds preselect.
    const Alternative_routines routines(alt, att_par_pre_action);
    Zor_par_node_spec spec{nullptr};
    spec.pre_action = preselect;
    alt->special = &spec;
    preselected = src_value;
    zor_boolean ok = false, abort = false;
    Zor_action* action = nullptr;
    Zor_object* result = dia_create_action(alt_action, &ok, &abort, &action);
    // Cleared right after the call and before the assertions, since a failed ASSERT would leave
    // the test with the routine still switched on.
    preselected = nullptr;
    ASSERT_TRUE(ok);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(geo_point(result)->pos.x, 7);
    ASSERT_NE(action->get_pars(), nullptr);
    EXPECT_EQ(action->get_pars()->get_node(), src_value);
    EXPECT_EQ(left_over(), 1) << "only the cancel: the first branch the opening queued is not left behind";
    // The leftover has to be identified, as a count of 1 would also fit a stray branch event.
    // Accepting it empties the queue for the tests that follow.
    dia_add_mask("cancel_event");
    Zor_event* rest = dia_get_next_event();
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->get_node(), event("cancel_event"));
    dia_accept_event();
}

TEST_F(Create_dialog, AFailedBranchPutsTheAlternativeBack)
{
    zor_node_rec* alt_action = dia_test_action_named("point_alt");
    zor_node_rec* alt = cdl_get_pars_of_action(alt_action);
    zor_node_rec* src_value = cdl_get_pars_of_alt(alt)->right;
    // The branch is chosen but gets no value before the cancel, so the creation fails with the
    // branch standing in the alternative's place. Neither an object nor an action may remain from
    // it.
    post_item("prop_or_par_event", src_value);
    post("cancel_event");
    zor_boolean ok = true, abort = false;
    EXPECT_EQ(dia_create_action(alt_action, &ok, &abort), nullptr);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(abort);
    EXPECT_EQ(basket()->object_count(), 0u);
    EXPECT_EQ(basket()->action_count(), 0u);
}

} // namespace

namespace {

// The parameter wants a number object, and such an object consists of one value, so the typed 6 is
// enough and no nested action has to be chosen. The basket ends with two objects, the number and
// the point at x = 6 made from it.
TEST_F(Create_dialog, AnObjectMadeOfOneTypedValueIsCreatedDirectlyForItsParameter)
{
    zor_node_rec* of_number = dia_test_action_named("point_of_number");
    type("6");
    zor_boolean ok = false, abort = false;
    Zor_action* action = nullptr;
    Zor_object* result = dia_create_action(of_number, &ok, &abort, &action);
    ASSERT_TRUE(ok);
    EXPECT_EQ(geo_point(result)->pos.x, 6);
    // Looked up through the action's first parameter node, which shows that the number answers the
    // parameter and is not just another object in the basket.
    Zor_object* number = action->select_obj_par(cdl_get_pars_of_action(of_number));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->get_is_created_by(), nullptr) << "made without an action";
    EXPECT_EQ(basket()->object_count(), 2u);
    EXPECT_EQ(left_over(), 0);
}

// The queue fixes the order: the target, the tag and then x. If the action's parameter were asked
// first, the nested creation of the origin would meet the question for x. All three answers are
// used, so nothing is left over.
TEST_F(Create_dialog, TheResultsPropertiesAreAskedBeforeTheActionsParameters)
{
    zor_node_rec* mark_at = dia_test_action_named("mark_at");
    zor_node_rec* fields = cdl_get_enum_fields_of_enum(geo().en_mode);
    post_item("recurs_act_event", geo().a_origin); // the property target
    post_item("enum_event", fields->right);        // the property tag: slow
    type("3");                                      // the parameter x
    zor_boolean ok = false, abort = false;
    Zor_object* result = dia_create_action(mark_at, &ok, &abort);
    ASSERT_TRUE(ok);
    // The cast also checks the type of the result: a null here means that the action made
    // something other than a marker.
    auto* marker = dynamic_cast<Geo_marker*>(result);
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(geo_point(marker->target), nullptr);
    EXPECT_EQ(marker->tag, fields->right);
    // The note is built from the parameter, so "at 3" shows that the typed 3 reached x and was not
    // taken by one of the properties.
    EXPECT_EQ(marker->note.text, "at 3");
    EXPECT_EQ(left_over(), 0);
}

} // namespace
