// The view commands on a stand-in viewport: the full view fits the drawing
// with a margin and centres it, the centred view takes 4 |sc| pixels a
// unit around the picked point.

#include "act_fixture.h"
#include "sheet_view.h"

#include "d23bs_core/s_view_fit.h"
#include "d23bs_schema/d23bs_nodes_actions_viewing.h"

#include "basic_records/v_dreal.h"
#include "basic_records/v_selection_rec.h"

#include "grs/grs_drivers.h"
#include "runtime/zor_stop.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Runs the view commands and d23bs_fit_viewport against a Sheet_view that the fixture owns and
// installs as the plot view for the length of each test. A test sets the segments to be drawn,
// runs a command or a fit, then reads the view's scale, origin and counters, or asks pixel where a
// world point has landed. Stopped, refused and empty cases must leave those values as they were.
class ViewCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        act_register();
        grs_register_drivers();
        // The view installed before is kept for TearDown, because this one is a member and goes
        // away with the fixture.
        previous = d23bs_install_plot_view(&view, "test");
    }
    void TearDown() override { d23bs_install_plot_view(previous, "test"); }

    // The window pixel of a world point.
    std::pair<double, double> pixel(double x, double y)
    {
        double px = 0.0, py = 0.0;
        view.world_to_viewport(view.window(), x, y, &px, &py);
        return {px, py};
    }

    // Runs the centre command with a click, press and release at one pixel, and the given scale.
    // Without in_window the pick carries a null window. True needs both an action made and
    // act_last_close set.
    bool center(double px, double py, double scale, bool in_window = true)
    {
        Zor_action* a = act_make_with(&n_d23bs_view_center, [&](Zor_action* action) {
            Basic_selection_rec c;
            c.press = c.release = {px, py, in_window ? view.window() : nullptr};
            action->store_value_par(&c, &n_d23bs_view_center_c);
            Basic_dreal sc;
            sc.data = scale;
            action->store_value_par(&sc, &n_d23bs_view_center_sc);
        });
        return a != nullptr && act_last_close;
    }

    Sheet_view view;
    D23bs_plot_view_interface* previous = nullptr;
};

}  // namespace

TEST_F(ViewCommands, TheFullViewFitsTheDrawingWithATwoPercentMarginAndCentresIt)
{
    // 400 x 100 pixels of drawing in 800 x 600: min(2, 6) x 0.98.
    view.segments = {{100, 200, 500, 200}, {100, 200, 100, 300}};
    Zor_action* a = act_make_with(&n_d23bs_view_full, [&](Zor_action* action) {
        Basic_selection_rec vp;
        vp.press = vp.release = {10, 10, view.window()};
        action->store_value_par(&vp, &n_d23bs_view_full_vp);
    });
    ASSERT_NE(a, nullptr);
    EXPECT_NEAR(view.ppu, 1.96, 1e-12);
    // The middle of the drawing, (100 + 500) / 2 and (200 + 300) / 2, must land in the middle of
    // the 800 x 600 window.
    const auto [cx, cy] = pixel(300, 250);
    EXPECT_NEAR(cx, 400, 1e-9);
    EXPECT_NEAR(cy, 300, 1e-9);
    EXPECT_EQ(view.redrawn, 1);

    // A factor below 0.98 is used as given; nothing drawn keeps the view.
    Sheet_view fresh;
    fresh.segments = view.segments;
    d23bs_install_plot_view(&fresh, "test");
    d23bs_fit_viewport(fresh.window(), 0.5, false);
    EXPECT_NEAR(fresh.ppu, 1.0, 1e-12);  // 2 x 0.5
    fresh.segments.clear();
    const double before = fresh.ppu;
    // A redraw is asked for here, yet with nothing drawn neither the scale nor the redraw count
    // may change.
    d23bs_fit_viewport(fresh.window(), 1.0, true);
    EXPECT_EQ(fresh.ppu, before);
    EXPECT_EQ(fresh.redrawn, 0);
    // fresh ends with the test body, before TearDown runs, so it must not stay installed.
    d23bs_install_plot_view(&view, "test");
}

namespace {

// Answers a stop for the zoom, and notes what began and ended.
class Stopping : public Zor_stop_interface {
public:
    void begin(const char* reason) override { calls.push_back(std::string("begin ") + reason); }
    void end(const char* reason) override { calls.push_back(std::string("end ") + reason); }
    zor_boolean requested(const char* reason) override
    {
        // The null test comes first, since a std::string cannot be made from a null pointer.
        return reason != nullptr && std::string(reason) == "stop_zoom_event";
    }
    // Compared as a whole, so a missing, repeated or swapped begin or end shows.
    std::vector<std::string> calls;
};

}  // namespace

// The fit runs as a zoom the user can stop; stopped, the view stays.
TEST_F(ViewCommands, AStoppedFitLeavesTheView)
{
    view.segments = {{100, 200, 500, 200}, {100, 200, 100, 300}};
    Stopping stop;
    // Installed only around the fit, because stop is local to this test.
    Zor_stop_interface* before = zor_install_stop(&stop, "test");
    d23bs_fit_viewport(view.window(), 1.0, true);
    zor_install_stop(before, "test");
    EXPECT_EQ(view.ppu, 1.0);
    EXPECT_EQ(view.ox, 0.0);
    EXPECT_EQ(view.redrawn, 0);
    EXPECT_EQ(view.drawn, 1) << "measured before the stop was seen";
    // A stopped zoom must still be ended, once, after its begin.
    EXPECT_EQ(stop.calls, (std::vector<std::string>{"begin stop_zoom_event", "end stop_zoom_event"}));
}

TEST_F(ViewCommands, AVerticalLineIsOnePixelWide)
{
    view.segments = {{100, 100, 100, 400}};
    d23bs_fit_viewport(view.window(), 1.0, false);
    // One pixel of width would allow a zoom of 800, so the height decides: 600 / 300, less the
    // margin.
    EXPECT_NEAR(view.ppu, 600.0 / 300.0 * 0.98, 1e-12);
}

TEST_F(ViewCommands, TheCentredViewTakesFourTimesTheScaleInPixelsAUnitAroundThePick)
{
    // The sign of the scale does not count: both give 4 x 2 = 8 pixels a unit.
    for (double scale : {2.0, -2.0}) {
        SCOPED_TRACE(scale);
        // Each pass starts from the same view. World y runs upwards, so at one pixel a unit window
        // pixel 500 of 600 is world y 100.
        view.ppu = 1.0;
        view.ox = view.oy = 0.0;
        ASSERT_TRUE(center(100, 500, scale));  // world (100, 100)
        EXPECT_NEAR(view.ppu, 8.0, 1e-12);
        const auto [cx, cy] = pixel(100, 100);
        EXPECT_NEAR(cx, 400, 1e-9);
        EXPECT_NEAR(cy, 300, 1e-9);
    }
}

TEST_F(ViewCommands, ACentreWithoutViewportIsRefusedAndLeavesTheView)
{
    // The refusal must come before any change to the scale or origin.
    EXPECT_FALSE(center(100, 500, 2.0, false));
    EXPECT_EQ(view.ppu, 1.0);
    EXPECT_EQ(view.ox, 0.0);
}

TEST_F(ViewCommands, TheDialogsPickProposesTheScaleOfItsDrag)
{
    const struct {
        double press_x, release_x, scale;
    } picks[] = {
        {300.2, 299.9, 1.0},  // a click
        {300, 400, 2.0},      // twice 100 pixels fill 800 at 4 times: 4 x 2 / 4
        {400, 200, 1.0},
    };
    for (const auto& p : picks) {
        SCOPED_TRACE(p.release_x);
        view.ppu = 2.0;  // the command's run zooms
        Zor_action* a = act_make_with(&n_d23bs_view_center, [&](Zor_action* action) {
            Basic_selection_rec c;
            c.press = {p.press_x, 300, view.window()};
            c.release = {p.release_x, 300, view.window()};
            action->store_value_par(&c, &n_d23bs_view_center_c);
            // Calls the pick parameter's post action as the dialog does, after the pick is stored,
            // since the proposal is worked out from it.
            action->find_par(&n_d23bs_view_center_c)->POST_ACTION(action, &dbm_pre_or_post_for_dialog);
        });
        ASSERT_NE(a, nullptr);
        zor_boolean found = false;
        // The test never stored a scale, so the value read here is the proposed one.
        const auto* sc = dynamic_cast<const Basic_dreal*>(a->select_value_par(&n_d23bs_view_center_sc, found));
        ASSERT_NE(sc, nullptr);
        EXPECT_NEAR(sc->data, p.scale, 1e-12);
    }
}
