#pragma once

// The session tests of the create road demo: the common part, the demo on
// the display and the journal's replay by it, and its points made from
// the menu.
// Each test runs at depth 24 and 8 (the test parameter).

#include "session_base.h"

#include <initializer_list>
#include <string>

#include "zor_test_paths.h"

namespace session_test {

class Session_fixture : public Session_base {
protected:
    static std::string replay(const std::string& journal) { return replay_of(CREATE_ROAD_DEMO_PATH, journal); }

    // The create road demo on the display, in a window of 1000x800.
    static frame_test::Demo_client road_demo(const std::string& display)
    {
        return frame_test::Demo_client(display, CREATE_ROAD_DEMO_PATH, "Zor create road demo.*", "1000x800");
    }
    // Points made by point_xy from the menu, of the x and y values typed in
    // turn.
    static void make_points(frame_test::Demo_client& demo, std::initializer_list<const char*> values)
    {
        click_cell(demo, "points");
        click_cell(demo, "point_xy");
        for (const char* value : values)
            type_value(demo, value);
    }
};

} // namespace session_test
