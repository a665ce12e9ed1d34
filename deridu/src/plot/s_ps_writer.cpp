// The PostScript device: a one-page EPS file in device units of 0.1 mm,
// strokes gathered into paths that attribute changes, fills and the path
// limit end; texts are stroked in their font.

#include "v3_plot/g2d_plot_run.h"
#include "v3_plot/plot_hpgl.h"
#include "v3_plot/plot_output.h"
#include "v3_plot/plot_ps.h"

#include "v3_geo/g2d.h"
#include "v3_geo/g2d_errors.h"

#include "grs/grs_postscript.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

namespace {

// Drawing calls become the PostScript text of a single page, with all state in the one record ps.
// postscript_device_setup fills the device table, ps_open writes the header, the operations add to
// it and ps_close ends the page. Lines and curves extend a pending path that is stroked only at a
// limit, an attribute change or a fill. Attribute calls merely store the wanted values; the next
// drawing operation writes what differs. ps_set_configuration has to run before ps_open, because
// the colour mode already shapes the header.
constexpr int ps_open_error = 55;
// A path is stroked when its count reaches this, since a PostScript interpreter may limit the size
// of a path. The counts are rough charges, 2 for a line and 20 for most curves.
constexpr int path_limit = 1000;
// Radians times this give degrees, which the PostScript arc operators expect.
constexpr double degrees = 57.29577951308232;
const int plot_draw_types = 0;

void default_colours(int, double rgb[3])
{
    rgb[0] = rgb[1] = rgb[2] = 0.0;
}

struct ps_state {
    Plot_output file;
    bool colour_mode = false;
    bool label = false;
    // The colour index that stands for the paper: write_colour writes it as white without asking
    // the colour function.
    int background = 0;
    ps_colour_function colours = default_colours;
    // True while no drawn path is pending. Flushes and fills set it, operations that add to the
    // path clear it, and it selects how the path may be ended.
    bool path_ended = true;
    int path_elements = 0;
    int pattern = 0, width_class = 0, colour = 0;
    // What the file was last told, against the wanted values above. update_attributes compares the
    // two, so repeated settings cost no output and split no path.
    int written_pattern = 0, written_class = 0, written_colour = 0;
    std::string creation;
} ps;

std::string escape(const std::string& text)
{
    return grs_ps_escape(text.c_str());
}

void flush_path()
{
    // rcsn begins with 0 0 rmoveto, which opens an empty subpath at the current point, so its
    // closepath does not draw a line from the end of the strokes back to their start. An ended
    // path has no current point, where rmoveto would be an error, so csn is used.
    ps.file.put(ps.path_ended ? " csn " : " rcsn ");
    ps.path_ended = true;
    ps.path_elements = 0;
}

void count_path(int n)
{
    // The line and arc operations count before they write, so a flush falls between two elements
    // and the next one starts the new path with its own moveto.
    ps.path_elements += n;
    if (ps.path_elements >= path_limit)
        flush_path();
}

void write_colour(int index)
{
    double rgb[3] = {1.0, 1.0, 1.0};
    if (index != ps.background)
        ps.colours(index, rgb);
    ps.file.printf("     %10.6lf %10.6lf %10.6lf setrgbcolor ", rgb[0], rgb[1], rgb[2]);
}

void update_attributes()
{
    bool written = false;
    if (ps.pattern != ps.written_pattern) {
        // PostScript applies dash, width and colour when a path is stroked, not when it is built.
        // Without this flush the lines already gathered would take on the new style; the same
        // holds for width and colour below.
        flush_path();
        static const char* const names[6] = {"solid ", "dashed ", "dashdotted ", "dashdotdotted ", "dotted ", "solid "};
        if (ps.pattern >= 0 && ps.pattern <= 5)
            ps.file.put(names[ps.pattern]);
        else if (ps.pattern == 6)
            mes_printf("error: invalid style in postscript_set_line_pattern\n");
        ps.written_pattern = ps.pattern;
        written = true;
    }
    if (ps.width_class != ps.written_class) {
        flush_path();
        const int c = ps.width_class;
        // The class is not the number in the operator's name: class 2 gives 2.5 units, class 1
        // gives 1.5, class 4 gives 1.0, and every other class gives 4 units, or 0.4 mm.
        ps.file.put(c == 2 ? "w2" : c == 4 ? "w0" : c == 1 ? "w1" : "w4");
        ps.written_class = c;
        written = true;
    }
    if (ps.colour_mode && ps.colour != ps.written_colour) {
        flush_path();
        write_colour(ps.colour);
        ps.written_colour = ps.colour;
        written = true;
    }
    if (written) {
        ps.file.put("\n");
        ++g2d_plot.line_count;
    }
}

void fill_colour()
{
    // Without colour mode ps.colour is 0 or 1 and serves directly as the gray value, black or
    // white. The callers fill between gsave and grestore, so the fill colour does not carry over
    // to later strokes.
    if (ps.colour_mode) {
        ps.file.put(" closepath ");
        write_colour(ps.colour);
        ps.file.put(" fill");
    } else {
        ps.file.printf(" closepath  %d  setgray  fill", ps.colour);
    }
}

int ps_set_attributes(std::int16_t s, std::uint8_t w, int, int c)
{
    // Pattern 6 depends on the dash switch. With s = 6 and w = 3 it gives dashed in class 2 when
    // the switch is on, and solid in class 3 when it is off.
    ps.pattern = s == 6 ? (g2d_plot.dash_switch ? 1 : 0) : s;
    ps.width_class = s == 6 && g2d_plot.dash_switch ? 2 : w;
    // Without colours only two values remain: the background index becomes 1, white, and every
    // other index 0, black.
    ps.colour = ps.colour_mode ? c : (c == ps.background ? 1 : 0);
    return 1;
}

void ps_line(int x1, int y1, int x2, int y2, int)
{
    // Attributes come before the count: a change flushes the path and sets the count to zero, and
    // this line must be counted in the new path.
    update_attributes();
    count_path(2);
    ps.file.printf("%8d %8d moveto %8d %8d lineto\n", x1, y1, x2, y2);
    ps.path_ended = false;
    ++g2d_plot.line_count;
}

void ps_polyline(const int* xs, const int* ys, int n, int)
{
    if (n <= 0)
        return;
    update_attributes();
    // The polyline gets a path of its own, so its count starts from zero and its limit test below
    // can rely on meeting the exact value.
    flush_path();
    ps.path_ended = false;
    ps.file.printf("%8d %8d moveto \n", xs[0], ys[0]);
    ++g2d_plot.line_count;
    ++ps.path_elements;
    for (int i = 0; i < n; ++i) {
        ps.file.printf("%8d %8d lineto ", xs[i], ys[i]);
        // Breaks the text after i = 4, 8, 12 and so on, to keep the lines of the file short.
        if (i > 0 && (i - 1) % 4 == 3) {
            ps.file.put("\n");
            ++g2d_plot.line_count;
        }
        // The count is i + 1 in the first path, so the point with index 999 reaches the limit. The
        // path is stroked there, and a moveto to the same point carries the polyline on without a
        // gap.
        if (ps.path_elements == path_limit) {
            ps.path_ended = false;
            ps.file.put("\n");
            flush_path();
            ps.file.printf("%8d %8d moveto \n", xs[i], ys[i]);
            ++g2d_plot.line_count;
        }
        ++ps.path_elements;
    }
    // A flush at the last point has already written a new moveto, so the path is pending again.
    ps.path_ended = false;
}

int ps_line_pairs(int* xs, int* ys, int n, int)
{
    if (n > 0)
        update_attributes();
    for (int i = 1; i <= n / 2; ++i) {
        count_path(2);
        ps.file.printf("%8d %8d moveto %8d %8d lineto \n", xs[2 * i - 2], ys[2 * i - 2], xs[2 * i - 1], ys[2 * i - 1]);
        ps.path_ended = false;
        // Besides the running count, every 500th line of a call ends the path.
        if ((2 * i) % path_limit == 0)
            flush_path();
        ++g2d_plot.line_count;
    }
    return n / 2;
}

void ps_rectangle(int x, int y, int w, int h)
{
    const int xs[5] = {x, x + w, x + w, x, x};
    const int ys[5] = {y, y, y + h, y + h, y};
    ps_polyline(xs, ys, 5, 1);
}

void ps_circle(int x, int y, double r, int)
{
    // Radii up to 0.1 units, a hundredth of a millimetre, are dropped, and so is a NaN.
    if (!(r > 0.1))
        return;
    update_attributes();
    count_path(20);
    // The moveto goes to the point at 0 degrees, where the arc begins. Otherwise arc would first
    // draw a line to it from the current point.
    ps.file.printf("%10.4lf %10.4lf moveto %8d %8d %10.4lf         0      360 arc\n", x + r, double(y), x, y, r);
    g2d_plot.line_count += 2;
    ps.path_ended = false;
}

void ps_arc(int x1, int y1, int, int, int x2, int y2, int xc, int yc, double r, int)
{
    if (!(r > 0.1))
        return;
    update_attributes();
    // An arc with a radius above 32767 units, about 3.3 m, is drawn as its chord.
    if (r > 32767.0) {
        count_path(2);
        ps.file.printf("%8d %8d moveto %8d %8d lineto\n", x1, y1, x2, y2);
    } else {
        double start = 0.0, sweep = 0.0;
        g2d_arc_angles(g2d_make_point(xc, yc), g2d_make_point(x1, y1), g2d_make_point(x2, y2), &start, &sweep);
        count_path(20);
        // The closing 0 0 rmoveto starts a new subpath at the end of the arc, so that a later
        // closepath draws no chord across it.
        ps.file.printf("%8d %8d moveto %8d %8d %10.4lf %10.4lf %10.4lf arc 0 0 rmoveto\n", x1, y1, xc, yc, r,
                       start * degrees, (start + sweep) * degrees);
    }
    ++g2d_plot.line_count;
    ps.path_ended = false;
}

void arc_by_angles(int xc, int yc, double r, double start, double sweep, int x, int y, const char* op)
{
    if (!(r > 0.1))
        return;
    update_attributes();
    count_path(20);
    // The arc is stroked at once in a saved graphics state. newpath there empties only the copy,
    // and grestore brings back the pending path with its current point at x, y.
    ps.file.printf("%8d %8d moveto gsave newpath  %8d %8d %10.4lf %10.4lf %10.4lf %s stroke grestore\n", x, y, xc, yc,
                   r, start * degrees, (start + sweep) * degrees, op);
    ++g2d_plot.line_count;
    ps.path_ended = false;
}

void ps_arc_ccw(int xc, int yc, double r, double start, double sweep, int, int x, int y)
{
    arc_by_angles(xc, yc, r, start, sweep, x, y, "arc");
}

void ps_arc_cw(int xc, int yc, double r, double start, double sweep, int, int x, int y)
{
    arc_by_angles(xc, yc, r, start, sweep, x, y, "arcn ");
}

void ps_fill_triangle(int x1, int y1, int x2, int y2, int x3, int y3, int)
{
    update_attributes();
    // Strokes still pending must be drawn first, or fill would take them as part of the area.
    flush_path();
    ps.file.put("   gsave\n");
    ps.file.printf("   %8d    %8d    moveto \n", x1, y1);
    ps.file.printf("   %8d    %8d    lineto \n", x2, y2);
    ps.file.printf("   %8d    %8d    lineto \n", x3, y3);
    ps.file.printf("   %8d    %8d    lineto \n", x1, y1);
    fill_colour();
    ps.file.put(" grestore   csn\n");
    g2d_plot.line_count += 6;
    ps.path_ended = true;
    ps.path_elements = 0;
}

void ps_fill_circle(int x, int y, double r)
{
    if (!(r > 0.1))
        return;
    update_attributes();
    count_path(2);
    ps.file.put(" csn  gsave\n");
    ps.file.printf("   %8d  %8d    moveto       ", static_cast<int>(x + std::trunc(r)), y);
    ps.file.printf("   %8d  %8d    %10.4lf   0     360  arc \n", x, y, r);
    if (ps.colour_mode)
        fill_colour();
    else
        ps.file.printf("closepath   %d   setgray   fill ", ps.colour);
    ps.file.put(" grestore    csn\n");
    g2d_plot.line_count += 3;
    ps.path_ended = true;
    ps.path_elements = 0;
}

// One boundary as a subpath, run counter-clockwise (outer) or clockwise.
void write_boundary(const std::vector<g2d_hatch_element>& boundary, bool counter_clockwise)
{
    // A boundary with positive area runs counter-clockwise. With area -50 and counter_clockwise
    // wanted, the elements are taken from last to first with their ends swapped. Outer boundary
    // and holes must turn opposite ways, because fill uses the nonzero winding rule and would
    // otherwise paint the holes too.
    const bool reverse = (g2d_contour_area(boundary) >= 0.0) != counter_clockwise;
    bool begun = false;
    for (std::size_t n = 0; n < boundary.size(); ++n) {
        const g2d_hatch_element& e = boundary[reverse ? boundary.size() - 1 - n : n];
        const g2d_point from = reverse ? e.p2 : e.p1, to = reverse ? e.p1 : e.p2;
        // A full circle has no ends to swap, so its direction comes from counter_clockwise alone
        // and it starts at 0 degrees.
        if (e.is_arc && e.full) {
            const g2d_point start = g2d_make_point(e.centre.x + e.radius, e.centre.y);
            if (!begun)
                ps.file.printf("   %8d    %8d    moveto  ", plot_round(start.x), plot_round(start.y));
            ps.file.printf("   %8d    %8d    %10.4lf  %10.4lf  %10.4lf  %s  \n", plot_round(e.centre.x),
                           plot_round(e.centre.y), e.radius, counter_clockwise ? 0.0 : 360.0,
                           counter_clockwise ? 360.0 : 0.0, counter_clockwise ? "arc" : "arcn");
        } else {
            if (!begun)
                ps.file.printf("   %8d    %8d    moveto  ", plot_round(from.x), plot_round(from.y));
            if (e.is_arc) {
                double a1 = std::atan2(from.y - e.centre.y, from.x - e.centre.x);
                double a2 = std::atan2(to.y - e.centre.y, to.x - e.centre.x);
                // atan2 gives negative angles for the lower half; they are raised by a turn, so
                // -90 degrees is written as 270.
                if (a1 < 0.0)
                    a1 += G2D_TWO_PI;
                if (a2 < 0.0)
                    a2 += G2D_TWO_PI;
                // Arc elements run counter-clockwise from p1 to p2, so an arc walked backwards
                // needs the clockwise operator arcn.
                ps.file.printf("   %8d    %8d    %10.4lf  %10.4lf  %10.4lf  %s  \n", plot_round(e.centre.x),
                               plot_round(e.centre.y), e.radius, a1 * degrees, a2 * degrees, reverse ? "arcn" : "arc");
            } else {
                ps.file.printf("   %8d    %8d    lineto \n", plot_round(to.x), plot_round(to.y));
            }
        }
        count_path(2);
        ++g2d_plot.line_count;
        ps.path_ended = false;
        begun = true;
    }
}

void ps_open(const char* path)
{
    // -1 means that no file was produced. It stays so if the open fails, and ps_close sets it
    // again if the file cannot be completed.
    g2d_plot.line_count = -1;
    g2d_plot.file_name = path;
    if (!ps.file.open(path)) {
        g2d_error_message(ps_open_error, nullptr);
        return;
    }
    g2d_plot.line_count = 0;
    ps.written_pattern = 0;
    ps.written_class = 0;
    ps.written_colour = ps.background;
    ps.path_ended = true;
    ps.path_elements = 0;
    const double w = g2d_plot.paper_width_mm, h = g2d_plot.paper_height_mm;
    const bool landscape = w > h;
    const double rotation = landscape ? 90.0 : 0.0;
    // A landscape page is turned by 90 degrees, which moves it to negative x. The shift by its
    // height in units brings it back: 297 mm gives 2970.
    const double shift = landscape ? 10.0 * h : 0.0;
    // The factor that brings the page to the width of A4: a 420 x 297 sheet is landscape and gets
    // 210 / 297 = 0.7071. It goes only into a comment line of the file; the page itself is written
    // at scale 1.
    const double din_scale = landscape ? 210.0 / h : 210.0 / w;
    const double din_shift = landscape ? 2100.0 : 0.0;
    // The bounding box is in points of 1/72 inch: 210 mm gives 595 and 297 mm gives 842. The
    // smaller value is written first, because a landscape page is turned upright.
    const long bw = plot_round(w * 72.0 / 25.4), bh = plot_round(h * 72.0 / 25.4);
    const std::time_t now = std::time(nullptr);
    char stamp[64] = "";
    std::tm local{};
    // If the local time cannot be found the stamp stays empty, and the file is written all the
    // same.
    if (localtime_r(&now, &local) != nullptr)
        std::strftime(stamp, sizeof stamp, "%a %b %e %H:%M:%S %Y", &local);
    ps.creation = stamp;

    ps.file.put("%!PS-Adobe-2.0 EPSF-2.0      \n");
    ps.file.printf("%%%%BoundingBox: 0  0   %ld  %ld\n", std::min(bw, bh), std::max(bw, bh));
    ps.file.put("%%Pages:   1  \n");
    // Comments end at a line break: the name is kept on its line.
    ps.file.printf("%%%%Title:   %s \n", escape(path).c_str());
    ps.file.printf("%%%%Creator: %s    %s \n", "V3", "");
    ps.file.printf("%%%%CreationDate: %s \n", ps.creation.c_str());
    ps.file.put("%%EndComments \n%%EndProlog   \n%%Page:    1 1 \n");
    ps.file.put("/csn {closepath stroke newpath}def /rcsn {0 0 rmoveto closepath stroke newpath}def\n");
    ps.file.put("/w4 {4   setlinewidth}def /w2 {2.5 setlinewidth}def /w1 {1.5 setlinewidth}def "
                "/w0 {1.0 setlinewidth}def\n");
    ps.file.put("/solid {[] 0   setdash}def /dashed  {[35 10] 0 setdash}def /dotted  {[13 13] 0 setdash}def\n");
    ps.file.put("/dashdotted {[95 10 13 10] 0 setdash}def /dashdotdotted{ [85 10 13 10 13 10] 0 setdash}def\n\n");
    // One unit of 0.1 mm is 1/254 inch, which makes 72 / 254 = 0.2835 points, so that all later
    // coordinates can be plain device units.
    ps.file.printf("            0   0 translate %10.4lf  %10.4lf scale\n", 72.0 / 254.0, 72.0 / 254.0);
    ps.file.printf("%1.1f 0 translate %10.4lf rotate %10.4lf %10.4lf scale\n", shift, rotation, 1.0, 1.0);
    ps.file.printf("%% scaling for DIN A4: %1.1f 0 translate %10.4lf rotate %10.4lf %10.4lf scale\n", din_shift,
                   rotation, din_scale, din_scale);
    // The save is matched by one restore in ps_close, which also drops the clip path set next.
    ps.file.put("    1   setlinejoin    \n [] 0   setdash newpath\n save  \n");
    const g2d_clip_rect& box = g2d_clip_box();
    ps.file.printf(" csn  0  0  moveto       %ld    0  lineto \n", long(box.width));
    ps.file.printf("      %ld  %ld  lineto   0    %ld  lineto \n", long(box.width), long(box.height), long(box.height));
    ps.file.put("      0  0  lineto     \n");
    // clip leaves the path in place, so stroke still finds the frame and draws it in white.
    // Afterwards the colour is set to black for the drawing.
    if (ps.colour_mode)
        ps.file.put(" closepath    clip     1.0 1.0 1.0 setrgbcolor    stroke    0.0 0.0 0.0 setrgbcolor \n");
    else
        ps.file.put(" closepath    clip    1 setgray     stroke    0 setgray \n");
    ps.path_ended = true;
    count_path(3);
    g2d_plot.line_count = 36;
}

void ps_close()
{
    const char* end_path = ps.path_ended ? "0 0  moveto closepath stroke  " : "0 0 rmoveto closepath stroke  ";
    if (ps.label) {
        // Pending strokes are drawn before the restore, which would discard them. The restore also
        // lifts the clip and the page's pen settings, so the label can set its own position and
        // turn.
        ps.file.put(ps.path_ended ? " newpath\n\n\n restore     \n" : " 0  0 rmoveto closepath stroke\n\n\n restore     \n");
        ps.file.put(" csn      150 100 translate                      \n");
        ps.file.put("               90 rotate                         \n");
        ps.file.put(" csn        0   0 moveto      0      100   lineto\n");
        ps.file.put("         500 100 lineto   500        0   lineto\n");
        ps.file.put("            0   0 lineto      closepath          \n");
        ps.file.put(ps.colour_mode ? "     1.0 1.0 1.0 setrgbcolor      fill               \n"
                                   : "                1 setgray     fill               \n");
        ps.file.put(ps.colour_mode ? "                  closepath   0.0 0.0 0.0       setrgbcolor    \n"
                                   : "                  closepath   0       setgray    \n");
        ps.file.put("                  w4          solid   stroke     \n");
        ps.file.printf(" 20 /Helvetica findfont exch scalefont setfont   10  65 moveto (%s) show               \n", "");
        ps.file.printf("           10  40 moveto (%s) show               \n", escape(ps.creation).c_str());
        ps.file.printf("           10  15 moveto (%s) show               \n", escape(g2d_plot.file_name).c_str());
        end_path = "0 0 rmoveto closepath stroke  ";
    }
    // An ended path holds nothing: it is dropped, never closed at the
    // page's corner.
    ps.file.put(ps.path_ended ? "newpath  " : end_path);
    if (!ps.label)
        ps.file.put(" restore ");
    ps.file.put("  showpage\n%%Trailer \n");
    // Plot_output keeps formatting and write failures to itself until close(), so this is the only
    // place where a spoiled file shows.
    if (ps.file.close())
        mes_printf("      %5d  lines written on plotfile  %s \n", g2d_plot.line_count, g2d_plot.file_name.c_str());
    else {
        mes_error_printf("plotfile %s could not be written\n", g2d_plot.file_name.c_str());
        g2d_plot.line_count = -1;
    }
}

void ps_text(const char* text, int length, int x, int y, double c, double s, double h, double f1, double f2, int width,
             int dir, int font, int end[2])
{
    // Stroked in the font through the lines and arcs above.
    if (plot_text_function stroke = plot_text_operation())
        stroke(text, length, x, y, c, s, h, f1, f2, width, dir, font, end);
}

} // namespace

void ps_fill_contour(const std::vector<std::vector<g2d_hatch_element>>& contours)
{
    // This function is not in the device table and can be called when no plot is open, so it
    // checks the file itself.
    if (!ps.file.is_open() || contours.empty())
        return;
    update_attributes();
    flush_path();
    ps.file.put("   gsave\n");
    ++g2d_plot.line_count;
    // The first contour is the outer boundary. The later ones run the other way round and stay
    // empty as holes.
    for (std::size_t i = 0; i < contours.size(); ++i)
        write_boundary(contours[i], i == 0);
    fill_colour();
    ps.file.put(" grestore   csn\n");
    ++g2d_plot.line_count;
    ps.path_ended = true;
    ps.path_elements = 0;
}

void ps_set_configuration(bool colour, bool label, int background)
{
    ps.colour_mode = colour;
    ps.label = label;
    ps.background = background;
}

void ps_set_colour_source(ps_colour_function source)
{
    // Null brings back the default, so ps.colours can always be called without a test.
    ps.colours = source != nullptr ? source : default_colours;
}

const void* postscript_device_setup()
{
    g2d_device& d = g2d_current_device;
    // The table is reset first, so that no operation of the previous device stays behind in an
    // entry not set below.
    d = g2d_device{};
    d.units_per_mm = 10;
    d.draw_types = &plot_draw_types;
    d.open = ps_open;
    d.set_attributes = ps_set_attributes;
    // Accepted without output, so callers find an operation and nothing is drawn.
    d.point = [](int, int, int) {};
    d.line = ps_line;
    d.polyline = ps_polyline;
    d.line_pairs = ps_line_pairs;
    d.circle = ps_circle;
    d.arc = ps_arc;
    d.arc_ccw = ps_arc_ccw;
    d.arc_cw = ps_arc_cw;
    d.text = ps_text;
    d.rectangle = ps_rectangle;
    d.fill_triangle = ps_fill_triangle;
    d.fill_circle = ps_fill_circle;
    d.close = ps_close;
    d.fill_pattern = [](int, int) {};
    return d.draw_types;
}
