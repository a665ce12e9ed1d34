// What the records learn of the viewports once the display side is
// installed: the 2D viewport that new elements go to, a viewport's own
// world from its view options (and with it the origin a sketch measures
// from), and the drawing's visibility of objects; without any viewport, as
// in a batch run, the answers of a program without a display.

#include "../core/pick_fixture.h"

#include "d2_offscreen_viewport.h"
#include "d2con_connect/d2con_connect.h"
#include "d2con_display/d2con_display.h"
#include "d2con_display/s_sketch_plane.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "d2con_values/s_drawable.h"
#include "d2con_values/s_hooks.h"
#include "d2con_values/v_vp_options_rec.h"

#include "basic_core/o_view.h"
#include "basic_core/v_view_rec.h"
#include "basic_display/basic_display.h"
#include "basic_display/s_view_links.h"
#include "basic_schema/basic_nodes_objects.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "frame/zor_viewport_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A viewport of another type, whose view options are not a 2D viewport's.
class Other_viewport : public Zor_viewport_window {
public:
    explicit Other_viewport(Basic_view* view = nullptr)
        : Zor_viewport_window(nullptr, "other", false, &n_d2con_d2_viewport, false, 0, false, 0, false, 400, false,
                              300)
    {
        corresponding_view = view;
    }
};

class ViewportHooks : public D2conPickSelectors {
protected:
    void SetUp() override
    {
        D2conPickSelectors::SetUp();
        ASSERT_TRUE(pick_fresh_model());
        basic_display_install();
        d2con_connect_install();
        first = d2con_get_first_world();
        ASSERT_NE(first, nullptr);
    }
    void TearDown() override
    {
        windows.clear();
        D2conPickSelectors::TearDown();
    }
    // A 2D viewport showing a view of the active model whose options have
    // the own world `own` (none: the bit clear).
    D2_offscreen_viewport* open(Zor_object* own)
    {
        Zor_basket_rec* basket = dbm_get_active_basket();
        auto* view = dynamic_cast<Basic_view*>(dbm_create_object(basket, &n_basic_view));
        EXPECT_NE(view, nullptr);
        if (view == nullptr)
            return nullptr;
        basic_view_link_make(view).user = basket->get_owner();
        auto* options = new D2con_vp_options_rec;
        options->set_own_world(own != nullptr ? 1 : 0);
        options->grid_world = own;
        delete view->record()->add_data;
        view->record()->add_data = options;
        auto vp = std::make_unique<D2_offscreen_viewport>(view, 400, 300, 4);
        windows.push_back(std::move(vp));
        return static_cast<D2_offscreen_viewport*>(windows.back().get());
    }

    Zor_object* first = nullptr;
    std::vector<std::unique_ptr<Zor_viewport_window>> windows;
};

// Without a viewport nothing is current, and the world of new elements
// and the sketch's origin are the model's first world's, as before.
TEST_F(ViewportHooks, WithoutAViewportTheModelsFirstWorldStays)
{
    ASSERT_NE(shifted_world_at(30, 40), nullptr);
    EXPECT_EQ(d2con_hook_current_viewport(), nullptr);
    EXPECT_EQ(d2con_current_world(d2con_hook_current_viewport()), first);
    EXPECT_EQ(d2con_viewport_origin_point(nullptr), d2con_get_world_origin(first));
    EXPECT_FALSE(d2con_hook_visible_in_viewport(first, nullptr));
}

// The own world of a 2D viewport's options is its world and its origin the
// sketch's reference; with the bit clear, or in a viewport of another
// kind, the first world it shows (the model's first) takes its place.
TEST_F(ViewportHooks, TheOptionsOwnWorldIsTheViewportsWorldAndItsOriginTheSketchesReference)
{
    Zor_object* own = shifted_world_at(30, 40);
    ASSERT_NE(own, nullptr);
    D2_offscreen_viewport* with_own = open(own);
    D2_offscreen_viewport* without = open(nullptr);
    ASSERT_NE(with_own, nullptr);
    ASSERT_NE(without, nullptr);
    // Its view carries a 2D viewport's options with the bit set: they are
    // not the other viewport's own.
    windows.push_back(std::make_unique<Other_viewport>(with_own->get_corresponding_view()));
    Zor_viewport_window* other = windows.back().get();

    EXPECT_EQ(d2con_hook_viewport_own_world(with_own), own);
    EXPECT_EQ(d2con_current_world(with_own), own);
    EXPECT_EQ(d2con_viewport_origin_point(with_own), d2con_get_world_origin(own));
    for (Zor_viewport_window* vp : {static_cast<Zor_viewport_window*>(without), other}) {
        EXPECT_EQ(d2con_hook_viewport_own_world(vp), nullptr);
        EXPECT_EQ(d2con_current_world(vp), first);
    }
}

// The current viewport is the last used one when it is a 2D viewport, else
// the first 2D viewport of the frame's table.
TEST_F(ViewportHooks, TheCurrentViewportIsTheFramesCurrentViewportWindow)
{
    D2_offscreen_viewport* a = open(nullptr);
    D2_offscreen_viewport* b = open(nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(d2con_hook_current_viewport(), b);
    glob_last_used_viewport = a;
    EXPECT_EQ(d2con_hook_current_viewport(), a);
    windows.push_back(std::make_unique<Other_viewport>());
    ASSERT_EQ(glob_last_used_viewport, windows.back().get());
    EXPECT_EQ(d2con_hook_current_viewport(), windows.back().get()) << "another kind of viewport as it is";
    EXPECT_EQ(d2con_hook_viewport_own_world(d2con_hook_current_viewport()), nullptr) << "which has no own world";
    glob_last_used_viewport = nullptr;
    EXPECT_EQ(d2con_hook_current_viewport(), nullptr);
}

// An object is shown where the drawing shows it: its model present in the
// viewport and its type visible there, and not deleted.
TEST_F(ViewportHooks, AnObjectIsShownWhereItsModelIsPresentAndItsTypeVisible)
{
    D2_offscreen_viewport* vp = open(nullptr);
    ASSERT_NE(vp, nullptr);
    Zor_object* own = shifted_world_at(30, 40);
    ASSERT_NE(own, nullptr);
    gra_set_type_visible(&n_d2con_world, vp);
    gra_set_not_present(dbm_get_active_basket()->get_owner(), vp);
    EXPECT_FALSE(d2con_hook_visible_in_viewport(own, vp)) << "its model not present";
    gra_set_present(dbm_get_active_basket()->get_owner(), vp);
    EXPECT_TRUE(d2con_hook_visible_in_viewport(own, vp));
    own->set_deleted();
    EXPECT_FALSE(d2con_hook_visible_in_viewport(own, vp)) << "deleted";
}

}  // namespace
