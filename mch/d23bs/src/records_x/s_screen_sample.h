#pragma once

// A sample picture in a button's window, drawn through the output driver
// "screen": for the lifetime of the sample that driver is selected and
// bound to the window with a graphics context of the button's colours (line
// width 1, solid lines), in window pixels at scale 1 and with the widths as
// given. Afterwards the context is freed, the driver let go of the window
// (its placement and scales as before) and the driver selected before is
// selected again.

#include <X11/Intrinsic.h>

#include <cstdint>

class grs_rec;

class D23bs_screen_sample {
public:
    // Clears the window first when asked to.
    D23bs_screen_sample(Widget button, bool clear);
    ~D23bs_screen_sample();
    D23bs_screen_sample(const D23bs_screen_sample&) = delete;
    D23bs_screen_sample& operator=(const D23bs_screen_sample&) = delete;

    // None when the button has no window yet.
    grs_rec* driver() const { return driver_; }

private:
    grs_rec* driver_ = nullptr;
    grs_rec* previous_ = nullptr;
    Display* display_ = nullptr;
    GC gc_ = nullptr;
    double transform_[9] = {};
    bool had_transform_ = false;
    double scale_ = 1.0;
    int32_t mirror_ = 0;
    double unit_scale_ = 1.0;
    double inverse_scale_ = 1.0;
    uint8_t display_widths_ = 0;
};
