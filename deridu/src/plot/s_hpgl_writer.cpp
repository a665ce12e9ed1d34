// The HP-GL writer: attributes as line types and pens, raw operations in
// plotter units (1/40 mm, four per device unit), the paper frame.

#include "v3_plot/plot_hpgl.h"
#include "v3_plot/plot_output.h"

#include "v3_geo/g2d.h"
#include "v3_geo/g2d_errors.h"

#include "runtime/mes_print.h"

#include <cmath>

namespace {

// Turns raw drawing operations into HP-GL text and fills the shared g2d_current_device for the
// plotter and for its screen test. Setup hands out the function pointers; the open function then
// resets the pen state and writes the paper frame. After that, setting attributes only records
// what is wanted, and the plotter's raw operations write the pending change before their
// coordinates. g2d_plot carries the paper size, the file name and line_count, where -1 marks a
// failed open or close.
constexpr int hpgl_open_error = 55;
const int plot_draw_types = 0;
plot_text_function plot_text = nullptr;

// The wanted_ fields hold the last request, the current_ fields what the file already says.
// current_pen stores the width class, not the pen number, so going from class 3 to 4 writes sp 3
// again.
struct hpgl_state {
    Plot_output file;
    int current_code = -1;
    int current_pen = 0;
    int wanted_code = 0;
    int wanted_class = 1;
    double pattern_length = 0.0;
} hpgl;

// Writes nothing itself, so attribute changes with no drawing between them cost no output.
int hpgl_set_attributes(std::int16_t line_type, std::uint8_t width_class, int, int)
{
    int type = line_type;
    // Type 6 has no pattern of its own: the dash switch makes it type 1 (code 2) or solid.
    if (type == 6)
        type = g2d_plot.dash_switch ? 1 : 0;
    static constexpr int codes[6] = {0, 2, 5, 6, 3, 1};
    // Types beyond the table draw solid.
    hpgl.wanted_code = type >= 0 && type <= 5 ? codes[type] : 0;
    hpgl.wanted_class = width_class;
    return 1;
}

void hpgl_flush_attributes()
{
    bool written = false;
    const double p = hpgl.pattern_length;
    if (hpgl.wanted_code != hpgl.current_code) {
        switch (hpgl.wanted_code) {
        case 0:
            hpgl.file.printf("sp %2d; ", 1);
            // Code 1 has already written a bare lt, so a change from 1 to 0 needs no second one.
            if (hpgl.current_code != 1) {
                hpgl.file.put("lt;");
                ++g2d_plot.line_count;
            }
            break;
        case 1:
            hpgl.file.put("lt;");
            ++g2d_plot.line_count;
            break;
        // Codes 2 and 3 share the plotter's pattern 2 and differ in length alone: p = 2.0 gives
        // 2.4 and 0.4.
        case 2:
            hpgl.file.printf("lt %1d %8.4lf;", 2, 1.2 * p);
            ++g2d_plot.line_count;
            break;
        case 3:
            hpgl.file.printf("lt %1d %8.4lf;", 2, 0.2 * p);
            ++g2d_plot.line_count;
            break;
        default:
            hpgl.file.printf("lt %1d %8.4lf;", hpgl.wanted_code, p);
            ++g2d_plot.line_count;
            break;
        }
        written = true;
    }
    if (hpgl.wanted_class != hpgl.current_pen) {
        // Any class other than 1 and 2, 0 included, takes pen 3.
        const int pen = hpgl.wanted_class == 1 ? 1 : hpgl.wanted_class == 2 ? 2 : 3;
        hpgl.file.printf("sp %2d; ", pen);
        hpgl.current_pen = hpgl.wanted_class;
        written = true;
    }
    if (written) {
        hpgl.file.put("\n");
        ++g2d_plot.line_count;
        hpgl.current_code = hpgl.wanted_code;
    }
}

// The flush has to come first, since lt and sp act on what follows them. The pen stays down at the
// end; the next operation begins with its own pu.
void hpgl_raw_line(int x1, int y1, int x2, int y2, int)
{
    hpgl_flush_attributes();
    hpgl.file.printf("pu %8d %8d; pd %8d %8d;\n", 4 * x1, 4 * y1, 4 * x2, 4 * y2);
    ++g2d_plot.line_count;
}

int hpgl_raw_line_pairs(int* xs, int* ys, int n, int width)
{
    // n counts points, not lines: with n = 5 two lines are drawn and the fifth point is left out.
    for (int i = 0; i + 1 < n; i += 2)
        hpgl_raw_line(xs[i], ys[i], xs[i + 1], ys[i + 1], width);
    return n / 2;
}

void hpgl_raw_polyline(const int* xs, const int* ys, int n, int)
{
    if (n < 1)
        return;
    hpgl_flush_attributes();
    hpgl.file.printf("pu %8d %8d; pd;\n", 4 * xs[0], 4 * ys[0]);
    ++g2d_plot.line_count;
    bool line_open = false;
    for (int i = 1; i < n; ++i) {
        hpgl.file.printf(" pa %8d %8d;", 4 * xs[i], 4 * ys[i]);
        line_open = true;
        // Three points go on a row. With n = 5, points 1 to 3 fill the first row and point 4
        // leaves one open, which is ended after the loop.
        if (i % 3 == 0) {
            hpgl.file.put("\n");
            ++g2d_plot.line_count;
            line_open = false;
        }
    }
    if (line_open) {
        hpgl.file.put("\n");
        ++g2d_plot.line_count;
    }
}

void hpgl_raw_circle(int x, int y, double radius, int)
{
    // Written as a negation so that a NaN radius is turned away too.
    if (!(radius > 0.1))
        return;
    hpgl_flush_attributes();
    // ci draws around the current pen position, so the pu to the centre must precede it.
    hpgl.file.printf("pu %8d %8d; ci %8.2lf;\n", 4 * x, 4 * y, 4.0 * radius);
    ++g2d_plot.line_count;
}

// aa starts at the pen position and takes the centre and a sweep, so the end point serves only to
// compute the angle. The sweep goes out in whole degrees: pi / 2 gives 90.
void hpgl_raw_arc(int x1, int y1, int, int, int x2, int y2, int xc, int yc, double radius, int)
{
    if (!(radius > 0.1))
        return;
    hpgl_flush_attributes();
    g2d_point c, p1, p2;
    c.x = xc;
    c.y = yc;
    p1.x = x1;
    p1.y = y1;
    p2.x = x2;
    p2.y = y2;
    double start = 0.0, sweep = 0.0;
    g2d_arc_angles(c, p1, p2, &start, &sweep);
    const int degrees = plot_round(sweep * 180.0 / G2D_PI);
    hpgl.file.printf("pu %8.0lf %8.0lf pd;aa%8d %8d %8d;\n", 4.0 * x1, 4.0 * y1, 4 * xc, 4 * yc, degrees);
    ++g2d_plot.line_count;
}

bool open_file(const char* path)
{
    plot_masks.polygons.clear();
    g2d_plot.file_name = path;
    if (!hpgl.file.open(path)) {
        g2d_error_message(hpgl_open_error, nullptr);
        g2d_plot.line_count = -1;
        return false;
    }
    g2d_plot.line_count = 0;
    // No line type has code -1, so the first flush after an open writes the type whatever the
    // previous plot left behind.
    hpgl.current_code = -1;
    hpgl.current_pen = 0;
    return true;
}

void write_frame()
{
    const double w = g2d_plot.paper_width_mm, h = g2d_plot.paper_height_mm;
    // HP-GL takes pattern lengths as a percentage of a diagonal. This is 10 mm against the
    // paper's: 400 x 300 mm has a diagonal of 500, so the value is 2.0.
    hpgl.pattern_length = 1000.0 / std::sqrt(w * w + h * h);
    // Half the paper in plotter units, as the origin lies in the middle of the sheet: 420 mm gives
    // a = 8400.
    const int a = plot_round(w / 2.0 * 40.0), b = plot_round(h / 2.0 * 40.0);
    hpgl.file.printf("sp     1; pu %8d %8d; pd %8d %8d; pa %8d %8d;\n", -a, -b, a, -b, a, b);
    hpgl.file.printf("sp  2;    pa %8d %8d;pa %8d %8d;\n", -a, b, -a, -b);
    hpgl.file.put("ca 2; sa;\n");
    g2d_plot.line_count += 6;
}

void hpgl_open(const char* path)
{
    if (!open_file(path))
        return;
    const double scale = g2d_plot.device_scale;
    // Shifts the window by half the paper to match the centred frame: 420 mm at scale 2 adds 1050.
    // A failed open leaves it unshifted.
    g2d_plot.window_x += g2d_plot.paper_width_mm / scale * 10.0 / 2.0;
    g2d_plot.window_y += g2d_plot.paper_height_mm / scale * 10.0 / 2.0;
    write_frame();
}

void hpgl_test_open(const char* path)
{
    plot_masks.polygons.clear();
    plot_frame_mask();
    // open_file empties the mask list, so the frame mask is held aside and put back once the file
    // is open.
    auto frame = std::move(plot_masks.polygons);
    if (!open_file(path))
        return;
    plot_masks.polygons = std::move(frame);
    write_frame();
}

void hpgl_close()
{
    if (hpgl.file.close())
        mes_printf("          %5d lines written on plotfile    %s \n ", g2d_plot.line_count, g2d_plot.file_name.c_str());
    else {
        mes_error_printf("plotfile %s could not be written\n", g2d_plot.file_name.c_str());
        g2d_plot.line_count = -1;
    }
    plot_masks.polygons.clear();
}

} // namespace

void plot_install_pipeline(int units_per_mm)
{
    g2d_device& d = g2d_current_device;
    // Wipes the whole device, so a setup function has to assign its own members after this call.
    d = g2d_device{};
    d.pen_plotter = 1;
    d.float_coords = 0xff;
    d.units_per_mm = units_per_mm;
    d.draw_types = &plot_draw_types;
    d.line = plot_line;
    d.polyline = plot_polyline;
    d.line_pairs = plot_line_pairs;
    d.circle = plot_circle;
    d.arc = plot_arc;
    d.arc_ccw = plot_arc_ccw;
    d.arc_cw = plot_arc_cw;
    d.clip_line = gen_clip_line;
    d.clip_circle = plot_clip_circle;
    d.clip_arc = plot_clip_arc;
    d.mask_polygon = plot_mask_polygon;
    d.mask_circle = plot_mask_circle;
    d.rectangle = plot_rectangle;
    // Copied now: a function passed to plot_set_text later reaches this member only at the next
    // setup.
    d.text = plot_text;
    d.fill_triangle = plot_hatch_triangle;
    d.fill_polygon = plot_fill_polygon_mask;
    d.fill_circle = plot_fill_circle_mask;
}

namespace {

void install_hpgl_pipeline(int units_per_mm)
{
    plot_install_pipeline(units_per_mm);
    g2d_current_device.close = hpgl_close;
}

} // namespace

void plot_set_text(plot_text_function text)
{
    plot_text = text;
}

plot_text_function plot_text_operation()
{
    return plot_text;
}

const void* hpgl_device_setup()
{
    install_hpgl_pipeline(10);
    g2d_device& d = g2d_current_device;
    d.open = hpgl_open;
    d.set_attributes = hpgl_set_attributes;
    d.raw_line = hpgl_raw_line;
    d.raw_polyline = hpgl_raw_polyline;
    d.raw_line_pairs = hpgl_raw_line_pairs;
    d.raw_circle = hpgl_raw_circle;
    d.raw_arc = hpgl_raw_arc;
    return d.draw_types;
}

const void* hpgl_test_device_setup()
{
    // The test device shows on the screen what the plotter would draw:
    // its raw operations are the screen's.
    g2d_screen_device_setup();
    // The copy must be taken before install_hpgl_pipeline clears the device. With the screen's raw
    // operations in place, the plot file receives just the frame.
    const g2d_device screen = g2d_current_device;
    install_hpgl_pipeline(4);
    g2d_device& d = g2d_current_device;
    d.open = hpgl_test_open;
    d.set_attributes = screen.set_attributes;
    d.raw_line = screen.line;
    d.raw_polyline = screen.polyline;
    d.raw_line_pairs = screen.line_pairs;
    d.raw_circle = screen.circle;
    d.raw_arc = screen.arc;
    // A screen that draws nothing (a batch run) takes the pieces silently.
    if (d.raw_line == nullptr)
        d.raw_line = [](int, int, int, int, int) {};
    if (d.raw_polyline == nullptr)
        d.raw_polyline = [](const int*, const int*, int, int) {};
    if (d.raw_line_pairs == nullptr)
        d.raw_line_pairs = [](int*, int*, int n, int) { return n / 2; };
    if (d.raw_circle == nullptr)
        d.raw_circle = [](int, int, double, int) {};
    if (d.raw_arc == nullptr)
        d.raw_arc = [](int, int, int, int, int, int, int, int, double, int) {};
    if (d.set_attributes == nullptr)
        d.set_attributes = [](std::int16_t, std::uint8_t, int, int) { return 1; };
    return d.draw_types;
}
