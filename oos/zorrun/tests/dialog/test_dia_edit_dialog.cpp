// The edit road on the test schema, driven by events queued on the test X
// server as the user's clicks would come: the parameter editor following
// the user from parameter to parameter, the edit dialog of an object with
// its undo, its action column and the removal of a manipulator.

#include "dia_create_fixture.h"
#include "dia_test_actions.h"
#include "dia_test_journal.h"

#include "dbm/dbm.h"
#include "dbm/zor_basket.h"
#include "frame/eve_messages.h"
#include "dbm/zor_par.h"
#include "kex/kex_symbol.h"
#include "pcl/pcl.h"
#include "runtime/mes_print.h"


namespace {

// Fixture for the edit road, built on that of the create dialog. A test queues the user's events
// first and then calls the dialog, which works through them until one ends it; left_over then
// tells how many were not taken. An event missing from the queue would therefore leave the dialog
// waiting.
class Edit_dialog : public Create_dialog {
protected:
    void SetUp() override
    {
        Create_dialog::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // code below would run on a fixture that was not set up.
        if (IsSkipped())
            return;
        dia_reset_state(dia_edit_mode);
        dia_add_input_mask(geo().e_cancel);
    }
    static Zor_action* run(zor_node_rec* node, std::vector<Kex_symbol_rec> args)
    {
        return dia_test_run_action(node, args);
    }
    static Kex_symbol_rec real(double v) { return dia_test_real(v); }
    // Finds the parameter through the action's own node, so the name must belong to that action.
    // The cast is unchecked and fits parameters that hold a Geo_real.
    static double value_of(Zor_action* action, const char* name)
    {
        return static_cast<Geo_real*>(action->find_par(geo().par(action->get_node(), name))->get_value())->v;
    }
};

TEST_F(Edit_dialog, ThePickOfAnotherParameterMovesTheEditorThereAndOneOfAnotherLevelEndsIt)
{
    Zor_action* action = run(geo().a_point_xy, {real(1), real(2)});
    ASSERT_NE(action, nullptr);
    zor_node_rec* x = geo().par(geo().a_point_xy, "x");
    zor_node_rec* y = geo().par(geo().a_point_xy, "y");
    zor_node_rec* elsewhere = geo().par(geo().a_point_offset, "d");
    // The editor starts on x, so 5 goes there. Choosing y moves it on and 8 goes to y. The
    // parameter d belongs to another action, so the editor stops and leaves that event in the
    // queue for its caller.
    send_value(5);
    post_item("prop_or_par_event", y);
    send_value(8);
    post_item("prop_or_par_event", elsewhere);
    Zor_sequence root;
    // root borrows the action's own parameter list. It is detached right after the call, so that
    // root no longer refers to the list when it goes out of scope.
    root.set_list(action->get_pars());
    const Dialog_snapshot before;
    // Starts as true, so the false expected below must have been set by the editor.
    zor_boolean post_done = true;
    dia_edit_par(true, action->select_result(), action, &root, geo().a_point_xy, x, nullptr, &post_done);
    root.set_list(nullptr);
    EXPECT_TRUE(before.unchanged());
    EXPECT_FALSE(post_done);
    EXPECT_EQ(value_of(action, "x"), 5);
    EXPECT_EQ(value_of(action, "y"), 8);
    // The typed values are already in the parameters; the point is evaluated before its position
    // is compared with them.
    action->select_result()->eval();
    EXPECT_EQ(geo_point(action->select_result())->pos.y, 8);
    ASSERT_TRUE(dia_has_event());
    EXPECT_EQ(dia_event_data().event_item(dia_poll_event()), elsewhere);
    EXPECT_EQ(left_over(), 1);
}

TEST_F(Edit_dialog, UndoTakesBackThePassAndASecondUndoNothingOlder)
{
    ASSERT_TRUE(dbm_open_protocol("edit.journal"));
    Zor_action* action = run(geo().a_point_xy, {real(1), real(2)});
    ASSERT_NE(action, nullptr);
    Zor_object* p = action->select_result();
    post_item("prop_or_par_event", geo().par(geo().a_point_xy, "x"));
    send_value(5);
    post_item("prop_or_par_event", geo().par(geo().a_point_xy, "y"));
    send_value(8);
    post("undo_event"); // the live edit's own: y back to 2
    post("undo_event"); // the pass's: x back to 1 as well
    post("undo_event"); // the next pass's: nothing older
    post("up_event");
    const Dialog_snapshot before;
    dia_edit_object(geo().o_point, p);
    EXPECT_TRUE(before.unchanged());
    EXPECT_EQ(value_of(action, "x"), 1);
    EXPECT_EQ(value_of(action, "y"), 2);
    p->eval();
    EXPECT_EQ(geo_point(p)->pos.x, 1);
    EXPECT_EQ(geo_point(p)->pos.y, 2);
    EXPECT_EQ(left_over(), 0);
    EXPECT_EQ(dia_get_edit_type(p), nullptr);
    dbm_close_protocol();
    // Every change went through the journal, the undos too, so that the
    // journal replays into the same model.
    const std::string journal = dia_test_file_text("edit.journal");
    // Two typed values and the two undos that changed something make four edits; the third undo
    // had nothing to take back.
    EXPECT_GE(dia_test_edits_in_text(journal), 4) << journal;
}

TEST_F(Edit_dialog, AManipulatorChosenInTheActionColumnIsEditedAndCanBeRemoved)
{
    Zor_object* p = dbm_create_object(basket(), geo().o_point);
    geo_point(p)->pos.x = 1;
    p->close(true, true);
    Kex_symbol_rec cell;
    cell.set_object(&kex_zor_object_type, p);
    // Running the shift moves x from 1 to 3. Setting dx to 5 later runs it on the point as it then
    // stands, giving 8 and not 6, and removing the manipulator does not take the movement back.
    run(geo().a_point_shift, {cell, real(2)}); // void: no result to answer
    ASSERT_EQ(p->get_is_manip_by().size(), 1u);
    Zor_action* shift = p->get_is_manip_by().front()->get_owner();
    // The event's item slot is typed as a schema node, but here it carries the address of an
    // action. The casts only pass the pointer through; it must not be read as a node.
    post_item("act_rec_event", reinterpret_cast<zor_node_rec*>(reinterpret_cast<void*>(shift)));
    post_item("prop_or_par_event", geo().par(geo().a_point_shift, "dx"));
    send_value(5);
    post("remove_manip_event");
    post("up_event");
    Mes_print_capture quiet;
    dia_edit_object(geo().o_point, p);
    EXPECT_TRUE(p->get_is_manip_by().empty());
    EXPECT_FALSE(p->deleted_on());
    EXPECT_EQ(left_over(), 0);
    // The edit of dx ran the shift again on the point before it went.
    EXPECT_EQ(geo_point(p)->pos.x, 1 + 2 + 5);
}

TEST_F(Edit_dialog, AnActionThatIsNoneOfTheObjectsIsRefusedWithAWarning)
{
    Zor_action* action = run(geo().a_point_xy, {real(1), real(2)});
    Zor_action* other = run(geo().a_point_xy, {real(3), real(4)});
    ASSERT_NE(other, nullptr);
    // other is a valid action, but it made a different point. The dialog warns and goes on, so the
    // up event that follows is what ends it.
    post_item("act_rec_event", reinterpret_cast<zor_node_rec*>(reinterpret_cast<void*>(other)));
    post("up_event");
    Mes_print_capture out;
    dia_edit_object(geo().o_point, action->select_result());
    EXPECT_NE(out.text().find("The selected action was not found for the current object"), std::string::npos)
        << out.text();
    EXPECT_EQ(left_over(), 0);
}

TEST_F(Edit_dialog, AModelClosedWhileTheDialogWaitsIsNeverTouchedAgain)
{
    struct Case {
        const char* then;
        bool left_pending;
    };
    // The second field tells whether the queued event is still there after the model has closed: a
    // cancel is gone, while up and undo stay pending.
    for (const Case c : {Case{"cancel_event", false}, Case{"up_event", true}, Case{"undo_event", true}}) {
        Zor_object* m = geo_new_model();
        Zor_action* action = run(geo().a_point_xy, {real(1), real(2)});
        ASSERT_NE(action, nullptr);
        // Kept just to ask whether the record is gone. After the dialog returns, neither m nor
        // action may be used, since the closing event has taken the model away.
        Zor_basket_rec* gone = m->get_user_rec();
        dia_add_input_mask(geo().e_ping);
        eve_own_message(new Model_closing_event(m));
        post(c.then);
        dia_edit_object(geo().o_point, action->select_result());
        EXPECT_TRUE(dbm_reference_is_dangling(gone)) << c.then;
        EXPECT_EQ(dia_has_event(), c.left_pending) << c.then;
        // Takes the event a case may have left, so that the next round starts with an empty queue.
        dia_accept_event();
    }
}

TEST_F(Edit_dialog, AFreeObjectWithOneTypedValueIsAskedForItAtOnceUntilTheInputEnds)
{
    struct Case {
        bool answer;
        double value;
    };
    // No parameter is chosen in the queue, so the dialog has to ask for the number by itself. With
    // an answer 1 becomes 7; without one the up event ends the input and 1 stays.
    for (const Case c : {Case{true, 7}, Case{false, 1}}) {
        Zor_object* n = dbm_create_object(basket(), geo().o_number);
        static_cast<Geo_number*>(n)->val.v = 1;
        n->close(true, true);
        if (c.answer)
            send_value(7);
        post("up_event");
        const Dialog_snapshot before;
        dia_edit_object(geo().o_number, n);
        EXPECT_TRUE(before.unchanged());
        EXPECT_EQ(static_cast<Geo_number*>(n)->val.v, c.value) << c.answer;
        EXPECT_EQ(left_over(), 0) << c.answer;
    }
}

// ---- redefinition -------------------------------------------------------------------

TEST_F(Edit_dialog, ARedefinedObjectKeepsItsIdentityAndDependantsWithTheNewConstruction)
{
    Zor_action* old = run(geo().a_point_xy, {real(1), real(2)});
    ASSERT_NE(old, nullptr);
    Zor_object* p = old->select_result();
    Kex_symbol_rec cell;
    cell.set_object(&kex_zor_object_type, p);
    Zor_action* offset = run(geo().a_point_offset, {cell, real(3)});
    ASSERT_NE(offset, nullptr);
    // The dialog is told to redefine, then gets the new action, and the next two values answer its
    // x and y. The last event ends the dialog.
    post("redefine_event");
    post_item("action_event", geo().a_point_xy);
    send_value(5);
    send_value(6);
    post("up_event");
    Mes_print_capture quiet;
    dia_edit_object(geo().o_point, p);
    EXPECT_EQ(left_over(), 0) << quiet.text();
    EXPECT_FALSE(p->deleted_on());
    // The creating action is asked for anew, because the redefinition put another one in the place
    // of old.
    ASSERT_NE(p->get_is_created_by(), nullptr);
    EXPECT_EQ(value_of(p->get_is_created_by(), "x"), 5) << quiet.text();
    EXPECT_EQ(dia_get_redefined_object(), nullptr);
    Zor_object* q = offset->select_result();
    // The offset still refers to p, so evaluating its result picks up the new position: 5 + 3
    // gives x = 8, where the old construction gave 1 + 3 = 4, and y follows to 6.
    q->eval();
    EXPECT_EQ(geo_point(q)->pos.x, 8);
    EXPECT_EQ(geo_point(q)->pos.y, 6);
}

TEST_F(Edit_dialog, AbsMakesTheObjectFreeAndAnActionThatCannotMakeItIsRefused)
{
    Zor_action* action = run(geo().a_point_xy, {real(1), real(2)});
    ASSERT_NE(action, nullptr);
    Zor_object* p = action->select_result();
    // A node made on the spot that is not part of the schema; its name is all that is set to mark
    // it as the choice of a free object.
    zor_node_rec abs;
    abs.name = "abs";
    zor_boolean redefined = true;
    Mes_print_capture out;
    // The shift moves an existing point and has no result, so it cannot serve as the construction
    // of p. The refusal must leave the present creating action in place.
    post_item("action_event", geo().a_point_shift);
    dia_redefine_object(geo().o_point, p, &redefined);
    EXPECT_FALSE(redefined);
    EXPECT_NE(out.text().find("The selected action was not found in the current environment"), std::string::npos);
    EXPECT_EQ(p->get_is_created_by(), action);

    post_item("action_event", &abs);
    const Dialog_snapshot before;
    dia_redefine_object(geo().o_point, p, &redefined);
    EXPECT_TRUE(before.unchanged());
    EXPECT_TRUE(redefined);
    EXPECT_EQ(p->get_is_created_by(), nullptr);
    EXPECT_FALSE(p->deleted_on());
    // The point loses its construction but keeps the position that it last had.
    EXPECT_EQ(geo_point(p)->pos.x, 1);
    EXPECT_EQ(left_over(), 0);
}

} // namespace
