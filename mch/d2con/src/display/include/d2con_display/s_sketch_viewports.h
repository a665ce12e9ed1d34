#pragma once

// The viewports sketching runs in: a 2D viewport, and with the 3D link on a
// 3D viewport too (of a module this system does not have: only its class
// name is tested), while the viewport still exists.

class Zor_viewport_window;

// With the 3D link on, a viewport of class "D3bg_d3bg_3d_viewport".
bool sketch_is_3d_viewport(const Zor_viewport_window* viewport);
// Without the 3D link, true. With it, whether the viewport is one of the
// viewport table's entries; for one that is not, ".... INTERNAL ERROR:
// obsolete vp ...." is printed while diagnostic output is on.
bool sketch_viewport_is_current(const Zor_viewport_window* viewport);
// A viewport a sketch starts in: an existing 2D viewport, or with the 3D
// link on a current 2D or 3D one.
bool sketch_is_sketch_viewport(const Zor_viewport_window* viewport);
