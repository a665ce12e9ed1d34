#pragma once

// Waiting for a managed viewport of the test server to become drawable,
// dispatching the frame's X events meanwhile; gives up after 10 seconds
// (the caller checks is_init_graphic_ok()).

#include "frame/win_startup.h"
#include "frame/zor_viewport_window.h"

#include <X11/Intrinsic.h>

#include <chrono>

inline void dia_test_wait_drawable(Zor_viewport_window* viewport)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!viewport->is_init_graphic_ok() && std::chrono::steady_clock::now() < deadline) {
        if ((XtAppPending(glob_app_context) & XtIMXEvent) == 0) {
            XSync(glob_display, False);
            continue;
        }
        XEvent event;
        XtAppNextEvent(glob_app_context, &event);
        XtDispatchEvent(&event);
    }
}
