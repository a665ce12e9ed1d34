#pragma once

// Connects the interactive session once the display is open.

#include "runtime/zor_types.h"

// Connects, once, what an interactive program needs after the X start-up
// (win_open_display_and_main_window) opened the display and the main
// window: raster images on the display, the script widgets, the tooltip
// engine on the application shell with its echo in the status line, the
// viewports' MDI children and the tooltips in the frame's loops, the icon
// drawing state from the main window's colours, the icon editor's display,
// and the dialog manager's connections to the frame, the graphical strategy,
// the object system and the script bindings. It declares the interfaces of
// these libraries (runtime/zor_interfaces.h) for the run's start-up check.
// Later calls answer true and do nothing. False, with a message, while the
// main window is not open.
zor_boolean frame_connect_session();

// Whether frame_connect_session has connected everything.
zor_boolean frame_session_connected();
