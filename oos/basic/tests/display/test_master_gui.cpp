// The master of a definition under the test X servers (depth 8 and 24): a
// master command opens the master's window in the upper right of the work
// area, and a define closes it again after keeping its picture, which the
// saved definition carries.

#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// The window the program listed for the model ("window NAME x y w h").
Box window_of(const std::string& log, const std::string& model)
{
    Box box;
    const std::string prefix = "window " + model + " ";
    const std::size_t at = log.find(prefix);
    if (at != std::string::npos)
        std::sscanf(log.c_str() + at + prefix.size(), "%d %d %d %d", &box.x, &box.y, &box.w, &box.h);
    return box;
}

class MasterGui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { clear_scratch(); }

    // The engine runs the program; once it printed "done", the main window
    // (named after the active model) is taken, and the engine ended.
    // With `user`, the user acts once the program is done; the window is
    // then the one named `title`.
    void run(const std::string& program, const std::string& title, gui::Image& shot, std::string& log,
             const std::function<void(const std::string& display, const std::string& log)>& user = {})
    {
        const std::string display = gui::display_for_depth(GetParam());
        write_text(program, read_text(std::string(ZOR_TEST_DATA) + "/programs/" + program));
        gui::Program engine;
        ASSERT_TRUE(engine.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-protocol",
                                  "journal.kex", "-start", program},
                                 display, {"HOME=" + fs::current_path().string()}, "engine.log"));
        ASSERT_EQ(gui::wait_for_line("engine.log", "done", 0), "done") << gui::read_file("engine.log");
        if (user)
            user(display, gui::read_file("engine.log"));
        const unsigned long window = gui::wait_window(display, title);
        ASSERT_NE(window, 0u) << gui::read_file("engine.log");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_TRUE(gui::screenshot(display, window, shot));
        log = gui::read_file("engine.log");
        ::kill(engine.pid(), SIGTERM);
        const std::optional<int> status = engine.wait_exit(15);
        ASSERT_TRUE(status.has_value()) << log;
        EXPECT_EQ(*status, 128 + SIGTERM) << log;
    }
};

} // namespace

TEST_P(MasterGui, AMastersWindowOpensBesideTheModelAndADefineClosesItKeepingItsPicture)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const std::string depth = std::to_string(GetParam());
    gui::Image shot;
    std::string log;
    run("master_window.kex", "Zor    Model : double  ", shot, log);
    if (HasFatalFailure())
        return;
    EXPECT_NE(log.find("master true double\n"), std::string::npos) << log;
    // Across from the middle to 95 % of the work area (the start-up model's
    // window fills it), from 5 % to half its height down; a few pixels of
    // frame either way.
    const Box area = window_of(log, "std"), master = window_of(log, "double");
    ASSERT_GT(area.w, 0) << log;
    EXPECT_NEAR(master.x, area.x + 0.50 * area.w, 4) << log;
    EXPECT_NEAR(master.x + master.w, area.x + 0.95 * area.w, 4) << log;
    EXPECT_NEAR(master.y, area.y + 0.05 * area.h, 4) << log;
    EXPECT_NEAR(master.y + master.h, area.y + 0.50 * area.h, 4) << log;
    EXPECT_TRUE(gui::matches_reference(shot, std::string(ZOR_TEST_DATA) + "/references/master_window.png",
                                       "master_window_" + depth));

    run("master_defined.kex", "Zor    Model : std  ", shot, log);
    if (HasFatalFailure())
        return;
    EXPECT_NE(log.find("defined true std\n"), std::string::npos) << log;
    EXPECT_NE(log.find("saved true\n"), std::string::npos) << log;
    EXPECT_TRUE(gui::matches_reference(shot, std::string(ZOR_TEST_DATA) + "/references/master_defined.png",
                                       "master_defined_" + depth));
    // The file carries the master's picture: the same definition saved
    // after its window was closed, with no picture to keep, differs from it
    // in its preview alone.
    ASSERT_TRUE(fs::exists("double.uda")) << log;
    const auto with_picture = fs::file_size("double.uda");
    fs::rename("double.uda", "shown.uda");
    run("master_closed_first.kex", "Zor    Model : std  ", shot, log);
    if (HasFatalFailure())
        return;
    EXPECT_NE(log.find("closed true\n"), std::string::npos) << log;
    ASSERT_TRUE(fs::exists("double.uda")) << log;
    EXPECT_NE(with_picture, fs::file_size("double.uda")) << log;
}

TEST_P(MasterGui, ClosingTheMastersLastWindowDefinesItWithoutAQuestion)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    gui::Image shot;
    std::string log;
    // A double click on the menu button of the master's window closes it.
    run("master_window.kex", "Zor    Model : std  ", shot, log, [](const std::string& on, const std::string& listed) {
        const Box master = window_of(listed, "double");
        const unsigned long main = gui::wait_window(on, "Zor    Model : double  ");
        ASSERT_NE(main, 0u);
        ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "--window", std::to_string(main),
                                 std::to_string(master.x + 16), std::to_string(master.y + 16), "click", "--repeat",
                                 "2", "--delay", "100", "1"},
                                on),
                  0);
    });
    if (HasFatalFailure())
        return;
    // The action is defined (the journal has its define) and the window is
    // gone as after a define by a program.
    const std::string journal = read_text("journal.kex");
    EXPECT_NE(journal.find(" = uda_define ("), std::string::npos) << journal << log;
    EXPECT_TRUE(gui::matches_reference(shot, std::string(ZOR_TEST_DATA) + "/references/master_defined.png",
                                       "master_closed_" + std::to_string(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Depths, MasterGui, ::testing::Values(8, 24));
