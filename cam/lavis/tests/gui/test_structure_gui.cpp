// The structure view in the running engine under the test X servers (depth
// 8 and 24): a start program makes a layer and user objects on a new model,
// attaches and detaches them (the refusals print their messages), opens a
// structure window, picks in it and highlights one user object; the
// window's picture is compared with its reference. Then the window's popup,
// pressed on a user object, starts "edit_layer": its form renames the
// picked object, and the window shows the new name. A paste of the
// clipboard picked in the structure window goes into the layer picked. A
// user object deleted by a program leaves the window, and so does a layer
// whose action a program removes. Last, a user's way
// there by clicks alone: a new model's structure window, empty, and then
// with the user object and the layer made by their buttons.

#include "gui_harness.h"

#include "engine_process.h"

#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

// A user object deleted by a program leaves the structure window with the
// user object inside it: neither is picked there any more nor drawn, and
// the window shows U3 and the layer LA alone.
TEST_P(StructureGui, AUserObjectDeletedByAProgramLeavesTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(start("delete.kex"));
    const std::string log = gui::read_file("engine.log");
    // The same four places: U1 and U2 are picked before, no more after.
    for (const char* line : {"before U3 U2 LA U1\n", "after U3 U3 LA LA\n", "deleted true true false\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    expect_picture("structure_deleted");
    EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
    engine_.terminate();
}

// The layer's action removed by a program takes the layer out of the
// window: it is neither picked there nor drawn, and U1 moves up into its
// place.
TEST_P(StructureGui, ALayerWhoseActionIsRemovedLeavesTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(start("remove.kex"));
    const std::string log = gui::read_file("engine.log");
    for (const char* line : {"before U3 U2 LA U1\n", "after U3 U2 U1 U1\n", "deleted true false\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    expect_picture("structure_removed");
    EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
    engine_.terminate();
}

// The way a user comes to a structure window: the engine on a model that
// is no file yet, the icon "new", Return for the proposed name and the
// window scheme "d2_and_struct". A new model holds no layer and no user
// object, so the structure window beside the 2D viewport stays empty; a user
// object and then a layer made through their commands' buttons each appear
// in it at once (the later one above).
class StructureByClicks : public StructureGui {
protected:
    // Window-relative places in the 800x600 main window.
    static constexpr int new_icon[2] = {15, 30};
    static constexpr int menu_button[2] = {586, 94};
    static constexpr int udo_create[2] = {646, 123};
    static constexpr int ag_group[2] = {586, 501};
    static constexpr int layer_create[2] = {646, 152};
    // The command's forms stand at the top left; a point inside them and
    // their buttons, relative to the form.
    static constexpr int form_point[2] = {80, 130};
    static constexpr int form_ok[2] = {65, 74};
    static constexpr int form_cancel[2] = {190, 74};

    void click_at(const int (&at)[2])
    {
        ASSERT_TRUE(gui::click(display_, window_, at[0], at[1]));
    }

    // The next form of the command, answered with one of its buttons.
    void answer_form(const int (&button)[2])
    {
        const unsigned long form = gui::wait_popup_at(display_, form_point[0], form_point[1], answered_, 20);
        ASSERT_NE(form, 0u) << "no form\n" << gui::read_file("engine.log");
        answered_.push_back(form);
        ASSERT_TRUE(gui::click(display_, form, button[0], button[1]));
    }

    void type_name(const char* name)
    {
        ASSERT_EQ(gui::run_tool({"xdotool", "type", "--window", std::to_string(window_), name}, display_), 0);
        ASSERT_TRUE(gui::send_keys(display_, window_, "Return"));
    }

    std::vector<unsigned long> answered_;
};

TEST_P(StructureByClicks, ANewModelsStructureWindowShowsWhatTheUserMakes)
{
    ASSERT_TRUE(engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "new.mod"},
                              display_, {"HOME=" + fs::current_path().string()}, "engine.log"));
    window_ = gui::wait_window(display_, gui::main_window_name("new"), 30);
    ASSERT_NE(window_, 0u) << gui::read_file("engine.log");
    // The modules' banner ends the start-up; a click before the icons take
    // input is lost, so the icon is clicked again until the scheme is asked.
    ASSERT_EQ(gui::wait_for_line("engine.log", "Zor  basic", 0, 30).rfind("Zor  basic", 0), 0u)
        << gui::read_file("engine.log");
    unsigned long scheme = 0;
    for (int tries = 0; tries < 5 && scheme == 0; ++tries) {
        ASSERT_NO_FATAL_FAILURE(click_at(new_icon));
        ASSERT_TRUE(gui::send_keys(display_, window_, "Return"));
        scheme = gui::wait_popup_at(display_, 70, 98, {}, 4);
    }
    ASSERT_NE(scheme, 0u) << "no window scheme asked\n" << gui::read_file("engine.log");
    // The scheme's second entry.
    ASSERT_TRUE(gui::click(display_, scheme, 60, 42));
    ASSERT_NE(gui::wait_window(display_, gui::main_window_name("new_model_1"), 20), 0u)
        << gui::read_file("engine.log");
    expect_picture("new_model_empty");

    // A user object: the menu "d2_2", "udo_create", OK on its form, the name.
    ASSERT_NO_FATAL_FAILURE(click_at(menu_button));
    ASSERT_NO_FATAL_FAILURE(click_at(udo_create));
    ASSERT_NO_FATAL_FAILURE(answer_form(form_ok));
    ASSERT_NO_FATAL_FAILURE(type_name("U1"));
    // The command asks again: cancelled.
    ASSERT_NO_FATAL_FAILURE(answer_form(form_cancel));
    expect_picture("new_model_udo");

    // A layer: back to "d2_1", "ag_group", "layer_create", its two forms.
    ASSERT_NO_FATAL_FAILURE(click_at(menu_button));
    ASSERT_NO_FATAL_FAILURE(click_at(ag_group));
    ASSERT_NO_FATAL_FAILURE(click_at(layer_create));
    ASSERT_NO_FATAL_FAILURE(answer_form(form_ok));
    ASSERT_NO_FATAL_FAILURE(type_name("LA"));
    ASSERT_NO_FATAL_FAILURE(answer_form(form_ok));
    ASSERT_NO_FATAL_FAILURE(answer_form(form_cancel));
    expect_picture("new_model_layer");
    EXPECT_EQ(gui::read_file("engine.log").find("ERROR"), std::string::npos) << gui::read_file("engine.log");
    engine_.terminate();
}

INSTANTIATE_TEST_SUITE_P(Depths, StructureByClicks, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Depth" + std::to_string(info.param);
                         });

INSTANTIATE_TEST_SUITE_P(Depths, StructureGui, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Depth" + std::to_string(info.param);
                         });

}  // namespace
