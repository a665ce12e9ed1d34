// The harness's wait for a program to be done with its input: it comes
// once the program kept still, never while it works, and fails, naming
// what it waited for, when the program keeps working or ends.

#include "gui_harness.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

TEST(ProgramQuiet, ComesWhenTheProgramKeepsStillAndFailsWhenItWorksOnOrEnds)
{
    // Busy for 0.6 s (a loop of the shell's own, no child), then asleep.
    const std::string spin_then_sleep =
        "end=$((${EPOCHREALTIME/./} + 600000)); while ((${EPOCHREALTIME/./} < end)); do :; done; exec sleep 30";
    struct Case {
        const char* name;
        std::vector<std::string> argv;
        bool quiet;
        double at_least, at_most;
        const char* message;
    };
    const Case cases[] = {
        {"asleep", {"sleep", "30"}, true, 0.2, 3, ""},
        {"busy, then asleep", {"bash", "-c", spin_then_sleep}, true, 0.7, 4, ""},
        {"busy for ever", {"bash", "-c", "while :; do :; done"}, false, 1, 4, "still busy with the test's input after 1 s"},
        {"ended", {"true"}, false, 0, 3, "ended before it was done with the test's input"},
    };
    for (const Case& c : cases) {
        gui::Program program;
        ASSERT_TRUE(program.start(c.argv, ""));
        const auto start = std::chrono::steady_clock::now();
        const ::testing::AssertionResult quiet = program.wait_quiet("the test's input", 0.2, 1);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(bool(quiet), c.quiet) << c.name << ": " << quiet.message();
        EXPECT_NE(std::string(quiet.message()).find(c.message), std::string::npos) << c.name << ": " << quiet.message();
        EXPECT_GE(seconds, c.at_least) << c.name;
        EXPECT_LE(seconds, c.at_most) << c.name;
    }
}

} // namespace
