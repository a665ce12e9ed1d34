#pragma once

// Size and position of widgets.

#include <X11/Intrinsic.h>

// Widget geometry through the toolkit; a null widget reads as 0 x 0.
void win_widget_size(Widget widget, double* width, double* height);
void win_widget_geometry(Widget widget, double* x, double* y, double* width, double* height);
void win_widget_set_size(Widget widget, int width, int height);
void win_widget_set_position(Widget widget, int x, int y);
