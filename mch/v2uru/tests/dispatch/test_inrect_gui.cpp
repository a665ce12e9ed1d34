// The text height changed in a rectangle by clicks on the test X servers
// (depth 8 and 24): the command from the menus, the height typed, a
// rectangle dragged over two of three texts; the two take the height, the
// third keeps its own, and the session's journal holds the command.

#include "click_fixture.h"
#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>


namespace {

const char* const program = R"kex(o = search_obj("origin", model())
function pt(x, y)
  return (point_relative(o, length_absolute(x), length_absolute(y)))
end
F = "Helvetica"
it = search_obj("italic_angle", model())
tp = search_obj("text_prop", model())
t1 = text_absolute(F, it, tp, "mnone", "beginv", string_absolute("AB"), pt(0, 0), length_absolute(5))
t2 = text_absolute(F, it, tp, "mnone", "beginv", string_absolute("CD"), pt(30, 0), length_absolute(5))
t3 = text_absolute(F, it, tp, "mnone", "beginv", string_absolute("EF"), pt(0, 60), length_absolute(5))
`done` nl
)kex";

class V2uru_inrect_gui : public V2uru_click_gui {};

TEST_P(V2uru_inrect_gui, ARectangleDraggedOverTwoTextsGivesThemTheHeight)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = start_engine(display, program);
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");

    // The second menu, ag_inrect, inrect_textheight; the height typed.
    click(display, window, 585, 94);
    click(display, window, 585, 182);
    click(display, window, 646, 704);
    move(display, window, 100, 63);
    inputs(display, {{"key", "ctrl+a", "BackSpace"}, {"type", "--delay", "30", "9"}, {"key", "Return"}});
    // The rectangle over AB and CD, not EF.
    move(display, window, 30, 670);
    xdotool(display, {"mousedown", "1"});
    for (int step = 1; step <= 4; ++step) {
        move(display, window, 30 + step * 52, 670 + step * 15);
    }
    xdotool(display, {"mouseup", "1"});
    const gui::Image changed = viewport(display, window);
    EXPECT_TRUE(gui::matches_reference(changed, std::string(ZOR_TEST_DATA) + "/references/inrect_textheight.png",
                                       "inrect_textheight_" + std::to_string(GetParam()), 532 / 4, 640 / 4));
    engine_.terminate();
    const std::string journal = gui::read_file("session.kex");
    // The command with the typed height and a group of the two texts.
    EXPECT_TRUE(std::regex_search(journal, std::regex(R"(= inrect_textheight \(e_\d+, \{e_\d+, e_\d+\}\)\n)")))
        << journal;
}

INSTANTIATE_TEST_SUITE_P(Depths, V2uru_inrect_gui, ::testing::Values(24, 8));

}  // namespace
