#pragma once

// The dialog tests' X server: DISPLAY set to the test server of a depth and
// the program named as the dialog tests, before the main window opens.

#include "gui_harness.h"

#include "runtime/fut.h"

#include <cstdlib>
#include <string>

// The display's name; empty when no server of the depth is reachable
// (nothing is set then, and the caller skips).
inline std::string dia_test_use_display(int depth)
{
    const std::string display = gui::display_for_depth(depth);
    if (display.empty())
        return display;
    setenv("DISPLAY", display.c_str(), 1);
    static char name[] = "dialog_tests";
    fut_main_argc = 1;
    fut_main_argv[0] = name;
    return display;
}
