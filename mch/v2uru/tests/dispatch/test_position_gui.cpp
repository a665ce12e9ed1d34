// A point on a line made by clicks on the test X servers (depth 8 and 24):
// once the line is picked the dialog asks for the proportion along it, so
// that the number typed next is a proportion, not a length.

#include "click_fixture.h"
#include "gui_harness.h"

#include "engine_process.h"
#include "v2p_prelude.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// A line from (10, 50) to (90, 50).
const std::string program = v2p_prelude + R"kex(h = seg(pt(10, 50), pt(90, 50))
`done` nl
)kex";

class V2uru_position_gui : public V2uru_click_gui {};

TEST_P(V2uru_position_gui, APointOnALineIsPlacedByTheProportionTypedAfterThePick)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = start_engine(display, program.c_str());
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");

    // The first menu's point group: point_pointonelement, "absolute", the
    // line left of its middle.
    click(display, window, 646, 443);
    click(display, window, 767, 124);
    click(display, window, 200, 516);
    // The prompt's text typed over.
    gui::move_pointer(display, window, 100, 63);
    pause(300);
    std::vector<std::string> keys{"xdotool", "key", "End"};
    keys.insert(keys.end(), 12, "BackSpace");
    ASSERT_EQ(gui::run_tool(keys, display), 0);
    ASSERT_EQ(gui::run_tool({"xdotool", "type", "--delay", "30", "--", "0.25"}, display), 0);
    ASSERT_EQ(gui::run_tool({"xdotool", "key", "Return"}, display), 0);
    pause(1500);
    engine_.terminate();
    const std::string journal = gui::read_file("session.kex");
    const std::regex made(R"((e_\d+) = prop_absolute \(0.25\)\n(e_\d+) = point_pointonelement \("absolute", e_\d+, (e_\d+)\)\n)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(journal, m, made)) << journal;
    EXPECT_EQ(m[1], m[3]) << "the point takes the proportion typed";
}

INSTANTIATE_TEST_SUITE_P(Depths, V2uru_position_gui, ::testing::Values(24, 8));

}  // namespace
