#pragma once

// Runs KEX programs that build forms on one of the test X servers.

#include <gtest/gtest.h>

#include <string>

namespace forms_test {

// Points the widget layer at the server of that depth; false (and the
// reason in *why) when there is none. Call before the first form is made:
// the layer opens its display once per process.
bool use_display(int depth, std::string* why);
// The display chosen by use_display.
const std::string& display();

struct Run {
    int status = 0;
    std::string out;
    bool has(const std::string& text) const { return out.find(text) != std::string::npos; }
};
// Runs the program text and collects what it printed and its errors.
Run run(const std::string& program);

// Starts xdotool (a shell command line with the display set) in the
// background, so it can act while a form is shown modally.
void start_in_background(const std::string& command);
void wait_background();
// Lets the toolkit handle the layer's events for a while (drawing, input).
void process_events_for(double seconds);

// Starts xdotool with `actions` on the window of that title (as on_window)
// once the layer waits for input with that window shown: its event loop idle
// (an Xt work procedure) and the window viewable. Input sent while a program
// still lays out its form before its modal wait (Show(0), drawing, Show(1))
// is handled by the waits of the layout and may end the form before the
// modal wait begins, which then waits for ever.
void start_when_shown(const std::string& title, const std::string& actions);

// While it lives, a modal wait of the layer (a form's Show(1) and what
// calls one) has a deadline: once the input program has ended, the form
// gets a while to answer, then the test program stops with a message that
// names `what`, instead of running into the case's time limit.
class Modal_wait {
public:
    explicit Modal_wait(const std::string& what);
    ~Modal_wait();
    Modal_wait(const Modal_wait&) = delete;
    Modal_wait& operator=(const Modal_wait&) = delete;
};

// xdotool acting on the window of that title once it is shown: a window
// that only exists yet takes no input, and on a loaded machine the actions
// would all be done before it is mapped.
inline std::string on_window(const std::string& title, const std::string& actions)
{
    return "xdotool search --sync --onlyvisible --name '^" + title + "$' " + actions;
}

// Cases run once per server depth; skipped where that server is missing.
class At_depth : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        std::string why;
        if (!use_display(GetParam(), &why))
            GTEST_SKIP() << why << " (scripts/test starts them)";
    }
    void TearDown() override { wait_background(); }
};

} // namespace forms_test
