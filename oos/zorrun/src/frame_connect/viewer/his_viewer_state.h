#pragma once

// The viewer's process-wide state, shared by its window and its menus.

#include "frame_connect/his_viewer.h"

#include <string>

struct His_viewer_state {
    zor_boolean exists = false;
    His_viewer_widgets w;
    Widget main_window = nullptr;
    Window draw_window = 0;
    GC gc = nullptr;
    Widget horizontal = nullptr;
    Widget vertical = nullptr;
    XImage* picture = nullptr;
    std::string save_target;
    zor_boolean editable = false;
};
His_viewer_state& his_state();

// Closes the viewer (the next non-empty text builds it anew).
void his_close_viewer();
// Builds the menu bar of the main window.
void his_build_menus(Widget main_window);
// Copies the current picture into the drawing area: always when forced,
// else when the server keeps no backing store or the window is unobscured.
void his_draw_picture(zor_boolean force);
