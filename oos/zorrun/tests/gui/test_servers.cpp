// The test servers themselves: a program that opens the display right after
// the server's last client went must get its connection. A server that resets
// when its last client leaves refuses connections while it starts again, and
// every graphical test that probes its display first would fail now and then.

#include "gui_harness.h"

#include <string>

namespace {

TEST(TestServers, AnswerRightAfterTheirLastClientLeft)
{
    for (const int depth : {24, 8}) {
        const std::string name = gui::display_for_depth(depth);
        if (name.empty())
            continue;
        int refused = 0;
        // Alone on the server: every close leaves it without clients, and
        // the next open comes at once.
        for (int i = 0; i < 200; ++i) {
            Display* d = XOpenDisplay(name.c_str());
            if (d == nullptr)
                ++refused;
            else
                XCloseDisplay(d);
        }
        EXPECT_EQ(refused, 0) << "connections to " << name << " (depth " << depth
                              << ") of 200 refused right after the last client left";
    }
}

} // namespace
