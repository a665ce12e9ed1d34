// The masks of a clip run taken from a 2D viewport: its window hides what
// lies outside it, a text drawn in it masks its frame.

#include "../core/obj_fixture.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_mask_window.h"

#include "d2con_core/s_clip_manager.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "d2con_values/s_world_2d_rec.h"

#include "grs/grs_font.h"

#include <gtest/gtest.h>

namespace {

constexpr double eps = 1e-9;

// A run of the active model; the viewport shows view x -10 .. 115 and
// y -10 .. 65 at four pixels a unit.
class D2conMaskWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        obj_register();
        vp.set_view_size(500, 300);
        vp.set_default_view();
        m.set_world(d2con_get_first_world());
        m.set_active();
        m.set_annotations_enabled();
    }
    void TearDown() override
    {
        m.clear_active();
        m.discard_lists();
        m.clear_lists();
    }
    D2con_d2_viewport vp{nullptr, "d2", false, &n_d2con_d2_viewport, false, 0, false, 0, false, 400, false, 300};
    clip_manager_D2con& m = globals_d2con_get_clip_manager();
};

}  // namespace

TEST_F(D2conMaskWindow, TheWindowMaskIsTheViewportsDrawingArea)
{
    d2con_clip_add_viewport_window(&vp, nullptr);
    const curve_part_rec* window = m.get_window_area();
    ASSERT_NE(window, nullptr);
    EXPECT_NEAR(window->box.min.x, -10, eps);
    EXPECT_NEAR(window->box.min.y, -10, eps);
    EXPECT_NEAR(window->box.max.x, 115, eps);
    EXPECT_NEAR(window->box.max.y, 65, eps);
    ASSERT_EQ(m.area_list.count(), 1);
    EXPECT_EQ(m.area_list.start->is_output, 0);

    m.clear_active();
    m.discard_lists();
    m.clear_lists();
    d2con_clip_add_viewport_window(&vp, nullptr);
    EXPECT_TRUE(m.area_list.empty());  // outside a run
}

TEST_F(D2conMaskWindow, ATextInTheViewportMasksItsFrameInTheWorld)
{
    const world_2d_rec* world = d2con_world_record_of(d2con_get_first_world());
    ASSERT_NE(world, nullptr);
    const d2con_viewport_mask_window window(&vp, nullptr);
    d2con_text_description text;
    text.font = "Helvetica";
    text.text = "A";
    text.x = 40;  // the world's origin
    text.y = 260;
    text.height = 8;  // two units
    d2con_clip_add_text_area(*world, window, text);
    ASSERT_EQ(m.area_list.count(), 1);
    const auto* mask = static_cast<const curve_rec*>(m.area_list.start->src);
    const double w = grs_font_text_width("Helvetica", "A") * 2;
    EXPECT_NEAR(mask->box.min.x, -0.3, 1e-6);
    EXPECT_NEAR(mask->box.min.y, -0.3, 1e-6);
    EXPECT_NEAR(mask->box.max.x, w + 0.3, 1e-6);
    EXPECT_NEAR(mask->box.max.y, 2.3, 1e-6);
}
