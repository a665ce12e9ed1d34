#pragma once

// Pick positions, one definition for the frame's viewports, the dialog and
// the script bindings.

// A position in a viewport window: pixels (x, y) and the window.
struct zor_viewport_coord {
    double x = 0;
    double y = 0;
    void* viewport = nullptr;
};

// Where an object was picked: the viewport position, the world position and
// the pick direction.
struct zor_pick_coord {
    zor_viewport_coord pick_vpc;
    double pick_pos[3] = {0, 0, 0};
    double pick_dir[3] = {0, 0, 0};
};
