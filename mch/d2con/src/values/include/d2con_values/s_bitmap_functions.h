#pragma once

// The script functions of bitmap objects (the table
// "the_bitmap_d2con_functions": bitmap_save, bitmap_pick,
// bitmap_change_color), registered with the bitmap record.
//
// bitmap_pick needs a view's window: the display side converts a window
// position of a view into a world's internal coordinates
// (d2con_values/s_hooks.h). Without windows, and for a view whose window
// is no 2D construction viewport, the function answers that the viewport
// type is not served.

void d2con_register_bitmap_functions();
