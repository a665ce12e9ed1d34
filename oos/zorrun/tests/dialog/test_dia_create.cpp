// The create dialog of an action and the sequence, value and enumeration
// dialogs under it, answered by queued events.

#include "dia_create_fixture.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/dbm_ids.h"
#include "dbm/dbm_journal.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// Sizes of a basket taken before a call and compared after it, so a test can demand that nothing
// was added or lost whatever the basket held already.
struct Counts {
    uint32_t objects, actions;
};
Counts counts(Zor_basket_rec* b) { return {b->object_count(), b->action_count()}; }

Geo_point* created_point(Zor_object* result) { return geo_point(result); }

TEST_F(Create_dialog, TypedValuesCreateThePointAndTheDialogLeavesStateAndMaskAsTheyWere)
{
    // The answers are queued before the call because dia_create_action asks for its values and
    // returns only when the creation has ended. Each text answers one parameter in turn: "3"
    // becomes x, and "1 + 3" is evaluated to 4 for y.
    type("3");
    type("1 + 3"); // an expression of the user's
    const Dialog_snapshot before;
    // Both flags start at the opposite of what is expected, so a call that leaves one of them
    // unwritten fails the test.
    zor_boolean ok = false, abort = true;
    Zor_action* action = nullptr;
    Zor_object* result = dia_create_action(geo().a_point_xy, &ok, &abort, &action);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(abort);
    ASSERT_NE(created_point(result), nullptr);
    EXPECT_EQ(created_point(result)->pos.x, 3);
    EXPECT_EQ(created_point(result)->pos.y, 4);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->select_result(), result);
    EXPECT_FALSE(action->first_exec_on()); // closed into the model
    EXPECT_EQ(result->get_basket(), basket());
    EXPECT_EQ(dia_get_last_zor_object(), result);
    EXPECT_EQ(dia_recent_actions()[0], geo().a_point_xy);
    EXPECT_TRUE(before.unchanged());
    EXPECT_EQ(left_over(), 0);
}

TEST_F(Create_dialog, AnActionWithoutParametersIsClosedAtOnceWithoutWaiting)
{
    // Nothing is queued here: a dialog that asked for a value would find no event to answer it.
    zor_boolean ok = false, abort = true;
    Zor_object* result = dia_create_action(geo().a_origin, &ok, &abort);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(abort);
    ASSERT_NE(created_point(result), nullptr);
    EXPECT_EQ(counts(basket()).objects, 1u);
}

TEST_F(Create_dialog, CancelMidWayLeavesNoStrayObjectOrActionAndAbortsTheCommand)
{
    for (const char* cancel : {"cancel_event", "cancel_act_event"}) {
        // Counted anew in each pass, so the second cancel event is judged by itself and not by
        // what the first pass left.
        const Counts before = counts(basket());
        // The text answers x, so the cancel arrives while y is asked and the action already holds
        // one value. That half-filled action has to be taken back, which the two counts below
        // check.
        type("3");
        post(cancel);
        const Dialog_snapshot snapshot;
        zor_boolean ok = true, abort = false;
        Zor_action* action = nullptr;
        EXPECT_EQ(dia_create_action(geo().a_point_xy, &ok, &abort, &action), nullptr) << cancel;
        EXPECT_FALSE(ok);
        EXPECT_TRUE(abort) << cancel;
        EXPECT_EQ(action, nullptr);
        EXPECT_EQ(counts(basket()).objects, before.objects);
        EXPECT_EQ(counts(basket()).actions, before.actions);
        // A cancel is used up by the creation itself, unlike an event the dialogs do not know,
        // which stays queued for the caller.
        EXPECT_FALSE(dia_has_event()) << "the cancel is accepted";
        EXPECT_TRUE(snapshot.unchanged());
        EXPECT_EQ(dia_pick_positions(), nullptr) << "the mark of the command is popped";
    }
}

// An action the dialog made and gave up numbers nothing: the journal has
// no statement for it, so the next element takes the number a replay gives
// it. A point made by a nested creation on the way stays in the model and
// keeps its numbers, and the numbers after it with them.
TEST_F(Create_dialog, AnActionGivenUpGivesItsNumbersBackUnlessAnObjectMadeOnTheWayHoldsOne)
{
    // The events are held as a function because they must be queued just before the call of their
    // own pass. Besides the expectation, given_back picks the action: point_xy when the numbers
    // come back, point_offset when a nested point keeps some.
    struct Case {
        const char* name;
        std::function<void()> queue;
        bool given_back;
    };
    const Case cases[] = {
            {"cancelled", [] { type("3"); post("cancel_event"); }, true},
            {"command cancelled", [] { type("3"); post("cancel_act_event"); }, true},
            {"nested point kept",
             [] {
                 // The point that point_offset asks for is answered by creating a new one at 1, 2.
                 // The cancel then gives up only the outer action, so the new point stays and the
                 // last number ends above the one noted before.
                 post_point_xy("1", "2");
                 post("cancel_act_event");
             },
             false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t before = dbm_last_unique_number();
        c.queue();
        zor_boolean ok = true, abort = false;
        EXPECT_EQ(dia_create_action(c.given_back ? geo().a_point_xy : geo().a_point_offset, &ok, &abort), nullptr);
        EXPECT_FALSE(ok);
        if (c.given_back)
            EXPECT_EQ(dbm_last_unique_number(), before);
        else
            EXPECT_GT(dbm_last_unique_number(), before);
        // The next point takes the numbers after the last one kept.
        const uint32_t kept = dbm_last_unique_number();
        type("1");
        type("2");
        Zor_action* made = nullptr;
        ASSERT_NE(dia_create_action(geo().a_point_xy, &ok, &abort, &made), nullptr);
        ASSERT_NE(made, nullptr);
        // Whether the action or its point is numbered first is left open, so the smaller of the
        // two is compared. If the last number kept is 10, one of them must have 11; a larger
        // minimum would mean that the abandoned action had used up a number.
        EXPECT_EQ(std::min(made->get_unique_nr(), made->select_result()->get_unique_nr()), kept + 1);
    }
}

TEST_F(Create_dialog, ALockedActionIsRefusedWithItsWarningAndAborts)
{
    zor_node_rec* node = geo().a_point_xy;
    // The lock is a bit on the schema node itself, not on an action. It is taken off right after
    // the call and before the first check, so no failing check can leave point_xy locked for code
    // that uses the node later.
    node->codeset |= att_action_locked;
    Mes_print_capture out;
    zor_boolean ok = true, abort = false;
    EXPECT_EQ(dia_create_action(node, &ok, &abort), nullptr);
    node->codeset &= ~att_action_locked;
    EXPECT_FALSE(ok);
    EXPECT_TRUE(abort);
    EXPECT_NE(out.text().find("Action  point_xy  is temporarily locked while editing UDO or UDA master"),
              std::string::npos)
        << out.text();
    EXPECT_EQ(counts(basket()).objects, 0u);
    EXPECT_EQ(counts(basket()).actions, 0u);

    // The refusal above has left the flags at just the values expected next, so they are turned
    // round again; otherwise a call that ignored them for a null node would pass.
    ok = true;
    abort = false;
    EXPECT_EQ(dia_create_action(nullptr, &ok, &abort), nullptr);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(abort);
}

TEST_F(Create_dialog, SelectingAnEarlierParameterAsksItAgainALaterOneIsIgnored)
{
    zor_node_rec* x = geo().par(geo().a_point_xy, "x");
    zor_node_rec* y = geo().par(geo().a_point_xy, "y");
    // "1" answers x, choosing x while y is asked goes back to it, "5" then replaces the 1, and "6"
    // answers y.
    type("1");
    post_item("prop_or_par_event", x); // back to x
    type("5");
    type("6");
    zor_boolean ok = false, abort = false;
    Zor_object* result = dia_create_action(geo().a_point_xy, &ok, &abort);
    ASSERT_TRUE(ok);
    EXPECT_EQ(created_point(result)->pos.x, 5);
    EXPECT_EQ(created_point(result)->pos.y, 6);

    // Three parameters: while the second is asked the third may not be chosen.
    zor_node_rec* skip = nullptr;
    for (zor_node_rec* a = cdl_get_actions_of_application(geo().geo); a != nullptr; a = a->right)
        if (std::strcmp(dbm_node_name(a), "point_skip") == 0)
            skip = a;
    ASSERT_NE(skip, nullptr);
    // The parameters are asked in the order x, extra, y. "1" answers x, the choice of y comes
    // while extra is asked and is dropped, and "2" and "3" go to extra and y. The point therefore
    // gets x = 1 + 2 = 3 and y = 3.
    type("1");
    post_item("prop_or_par_event", geo().par(skip, "y"));
    type("2");
    type("3");
    result = dia_create_action(skip, &ok, &abort);
    ASSERT_TRUE(ok);
    EXPECT_EQ(created_point(result)->pos.x, 3); // x + extra
    EXPECT_EQ(created_point(result)->pos.y, 3);
    (void)y;
}

TEST_F(Create_dialog, AParameterOfAnotherActionEndsTheCreationWithItsWarning)
{
    type("1");
    post_item("prop_or_par_event", geo().par(geo().a_point_offset, "d"));
    Mes_print_capture out;
    // Both flags start true because both must come back false: the creation has failed, but the
    // command around it is not aborted as it is by a cancel.
    zor_boolean ok = true, abort = true;
    EXPECT_EQ(dia_create_action(geo().a_point_xy, &ok, &abort), nullptr);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(abort);
    EXPECT_NE(out.text().find("The selected parameter was not found for the current action"), std::string::npos)
        << out.text();
    // The foreign choice is consumed together with its warning, so the caller does not meet it
    // again.
    EXPECT_FALSE(dia_has_event());
    EXPECT_EQ(counts(basket()).objects, 0u);
}

TEST_F(Create_dialog, AnEventTheDialogsDoNotKnowStaysPendingForTheCaller)
{
    // The create-mode dialog around admits it.
    dia_add_mask("create_event");
    type("1");
    post("create_event");
    zor_boolean ok = true, abort = true;
    EXPECT_EQ(dia_create_action(geo().a_point_xy, &ok, &abort), nullptr);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(abort);
    // With ok and abort both false and the event still queued, the caller can tell that the
    // creation ended because something else was chosen, and can act on that event itself.
    ASSERT_TRUE(dia_has_event());
    EXPECT_EQ(dia_get_next_event()->get_node(), event("create_event"));
    EXPECT_EQ(counts(basket()).objects, 0u);
}

TEST_F(Create_dialog, ValuesSentByAFormAnswerOnlyForTheirOwnValueNode)
{
    // The first value answers x, so the text value below meets the question for y.
    send_value(2);
    // A text value for a real parameter is not an answer: it ends the level.
    Zor_event* wrong = dbm_new_event(event("value_event"));
    // The pointer is kept so that the event left pending can be recognised as this very one by the
    // value it carries.
    auto* text = new Geo_text;
    text->text = "no";
    wrong->set_value(text);
    eve_own_message(wrong);
    zor_boolean ok = true, abort = true;
    EXPECT_EQ(dia_create_action(geo().a_point_xy, &ok, &abort), nullptr);
    EXPECT_FALSE(ok);
    ASSERT_TRUE(dia_has_event());
    EXPECT_EQ(dia_get_next_event()->get_value(), text);
    // The refused event has to be taken off the queue by hand, or the next creation would meet it
    // before its own two values.
    dia_accept_event();

    send_value(2);
    send_value(9);
    Zor_object* result = dia_create_action(geo().a_point_xy, &ok, &abort);
    ASSERT_TRUE(ok);
    EXPECT_EQ(created_point(result)->pos.x, 2);
    EXPECT_EQ(created_point(result)->pos.y, 9);
}

TEST_F(Create_dialog, AnUnreadableTextLeavesTheParameterAskedAgain)
{
    // An expression that breaks off uses up its event but sets nothing. The question for x is put
    // again, so "7" goes to x and "8" to y.
    type("1 +");
    type("7");
    type("8");
    Mes_print_capture out;
    zor_boolean ok = false, abort = false;
    Zor_object* result = dia_create_action(geo().a_point_xy, &ok, &abort);
    ASSERT_TRUE(ok);
    EXPECT_EQ(created_point(result)->pos.x, 7);
    EXPECT_EQ(created_point(result)->pos.y, 8);
    EXPECT_NE(out.text().find("Invalid text input"), std::string::npos) << out.text();
}

// "1e308*10" typed for a value is an infinity: refused with a message and
// asked again, as is a NaN, so that the journal never gets an argument
// that it cannot write.
TEST_F(Create_dialog, ANumberThatIsNotFiniteIsRefusedAndAskedAgain)
{
    const std::string journal = "not_finite.kex";
    ASSERT_TRUE(dbm_open_protocol(journal.c_str()));
    // The product exceeds the largest double, about 1.8e308, and becomes infinity. The next text
    // subtracts infinity from infinity, which is NaN. Both are refused for x, so the 7 and the 8
    // are the first values that count.
    type("1e308*10");
    type("1e308*10-1e308*10");
    type("7");
    type("8");
    Mes_print_capture out;
    zor_boolean ok = false, abort = false;
    Zor_object* result = dia_create_action(geo().a_point_xy, &ok, &abort);
    // The journal is closed before it is read back below, so that what was written has reached the
    // file.
    dbm_close_protocol();
    ASSERT_TRUE(ok);
    EXPECT_EQ(created_point(result)->pos.x, 7);
    EXPECT_EQ(created_point(result)->pos.y, 8);
    const std::string text = out.text();
    const std::string refused = "A number that is not finite (infinite or not a number) is no value of real";
    const std::size_t first = text.find(refused);
    ASSERT_NE(first, std::string::npos) << text;
    // The second search starts one character after the first hit, so the message must have been
    // given twice, once for the infinity and once for the NaN.
    EXPECT_NE(text.find(refused, first + 1), std::string::npos) << text;
    std::ifstream in(journal);
    std::stringstream written;
    written << in.rdbuf();
    // The accepted values stand as the last two arguments of the statement, which shows that
    // neither refused number was written in their place.
    EXPECT_NE(written.str().find("7.0, 8.0)"), std::string::npos) << written.str();
}

TEST_F(Create_dialog, AnEnumerationIsAnsweredByOneOfItsFieldsOnly)
{
    zor_node_rec* fields = cdl_get_enum_fields_of_enum(geo().en_mode);
    zor_node_rec* slow = fields->right;
    // The node sent is an action, so the event has the right kind but the wrong content. It is not
    // consumed, and it is accepted by hand below to clear the way for the second attempt.
    post_item("enum_event", geo().a_point_xy); // not a field of the enumeration: stays pending
    zor_boolean ok = true, abort = true;
    dia_create_action(geo().a_note, &ok, &abort);
    EXPECT_FALSE(ok);
    ASSERT_TRUE(dia_has_event());
    dia_accept_event();

    post_item("enum_event", slow);
    Zor_action* action = nullptr;
    dia_create_action(geo().a_note, &ok, &abort, &action);
    ASSERT_TRUE(ok);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->get_pars()->get_enum(), slow);
    // Two creations were tried, so a count of one also shows that the failed attempt left no
    // action behind.
    EXPECT_EQ(counts(basket()).actions, 1u);
}

TEST_F(Create_dialog, ASequenceParameterIsAskedMemberByMember)
{
    zor_node_rec* seq = nullptr;
    for (zor_node_rec* a = cdl_get_actions_of_application(geo().geo); a != nullptr; a = a->right)
        if (std::strcmp(dbm_node_name(a), "point_seq") == 0)
            seq = a;
    ASSERT_NE(seq, nullptr);
    // The action has one sequence parameter, yet two texts are needed: the members are asked in
    // their order, "7" giving x and "8" giving y.
    type("7");
    type("8");
    zor_boolean ok = false, abort = false;
    Zor_object* result = dia_create_action(seq, &ok, &abort);
    ASSERT_TRUE(ok);
    EXPECT_EQ(created_point(result)->pos.x, 7);
    EXPECT_EQ(created_point(result)->pos.y, 8);
}

TEST_F(Create_dialog, ADropActionAnswersItsResultButNoAction)
{
    type("4");
    zor_boolean ok = false, abort = false;
    // A drop action leaves only its result in the model. The pointer stays null although the
    // creation succeeds, and the object names no action that created it, so callers may not take a
    // null action as a failure.
    Zor_action* action = nullptr;
    Zor_object* result = dia_create_action(geo().a_point_drop, &ok, &abort, &action);
    ASSERT_TRUE(ok);
    EXPECT_EQ(action, nullptr);
    ASSERT_NE(created_point(result), nullptr);
    EXPECT_EQ(created_point(result)->pos.x, 4);
    EXPECT_EQ(result->get_is_created_by(), nullptr);
    EXPECT_EQ(dia_get_last_zor_object(), result);
    EXPECT_EQ(counts(basket()).actions, 0u);
}

TEST_F(Create_dialog, TheRingKeepsTheLastFiveCreationsNewestFirst)
{
    type("1");
    type("2");
    zor_boolean ok = false, abort = false;
    dia_create_action(geo().a_point_xy, &ok, &abort);
    ASSERT_TRUE(ok);
    // One point_xy and four origins fill the five places, which puts the point_xy, as the oldest,
    // at index 4. One more origin then pushes it out.
    for (int i = 0; i < 4; ++i)
        dia_create_action(geo().a_origin, &ok, &abort);
    auto ring = dia_recent_actions();
    EXPECT_EQ(ring[0], geo().a_origin);
    EXPECT_EQ(ring[4], geo().a_point_xy);
    dia_create_action(geo().a_origin, &ok, &abort);
    ring = dia_recent_actions();
    for (zor_node_rec* n : ring)
        EXPECT_EQ(n, geo().a_origin);

    // The converter does not remember.
    dia_set_converter_mode(true);
    type("1");
    type("2");
    dia_create_action(geo().a_point_xy, &ok, &abort);
    // The mode is set back before the check, so it does not stay on for code that runs later. The
    // point just made is the newest creation, yet the ring still begins with an origin.
    dia_set_converter_mode(false);
    EXPECT_EQ(dia_recent_actions()[0], geo().a_origin);
}

TEST_F(Create_dialog, AFailedExecutionFreesTheActionAndItsResult)
{
    // point_offset fails for a negative distance; its point comes from a
    // creation by action first.
    type("1");
    type("1");
    zor_boolean ok = false, abort = false;
    Zor_object* p = dia_create_action(geo().a_point_xy, &ok, &abort);
    ASSERT_TRUE(ok);
    // Taken after the point p is made, so the comparison demands that p survives while the failed
    // action and its result go.
    const Counts before = counts(basket());
    // The action is prepared by hand with p already stored, so the dialog has only the distance
    // left to ask. The -2 is a readable number and is accepted as a value; it is the execution
    // that fails.
    Zor_action* action = dbm_prepare_action(basket(), geo().a_point_offset, 0, true, nullptr, false);
    ASSERT_TRUE(action->store_object_par(p, geo().par(geo().a_point_offset, "p")));
    type("-2");
    // The dialog gets its own variable for the action and sets it to null on failure. The pointer
    // in action still holds the old address and must not be used after the call.
    Zor_action* in_out = action;
    EXPECT_EQ(dia_create_action(geo().a_point_offset, &ok, &abort, &in_out), nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(in_out, nullptr);
    EXPECT_EQ(counts(basket()).objects, before.objects);
    EXPECT_EQ(counts(basket()).actions, before.actions);
}

} // namespace

namespace {

// Switches a pair of parameters to the combined form for one test.
struct Combined_pair {
    // The members are initialised before the constructor body runs, so x and y already point to
    // their nodes when the bits are set there.
    zor_node_rec* x = geo().par(geo().a_point_xy, "x");
    zor_node_rec* y = geo().par(geo().a_point_xy, "y");
    Combined_pair()
    {
        x->codeset |= att_par_combine;
        y->codeset |= att_par_combine;
        geo().v_real->codeset |= att_value_combinable_form;
    }
    // The bits sit on schema nodes that outlive the test, so they are cleared in the destructor,
    // which also runs when an ASSERT leaves the test early. It clears them without looking at
    // their former state, so the pair must not have been combinable before.
    ~Combined_pair()
    {
        x->codeset &= ~att_par_combine;
        y->codeset &= ~att_par_combine;
        geo().v_real->codeset &= ~att_value_combinable_form;
    }
};

TEST_F(Create_dialog, ACombinedFormIsAnsweredPairByPairAndAWrongValueEndsIt)
{
    // It needs a name: an unnamed temporary would be destroyed at the end of this statement and
    // the form would be gone before the creation starts.
    const Combined_pair combined;
    EXPECT_TRUE(dia_par_combinable(combined.x, nullptr) == false) << "no parameter, nothing to combine";
    send_value(4);
    send_value(5);
    zor_boolean ok = false, abort = false;
    Zor_object* result = dia_create_action(geo().a_point_xy, &ok, &abort);
    ASSERT_TRUE(ok);
    EXPECT_EQ(geo_point(result)->pos.x, 4);
    EXPECT_EQ(geo_point(result)->pos.y, 5);

    // A text value for the second pair ends the form; the level ends with it.
    send_value(4);
    Zor_event* wrong = dbm_new_event(event("value_event"));
    auto* text = new Geo_text;
    wrong->set_value(text);
    eve_own_message(wrong);
    EXPECT_EQ(dia_create_action(geo().a_point_xy, &ok, &abort), nullptr);
    EXPECT_FALSE(ok);
    ASSERT_TRUE(dia_has_event());
    EXPECT_EQ(dia_get_next_event()->get_value(), text);
    dia_accept_event();
}

} // namespace

namespace {

// point_xy with both parameters set already, as a caller hands it in.
Zor_action* preset_point_xy(Zor_basket_rec* basket, double x, double y)
{
    Zor_action* action = dbm_prepare_action(basket, geo().a_point_xy, 0, true, nullptr, false);
    // One local Geo_real serves both parameters and ends with this function. This relies on
    // store_value_par taking over the value during the call; if it kept the address, x would read
    // as y's value and both would dangle after the return.
    Geo_real v;
    v.v = x;
    action->store_value_par(&v, geo().par(geo().a_point_xy, "x"));
    v.v = y;
    action->store_value_par(&v, geo().par(geo().a_point_xy, "y"));
    return action;
}

TEST_F(Create_dialog, WhenEveryParameterHasAValueTheDefaultsQuestionDecides)
{
    zor_boolean ok = false, abort = false;
    // OK: created with what it has.
    Zor_action* action = preset_point_xy(basket(), 1, 2);
    Zor_object* result = dia_create_action(geo().a_point_xy, &ok, &abort, &action);
    ASSERT_TRUE(ok);
    EXPECT_EQ(geo_point(result)->pos.x, 1);
    EXPECT_EQ(host.asked, std::vector<int>{4});

    // A click outside, then a parameter chosen: that one is asked.
    host.asked.clear();
    host.answers = {-1};
    post_item("prop_or_par_event", geo().par(geo().a_point_xy, "x"));
    type("9");
    // Each round needs a freshly prepared action, since the one before was closed into the model.
    // Here x starts as 1 and is replaced by the typed 9, while y keeps its preset 2.
    action = preset_point_xy(basket(), 1, 2);
    result = dia_create_action(geo().a_point_xy, &ok, &abort, &action);
    ASSERT_TRUE(ok);
    EXPECT_EQ(geo_point(result)->pos.x, 9);
    EXPECT_EQ(geo_point(result)->pos.y, 2);
    EXPECT_EQ(host.asked, std::vector<int>{4}) << "asked once";

    // A click outside, then anything else: the command is given up.
    host.answers = {-1};
    post("cancel_event");
    action = preset_point_xy(basket(), 1, 2);
    const uint32_t objects = basket()->object_count();
    EXPECT_EQ(dia_create_action(geo().a_point_xy, &ok, &abort, &action), nullptr);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(abort);
    EXPECT_EQ(basket()->object_count(), objects);
    EXPECT_EQ(left_over(), 0);
}

} // namespace

namespace {

TEST_F(Create_dialog, ASelectorParameterIsChosenAmongTheSolutionsOfTheOthers)
{
    type("4");               // a: the solutions of root are 2 and -2
    post("select_event");    // the one shown first is taken
    zor_boolean ok = false, abort = false;
    Zor_object* result = dia_create_action(geo().a_point_root, &ok, &abort);
    ASSERT_TRUE(ok);
    EXPECT_EQ(geo_point(result)->pos.x, 2);
    // Showing a solution means trying the action out with it, and such trials must be undone: of
    // all that was tried for 2 and -2, one action remains.
    EXPECT_EQ(basket()->action_count(), 1u) << "the trials left no action behind";
    EXPECT_EQ(left_over(), 0);
}

} // namespace

namespace {

TEST_F(Create_dialog, AnActionOfTheModelAskedAgainIsNeitherClosedTwiceNorFreedWhenGivenUp)
{
    type("1");
    type("2");
    zor_boolean ok = false, abort = false;
    Zor_action* action = nullptr;
    Zor_object* point = dia_create_action(geo().a_point_xy, &ok, &abort, &action);
    ASSERT_TRUE(ok);
    ASSERT_NE(action, nullptr);

    // A copy is handed in because the call may write to its argument; action keeps the address to
    // compare with.
    Zor_action* again = action;
    // The action belongs to the model already, so keeping its values must give back the same point
    // and leave the action count at one.
    EXPECT_EQ(dia_create_action(geo().a_point_xy, &ok, &abort, &again), point); // the defaults kept
    EXPECT_TRUE(ok);
    EXPECT_EQ(again, action);
    EXPECT_EQ(basket()->action_count(), 1u);

    // The same click outside and cancel that make the dialog discard a newly prepared action must
    // leave this one alone, because the model owns it. The point keeps its x of 1.
    host.answers = {-1};
    post("cancel_event");
    again = action;
    EXPECT_EQ(dia_create_action(geo().a_point_xy, &ok, &abort, &again), nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(basket()->action_count(), 1u) << "the model keeps its action";
    EXPECT_EQ(basket()->object_count(), 1u);
    EXPECT_EQ(geo_point(point)->pos.x, 1);
}

TEST_F(Create_dialog, AModelClosedWhileAValueIsAskedEndsTheCommandWithoutTouchingIt)
{
    // The first value is typed, then a script closes the model (the new
    // point with it) while the second is asked.
    dia_add_input_mask(geo().e_ping);
    // The order matters: "3" answers x, the closing event takes the model away while y is asked,
    // and "4" comes too late. The dialog must notice the closing and neither store a value in the
    // vanished action nor try to free it.
    type("3");
    eve_own_message(new Model_closing_event(model));
    type("4");
    zor_boolean ok = true, abort = false;
    EXPECT_EQ(dia_create_action(geo().a_point_xy, &ok, &abort), nullptr);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(abort);
    EXPECT_EQ(dia_pick_positions(), nullptr);
    EXPECT_EQ(dia_get_last_zor_object(), nullptr);
    EXPECT_EQ(left_over(), 0);
    // The model has been closed by the event, so the member is cleared to keep later code from
    // using the stale pointer.
    model = nullptr;
}

} // namespace
