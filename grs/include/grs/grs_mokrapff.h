#pragma once
// Picture-file driver: a text file of numbered records, coordinates
// normalised so that the longer page side measures 1, colours as indices
// into a table copied from the numbered colours at open, line widths as an
// attribute, as parallel strokes or as a width class (the base's width mode).

#include <cstdint>
#include <memory>
#include <string>

#include "grs/grs.h"

class grs_text_writer;

class grs_mokrapff_rec : public grs_rec {
public:
    grs_mokrapff_rec(const char* name, const char* short_name, uint8_t plot_format);
    ~grs_mokrapff_rec() override;

    void line(const Point* a, const Point* b) override;
    void polyline(const Point* pts, int32_t n) override;
    void fill_multiline(const Point* pts, int32_t n) override;
    void fill_arc(const Point* centre, double radius, uint8_t filled) override;
    void arc_3p(const Point* centre, const Point* start, const Point* end) override;
    void arc_angles(const Point* centre, double radius, double start, double sweep) override;
    void arc_sweep(const Point* centre, const Point* start, double sweep) override;
    void font(const char* font_name, const char* text, const Point* pos, double angle,
              double height, double width_factor, double slant, int32_t mirror,
              Point* end) override;
    void fill_polygon(const Point* pts, int32_t n, int32_t shape) override;
    bool open(const char* target, double height, double width, const double* transform,
              double scale, int32_t mirror, uint8_t option, const char* title) override;
    int32_t close() override;
    double get_device_scale() override;
    void transform_point(const Point* in, Point* out) override;
    int32_t transform_points(const Point* in, Point* out, int32_t n) override;
    void transform_length(double length, double* out) override;

    int32_t nearest_color(int32_t rgb) const;
    void write_attribute(int32_t kind, int32_t value, const char* header);
    void write_color(int32_t kind, const char* header);
    void prepare_pen();
    void set_dash_pattern(int32_t style);
    void write_stroke(Point p, Point n, Point e, double length);
    void write_dashed_segment(Point p, Point q, double* phase, bool* on);
    void write_offset_polyline(const Point* pts, int32_t n);
    void write_arc_strokes(Point c, double r, double a1, double a2);
    void write_dashed_arc(Point c, double r, double a1, double a2);

    double get_normalize_factor() const { return normalize_factor; }
    int32_t get_stroke_count() const { return stroke_count; }
    int32_t get_dash_count() const { return dash_count; }

    struct color_entry {
        double red = 0, green = 0, blue = 0;
        int32_t color = 0;
    };
    static constexpr int32_t max_dashes = 100;

private:
    void header(int32_t group, int32_t code, int32_t ints, int32_t reals);
    void put_int_line(int32_t v);
    // Reals five to a line, a line end after the last.
    void put_reals(const double* v, int32_t n);
    void polyline_record(const Point* pts, int32_t n);
    void arc_record(Point c, double r, double a1, double a2);
    void write_fill_mode();
    bool drawing() const;

    std::unique_ptr<grs_text_writer> file;
    double normalize_factor = 1.0;
    double color_scale = 1.0 / 255.0;
    color_entry color_table[256];
    int32_t color_count = 0;
    int32_t attribute_written[4] = {};
    int32_t style_written = 1;
    bool fill_mode_written = false;
    double wanted_width = 1.0;
    double pen_width = 0.318;
    int32_t stroke_count = 1;
    double dash_lengths[max_dashes] = {};
    int32_t dash_count = 0;
    double dash_total = 0.0;
};

grs_mokrapff_rec& grs_picture_file_device();

// The opening records of a picture file, up to and with the header of the
// drawing group: a page of g x h (the longer side 1) measuring
// width_m x height_m metres, on the background colour `background` of
// red, green and blue `rgb` (0 to 1).
std::string grs_pff_opening_records(double g, double h, double width_m, double height_m,
                                    int32_t background, const double rgb[3]);
