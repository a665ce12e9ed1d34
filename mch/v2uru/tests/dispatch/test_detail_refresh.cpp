// The detail views brought up to date before a redraw: a detail view whose
// border copy shows in a viewport is executed again (and takes what was
// drawn inside its border since), one whose copy lies outside every
// viewport is left as it was; before a whole redraw every detail view that is not up to date is
// evaluated, and other groups are never touched. The labels' places follow
// the pointer: drafted there and executed, each label stands where the
// pointer was.

#include "v2c_fixture.h"

#include "d2_offscreen_viewport.h"

#include "v2uru_core/o_text.h"
#include "v2uru_dispatch/v2uru_dispatch.h"
#include "v2uru_display/s_detail_refresh.h"
#include "v2uru_schema/v2uru_nodes_enums.h"
#include "v2uru_schema/v2uru_nodes_actions_multi.h"

#include "basic_core/o_view.h"
#include "basic_display/basic_display.h"
#include "basic_display/s_view_links.h"
#include "basic_records/v_group_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_world.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_connect/d2con_connect.h"
#include "d2con_dispatch/d2con_dispatch.h"
#include "d2con_display/d2con_display.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/zor_pick_coord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class V2uru_detail_refresh : public V2c_model {
protected:
    void SetUp() override
    {
        V2c_model::SetUp();
        basic_display_install();
        d2con_connect_install();
        // 400 x 300 pixels, 4 a unit: the model's (0, 0) to (100, 75).
        auto* view = dynamic_cast<Basic_view*>(dbm_create_object(basket(), &n_basic_view));
        ASSERT_NE(view, nullptr);
        basic_view_link_make(view).user = basket()->get_owner();
        viewport_ = std::make_unique<D2_offscreen_viewport>(view, 400, 300, 4);
    }
    void TearDown() override { viewport_.reset(); }

    Zor_object* circle(double x, double y, double r)
    {
        auto* c = dynamic_cast<D2con_circle*>(dbm_create_object(basket(), &n_d2con_circle));
        c->record()->set({x, y, 0}, r, 0, 0, 6.283185307179586);
        c->record()->world = d2con_get_first_world();
        c->close(true, true);
        return c;
    }
    Zor_object* point(double x, double y)
    {
        auto* p = dynamic_cast<D2con_point*>(dbm_create_object(basket(), &n_d2con_point));
        p->record()->set_point({x, y, 0});
        p->record()->world = d2con_get_first_world();
        p->close(true, true);
        return p;
    }
    static Zor_object* text(const char* s)
    {
        return d23bs_create_object_with_string(&n_d23bs_string, nullptr, 0, s, false, false, true);
    }
    static Zor_object* place(double x, double y)
    {
        return d23bs_create_object(&n_d23bs_wcoord, nullptr, 0, x, y, 0, false, false, true);
    }
    // A world whose view frame is the internal frame moved by (x, y).
    Zor_object* moved_world(double x, double y)
    {
        auto* world = dynamic_cast<D2con_world*>(dbm_create_object(basket(), &n_d2con_world));
        world->record()->view_position = {x, y, 0};
        world->close(true, true);
        return world;
    }
    // A detail view of the border into the world (its copy around the
    // world's origin), labelled at (dx, dy).
    Zor_object* detail(Zor_object* border, Zor_object* world, double dx, double dy)
    {
        Zor_action* a = detail_action(border, world, dx, dy);
        return a != nullptr ? d2con_execute_and_get_result(a, false, false) : nullptr;
    }
    // The same, not executed yet, as the dialog holds it.
    static Zor_action* detail_action(Zor_object* border, Zor_object* world, double dx, double dy)
    {
        return d2con_create_action_with_branches(
                &n_v2uru_group_detail,
                {{&n_v2uru_group_detail_win, &n_v2uru_detail_window_detail_window},
                 {&n_v2uru_group_detail_w, world},
                 {&n_v2uru_group_detail_str, text("B")},
                 {&n_v2uru_group_detail_tp1, place(dx, dy)},
                 {&n_v2uru_group_detail_pre_t, text("")},
                 {&n_v2uru_group_detail_post_t, text("")},
                 {&n_v2uru_group_detail_tp2, place(dx, dy - 30)}},
                {{&n_v2uru_group_detail_window, {&n_v2uru_group_detail_window_cir, border}}});
    }
    // The points of the group (copies of the points inside the border).
    static int points_in(Zor_object* group)
    {
        zor_node_rec* objval = cdl_get_objvals_of_object(group->get_main_type());
        const auto* list = dynamic_cast<const Basic_group_rec*>(group->GET_OBJVAL(objval));
        int n = 0;
        for (Zor_object* o = list != nullptr ? list->first() : nullptr; o != nullptr; o = list->get_next_object(o))
            n += o->get_main_type() == &n_d2con_point ? 1 : 0;
        return n;
    }

    std::unique_ptr<D2_offscreen_viewport> viewport_;
};

TEST_F(V2uru_detail_refresh, OnlyADetailViewThatMayShowIsExecutedAgain)
{
    // Both borders lie in the viewport; the copy of the first stands about
    // the first world's origin, in the viewport too, that of the second in
    // a world far outside it: what counts is where the copy shows.
    Zor_object* seen = detail(circle(20, 20, 10), d2con_get_first_world(), 60, 40);
    Zor_object* unseen = detail(circle(60, 50, 10), moved_world(1000, 1000), 60, 40);
    ASSERT_NE(seen, nullptr);
    ASSERT_NE(unseen, nullptr);
    EXPECT_EQ(points_in(seen), 0);
    EXPECT_EQ(points_in(unseen), 0);
    point(22, 21);
    point(63, 48);
    const bool all = false;
    v2uru_refresh_detail_views(&all);
    EXPECT_EQ(points_in(seen), 1);
    EXPECT_EQ(points_in(unseen), 0);
}

TEST_F(V2uru_detail_refresh, BeforeAWholeRedrawEveryDetailViewNotUpToDateIsEvaluated)
{
    Zor_object* unseen = detail(circle(60, 50, 10), moved_world(1000, 1000), 60, 40);
    ASSERT_NE(unseen, nullptr);
    point(63, 48);
    const bool all = true;
    // Up to date: left alone, though a point came in.
    v2uru_refresh_detail_views(&all);
    EXPECT_EQ(points_in(unseen), 0);
    unseen->uneval(false);
    v2uru_refresh_detail_views(&all);
    EXPECT_EQ(points_in(unseen), 1);
}

TEST_F(V2uru_detail_refresh, AGroupNotMadeByADetailViewIsLeftAlone)
{
    Zor_object* group = dbm_create_object(basket(), &n_basic_group);
    ASSERT_NE(group, nullptr);
    group->close(true, true);
    const bool before = group->evaluated_on();
    group->uneval(false);
    const bool all = true;
    v2uru_refresh_detail_view(group, &all);
    EXPECT_FALSE(group->evaluated_on()) << before;
    v2uru_refresh_detail_view(nullptr, &all);
}

// Each label's place drafted at the pointer: the coordinate holds the
// offset from the border's centre (the first) or from the detail world's
// origin (the second), and executed again the label stands where the
// pointer was, in a detail world turned and moved against the model.
TEST_F(V2uru_detail_refresh, ALabelDraftedAtThePointerStandsWhereThePointerWas)
{
    v2uru_install_detail_drafts();
    Zor_object* border = circle(20, 20, 10);
    auto* world = dynamic_cast<D2con_world*>(dbm_create_object(basket(), &n_d2con_world));
    ASSERT_NE(world, nullptr);
    {
        Zor_key key;
        world_2d_rec* w = world->access_geo(key);
        // Turned by half a radian about (60, 40), as three points give it.
        const GDGVector o{60, 40, 0};
        w->from_three_points(*d2con_world_record_of(d2con_get_first_world()), o,
                             o + GDGVector{std::cos(0.5), std::sin(0.5), 0}, o + GDGVector{-std::sin(0.5), std::cos(0.5), 0});
        ASSERT_TRUE(w->rotated);
        world->update_geo(key, false);
    }
    world->close(true, true);
    Zor_action* action = detail_action(border, world, 0, 0);
    ASSERT_NE(action, nullptr);
    struct Case {
        zor_node_rec* node;
        int effect;
        Zor_object* world;
        GDGVector at;
    };
    const Case cases[] = {{&n_v2uru_group_detail_tp1, 3, d2con_get_first_world(), {35, 45, 0}},
                          {&n_v2uru_group_detail_tp2, 4, world, {70, 25, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        double px = 0, py = 0;
        viewport_->world_to_viewport(c.at.x, c.at.y, 0.0, &px, &py);
        zor_viewport_coord pointer{px, py, viewport_.get()};
        zor_boolean changed = false;
        zor_node_list_rec* nodes = nullptr;
        Zor_par* par = action->find_par(c.node);
        ASSERT_NE(par, nullptr);
        const bool drafted = d2con_draft_par_dispatch(par, action, &pointer, &pointer, &nodes, &changed);
        // The dialog frees the list of changed nodes; so does this test.
        dbm_free_nodelist(&nodes);
        ASSERT_TRUE(drafted);
        EXPECT_TRUE(changed);
    }
    ASSERT_NE(d2con_execute_and_get_result(action, false, false), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        auto* label = dynamic_cast<V2uru_text*>(action->find_effect(false, c.effect, 1, border));
        ASSERT_NE(label, nullptr);
        GDGVector place = label->record()->position;
        d2con_world_record_of(c.world)->intern_to_view(&place);
        EXPECT_NEAR(place.x, c.at.x, 1e-6);
        EXPECT_NEAR(place.y, c.at.y, 1e-6);
    }
}

}  // namespace
