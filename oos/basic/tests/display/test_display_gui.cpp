// The engine under the test X servers (depth 8 and 24) with the module's
// display side: the start-up model opens in a viewport of the module, whose
// axis cross is drawn; objects that a KEX program makes are drawn there
// through the display strategy; clicks and drags in the viewport reach the
// dialog as the module's select events.

#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::size_t count_of(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A row of at least `length` black pixels somewhere in the rectangle.
bool black_run(const gui::Image& shot, int x0, int y0, int x1, int y1, int length)
{
    for (int y = y0; y < y1 && y < shot.height; ++y) {
        int run = 0;
        for (int x = x0; x < x1 && x < shot.width; ++x) {
            const std::size_t at = (std::size_t(y) * std::size_t(shot.width) + std::size_t(x)) * 3;
            const bool black = shot.rgb[at] < 40 && shot.rgb[at + 1] < 40 && shot.rgb[at + 2] < 40;
            run = black ? run + 1 : 0;
            if (run >= length)
                return true;
        }
    }
    return false;
}

// The log line count reached, waited for.
bool wait_for_count(const std::string& log, const std::string& part, std::size_t n)
{
    for (int i = 0; i < 100; ++i) {
        if (count_of(gui::read_file(log), part) >= n)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

class EngineViewport : public ::testing::TestWithParam<int> {};

TEST_P(EngineViewport, ShowsTheModelDrawsWhatAProgramMakesAndPassesClicksAndDragsToTheDialog)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    clear_scratch();
    for (const char* program : {"mark.kex", "make.kex"})
        write_text(program, read_text(std::string(ZOR_TEST_DATA) + "/programs/" + program));
    gui::Program engine;
    ASSERT_TRUE(engine.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-log_event", "-start",
                              "make.kex"},
                             display,
                             {"HOME=" + fs::current_path().string()}, "engine.log"));
    const unsigned long window = gui::wait_window(display, gui::main_window_name("std"));
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    // The program's three beside the model, its view, the five shown
    // defaults that the module d23bs makes in every new model, the sixteen
    // shown global objects of the module d2con and the five named globals
    // of the module v2uru.
    ASSERT_EQ(gui::wait_for_line("engine.log", "made 31 objects", 0), "made 31 objects") << gui::read_file("engine.log");
    // The start-up model's one viewport is of the module's 2D type.
    EXPECT_EQ(gui::wait_for_line("engine.log", "viewport ", 0), "viewport 1 of type x_2d_viewport");
    // The mark is drawn in the viewport, once itself and once as the group's member.
    ASSERT_TRUE(wait_for_count("engine.log", "draw m1 false false in viewport 1", 2)) << gui::read_file("engine.log");
    gui::Image shot;
    const std::string reference = std::string(ZOR_TEST_DATA) + "/references/engine_viewport.png";
    ASSERT_TRUE(gui::screenshot_settled(display, window, reference, shot));
    EXPECT_TRUE(gui::matches_reference(shot, reference, "engine_viewport_" + std::to_string(GetParam())));
    // The axis cross in the lower left corner of the drawing area.
    EXPECT_TRUE(black_run(shot, 0, shot.height / 2, shot.width / 4, shot.height, 30));

    // A click, then a drag, in the viewport.
    ASSERT_TRUE(gui::click(display, window, 300, 300));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "--window", std::to_string(window), "200", "200", "mousedown",
                             "1", "sleep", "0.6", "mousemove", "--window", std::to_string(window), "260", "250",
                             "sleep", "0.2", "mousemove", "--window", std::to_string(window), "320", "330", "sleep",
                             "0.2", "mouseup", "1"},
                            display),
              0);
    EXPECT_TRUE(wait_for_count("engine.log", "select_event", 2)) << gui::read_file("engine.log");
    // Ended by the signal, not by a fault on the way (the sanitizer build
    // ends with another status).
    ::kill(engine.pid(), SIGTERM);
    const std::optional<int> status = engine.wait_exit(15);
    ASSERT_TRUE(status.has_value()) << gui::read_file("engine.log");
    EXPECT_EQ(*status, 128 + SIGTERM) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    EXPECT_EQ(log.find("is missing for the graphical strategy"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Depths, EngineViewport, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

}  // namespace
