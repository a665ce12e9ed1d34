#pragma once

// Where the pointer is for the sketch inputs: a viewport's inner area
// (its drawing area less a margin of 10 pixels on every side), and whether
// the pointer has left the inner areas of every viewport, which ends what
// the sketch proposed there.

class Zor_viewport_window;

// Window position x, y in the viewport's inner area.
bool ske_in_inner_area(const Zor_viewport_window* viewport, double x, double y);

// True when the pointer lies in no viewport's inner area. The sketch's own
// viewport counts as a whole: its cursor routine also ends while the
// pointer stays over it (the event loop takes the cursor off around each
// event), and that is no leaving. The pointer is asked of the X server;
// for a viewport without a window of its own the frame's last pointer
// position in it is taken.
bool ske_pointer_outside_viewports(const Zor_viewport_window* sketch_viewport);
