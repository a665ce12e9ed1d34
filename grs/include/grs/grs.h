#pragma once
// The graphic output driver: every drawing goes through the current device,
// one registered grs_rec, by its virtual operations (slot order fixed).

#include <cstdint>
#include <functional>
#include <vector>

#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_object.h"
#include "gdglib/gdg_vector.h"

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// One boundary segment of a contour fill; chains end with next == nullptr.
struct grs_segment {
    grs_segment* next = nullptr;
    int32_t unused = 0;
    uint32_t kind = 0;  // 0 line, 1 circular arc, 2 elliptic arc
    Point start;
    Point end;
    uint8_t partial = 0;
    Point centre;
    double sweep = 0.0;
    double a = 0.0;
    double b = 0.0;
    double rotation = 0.0;
    uint8_t forward = 0;
};

struct grs_contour_hole {
    grs_contour_hole* next = nullptr;
    int32_t unused = 0;
    const grs_segment* first = nullptr;
};

constexpr int grs_point_buffer_size = 256;

class grs_rec {
public:
    grs_rec(const char* name, const char* short_name, uint8_t plot_format);
    virtual ~grs_rec();
    grs_rec(const grs_rec&) = delete;
    grs_rec& operator=(const grs_rec&) = delete;

    // 0..11: sheet size and pen state
    virtual double get_height();
    virtual double get_width();
    virtual void set_line_style(int32_t style);
    virtual void set_fill_pattern(int32_t pattern);
    virtual void color(int32_t rgb);
    virtual void set_line_width(double width);
    virtual void set_highlight(uint8_t flag);
    virtual void set_text_as_calls(uint8_t flag);
    virtual void set_pen(int32_t style, double width, int32_t rgb, uint8_t highlight,
                         uint8_t no_text_bg);
    virtual void set_pen_masked(int32_t style, double width, int32_t rgb, uint8_t mask);
    virtual void set_fill_style(int32_t pattern, uint8_t highlight, uint8_t no_text_bg);
    virtual void set_hatch(int32_t packed_kind, double spacing, double angle, int32_t rgb,
                           Point origin, uint8_t mask);
    // 12..38: drawing
    virtual void point(const Point* p, int32_t kind, double size);
    virtual void line(const Point* a, const Point* b);
    virtual void line_deferred(const Point* a, const Point* b);
    virtual void polyline(const Point* pts, int32_t n);
    virtual void fill_multiline(const Point* pts, int32_t n);
    virtual void fill_arc(const Point* centre, double radius, uint8_t filled);
    virtual void fill_arc_deferred(const Point* centre, double radius, uint8_t filled);
    virtual void arc_3p(const Point* centre, const Point* start, const Point* end);
    virtual void arc_3p_deferred(const Point* centre, const Point* start, const Point* end);
    virtual void arc_angles(const Point* centre, double radius, double start, double sweep);
    virtual void arc_sweep(const Point* centre, const Point* start, double sweep);
    virtual void ellips(const Point* centre, double a, double b, double rotation);
    virtual void arc_ellips(const Point* start, const Point* end, const Point* centre, double a,
                            double b, double rotation, uint8_t forward);
    virtual void blank_quad(const Point* corners);
    virtual void blank_circle(const Point* centre, double radius);
    virtual void text_background(const char* font_name, const char* text, const Point* pos,
                                 double angle, double height, double width_factor, double slant,
                                 int32_t mirror, Point* end, double margin, double margin2);
    virtual void font(const char* font_name, const char* text, const Point* pos, double angle,
                      double height, double width_factor, double slant, int32_t mirror,
                      Point* end);
    virtual void text_boxed(const char* font_name, const char* text, const Point* pos,
                            double angle, double height, double width_factor, double slant,
                            int32_t mirror, Point* end, double margin, double margin2);
    virtual void fill_rectangle(const Point* corner, double w, double h, uint8_t filled);
    virtual void triangle(const Point* a, const Point* b, const Point* c, uint8_t filled);
    virtual void triangle_deferred(const Point* a, const Point* b, const Point* c,
                                   uint8_t filled);
    virtual void fill_polygon(const Point* pts, int32_t n, int32_t shape);
    virtual void fill_contour(const grs_segment* outer, const grs_contour_hole* holes);
    virtual void fill_object(const GDGObject* object);
    virtual void fill_region(GDGCurveArray curves);
    virtual void fill_path(const double* x, const double* y, const int32_t* flags, int32_t n);
    virtual void zigzag_line(Point a, Point b);
    // 39..51: runs, drawables, dash lists, deferred lists
    virtual bool open(const char* target, double height, double width, const double* transform,
                      double scale, int32_t mirror, uint8_t option, const char* title);
    virtual int32_t close();
    virtual int32_t set_drawable(void* display, void* drawable, void* gc, double device_scale);
    virtual int32_t define_dash_list(uint16_t n, const uint16_t* lengths, uint8_t absolute);
    virtual const double* get_dash_list(int32_t id, int32_t* n);
    virtual void flush_blank_quads();
    virtual void flush_blank_circles();
    virtual void flush_texts();
    virtual void flush_lines();
    virtual void flush_circles();
    virtual void flush_arcs();
    virtual void flush_triangles();
    virtual double get_device_scale();
    // 52..62: coordinates
    virtual void transform_point(const Point* in, Point* out);
    virtual int32_t transform_points(const Point* in, Point* out, int32_t n);
    virtual void transform_length(double length, double* out);
    virtual int32_t get_mirror_kind();
    virtual double get_rotation();
    virtual void offset_point(const Point* base, double dx, double dy, double c, double s,
                              int32_t kind, Point* out);
    virtual void direction(double angle, double* c, double* s);
    virtual int32_t count_segment_points(const grs_segment* seg);
    virtual Point* segment_points(const grs_segment* seg, Point* out);
    virtual Point* segment_start(const grs_segment* seg, Point* out);
    virtual Point vector_to_point(GDGVector v);
    // 63: n segments, their ends in pairs (2n points): what n calls of
    // line() draw, in their order and with the pen set now; a driver may
    // draw them at once.
    virtual void segments(const Point* ends, int32_t n);

    // Non-virtual helpers.
    void set_transform(const double* matrix, double scale, int32_t mirror);
    double scale_reciprocal();
    void set_creator(const char* text);
    void flush_blanks();
    void flush_deferred();
    // The two halves of a hatched fill_region, for callers that keep the
    // lines of an unchanged region: whether fill_region hatches now (a fill
    // kind set and no solid fill), the end points of the hatch lines of the
    // curves under the current hatch kind, spacing, angle and origin (in
    // pairs, drawing coordinates), and drawing such lines.
    bool hatches_regions() const { return fill_kind != 0 && !is_solid_fill(); }
    std::vector<GDGVector> region_hatch_ends(GDGCurveArray curves) const;
    void draw_hatch_ends(const std::vector<GDGVector>& ends);

    const char* get_name() const { return name; }
    const char* get_short_name() const { return short_name; }
    uint16_t get_capabilities() const { return capabilities; }
    grs_rec* get_next() const { return next; }
    int32_t get_line_style() const { return line_style; }
    int32_t get_fill_pattern() const { return fill_pattern; }
    double get_line_width() const { return line_width; }
    int32_t get_color() const { return current_color; }
    double get_inverse_scale() const { return inverse_scale; }
    void set_inverse_scale(double v) { inverse_scale = v; }
    uint8_t get_no_text_background() const { return no_text_background; }
    void set_no_text_background(uint8_t v) { no_text_background = v; }
    uint8_t get_zigzag() const { return zigzag; }
    void set_zigzag(uint8_t v) { zigzag = v; }
    uint8_t get_text_background() const { return text_background_on; }
    double get_unit_scale() const { return unit_scale; }
    void set_unit_scale(double v) { unit_scale = v; }
    uint8_t get_use_colors() const { return use_colors; }
    void set_use_colors(uint8_t v) { use_colors = v; }
    uint8_t get_text_as_calls() const { return text_as_calls; }
    uint8_t get_display_widths() const { return display_widths; }
    void set_display_widths(uint8_t v) { display_widths = v; }
    uint8_t get_draw_points() const { return draw_points; }
    void set_draw_points(uint8_t v) { draw_points = v; }
    bool is_plot_format() const { return plot_format != 0; }
    const char* get_config_name() const { return config_name; }
    void set_config_name(const char* v) { config_name = v; }
    const char* get_config_path() const { return config_path; }
    void set_config_path(const char* v) { config_path = v; }
    uint16_t get_fill_kind() const { return fill_kind; }
    void set_fill_kind(uint16_t v) { fill_kind = v; }
    double get_hatch_spacing() const { return hatch_spacing; }
    void set_hatch_spacing(double v) { hatch_spacing = v; }
    double get_hatch_angle() const { return hatch_angle; }
    void set_hatch_angle(double v) { hatch_angle = v; }
    Point get_hatch_origin() const { return hatch_origin; }
    void set_hatch_origin(Point v) { hatch_origin = v; }
    bool is_solid_fill() const { return solid_fill_a != 0 && solid_fill_b != 0; }
    uint8_t is_recording() const { return recording; }
    void set_recording(uint8_t v) { recording = v; }
    uint8_t get_pen_mask() const { return pen_mask; }
    void set_pen_mask(uint8_t v) { pen_mask = v; }
    int32_t get_background_color() const { return background_color; }
    void set_background_color(int32_t v) { background_color = v; }
    void set_foreground_color(int32_t v) { foreground_color = v; }
    double get_plot_pen_width() const { return plot_pen_width; }
    void set_plot_pen_width(double v) { plot_pen_width = v; }
    int32_t get_width_mode() const { return width_mode; }
    void set_width_mode(int32_t v) { width_mode = v; }
    uint8_t get_zoom_widths() const { return zoom_widths; }
    void set_zoom_widths(uint8_t v) { zoom_widths = v; }
    uint8_t get_logo() const { return logo; }
    void set_logo(uint8_t v) { logo = v; }
    uint8_t get_portrait() const { return portrait; }
    void set_portrait(uint8_t v) { portrait = v; }
    uint8_t get_din_a4() const { return din_a4; }
    void set_din_a4(uint8_t v) { din_a4 = v; }
    void set_solid_fill_a(uint8_t v) { solid_fill_a = v; }
    const char* get_creator() const { return creator; }
    const double* get_transform() const { return transform; }
    uint8_t get_transform_active() const { return transform_active; }

protected:
    // A background area: recorded while recording, else filled in the
    // background colour with the current colour kept.
    void paint_blank_quad(const Point* corners);
    void paint_blank_circle(const Point* centre, double radius);
    // The output transform followed by y -> height - y (devices whose y axis
    // points the other way).
    void transform_point_flipped(const Point* in, Point* out);
    int32_t transform_points_flipped(const Point* in, Point* out, int32_t n);

    // A point array of n entries: the shared buffer when it is big enough.
    class point_array {
    public:
        point_array(grs_rec* owner, int32_t n);
        ~point_array();
        point_array(const point_array&) = delete;
        point_array& operator=(const point_array&) = delete;
        Point* data() { return pts; }
    private:
        Point* pts;
        bool owned;
    };

    char name[256] = {};
    char short_name[5] = {};
    uint8_t plot_format = 0;
    grs_rec* next = nullptr;
    uint16_t capabilities = 0;
    int32_t line_style = 1;
    int32_t fill_pattern = -1;
    double line_width = 0.35;
    double plot_pen_width = 0.318;
    double inverse_scale = 3.0;
    int32_t current_color = 0;
    int32_t background_color = 0xFFFFFF;
    int32_t foreground_color = 0;
    uint8_t highlight = 0;
    uint8_t no_text_background = 0;
    uint8_t zoom_widths = 0;
    uint8_t zigzag = 0;
    double unit_scale = 1.0;
    uint8_t text_background_on = 255;
    uint8_t use_colors = 255;
    uint8_t text_as_calls = 0;
    uint8_t display_widths = 255;
    uint8_t draw_points = 255;
    uint8_t logo = 255;
    char creator[80] = {};
    const char* config_name = nullptr;
    const char* config_path = nullptr;
    Point* point_buffer = nullptr;
    double hatch_spacing = 10.0;
    double hatch_angle = 0.78539816339744830962;
    uint16_t fill_kind = 1;
    Point hatch_origin;
    uint8_t solid_fill_a = 0;
    uint8_t solid_fill_b = 0;
    double height = 297.0;
    double width = 210.0;
    uint8_t portrait = 0;
    uint8_t din_a4 = 0;
    double transform[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double scale = 1.0;
    int32_t mirror_kind = 0;
    uint8_t transform_active = 0;
    uint8_t recording = 0;
    uint8_t pen_mask = 3;
    int32_t width_mode = 0;
};

// Registry.
grs_rec* grs_set_device(const char* name = nullptr);
grs_rec* grs_get_next_device(grs_rec* driver);
extern bool grs_output_to_screen;
extern const char* grs_creator_name;
// Spacing of the strokes that fill arrowhead triangles on plotters (drawing
// units); the drawing code sets it before it draws filled arrowheads.
extern double gra_fill_stroke_spacing;

// Direction angle of (x, y) in [0, 2*pi).
double grs_angle_of(double x, double y);
// Segments of a circular arc of radius r and sweep w (one drawing unit chord error).
int32_t grs_arc_segments(double r, double sweep);
// Segments of an elliptic arc or ellipse, 3 or 80..255.
int32_t grs_ellipse_segments(double a, double b, double sweep);
// Points along a closed curve for filling: chords of one drawing unit's
// deviation on arcs and ellipses, then the curve's end point.
std::vector<GDGVector> grs_curve_points(const GDGCurve& curve);
// The nested strokes that fill triangle p, b, c at spacing g, one emitted
// point run per pass (plotters without area fills).
void grs_triangle_fill_passes(Point p, Point b, Point c, double g,
                              const std::function<void(const Point*, int32_t)>& emit);
// The closed box (5 points) behind a text of height h and advance w at pos:
// a the descent below the baseline, b the margin around, slant limited to
// 85 degrees, corners mirrored by the text's mirror kind.
void grs_text_box_corners(const Point* pos, double angle, double h, double w, double slant,
                          double a, double b, int32_t mirror, Point* out);
