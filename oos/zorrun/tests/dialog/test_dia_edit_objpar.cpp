// Editing an object parameter of an existing action: the held point is
// replaced by a click or by a nested creation, undone, descended into, and
// refused for a victim or a loop; events are queued on the test X server
// as the user's clicks would come.

#include "dia_edit_fixture.h"

#include "dialog/dia_edit_objpar.h"

namespace {

using Edit_object_par = Offset_edit_fixture;

// The events are queued first and the editor then works through them in one call. The pick puts b
// in the parameter, the first undo puts a back, and the second finds no older step, so it stays in
// the queue and ends the edit.
TEST_P(Edit_object_par, AClickReplacesTheObjectTheHeldOneAgainIsNoChangeAndUndoGoesBackOneStep)
{
    ASSERT_TRUE(dbm_open_protocol("objpar.journal"));
    Zor_object* a = point(50, 50);
    Zor_object* b = point(150, 80);
    Zor_action* action = offset_of(a);
    ASSERT_NE(action, nullptr);
    // The held object given again: accepted, and nothing to do.
    zor_boolean given_ok = false;
    // The object is handed over as an argument, so this call needs no queued event.
    dia_edit_object_par(true, action->select_result(), action, nullptr, p_of(action), p_node(), a, &given_ok);
    EXPECT_TRUE(given_ok);
    post_pick(150, 80, 150, 80);
    post("undo_event"); // back to a
    post("undo_event"); // nothing older here: left for the edit dialog
    // Taken after the events are queued and just before the editor runs, so a difference can only
    // come from the editor.
    const Dialog_snapshot before;
    EXPECT_TRUE(edit_p(action));
    EXPECT_TRUE(before.unchanged());
    EXPECT_TRUE(pending("undo_event"));
    EXPECT_EQ(p_of(action)->get_object(), a);
    // The offset follows its point again: 50 + 3 = 53, where b would have given 153.
    EXPECT_EQ(x_of(action->select_result()), 53);
    EXPECT_TRUE(b->get_used_by_list().empty()) << "the replaced link is given back";
    dbm_close_protocol();
    // Giving a again adds 0 entries, the pick of b 1 and its undo 1. The journal is closed before
    // it is counted.
    EXPECT_EQ(edits_in("objpar.journal"), 2) << "the replacement and its undo, not the given object";
}

TEST_P(Edit_object_par, ANestedCreationReplacesTheObjectAndACancelledOneLeavesIt)
{
    struct Case {
        zor_node_rec* action;
        bool cancel_inside;
        bool replaced;
    };
    // The origin is created without further input, so its one cancel reaches the parameter editor.
    // The xy point still waits for its values: the first of its two cancels ends the creation, the
    // second the editor.
    for (const Case c : {Case{geo().a_origin, false, true}, Case{geo().a_point_xy, true, false}}) {
        Zor_object* a = point(50, 50);
        Zor_action* action = offset_of(a);
        ASSERT_NE(action, nullptr);
        post_item("recurs_act_event", c.action);
        if (c.cancel_inside)
            post("cancel_event");
        post("cancel_event");
        const zor_boolean ok = edit_p(action);
        EXPECT_EQ(ok, c.replaced) << dbm_node_name(c.action);
        EXPECT_TRUE(pending("cancel_event"));
        // Takes the cancel the editor left, which would otherwise be the first event of the next
        // case.
        dia_accept_event();
        Zor_object* held = p_of(action)->get_object();
        if (c.replaced) {
            ASSERT_NE(held, a);
            ASSERT_NE(held->get_is_created_by(), nullptr);
            EXPECT_EQ(held->get_is_created_by()->get_node(), geo().a_origin);
            // The new point lies at x = 0, so the dependent result is worked out again as 0 + 3.
            EXPECT_EQ(x_of(action->select_result()), 3);
        } else {
            EXPECT_EQ(held, a);
            EXPECT_EQ(x_of(action->select_result()), 53);
        }
    }
}

TEST_P(Edit_object_par, AVictimParameterAndALoopAreRefusedAndNothingChanges)
{
    Zor_object* a = point(50, 50);
    Zor_object* b = point(150, 80);
    // A loop: the result of the action itself offered for its parameter.
    Zor_action* offset = offset_of(a);
    ASSERT_NE(offset, nullptr);
    zor_boolean ok = false;
    // The result depends on this very parameter, so holding it would make the action wait for its
    // own output.
    dia_edit_object_par(true, offset->select_result(), offset, nullptr, p_of(offset), p_node(),
                        offset->select_result(), &ok);
    EXPECT_EQ(p_of(offset)->get_object(), a);
    // A victim: the shift of b edited from b's side.
    dia_test_run(geo().a_point_shift, {dia_test_object(b), dia_test_real(1)});
    ASSERT_FALSE(b->get_is_manip_by().empty());
    // The shift changes b in place, so it is reached through b's list of manipulating parameters,
    // not through a creating action.
    Zor_action* shift = b->get_is_manip_by().front()->get_owner();
    zor_node_rec* victim = geo().par(geo().a_point_shift, "p");
    post("cancel_event");
    // Starts as true, so that the false expected below must have been written by the editor.
    ok = true;
    dia_edit_object_par(true, b, shift, nullptr, shift->find_par(victim), victim, nullptr, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(shift->find_par(victim)->get_object(), b);
    EXPECT_TRUE(pending("cancel_event")) << "the next event is left for the caller";
    bool warned = false;
    // The space after the number keeps a longer one such as 210 from matching. Both searches go
    // through the whole list, so the order of the two reports does not matter.
    for (const std::string& w : reported())
        warned = warned || w.rfind("21 ", 0) == 0;
    EXPECT_TRUE(warned);
    bool loop_warned = false;
    for (const std::string& w : reported())
        loop_warned = loop_warned || w.rfind("12 ", 0) == 0;
    EXPECT_TRUE(loop_warned);
}

TEST_P(Edit_object_par, DescendingEditsTheHeldObjectAndComesBackToTheParameter)
{
    Zor_object* a = point(50, 50);
    Zor_action* action = offset_of(a);
    ASSERT_NE(action, nullptr);
    // Down opens a nested edit dialog on a, up closes that one only, and the cancel is then met by
    // the parameter editor, which leaves it pending.
    post("down_event");
    post("up_event"); // ends the nested edit dialog of a
    post("cancel_event");
    EXPECT_TRUE(edit_p(action));
    EXPECT_TRUE(pending("cancel_event"));
    EXPECT_EQ(p_of(action)->get_object(), a);
}

TEST_P(Edit_object_par, TheEditDialogHandsAPickedObjectParameterToTheEditor)
{
    Zor_object* a = point(50, 50);
    point(150, 80);
    Zor_action* action = offset_of(a);
    ASSERT_NE(action, nullptr);
    // The item event chooses the parameter inside the edit dialog, the pick goes to the
    // parameter's editor, and up ends the dialog. The second point needs no variable, as the pick
    // finds it by its position.
    post_item("prop_or_par_event", p_node());
    post_pick(150, 80, 150, 80);
    post("up_event");
    dia_edit_object(geo().o_point, action->select_result());
    EXPECT_NE(p_of(action)->get_object(), a);
    EXPECT_EQ(x_of(action->select_result()), 153);
}

TEST_P(Edit_object_par, TheEditDialogsUndoOfThePassGivesTheParameterItsObjectBack)
{
    Zor_object* a = point(50, 50);
    Zor_object* b = point(150, 80);
    Zor_action* action = offset_of(a);
    ASSERT_NE(action, nullptr);
    post_item("prop_or_par_event", p_node());
    post_pick(150, 80, 150, 80);
    // Choosing the distance leaves the object parameter's editor, and with it that editor's own
    // undo steps. The replacement by b can then only be taken back by the edit dialog.
    post_item("prop_or_par_event", geo().par(geo().a_point_offset, "d"));
    post("undo_event"); // the value's live edit has nothing of its own: the pass's undo
    post("undo_event"); // nothing older
    post("up_event");
    dia_edit_object(geo().o_point, action->select_result());
    EXPECT_EQ(p_of(action)->get_object(), a);
    EXPECT_TRUE(b->get_used_by_list().empty());
    EXPECT_EQ(x_of(action->select_result()), 53);
}

TEST_P(Edit_object_par, AModelClosedWhileTheEditorWaitsIsNeverTouchedAgain)
{
    // After the close, each of these events would tempt the editor back to the old model: undo to
    // an earlier object, down into the held one, cancel through its normal way out.
    for (const char* then : {"undo_event", "down_event", "cancel_event"}) {
        Zor_object* m = geo_new_model();
        Zor_object* a = point(50, 50);
        Zor_action* action = offset_of(a);
        ASSERT_NE(action, nullptr);
        // Fetched while the model is still open, as m cannot be asked for it afterwards.
        Zor_basket_rec* gone = m->get_user_rec();
        dia_add_input_mask(geo().e_ping);
        // Queued ahead of the other event, so the model is already closed when the editor reads
        // that one.
        eve_own_message(new Closing_event(m));
        post(then);
        zor_boolean ok = true;
        Zor_sequence root;
        const Dialog_snapshot before;
        dia_edit_object_par(true, action->select_result(), action, &root, p_of(action), p_node(), nullptr, &ok);
        EXPECT_TRUE(dbm_reference_is_dangling(gone)) << then;
        EXPECT_FALSE(ok) << then;
        EXPECT_TRUE(before.unchanged()) << then;
        EXPECT_EQ(dia_cursor_stack(), nullptr) << then;
        dia_accept_event();
    }
}

// Every test above runs once with 8 and once with 24, so its expected values must hold for both.
INSTANTIATE_TEST_SUITE_P(Depths, Edit_object_par, ::testing::Values(8, 24));

} // namespace
