#pragma once

// What the tests of the run, the main loop and the scripts' waits share:
// the frame's main window on the depth-24 test server, and an active event
// that frees an object while a dialog waits (as a KEX program run from a
// menu could).

#include "dia_test_display.h"
#include "gui_harness.h"

#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "frame/win_startup.h"
#include "frame_connect/frame_connect.h"
#include "runtime/fut.h"

#include <cstdlib>
#include <string>

// Opens the display and the main window; false (with the reason) when the
// server is not reachable.
inline bool dia_open_test_screen(std::string* why_not)
{
    const std::string display = dia_test_use_display(24);
    if (display.empty()) {
        *why_not = "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
        return false;
    }
    frame_connect_model();
    if (!win_open_display_and_main_window(nullptr, nullptr, nullptr)) {
        *why_not = "the main window did not open on " + display;
        return false;
    }
    return true;
}

class Dia_freeing_event : public Zor_event {
public:
    Dia_freeing_event(zor_node_rec* node, Zor_object* victim) : Zor_event(node), victim_(victim) {}
    void EXECUTE() override { dbm_free_object(victim_, 0); }

private:
    Zor_object* victim_;
};
