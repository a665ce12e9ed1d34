// A shown view's record changed in place: its window follows a new
// viewport type or a new model; and a viewport changes to another model
// through a view of that model.

#include "bdi_fixture.h"

#include "basic_core/a_layer.h"
#include "basic_core/o_user.h"
#include "basic_core/o_view.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/s_vis_spec.h"

#include "dbm/dbm_models.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "frame/g_strategy.h"
#include "frame/zor_viewport_window.h"
#include "runtime/mes_print.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_viewing.h"
#include "basic_schema/basic_nodes_viewports.h"

#include <functional>

namespace {

class View_record_windows : public Bdi_test {
protected:
    // The one open viewport; fails the test when there are more.
    static Zor_viewport_window* only_viewport()
    {
        const std::vector<Zor_viewport_window*> open_now = bdi_open_viewports();
        EXPECT_LE(open_now.size(), 1u);
        return open_now.empty() ? nullptr : open_now.front();
    }
    static void change(Basic_view* view, const std::function<void(Basic_view_rec&)>& edit)
    {
        objval_access_rec access;
        edit(*view->get_info(access));
        view->update_info(access, false);
    }
    static void set_type(Basic_view* view, zor_node_rec* type)
    {
        change(view, [&](Basic_view_rec& r) {
            r.vp_type = type;
            basic_vis_spec_free(&r.vis_meth_spec);
            r.vis_meth_spec = basic_vis_spec_default(type);
        });
    }
    // The test's viewport is deleted by the replacement, not the fixture.
    void hand_over_viewports()
    {
        for (auto& vp : viewports_)
            (void)vp.release();
        viewports_.clear();
    }
    // The windows made in place of the test's are the test's to delete.
    void TearDown() override
    {
        Bdi_test::TearDown();
        for (Zor_viewport_window* w : glob_viewport_arr)
            delete w;
    }
};

TEST_F(View_record_windows, ANewTypeInTheRecordReplacesTheWindowInItsPlaceAndBack)
{
    Bdi_viewport* vp = open();
    vp->redefine(true, 0.25, true, 0.1, true, 0.5, true, 0.4);
    Basic_view* view = basic_shown_view(vp);
    hand_over_viewports();
    set_type(view, &n_basic_x_3d_viewport);
    Zor_viewport_window* made = only_viewport();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->is_a("Basic_x_3d_viewport"));
    EXPECT_EQ(basic_shown_view(made), view);
    EXPECT_EQ(view->record()->window, made);
    zor_boolean rx = false, ry = false, rw = false, rh = false;
    zor_dreal x = 0, y = 0, w = 0, h = 0;
    made->get_definition(&rx, &x, &ry, &y, &rw, &w, &rh, &h);
    EXPECT_TRUE(rx && ry && rw && rh);
    EXPECT_DOUBLE_EQ(x, 0.25);
    EXPECT_DOUBLE_EQ(w, 0.5);
    // And back: a plane window again, still showing the same view.
    set_type(view, &n_basic_x_2d_viewport);
    made = only_viewport();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->is_a("Basic_x_2d_viewport"));
    EXPECT_EQ(basic_shown_view(made), view);
    EXPECT_TRUE(bdi_reported().empty());
}

TEST_F(View_record_windows, ATypeThatCannotMakeAWindowLeavesTheViewUnshownAndSaysSo)
{
    Bdi_viewport* vp = open();
    Basic_view* view = basic_shown_view(vp);
    hand_over_viewports();
    auto* spec = dbm_viewporttype_spec(&n_basic_x_3d_viewport);
    auto factory = spec->make_inst;
    spec->make_inst = nullptr;
    set_type(view, &n_basic_x_3d_viewport);
    spec->make_inst = factory;
    EXPECT_EQ(only_viewport(), nullptr);
    EXPECT_EQ(view->record()->window, nullptr);
    EXPECT_FALSE(view->deleted_on());
    EXPECT_EQ(bdi_reported(), (std::vector<std::string>{"2 No window type specified"}));
}

// A view shows its own model: another model put into its record is
// refused, and the window goes on showing the view's model.
TEST_F(View_record_windows, AnotherModelInTheRecordIsRefusedAndTheWindowKeepsItsModel)
{
    Bdi_viewport* vp = open();
    Basic_view* view = basic_shown_view(vp);
    Zor_object* other = dbm_new_model("other", "", false, false, nullptr, nullptr);
    change(view, [&](Basic_view_rec& r) {
        r.model = other;
        basic_layer_ring_free(&r.layer_spec);
        r.layer_spec = basic_layer_ring_build(other);
    });
    EXPECT_EQ(bdi_reported(),
              (std::vector<std::string>{"57 The model to be visualised in the view may not be modified"}));
    EXPECT_EQ(view->record()->model, model_);
    EXPECT_EQ(view->record()->layer_spec->layer, model_);
    EXPECT_EQ(static_cast<Zor_object*>(vp->get_user()), model_);
    EXPECT_EQ(basic_shown_view(vp), view);
    EXPECT_EQ(view->record()->window, vp);
}

TEST_F(View_record_windows, AViewportShowsAnotherModelThroughANewViewOfIt)
{
    Bdi_viewport* vp = open();
    Basic_view* before = basic_shown_view(vp);
    Zor_object* other = dbm_new_model("other", "", false, false, nullptr, nullptr);
    Zor_object* layer = dbm_create_object(other->get_user_rec(), &n_basic_user);
    layer->get_user_rec()->pick_through = true;
    layer->close(false, true);
    // A record as a confirmed view dialog gives it: the other model's ring
    // with the user's flags.
    Basic_view_rec chosen;
    chosen.COPY(before->record(), 0);
    chosen.model = other;
    basic_layer_ring_free(&chosen.layer_spec);
    chosen.layer_spec = basic_layer_ring_build(other);
    basic_layer_ring_find(chosen.layer_spec, layer)->visible = 0;
    Zor_object* made = basic_show_model_in_viewport(vp, other, chosen, "plan");
    ASSERT_NE(basic_as_view(made), nullptr);
    EXPECT_EQ(basic_shown_view(vp), basic_as_view(made));
    EXPECT_EQ(made->get_basket(), other->get_user_rec());
    EXPECT_STREQ(made->get_name(), "plan");
    const Basic_view_rec* shown = basic_as_view(made)->record();
    EXPECT_EQ(shown->model, other);
    EXPECT_EQ(shown->window, vp);
    ASSERT_NE(basic_layer_ring_find(shown->layer_spec, layer), nullptr);
    EXPECT_EQ(basic_layer_ring_find(shown->layer_spec, layer)->visible, 0);
    // The view shown before is left as it was, shown nowhere.
    EXPECT_EQ(before->record()->model, model_);
    EXPECT_EQ(before->record()->window, nullptr);
    // A record of another model's ring gets the user object's own.
    Zor_object* again = basic_show_model_in_viewport(vp, model_, chosen, nullptr);
    ASSERT_NE(basic_as_view(again), nullptr);
    EXPECT_EQ(basic_as_view(again)->record()->model, model_);
    EXPECT_EQ(basic_as_view(again)->record()->layer_spec->layer, model_);
    EXPECT_EQ(basic_layer_ring_find(basic_as_view(again)->record()->layer_spec, layer), nullptr);
    // Each new view shows the model it lies in: nothing was refused.
    EXPECT_TRUE(bdi_reported().empty()) << ::testing::PrintToString(bdi_reported());
}

TEST_F(View_record_windows, TheViewportsOfADefinitionModelShowTheUserObjectThroughNumberedProducts)
{
    Bdi_viewport* first = open();
    Bdi_viewport* second = open();
    Zor_object* other = dbm_new_model("other", "", false, false, nullptr, nullptr);
    Bdi_viewport* elsewhere = open();
    elsewhere->set_shown_object(nullptr);
    elsewhere->set_shown_object(basic_as_view(basic_create_view(other, nullptr)));
    Bdi_viewport* third = open();
    Zor_object* user = dbm_create_object(other->get_user_rec(), &n_basic_user);
    user->close(false, true);
    Zor_action* action = dbm_create_pseudo_interactive_action(other->get_user_rec(), &n_basic_view_reset);
    basic_show_user_in_viewports_of_model(model_, user, action, true);
    // The viewports of the model, in number order, show the products 0, 1
    // and 2; the viewport of the other model keeps its view.
    int16_t k = 0;
    for (Bdi_viewport* vp : {first, second, third}) {
        Basic_view* shown = basic_shown_view(vp);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->record()->model, user);
        EXPECT_EQ(static_cast<Zor_object*>(shown), dbm_find_by_id(user->get_user_rec(), action, k, 0, nullptr));
        ++k;
    }
    EXPECT_EQ(basic_shown_view(elsewhere)->record()->model, other);
    EXPECT_EQ(dbm_find_by_id(user->get_user_rec(), action, 3, 0, nullptr), nullptr);
}

}  // namespace

// A record that lets its window go takes what the window showed out of it,
// the objects of the model's layers too; the window stays.
TEST_F(View_record_windows, ARecordThatLosesItsWindowTakesTheModelsObjectsOutOfIt)
{
    Bdi_viewport* vp = open();
    Basic_view* view = basic_shown_view(vp);
    Zor_object* l = dbm_create_object(basket(), &n_basic_user);
    ASSERT_TRUE(basic_layer_create_execute(l, "plan", false));
    l->close(false, true);
    static_cast<Basic_user*>(l)->add_to_views();
    gra_set_owner_visible(l, vp);
    Zor_object* top = created_dot("top");
    Zor_object* inner = dots_.make(l->get_user_rec(), "inner");
    gra_draw_object_first_time(inner, data_);
    for (Zor_object* dot : {top, inner}) {
        gra_assign_viewport(dot, vp, data_);
        ASSERT_TRUE(gra_is_present(dot->graphic_state(), vp));
    }
    change(view, [](Basic_view_rec& r) { r.window = nullptr; });
    for (Zor_object* dot : {top, inner})
        EXPECT_FALSE(gra_is_present(dot->graphic_state(), vp)) << dot->get_name();
    EXPECT_EQ(only_viewport(), vp);
    EXPECT_TRUE(bdi_reported().empty());
}

// Another window put into a shown view's record is a programming error:
// it is reported as severe, and neither window nor record changes.
TEST_F(View_record_windows, AnotherWindowInTheRecordIsASevereErrorAndChangesNothing)
{
    Bdi_viewport* a = open();
    Bdi_viewport* b = open();
    Basic_view* view = basic_shown_view(a);
    Basic_view* other = basic_shown_view(b);
    Zor_object* dot = created_dot("d");
    gra_assign_viewport(dot, a, data_);
    std::string printed;
    {
        Mes_print_capture out;
        change(view, [&](Basic_view_rec& r) { r.window = b; });
        printed = out.text();
    }
    EXPECT_NE(printed.find("Someone wants to change the corresponding viewport of this view!"), std::string::npos)
        << printed;
    EXPECT_EQ(view->record()->window, a);
    EXPECT_EQ(basic_shown_view(a), view);
    EXPECT_EQ(basic_shown_view(b), other);
    EXPECT_TRUE(gra_is_present(dot->graphic_state(), a));
}
