#pragma once

// The graphic services of the module's drawing: the pen of a drawing (one
// of the 2D viewport's pens, chosen by the request and the priority class
// of the element) set into the viewport's screen driver, and the small
// figures built on it (point dots, window segments, texts).
//
// A drawing request carries the owner of the drawn object's model (none
// for the top model), highlight, erase (wins over highlight), the viewport
// and the reason cell (the dialog's cursor feedback draws with exclusive
// or).

#include "grs/grs.h"

#include <string>

#include <cstdint>

class D2con_d2_viewport;
class D23bs_styletype_rec;
class Zor_object;
class Zor_viewport_window;
class world_2d_rec;

struct D2con_draw_request {
    Zor_object* owner = nullptr;
    bool highlight = false;
    bool erase = false;
    D2con_d2_viewport* viewport = nullptr;
    void** data = nullptr;
};

// Whether the reason cell holds the cursor reason.
bool d2con_is_cursor_reason(void** data);

// The priority class (1 to 4) of a plain drawing: 4 unless thin lines are
// drawn on a colour screen; else from the thickness for priority 0
// (above 0.4: 4, above 0.3: 3, else 2), priority / 10 from 10 on, else the
// priority itself.
int d2con_priority_class(int priority, double thickness, bool thin, bool monochrome);

// Selects the pen for a value record of that colour, priority and style
// and sets it into the viewport's driver; the driver, none when the
// viewport cannot be drawn into. On a plot the pen is the style's line
// kind and thickness (millimetres of paper) in black.
grs_rec* d2con_set_object_pen(const D2con_draw_request& request, uint32_t color, int priority,
                                     const D23bs_styletype_rec* style);

// The pen d2con_set_object_pen sets on a plot for the style (in black);
// false when it would set none or a window's pen.
struct D2con_plot_pen {
    double width = 0.0;
    int32_t style = 1;
    bool operator==(const D2con_plot_pen&) const = default;
};
bool d2con_plot_pen_of(D2con_d2_viewport* viewport, const D23bs_styletype_rec* style, D2con_plot_pen* pen);

// Pixels a view unit of the viewport.
double d2con_pixel_scale(const Zor_viewport_window* viewport);
// A point of a world in window coordinates.
Point d2con_intern_to_screen(const world_2d_rec& world, const Zor_viewport_window* viewport, double x, double y);
// A window point of the view point.
Point d2con_view_to_screen(const Zor_viewport_window* viewport, double vx, double vy);

// The dot of a point at (x, y) of the world: a diagonal cross, or a filled
// square when highlighted (or removed as a selection); false when it lies
// outside the drawing area.
bool d2con_draw_point_dot(const world_2d_rec& world, double x, double y, const D2con_draw_request& request);
// A segment between two window points, drawn with the pen set before when
// its box touches the drawing area.
bool d2con_draw_window_segment(D2con_d2_viewport* viewport, Point a, Point b);
// A text at a window point (its base line's start) with the pen set before;
// on a plot in the driver's font, as high as the screen's.
void d2con_draw_window_text(D2con_d2_viewport* viewport, Point at, const char* text);
// The height of those texts in window units.
double d2con_window_text_height(D2con_d2_viewport* viewport);
// The mask of such a text, of a thing of the world, in a clip run that
// makes annotation masks (d2con_clip_add_text_area); nothing otherwise.
void d2con_add_window_text_mask(D2con_d2_viewport* viewport, const world_2d_rec& world, Point at,
                                const char* text);
