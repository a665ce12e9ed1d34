/*
 * Writes page content while keeping a record of the PostScript graphics state: line style, width,
 * colour, cap and join as last written. Lines gather in a current path, which close_path ends. A
 * stroke uses the state in force when it is executed, so an open path has to be finished before
 * the pen changes, or its earlier lines would take on the new pen. Text is gathered in the same
 * way, in runs that flush_run writes out.
 */
#pragma once
// PostScript / EPS plot driver: one page, header, prolog, page set-up,
// drawing lines and trailer.

#include <memory>
#include <string>
#include <vector>

#include "grs/grs.h"

class grs_text_writer;

class grs_postscript_rec : public grs_rec {
public:
    grs_postscript_rec(const char* name, const char* short_name, uint8_t option, bool own_color);
    ~grs_postscript_rec() override;

    void color(int32_t rgb) override;
    void line(const Point* a, const Point* b) override;
    void polyline(const Point* pts, int32_t n) override;
    void fill_multiline(const Point* pts, int32_t n) override;
    void segments(const Point* ends, int32_t n) override;
    void fill_arc(const Point* centre, double radius, uint8_t filled) override;
    void arc_3p(const Point* centre, const Point* start, const Point* end) override;
    void blank_quad(const Point* corners) override;
    void blank_circle(const Point* centre, double radius) override;
    void text_background(const char* font_name, const char* text, const Point* pos, double angle,
                         double height, double width_factor, double slant, int32_t mirror,
                         Point* end, double descent, double margin) override;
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

    // Colour needs both the driver's own flag and the base's use_colors; either one being off
    // gives false.
    bool is_color() const { return own_color && use_colors; }
    void close_path();
    bool count_path(int32_t n);
    void update_pen();
    void write_dash(int32_t style);
    void write_line_width(double w);
    int32_t get_lines_written() const { return lines_written; }

private:
    struct text_entry {
        std::string token;
        int kind;
    };
    void write_fill_color();
    // Each number is padded to at least ten characters, so 12.5 becomes three spaces and 12.5000.
    // Larger numbers widen the field, and the space between keeps the two apart.
    void put_xy(double x, double y);  // "%10.4lf %10.4lf"
    void put_rgb();                   // "%10.6lf %10.6lf %10.6lf"

    void add_to_run(const char* token, int kind);
    void flush_run();
    void replay_widths(std::size_t upto);
    void write_composite(const Point& p, double angle_deg, bool rotated, uint8_t byte, double f_size);
    // Is not given the slant, so slanting a text does not move the end point it works out.
    void text_end(const char* font_name, const char* text, const Point* pos, double angle,
                  double h, double width_factor, int32_t mirror, Point* end);

    std::unique_ptr<grs_text_writer> out;
    int32_t lines_written = -1;
    // Counted against path_limit because an interpreter can refuse a path with too many points; a
    // long polyline may have to be stroked in parts.
    int32_t path_count = 0;
    int32_t path_limit = 1500;
    double coordinate_factor = 1.0;
    bool path_closed = true;
    int32_t style_written = 1;
    double width_written = 0.0;
    // A width of 0.0 is one a line could really ask for, so width_written alone cannot show that
    // nothing has been written yet; this flag starts true for that case.
    bool width_forced = true;
    int32_t color_written = 0;
    double red = 0, green = 0, blue = 0;
    int gray = 0;
    // The written value is what the output last set and the wanted one is what the next line
    // needs. They start equal, so there is no difference to write at first.
    int cap_written = 1, cap_wanted = 1;
    int join_written = 1, join_wanted = 1;
    bool own_color = true;
    std::string login_name;
    std::string creation_date;
    std::string path;
    // Text state: the tokens of the characters written so far, the current run.
    std::vector<text_entry> char_table;
    // Text gathered but not yet written. No further character follows the last run to push it out,
    // so it has to be flushed when the text ends.
    std::string run;
    int run_kind = 99;
    double run_size = 0.0;
    bool courier = false;
};

// "postscript_black_white" and "postscript", registered in this order.
void grs_postscript_devices();

// Escapes a text for a PostScript string: \( \) \\ and octal for control bytes.
std::string grs_ps_escape(const char* text);
