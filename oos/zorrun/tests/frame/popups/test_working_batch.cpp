// The progress box without a display: its text is printed once the delay
// has passed, it stops itself at the time-out, on a clock the test moves.

#include <gtest/gtest.h>

#include "frame_popups/for_popups.h"
#include "runtime/mes_print.h"

namespace {

long g_now = 1000000;

// The boxes' clock, moved by the cases.
class Test_clock : public For_clock {
public:
    long now() override { return g_now; }
};

class Working_batch : public ::testing::Test {
protected:
    Test_clock clock;
};

TEST_F(Working_batch, DelayAndTimeOutAreSettledAtConstruction)
{
    const struct {
        int delay, timeout, expected_delay, expected_timeout;
    } cases[] = {
        {10, 0, 60, 1000},    // at least a minute without display; 0 means the default
        {0, 30, 60, 1000},    // a time-out below the delay is replaced
        {100, 200, 100, 200},
        {60, 60, 60, 60},
    };
    for (const auto& c : cases) {
        Mes_print_capture out;
        for_working_dialog box(nullptr, c.delay, c.timeout, clock);
        EXPECT_EQ(box.delay(), c.expected_delay);
        EXPECT_EQ(box.timeout(), c.expected_timeout);
        EXPECT_FALSE(box.shown());
    }
}

TEST_F(Working_batch, PrintsAfterTheDelayThenStopsAtTheTimeOut)
{
    Mes_print_capture out;
    for_working_dialog box("Searching", 10, 120, clock);
    g_now += 59;
    EXPECT_FALSE(box.step(nullptr, 1));
    EXPECT_EQ(out.text(), "") << "a minute has not passed";
    g_now += 1;
    EXPECT_FALSE(box.step(nullptr, 0));
    EXPECT_EQ(out.take(), "Searching\n");
    g_now += 59;
    EXPECT_FALSE(box.step(nullptr, 0));
    g_now += 1;
    EXPECT_TRUE(box.step(nullptr, 0));
    EXPECT_EQ(out.take(), "\nWARNING! Search stopped after timeout of 120 seconds\n");
    EXPECT_TRUE(box.step("more", 1)) << "stays stopped";
    EXPECT_EQ(out.text(), "");
    g_now -= 120;
}

TEST_F(Working_batch, TextsReplaceTheMessageEveryNthStep)
{
    Mes_print_capture out;
    for_working_dialog box(nullptr, 0, 0, clock);
    g_now += 60;
    box.step(nullptr, 0);
    EXPECT_EQ(out.take(), "Interrupt with 'STOP' \nif you want.\n");
    for (int i = 0; i < 6; ++i)
        box.step("line", 0);
    EXPECT_EQ(out.take(), "") << "every 0 never updates";
    std::string printed;
    for (int i = 0; i < 6; ++i)
        box.step("line", 3);
    printed = out.take();
    // The counter is the process's: two of six consecutive steps hit a multiple of three.
    EXPECT_EQ(printed, "line\nline\n");
    g_now -= 60;
}

} // namespace
