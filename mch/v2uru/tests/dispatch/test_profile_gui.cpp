// A profile adjusted through its dimensions by clicks on the test X servers
// (depth 8 and 24): the command from its group and the viewport named
// give every offset of the profile a dimension; the first distance picked,
// its new value typed (it starts at the measured 40) and "regenerate"
// asked in the next row move the profile, and what is placed from the
// moved point follows. Ending the rows at the column's end mark runs the
// command. Cancelling leaves the profile as it was, and a second run gives
// it the same dimensions.

#include "click_fixture.h"
#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The main window lies at the origin of the screen: its places are the
// screen's.
class V2uru_profile_gui : public V2uru_click_gui {
protected:
    // A press with the pointer held still: the button goes up once the
    // engine has taken the press (a click that ends at once is now and then
    // not taken).
    void press(const std::string& display, int x, int y)
    {
        xdotool(display, {"mousemove", std::to_string(x), std::to_string(y), "mousedown", "1"});
        xdotool(display, {"mouseup", "1"});
    }
    void type_value(const std::string& display, const char* text)
    {
        xdotool(display, {"mousemove", "100", "63"});
        inputs(display, {{"key", "ctrl+a", "BackSpace"}, {"type", "--delay", "30", text}, {"key", "Return"}});
    }
    // The drawing area, once the engine is done drawing it, looks like the
    // reference (looked at again for about 3 seconds).
    ::testing::AssertionResult shows(const std::string& display, unsigned long window, const std::string& name)
    {
        if (HasFatalFailure())
            return ::testing::AssertionFailure() << "a step before " << name << " failed";
        if (::testing::AssertionResult quiet = engine_.wait_quiet("the picture " + name); !quiet)
            return quiet;
        const std::string reference = std::string(ZOR_TEST_DATA) + "/references/" + name + ".png";
        gui::Image area;
        for (int attempt = 0; attempt < 12; ++attempt) {
            if (attempt > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
            gui::Image shot;
            if (!gui::screenshot(display, window, shot))
                return ::testing::AssertionFailure() << "no screenshot";
            area = gui::crop(shot, 12, 114, 496, 464);
            gui::Image expected;
            if (gui::read_png(reference, expected) && gui::similar(area, expected, area.width / 8, area.height / 8))
                break;
        }
        return gui::matches_reference(area, reference, name + "_" + std::to_string(GetParam()), area.width / 8,
                                      area.height / 8);
    }
    void start(const std::string& display, unsigned long* window)
    {
        write_text("program.kex", read_text(std::string(ZOR_TEST_DATA) + "/programs/profile.kex") + "`ready` nl\n");
        ASSERT_TRUE(engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-start",
                                   "program.kex"},
                                  display, {"HOME=" + fs::current_path().string()}, "engine.log"));
        ASSERT_EQ(gui::wait_for_line("engine.log", "ready", 0), "ready") << gui::read_file("engine.log");
        *window = gui::wait_window(display, gui::main_window_name("std"));
        ASSERT_NE(*window, 0u) << gui::read_file("engine.log");
        ASSERT_TRUE(settled("its main window drawn"));
    }
    // The group ag_measure, its fifteenth command adjust_profile, the
    // viewport named by a click into it.
    void name_viewport(const std::string& display)
    {
        press(display, 586, 355);
        press(display, 645, 530);
        press(display, 350, 250);
    }
    // "keep" left off; the first row: "regenerate" off, the dimension 40
    // picked (the row's alternative opens its length branch by itself, it
    // starts at 40) and the value typed.
    void first_row(const std::string& display, const char* value)
    {
        press(display, 83, 130);
        press(display, 92, 130);
        press(display, 170, 488);
        type_value(display, value);
    }
};

TEST_P(V2uru_profile_gui, TheOffsetsBecomeDimensionsAndANewValueMovesTheProfile)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(start(display, &window));
    ASSERT_TRUE(shows(display, window, "profile_before"));
    name_viewport(display);
    // a from the origin 10 and 10, b from a 40 and 0, c from b 0 and 30.
    EXPECT_TRUE(shows(display, window, "profile_dimensions"));
    first_row(display, "55");
    // The second row asks for "regenerate": the first row is applied.
    press(display, 40, 81);
    press(display, 92, 130);
    EXPECT_TRUE(shows(display, window, "profile_moved"));
    const std::string log = gui::read_file("engine.log");
    EXPECT_EQ(log.find("some measures could not been created"), std::string::npos) << log;
}

TEST_P(V2uru_profile_gui, EndingTheRowsAtTheirEndMarkAppliesTheValuesAndTakesTheDimensionsAway)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(start(display, &window));
    name_viewport(display);
    first_row(display, "55");
    // The length alternative was shown expanded in the first row; the rows'
    // end mark below the collapsed alternative ends them and the command
    // runs: the profile moves, and the dimensions go as "keep" is off.
    press(display, 708, 299);
    EXPECT_TRUE(shows(display, window, "profile_adjusted"));
}

TEST_P(V2uru_profile_gui, CancellingLeavesTheProfileAsItWasAndARunAgainDimensionsItTheSame)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(start(display, &window));
    name_viewport(display);
    first_row(display, "55");
    // Cancel in the dialog of the next row: the dimensions go, nothing moved.
    press(display, 236, 130);
    EXPECT_TRUE(shows(display, window, "profile_before"));
    // Run again: the same dimensions, none of what the first run made for
    // itself.
    press(display, 645, 530);
    press(display, 350, 250);
    EXPECT_TRUE(shows(display, window, "profile_dimensions"));
}

INSTANTIATE_TEST_SUITE_P(Depths, V2uru_profile_gui, ::testing::Values(24, 8));

}  // namespace
