#pragma once

// The plot and view commands on the module's 2D viewport: its geometry, and
// its drawing through an output driver. For the time of the drawing the
// viewport's output record takes the driver in place of the screen driver
// and the plot flags, and the model is drawn by the same drawing methods
// as on the screen, in the drawing order; the record comes back on every
// path. Figures are given to the driver in window pixels (y down), which
// the driver's transformation takes onto the paper.
//
// A 2D viewport needs no window for this: one made without a parent
// (an off-screen viewport of a batch program or a test) plots as well.

#include <cstdint>

class D2con_d2_viewport;
class D23bs_plot_view_interface;
class grs_rec;

// The side of the plot and view commands (d23bs_core/s_plot_view.h) that
// the display installs: 2D viewports plot, other windows are the base's.
D23bs_plot_view_interface& d2con_plot_view();

// The viewport's output record on the driver while the scope lives; the
// record (driver and flags) as it was afterwards.
class D2con_plot_output {
public:
    D2con_plot_output(D2con_d2_viewport* viewport, grs_rec* driver, bool every_figure);
    ~D2con_plot_output();
    D2con_plot_output(const D2con_plot_output&) = delete;
    D2con_plot_output& operator=(const D2con_plot_output&) = delete;

private:
    D2con_d2_viewport* viewport_;
    grs_rec* driver_;
    uint16_t flags_;
};

// Draws the objects the viewport shows through the driver (open); false
// when the STOP button ended it or the viewport shows no model.
bool d2con_draw_viewport_to(D2con_d2_viewport* viewport, grs_rec* driver);

// Whether the drawing of a viewport passes by the points and worlds that
// their drawing methods leave out of a plot (on by default), or hands each
// to its method: off only to compare the two.
void d2con_plot_pass_left_out(bool on);
