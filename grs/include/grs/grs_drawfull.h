/*
 * Measures a drawing by accepting the calls a plotting driver would get and collecting their
 * points into a minimum and a maximum corner. extend takes one point and extend_all an array; the
 * result is read with get_min and get_max once the drawing has been run.
 */
#pragma once
// Extent drivers: draw nothing, widen a box by every transformed point.

#include "grs/grs.h"

class grs_drawfull_rec : public grs_rec {
public:
    grs_drawfull_rec(const char* name, const char* short_name);

    // Returned by value, so a corner read earlier does not move when more is drawn.
    Point get_min() const { return box_min; }
    Point get_max() const { return box_max; }
    void extend(const Point* p);

    bool open(const char* target, double height, double width, const double* transform,
              double scale, int32_t mirror, uint8_t option, const char* title) override;
    void point(const Point* p, int32_t kind, double size) override;
    void line(const Point* a, const Point* b) override;
    void polyline(const Point* pts, int32_t n) override;
    void fill_multiline(const Point* pts, int32_t n) override;
    void fill_polygon(const Point* pts, int32_t n, int32_t shape) override;
    void fill_arc(const Point* centre, double radius, uint8_t filled) override;
    void fill_rectangle(const Point* corner, double w, double h, uint8_t filled) override;
    void triangle(const Point* a, const Point* b, const Point* c, uint8_t filled) override;
    void arc_3p(const Point* centre, const Point* start, const Point* end) override;
    void font(const char* font_name, const char* text, const Point* pos, double angle,
              double height, double width_factor, double slant, int32_t mirror,
              Point* end) override;

private:
    void extend_all(const Point* pts, int32_t n);
    // Each instance has its own corners. A transformed point (5, 1) added to a box from (0, 0) to
    // (3, 4) widens it to (0, 0) to (5, 4).
    Point box_min;
    Point box_max;
};

// The two registered instances, "drawfull" and "box".
grs_drawfull_rec& grs_drawfull_device();
grs_drawfull_rec& grs_box_device();
