#pragma once

// What the module's tests by clicks share: a depth of the test X servers as
// the parameter, the scratch directory cleared, the engine of the case
// stopped at its end, clicks and keys through xdotool and the 2D viewport's
// picture.

#include "gui_harness.h"

#include "engine_process.h"

#include <gtest/gtest.h>

#include <chrono>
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
