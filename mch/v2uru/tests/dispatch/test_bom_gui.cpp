// A parts list made by clicks on the test X servers (depth 8 and 24): five
// balloons of three parts, the command from the output group, the summing
// mode, the line definition the dialog offers, the start point and the
// balloons picked; the list shows one row a part with its summed quantity
// and the command is journalled with what was picked.

#include "click_fixture.h"
#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

const char* const program = R"kex(o = search_obj("origin", model())
function pt(x, y)
  return (point_relative(o, length_absolute(x), length_absolute(y)))
end
function bal(p, i, q, x, y)
  return (symbol_balloon({{1, 0}, "bal_circle"}, p, i, q, {}, pt(x, y), posball_absolute({8, 8}), 3.5))
end
b1 = bal("2", "Bolt", "2", 10, 10)
b2 = bal("1", "Plate", "1", 30, 10)
b3 = bal("2", "Bolt", "3", 50, 10)
b4 = bal("3", "Nut", "4", 70, 10)
b5 = bal("2", "Bolt", "1", 90, 10)
s = pt(0, 100)
name(s, "start")
`done` nl
)kex";

using V2uru_bom_gui = V2uru_click_gui;

TEST_P(V2uru_bom_gui, ASummedPartsListMadeByClicksShowsARowAPartWithItsQuantity)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = start_engine(display, program);
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");

    // The second menu, ag_output, part_to_list, the mode "sum"; the file
    // dialog offers the shipped line definition: OK.
    click(display, window, 585, 94);
    click(display, window, 585, 327);
    click(display, window, 646, 240);
    click(display, window, 768, 153);
    click(display, window, 125, 416);
    // The start point, then each balloon at the top of its circle, and the
    // end of the picks.
    click(display, window, 49, 316);
    for (const int x : {121, 201, 281, 361, 441})
        click(display, window, x, 627);
    click(display, window, 707, 269);
    const gui::Image made = viewport(display, window);
    EXPECT_TRUE(gui::matches_reference(made, std::string(ZOR_TEST_DATA) + "/references/bom_sum_clicked.png",
                                       "bom_sum_clicked_" + std::to_string(GetParam()), 532 / 4, 640 / 4));
    engine_.terminate();
    const std::string journal = gui::read_file("session.kex");
    EXPECT_TRUE(std::regex_search(
            journal, std::regex(R"(= part_to_list \("sum", "#/symbols/bomline.uda", e_\d+, \{e_\d+, e_\d+, e_\d+, e_\d+, e_\d+\}\)\n)")))
        << journal;
}

INSTANTIATE_TEST_SUITE_P(Depths, V2uru_bom_gui, ::testing::Values(24, 8));

}  // namespace
