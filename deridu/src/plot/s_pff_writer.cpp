// The picture-file writer: records of fixed-width numbers in the unit
// square of the paper; line widths as records, as parallel strokes or as
// pens; dash patterns drawn by the writer.

#include "v3_plot/plot_hpgl.h"
#include "v3_plot/plot_output.h"

#include "v3_geo/g2d.h"
#include "v3_geo/g2d_errors.h"

#include "grs/grs_mokrapff.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cmath>

namespace {

// Writes a plot as text records in coordinates where the longer paper side is 1. pff_open fixes
// the scale s and the stroke width b, on which the later conversions rest. Attributes are only
// noted when set; the drawing operations flush them, then cut lines and arcs into dashes, and each
// dash becomes one record or several parallel ones. pff_close adds the closing record and reports
// a write failure through line_count.
constexpr int pff_open_error = 55;
// This table (in mm) and the next (pen numbers) are indexed by width class: class 2 is 0.35 mm or
// pen 8. Entry 0 is not reached, because class_of turns 0 into 3.
constexpr double class_widths[5] = {0.0, 0.25, 0.35, 0.5, 0.18};
constexpr int class_pens[5] = {0, 7, 8, 9, 6};

void default_colours(int colour, double rgb[3])
{
    const double v = colour == 0 ? 1.0 : 0.0;
    rgb[0] = rgb[1] = rgb[2] = v;
}

struct pff_state {
    Plot_output file;
    double base_mm = 0.18;
    // 0 writes style and width as records, 1 draws wide lines as parallel strokes, 2 sends a pen
    // number for the width class in place of the colour.
    int width_mode = 1;
    pff_colour_function colours = default_colours;
    // s converts device units to the unit square; b is the width of one stroke and w the width to
    // fill, both on that scale.
    double s = 1.0;
    double b = 0.0;
    int wanted_style = 0, written_style = 0;
    double wanted_width = 0.0, written_width = 0.0, w = 0.0;
    int wanted_colour = 1, written_colour = 1;
    // Dash and gap lengths alternate, beginning with a dash. Style 3 uses all six places, so a
    // longer pattern needs a larger array.
    double dashes[6] = {};
    int dash_count = 0;
    double dash_total = 0.0;
    bool dashed = false;
} pff;

// ints and reals announce how many numbers follow and must agree with what is printed next:
// header(2, 11, 1, 3) precedes one integer and three reals.
void header(int group, int code, int ints, int reals)
{
    pff.file.printf("%5d%5d%5d%5d%5d\n", group, code, ints, reals, 0);
}

int class_of(int v)
{
    return v >= 1 && v <= 4 ? v : 3;
}

int pff_set_attributes(std::int16_t t, std::uint8_t v, int, int c)
{
    int style = t, width_class = v;
    if (t == 6) {
        style = g2d_plot.dash_switch ? 1 : 0;
        // With the switch on, type 6 overrides the requested width as well as the style.
        if (g2d_plot.dash_switch)
            width_class = 2;
    }
    width_class = class_of(width_class);
    pff.wanted_style = style;
    // From mm to device units to the unit square: class 2 on paper 420 mm long gives 0.35 * 10 /
    // 4200, about 0.00083.
    pff.wanted_width = class_widths[width_class] * 10.0 * pff.s;
    pff.wanted_colour = pff.width_mode == 2 ? class_pens[width_class] : c;
    return 1;
}

void set_dashes(std::initializer_list<double> mm)
{
    pff.dash_count = 0;
    pff.dash_total = 0.0;
    for (double m : mm) {
        pff.dashes[pff.dash_count++] = m * 10.0 * pff.s;
        pff.dash_total += m * 10.0 * pff.s;
    }
    pff.dashed = pff.dash_count > 0;
}

void pff_flush_attributes()
{
    if (pff.wanted_style != pff.written_style) {
        if (pff.width_mode == 0) {
            pff.written_style = pff.wanted_style;
            // The style code in the file stands for the pattern here, so the writer must not cut
            // the line into dashes as well.
            pff.dashed = false;
            static constexpr int codes[5] = {1, 2, 4, 6, 3};
            header(2, 6, 1, 0);
            pff.file.printf("%15d\n", pff.wanted_style >= 0 && pff.wanted_style <= 4 ? codes[pff.wanted_style] : 1);
        } else {
            pff.written_style = pff.wanted_style;
            switch (pff.wanted_style) {
            case 1: set_dashes({3.5, 1.0}); break;
            case 2: set_dashes({9.5, 1.0, 1.3, 1.0}); break;
            case 3: set_dashes({8.5, 1.0, 1.3, 1.0, 1.3, 1.0}); break;
            case 4: set_dashes({1.3, 1.3}); break;
            default:
                // An unknown style is noted as solid, so a later change to style 0 finds nothing
                // to do.
                pff.written_style = 0;
                set_dashes({});
                break;
            }
        }
    }
    if (pff.wanted_width != pff.written_width) {
        pff.written_width = pff.wanted_width;
        pff.w = pff.width_mode == 1 ? pff.wanted_width : pff.b - 0.0001;
        if (pff.width_mode == 0) {
            header(2, 15, 0, 1);
            pff.file.printf("%15.6lf\n", pff.written_width);
        }
    } else if (pff.width_mode == 2) {
        return;
    }
    if (pff.wanted_colour != pff.written_colour) {
        pff.written_colour = pff.wanted_colour;
        double rgb[3] = {1.0, 0.0, 0.0};
        if (pff.width_mode != 2)
            pff.colours(pff.wanted_colour, rgb);
        header(2, 11, 1, 3);
        pff.file.printf("%15d\n%15.6lf%15.6lf%15.6lf\n", pff.wanted_colour, rgb[0], rgb[1], rgb[2]);
    }
}

void line_record(double x1, double y1, double x2, double y2)
{
    pff.file.printf("%5d%5d%5d %4d%5d\n", 1, 1, 0, 4, 0);
    pff.file.printf("%15.6lf%15.6lf%15.6lf%15.6lf\n", x1, y1, x2, y2);
}

void arc_record(double cx, double cy, double r, double a1, double a2)
{
    header(1, 5, 0, 5);
    pff.file.printf("%15.6lf%15.6lf%15.6lf%15.6lf%15.6lf\n", cx, cy, r, a1, a2);
}

// The count of parallel strokes and their spacing for the stroke width.
int strokes(double* spacing)
{
    // With b = 0.18 and w = 0.5 mm the quotient 2.78 gives 3 strokes, spaced 0.18 - 0.04 / 2 =
    // 0.16, so neighbours overlap and the outer edges lie w apart.
    const int n = static_cast<int>(std::ceil(pff.w / pff.b));
    *spacing = n > 1 ? pff.b - (n * pff.b - pff.w) / (n - 1) : 0.0;
    return n;
}

void arc_strokes(double cx, double cy, double r, double a1, double a2)
{
    if (!(pff.width_mode == 1 && pff.w > pff.b)) {
        arc_record(cx, cy, r, a1, a2);
        return;
    }
    double d = 0.0;
    const int n = strokes(&d);
    // Starts with the outermost stroke, half of w - b beyond r, so that the strokes together cover
    // w centred on r.
    double radius = r + (pff.w - pff.b) / 2.0;
    for (int i = 0; i < n; ++i, radius -= d)
        arc_record(cx, cy, radius, a1, a2);
}

// A dash from p along the unit direction over `length`, as a meander of
// parallel strokes when the line is wider than one stroke.
void draw_dash(double px, double py, double nx, double ny, double dx, double dy, double length)
{
    if (!(pff.width_mode == 1 && pff.w > pff.b)) {
        line_record(px, py, px + length * dx, py + length * dy);
        return;
    }
    double d = 0.0;
    const int n = strokes(&d);
    double qx = px + (pff.w - pff.b) / 2.0 * nx, qy = py + (pff.w - pff.b) / 2.0 * ny;
    double sign = 1.0;
    // Each stroke runs back against the one before, and a short link along the normal joins them:
    // three strokes make five line records.
    for (int i = 0; i < n; ++i) {
        const double ex = qx + sign * length * dx, ey = qy + sign * length * dy;
        line_record(qx, qy, ex, ey);
        qx = ex;
        qy = ey;
        if (i + 1 < n) {
            line_record(qx, qy, qx - d * nx, qy - d * ny);
            qx -= d * nx;
            qy -= d * ny;
        }
        sign = -sign;
    }
}

void dashed_line(double x1, double y1, double x2, double y2, double* phase)
{
    const double length = std::hypot(x2 - x1, y2 - y1);
    // Such a line has no usable direction, and a zero length would divide by zero below. The phase
    // stays as it was.
    if (length < 0.0001)
        return;
    double px = x1 * pff.s, py = y1 * pff.s;
    double dx = (x2 - x1) / length, dy = (y2 - y1) / length;
    // Almost axis-parallel directions are made exactly so, which keeps the fixed coordinate the
    // same in every dash.
    if (std::fabs(dx) < 0.0001)
        dx = 0.0, dy = dy > 0.0 ? 1.0 : -1.0;
    else if (std::fabs(dy) < 0.0001)
        dy = 0.0, dx = dx > 0.0 ? 1.0 : -1.0;
    const double nx = -dy, ny = dx;
    double rest = length * pff.s;
    if (!pff.dashed) {
        draw_dash(px, py, nx, ny, dx, dy, rest);
        return;
    }
    // Where in the pattern the line starts.
    double into = *phase * pff.dash_total;
    int element = 0;
    while (element < pff.dash_count - 1 && into >= pff.dashes[element]) {
        into -= pff.dashes[element];
        ++element;
    }
    const double start_offset = *phase * pff.dash_total;
    double completed = start_offset - into;  // the elements before this one
    // Style 1 (dash 3.5, gap 1.0) on a 6 mm line from phase 0 gives dash 3.5, gap 1.0, dash 1.5
    // and a phase of 1.5 / 4.5 = 0.333. The next line then begins with the remaining 2.0 of that
    // dash.
    for (;;) {
        const double part = pff.dashes[element] - into;
        const bool dash = element % 2 == 0;
        if (rest <= part) {
            if (dash && rest > 1e-6)
                draw_dash(px, py, nx, ny, dx, dy, rest);
            completed += into + rest;
            break;
        }
        if (dash)
            draw_dash(px, py, nx, ny, dx, dy, part);
        rest -= part;
        px += part * dx;
        py += part * dy;
        completed += pff.dashes[element];
        into = 0.0;
        if (++element == pff.dash_count) {
            element = 0;
            completed = 0.0;
        }
    }
    *phase = std::fmod(completed, pff.dash_total) / pff.dash_total;
}

void dashed_arc(double cx, double cy, double r, double a1, double a2)
{
    const double radius = r * pff.s;
    cx *= pff.s;
    cy *= pff.s;
    if (!pff.dashed) {
        arc_strokes(cx, cy, radius, a1, a2);
        return;
    }
    // Measured as arc length; dividing a piece by the radius gives its angle. No phase is carried
    // over, so a dashed arc begins with a full dash, and the last one is cut at a2. Without a
    // positive sweep a dashed arc draws nothing.
    double left = radius * (a2 - a1);
    double a = a1;
    for (int element = 0; left > 0.0; element = (element + 1) % pff.dash_count) {
        const double piece = pff.dashes[element];
        if (element % 2 == 0) {
            if (left >= piece)
                arc_strokes(cx, cy, radius, a, a + piece / radius);
            else
                arc_strokes(cx, cy, radius, a, a2);
        }
        a += piece / radius;
        left -= piece;
    }
}

void pff_raw_line(int x1, int y1, int x2, int y2, int)
{
    pff_flush_attributes();
    double phase = 0.0;
    dashed_line(x1, y1, x2, y2, &phase);
}

void pff_raw_polyline(const int* xs, const int* ys, int n, int)
{
    if (n <= 0)
        return;
    pff_flush_attributes();
    // One phase serves the whole polyline, so the pattern runs on around the corners.
    double phase = 0.0;
    for (int i = 1; i < n; ++i)
        dashed_line(xs[i - 1], ys[i - 1], xs[i], ys[i], &phase);
}

int pff_raw_line_pairs(int* xs, int* ys, int n, int)
{
    if (n < 2)
        return 0;
    pff_flush_attributes();
    // The pattern continues from one pair to the next; the distance between the pairs does not
    // count.
    double phase = 0.0;
    for (int i = 0; i + 1 < n; i += 2)
        dashed_line(xs[i], ys[i], xs[i + 1], ys[i + 1], &phase);
    return n / 2;
}

void pff_raw_circle(int x, int y, double radius, int)
{
    if (!(radius > 0.1))
        return;
    pff_flush_attributes();
    dashed_arc(x, y, radius, 0.0, G2D_TWO_PI);
}

void pff_raw_arc(int x1, int y1, int, int, int x2, int y2, int xc, int yc, double radius, int width)
{
    if (!(radius > 0.1))
        return;
    // Beyond this radius the arc is replaced by its chord; pff_raw_line does the flush itself.
    if (radius > 32767.0) {
        pff_raw_line(x1, y1, x2, y2, width);
        return;
    }
    pff_flush_attributes();
    g2d_point c = g2d_make_point(xc, yc), p1 = g2d_make_point(x1, y1), p2 = g2d_make_point(x2, y2);
    double start = 0.0, sweep = 0.0;
    g2d_arc_angles(c, p1, p2, &start, &sweep);
    dashed_arc(xc, yc, radius, start, start + sweep);
}

// Draws text solid, in a width chosen from its height. The wanted values are put back without a
// flush, so the next drawing operation writes the change back.
void pff_text(const char* text, int length, int x, int y, double c, double s, double h, double f1, double f2,
              int width, int dir, int font, int end[2])
{
    const int style = pff.wanted_style;
    const double wanted = pff.wanted_width;
    const int colour = pff.wanted_colour;
    const double mm = std::fabs(h) / 10.0;
    // h is in tenths of a millimetre: 35 means 3.5 mm and gives class 2, a 0.35 mm line.
    const int width_class = mm > 4.9 ? 3 : mm > 3.4 ? 2 : mm > 2.4 ? 1 : 4;
    pff.wanted_style = 0;
    pff.wanted_width = class_widths[width_class] * 10.0 * pff.s;
    if (pff.width_mode == 2)
        pff.wanted_colour = class_pens[width_class];
    pff_flush_attributes();
    // Looked up at each call, so a function set after the device setup is used too. Without one,
    // end is left untouched.
    if (plot_text_function text_operation = plot_text_operation())
        text_operation(text, length, x, y, c, s, h, f1, f2, width, dir, font, end);
    pff.wanted_style = style;
    pff.wanted_width = wanted;
    pff.wanted_colour = colour;
}

void pff_open(const char* path)
{
    pff.wanted_style = pff.written_style = 0;
    pff.dashed = false;
    pff.dash_count = 0;
    pff.wanted_width = pff.written_width = 0.25;
    plot_masks.polygons.clear();
    plot_frame_mask();
    g2d_plot.file_name = path;
    if (!pff.file.open(path)) {
        g2d_error_message(pff_open_error, nullptr);
        g2d_plot.line_count = -1;
        plot_masks.polygons.clear();
        return;
    }
    const double wd = 10.0 * g2d_plot.paper_width_mm, hd = 10.0 * g2d_plot.paper_height_mm;
    // One scale for both axes keeps the proportions: 420 x 297 mm gives s = 1 / 4200, g = 1 and h
    // = 0.707.
    pff.s = 1.0 / std::max(wd, hd);
    const double g = wd * pff.s, h = hd * pff.s;
    const double white[3] = {1.0, 1.0, 1.0};
    pff.file.put(grs_pff_opening_records(g, h, g2d_plot.paper_width_mm / 1000.0, g2d_plot.paper_height_mm / 1000.0,
                                         1, white)
                     .c_str());
    pff.written_colour = 1;
    // s corresponds to 0.1 mm, which no class has, so the first width class set after the open
    // counts as a change.
    pff.written_width = pff.w = pff.s;
    // base_mm is read only here, so a new base width takes effect at the next open; anything under
    // 0.18 mm is raised to that.
    pff.b = std::max(pff.base_mm, 0.18) * 10.0 * pff.s;
    header(2, 15, 0, 1);
    pff.file.printf("%15.6lf\n", 1.0);
    header(2, 6, 1, 0);
    pff.file.printf("%15d\n", 1);
    // The writer does not count its records: 1 stands for an opened plot, -1 for a failure.
    g2d_plot.line_count = 1;
}

void pff_close()
{
    header(0, 7, 0, 0);
    if (!pff.file.close()) {
        mes_error_printf("plotfile %s could not be written\n", g2d_plot.file_name.c_str());
        g2d_plot.line_count = -1;
    }
    plot_masks.polygons.clear();
}

void pff_rectangle(int x, int y, int w, int h)
{
    const int xs[5] = {x, x + w, x + w, x, x};
    const int ys[5] = {y, y, y + h, y + h, y};
    // Uses the device's polyline, not the raw one, so the outline passes through the shared
    // pipeline. The fifth point closes it.
    g2d_current_device.polyline(xs, ys, 5, 1);
}

} // namespace

void pff_set_configuration(double base_width_mm, char width_mode)
{
    pff.base_mm = base_width_mm;
    // 't' selects records and 'p' pens; any other character selects parallel strokes.
    pff.width_mode = width_mode == 't' ? 0 : width_mode == 'p' ? 2 : 1;
}

void pff_set_colour_source(pff_colour_function source)
{
    pff.colours = source != nullptr ? source : default_colours;
}

const void* pff_device_setup()
{
    // Has to come first: it resets the device and sets its own text and rectangle, which are
    // replaced below.
    plot_install_pipeline(10);
    g2d_device& d = g2d_current_device;
    d.open = pff_open;
    d.close = pff_close;
    d.set_attributes = pff_set_attributes;
    d.text = pff_text;
    d.rectangle = pff_rectangle;
    d.raw_line = pff_raw_line;
    d.raw_polyline = pff_raw_polyline;
    d.raw_line_pairs = pff_raw_line_pairs;
    d.raw_circle = pff_raw_circle;
    d.raw_arc = pff_raw_arc;
    return d.draw_types;
}
