#pragma once

// The arithmetic of viewport windows, free of the display: inside tests on
// drawing-area pixels, the MDI child geometry of a definition, the click and
// drag timing of the mouse input, the frame colours handed to models and the
// pan of a 2D view. The window classes call these; tests check them alone.

#include "runtime/zor_types.h"

#include <cstdint>

// Outcode bits of a point against the area 0..w x 0..h (bounds inclusive).
inline constexpr int vp_out_left = 1;
inline constexpr int vp_out_right = 2;
inline constexpr int vp_out_top = 4;
inline constexpr int vp_out_bottom = 8;

int vp_outcode(double x, double y, double width, double height);
zor_boolean vp_point_inside(double x, double y, double width, double height);
// Trivial rejection only: true unless both ends lie beyond one same edge.
zor_boolean vp_segment_inside(double x1, double y1, double x2, double y2, double width, double height);
zor_boolean vp_box_inside(double x1, double y1, double x2, double y2, double width, double height);

// The child size and position of the MDI child of a viewport; the drawing
// area is the child less the frame border on every side and the title bar.
struct Vp_mdi_geometry {
    int width = 0, height = 0, x = 0, y = 0;
};
Vp_mdi_geometry vp_compute_mdi_geometry(zor_boolean overlapping, double x, double y, double w, double h,
                                        double clip_width, double clip_height, int border, int title_height);

// Mouse input timing (X time stamps in milliseconds, which wrap).
inline constexpr std::uint32_t vp_default_click_time = 400;
std::uint32_t vp_time_distance(std::uint32_t a, std::uint32_t b);
zor_boolean vp_is_double_click(std::uint32_t now, std::uint32_t last_press, std::uint32_t click_time);
// Button 1 ends a drag after half the click time, button 2 after all of it.
zor_boolean vp_is_drag(int button, std::uint32_t press, std::uint32_t release, std::uint32_t click_time);

// The frame colours of the viewports of new models, handed out in turn.
inline constexpr int vp_frame_colour_count = 9;
struct Vp_rgb {
    int r, g, b;
};
Vp_rgb vp_frame_colour(int entry);

// A 2D view: the world point at the drawing area's top-left pixel and the
// world length of one pixel. World y grows upward, pixel y downward.
struct Vp_view_2d {
    double origin_x = 0, origin_y = 0;
    double scale = 1;
    void world_to_viewport(double wx, double wy, double* vx, double* vy) const;
    void viewport_to_world(double vx, double vy, double* wx, double* wy) const;
    // Moves the view by a tenth of the area for the directions 0 to 3 (up,
    // down, left, right) and by half of its height for 4 and 5 (page up,
    // page down); other directions do nothing.
    void scroll(int direction, double view_width, double view_height);
    // Zooms by a factor (> 1 in) keeping the world point under (vx, vy);
    // factors that are not positive and finite are refused (false).
    zor_boolean zoom_about(double factor, double vx, double vy);
};
