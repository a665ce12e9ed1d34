#pragma once

// The frame's connection to the model floors, in a library above both: the
// frame, the widgets and the raster images link without the model files and
// the script bindings, and a program that has them connects the frame to
// them with one call.

// Connects, once: the icon records of model files and the user icons read
// with the models, the icon script functions, the history viewer as the
// model files' display, and the frame's side of the script bindings (the
// functions that need the screen and the attributes of viewports, windows
// and displays, which work once the main window is open). Call it before
// win_open_display_and_main_window.
void frame_connect_model();
