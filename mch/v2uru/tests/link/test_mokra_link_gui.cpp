// The linked mode against the stand-in partner on the test X servers (depth
// 8 and 24): the engine started with "-mokra_slave" finds the partner,
// tells it of the first save ("*TRANSAVE*") and of the end ("*TRANEXIT*")
// and goes on after the partner's answer; a partner that goes away while
// an answer is awaited leaves the program running with a message; without
// a partner the linked start ends at once. (A partner that never answers:
// test_mokra_timeout_gui.cpp.)

#include "gui_harness.h"

#include "engine_process.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <string>

#include "zor_test_paths.h"

namespace fs = std::filesystem;

namespace {

const char* const save_program = "r = model_save_as(model(), true, \"m\", \"linked\")\n"
                                 "`after save` nl\n";

struct Partner_case {
    const char* mode;
    const char* answered;  // the stand-in's log line after the save notice
    const char* taken;     // what the engine took for the answer (its debug line)
    bool exit_notice;      // the end tells the partner too
};

// "foreign": a window that does not own the partner's selection says done
// first; only the partner's own error counts.
const Partner_case cases[] = {
    {"done", "answered *TRANDONE*", "answer_received TRANDONE", true},
    {"error", "answered *TRANERROR*", "answer_received TRANERROR", true},
    {"foreign", "answered *TRANERROR*", "answer_received TRANERROR", true},
    {"vanish", "vanished", "answer_received TRANERROR", false},
};

// The program ended as its user ends it: the main window closed, then the
// quit dialog's Exit button (the right one of the three at its bottom).
bool quit_through_the_dialog(const std::string& display, unsigned long main_window, gui::Program& program)
{
    gui::close_window(display, main_window);
    const unsigned long dialog = gui::wait_window(display, " ");
    if (dialog == 0)
        return false;
    Display* d = gui::open_display(display);
    if (d == nullptr)
        return false;
    XWindowAttributes a{};
    for (int tries = 0; tries < 20 && (XGetWindowAttributes(d, dialog, &a) == 0 || a.map_state != IsViewable);
         ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    XCloseDisplay(d);
    // A click while the dialog is still laid out is lost: clicked again.
    for (int again = 0; again < 3; ++again) {
        gui::click(display, dialog, a.width * 84 / 100, a.height - 23);
        if (program.ended_within(5.0))
            return true;
    }
    return false;
}

class V2uru_mokra_link_gui : public ::testing::TestWithParam<std::tuple<int, Partner_case>> {
protected:
    void SetUp() override { clear_scratch(); }
    gui::Program partner_;
    gui::Program engine_;
};

TEST_P(V2uru_mokra_link_gui, TheSaveAndTheEndAreToldToThePartner)
{
    const auto [depth, c] = GetParam();
    ZOR_GUI_REQUIRE_DISPLAY(display, depth);
    write_text("save.kex", save_program);
    ASSERT_TRUE(partner_.start({MOKRA_STANDIN_PATH, display, "partner.log", c.mode}, display));
    ASSERT_EQ(gui::wait_for_line("partner.log", "ready", 0), "ready");
    ASSERT_TRUE(engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-bug_futils", "-mokra_slave", "-start",
                               "save.kex"},
                              display, {"HOME=" + fs::current_path().string()}, "engine.log"));
    EXPECT_EQ(gui::wait_for_line("engine.log", "after save", 0, 30), "after save") << gui::read_file("engine.log");
    EXPECT_EQ(gui::wait_for_line("partner.log", "frame", 0), "frame 1 *TRANSAVE*");
    EXPECT_EQ(gui::wait_for_line("partner.log", c.answered, 0), c.answered) << gui::read_file("partner.log");
    EXPECT_EQ(gui::wait_for_line("engine.log", "answer_received", 0), c.taken);
    // The program still answers its user: the main window is there and
    // the process runs on.
    const unsigned long window = gui::wait_window(display, gui::main_window_name(".*"));
    ASSERT_NE(window, 0u);
    EXPECT_FALSE(engine_.ended_within(1.0)) << gui::read_file("engine.log");

    EXPECT_TRUE(quit_through_the_dialog(display, window, engine_)) << gui::read_file("engine.log");
    const std::string log = gui::read_file("partner.log");
    // A partner that went away is told nothing more, not even of a crash.
    EXPECT_EQ(log.find("frame 1 *TRANEXIT*") != std::string::npos, c.exit_notice) << log;
    EXPECT_EQ(log.find("frame 1 *TRANERROR*"), std::string::npos) << log;
    if (std::string(c.mode) == "vanish") {
        EXPECT_NE(gui::read_file("engine.log").find("The Mokra process has gone away: the link is closed"),
                  std::string::npos)
            << gui::read_file("engine.log");
    }
    partner_.terminate();
}

INSTANTIATE_TEST_SUITE_P(Partners, V2uru_mokra_link_gui,
                         ::testing::Combine(::testing::Values(24, 8), ::testing::ValuesIn(cases)),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param).mode) + "_" +
                                    std::to_string(std::get<0>(info.param));
                         });

// Without a partner a linked start says so and ends with status -1.
TEST(V2uru_mokra_link_gui_start, WithoutAPartnerTheLinkedStartEnds)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, 24);
    clear_scratch();
    gui::Program engine;
    ASSERT_TRUE(engine.start({ENGINE_PATH, "-config_dir", scratch_site(), "-mokra_slave"}, display,
                             {"HOME=" + fs::current_path().string()}, "engine.log"));
    EXPECT_EQ(engine.wait_exit(30), 255) << gui::read_file("engine.log");
    EXPECT_NE(gui::read_file("engine.log").find("No connection to the Mokra process. Start option 'mkm_slave' not allowed"),
              std::string::npos)
        << gui::read_file("engine.log");
}

}  // namespace
