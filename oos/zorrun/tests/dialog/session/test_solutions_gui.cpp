// Choosing one of several solutions as a user does, at depth 24 and 8:
// point_root with a = 9 has the roots 3 and -3 (0 fails); the middle button
// in the viewport shows the next one, the left button takes the one shown.

#include "session_fixture.h"
#include "session_view.h"

#include <string>
#include <vector>

namespace {

using SolutionsGui = session_test::Session_fixture;

// The x of every "highlight x y" line in the log from byte `from` on.
std::vector<double> highlighted(const std::string& log, std::size_t from)
{
    std::vector<double> xs;
    for (std::size_t at = log.find("highlight ", from); at != std::string::npos; at = log.find("highlight ", at + 1))
        if (at == 0 || log[at - 1] == '\n')
            xs.push_back(std::stod(log.substr(at + 10)));
    return xs;
}

// Waits until the log holds `n` highlights after `from`.
std::vector<double> wait_highlights(frame_test::Demo_client& demo, std::size_t from, std::size_t n)
{
    for (int i = 0; i < 250; ++i) {
        std::vector<double> xs = highlighted(demo.log(), from);
        if (xs.size() >= n)
            return xs;
        usleep(20000);
    }
    return highlighted(demo.log(), from);
}

TEST_P(SolutionsGui, TogglingShowsTheValidRootsInTurnAndTheClickTakesTheOneShown)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo = road_demo(display);
    demo.start(0, {"-log_event", "-protocol", journal()});
    if (HasFatalFailure())
        return;

    click_cell(demo, "constructions");
    click_cell(demo, "point_root");
    // With a = 4 the user looks at both roots and then chooses the entry
    // anew: the choice ends without a root, and nothing of that command
    // stays highlighted or in the model.
    const std::size_t first = demo.log_size();
    type_value(demo, "4");
    EXPECT_EQ(wait_highlights(demo, first, 1), std::vector<double>{2}) << demo.log();
    ASSERT_TRUE(session_test::click_view(demo, 200, 150, 2));
    EXPECT_EQ(wait_highlights(demo, first, 2), (std::vector<double>{2, -2})) << demo.log();
    click_cell(demo, "point_root");
    EXPECT_EQ(demo.wait_line("act_or_obj_event", first).rfind("act_or_obj_event", 0), 0u) << demo.log();
    EXPECT_EQ(demo.command("highlighted", "highlighted "), "highlighted 0") << demo.log();

    const std::size_t asked = demo.log_size();
    type_value(demo, "9");
    // The first valid root is shown at once; every toggle the next valid
    // one, past the last the first again, never the failing 0.
    EXPECT_EQ(wait_highlights(demo, asked, 1), std::vector<double>{3}) << demo.log();
    for (std::size_t toggles = 1; toggles <= 3; ++toggles) {
        ASSERT_TRUE(session_test::click_view(demo, 200, 150, 2));
        const std::vector<double> shown = wait_highlights(demo, asked, toggles + 1);
        ASSERT_EQ(shown.size(), toggles + 1) << demo.log();
        EXPECT_EQ(shown.back(), toggles % 2 == 1 ? -3 : 3) << demo.log();
    }
    const std::size_t before_take = demo.log_size();
    ASSERT_TRUE(session_test::click_view(demo, 200, 150, 1));
    EXPECT_EQ(demo.wait_line("select_event", before_take).rfind("select_event", 0), 0u) << demo.log();
    EXPECT_EQ(demo.command("highlighted", "highlighted "), "highlighted 0") << demo.log();

    const std::string session = stop_and_dump(demo);
    EXPECT_NE(session.find("pos={ -3.0, 0.0 } by point_root(a=9.0, root=-3.0)"), std::string::npos) << session;
    // Only the one chosen: the given-up command left nothing.
    EXPECT_EQ(session.find("#1 "), std::string::npos) << session;
    EXPECT_EQ(model_of(replay(journal())), session);
}

INSTANTIATE_TEST_SUITE_P(Depths, SolutionsGui, ::testing::Values(24, 8), session_test::depth_name);

} // namespace
