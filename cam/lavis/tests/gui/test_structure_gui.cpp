// The structure view in the running engine under the test X servers (depth
// 8 and 24): a start program makes a layer and user objects on a new model,
// attaches and detaches them (the refusals print their messages), opens a
// structure window, picks in it and highlights one user object; the
// window's picture is compared with its reference. Then the window's popup,
// pressed on a user object, starts "edit_layer": its form renames the
// picked object, and the window shows the new name. A paste of the
// clipboard picked in the structure window goes into the layer picked.

#include "gui_harness.h"

#include "engine_process.h"

#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class StructureGui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        display_ = gui::display_for_depth(GetParam());
        if (display_.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam();
        clear_scratch();
    }

    std::string reference(const std::string& name) const
    {
        return std::string(ZOR_TEST_DATA) + "/references/" + name + "_depth" + std::to_string(GetParam()) + ".png";
    }

    // The engine on a new model with the set-up program; its main window
    // once the program said "ready".
    void start(const char* program = "structure.kex")
    {
        ASSERT_TRUE(engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-start",
                                   std::string(ZOR_TEST_DATA) + "/data/" + program},
                                  display_, {"HOME=" + fs::current_path().string()}, "engine.log"));
        window_ = gui::wait_window(display_, gui::main_window_name("std"), 30);
        ASSERT_NE(window_, 0u) << gui::read_file("engine.log");
        const std::string ready = gui::wait_for_line("engine.log", "ready", 0, 30);
        ASSERT_EQ(ready.rfind("ready", 0), 0u) << gui::read_file("engine.log");
    }

    void expect_picture(const std::string& name)
    {
        gui::Image shot;
        ASSERT_TRUE(gui::screenshot_settled(display_, window_, reference(name), shot, 10));
        EXPECT_TRUE(gui::matches_reference(shot, reference(name), "lavis_" + name + "_" + std::to_string(GetParam()),
                                           16, 16))
            << gui::read_file("engine.log");
    }

    std::string display_;
    gui::Program engine_;
    unsigned long window_ = 0;
};

TEST_P(StructureGui, TheWindowShowsTheTreeWithItsPicksAndHighlight)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const std::string log = gui::read_file("engine.log");
    // The answers of the commands, the refusals with their messages.
    for (const char* line : {"attach U2 to U1 true\n", "attach U1 to U2 A layer can not be moved to one of its sublayers\nfalse\n",
                             "attach U3 to U2 true\n", "detach U3 true\n", "unnamed No name was specified\nfalse\n",
                             // The nearest box of each place: U3 and LA at the left, U2 at the right.
                             "pick U3 U2 LA U2\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    // Three roots (U3 highlighted, U1 with its child U2, LA) in the window.
    expect_picture("structure_tree");
    EXPECT_FALSE(engine_.wait_exit(0.1).has_value()) << gui::read_file("engine.log");
    engine_.terminate();
}

TEST_P(StructureGui, ThePopupsEditLayerRenamesThePickedUserObject)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // The popup stands below the press; its first entry is "edit_layer".
    const int press_x = 160, press_y = 360;
    ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "--window", std::to_string(window_), std::to_string(press_x),
                             std::to_string(press_y), "mousedown", "3", "sleep", "1", "mousemove", "--window",
                             std::to_string(window_), std::to_string(press_x + 20), std::to_string(press_y + 2),
                             "sleep", "0.3", "mouseup", "3"},
                            display_),
              0);
    // The action took the press as its pick of the object and asks for its
    // settings in the form of the value type edit_layer.
    const unsigned long form = gui::wait_window(display_, "settings", 20);
    ASSERT_NE(form, 0u) << "no settings form\n" << gui::read_file("engine.log");
    ASSERT_TRUE(gui::click(display_, form, 235, 30));
    ASSERT_EQ(gui::run_tool({"xdotool", "type", "--window", std::to_string(form), "Renamed"}, display_), 0);
    ASSERT_TRUE(gui::click(display_, form, 90, 182));
    expect_picture("structure_renamed");
    EXPECT_EQ(gui::read_file("engine.log").find("ERROR"), std::string::npos) << gui::read_file("engine.log");
    engine_.terminate();
}

// A paste picked on the layer LA's element in the structure window goes
// into LA; one picked far from every element into the model shown. The
// model holds its origin and the copied point besides.
TEST_P(StructureGui, APasteOnALayersElementGoesIntoThatLayer)
{
    ASSERT_NO_FATAL_FAILURE(start("clipboard.kex"));
    const std::string log = gui::read_file("engine.log");
    for (const char* line : {"copied true\n", "in LA 1 in the model 2\n", "in LA 1 in the model 3\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    engine_.terminate();
}

INSTANTIATE_TEST_SUITE_P(Depths, StructureGui, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Depth" + std::to_string(info.param);
                         });

}  // namespace
