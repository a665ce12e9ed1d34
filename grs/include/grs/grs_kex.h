/*
 * Records drawing calls as script lists instead of plotting them. After open, set_output names the
 * receiving list; each drawing method then builds its entry there, and points_call serves those
 * that pass a whole array of points. The last dash list and font are remembered between calls, and
 * reset_trackers is there to forget them.
 */
#pragma once
// Script drawing-call driver: turns every drawing call into a KEX list such
// as ["d_line", x1, y1, x2, y2, style, width] appended to the caller's list.

#include <cstdint>

#include "grs/grs.h"

class Kex_symbol_rec;

class grs_kex_rec : public grs_rec {
public:
    grs_kex_rec();

    // Attaches the list that receives the calls (made empty); call after open.
    int32_t set_output(Kex_symbol_rec* cell);

    void set_line_style(int32_t style) override;
    void color(int32_t rgb) override;
    void point(const Point* p, int32_t kind, double size) override;
    void line(const Point* a, const Point* b) override;
    void polyline(const Point* pts, int32_t n) override;
    void fill_multiline(const Point* pts, int32_t n) override;
    void fill_polygon(const Point* pts, int32_t n, int32_t shape) override;
    void fill_arc(const Point* centre, double radius, uint8_t filled) override;
    void arc_3p(const Point* centre, const Point* start, const Point* end) override;
    void ellips(const Point* centre, double a, double b, double rotation) override;
    void arc_ellips(const Point* start, const Point* end, const Point* centre, double a, double b,
                    double rotation, uint8_t forward) override;
    void fill_rectangle(const Point* corner, double w, double h, uint8_t filled) override;
    void triangle(const Point* a, const Point* b, const Point* c, uint8_t filled) override;
    void font(const char* font_name, const char* text, const Point* pos, double angle,
              double height, double width_factor, double slant, int32_t mirror,
              Point* end) override;
    bool open(const char* target, double height, double width, const double* transform,
              double scale, int32_t mirror, uint8_t option, const char* title) override;
    double get_device_scale() override;
    void transform_point(const Point* in, Point* out) override;
    int32_t transform_points(const Point* in, Point* out, int32_t n) override;

private:
    class call;
    void reset_trackers();
    void points_call(const char* name, const Point* pts, int32_t n, bool with_pen, int32_t shape);
    double width_out();

    // A plain pointer, null until set_output attaches a list; the class declares no destructor
    // that would free it, so the list must outlive its use here.
    Kex_symbol_rec* output = nullptr;
    // Registered dash lists get ids from 101 upwards, as the registry counts on from 100, so 0
    // matches none of them.
    int32_t last_dash_id = 0;
    // Starts as a single space rather than empty, so that even an empty font name differs from it.
    // Holds 255 characters and the terminator.
    char last_font[256] = " ";
};

grs_kex_rec& grs_kex_device();
