// Editing an any-object parameter of an existing action: the held object is
// replaced by an object of another type, picked or selected, undone and
// descended into; no creation is offered; a model closed while the editor
// waits is never touched again.

#include "dia_edit_fixture.h"

#include "dialog/dia_edit_objpar.h"

namespace {

class Edit_any_par : public Edit_fixture {
protected:
    static zor_node_rec* o_node() { return geo().par(geo().a_point_any, "o"); }
    static Zor_par* o_of(Zor_action* action) { return action->find_par(o_node()); }
    static Zor_action* any_of(Zor_object* o) { return dia_test_run_action(geo().a_point_any, {dia_test_object(o)}); }
    Zor_object* number(double v)
    {
        Zor_object* n = object_of(geo().o_number);
        static_cast<Geo_number*>(n)->val.v = v;
        return n;
    }
    static zor_boolean edit_o(Zor_action* action, Zor_object* given = nullptr)
    {
        zor_boolean ok = false;
        Zor_sequence root;
        root.set_list(action->get_pars());
        dia_edit_any_par(true, action->select_result(), action, &root, o_of(action), o_node(), given, &ok);
        root.set_list(nullptr);
        return ok;
    }
};

TEST_P(Edit_any_par, ObjectsOfAnyTypeReplaceTheHeldOneAndUndoGoesBackOneStep)
{
    ASSERT_TRUE(dbm_open_protocol("anypar.journal"));
    Zor_object* n = number(7);
    Zor_object* b = point(150, 80);
    Zor_action* action = any_of(n);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(x_of(action->select_result()), 7);

    // A point picked for a number.
    post_pick(150, 80, 150, 80);
    post("cancel_event");
    const Dialog_snapshot before;
    EXPECT_TRUE(edit_o(action));
    EXPECT_TRUE(before.unchanged());
    EXPECT_TRUE(pending("cancel_event"));
    dia_accept_event();
    EXPECT_EQ(o_of(action)->get_object(), b);
    EXPECT_EQ(x_of(action->select_result()), 150);
    EXPECT_TRUE(n->get_used_by_list().empty()) << "the replaced link is given back";

    // A new stay has nothing of its own to undo; a number selected by its
    // group replaces the point, and undo puts the point back.
    post("undo_event");
    edit_o(action);
    EXPECT_TRUE(pending("undo_event"));
    dia_accept_event();
    post_group({n});
    post("undo_event");
    post("cancel_event");
    EXPECT_TRUE(edit_o(action));
    EXPECT_EQ(o_of(action)->get_object(), b);
    EXPECT_EQ(x_of(action->select_result()), 150);
    dbm_close_protocol();
    EXPECT_EQ(edits_in("anypar.journal"), 3) << "the pick, the selection and its undo";
}

TEST_P(Edit_any_par, AGivenObjectOfAnyTypeIsTakenUnlessItMakesALoop)
{
    Zor_object* n = number(7);
    Zor_object* m = number(9);
    Zor_action* action = any_of(n);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(edit_o(action, m));
    EXPECT_EQ(o_of(action)->get_object(), m);
    EXPECT_EQ(x_of(action->select_result()), 9);
    edit_o(action, action->select_result());
    EXPECT_EQ(o_of(action)->get_object(), m);
    EXPECT_TRUE(warned(12));
}

TEST_P(Edit_any_par, NoCreationIsOfferedAndDescendingComesBackToTheParameter)
{
    Zor_object* n = number(7);
    Zor_action* action = any_of(n);
    ASSERT_NE(action, nullptr);
    // A creating action chosen is not even taken in: nothing is created.
    const uint32_t objects = dbm_get_active_basket()->object_count();
    post_item("recurs_act_event", geo().a_origin);
    post("cancel_event");
    EXPECT_FALSE(edit_o(action));
    EXPECT_TRUE(pending("cancel_event"));
    dia_accept_event();
    EXPECT_EQ(o_of(action)->get_object(), n);
    EXPECT_EQ(dbm_get_active_basket()->object_count(), objects);

    post("down_event");
    post("up_event"); // ends the nested edit dialog of the number
    post("cancel_event");
    EXPECT_TRUE(edit_o(action));
    EXPECT_TRUE(pending("cancel_event"));
    EXPECT_EQ(o_of(action)->get_object(), n);
}

TEST_P(Edit_any_par, TheEditDialogHandsAPickedAnyObjectParameterToTheEditor)
{
    Zor_object* n = number(7);
    Zor_object* b = point(150, 80);
    Zor_action* action = any_of(n);
    ASSERT_NE(action, nullptr);
    post_item("prop_or_par_event", o_node());
    post_pick(150, 80, 150, 80);
    post("up_event");
    dia_edit_object(geo().o_point, action->select_result());
    EXPECT_EQ(o_of(action)->get_object(), b);
    EXPECT_EQ(x_of(action->select_result()), 150);
}

TEST_P(Edit_any_par, AModelClosedWhileTheEditorWaitsIsNeverTouchedAgain)
{
    for (const char* then : {"undo_event", "down_event", "cancel_event"}) {
        Zor_object* m = geo_new_model();
        Zor_object* n = number(7);
        point(150, 80);
        Zor_action* action = any_of(n);
        ASSERT_NE(action, nullptr);
        Zor_basket_rec* gone = m->get_user_rec();
        dia_add_input_mask(geo().e_ping);
        post_pick(150, 80, 150, 80); // a replacement first, so that undo has something
        eve_own_message(new Closing_event(m));
        post(then);
        zor_boolean ok = true;
        Zor_sequence root;
        const Dialog_snapshot before;
        dia_edit_any_par(true, action->select_result(), action, &root, o_of(action), o_node(), nullptr, &ok);
        EXPECT_TRUE(dbm_reference_is_dangling(gone)) << then;
        EXPECT_TRUE(before.unchanged()) << then;
        EXPECT_EQ(dia_cursor_stack(), nullptr) << then;
        dia_accept_event();
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, Edit_any_par, ::testing::Values(8, 24));

} // namespace
