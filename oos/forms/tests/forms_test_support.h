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
