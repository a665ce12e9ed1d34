#pragma once

// The dialog tests' X server: DISPLAY set to the test server of a depth and
// the program named as the dialog tests, before the main window opens.

#include "gui_harness.h"

#include "frame/win_startup.h"
#include "frame/zor_viewport_window.h"
#include "runtime/fut.h"

#include <X11/Intrinsic.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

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

// A viewport on the main window's work area with its drawing area up (none
// when it does not come up within two seconds).
inline Zor_viewport_window* dia_test_open_viewport()
{
    auto* vp = new Zor_viewport_window(glob_win_gw, "viewport", true, nullptr, false, 20, false, 20, false, 200,
                                       false, 150);
    vp->manage(true);
    Display* d = vp->get_x_display();
    XtAppContext app = XtWidgetToApplicationContext(vp->get_drawing_widget());
    for (int i = 0; i < 200 && !vp->is_init_graphic_ok(); ++i) {
        XSync(d, False);
        while (XtAppPending(app) != 0)
            XtAppProcessEvent(app, XtIMAll);
        if (!vp->is_init_graphic_ok())
            usleep(10000);
    }
    if (!XtIsRealized(vp->get_drawing_widget())) {
        delete vp;
        return nullptr;
    }
    return vp;
}
