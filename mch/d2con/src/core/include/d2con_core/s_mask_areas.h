#pragma once

// Masks that the display code adds during a clip run: a small circle around
// an annotation point, a quadrilateral given in window coordinates and the
// frame of an annotation text. They are made only while the manager is
// active, annotations are enabled and the image-text setting is on.
//
// The display side passes its viewport window as a d2con_mask_window: the
// conversions between window coordinates (y down) and view coordinates and
// the window's output driver.

#include "gdglib/gdg_vector.h"

#include "grs/grs.h"

#include <string>

class Zor_object;
class world_2d_rec;

class d2con_mask_window {
public:
    virtual ~d2con_mask_window() = default;
    virtual void screen_to_view(double sx, double sy, double* vx, double* vy) const = 0;
    virtual void view_to_screen(double vx, double vy, double* sx, double* sy) const = 0;
    virtual double screen_length_to_view(double length) const = 0;
    // None when the window has no driver.
    virtual grs_rec* driver() const = 0;
};

// The frame of a text, margins in units of its height.
struct d2con_text_frame_request {
    std::string font;
    std::string text;
    // In the given world.
    GDGVector position;
    double angle = 0.0;
    double height = 0.0;
    double width_factor = 1.0;
    double slant = 0.0;
    int alignment = 0;
    double offset_factor = 0.0;
    double margin_factor = 0.15;
};

// The four corners in the manager's world; all at the window's origin
// (taken into that world) for an unknown alignment, left as they are when
// the text is too large for the driver (above 30000 device units).
void d2con_clip_text_frame(const world_2d_rec& world, const d2con_mask_window& window,
                           const d2con_text_frame_request& text, GDGVector* c1, GDGVector* c4, GDGVector* c2,
                           GDGVector* c3);

// A text described in window coordinates: its start, height in window
// units, angle, font and alignment.
struct d2con_text_description {
    std::string font;
    std::string text;
    double x = 0.0;
    double y = 0.0;
    double angle = 0.0;
    double height = 0.0;
    double width_factor = 1.0;
    double slant = 0.0;
    int alignment = 0;
};

// Whether annotation masks are made now.
bool d2con_clip_masks_wanted();
void d2con_clip_add_point_area(const world_2d_rec& world, const d2con_mask_window& window, double sx, double sy,
                               double radius);
void d2con_clip_add_quad_screen(const world_2d_rec& world, const d2con_mask_window& window, const Point corners[4]);
void d2con_clip_add_text_area(const world_2d_rec& world, const d2con_mask_window& window,
                              const d2con_text_description& text);
