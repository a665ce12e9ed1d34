// Choosing one of several solutions as a user does, at depth 24 and 8:
// point_root with a = 9 has the roots 3 and -3 (0 fails); the middle button
// in the viewport shows the next one, the left button takes the one shown.

#include "session_fixture.h"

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

// Clicks a button at a position of the viewport's drawing area.
void click_view(frame_test::Demo_client& demo, int x, int y, int button)
{
    const std::string at = demo.command("where_view " + std::to_string(x) + " " + std::to_string(y), "view ");
    int rx = 0, ry = 0;
    ASSERT_EQ(std::sscanf(at.c_str(), "view %d %d", &rx, &ry), 2) << at << "\n" << demo.log();
    ASSERT_TRUE(demo.xdo({"mousemove", std::to_string(rx), std::to_string(ry), "click", std::to_string(button)}));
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
    frame_test::Demo_client demo(display, CREATE_ROAD_DEMO_PATH, "Zor create road demo.*", "1000x800");
    demo.start(0, {"-log_event", "-protocol", journal()});
    if (HasFatalFailure())
        return;

    click_cell(demo, "constructions");
    click_cell(demo, "point_root");
    const std::size_t asked = demo.log_size();
    type_value(demo, "9");
    // The first valid root is shown at once; every toggle the next valid
    // one, past the last the first again, never the failing 0.
    EXPECT_EQ(wait_highlights(demo, asked, 1), std::vector<double>{3}) << demo.log();
    for (std::size_t toggles = 1; toggles <= 3; ++toggles) {
        click_view(demo, 200, 150, 2);
        const std::vector<double> shown = wait_highlights(demo, asked, toggles + 1);
        ASSERT_EQ(shown.size(), toggles + 1) << demo.log();
        EXPECT_EQ(shown.back(), toggles % 2 == 1 ? -3 : 3) << demo.log();
    }
    const std::size_t before_take = demo.log_size();
    click_view(demo, 200, 150, 1);
    EXPECT_EQ(demo.wait_line("select_event", before_take).rfind("select_event", 0), 0u) << demo.log();

    const std::string session = stop_and_dump(demo);
    EXPECT_NE(session.find("pos={ -3.0, 0.0 } by point_root(a=9.0, root=-3.0)"), std::string::npos) << session;
    EXPECT_EQ(session.find("root=3"), std::string::npos) << session;
    EXPECT_EQ(model_of(replay(journal())), session);
}

INSTANTIATE_TEST_SUITE_P(Depths, SolutionsGui, ::testing::Values(24, 8), session_test::depth_name);

} // namespace
