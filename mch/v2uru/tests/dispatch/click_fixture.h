#pragma once

// What the module's tests by clicks share: a depth of the test X servers as
// the parameter, the scratch directory cleared, the engine of the case
// stopped at its end, clicks and keys through xdotool and the 2D viewport's
// picture.

#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

class V2uru_click_gui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { clear_scratch(); }
    void TearDown() override
    {
        if (engine_.pid() > 0)
            engine_.terminate();
    }
    // The engine started on the program (which prints "done" at its end),
    // its session journalled into session.kex; its main window, or 0 when
    // it did not come up (see engine.log).
    unsigned long start_engine(const std::string& display, const char* program)
    {
        write_text("program.kex", program);
        if (!engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x766", "-protocol",
                            "session.kex", "-start", "program.kex"},
                           display, {"HOME=" + std::filesystem::current_path().string()}, "engine.log"))
            return 0;
        if (gui::wait_for_line("engine.log", "done", 0) != "done")
            return 0;
        return gui::wait_window(display, gui::main_window_name("std"));
    }
    void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void xdotool(const std::string& display, std::vector<std::string> argv)
    {
        argv.insert(argv.begin(), "xdotool");
        ASSERT_EQ(gui::run_tool(argv, display), 0);
    }
    void click(const std::string& display, unsigned long window, int x, int y)
    {
        gui::move_pointer(display, window, x - 3, y - 3);
        pause(150);
        ASSERT_TRUE(gui::click(display, window, x, y));
        pause(800);
    }
    // The viewport of the engine's main window (800 x 766).
    gui::Image viewport(const std::string& display, unsigned long window)
    {
        gui::Image shot;
        pause(1500);
        EXPECT_TRUE(gui::screenshot(display, window, shot));
        return gui::crop(shot, 12, 114, 532, 640);
    }
    gui::Program engine_;
};
