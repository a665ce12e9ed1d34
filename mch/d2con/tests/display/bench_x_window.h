#pragma once

// The window of the benchmarks that redraw a 2D viewport on an X server: a
// Motif drawing area of side x side pixels in a shell of its own, realised
// and mapped, and its pixels read back.

#include <X11/Intrinsic.h>

#include <vector>

struct Bench_x_window {
    XtAppContext app = nullptr;
    Display* display = nullptr;  // none: no X display
    Widget area = nullptr;
};

Bench_x_window bench_open_x_window(const char* name, const char* class_name, int side);

// The window's pixels row by row; none when it cannot be read.
std::vector<unsigned long> bench_window_pixels(Display* display, Window window, int side);
