#pragma once

// What the module's records ask of the viewports, answered from the frame's
// windows: the 2D viewport new elements go to, the own world a 2D
// viewport's options give it, and whether an object is shown in a
// viewport. Without a viewport (a batch run) the answers are those of a
// program without a display: no viewport, no own world, nothing shown.

class Zor_object;
class Zor_viewport_window;

// The frame's current viewport window, whatever its kind; none without one.
Zor_viewport_window* d2con_frame_current_viewport();
// The grid world of a 2D viewport whose options have the own-world bit
// set; none for another viewport, without options or with the bit clear.
Zor_object* d2con_options_own_world(Zor_viewport_window* viewport);
// The frame's visibility test of the drawing (the object's layer shown in
// the viewport's view, its type visible there, not deleted); false without
// an object or a viewport.
bool d2con_object_shown_in_viewport(Zor_object* object, Zor_viewport_window* viewport);

