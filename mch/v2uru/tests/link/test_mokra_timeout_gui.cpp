// The linked mode against a stand-in partner that never answers, on the
// test X server of depth 24: the wait for the answer to "*TRANSAVE*" ends at
// its time limit with a message and the program goes on. The limit is set
// short through the environment (two minutes by default).

#include "gui_harness.h"

#include "engine_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "zor_test_paths.h"

namespace fs = std::filesystem;

namespace {

const char* const save_program = "r = model_save_as(model(), true, \"m\", \"linked\")\n"
                                 "`after save` nl\n";

// A partner that never answers: the wait ends at its time limit (here four
// seconds, from the environment) with a message naming it, not before, and
// the program goes on.
TEST(V2uru_mokra_link_gui_silent, APartnerThatNeverAnswersEndsTheWaitAtItsTimeLimit)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, 24);
    clear_scratch();
    write_text("save.kex", save_program);
    gui::Program partner;
    gui::Program engine;
    ASSERT_TRUE(partner.start({MOKRA_STANDIN_PATH, display, "partner.log", "silent"}, display));
    ASSERT_EQ(gui::wait_for_line("partner.log", "ready", 0), "ready");
    const auto begin = std::chrono::steady_clock::now();
    ASSERT_TRUE(engine.start({ENGINE_PATH, "-config_dir", scratch_site(), "-mokra_slave", "-start", "save.kex"},
                             display, {"HOME=" + fs::current_path().string(), "ZOR_MOKRA_ANSWER_SECONDS=4"},
                             "engine.log"));
    EXPECT_EQ(gui::wait_for_line("partner.log", "frame", 0), "frame 1 *TRANSAVE*");
    const auto sent = std::chrono::steady_clock::now();
    EXPECT_EQ(gui::wait_for_line("engine.log", "The Mokra process did not answer", 0, 60),
              "The Mokra process did not answer within 4 seconds")
        << gui::read_file("engine.log");
    // The engine started after `begin`; the wait began about when the
    // partner logged the notice: it did not end early.
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::seconds(4));
    EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::seconds(3));
    EXPECT_EQ(gui::wait_for_line("engine.log", "after save", 0, 10), "after save");
    EXPECT_FALSE(engine.ended_within(1.0));
    engine.terminate(20);
    partner.terminate();
}

}  // namespace
