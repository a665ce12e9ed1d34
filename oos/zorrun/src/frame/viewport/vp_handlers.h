#pragma once

// The X callbacks and event handlers of a viewport's drawing area.

#include "frame/zor_viewport_window.h"

#include <X11/Intrinsic.h>

#include <cstdint>

// The X handlers of a viewport's widgets.
void dwi_viewport_input_cb(Widget, XtPointer window, XtPointer call_data);
void dwi_viewport_resize_cb(Widget, XtPointer window, XtPointer call_data);
void dwi_viewport_structure_eh(Widget, XtPointer window, XEvent* event, Boolean*);
void dwi_viewport_crossing_eh(Widget, XtPointer window, XEvent* event, Boolean*);
// The user callback of a viewport: the popup menu of its type, or 0.
std::intptr_t dwi_viewport_popup_builder(Zor_window* window, void* data, double x, double y);

// The 3D viewport types that bring their own drawing widget.
zor_boolean vp_is_3d_type_with_own_widget(const zor_node_rec* node);

// Posts the events that end the running dialog and asks about closing the
// model after them (through a synthetic button press on the frame).
void vp_defer_close_question(Zor_viewport_window* window);
