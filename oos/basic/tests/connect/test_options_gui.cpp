// The option commands on the engine's main window under the test X
// servers, bound to function keys: hiding the first ruler changes the
// window, showing it again gives back the window as it was; the second
// ruler likewise.

#include "gui_harness.h"

#include "engine_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The options are bound to function keys, pressed on the main window as a
// user presses them.
const char* const program = "define_fun_key(\"F5\", \" \", \"option_ruler\")\n"
                            "define_fun_key(\"F6\", \" \", \"option_ruler2\")\n"
                            "`keys defined` nl\n";

class OptionsOnTheMainWindow : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(OptionsOnTheMainWindow, ARulerHiddenAndShownAgainLeavesTheWindowAsItWas)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    clear_scratch();
    write_text("keys.kex", program);
    gui::Program engine;
    ASSERT_TRUE(engine.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-start",
                              "keys.kex"},
                             display, {"HOME=" + fs::current_path().string()}, "engine.log"));
    const unsigned long window = gui::wait_window(display, gui::main_window_name("std"));
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    ASSERT_EQ(gui::wait_for_line("engine.log", "keys defined", 0), "keys defined") << gui::read_file("engine.log");
    auto shot = [&]() {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        gui::Image image;
        EXPECT_TRUE(gui::screenshot(display, window, image));
        return image;
    };
    auto press = [&](const char* key) {
        EXPECT_TRUE(gui::send_keys(display, window, key));
        return shot();
    };
    // The start-up program's "Processing KEX file" leaves the status line
    // with the first command: the rulers are compared from then on.
    press("F5");
    press("F5");
    const gui::Image shown = shot();
    const gui::Image hidden = press("F5");
    const gui::Image again = press("F5");
    const gui::Image second = press("F6");
    const gui::Image second_hidden = press("F6");
    // Cells of 20 by 20 pixels: a ruler's shift of its height shows in them.
    EXPECT_FALSE(gui::similar(shown, hidden, 40, 30, 6));
    EXPECT_TRUE(gui::similar(shown, again, 40, 30, 6));
    EXPECT_FALSE(gui::similar(shown, second, 40, 30, 6));
    EXPECT_TRUE(gui::similar(shown, second_hidden, 40, 30, 6));
    for (const auto& [name, image] : {std::pair{"shown", &shown}, {"hidden", &hidden}, {"second", &second}})
        gui::write_png(*image, std::string(name) + "_" + std::to_string(GetParam()) + ".png");
    engine.terminate();
}

INSTANTIATE_TEST_SUITE_P(Depths, OptionsOnTheMainWindow, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });
