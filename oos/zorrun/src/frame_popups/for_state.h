#pragma once

// The library state that for_init fills, shared by the popup sources.

#include "frame_popups/for_popups.h"

// The library's own default position: (15, 40) on the parent.
void for_library_default_position(int* x, int* y);

struct For_library_state {
    Widget parent = nullptr;
    Display* display = nullptr;
    int screen = 0;
    // The library's own routines until for_init is given others.
    for_show_form_routine show_form = for_run_form_loop;
    for_default_position_routine default_position = for_library_default_position;
    XtAppContext context = nullptr;
    bool standalone = false;
    // The grab window lives on the display it was made on; a for_init on
    // another display makes one there.
    Window grab_window = 0;
    Display* grab_display = nullptr;
    Pixmap question_pixmap = XmUNSPECIFIED_PIXMAP;
    Widget error_box = nullptr;
    Widget warning_box = nullptr;
    short choice_x = 0;  // the remembered choice position
    short choice_y = 0;
    int choice_result = -1;
};
For_library_state& for_state();

// A catalogue label (class label) with its English default.
const char* for_label(int number, const char* text);
// The visual, depth and colormap of the nearest shell above the widget, as
// resources for a new dialog shell; answers the count filled into args.
int for_shell_visual_args(Widget widget, Arg* args);
