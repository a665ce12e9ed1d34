#pragma once

// The mouse input of the viewports as a state machine per viewport number,
// free of X: a press of button 1 or 2 starts a select or toggle event, its
// release finishes it as a click (both points equal) or a drag (from the
// press to the release), told apart by time.

#include "frame/vp_geometry.h"
#include "frame/vp_hooks.h"
#include "frame/zor_viewport_window.h"

#include <array>
#include <cstdint>

struct Vp_press {
    zor_boolean ignored = false;   // an event is still pending
    zor_boolean double_click = false;
    int press_code = 0;            // 1 button 1, 2 button 3, 4 button 2, 0 others
    zor_boolean started = false;   // a select or toggle event is pending now
};

struct Vp_release {
    zor_boolean handled = false;   // an event was finished
    zor_boolean click = false;
    Frame_event_args event;        // points of the finished event
};

class Vp_input_state {
public:
    // toggle_allowed: button 2 starts a toggle event (not in some 3D types).
    Vp_press press(int n, int button, std::uint32_t time, double x, double y, Zor_viewport_window* window,
                   zor_boolean toggle_allowed);
    Vp_release release(int n, int button, std::uint32_t time, double x, double y, Zor_viewport_window* window,
                       zor_boolean toggle_allowed);
    void force_press_time(int n);
    // Forgets the pending event of a number (its window goes).
    void reset(int n);
    zor_boolean pending(int n) const;
    std::uint32_t click_time = vp_default_click_time;

private:
    struct Pending {
        zor_boolean active = false;
        Frame_event_kind kind = Frame_event_kind::select;
        double x = 0, y = 0;
        Zor_viewport_window* window = nullptr;
    };
    static bool valid(int n) { return n >= 0 && n < c_max_viewports; }
    std::array<std::uint32_t, c_max_viewports> press_time{};
    std::array<std::uint32_t, c_max_viewports> press_time_copy{};
    std::array<Pending, c_max_viewports> pending_event{};
};

extern Vp_input_state vp_input;
