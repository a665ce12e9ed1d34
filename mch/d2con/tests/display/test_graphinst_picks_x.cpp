// Positions of a graphical instance picked one by one in a 2D viewport on
// the test X servers (depth 8 and 24): the pick names the position of the
// member nearest the click, leaves a highlighted point there and
// highlights the position (only the picked member while a selection inside
// instances runs); a click outside a 2D viewport records nothing; the
// clean-up takes the points and the highlighting off again.

#include "gui_harness.h"

#include "../core/obj_fixture.h"
#include "d2_window_viewport.h"
#include "x_drawing_area.h"

#include "d2con_connect/d2con_connect.h"
#include "d2con_display/d2con_display.h"
#include "d2con_display/s_graphinst_picks.h"

#include "basic_core/o_view.h"
#include "basic_core/s_display.h"
#include "basic_display/basic_display.h"
#include "basic_display/s_view_links.h"
#include "basic_schema/basic_nodes_objects.h"
#include "d2con_core/o_graphinst.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_graphinst_select.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "frame/zor_color.h"
#include "grs_screen/grs_screen.h"
#include "runtime/fut.h"
#include "runtime/zor_pick_coord.h"


#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int side = 200;

class GraphinstPicksX : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        const std::string name = gui::display_for_depth(GetParam());
        if (name.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam();
        ASSERT_TRUE(x_.open(name, "gipick", "Gipick", side));
        Widget area = x_.area;
        shell_ = x_.shell;

        fut_batch = true;
        obj_register();
        basic_display_install();
        d2con_connect_install();
        origin_ = d2con_get_world_origin(d2con_get_first_world());
        ASSERT_NE(origin_, nullptr);
        basket_ = dbm_get_active_basket();
        auto* view = dynamic_cast<Basic_view*>(dbm_create_object(basket_, &n_basic_view));
        ASSERT_NE(view, nullptr);
        // The window's colours as the frame gives them, on the module's
        // black background, highlighted in red.
        colours_ = std::make_unique<Zor_colortable>(shell_, DefaultColormapOfScreen(XtScreen(shell_)));
        vp_ = std::make_unique<D2_window_viewport>(side);
        basic_view_link_make(view).user = basket_->get_owner();
        ASSERT_TRUE(vp_->attach(area, view));
        vp_->set_background_color(Zor_color(0, 0, 0));
        vp_->set_highlight_color(Zor_color(255, 0, 0));
        basic_apply_default_vis_methods(vp_.get());
        vp_->set_view({0, 0, 1}, {0, 0, 0}, {0, 100, 0}, {100, 0, 0});
        for (Zor_object* o = basket_->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            gra_set_not_visible(o, vp_.get());

        // Two members, a horizontal and a vertical segment, at three
        // positions 30 apart.
        horizontal_ = line(10, 10, 20, 10);
        vertical_ = line(25, 5, 25, 15);
        instance_ = dynamic_cast<D2con_graphinst*>(dbm_create_object(basket_, &n_d2con_graphinst));
        ASSERT_NE(instance_, nullptr);
        Zor_key key;
        D2con_graphinst_rec* r = instance_->access_geo(key);
        r->world = d2con_get_first_world();
        r->count1 = 3;
        r->step1 = GDGMatrixTranslation(GDGVector(30, 0, 0));
        r->count2 = 1;
        r->members.store_object(horizontal_, false);
        r->members.store_object(vertical_, false);
        instance_->update_geo(key, false);
        instance_->close(true, true);
        ASSERT_TRUE(instance_->eval());
        for (Zor_object* o : {horizontal_, vertical_, static_cast<Zor_object*>(instance_)})
            show(o);
        plain_ = redraw();
    }
    void TearDown() override
    {
        inr_gi_clear_feedback();
        vp_.reset();
        colours_.reset();
    }
    Zor_object* line(double x1, double y1, double x2, double y2)
    {
        Zor_object* a = d2con_create_point_relative(origin_, x1, y1, false);
        Zor_object* b = d2con_create_point_relative(origin_, x2, y2, false);
        return d2con_create_line_pointpoint(a, b, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    void show(Zor_object* o)
    {
        gra_set_visible(o, vp_.get());
        gra_set_present(o, vp_.get());
        gra_set_shown(o);
    }
    std::vector<unsigned long> read_back()
    {
        if (grs_rec* driver = vp_->output().driver)
            driver->flush_lines();
        XSync(vp_->get_x_display(), False);
        return x_read_back(vp_->get_x_display(), vp_->get_x_window(), side);
    }
    std::vector<unsigned long> redraw()
    {
        XClearWindow(vp_->get_x_display(), vp_->get_x_window());
        vp_->redraw_now();
        return read_back();
    }
    // The window position of a world position.
    zor_viewport_coord at(double x, double y)
    {
        zor_viewport_coord c;
        vp_->world_to_viewport(x, y, 0.0, &c.x, &c.y);
        c.viewport = vp_.get();
        return c;
    }
    // The pixels that changed against the plain drawing, within a box of
    // the world.
    long changed_in(const std::vector<unsigned long>& p, double x1, double y1, double x2, double y2)
    {
        zor_viewport_coord a = at(x1, y1), b = at(x2, y2);
        long n = 0;
        for (int y = static_cast<int>(std::min(a.y, b.y)); y <= static_cast<int>(std::max(a.y, b.y)); ++y)
            for (int x = static_cast<int>(std::min(a.x, b.x)); x <= static_cast<int>(std::max(a.x, b.x)); ++x)
                if (x >= 0 && y >= 0 && x < side && y < side)
                    n += p[std::size_t(y) * side + x] != plain_[std::size_t(y) * side + x] ? 1 : 0;
        return n;
    }
    Zor_action* command(zor_node_rec* node, zor_node_rec* gi)
    {
        Zor_action* action = dbm_create_pseudo_interactive_action(basket_, node);
        EXPECT_NE(action, nullptr);
        if (action != nullptr) {
            EXPECT_TRUE(action->store_object_par(instance_, gi));
        }
        return action;
    }

    X_drawing_area x_;
    Widget shell_ = nullptr;
    std::unique_ptr<Zor_colortable> colours_;
    std::unique_ptr<D2_window_viewport> vp_;
    Zor_basket_rec* basket_ = nullptr;
    Zor_object* origin_ = nullptr;
    Zor_object* horizontal_ = nullptr;
    Zor_object* vertical_ = nullptr;
    D2con_graphinst* instance_ = nullptr;
    std::vector<unsigned long> plain_;
};

TEST_P(GraphinstPicksX, APickNamesThePositionLeavesAPointAndHighlightsEveryMemberThere)
{
    Zor_action* action = command(&n_d2con_graphinst_eledel, &n_d2con_graphinst_eledel_gi);
    ASSERT_NE(action, nullptr);
    D2con_gi_el_id_rec value;
    zor_boolean changed = true;
    // The horizontal segment of the third position, a little above it.
    inr_gi_del_elt_st_el_id__draft_par(&value, action, at(75, 11), &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(value.ids, (D2con_gi_el_id{2, 0, -1, -1, -1, -1, -1}));
    EXPECT_EQ(d2con_gi_feedback_count(), 1);
    const std::vector<unsigned long> picked = read_back();
    // Both members of that position are highlighted; the second position
    // and the members' own place are as they were.
    EXPECT_GT(changed_in(picked, 68, 8, 82, 12), 10);
    EXPECT_GT(changed_in(picked, 84, 6, 86, 14), 5);
    EXPECT_EQ(changed_in(picked, 38, 4, 56, 16), 0);
    EXPECT_EQ(changed_in(picked, 8, 4, 26, 16), 0);

    // A click outside any 2D viewport records nothing and shows nothing.
    zor_viewport_coord elsewhere = at(45, 10);
    elsewhere.viewport = nullptr;
    changed = true;
    D2con_gi_el_id_rec untouched;
    inr_gi_del_elt_st_el_id__draft_par(&untouched, action, elsewhere, &changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(untouched.ids, d2con_no_position);
    EXPECT_EQ(d2con_gi_feedback_count(), 1);

    // The clean-up takes the point and the highlighting off; the next
    // drawing is the plain one.
    inr_gi_clear_feedback();
    EXPECT_EQ(d2con_gi_feedback_count(), 0);
    EXPECT_TRUE(d2con_gi_selection().picked_ids.empty());
    EXPECT_EQ(redraw(), plain_);
}

TEST_P(GraphinstPicksX, ASelectionInsideTheInstanceHighlightsOnlyThePickedMember)
{
    Zor_action* action = command(&n_d2con_sel_in_gi, &n_d2con_sel_in_gi_gi);
    ASSERT_NE(action, nullptr);
    D2con_gi_el_id_rec value;
    zor_boolean changed = true;
    // The vertical segment of the second position.
    inr_gi_elt_el_id__draft_par(&value, action, at(55.5, 12), &changed);
    EXPECT_EQ(value.ids, (D2con_gi_el_id{1, 0, -1, -1, -1, -1, -1}));
    EXPECT_EQ(d2con_gi_picked_member(), vertical_);
    const std::vector<unsigned long> picked = read_back();
    EXPECT_GT(changed_in(picked, 54, 6, 56, 14), 5);
    EXPECT_EQ(changed_in(picked, 38, 8, 52, 12), 0);
    // While the selection serves a parameter that takes no segment, the
    // pick names no position and no member; its point stays all the same.
    d2con_sel_in_gi_pending() = &n_d2con_graphinst_objdiss_set_c;
    inr_gi_elt_el_id__draft_par(&value, action, at(55.5, 12), &changed);
    d2con_sel_in_gi_pending() = nullptr;
    EXPECT_EQ(value.ids, d2con_no_position);
    EXPECT_EQ(d2con_gi_picked_member(), nullptr);
    EXPECT_EQ(d2con_gi_feedback_count(), 2);
}

TEST_P(GraphinstPicksX, AShownPositionIsHighlightedAndDrawnPlainAgainWhenTakenOff)
{
    Zor_action* action = command(&n_d2con_graphinst_elediss, &n_d2con_graphinst_elediss_gi);
    ASSERT_NE(action, nullptr);
    D2con_gi_el_id_rec value;
    value.ids = {1, 0, -1, -1, -1, -1, -1};
    inr_gi_diss_elt_st_el_id__show_par(&value, action, false, vp_.get());
    EXPECT_GT(changed_in(read_back(), 38, 8, 52, 12), 10);
    inr_gi_diss_elt_st_el_id__show_par(&value, action, true, vp_.get());
    // The members are drawn as before (the direction mark a highlighted
    // segment shows beside its start is the line's own to take off).
    const std::vector<unsigned long> after = read_back();
    EXPECT_EQ(changed_in(after, 42, 8, 58, 16), 0);
    EXPECT_EQ(changed_in(after, 0, 0, 35, 100), 0);
    EXPECT_EQ(changed_in(after, 60, 0, 100, 100), 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, GraphinstPicksX, ::testing::Values(8, 24));

}  // namespace
