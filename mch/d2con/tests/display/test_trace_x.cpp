// The tracing feedback on the test X servers (depth 8 and 24): a click
// inside a square shown in a 2D viewport traces it, and the viewport shows
// the path with its arrows; once the contour is made the
// feedback goes and the square is drawn as it was before the click. At a
// fork the ways are shown as small circles.

#include "../core/obj_fixture.h"
#include "d2_window_viewport.h"
#include "gui_harness.h"
#include "x_drawing_area.h"

#include "d2con_connect/d2con_connect.h"
#include "d2con_display/d2con_display.h"
#include "d2con_display/s_trace_controls.h"

#include "basic_core/o_view.h"
#include "basic_display/basic_display.h"
#include "basic_display/s_view_links.h"
#include "basic_schema/basic_nodes_objects.h"
#include "d2con_core/s_core_interfaces.h"
#include "d2con_values/s_hooks.h"
#include "runtime/zor_scoped_interface.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_trace_picks.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"

#include "dbm/dbm_journal.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dialog/dia_state.h"
#include "frame/g_strategy.h"
#include "runtime/fut.h"
#include "runtime/zor_pick_coord.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int side = 200;

using Picture = X_picture;

class TraceX : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        const std::string name = gui::display_for_depth(GetParam());
        if (name.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam();
        ASSERT_TRUE(x_.open(name, "d2trace", "D2trace", side));

        fut_batch = true;
        obj_register();
        basic_display_install();
        d2con_connect_install();
        d2con_tracing_install();
        origin_ = d2con_get_world_origin(d2con_get_first_world());
        Zor_basket_rec* basket = dbm_get_active_basket();
        auto* view = dynamic_cast<Basic_view*>(dbm_create_object(basket, &n_basic_view));
        ASSERT_NE(view, nullptr);
        vp_ = std::make_unique<D2_window_viewport>(side);
        basic_view_link_make(view).user = basket->get_owner();
        ASSERT_TRUE(vp_->attach(x_.area, view));
        basic_apply_default_vis_methods(vp_.get());
        vp_->set_view({0, 0, 1}, {0, 0, 0}, {0, 100, 0}, {100, 0, 0});
        for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            gra_set_not_visible(o, vp_.get());
        // A square from (20, 20) to (80, 80) of lines reaching past its corners.
        line(10, 20, 90, 20);
        line(20, 10, 20, 90);
        line(80, 10, 80, 90);
        line(10, 80, 90, 80);

        action_ = dbm_create_pseudo_interactive_action(basket, &n_d2con_contour_tracing);
        action_->PRE_ACTION(&dbm_pre_or_post_for_dialog);
        auto* star = dynamic_cast<Zor_star*>(action_->find_par(&n_d2con_contour_tracing_parts));
        seq_ = dbm_prepare_par(&n_d2con_contour_tracing_parts_seq, false, action_);
        star->append_par(seq_);
        seq_->PRE_ACTION(action_, &dbm_pre_or_post_for_dialog);
    }
    void TearDown() override
    {
        if (action_ != nullptr) {
            action_->POST_ACTION(&dbm_pre_or_post_for_dialog);
            dbm_free_action(action_, true, true);
        }
        d2con_install_tracing_display(nullptr, "test");
        vp_.reset();
    }

    Zor_object* line(double x1, double y1, double x2, double y2)
    {
        Zor_object* l = d2con_create_line_pointpoint(d2con_create_point_relative(origin_, x1, y1, false),
                                                     d2con_create_point_relative(origin_, x2, y2, false), nullptr,
                                                     nullptr, nullptr, nullptr, nullptr);
        gra_set_visible(l, vp_.get());
        gra_set_present(l, vp_.get());
        gra_set_shown(l);
        return l;
    }
    Picture read_back()
    {
        XSync(x_.display, False);
        return x_read_back(vp_->get_x_display(), vp_->get_x_window(), side);
    }
    Picture redraw()
    {
        XClearWindow(vp_->get_x_display(), vp_->get_x_window());
        vp_->redraw_now();
        return read_back();
    }
    zor_boolean click(zor_node_rec* node, double x, double y)
    {
        zor_viewport_coord c;
        vp_->world_to_viewport(x, y, 0.0, &c.x, &c.y);
        c.viewport = vp_.get();
        zor_boolean ok = false;
        d2con_tracing_position_draft(d2con_tracing_part_par(seq_, node), action_, &c, &c, nullptr, &ok);
        return ok;
    }
    unsigned long pixel_at(const Picture& p, double x, double y)
    {
        double px = 0, py = 0;
        vp_->world_to_viewport(x, y, 0.0, &px, &py);
        return p.at(std::size_t(std::lround(py)) * side + std::size_t(std::lround(px)));
    }
    // The pixels that differ within `half` pixels of the model point.
    long differing_near(const Picture& a, const Picture& b, double x, double y, int half)
    {
        double px = 0, py = 0;
        vp_->world_to_viewport(x, y, 0.0, &px, &py);
        long n = 0;
        for (int j = -half; j <= half; ++j)
            for (int i = -half; i <= half; ++i) {
                const long cx = std::lround(px) + i, cy = std::lround(py) + j;
                if (cx < 0 || cy < 0 || cx >= side || cy >= side)
                    continue;
                const std::size_t k = std::size_t(cy) * side + std::size_t(cx);
                n += a.at(k) != b.at(k) ? 1 : 0;
            }
        return n;
    }
    static long differing(const Picture& a, const Picture& b) { return x_differing(a, b); }

    X_drawing_area x_;
    std::unique_ptr<D2_window_viewport> vp_;
    Zor_object* origin_ = nullptr;
    Zor_action* action_ = nullptr;
    Zor_par* seq_ = nullptr;
};

// The journal of the session, as far as it was written.
std::string journal_text(const char* path)
{
    std::string text;
    if (FILE* f = std::fopen(path, "r")) {
        for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f))
            text += static_cast<char>(c);
        std::fclose(f);
    }
    return text;
}

TEST_P(TraceX, ATracedSquareIsShownWithArrowsAndDrawnAsBeforeOnceMade)
{
    // A diagonal that this viewport does not show makes no fork.
    gra_set_not_visible(line(10, 10, 90, 90), vp_.get());
    const Picture before = redraw();
    ASSERT_NE(pixel_at(before, 50, 20), before.at(0));

    ASSERT_TRUE(click(&n_d2con_contour_tracing_parts_seq_start, 50, 23));
    EXPECT_EQ(d2con_tracing_last_contour(d2con_tracing_semantic_list(action_))->actionStatus,
              MakeContSemantics::reachedTarget);
    // The click is the start's value, so that the dialog goes on.
    EXPECT_TRUE(d2con_tracing_part_par(seq_, &n_d2con_contour_tracing_parts_seq_start)->is_set());
    const Picture traced = read_back();
    // An arrow near the middle of every side, in the sense of the walk;
    // nothing away from the square.
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{50, 20}, {80, 50}, {50, 80}, {20, 50}})
        EXPECT_GE(differing_near(before, traced, x, y, 14), 4) << x << " " << y;
    EXPECT_EQ(differing_near(before, traced, 10, 50, 8), 0);
    EXPECT_EQ(differing_near(before, traced, 50, 95, 8), 0);

    ASSERT_TRUE(dbm_open_protocol("journal.kex"));
    // The tracing keeps the journal off until it makes its contour.
    action_->POST_ACTION(&dbm_pre_or_post_for_dialog);
    action_->PRE_ACTION(&dbm_pre_or_post_for_dialog);
    seq_->PRE_ACTION(action_, &dbm_pre_or_post_for_dialog);
    EXPECT_FALSE(dbm_protocol_on());
    ASSERT_TRUE(click(&n_d2con_contour_tracing_parts_seq_start, 50, 23));
    zor_boolean ok = true;
    action_->EXECUTE(ok);
    ASSERT_TRUE(ok);
    const Picture made = read_back();
    EXPECT_EQ(differing(before, made), 0);
    EXPECT_TRUE(dbm_protocol_on());
    ASSERT_TRUE(dbm_close_protocol());
    const std::string journal = journal_text("journal.kex");
    const std::size_t at = journal.find("contour_onconstruction (");
    ASSERT_NE(at, std::string::npos) << journal;
    // Its four entries, each an element with its selector.
    const std::string statement = journal.substr(at, journal.find('\n', at) - at);
    std::size_t entries = 0;
    for (std::size_t p = statement.find("{e_"); p != std::string::npos; p = statement.find("{e_", p + 1))
        ++entries;
    EXPECT_EQ(entries, 4u) << statement;
}

TEST_P(TraceX, TheWaysOfAForkAreSmallCirclesThatGoWhenOneIsTaken)
{
    line(10, 10, 90, 90);
    const Picture before = redraw();
    const unsigned long background = before.at(0);
    ASSERT_TRUE(click(&n_d2con_contour_tracing_parts_seq_start, 50, 23));
    const Picture fork = read_back();
    // Five pixels from the upper right corner, on the circles, away from the lines.
    double cx = 0, cy = 0;
    vp_->world_to_viewport(80, 80, 0.0, &cx, &cy);
    const auto at = [&](const Picture& p, int dx, int dy) {
        return p.at(std::size_t(std::lround(cy) + dy) * side + std::size_t(std::lround(cx) + dx));
    };
    EXPECT_EQ(at(before, -4, -3), background);
    EXPECT_NE(at(fork, -4, -3), background);
    ASSERT_TRUE(click(&n_d2con_contour_tracing_parts_seq_help, 70, 60));
    const Picture chosen = read_back();
    EXPECT_EQ(at(chosen, -4, -3), background);
}

TEST_P(TraceX, ARedrawInTheMiddleOfATraceShowsItsFeedbackAgain)
{
    line(10, 10, 90, 90);
    const Picture before = redraw();
    const unsigned long background = before.at(0);
    ASSERT_TRUE(click(&n_d2con_contour_tracing_parts_seq_start, 50, 23));
    double cx = 0, cy = 0;
    vp_->world_to_viewport(80, 80, 0.0, &cx, &cy);
    const auto at = [&](const Picture& p, int dx, int dy) {
        return p.at(std::size_t(std::lround(cy) + dy) * side + std::size_t(std::lround(cx) + dx));
    };
    const Picture fork = read_back();
    ASSERT_NE(at(fork, -4, -3), background);
    // The picture drawn anew by another command's redraw has no circles.
    dia_state().zor_action = nullptr;
    EXPECT_EQ(at(redraw(), -4, -3), background);
    // While the tracing is the dialog's action the feedback comes back as
    // it was.
    dia_state().zor_action = action_;
    const Picture again = redraw();
    dia_state().zor_action = nullptr;
    EXPECT_NE(at(again, -4, -3), background);
    EXPECT_EQ(differing(fork, again), 0);
    // The next pick erases what the redraw showed.
    ASSERT_TRUE(click(&n_d2con_contour_tracing_parts_seq_help, 70, 60));
    EXPECT_EQ(at(read_back(), -4, -3), background);
}

INSTANTIATE_TEST_SUITE_P(Depths, TraceX, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

}  // namespace
