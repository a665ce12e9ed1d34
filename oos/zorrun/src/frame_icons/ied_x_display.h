#pragma once

// The X widgets and display the icon editor draws on.

#include "frame/icon_editor.h"

#include <X11/Intrinsic.h>

// What the editor's dialog bound: the display, the three picture boxes and
// the GC of the raster squares. The widgets belong to the dialog's forms;
// a widget destroyed with its form is forgotten through its destroy
// callback, so nothing is ever drawn into a window that is gone.
struct Ied_x_binding {
    Display* disp = nullptr;
    Widget draw_area = nullptr;
    Widget icon_area = nullptr;
    Widget icon_list_area = nullptr;
    GC gc = nullptr;
};

Ied_x_binding& ied_x_binding();
// Binds the widgets (null: keeps that one unbound) and makes the GC.
void ied_x_bind(Widget raster, Widget list, Widget preview);
// The X pixel that shows a bitmap pixel of the editor's bitmap.
unsigned long ied_x_pixel(unsigned long bitmap_pixel);
// A pixel resource of a widget (0 when it has none).
unsigned long ied_x_resource_pixel(Widget widget, const char* resource);
// True for a managed widget with a window.
bool ied_x_drawable(Widget widget);
