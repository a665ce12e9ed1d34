// The engine under a test X server, started on a model that another
// running session of the same user holds: it asks with the choice dialog
// whether to go on. An answer other than Continue leaves the model to that
// session, its lock file as it was; Continue loads it for writing beside
// that session, and the end of this one leaves the hold to it.

#include "gui_harness.h"

#include "engine_process.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The line of a lock file that names the session holding it.
std::string session_line(const std::string& lock)
{
    const auto at = lock.find("session ");
    const auto start = lock.rfind('\n', at);
    return at == std::string::npos || start == std::string::npos ? std::string("(none)")
                                                                  : lock.substr(start, lock.find('\n', at) - start);
}

int window_height(const std::string& display, unsigned long window)
{
    Display* d = gui::open_display(display);
    if (d == nullptr)
        return 0;
    Window root = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(d, window, &root, &x, &y, &width, &height, &border, &depth);
    XCloseDisplay(d);
    return static_cast<int>(height);
}

bool log_has(const std::string& part, double seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!contains(gui::read_file("engine.log"), part) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return contains(gui::read_file("engine.log"), part);
}

}  // namespace

TEST(EngineReservations, ASecondSessionOfTheUserAsksAndEitherAnswerLeavesTheHoldToTheFirst)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, 24);
    clear_scratch();
    write_text("make.kex", "s = new_object(application.o_scalar)\nname(s, \"answer\")\n");
    ASSERT_EQ(run_engine({"-batch", "-writeback", "-start", "make.kex", "first.mod"}).status, 0);
    // The first session: a batch run that holds the model until "go" appears.
    write_text("hold.kex", "`holding` nl\nwhile existf(\"go\") = false do sleep(1) end\n");
    const Engine_process holder = start_engine({"-batch", "first.mod", "-start", "hold.kex"});
    for (int i = 0; i < 2000 && !contains(read_text(holder.out_path), "holding"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string held = read_text(".first.mod.lck");
    ASSERT_TRUE(contains(held, "reserved for write access")) << held;

    gui::Program second;
    ASSERT_TRUE(second.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "first.mod"},
                             display, {"HOME=" + fs::current_path().string()}, "engine.log"));
    // The question is a form of its own over the main window.
    const unsigned long question = gui::wait_window(display, " ", 30);
    if (question == 0) {
        std::string windows;
        gui::run_tool({"xwininfo", "-root", "-tree"}, display, &windows);
        ADD_FAILURE() << "no question\n" << windows << gui::read_file("engine.log");
    }
    EXPECT_FALSE(contains(gui::read_file("engine.log"), "Going on anyway")) << gui::read_file("engine.log");
    if (question != 0)
        gui::close_window(display, question);
    // Closed is no Continue: the model is not loaded, the first keeps it.
    EXPECT_TRUE(log_has("first.mod  not loaded", 20)) << gui::read_file("engine.log");
    EXPECT_EQ(read_text(".first.mod.lck"), held);
    second.terminate(10);
    EXPECT_EQ(read_text(".first.mod.lck"), held);

    // Continue (the left button): loaded for writing beside the first, whose
    // hold the end of this session leaves as it was.
    gui::Program third;
    ASSERT_TRUE(third.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "first.mod"},
                            display, {"HOME=" + fs::current_path().string()}, "engine.log"));
    const unsigned long again = gui::wait_window(display, " ", 30);
    ASSERT_NE(again, 0u) << gui::read_file("engine.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The buttons stand in a row along the bottom, Continue first.
    ASSERT_TRUE(gui::click(display, again, 40, window_height(display, again) - 23));
    EXPECT_NE(gui::wait_window(display, gui::main_window_name("first"), 30), 0u) << gui::read_file("engine.log");
    third.terminate(10);
    const std::string after = read_text(".first.mod.lck");
    EXPECT_FALSE(contains(after, "no session")) << after;
    EXPECT_TRUE(contains(after, session_line(held))) << after;

    write_text("go", "");
    EXPECT_EQ(finish_program(holder).status, 0);
    EXPECT_TRUE(contains(read_text(".first.mod.lck"), "no session"));
}
