#pragma once

// A viewport window as the masks of a clip run see it: its window/view
// conversions and its output driver.

#include "d2con_core/s_mask_areas.h"

class Zor_viewport_window;

class d2con_viewport_mask_window : public d2con_mask_window {
public:
    d2con_viewport_mask_window(const Zor_viewport_window* viewport, grs_rec* driver)
        : viewport_(viewport), driver_(driver)
    {
    }
    void screen_to_view(double sx, double sy, double* vx, double* vy) const override;
    void view_to_screen(double vx, double vy, double* sx, double* sy) const override;
    double screen_length_to_view(double length) const override;
    grs_rec* driver() const override { return driver_; }

private:
    const Zor_viewport_window* viewport_;
    grs_rec* driver_;
};

// The window mask of a model clip: everything outside the viewport's
// drawing area (its corners divided by the driver's device scale, taken
// into the run's world) is hidden. Nothing outside an active run.
void d2con_clip_add_viewport_window(const Zor_viewport_window* viewport, grs_rec* driver);
