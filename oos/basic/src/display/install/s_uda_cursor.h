#pragma once

// The display side of the cursor shapes that a user-defined action's move
// and drag procedures draw: XOR lines and rectangles into the viewport's
// window with the cursor controller's graphics context, the press that
// controller recorded, the window's size, the viewport a window is, and
// the dialog's pick positions of parameters.

#include "basic_core/s_uda_run.h"

class Basic_display_uda_cursor : public Basic_uda_cursor_interface {
public:
    void draw_line(void* display, void* window, void* gc, int x1, int y1, int x2, int y2) override;
    void draw_rectangle(void* display, void* window, void* gc, int x, int y, int width, int height) override;
    bool press(void* display, double* x, double* y, void** window) override;
    bool window_size(void* window, int* width, int* height) override;
    Zor_viewport_window* viewport_of(Zor_window* window) override;
    bool par_pick_position(Zor_par* par, zor_pick_coord* coord) override;
    void push_par_pick_position(Zor_par* par, const zor_pick_coord& coord) override;
};
