// The trim of one element on another reached by clicks on the test X
// servers (depth 8 and 24): the second menu, its group of multiple
// commands, which holds the two element trims, and the trim's icon; the
// line to shorten picked on the part to cut away, the crossing line after
// it. The viewport shows the line ending at the crossing, and the journal
// holds the command with the selectors the picks gave.

#include "click_fixture.h"
#include "gui_harness.h"

#include "engine_process.h"
#include "v2p_prelude.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// A line from (10, 50) to (90, 50) and one across it at x = 60.
const std::string program = v2p_prelude + R"kex(h = seg(pt(10, 50), pt(90, 50))
v = seg(pt(60, 20), pt(60, 80))
`done` nl
)kex";

class V2uru_trim_gui : public V2uru_click_gui {};

TEST_P(V2uru_trim_gui, ALineTrimmedOnACrossingLineByClicksEndsAtTheCrossing)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = start_engine(display, program.c_str());
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");

    // The second menu and its group ag_multi: the two trims stand at its end.
    click(display, window, 585, 94);
    click(display, window, 585, 211);
    gui::Image shot;
    ASSERT_TRUE(gui::screenshot(display, window, shot));
    EXPECT_TRUE(gui::matches_reference(gui::crop(shot, 616, 110, 62, 378),
                                       std::string(ZOR_TEST_DATA) + "/references/trim_group.png",
                                       "trim_group_" + std::to_string(GetParam()), 2, 13));
    // trim_elemonelem; the horizontal line right of the crossing, then the
    // vertical one.
    click(display, window, 646, 443);
    click(display, window, 380, 516);
    click(display, window, 289, 450);
    const gui::Image made = viewport(display, window);
    EXPECT_TRUE(gui::matches_reference(made, std::string(ZOR_TEST_DATA) + "/references/trim_clicked.png",
                                       "trim_clicked_" + std::to_string(GetParam()), 532 / 4, 640 / 4));
    engine_.terminate();
    const std::string journal = gui::read_file("session.kex");
    // Cut at the only crossing (1), the part from the start kept (1).
    EXPECT_TRUE(std::regex_search(journal, std::regex(R"(= trim_elemonelem \(e_\d+, e_\d+, 1, 1\)\n)")))
        << journal;
}

INSTANTIATE_TEST_SUITE_P(Depths, V2uru_trim_gui, ::testing::Values(24, 8));

}  // namespace
