#pragma once

// The view transformation of the module's viewports, free of the display.
// M maps world to pixels, N is its inverse:
// - M's upper-left 3x3 block holds the window's x direction (row 0), its y
//   direction (row 1) and the viewing direction (row 2) as unit vectors in
//   world coordinates; N's block is its transpose.
// - M[0][3], M[1][3] are the pixel offsets of the world origin, N[0][3] and
//   N[1][3] their negatives; every other entry of row 3 and column 3 is 0
//   except M[3][3], the zoom (pixels per world unit), and N[3][3] = 1/zoom.
// Pixel y grows downward: the transformation works with height - y.

struct Basic_vec3 {
    double x = 0, y = 0, z = 0;
};

class Basic_view_transform {
public:
    Basic_view_transform();

    double m[4][4];
    double n[4][4];
    // The drawing area in pixels.
    double width = 0, height = 0;

    void world_to_pixel(double x, double y, double z, double* px, double* py) const;
    // With three_d false, z is 0 and the direction (0, 0, 1).
    void pixel_to_world(double px, double py, bool three_d, Basic_vec3* world, Basic_vec3* direction) const;

    void pan(double dx, double dy);
    // False (nothing changes) for a factor of magnitude 1e-16 or less.
    bool zoom(double factor);
    // The view from a direction, an origin and points on the y and x axes.
    // Answers what happened: set, the default wanted instead (the points give
    // no plane of that normal), or set without zoom (the points give none).
    enum class Points_result { set, use_default, no_zoom };
    Points_result set_from_points(const Basic_vec3& normal, const Basic_vec3& origin, const Basic_vec3& on_y,
                                  const Basic_vec3& on_x);
    // Rotates M's block about x, y and z in this order (angles of magnitude
    // 1e-16 or less are skipped); N's block becomes its transpose.
    void rotate(double about_x, double about_y, double about_z);
};

// The default views: 2D shows -10..90 in x and y, 3D -100..100, from above.
void basic_default_view_2d(Basic_view_transform& t);
void basic_default_view_3d(Basic_view_transform& t);
