// The values of a free point held by an object parameter, changed from the
// edit dialog: entered anew (each entry journalled, undo going back one
// entry), given to a new object when the parameter's optional is the held
// one, and drafted from a pick (a failed draft leaves nothing behind).

#include "dia_edit_fixture.h"

#include "dialog/dia_edit_objpar.h"

#include "dbm/dbm_nodelist.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_node.h"

#include <memory>

namespace {

// Drafting for the tests: the held point goes to the press position; a
// press left of the origin fails.
void draft_to_press(Zor_par* par, Zor_action*, zor_viewport_coord* first, zor_viewport_coord*,
                    zor_node_list_rec** changed, zor_boolean* ok)
{
    *ok = first->x >= 0;
    if (!*ok)
        return;
    if (Geo_point* p = geo_point(par->get_object())) {
        p->pos.x = first->x;
        p->pos.y = first->y;
    }
    if (changed != nullptr)
        dbm_add_to_nodelist(changed, par->get_node(), true);
}

class Edit_values : public Offset_edit_fixture {
protected:
    void SetUp() override
    {
        Edit_fixture::SetUp();
        if (IsSkipped())
            return;
        saved_vec_ = geo().v_vec->codeset;
        saved_p_ = p_node()->codeset;
        // The node's drafting routine, in a special record of the test's
        // own while the node has none.
        saved_special_ = p_node()->special;
        if (dbm_par_spec(p_node()) == nullptr)
            p_node()->special = &own_spec_;
        spec_ = dbm_par_spec(p_node());
        ASSERT_NE(spec_, nullptr);
        saved_draft_ = spec_->draft_control_par;
        // A point's position can be entered: a point is a free object of one value.
        dbm_node_set_attribute(geo().v_vec, att_value_working_window, true);
    }
    void TearDown() override
    {
        if (spec_ != nullptr) {
            geo().v_vec->codeset = saved_vec_;
            p_node()->codeset = saved_p_;
            spec_->draft_control_par = saved_draft_;
            p_node()->special = saved_special_;
        }
        Edit_fixture::TearDown();
    }
    void drafting()
    {
        dbm_node_set_attribute(p_node(), att_par_draft, true);
        spec_->draft_control_par = reinterpret_cast<zor_fref_par_control>(&draft_to_press);
    }
    // The held point is the model's optional for the parameter.
    void optional_is(Zor_object* point)
    {
        dbm_node_set_attribute(p_node(), att_par_model_optional, true);
        dbm_set_optional_object(p_node(), point, dbm_optional_level_model, dbm_get_active_basket());
    }
    void post_position(double x, double y)
    {
        auto* v = static_cast<Geo_vec*>(dbm_new_value(geo().v_vec));
        v->x = x;
        v->y = y;
        post_value(v);
    }
    static double y_of(Zor_object* o) { return geo_point(o)->pos.y; }

    uint32_t saved_vec_ = 0;
    uint32_t saved_p_ = 0;
    Zor_par_node_spec own_spec_{nullptr};
    Zor_node_spec* saved_special_ = nullptr;
    Zor_par_node_spec* spec_ = nullptr;
    zor_fref_par_control saved_draft_ = nullptr;
};

TEST_P(Edit_values, EnteredValuesMoveTheFreePointAndUndoGoesBackOnlyTheLastEntry)
{
    // The position sent as a value (a form, a pick's value) or typed.
    for (const bool typed : {false, true}) {
        if (typed)
            geo().v_vec->codeset = att_value_text_window;
        const std::string journal = typed ? "typed.journal" : "values.journal";
        ASSERT_TRUE(dbm_open_protocol(journal.c_str()));
        Zor_object* a = point(50, 50);
        Zor_action* action = offset_of(a);
        ASSERT_NE(action, nullptr);
        const uint32_t objects = dbm_get_active_basket()->object_count();
        typed ? post_text("{10, 20}") : post_position(10, 20);
        typed ? post_text("{30, 40}") : post_position(30, 40);
        post("undo_event");
        post("cancel_event");
        const Dialog_snapshot before;
        EXPECT_TRUE(edit_p(action)) << typed;
        EXPECT_TRUE(before.unchanged()) << typed;
        EXPECT_TRUE(pending("cancel_event")) << typed;
        dia_accept_event();
        EXPECT_EQ(p_of(action)->get_object(), a) << "the values change, the object stays";
        EXPECT_EQ(geo_point(a)->pos.x, 10) << typed;
        EXPECT_EQ(y_of(a), 20) << typed;
        EXPECT_EQ(x_of(action->select_result()), 13) << "the dependant follows";
        EXPECT_EQ(dbm_get_active_basket()->object_count(), objects) << "no backup is left in the model";
        dbm_close_protocol();
        EXPECT_EQ(edits_in(journal.c_str()), 3) << "both entries and the undo";
    }
}

TEST_P(Edit_values, AnObjectMadeByAnActionIsNotChangedInPlace)
{
    geo().v_vec->codeset = att_value_text_window;
    Zor_object* c = dia_test_run(geo().a_point_xy, {dia_test_real(5), dia_test_real(6)});
    ASSERT_NE(c, nullptr);
    Zor_action* action = offset_of(c);
    ASSERT_NE(action, nullptr);
    // Its value is shown, but typing is no answer of this editor: its
    // action would put the old value back.
    post_text("{1, 2}");
    EXPECT_FALSE(edit_p(action));
    EXPECT_TRUE(pending("text_event"));
    EXPECT_EQ(p_of(action)->get_object(), c);
    EXPECT_EQ(x_of(c), 5);
    EXPECT_EQ(y_of(c), 6);
}

TEST_P(Edit_values, TheModelsOptionalKeepsItsValuesAndTheParameterGetsANewObject)
{
    Zor_object* a = point(50, 50);
    Zor_action* action = offset_of(a);
    ASSERT_NE(action, nullptr);
    optional_is(a);
    post_position(10, 20);
    post("undo_event"); // back to the optional
    post_position(70, 80);
    post("cancel_event");
    EXPECT_TRUE(edit_p(action));
    Zor_object* held = p_of(action)->get_object();
    ASSERT_NE(held, a);
    EXPECT_EQ(held->get_is_created_by(), nullptr);
    EXPECT_EQ(geo_point(held)->pos.x, 70);
    EXPECT_EQ(geo_point(a)->pos.x, 50);
    EXPECT_EQ(y_of(a), 50);
    EXPECT_EQ(x_of(action->select_result()), 73);
}

TEST_P(Edit_values, ADraftMovesTheFreePointAndUndoPutsItBack)
{
    drafting();
    Zor_object* a = point(50, 50);
    Zor_action* action = offset_of(a);
    ASSERT_NE(action, nullptr);
    const uint32_t objects = dbm_get_active_basket()->object_count();
    post_pick(10, 20, 12, 22);
    post("undo_event");
    post("cancel_event");
    EXPECT_TRUE(edit_p(action));
    EXPECT_EQ(p_of(action)->get_object(), a);
    EXPECT_EQ(geo_point(a)->pos.x, 50);
    EXPECT_EQ(y_of(a), 50);
    EXPECT_EQ(x_of(action->select_result()), 53);
    EXPECT_EQ(dbm_get_active_basket()->object_count(), objects) << "no drafting copy is left in the model";
    dia_accept_event();

    post_pick(30, 40, 30, 40);
    post("cancel_event");
    EXPECT_TRUE(edit_p(action));
    EXPECT_EQ(geo_point(a)->pos.x, 30);
    EXPECT_EQ(y_of(a), 40);
    EXPECT_EQ(x_of(action->select_result()), 33);
    dia_accept_event();
    // A new stay on the parameter has nothing to undo: the edit dialog's
    // undo would take it.
    post("undo_event");
    edit_p(action);
    EXPECT_TRUE(pending("undo_event"));
    EXPECT_EQ(geo_point(a)->pos.x, 30);
    EXPECT_EQ(dbm_get_active_basket()->object_count(), objects);
}

TEST_P(Edit_values, AFailedDraftChangesNothingAndLeavesNoObjectBehind)
{
    drafting();
    for (const bool optional : {false, true}) {
        Zor_object* a = point(50, 50);
        Zor_action* action = offset_of(a);
        ASSERT_NE(action, nullptr);
        if (optional)
            optional_is(a); // a draft goes into a new object, which a failure must not leave
        const uint32_t objects = dbm_get_active_basket()->object_count();
        post_pick(-5, 20, -5, 20);
        post("cancel_event");
        EXPECT_FALSE(edit_p(action)) << optional;
        EXPECT_EQ(p_of(action)->get_object(), a) << optional;
        EXPECT_EQ(geo_point(a)->pos.x, 50) << optional;
        EXPECT_EQ(x_of(action->select_result()), 53) << optional;
        EXPECT_EQ(dbm_get_active_basket()->object_count(), objects) << optional;
        dia_accept_event();
    }
}

TEST_P(Edit_values, AnOptionalsDraftGoesIntoANewObject)
{
    drafting();
    Zor_object* a = point(50, 50);
    Zor_action* action = offset_of(a);
    ASSERT_NE(action, nullptr);
    optional_is(a);
    post_pick(10, 20, 10, 20);
    post("cancel_event");
    EXPECT_TRUE(edit_p(action));
    Zor_object* held = p_of(action)->get_object();
    ASSERT_NE(held, a);
    EXPECT_EQ(geo_point(held)->pos.x, 10);
    EXPECT_EQ(geo_point(a)->pos.x, 50);
    EXPECT_EQ(x_of(action->select_result()), 13);
}

TEST_P(Edit_values, TheEditDialogsUndoOfThePassGivesTheFreePointItsValuesBack)
{
    Zor_object* a = point(50, 50);
    Zor_action* action = offset_of(a);
    ASSERT_NE(action, nullptr);
    post_item("prop_or_par_event", p_node());
    post_position(10, 20);
    post_item("prop_or_par_event", geo().par(geo().a_point_offset, "d"));
    post("undo_event"); // the value's live edit has nothing of its own: the pass's undo
    post("up_event");
    dia_edit_object(geo().o_point, action->select_result());
    EXPECT_EQ(p_of(action)->get_object(), a);
    EXPECT_EQ(geo_point(a)->pos.x, 50);
    EXPECT_EQ(y_of(a), 50);
    EXPECT_EQ(x_of(action->select_result()), 53);
}

TEST_P(Edit_values, AModelClosedWhileAValueIsEnteredIsNeverTouchedAgain)
{
    for (const bool draft : {false, true}) {
        if (draft)
            drafting();
        Zor_object* m = geo_new_model();
        Zor_object* a = point(50, 50);
        Zor_action* action = offset_of(a);
        ASSERT_NE(action, nullptr);
        Zor_basket_rec* gone = m->get_user_rec();
        dia_add_input_mask(geo().e_ping);
        // A change first, so that the editor holds its undo copies in the model.
        if (draft)
            post_pick(10, 20, 10, 20);
        else
            post_position(10, 20);
        eve_own_message(new Closing_event(m));
        post("undo_event");
        zor_boolean ok = true;
        Zor_sequence root;
        const Dialog_snapshot before;
        dia_edit_object_par(true, action->select_result(), action, &root, p_of(action), p_node(), nullptr, &ok);
        EXPECT_TRUE(dbm_reference_is_dangling(gone)) << draft;
        EXPECT_TRUE(before.unchanged()) << draft;
        EXPECT_EQ(dia_cursor_stack(), nullptr) << draft;
        dia_accept_event();
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, Edit_values, ::testing::Values(8, 24));

} // namespace
