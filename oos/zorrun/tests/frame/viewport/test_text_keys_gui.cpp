// The keys the text line handles ahead of its field, under the test X
// servers at depth 8 and 24: Escape cancels and keeps the text, Num Lock
// keypad keys are typed once, arrow and page keys scroll the column under
// the pointer and nothing else.

#include <gtest/gtest.h>

#include "demo_client.h"
#include "gui_harness.h"

#include <X11/X.h>

#include <sstream>
#include <string>

#include "zor_test_paths.h"

namespace {

class Demo : public frame_test::Demo_client {
public:
    explicit Demo(const std::string& display)
        : Demo_client(display, TEXT_KEYS_DEMO_PATH, "Zor text keys demo    Model : text keys  ")
    {
    }
    void key(const std::string& sym, unsigned int state)
    {
        EXPECT_EQ(command("key " + sym + " " + std::to_string(state), "sent"), "sent");
    }
    // The value line is answered after the keys sent before it are handled.
    std::string value() { return command("value", "value"); }
    struct Column {
        int x = 0, y = 0, first = -1, page = 0;
    };
    Column column()
    {
        std::istringstream in(command("column", "column").substr(6));
        Column c;
        in >> c.x >> c.y >> c.first >> c.page;
        return c;
    }
};

std::size_t count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class TextKeysAtDepth : public ::testing::TestWithParam<int> {};

TEST_P(TextKeysAtDepth, EscapePostsOneCancelAndLeavesTheText)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start());
    demo.command("prompt Length: |12", "shown");
    const std::size_t from = demo.log_size();
    demo.key("Escape", 0);
    EXPECT_EQ(demo.wait_line("event", from), "event cancel");
    EXPECT_EQ(demo.value(), "value Length: 12");
    EXPECT_EQ(count(demo.log().substr(from), "event"), 1u) << demo.log().substr(from);
}

TEST_P(TextKeysAtDepth, NumLockKeypadKeysAreTypedOnceAndOthersNot)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start());
    demo.command("prompt N: |", "shown");
    demo.key("KP_5", Mod2Mask);
    demo.key("KP_Multiply", Mod2Mask);
    demo.key("KP_Decimal", Mod2Mask);
    EXPECT_EQ(demo.value(), "value N: 5*.");
    // Without Num Lock the key is no digit and nothing is typed.
    demo.key("KP_5", 0);
    EXPECT_EQ(demo.value(), "value N: 5*.");
}

TEST_P(TextKeysAtDepth, ArrowAndPageKeysScrollTheColumnUnderThePointerOnly)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start());
    // The text line in input mode has the keyboard focus, so the keys reach
    // it and not the column's own key handler.
    demo.command("prompt Width: |5", "shown");
    const Demo::Column c = demo.column();
    ASSERT_EQ(c.first, 0);
    // 30 cells: more than a page, and more than half a page below row 1.
    ASSERT_GT(c.page, 4);
    ASSERT_LT(c.page, 30);
    ASSERT_TRUE(demo.xdo({"mousemove", std::to_string(c.x + 14), std::to_string(c.y + 14)}));
    demo.key("Down", 0);
    EXPECT_EQ(demo.column().first, 1);
    demo.key("KP_Down", 0);
    EXPECT_EQ(demo.column().first, 2);
    demo.key("Up", 0);
    EXPECT_EQ(demo.column().first, 1);
    demo.key("Next", 0);
    EXPECT_EQ(demo.column().first, 1 + c.page / 2);
    demo.key("KP_Prior", 0);
    EXPECT_EQ(demo.column().first, 1);

    // Beside the column nothing scrolls.
    ASSERT_TRUE(demo.xdo({"mousemove", std::to_string(c.x + 300), std::to_string(c.y + 14)}));
    demo.key("Down", 0);
    demo.key("Next", 0);
    EXPECT_EQ(demo.column().first, 1);
    EXPECT_EQ(demo.value(), "value Width: 5");
}

INSTANTIATE_TEST_SUITE_P(Depths, TextKeysAtDepth, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& i) { return "depth" + std::to_string(i.param); });

} // namespace
