#pragma once

// Draws a sketch feedback figure with exclusive-or in the window; the
// context's function, colour and line attributes are put back afterwards.

#include "d2con_display/s_sk1pos.h"

#include <X11/Xlib.h>

void ske_draw_feedback_figure(Display* display, Drawable window, GC gc, const ske_feedback_figure& figure);
