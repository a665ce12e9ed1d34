/*
 * Turns drawing calls into operations on one generator context, which the driver holds by value
 * next to a status code that get_status hands out unchanged. Point lists go through send_points,
 * which is given the generator operation as a function pointer and so can serve several
 * primitives. Metafile attributes stay in force until changed, so the driver remembers the line
 * style and width it has written and can compare before sending. That record is shared by all
 * calls between open and close.
 */
#pragma once
// CGM driver over the generator interface: colours as percentages, dashes
// and widths as metafile attributes, areas, hatches and two fonts left to
// the generator.

#include <string>

#include "grs/cgm_generator.h"
#include "grs/grs.h"

class grs_cgm_rec : public grs_rec {
public:
    grs_cgm_rec();

    void set_line_style(int32_t style) override;
    void color(int32_t rgb) override;
    void line(const Point* a, const Point* b) override;
    void polyline(const Point* pts, int32_t n) override;
    void fill_multiline(const Point* pts, int32_t n) override;
    void fill_arc(const Point* centre, double radius, uint8_t filled) override;
    void arc_3p(const Point* centre, const Point* start, const Point* end) override;
    void blank_quad(const Point* corners) override;
    void blank_circle(const Point* centre, double radius) override;
    void text_background(const char* font_name, const char* text, const Point* pos, double angle,
                         double height, double width_factor, double slant, int32_t mirror,
                         Point* end, double margin, double margin2) override;
    void font(const char* font_name, const char* text, const Point* pos, double angle,
              double height, double width_factor, double slant, int32_t mirror,
              Point* end) override;
    void fill_rectangle(const Point* corner, double w, double h, uint8_t filled) override;
    void triangle(const Point* a, const Point* b, const Point* c, uint8_t filled) override;
    void fill_polygon(const Point* pts, int32_t n, int32_t shape) override;
    void fill_path(const double* x, const double* y, const int32_t* flags, int32_t n) override;
    bool open(const char* target, double height, double width, const double* transform,
              double scale, int32_t mirror, uint8_t option, const char* title) override;
    int32_t close() override;
    double get_device_scale() override;
    void transform_point(const Point* in, Point* out) override;
    int32_t transform_points(const Point* in, Point* out, int32_t n) override;

    void check_status(const char* operation);
    void set_line_attributes();
    void set_edge_attributes();
    void reset_fill();
    void set_hatch_fill(double x, double y, double spacing, double angle, int32_t* colour);

    int32_t get_status() const { return status; }
    int32_t get_line_type_code() const { return line_type_code; }
    // Points at the driver's own three values, not at a copy: a later colour change shows through
    // it, so copy them to keep them.
    const int32_t* get_color_percent() const { return color_percent; }

private:
    // Transformed points split into x and y arrays (room for one more).
    class xy_arrays;
    // The operation wants separate mutable arrays of x and y, so an array of Point cannot be
    // passed as it stands.
    void send_points(void (*op)(cgm_generator_context*, int32_t*, double*, double*),
                     const char* name, const Point* pts, int32_t n);
    void fill_begin();
    void fill_end();

    cgm_generator_context ctx;
    bool edge_mode = false;
    bool problem_reported = false;
    int32_t status = 0;
    int32_t line_type_code = 1;
    // Style 1 and width 0.5 count as written from the start, before any attribute has been sent.
    int32_t style_written = 1;
    double width_written = 0.5;
    int32_t color_percent[3] = {0, 0, 0};
    std::string file_name;
    // Two of the 64 entries count as used from the start, which leaves room for 62 more;
    // color_count must not pass 64.
    int32_t color_table[64][3] = {};
    int32_t color_count = 2;
};

// Hatch index of a hatch angle in radians (the generator's negative codes).
int32_t grs_cgm_hatch_index(double angle);

grs_cgm_rec& grs_cgm_device();
