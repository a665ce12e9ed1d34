// Viewports as MDI children of the MDI shell window under the test X
// servers at depth 8 and 24: ten open and the eleventh is refused, the
// title bar's buttons minimise, restore and maximise, a dragged title moves
// the window, the close button and the window menu close it, and the
// drawing area's input still arrives in drawing-area coordinates.

#include <gtest/gtest.h>

#include "demo_client.h"
#include "gui_harness.h"

#include <sstream>
#include <string>
#include <vector>

#include "zor_test_paths.h"

namespace {

const char* const title = "Zor MDI demo    Model : viewports  ";

std::string pos(int v) { return std::to_string(v); }

// Parts a viewport's parts are on the root window.
struct Parts {
    int root_x = 0, root_y = 0; // the drawing area's origin
    int title_x = 0, title_y = 0, min_x = 0, min_y = 0, max_x = 0, max_y = 0, menu_x = 0, menu_y = 0;
    int icon_x = 0, icon_y = 0;
};

struct State {
    int minimised = 0, maximised = 0, position = 0, x = 0, y = 0, view_w = 0, view_h = 0;
};

class Demo : public frame_test::Demo_client {
public:
    explicit Demo(const std::string& display) : Demo_client(display, MDI_DEMO_PATH, title) {}

    // The numbers of an answer after its command word.
    std::vector<int> numbers(const std::string& text, const std::string& expect)
    {
        const std::string line = command(text, expect);
        std::istringstream in(line.substr(line.find(' ') + 1));
        std::vector<int> out;
        double v = 0;
        while (in >> v)
            out.push_back(static_cast<int>(v));
        return out;
    }
    Parts at(int n)
    {
        const std::vector<int> v = numbers("where " + pos(n), "where " + pos(n));
        Parts w;
        if (v.size() >= 15)
            w = {v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14]};
        return w;
    }
    State state(int n)
    {
        const std::vector<int> v = numbers("state " + pos(n), "state " + pos(n));
        State s;
        if (v.size() >= 10)
            s = {v[1], v[2], v[3], v[4], v[5], v[8], v[9]};
        return s;
    }
    // Clicks the left button at a root position and lets the program settle.
    bool click_at(int x, int y, int repeat = 1)
    {
        return xdo({"mousemove", pos(x), pos(y), "click", "--repeat", pos(repeat), "--delay", "80", "1", "sleep",
                    "0.3"});
    }
    // Waits until the viewport's state answers with the expected flags.
    State wait_state(int n, int minimised, int maximised)
    {
        State s;
        for (int i = 0; i < 50; ++i) {
            s = state(n);
            if (s.minimised == minimised && s.maximised == maximised)
                break;
            xdo({"sleep", "0.1"});
        }
        return s;
    }
};

class MdiViewportsAtDepth : public ::testing::TestWithParam<int> {};

TEST_P(MdiViewportsAtDepth, OpenTenRefuseTheEleventhAndReuseAClosedEntry)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start());
    // Absolute definitions are the drawing area's size; the MDI child adds
    // its border and title bar around it.
    EXPECT_EQ(demo.command("open 20 40 200 120", "opened"), "opened 0 200 120");
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(demo.command("open " + pos(30 + 20 * i) + " 60 100 80", "opened " + pos(i)),
                  "opened " + pos(i) + " 100 80");
    EXPECT_EQ(demo.command("open 0 0 50 50", "refused"), "refused");
    EXPECT_EQ(demo.command("count", "count"), "count 10");
    EXPECT_EQ(demo.state(9).position, 10);
    demo.command("close 3", "closed 3");
    EXPECT_EQ(demo.command("count", "count 9"), "count 9");
    EXPECT_EQ(demo.state(9).position, 9) << "the closed child left the frame's list";
    EXPECT_EQ(demo.command("open 300 300 80 60", "opened 3"), "opened 3 80 60");
}

TEST_P(MdiViewportsAtDepth, TitleButtonsMinimiseRestoreAndMaximise)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start());
    // Away from the top-left corner, where the icons go.
    demo.command("open 150 100 200 120", "opened 0");
    demo.command("open 300 200 200 120", "opened 1");
    const Parts w = demo.at(1);
    ASSERT_GT(w.min_x, 0);

    ASSERT_TRUE(demo.click_at(w.min_x, w.min_y));
    EXPECT_EQ(demo.wait_state(1, 1, 0).minimised, 1);
    // A minimised window draws nothing and keeps its geometry.
    EXPECT_EQ(demo.command("count", "count"), "count 2");
    const Parts icon = demo.at(1);
    ASSERT_GT(icon.icon_x, 0);
    ASSERT_TRUE(demo.click_at(icon.icon_x, icon.icon_y, 2));
    const State back = demo.wait_state(1, 0, 0);
    EXPECT_EQ(back.minimised, 0);
    EXPECT_EQ(back.view_w, 200);
    EXPECT_EQ(back.view_h, 120);

    const Parts restored = demo.at(1);
    ASSERT_TRUE(demo.click_at(restored.max_x, restored.max_y));
    const State big = demo.wait_state(1, 0, 1);
    EXPECT_EQ(big.maximised, 1);
    // The maximised child fills the work area (640 x 480 here).
    EXPECT_GT(big.view_w, 560);
    EXPECT_GT(big.view_h, 380);
    EXPECT_EQ(big.position, 2) << "maximising raised the child";

    // The input of the maximised window is in its drawing area's pixels.
    const Parts m = demo.at(1);
    const std::size_t from = demo.log_size();
    ASSERT_TRUE(demo.xdo({"mousemove", pos(m.root_x + 30), pos(m.root_y + 25), "click", "1"}));
    EXPECT_EQ(demo.wait_line("event select", from), "event select 30 25 1 30 25 1");
}

TEST_P(MdiViewportsAtDepth, DraggedTitleMovesTheWindowAndRaisesIt)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start(2));
    const State before = demo.state(0);
    EXPECT_EQ(before.position, 1);
    const Parts w = demo.at(0);
    // Viewport 1 covers the right part of 0's title: take its left end.
    const int tx = w.menu_x + 30, ty = w.title_y;
    ASSERT_TRUE(demo.xdo({"mousemove", pos(tx), pos(ty), "mousedown", "1", "sleep", "0.2", "mousemove", pos(tx + 10),
                          pos(ty + 10), "sleep", "0.2", "mousemove", pos(tx + 60), pos(ty + 40), "sleep", "0.2",
                          "mouseup", "1", "sleep", "0.4"}));
    State after;
    for (int i = 0; i < 30 && (after = demo.state(0)).x == before.x; ++i)
        demo.xdo({"sleep", "0.1"});
    // The outline follows the pointer from its first motion on.
    EXPECT_EQ(after.x, before.x + 50);
    EXPECT_EQ(after.y, before.y + 30);
    EXPECT_EQ(after.view_w, 200);

    const Parts moved = demo.at(0);
    EXPECT_EQ(moved.root_x, w.root_x + 50);
    std::size_t from = demo.log_size();
    ASSERT_TRUE(demo.xdo({"mousemove", pos(moved.root_x + 12), pos(moved.root_y + 7), "click", "1"}));
    EXPECT_EQ(demo.wait_line("event select", from), "event select 12 7 0 12 7 0");
    EXPECT_EQ(demo.state(0).position, 2) << "the moved window came to the top";
    // The shell's own list follows the frame's order when it lays out.
    EXPECT_EQ(demo.command("relayout", "children"), "children 1 0");
    EXPECT_EQ(demo.state(0).x, after.x) << "the layout keeps the moved geometry";

    // Activating the other one from the program raises it again.
    EXPECT_EQ(demo.command("activate 1", "activated"), "activated 1 1");
    EXPECT_EQ(demo.state(0).position, 1);
}

// The close button of the "win" look, and a double click on the window
// menu button of the "motif" look, close the viewport.
TEST_P(MdiViewportsAtDepth, TheCloseButtonAndTheMenuButtonCloseTheViewport)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    for (const bool win : {true, false}) {
        Demo demo(display);
        ASSERT_NO_FATAL_FAILURE(demo.start(3, win ? std::vector<std::string>{"--win"} : std::vector<std::string>{}));
        const Parts w = demo.at(2);
        ASSERT_GT(w.menu_x, 0);
        ASSERT_TRUE(demo.click_at(w.menu_x, w.menu_y, win ? 1 : 2));
        std::string count;
        for (int i = 0; i < 30 && (count = demo.command("count", "count")) != "count 2"; ++i)
            demo.xdo({"sleep", "0.1"});
        EXPECT_EQ(count, "count 2") << (win ? "win" : "motif");
        EXPECT_EQ(demo.command("open 300 200 100 80", "opened"), "opened 2 100 80") << (win ? "win" : "motif");
        // The rest still takes input.
        const Parts first = demo.at(0);
        const std::size_t from = demo.log_size();
        ASSERT_TRUE(demo.xdo({"mousemove", pos(first.root_x + 5), pos(first.root_y + 6), "click", "1"}));
        EXPECT_EQ(demo.wait_line("event select", from), "event select 5 6 0 5 6 0");
    }
}

TEST_P(MdiViewportsAtDepth, TheViewGivesTheTitleAndTheIconItsTooltip)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start());
    demo.command("open 150 100 200 120", "opened 0");
    EXPECT_EQ(demo.command("show 0", "shown"), "shown 0  part : 1             active");
    const Parts w = demo.at(0);
    ASSERT_TRUE(demo.click_at(w.min_x, w.min_y));
    ASSERT_EQ(demo.wait_state(0, 1, 0).minimised, 1);
    const Parts icon = demo.at(0);
    // The tooltip manager sees the pointer rest on the icon through the
    // frame's event loop.
    ASSERT_TRUE(demo.xdo({"mousemove", pos(icon.icon_x - 3), pos(icon.icon_y - 3), "sleep", "0.1", "mousemove",
                          pos(icon.icon_x), pos(icon.icon_y)}));
    // Asked rarely: every message is an event that the manager sees too.
    std::string tip;
    for (int i = 0; i < 10 && (tip = demo.command("tooltip", "tooltip")) != "tooltip 1 /models/part.zor"; ++i)
        demo.xdo({"sleep", "1"});
    EXPECT_EQ(tip, "tooltip 1 /models/part.zor");
    // A key closes it, with the pointer still on the icon: the frame's loop
    // hands the manager the events of every window. The demo keeps a shown
    // tooltip up far longer than this waits (a loaded machine may take a
    // while to deliver the key).
    ASSERT_TRUE(demo.xdo({"key", "a"}));
    for (int i = 0; i < 8 && (tip = demo.command("tooltip", "tooltip")) != "tooltip 0 "; ++i)
        demo.xdo({"sleep", "0.5"});
    EXPECT_EQ(tip, "tooltip 0 ");
}

TEST_P(MdiViewportsAtDepth, ANewLookRebuildsTheViewportsInTheirStates)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start());
    demo.command("open 150 100 200 120", "opened 0");
    demo.command("open 250 180 200 120", "opened 1");
    demo.command("open 400 40 120 80", "opened 2");
    const Parts one = demo.at(1);
    ASSERT_TRUE(demo.click_at(one.min_x, one.min_y));
    ASSERT_EQ(demo.wait_state(1, 1, 0).minimised, 1);
    const Parts two = demo.at(2);
    ASSERT_TRUE(demo.click_at(two.max_x, two.max_y));
    ASSERT_EQ(demo.wait_state(2, 0, 1).maximised, 1);

    EXPECT_EQ(demo.command("look motif", "look "), "look motif 0") << "the look it has already";
    EXPECT_EQ(demo.command("look gtk", "look "), "look motif 0");
    EXPECT_EQ(demo.command("look win", "look "), "look win 3");
    const State s0 = demo.state(0), s1 = demo.state(1), s2 = demo.state(2);
    EXPECT_EQ(s0.minimised + s0.maximised, 0);
    EXPECT_EQ(s0.view_w, 200);
    EXPECT_EQ(s1.minimised, 1);
    EXPECT_EQ(s2.maximised, 1);
    EXPECT_EQ(demo.command("look -", "look "), "look motif 6");
    EXPECT_EQ(demo.state(1).minimised, 1);
    EXPECT_EQ(demo.state(2).maximised, 1);
}

TEST_P(MdiViewportsAtDepth, ViewportsLookAsBefore)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start());
    demo.command("open 150 100 200 120", "opened 0");
    demo.command("open 250 180 260 140", "opened 1");
    demo.command("open 400 40 120 80", "opened 2");
    demo.command("show 1", "shown 1");
    const Parts w = demo.at(2);
    ASSERT_TRUE(demo.click_at(w.min_x, w.min_y));
    ASSERT_EQ(demo.wait_state(2, 1, 0).minimised, 1);
    // Away from every window, so that no tooltip or cursor shows.
    ASSERT_TRUE(demo.xdo({"mousemove", "620", "460", "sleep", "0.3"}));
    gui::Image shot;
    ASSERT_TRUE(gui::screenshot(display, demo.window(), shot));
    EXPECT_TRUE(frame_test::matches_finely(shot, std::string(MDI_REFERENCES) + "/viewports.png",
                                           "viewports_depth" + pos(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Depths, MdiViewportsAtDepth, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

} // namespace
