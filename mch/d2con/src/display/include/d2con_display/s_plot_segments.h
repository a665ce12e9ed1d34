#pragma once

// The segments of plain lines on a plot, held while their pen stays and
// handed to the driver at once (grs_rec::segments), as the screen's lines
// go to X. While one lives for a viewport and its driver, the drawing of
// a line record holds its segment here instead of drawing it; whatever
// else is drawn through the driver comes after the held segments have
// gone out: the drawing of the viewport lets lines be held only while it
// draws line objects, and anything that changes the pen sends them first.

#include "d2con_display/s_graphic.h"

#include "grs/grs.h"

#include <cstdint>
#include <vector>

class D2con_d2_viewport;
class D23bs_styletype_rec;

class D2con_plot_segments {
public:
    D2con_plot_segments(D2con_d2_viewport* viewport, grs_rec* driver);
    // Sends what is held.
    ~D2con_plot_segments();
    D2con_plot_segments(const D2con_plot_segments&) = delete;
    D2con_plot_segments& operator=(const D2con_plot_segments&) = delete;

    // Whether line records may be held from now on; off sends what is held.
    void take_lines(bool on);
    void send();

    // The one that holds the lines of the viewport now: its driver is the
    // viewport's and lines are taken; none else.
    static D2con_plot_segments* taking(const D2con_d2_viewport* viewport);
    // Holds the segment of a line record of that colour, priority and
    // style, with the pen of the plot set first when it is not the one
    // the held segments have. False (with nothing held) when the request
    // sets no plot pen: the caller draws the line itself.
    bool hold(const D2con_draw_request& request, uint32_t color, int priority, const D23bs_styletype_rec* style,
              const Point& start, const Point& end);

    // Off: every line record draws its segment itself (for comparisons).
    static void use(bool on);

private:
    D2con_d2_viewport* viewport_;
    grs_rec* driver_;
    D2con_plot_segments* outer_;
    bool taking_ = false;
    D2con_plot_pen pen_;
    std::vector<Point> ends_;
};
