#pragma once
// The four fill-pattern stipples of the screen drivers, built on first use
// for each display and shared by all drivers drawing there.

#include <X11/Xlib.h>

#include <cstdint>

// The stipple of pattern 0 .. 3 on the display (0 when it cannot be made).
Pixmap grs_screen_stipple(Display* display, int32_t pattern);
