// The main window under the test X servers at depth 8 and 24: the areas
// lie where the layout puts them, follow a resize and a change of the
// settings, and an icon shows its tooltip after the delay.

#include <gtest/gtest.h>

#include "gui_harness.h"
#include "../viewport/demo_client.h"

#include "frame_main/dui_layout.h"
#include "frame/eve_messages.h"
#include "frame/ima_props.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "zor_test_paths.h"

namespace {

const char* const title = "Zor main window demo    Model : layout  ";

// The demo program of the main window, with the layout's areas as it reports
// them.
class Demo : public frame_test::Demo_client {
public:
    explicit Demo(const std::string& display)
        : Demo_client(display, MAIN_WINDOW_DEMO_PATH, title, "1000x800")
    {
    }

    Dui_area area(const std::string& name)
    {
        const std::string line = command("area " + name, "area " + name + " ");
        std::istringstream in(line.substr(6 + name.size()));
        Dui_area a;
        in >> a.x >> a.y >> a.width >> a.height;
        return a;
    }
};

std::string str(const Dui_area& a)
{
    std::ostringstream s;
    s << a.x << " " << a.y << " " << a.width << " " << a.height;
    return s.str();
}

// Every first-level area where the layout arithmetic puts it for the top
// window's present size.
void expect_layout(Demo& demo, bool ruler, bool ruler2, bool bottom, bool left)
{
    const Dui_area gw = demo.area("win_gw");
    ASSERT_GT(gw.width, 0);
    Dui_layout_input in = dui_layout_input_from(ima_props_rec(), gw.width, gw.height);
    in.ruler_on = ruler;
    in.ruler2_on = ruler2;
    in.status_at_bottom = bottom;
    in.menu_on_the_left = left;
    const Dui_layout l = dui_compute_first_level_areas(in);
    EXPECT_EQ(str(demo.area("win_m1")), str(l.m1));
    EXPECT_EQ(str(demo.area("win_m2")), str(l.m2));
    EXPECT_EQ(str(demo.area("win_m3")), str(l.m3));
    EXPECT_EQ(str(demo.area("win_tw")), str(l.tw));
    EXPECT_EQ(str(demo.area("win_iw")), str(l.iw));
    EXPECT_EQ(str(demo.area("win_lw")), str(l.lw));
    EXPECT_EQ(str(demo.area("win_ww")), str(l.ww));
}

class MainWindowGui : public ::testing::TestWithParam<int> {};

TEST_P(MainWindowGui, AreasLieAsComputedAndFollowAResize)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    demo.start();
    expect_layout(demo, true, false, false, false);
    // The children of the menu area: head icons over the columns (cells of
    // a name's width, 60), which end a border above its bottom.
    EXPECT_EQ(str(demo.area("win_t4")), "184 1 60 28");
    const Dui_area m1 = demo.area("win_m1");
    const Dui_area m1c = demo.area("win_m1c");
    EXPECT_EQ(m1c.y, 30);
    EXPECT_EQ(m1c.y + m1c.height, m1.height - 1);
    // The fourth column is a whole cell wide, as the others.
    EXPECT_EQ(str(demo.area("win_c4")).substr(0, 9), "184 1 60 ");
    EXPECT_EQ(str(demo.area("win_c1")).substr(0, 7), "1 1 60 ");
    // A column of cells ends inside its holder's shadow.
    const std::string shadow = demo.command("shadow win_m1c", "shadow win_m1c ");
    const Dui_area c4 = demo.area("win_c4");
    EXPECT_EQ(c4.y + c4.height, m1c.height - std::stoi(shadow.substr(15))) << shadow;
    // The icons close up without the 3D ones (the slot 15.2 in whole pixels).
    EXPECT_EQ(demo.command("area win_viewrotate", "area win_viewrotate"), "area win_viewrotate none");
    EXPECT_EQ(demo.area("win_pan").x, 442);

    gui::Image shot;
    ASSERT_TRUE(gui::screenshot(display, demo.window(), shot));
    EXPECT_TRUE(gui::matches_reference(shot, std::string(MAIN_WINDOW_REFERENCES) + "/main_window.png",
                                       "main_window_" + std::to_string(GetParam())));

    const Dui_area before = demo.area("win_gw");
    ASSERT_TRUE(demo.xdo({"windowsize", std::to_string(demo.window()), "800", "600"}));
    for (int i = 0; i < 100 && demo.area("win_gw").width == before.width; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_NE(demo.area("win_gw").width, before.width);
    expect_layout(demo, true, false, false, false);
}

TEST_P(MainWindowGui, SettingsMoveTheAreas)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    demo.start();
    struct Case {
        bool ruler, ruler2, bottom, left;
    };
    for (const Case c : {Case{true, true, true, true}, Case{true, true, false, false}, Case{false, false, true, false}}) {
        SCOPED_TRACE(std::to_string(c.ruler) + std::to_string(c.ruler2) + std::to_string(c.bottom) +
                     std::to_string(c.left));
        demo.command("settings " + std::to_string(c.ruler) + " " + std::to_string(c.ruler2) + " " +
                         std::to_string(c.bottom) + " " + std::to_string(c.left),
                     "settings done");
        expect_layout(demo, c.ruler, c.ruler2, c.bottom, c.left);
    }
    demo.command("settings 1 1 1 1", "settings done");
    gui::Image shot;
    ASSERT_TRUE(gui::screenshot(display, demo.window(), shot));
    EXPECT_TRUE(gui::matches_reference(shot, std::string(MAIN_WINDOW_REFERENCES) + "/main_window_bottom_left.png",
                                       "main_window_bottom_left_" + std::to_string(GetParam())));
}

// Points at a window's middle and waits for the tooltip engine to show a text.
std::string tooltip_after_pointing(Demo& demo, const std::string& name)
{
    const std::string line = demo.command("icon " + name, "icon " + name + " ");
    std::istringstream in(line.substr(6 + name.size()));
    int rx = 0, ry = 0;
    double w = 0, h = 0;
    in >> rx >> ry >> w >> h;
    if (w <= 0)
        return "(no window " + name + ")";
    demo.xdo({"mousemove", std::to_string(rx + int(w) / 2), std::to_string(ry + int(h) / 2)});
    demo.xdo({"mousemove", std::to_string(rx + int(w) / 2 + 1), std::to_string(ry + int(h) / 2)});
    for (int i = 0; i < 100; ++i) {
        const std::string t = demo.command("tooltip", "tooltip ");
        if (t.rfind("tooltip 1 ", 0) == 0)
            return t.substr(10);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "(no tooltip shown)";
}

TEST_P(MainWindowGui, IconsShowTheirTooltipAfterTheDelay)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    demo.start();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(tooltip_after_pointing(demo, "win_save"), "Save");
    // Not at once: the engine waits for its delay first.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
    // A ruler icon further along, then a head icon of the menu area: their
    // message texts, not their node names.
    EXPECT_EQ(tooltip_after_pointing(demo, "win_zoomall"), "Zoom All");
    EXPECT_EQ(tooltip_after_pointing(demo, "win_t1"), "Change menu");
    gui::Image shot;
    ASSERT_TRUE(gui::screenshot(display, demo.window(), shot));
    EXPECT_TRUE(gui::matches_reference(shot, std::string(MAIN_WINDOW_REFERENCES) + "/main_window_tooltip.png",
                                       "main_window_tooltip_" + std::to_string(GetParam())));
}


TEST_P(MainWindowGui, FunctionKeysShowOnTheMenuEntryAndReachTheViewport)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    demo.start();
    // The entry shows the key as given; the settings get it upper-cased.
    EXPECT_EQ(demo.command("fkey Ctrl f1 zoomall", "bound "), "bound F1 Ctrl zoomall");
    EXPECT_EQ(demo.wait_line("accelerator ", 0), "accelerator Ctrl+f1");
    EXPECT_EQ(demo.command("fkey Ctrl f12345 zoomall", "refused"), "refused");
    // The menu bar took its label from the colour scheme's fallback lines.
    EXPECT_EQ(demo.command("menu_label", "menu_label"), "menu_label Ansicht");

    // F1 pressed over the viewport arrives as its key event.
    const std::string at = demo.command("where_viewport", "viewport ");
    std::istringstream in(at.substr(9));
    int rx = 0, ry = 0;
    in >> rx >> ry;
    // A click gives the viewport the keyboard focus first.
    ASSERT_TRUE(demo.xdo({"mousemove", std::to_string(rx + 50), std::to_string(ry + 50), "click", "1", "sleep",
                          "0.3"}));
    const std::size_t from = demo.log().size();
    ASSERT_TRUE(demo.xdo({"key", "F1"}));
    EXPECT_EQ(demo.wait_line("event key", from), "event key 26 0") << demo.log();
}

TEST_P(MainWindowGui, ARulerIconPostsItsEventToTheMainLoop)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    demo.start();
    const std::string line = demo.command("icon win_save", "icon win_save ");
    std::istringstream in(line.substr(14));
    int rx = 0, ry = 0;
    in >> rx >> ry;
    const std::size_t from = demo.log().size();
    ASSERT_TRUE(demo.xdo({"mousemove", std::to_string(rx + 10), std::to_string(ry + 10), "click", "1"}));
    EXPECT_EQ(demo.wait_line("received", from), "received save_event") << demo.log();
    // An icon without an event node posts nothing.
    ASSERT_TRUE(demo.xdo({"mousemove", std::to_string(rx - 15), std::to_string(ry + 10), "click", "1"}));
    EXPECT_EQ(demo.command("tooltip", "tooltip ").rfind("tooltip ", 0), 0u);
    EXPECT_EQ(demo.log().find("received", from), demo.log().rfind("received"));
}

INSTANTIATE_TEST_SUITE_P(Depths, MainWindowGui, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

} // namespace
