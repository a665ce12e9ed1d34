#pragma once

// What the module's tests by clicks share: a depth of the test X servers as
// the parameter, the scratch directory cleared, the engine of the case
// stopped at its end, clicks and keys through xdotool and the 2D viewport's
// picture. Each input waits for the engine to be done with the one before
// (it kept still while its X server kept up), within a deadline; after a
// wait that failed the later inputs are left out, and the case fails with
// what it waited for.

#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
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
    // its session journalled into session.kex; its main window once the
    // engine is done drawing it, or 0 when it did not come up (see
    // engine.log).
    unsigned long start_engine(const std::string& display, const char* program)
    {
        write_text("program.kex", program);
        if (!engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x766", "-protocol",
                            "session.kex", "-start", "program.kex"},
                           display, {"HOME=" + std::filesystem::current_path().string()}, "engine.log"))
            return 0;
        if (gui::wait_for_line("engine.log", "done", 0) != "done")
            return 0;
        const unsigned long window = gui::wait_window(display, gui::main_window_name("std"));
        if (window != 0 && !settled("its main window drawn"))
            return 0;
        return window;
    }
    // The journal played again in a new engine as the program starts, its
    // log in `log`: whether it came to its end ("replayed").
    bool play_again(const std::string& display, const std::string& journal, const std::string& log)
    {
        write_text("again.kex", journal + "`replayed` nl\n");
        return engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x766", "-start",
                              "again.kex"},
                             display, {"HOME=" + std::filesystem::current_path().string()}, log) &&
               gui::wait_for_line(log, "replayed", 0) == "replayed";
    }
    // Whether the engine is done with what it was given (an assertion fails
    // with `what` when it is not within the deadline); false at once after
    // a fatal failure.
    bool settled(const std::string& what)
    {
        if (HasFatalFailure())
            return false;
        const ::testing::AssertionResult quiet = engine_.wait_quiet(what);
        EXPECT_TRUE(quiet);
        return static_cast<bool>(quiet);
    }
    // An xdotool command (on the screen or the window with the focus), the
    // engine done with it.
    void xdotool(const std::string& display, const std::vector<std::string>& argv) { inputs(display, {argv}); }
    // xdotool commands one after the other (keys typed into a field, say:
    // the server keeps their order), the engine done with them all.
    void inputs(const std::string& display, const std::vector<std::vector<std::string>>& commands)
    {
        if (HasFatalFailure())
            return;
        std::string what;
        for (std::vector<std::string> argv : commands) {
            what += what.empty() ? "xdotool" : "; xdotool";
            for (const std::string& word : argv)
                what += " " + word;
            argv.insert(argv.begin(), "xdotool");
            ASSERT_EQ(gui::run_tool(argv, display), 0) << what;
        }
        ASSERT_TRUE(engine_.wait_quiet(what));
    }
    // The pointer moved to a place of the window, the engine done with it.
    void move(const std::string& display, unsigned long window, int x, int y)
    {
        if (HasFatalFailure())
            return;
        const std::string at = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        ASSERT_TRUE(gui::move_pointer(display, window, x, y)) << "the pointer's move to " << at;
        ASSERT_TRUE(engine_.wait_quiet("the pointer's move to " + at));
    }
    // A click at a place of the window, the pointer arriving from beside it
    // so that the cursor routines see it move there; the button goes up
    // once the engine has taken the press (a click that ends at once is now
    // and then not taken), the next step comes once it is done with the
    // release.
    void click(const std::string& display, unsigned long window, int x, int y)
    {
        if (HasFatalFailure())
            return;
        const std::string at = " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        const std::string id = std::to_string(window);
        ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "--window", id, std::to_string(x - 3), std::to_string(y - 3),
                                 "mousemove", "--window", id, std::to_string(x), std::to_string(y), "mousedown", "1"},
                                display),
                  0)
            << "the press" << at;
        ASSERT_TRUE(engine_.wait_quiet("the press" + at));
        ASSERT_EQ(gui::run_tool({"xdotool", "mouseup", "1"}, display), 0) << "the release" << at;
        ASSERT_TRUE(engine_.wait_quiet("the release" + at));
    }
    // The viewport of the engine's main window (800 x 766), once the engine
    // is done drawing it; empty after a failed wait.
    gui::Image viewport(const std::string& display, unsigned long window)
    {
        gui::Image shot;
        if (!settled("the viewport drawn"))
            return shot;
        EXPECT_TRUE(gui::screenshot(display, window, shot));
        return gui::crop(shot, 12, 114, 532, 640);
    }
    gui::Program engine_;
};
