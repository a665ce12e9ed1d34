// A test's servers answer while it runs: a program that opens the display
// right after another client of the test closed its own gets a connection.
// A test server left without clients starts again and refuses connections
// meanwhile; the harness keeps one open for the test.

#include "gui_harness.h"

#include <string>

namespace {

TEST(TestServers, AnswerWhileTheTestRuns)
{
    for (const int depth : {24, 8}) {
        const std::string name = gui::display_for_depth(depth);
        if (name.empty())
            continue;
        int refused = 0;
        // Alone on the servers but for the harness: each open comes right
        // after the close before.
        for (int i = 0; i < 200; ++i) {
            Display* d = XOpenDisplay(name.c_str());
            if (d == nullptr)
                ++refused;
            else
                XCloseDisplay(d);
        }
        EXPECT_EQ(refused, 0) << "connections to " << name << " (depth " << depth
                              << ") of 200 refused right after the one before closed";
    }
}

} // namespace
