#pragma once

// The X side of the icon editor.

#include <X11/Intrinsic.h>

// The icon editor on the screen: installs the display that paints the
// raster squares and the preview into the dialog's picture boxes, and adds
// the script methods that need them ("init", "init_ref", "show_icons",
// "draw_icon", "highlight_icon", "select_icon", "create_font_selection",
// "select_font"). Once per process; later calls do nothing.
void ied_x_install();

// The widgets the last "init" or "init_ref" bound (null before).
struct Ied_x_widgets {
    Widget raster = nullptr;
    Widget preview = nullptr;
    Widget list = nullptr;
};
Ied_x_widgets ied_x_widgets();
