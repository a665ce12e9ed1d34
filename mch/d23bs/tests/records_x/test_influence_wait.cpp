// The wait window of a long influence search on the test X servers of
// depth 8 and 24: nothing before the delay, then the window with its text
// and Cancel, which cancels the search; ending the wait removes the timer
// and the window.

#include "parts_fixture.h"

#include "d23bs_records_x/x_influence_wait.h"

#include <Xm/Xm.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

class D23bs_influence_wait_part : public D23bs_record_parts {
protected:
    // Asks as the search does, between its candidates, for that long.
    static bool asked_for(D23bs_influence_wait& wait, std::chrono::milliseconds time)
    {
        const auto until = std::chrono::steady_clock::now() + time;
        bool cancelled = false;
        while (!cancelled && std::chrono::steady_clock::now() < until) {
            cancelled = wait.cancelled();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return cancelled;
    }
};

TEST_P(D23bs_influence_wait_part, TheWindowOpensAfterTheDelayAndItsCancelEndsTheSearch)
{
    EXPECT_EQ(d23bs_influence_wait_delay_ms, 5000u);
    D23bs_influence_wait_window wait(400);
    wait.begin();
    EXPECT_FALSE(asked_for(wait, std::chrono::milliseconds(200)));
    EXPECT_EQ(wait.window(), nullptr);
    EXPECT_FALSE(asked_for(wait, std::chrono::milliseconds(600)));
    Widget window = wait.window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(run_until([&] { return viewable(window); }));
    EXPECT_EQ(record_form_label(window, XmNdialogTitle), " Choice ");
    EXPECT_EQ(record_form_label(XtNameToWidget(window, "text"), XmNlabelString), "Selection will take some time");
    Widget cancel = XtNameToWidget(window, "Cancel");
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(record_form_label(cancel, XmNlabelString), "Cancel");
    // A click as the user makes it, served by the search's own questions.
    EXPECT_FALSE(wait.cancelled());
    Position x = 0, y = 0;
    XtTranslateCoords(cancel, 5, 5, &x, &y);
    gui::Program tool;
    tool.start({"/bin/sh", "-c",
                "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.2 click 1"},
               display_);
    EXPECT_TRUE(asked_for(wait, std::chrono::milliseconds(10000)));
    tool.wait_exit(20);
    wait.end();
    EXPECT_EQ(wait.window(), nullptr);
    EXPECT_TRUE(wait.cancelled());

    // A search that ends before the delay never shows the window, and a
    // new search starts uncancelled.
    wait.begin();
    EXPECT_FALSE(wait.cancelled());
    wait.end();
    run_until([] { return false; }, 0.6);
    EXPECT_EQ(wait.window(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Depths, D23bs_influence_wait_part, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

}  // namespace
