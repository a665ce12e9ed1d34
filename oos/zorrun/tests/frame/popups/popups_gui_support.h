#pragma once

// Popups on the test X servers, answered with real input: xdotool clicks
// and types at widgets found on the screen, from timers that run inside
// the popup's local loop.

#include "gui_harness.h"

#include <X11/Intrinsic.h>

#include <functional>
#include <string>

extern XtAppContext g_context;
extern Widget g_shell;  // the parent given to for_init
extern std::string g_display;

// A viewable widget of that name anywhere below the shell, popups included.
Widget find_shown(Widget w, const std::string& name);
// Starts an xdotool (or other shell) command in the background.
void run_tool(const std::string& command);
// The same, waiting for its end (the input it made is then queued).
void run_tool_and_wait(const std::string& command);
// Runs `act` from the event loop once a widget of that name is shown;
// ends the case when none appears within 10 s.
void when_shown(const std::string& widget, std::function<void(Widget)> act);
// Root coordinates of the widget's centre, as "x y".
std::string centre_of(Widget w);
void click(Widget w);
// What a window manager sends when the user closes the window.
void close_by_window_manager(Widget w);
Widget shell_of(Widget w);
void expect_like_reference(Widget w, const std::string& name, int depth);
// Handles events until done() or the time is up.
void run_events_until(const std::function<bool()>& done, double seconds = 10);

// Cases once per server depth; the shell and for_init are set up.
class Popups : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override;
    void TearDown() override;
};
