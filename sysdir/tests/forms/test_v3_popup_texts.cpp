// The popups' texts and answers: paths, the structure listing, colour steps,
// choice answers and where the button-2 menu goes.

#include "v3_forms/v3_popup_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(V3_popup_texts, PathsKeepANetworkNameAndUpperTheDrive)
{
    struct Case {
        char separator;
        const char* path;
        const char* want;
    } cases[] = {
        {'/', "a\\b/c\\d", "a/b/c/d"},
        {'\\', "a\\b/c", "a\\b\\c"},
        {':', "a\\b/c", "a:b:c"},
        {'/', "\\\\host\\share\\x", "\\\\host/share/x"},
        {'\\', "\\\\host/x", "\\\\host\\x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(v3_path_set_separators(c.separator, c.path), c.want) << c.path;
    EXPECT_EQ(v3_path_normalize("c:\\models\\a.top"), "C:/models/a.top");
    EXPECT_EQ(v3_path_normalize("\\\\srv\\d"), "\\\\srv/d");
    EXPECT_EQ(v3_path_upper_drive("1:x"), "1:x");
    EXPECT_EQ(v3_path_upper_drive("c"), "c");
}

TEST(V3_popup_texts, StructureListing)
{
    V3_structure_node root;
    root.name = "top";
    root.add_instance("bolt");
    root.add_instance("nut");
    root.add_instance("bolt");
    V3_structure_node& sub = root.add_submodel("frame");
    V3_structure_node& deeper = sub.add_submodel("plate");
    deeper.add_instance(std::string(60, 'n'));
    // Labels of 6, 7 and 4 characters: w = 13, names fit in 60.
    const auto lines = v3_structure_lines(root, "Model:", "Submod:", "Ins ", true);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Model:       top");
    // Instances in front-inserted order, with their counts.
    EXPECT_EQ(lines[1], "Ins 1           nut");
    EXPECT_EQ(lines[2], "Ins 2           bolt");
    EXPECT_EQ(lines[3], "Submod:         frame");
    EXPECT_EQ(lines[4], "Submod:            plate");
    // Depth 3 with a name too long for its indentation: cut to 60, then
    // ">", two blanks, the digit and ":".
    EXPECT_EQ(lines[5], "Ins 1        >  3:" + std::string(60, 'n'));
    // Printing does not cut the name.
    V3_structure_node long_root;
    long_root.name = std::string(80, 'r');
    EXPECT_EQ(v3_structure_lines(long_root, "M", "S", "I", false)[0].size(), 7u + 5u + 80u);
    EXPECT_EQ(v3_structure_lines(long_root, "M", "S", "I", true)[0].size(), 73u + 5u);
}

TEST(V3_popup_texts, ColourStepsWrapTheChannel)
{
    int channel = -1, step = 0;
    ASSERT_TRUE(v3_colour_step_button(5, channel, step));
    EXPECT_EQ(channel, 0);
    std::uint16_t red = 0;
    for (std::uint16_t want : {16384, 32768, 49152, 0}) {
        red = v3_colour_shift(red, step);
        EXPECT_EQ(red, want);
    }
    ASSERT_TRUE(v3_colour_step_button(14, channel, step));
    EXPECT_EQ(channel, 2);
    EXPECT_EQ(v3_colour_shift(0x2000, step), 0x1000); // 240 acts as -16
    EXPECT_FALSE(v3_colour_step_button(7, channel, step));
}

TEST(V3_popup_texts, ChoiceAnswers)
{
    EXPECT_EQ(v3_two_way_answer(2, 0), 255);
    EXPECT_EQ(v3_two_way_answer(3, 255), 0);
    EXPECT_EQ(v3_two_way_answer(0, 255), 255);
    EXPECT_EQ(v3_three_way_answer(2, 3), 1);
    EXPECT_EQ(v3_three_way_answer(4, 1), 3);
    EXPECT_EQ(v3_three_way_answer(1, 2), 2);
    EXPECT_TRUE(v3_palette_colour_valid(14, 14));
    EXPECT_FALSE(v3_palette_colour_valid(15, 14));
    EXPECT_FALSE(v3_palette_colour_valid(0, 64));
    EXPECT_FALSE(v3_palette_colour_valid(65, 64));
}

TEST(V3_popup_texts, MenuStaysInsideTheWindow)
{
    struct Case {
        int px, py, want_x, want_y;
    } cases[] = {
        {200, 300, 175, 275},  // 25 left of and above the pointer
        {20, 20, 10, 10},      // at least 10, 10
        {990, 790, 890, 690},  // 10 inside the right and bottom
    };
    for (const Case& c : cases) {
        int x = 0, y = 0;
        v3_popup_menu_position(c.px, c.py, 100, 100, 1000, 800, x, y);
        EXPECT_EQ(x, c.want_x) << c.px;
        EXPECT_EQ(y, c.want_y) << c.py;
    }
    int x = 100, width = 40;
    v3_fit_width(8, 10, x, width);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(x, 70);
}

} // namespace
