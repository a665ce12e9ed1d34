// A character of a text turned into geometry by clicks and typing on the
// test X servers (depth 8 and 24): the text group's command, the text
// picked; the character's position is asked with the number's own entry
// in the value column beside the actions that make numbers, and typed at
// the prompt. The journal holds the command with the typed number, and
// replayed in a fresh process it makes the group of the character.

#include "click_fixture.h"
#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

const char* const program = R"kex(o = search_obj("origin", model())
p = point_relative(o, length_absolute(20), length_absolute(60))
t = text_absolute("Helvetica", search_obj("italic_angle", model()), search_obj("text_prop", model()), "mnone", "beginv", "ABC", p, length_absolute(20))
name(t, "title")
`done` nl
)kex";

using V2uru_texttogeo_gui = V2uru_click_gui;

TEST_P(V2uru_texttogeo_gui, TheCharactersPositionIsTypedAtThePromptAndMakesItsGroup)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = start_engine(display, program);
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");

    // ag_text, group_texttogeo, the text picked on the B's upright.
    click(display, window, 585, 327);
    click(display, window, 646, 269);
    click(display, window, 217, 440);
    // The value column offers the number typed (its marked first entry)
    // above number_var, number_fromattrib, number_table and number_ofprop.
    gui::Image shot;
    ASSERT_TRUE(settled("the number column drawn"));
    ASSERT_TRUE(gui::screenshot(display, window, shot));
    const gui::Image column = gui::crop(shot, 738, 110, 62, 150);
    EXPECT_TRUE(gui::matches_reference(column, std::string(ZOR_TEST_DATA) + "/references/texttogeo_number_column.png",
                                       "texttogeo_number_column_" + std::to_string(GetParam()), 4, 10));
    // The position typed at the prompt "nr : ".
    move(display, window, 100, 63);
    inputs(display, {{"key", "ctrl+a", "BackSpace"}, {"type", "--delay", "30", "2"}, {"key", "Return"}});
    engine_.terminate();

    const std::string journal = gui::read_file("session.kex");
    std::smatch made;
    ASSERT_TRUE(std::regex_search(
            journal, made,
            std::regex(R"((e_\d+) = number_absolute \(2\.0\)\n(e_\d+) = group_texttogeo \((e_\d+), \1, nothing\)\n)")))
        << journal;
    // The journal replayed: the group of the B at position 2, its strokes.
    write_text("replay.kex", journal + "g = " + made[2].str() + R"kex(
s = ""
for m in g.value do
  s = s + m.type.name + " "
end
`group ` [g.name] ` ` [s] nl
)kex");
    const Engine_result replay = run_engine({"-batch", "-start", "replay.kex"});
    ASSERT_EQ(replay.status, 0) << replay.out << replay.err;
    EXPECT_TRUE(std::regex_search(replay.out, std::regex(R"(group B_2 (line |circle )+\n)"))) << replay.out << replay.err;
}

INSTANTIATE_TEST_SUITE_P(Depths, V2uru_texttogeo_gui, ::testing::Values(24, 8));

}  // namespace
