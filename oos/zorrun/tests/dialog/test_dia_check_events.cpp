// Whether an expose of a window is already queued, looked for among the
// first 300 queued events only, with the queue given back whole and in
// order (test X server).

#include <gtest/gtest.h>

#include "gui_harness.h"

#include "dialog/dia_events.h"

#include <X11/Xlib.h>

#include <vector>

namespace {

class Check_events : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string name = gui::display_for_depth(24);
        if (name.empty())
            GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
        display = gui::open_display(name);
        ASSERT_NE(display, nullptr);
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
        other = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
        XSync(display, False);
    }
    void TearDown() override
    {
        if (display == nullptr)
            return;
        XDestroyWindow(display, window);
        XDestroyWindow(display, other);
        XCloseDisplay(display);
    }

    // Queues `count` client messages numbered 0.. with an expose of
    // `exposed` at position `at` (none for a negative one).
    void queue(int count, int at, Window exposed)
    {
        for (int i = count - 1; i >= 0; --i) {
            XEvent e{};
            if (i == at) {
                e.type = Expose;
                e.xexpose.window = exposed;
            } else {
                e.type = ClientMessage;
                e.xclient.window = other;
                e.xclient.format = 32;
                e.xclient.data.l[0] = i;
            }
            XPutBackEvent(display, &e);
        }
    }
    // The queue as numbers (-1 for the expose), emptied.
    std::vector<long> drain()
    {
        std::vector<long> out;
        while (XPending(display) > 0) {
            XEvent e;
            XNextEvent(display, &e);
            out.push_back(e.type == Expose ? -1 : e.xclient.data.l[0]);
        }
        return out;
    }

    Display* display = nullptr;
    Window window = 0;
    Window other = 0;
};

TEST_F(Check_events, AnExposeOfTheWindowAmongTheFirst300IsSeenAndTheQueueKeepsItsOrder)
{
    struct Case {
        int count, at;
        bool of_window, seen;
    };
    const Case cases[] = {
        {5, 2, true, true},
        {5, 2, false, false}, // another window's expose
        {310, 299, true, true},
        {310, 300, true, false}, // the 301st is not looked at
        {3, -1, true, false},
    };
    for (const Case& c : cases) {
        queue(c.count, c.at, c.of_window ? window : other);
        EXPECT_EQ(bool(dev_check_events(display, window)), c.seen) << c.count << " " << c.at;
        const std::vector<long> after = drain();
        ASSERT_EQ(after.size(), static_cast<std::size_t>(c.count));
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(after[i], i == c.at ? -1 : i) << "position " << i;
    }
    EXPECT_FALSE(dev_check_events(nullptr, window));
}

} // namespace
