/*
 * Plots with a table of pens, selected by width or by colour, and makes up wider lines from
 * several strokes of the selected pen. The drawing methods share the pen state: the current pen
 * and its width, the stroke count, excess and step, and the dash lengths. This state has to match
 * the wanted width and style before any geometry is written. The plotter itself also keeps its
 * position and whether the pen is down, so the order of moves and draws matters.
 */
#pragma once
// HP-GL/2 plot driver with the pen table "hpgl.cfg": wide lines as parallel
// strokes, dashes drawn by the driver, texts as strokes of the output font.

#include <memory>
#include <string>

#include "grs/grs.h"

// Only declared here, so the destructor must be defined where this type is complete; otherwise the
// unique_ptr holding it cannot delete it.
class grs_text_writer;

struct grs_hpgl_pen {
    int32_t pressure = 3;
    int32_t color = 0;
    double width = 0.35;
    int32_t number = 1;
};

class grs_hpgl_rec : public grs_rec {
public:
    grs_hpgl_rec(const char* name, const char* short_name, uint8_t plot_format, bool color_pens);
    ~grs_hpgl_rec() override;

    void color(int32_t rgb) override;
    void line(const Point* a, const Point* b) override;
    void polyline(const Point* pts, int32_t n) override;
    void fill_multiline(const Point* pts, int32_t n) override;
    void fill_arc(const Point* centre, double radius, uint8_t filled) override;
    void arc_3p(const Point* centre, const Point* start, const Point* end) override;
    void font(const char* font_name, const char* text, const Point* pos, double angle,
              double height, double width_factor, double slant, int32_t mirror,
              Point* end) override;
    void triangle(const Point* a, const Point* b, const Point* c, uint8_t filled) override;
    void fill_polygon(const Point* pts, int32_t n, int32_t shape) override;
    bool open(const char* target, double height, double width, const double* transform,
              double scale, int32_t mirror, uint8_t option, const char* title) override;
    int32_t close() override;
    double get_device_scale() override;
    void transform_point(const Point* in, Point* out) override;
    int32_t transform_points(const Point* in, Point* out, int32_t n) override;

    void prepare_pen();
    void select_pen_by_width(double w);
    void select_pen_by_color(int32_t c);
    void set_line_type(int32_t style);

    int32_t get_pen_count() const { return pen_count; }
    int32_t get_stroke_count() const { return stroke_count; }
    double get_stroke_excess() const { return stroke_excess; }
    double get_stroke_step() const { return stroke_step; }
    double get_current_pen_width() const { return current_pen_width; }
    const char* get_origin() const { return origin; }
    int32_t get_lines_written() const { return lines_written; }

private:
    void read_pen_table(const char* path);
    void count_instructions(int32_t n);
    void move_to(double x, double y);
    void draw_to(double x, double y);
    void arc_around(double x, double y, double degrees);
    void draw_relative(double dx, double dy);
    void draw_stroke(Point s, Point n, Point e, double length);
    // The dash position and the on/off state are passed by pointer so that they can carry over
    // from one segment to the next and a pattern can run on around the corners of a polyline.
    void draw_dashed_segment(const Point* p, const Point* q, double* phase, bool* on);
    void draw_arc_stroke(Point s, Point z, double sweep, double start_angle);
    // Both switches must be on: the driver's own colour pens and the base's use_colors.
    bool color_pens_active() const { return color_pens && use_colors; }

    std::unique_ptr<grs_text_writer> out;
    // Starts at -1, not 0, and get_lines_written passes that on as it is.
    int32_t lines_written = -1;
    int32_t instructions_on_line = 0;
    // With 40 units to the millimetre, the default pen width of 0.35 mm is 14 plotter units.
    double plotter_units_per_mm = 40.0;
    int32_t line_type = 1;
    bool color_pens = true;
    int32_t pen_count = 1;
    // Every entry starts with the defaults of grs_hpgl_pen, and pen_count starts at 1, so one pen
    // exists before a table is read.
    grs_hpgl_pen pens[256];
    int32_t current_pen = 0;
    int32_t current_pen_color = 0;
    double current_pen_width = 0.0;
    // No real width is negative, so the first width asked for differs from this one.
    double wanted_width = -1.0;
    int32_t stroke_count = 1;
    double stroke_excess = 0.0;
    double stroke_step = 0.0;
    // Holds at most 100 lengths, while a registered dash list may be longer, so dash_count has to
    // stay within this bound.
    double dash_lengths[100] = {};
    int32_t dash_count = 0;
    double dash_total = 0.0;
    std::string init_string;
    char origin[3] = "m";
    bool pen_down = false;
};

// "hpgl" (offered as a plot format) and "hp-gl".
void grs_hpgl_devices();

// Where the pen table is read when the caller gave no path: the user's
// configuration, then the installation's; empty when neither is readable.
std::string grs_hpgl_find_pen_table(const char* name);

// "Error: message" / "Warning: message" on the standard error stream.
void grs_print_error(const char* message);
void grs_print_warning(const char* message);
