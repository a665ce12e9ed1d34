// CGM driver: primitives, areas, hatches and texts as generator elements.
#include <cmath>
#include <vector>

#include "grs/grs_cgm.h"
#include "grs/grs_deferred.h"
#include "grs/grs_font.h"
#include "runtime/mes_print.h"

namespace {
// Small point sets need no allocation.
double shared_x[grs_point_buffer_size];
// Shared by the xy_arrays objects that need at most grs_point_buffer_size places, so two of these
// must not be in use at once, and two threads must not draw together.
double shared_y[grs_point_buffer_size];
// Ten degrees in radians, so 36 steps make a full circle.
constexpr double circle_step = 0.17453292519943295;
}  // namespace

// Holds transformed points as the separate x and y arrays that the generator takes. The pointers
// lead to the shared arrays or to the object's own vectors, so use them while the object lives and
// before another one is made.
class grs_cgm_rec::xy_arrays {
public:
    xy_arrays(grs_cgm_rec& d, const Point* pts, int32_t n, int32_t room)
    {
        // room may exceed n so that the caller can append points; fill_polygon asks for n + 1. The
        // choice goes by room, because an appended point would otherwise overrun a full shared
        // array.
        if (room > grs_point_buffer_size) {
            own_x.resize(static_cast<std::size_t>(room));
            own_y.resize(static_cast<std::size_t>(room));
            x = own_x.data();
            y = own_y.data();
        }
        for (int32_t i = 0; i < n; ++i) {
            Point p;
            d.transform_point(pts + i, &p);
            x[i] = p.x;
            y[i] = p.y;
        }
        count = n;
    }
    // These defaults are in place before the constructor body runs, which redirects them when room
    // is too large.
    double* x = shared_x;
    double* y = shared_y;
    int32_t count = 0;

private:
    std::vector<double> own_x, own_y;
};

// Common path of the line elements: op is the generator call and name its label for check_status.
// The attributes go first because the element is drawn with those in force. Without points nothing
// is sent, not even attributes.
void grs_cgm_rec::send_points(void (*op)(cgm_generator_context*, int32_t*, double*, double*),
                              const char* name, const Point* pts, int32_t n)
{
    if (n < 1) return;
    set_line_attributes();
    xy_arrays a(*this, pts, n, n);
    op(&ctx, &a.count, a.x, a.y);
    check_status(name);
}

// Switches edges off and selects interior style 1 in the current colour. fill_end has to follow
// the element, or later output inherits this state.
void grs_cgm_rec::fill_begin()
{
    int32_t zero = 0, solid = 1;
    doedv(&ctx, &zero);
    check_status("doedv");
    dois(&ctx, &solid);
    check_status("dois");
    dofc(&ctx, color_percent);
    check_status("dofc");
}

void grs_cgm_rec::fill_end() { reset_fill(); }

void grs_cgm_rec::line(const Point* a, const Point* b)
{
    if (zigzag) {
        zigzag_line(*a, *b);
        return;
    }
    const Point pts[2] = {*a, *b};
    send_points(dopl, "dopl", pts, 2);
}

void grs_cgm_rec::polyline(const Point* pts, int32_t n) { send_points(dopl, "dopl", pts, n); }

void grs_cgm_rec::fill_multiline(const Point* pts, int32_t n)
{
    if (zigzag) {
        // Points 0 and 1, 2 and 3 and so on are separate segments; with 5 points i stops at 2 and
        // the fifth is left out.
        for (int32_t i = 0; i + 1 < n; i += 2) zigzag_line(pts[i], pts[i + 1]);
        return;
    }
    // An odd last point has no partner.
    send_points(dodjpl, "dodjpl", pts, n - n % 2);
}

// Sends a closed outline. One extra place is reserved for repeating the first point when the
// transformed ends differ by more than 1e-6: the 3 corners of a triangle go out as 4 points, while
// an outline that is already closed keeps its count.
void grs_cgm_rec::fill_polygon(const Point* pts, int32_t n, int32_t)
{
    if (n < 1) return;
    xy_arrays a(*this, pts, n, n + 1);
    if (std::fabs(a.x[0] - a.x[n - 1]) > 1e-6 || std::fabs(a.y[0] - a.y[n - 1]) > 1e-6) {
        a.x[n] = a.x[0];
        a.y[n] = a.y[0];
        a.count = n + 1;
    }
    set_edge_attributes();
    fill_begin();
    dopg(&ctx, &a.count, a.x, a.y);
    check_status("dopg");
    fill_end();
}

void grs_cgm_rec::fill_rectangle(const Point* corner, double w, double h, uint8_t filled)
{
    // The corners as every other device places them (x + w, y - h in
    // drawing coordinates), then turned onto the page, mirror included.
    Point d[4];
    // Cosine 1 and sine 0 mean no rotation. The corners run round the rectangle, so d[0] and d[2]
    // are opposite, which the filled case relies on, and joining them in order gives the outline.
    offset_point(corner, 0, 0, 1, 0, 0, d);
    offset_point(corner, w, 0, 1, 0, 0, d + 1);
    offset_point(corner, w, h, 1, 0, 0, d + 2);
    offset_point(corner, 0, h, 1, 0, 0, d + 3);
    Point c[5];
    for (int i = 0; i < 4; ++i) transform_point(d + i, c + i);
    c[4] = c[0];
    if (filled) {
        set_edge_attributes();
        fill_begin();
        dorc(&ctx, &c[0].x, &c[0].y, &c[2].x, &c[2].y);
        check_status("dorc");
        fill_end();
        return;
    }
    set_line_attributes();
    double x[5], y[5];
    for (int i = 0; i < 5; ++i) {
        x[i] = c[i].x;
        y[i] = c[i].y;
    }
    int32_t five = 5;
    dopl(&ctx, &five, x, y);
    check_status("dopl");
}

void grs_cgm_rec::fill_arc(const Point* centre, double radius, uint8_t filled)
{
    Point p;
    transform_point(centre, &p);
    double r = 0;
    transform_length(radius, &r);
    // Tested after the transformation, so the limit applies to the size on the page; the negated
    // test also drops NaN.
    if (!(r > 0.1)) {
        mes_printf("Circle too small (radius < 0.1 mm); will be ignored\n");
        return;
    }
    if (filled) {
        set_edge_attributes();
        fill_begin();
        // The filled circle is a polygon of 36 corners. They stay in drawing coordinates because
        // fill_polygon transforms them and adds the closing point.
        Point pts[36];
        for (int i = 0; i < 36; ++i)
            pts[i] = {centre->x + radius * std::cos(i * circle_step),
                      centre->y + radius * std::sin(i * circle_step)};
        grs_cgm_rec::fill_polygon(pts, 36, 0);
        fill_end();
        return;
    }
    set_line_attributes();
    double ex = p.x + r, ey = p.y, r2 = r;
    double sx = ex, sy = ey;
    docac(&ctx, &p.x, &p.y, &sx, &sy, &ex, &ey, &r, &r2);
    check_status("docac");
}

// The radius is the distance from centre to start on the page; end just gives the direction in
// which the arc stops.
void grs_cgm_rec::arc_3p(const Point* centre, const Point* start, const Point* end)
{
    Point z, s, e;
    transform_point(centre, &z);
    transform_point(start, &s);
    transform_point(end, &e);
    double r = std::hypot(s.x - z.x, s.y - z.y);
    if (!(r > 0.1)) {
        mes_printf("Arc too small (radius < 0.1 mm); will be ignored\n");
        return;
    }
    set_line_attributes();
    // Mirror kinds 1 and 2 reverse the sense of turning, so start and end change places to keep
    // the same piece of the circle instead of its complement.
    const int32_t m = get_mirror_kind();
    const bool swapped = m == 1 || m == 2;
    const Point a = swapped ? e : s, b = swapped ? s : e;
    double sx = a.x - z.x, sy = a.y - z.y, ex = b.x - z.x, ey = b.y - z.y, r2 = r;
    docac(&ctx, &z.x, &z.y, &sx, &sy, &ex, &ey, &r, &r2);
    check_status("docac");
}

// The outline is sent in both cases. Filling hands the same send to grs_triangle_fill_passes, so
// its strokes use the attributes that were set once before the outline.
void grs_cgm_rec::triangle(const Point* a, const Point* b, const Point* c, uint8_t filled)
{
    Point p[4];
    transform_point(a, p);
    transform_point(b, p + 1);
    transform_point(c, p + 2);
    p[3] = p[0];
    set_line_attributes();
    auto send = [this](const Point* pts, int32_t n) {
        std::vector<double> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            x[static_cast<std::size_t>(i)] = pts[i].x;
            y[static_cast<std::size_t>(i)] = pts[i].y;
        }
        dopl(&ctx, &n, x.data(), y.data());
        check_status("dopl");
    };
    send(p, 4);
    if (!filled) return;
    const Point spacing_in{gra_fill_stroke_spacing, 0};
    Point spacing;
    transform_point(&spacing_in, &spacing);
    grs_triangle_fill_passes(p[0], p[1], p[2], spacing.x, send);
}

// x and y are sent as given, without a transformation, whereas hatch_origin is turned onto the
// page here. The line attributes come before set_hatch_fill, which copies the width and style
// written last.
void grs_cgm_rec::fill_path(const double* x, const double* y, const int32_t* flags, int32_t n)
{
    if (n < 1 || !x || !y || !flags) return;
    double d = hatch_spacing;
    // A spacing out of range becomes 10; NaN fails both comparisons and does so too.
    if (!(d >= 1e-6 && d <= 99999.99)) d = 10;
    Point ref;
    transform_point(&hatch_origin, &ref);
    double a = hatch_angle;
    set_line_attributes();
    // The generator takes writable arrays.
    std::vector<double> xs(x, x + n), ys(y, y + n);
    std::vector<int32_t> fl(flags, flags + n);
    // Kind 2 sends the area twice, the second time at a right angle to the first: 45 degrees gives
    // index -45 and then -135.
    for (int pass = 0; pass < (fill_kind == 2 ? 2 : 1); ++pass) {
        if (pass == 1) a += 3.14159265358979323846 / 2;
        set_hatch_fill(ref.x, ref.y, d, a, color_percent);
        // Set anew for each pass, as the generator gets its address and could change it.
        int32_t count = n;
        dopgs(&ctx, &count, xs.data(), ys.data(), fl.data());
        check_status("dopgs");
    }
    reset_fill();
}

void grs_cgm_rec::blank_quad(const Point* corners) { paint_blank_quad(corners); }

void grs_cgm_rec::blank_circle(const Point* centre, double radius)
{
    paint_blank_circle(centre, radius);
}

// Blanks the box behind a text and works out where the text ends. end is set even when nothing is
// painted, by the same advance as in font: a width of 20 and a height of 5 give 20 + 0.8 = 20.8.
void grs_cgm_rec::text_background(const char* font_name, const char* text, const Point* pos,
                                  double angle, double height_, double width_factor,
                                  double slant, int32_t mirror, Point* end, double descent,
                                  double margin)
{
    const double h = std::fabs(height_);
    if (width_factor < 0.001) width_factor = 1.0;
    const double w = grs_font_text_width(font_name, text) * h * width_factor;
    if (h > 0.01 && text && *text) {
        Point pts[5];
        grs_text_box_corners(pos, angle, h, w, slant, descent * h, margin * h * 0.84, mirror, pts);
        paint_blank_quad(pts);
    }
    if (end) offset_point(pos, w + 0.16 * h, 0, std::cos(angle), std::sin(angle), mirror, end);
}

// A text goes one of three ways: it is recorded, sent as a native text element, or drawn by the
// font through this driver. Pen style, width and zigzag are changed for it and restored at the
// end, so a return in between would leak them into later lines.
void grs_cgm_rec::font(const char* font_name, const char* text, const Point* pos, double angle,
                       double height_, double width_factor, double slant, int32_t mirror,
                       Point* end)
{
    const double h = std::fabs(height_);
    double big_s = 0;
    transform_length(h, &big_s);
    if (width_factor < 0.001) width_factor = 1.0;
    const grs_font_rec* f = grs_font_rec_find(font_name);
    const int32_t saved_style = line_style;
    const double saved_width = line_width;
    const uint8_t saved_zigzag = zigzag;
    const double k = inverse_scale, r = scale_reciprocal();
    const double sw = f ? f->get_stroke_width(h, k != 0 ? 1 / k : 1) : 0.0;
    // Unless zoom_widths is set, set_line_attributes multiplies the width by r * k, and the
    // division here cancels that. A product below 0.0001 is not used as a divisor.
    set_line_width(zoom_widths || r * k < 0.0001 ? sw : sw / (r * k));
    set_line_style(1);
    zigzag = 0;
    set_line_attributes();
    set_edge_attributes();
    const bool named = font_name && (std::string(font_name) == "Helvetica" ||
                                      std::string(font_name) == "Courier");
    bool printable = text != nullptr;
    // Control characters rule out the native element and leave the text to the font's own drawing.
    for (const char* c = text; c && *c; ++c)
        if (static_cast<unsigned char>(*c) < 32) printable = false;
    const bool native = named && mirror == 0 && text_as_calls && printable;
    const double t = (f && text ? f->text_width(text) : 0.0) * h * width_factor;
    const double ca = std::cos(angle), sa = std::sin(angle);
    if (big_s > 0.01 && text && *text) {
        if (recording) {
            grs_record_text(this, font_name, text, pos, angle, height_, width_factor, slant, mirror);
        } else if (native) {
            Point p;
            transform_point(pos, &p);
            int32_t one = 1, precision = 2, path = 0;
            double expansion = 0.81 * width_factor, char_height = 1.2 * big_s;
            // Helvetica is number 1 and Courier 2, as in the list that open passes to dof, so the
            // index starts from 10000 or 20000.
            int32_t index = static_cast<int32_t>(
                10000 * (1 + (std::string(font_name) == "Courier" ? 1 : 0)) + sw);
            dochsi(&ctx, &one);
            check_status("dochsi");
            dochxp(&ctx, &expansion);
            check_status("dochxp");
            dochh(&ctx, &char_height);
            check_status("dochh");
            dotxfi(&ctx, &index);
            check_status("dotxfi");
            dotxp(&ctx, &precision);
            check_status("dotxp");
            dotxpa(&ctx, &path);
            check_status("dotxpa");
            dotxc(&ctx, color_percent);
            check_status("dotxc");
            // A slant tilts the up vector alone, while the base vector keeps the text direction:
            // angle 0 and slant 0.2 give an up vector of (0.199, 0.980).
            const double up_angle = std::fabs(slant) >= 0.0001 ? angle - slant : angle;
            double ux = -std::sin(up_angle), uy = std::cos(up_angle), bx = ca, by = sa;
            dochor(&ctx, &ux, &uy, &bx, &by);
            check_status("dochor");
            const std::string s(text);
            dotx(&ctx, &p.x, &p.y, &one, s.c_str(), static_cast<int32_t>(s.size()));
            check_status("dotx");
        } else if (f) {
            f->draw_text(this, text, pos, angle, h, width_factor, slant, mirror, end);
            end = nullptr;  // the font has set it
        }
    }
    // Recorded, native, empty and tiny texts arrive here with end still set, as does a text
    // without a font.
    if (end) offset_point(pos, t + 0.16 * h, 0, ca, sa, mirror, end);
    set_line_style(saved_style);
    set_line_width(saved_width);
    zigzag = saved_zigzag;
}
