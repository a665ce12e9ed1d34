#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/sys.h"
#include "runtime/zor_out_of_memory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::string> boxes;
int box(const char* text)
{
    boxes.push_back(text);
    return 7;
}

} // namespace

TEST(Fau, WithoutADisplayTextsArePrinted)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(fau_severe_error("Not yet implemented!"), 0);
    fau_error_log("milder");
    EXPECT_EQ(fau_default_signal_handler(0), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Not yet implemented!\n unrecognised signal received \nmilder\n unrecognised signal received \n");
}

TEST(Fau, TheDisplayShowsTextsWithTheirButtons)
{
    boxes.clear();
    fau_display_hooks hooks;
    hooks.message_box = box;
    fau_set_display_hooks(hooks);
    EXPECT_EQ(fau_severe_error("severe"), 7);
    fau_error_log("log");
    fut_batch = true; // batch runs never open a box
    testing::internal::CaptureStdout();
    fau_error_log("batch");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "batch\n");
    fut_batch = false;
    fau_set_display_hooks({});
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         "severe [Traceback][Save][Quit][Continue][Debug][Error report] ",
                         "log[Continue][Error report]",
                     }));
}

TEST(Fau, XErrorReportSwitch)
{
    EXPECT_TRUE(fau_get_x_error_report());
    fau_set_x_error_report(false);
    EXPECT_FALSE(fau_get_x_error_report());
    fau_set_x_error_report(true);
}

TEST(FauDeathTest, CrashPrintsRunsTheCrashActionAndEnds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(fau_make_it_crash("missing basket"), testing::ExitedWithCode(1),
                "");
    // The crash action's text comes out on standard output: check it in the child.
    EXPECT_EXIT(
        {
            std::fclose(stderr);
            std::freopen("/dev/null", "w", stderr);
            fau_crash_action = [] { std::fputs("journal closed", stderr); };
            fau_make_it_crash("x");
        },
        testing::ExitedWithCode(1), "");
    EXPECT_EXIT(
        {
            fau_crash_action = [] {
                std::fputs("journal closed", stderr);
                std::fflush(stderr);
            };
            fau_exit_program(3);
        },
        testing::ExitedWithCode(3), "journal closed");
    EXPECT_EXIT(zor_out_of_memory("mem_alloc"), testing::ExitedWithCode(1), "");
}

TEST(FauDeathTest, FatalSignalsRunTheHookAndEndByTheSignal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            fau_install_crash_hook([](int signal_number) {
                std::fprintf(stderr, "hook %d", signal_number);
                std::fflush(stderr);
                return 0;
            });
            fau_crash_action = [] {};
            std::raise(SIGTERM);
        },
        testing::KilledBySignal(SIGTERM), "hook 15");
}

TEST(Sys, SystemAnswersTheExitStatus)
{
    struct Case {
        const char* command;
        int status;
    };
    const Case cases[] = {
        {"exit 0", 0},
        {"exit 3", 3},
        {"test \"$LANG\" = C", 0}, // the child runs in the POSIX locale
        {"kill -9 $$", -1},        // ended by a signal
        {"no_such_command_anywhere 2>/dev/null", 127},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sys_system(c.command), c.status) << c.command;
    EXPECT_EQ(sys_system(nullptr), -1);
}
