// The script drawing-call driver.
#include "grs/grs_kex.h"

#include <cmath>
#include <cstring>

#include "grs/grs_deferred.h"
#include "grs/grs_font.h"
#include "runtime/zor_rgb_list.h"
#include "kex/kex_symbol.h"
#include "runtime/zor_round.h"

namespace {
// This lies above the 24-bit RGB range, so after a reset the first colour request cannot match it
// and d_color is written.
constexpr int32_t undefined_color = 0x1FFFFFF;
}

// One call description, appended to the output when complete.
class grs_kex_rec::call {
public:
    // The name becomes the first cell of the list and the chained methods add the arguments behind
    // it. The call reaches the output when the object dies: a temporary at the end of its
    // statement, a named one at the end of its scope.
    call(grs_kex_rec& d, const char* name) : driver(d)
    {
        kex_init_group_return(&list);
        text(name);
    }
    ~call()
    {
        // Without an output the list is still built, then dropped.
        if (driver.output) kex_store_group_symbol(driver.output, &list);
    }
    // A copy would append the same call a second time from its own destructor.
    call(const call&) = delete;
    call& operator=(const call&) = delete;

    // Null is written as an empty string, so the arguments behind it keep their positions.
    call& text(const char* t)
    {
        kex_return_local_string(&cell, t ? t : "");
        return add();
    }
    call& real(double v)
    {
        kex_return_real(&cell, v);
        return add();
    }
    call& integer(int32_t v)
    {
        kex_return_integer(&cell, v);
        return add();
    }
    call& boolean(bool v)
    {
        kex_return_boolean(&cell, v ? 1 : 0);
        return add();
    }
    call& xy(const Point& p) { return real(p.x).real(p.y); }
    // Two arguments: scripts count line styles from 0 while the driver counts from 1, so style 1
    // goes out as 0.
    call& pen() { return integer(driver.line_style - 1).real(driver.width_out()); }

private:
    call& add()
    {
        kex_store_group_symbol(&list, &cell);
        return *this;
    }
    grs_kex_rec& driver;
    Kex_symbol_rec list;
    // One scratch cell, refilled for each argument just before add() stores it in the list.
    Kex_symbol_rec cell;
};

grs_kex_rec::grs_kex_rec() : grs_rec("kex", "kex", 0)
{
    capabilities = 0x471;
    unit_scale = 3.0;
    draw_points = 255;
    // Nonzero makes font() write texts as string calls; zero makes it draw them glyph by glyph.
    text_as_calls = 255;
}

// Forgets what the script has been told, so the next colour, font and user dash list are written
// again even if they did not change.
void grs_kex_rec::reset_trackers()
{
    last_dash_id = 0;
    current_color = undefined_color;
    // A single space differs from the empty name that a null font gets, so even that one leads to
    // a d_font call.
    std::strcpy(last_font, " ");
}

bool grs_kex_rec::open(const char* target, double h, double w, const double* matrix,
                       double scale_, int32_t mirror, uint8_t option, const char* title)
{
    grs_rec::open(target, h, w, matrix, scale_, mirror, option, title);
    reset_trackers();
    return true;
}

// A new list knows nothing of earlier calls, hence the reset. The pointer is kept, not the cell,
// so the cell must live until another output is set; null switches the output off.
int32_t grs_kex_rec::set_output(Kex_symbol_rec* cell)
{
    reset_trackers();
    output = cell;
    if (output) kex_init_group_return(output);
    return -1;
}

double grs_kex_rec::get_device_scale() { return unit_scale; }

void grs_kex_rec::transform_point(const Point* in, Point* out) { transform_point_flipped(in, out); }

int32_t grs_kex_rec::transform_points(const Point* in, Point* out, int32_t n)
{
    return transform_points_flipped(in, out, n);
}

double grs_kex_rec::width_out()
{
    double w = 0.0;
    transform_length(line_width, &w);
    return w;
}

// Styles up to 100 travel only as a number in pen(). A user style also needs its lengths, sent
// once: lengths 3 and 1 give d_user_dashlist(true, 2, 3, 1), and an unknown list gives a count of
// 0.
void grs_kex_rec::set_line_style(int32_t style)
{
    grs_rec::set_line_style(style);
    // A built-in style leaves last_dash_id as it is, so going from 101 to 2 and back to 101 does
    // not repeat the list.
    if (style <= 100 || style == last_dash_id) return;
    int32_t n = 0;
    const double* lengths = get_dash_list(style, &n);
    call c(*this, "d_user_dashlist");
    c.boolean(true).integer(lengths ? n : 0);
    for (int32_t i = 0; lengths && i < n; ++i) c.integer(zor_round_to_int(lengths[i]));
    last_dash_id = style;
}

void grs_kex_rec::color(int32_t rgb)
{
    // The tracker holds the colour asked for, not the snapped one, so two requests that snap to
    // the same colour still give two calls.
    if (rgb != current_color) {
        // Scripts see the colour the system would show: a numbered colour.
        const int32_t shown = zor_color_snap(rgb);
        // Red, green and blue go out as separate integers: 0x336699 gives 51, 102, 153.
        call(*this, "d_color")
            .integer((shown >> 16) & 0xFF)
            .integer((shown >> 8) & 0xFF)
            .integer(shown & 0xFF);
    }
    current_color = rgb;
}

void grs_kex_rec::point(const Point* p, int32_t kind, double size)
{
    if (!draw_points) return;
    Point q;
    transform_point(p, &q);
    call(*this, "d_point").xy(q).integer(kind).real(size);
}

void grs_kex_rec::line(const Point* a, const Point* b)
{
    Point p, q;
    transform_point(a, &p);
    transform_point(b, &q);
    call(*this, "d_line").xy(p).xy(q).pen();
}

// Shared layout of the point-list calls: name, then style and width or else the shape, then the
// count and the coordinate pairs. Three points with a pen make 2 + 1 + 6 = 9 arguments.
void grs_kex_rec::points_call(const char* name, const Point* pts, int32_t n, bool with_pen,
                              int32_t shape)
{
    // A negative count is written as an empty list with count 0.
    if (n < 0) n = 0;
    point_array buf(this, n);
    transform_points(pts, buf.data(), n);
    call c(*this, name);
    if (with_pen)
        c.pen();
    else
        c.integer(shape);
    c.integer(n);
    for (int32_t i = 0; i < n; ++i) c.xy(buf.data()[i]);
}

void grs_kex_rec::polyline(const Point* pts, int32_t n) { points_call("d_polyline", pts, n, true, 0); }
void grs_kex_rec::fill_multiline(const Point* pts, int32_t n)
{
    points_call("d_fill_multiline", pts, n, true, 0);
}
void grs_kex_rec::fill_polygon(const Point* pts, int32_t n, int32_t shape)
{
    points_call("d_fill_polygon", pts, n, false, shape);
}

void grs_kex_rec::fill_arc(const Point* centre, double radius, uint8_t filled)
{
    Point c;
    transform_point(centre, &c);
    double r = 0.0;
    transform_length(radius, &r);
    // The flag picks only the name; both calls take the same arguments.
    call(*this, filled ? "d_fill_arc" : "d_circle").xy(c).real(r).pen();
}

void grs_kex_rec::arc_3p(const Point* centre, const Point* start, const Point* end)
{
    Point c, s, e;
    transform_point(centre, &c);
    transform_point(start, &s);
    transform_point(end, &e);
    call(*this, "d_arc_3p").xy(c).xy(s).xy(e).pen();
}

void grs_kex_rec::ellips(const Point* centre, double a, double b, double rotation)
{
    Point c;
    transform_point(centre, &c);
    double ta = 0.0, tb = 0.0;
    transform_length(a, &ta);
    transform_length(b, &tb);
    const int32_t m = get_mirror_kind();
    // Mirror kinds 1 and 2 reverse the sense of turning, 0 and 3 keep it. With a picture rotation
    // of 1.0 and an own rotation of 0.3 the angle is 0.7 or 1.3.
    const double angle = m == 1 || m == 2 ? get_rotation() - rotation : get_rotation() + rotation;
    call(*this, "d_ellips").xy(c).real(ta).real(tb).real(angle).pen();
}

void grs_kex_rec::arc_ellips(const Point* start, const Point* end, const Point* centre, double a,
                             double b, double rotation, uint8_t forward)
{
    Point c, s, e;
    transform_point(centre, &c);
    transform_point(start, &s);
    transform_point(end, &e);
    double ta = 0.0, tb = 0.0;
    transform_length(a, &ta);
    transform_length(b, &tb);
    const int32_t m = get_mirror_kind();
    const bool mirrored = m == 1 || m == 2;
    const double angle = mirrored ? get_rotation() - rotation : get_rotation() + rotation;
    call(*this, "d_arc_ellips")
        .xy(c).xy(s).xy(e).real(ta).real(tb).real(angle)
        .boolean(mirrored ? !forward : forward != 0)
        .pen();
}

void grs_kex_rec::fill_rectangle(const Point* corner, double w, double h, uint8_t filled)
{
    Point p;
    transform_point(corner, &p);
    double tw = 0.0, th = 0.0;
    transform_length(w, &tw);
    transform_length(h, &th);
    const int32_t m = get_mirror_kind();
    // Under a mirror the given corner lands on the opposite side, so it is moved back by the size.
    // Corner (10, 20) with size 4 x 3 becomes (6, 17) for kind 3.
    if (m == 1 || m == 3) p.y -= th;
    if (m == 2 || m == 3) p.x -= tw;
    call(*this, filled ? "d_fill_rectangle" : "d_rectangle").xy(p).real(tw).real(th);
}

void grs_kex_rec::triangle(const Point* a, const Point* b, const Point* c, uint8_t filled)
{
    Point p, q, r;
    transform_point(a, &p);
    transform_point(b, &q);
    transform_point(c, &r);
    call(*this, filled ? "d_triangle" : "d_nonfill_triangle").xy(p).xy(q).xy(r).pen();
}

// A text takes one of three routes: recorded for later, written as string calls, or drawn glyph by
// glyph. Recording goes first and gets the untransformed position and height.
void grs_kex_rec::font(const char* font_name, const char* text, const Point* pos, double angle,
                       double h, double width_factor, double slant, int32_t mirror, Point* end)
{
    const uint8_t saved_zigzag = zigzag;
    zigzag = 0;
    Point p;
    transform_point(pos, &p);
    double th = 0.0;
    transform_length(h, &th);
    const double r = get_rotation();
    const int32_t m = get_mirror_kind();
    // Zero, negative and tiny factors count as normal width.
    if (width_factor < 0.001) width_factor = 1.0;
    const grs_font_rec* f = grs_font_rec_find(font_name);
    if (recording) {
        grs_record_text(this, font_name, text, pos, angle, h, width_factor, slant, mirror);
    } else if (text_as_calls) {
        const char* name = font_name ? font_name : "";
        if (std::strcmp(name, last_font) != 0) {
            std::strncpy(last_font, name, sizeof last_font - 1);
            call(*this, "d_font").text(name);
        }
        // The short call has no room for stretching, slant or a mirror that differs from the
        // picture's, so those texts take the longer one.
        const bool plain = width_factor == 1.0 && slant == 0.0 && mirror == m;
        const double width = f && text ? f->text_width(text) : 0.0;
        const double stroke = f ? f->get_stroke_width(th, unit_scale) : 0.0;
        call c(*this, plain ? "d_string_angle" : "d_string_angle_em");
        c.text(text).real(angle + r).real(th).real(width).xy(p).integer(line_style - 1).real(stroke);
        // Only the difference from the picture's mirror is passed on: text mirror 1 under picture
        // mirror 3 gives 2.
        if (!plain) c.real(width_factor).real(slant).integer(mirror ^ m);
    } else {
        const int32_t saved_style = line_style;
        const double saved_width = line_width;
        // The base method is called directly here and for the restore below, so that putting back
        // a user style writes no d_user_dashlist.
        grs_rec::set_line_style(1);
        if (!display_widths && f) line_width = f->get_stroke_width(h, 1.0);
        if (f && text) f->draw_text(this, text, pos, angle, h, width_factor, slant, mirror, end);
        line_width = saved_width;
        grs_rec::set_line_style(saved_style);
        zigzag = saved_zigzag;
        // draw_text was given the end point, so the calculation below is left out; zigzag is
        // restored on this exit too.
        return;
    }
    if (end) {
        const double w = f && text ? f->text_width(text) : 0.0;
        offset_point(pos, w * th * width_factor + 0.16 * th, 0, std::cos(angle), std::sin(angle),
                     mirror, end);
    }
    zigzag = saved_zigzag;
}

// One instance, built on the first call; all callers share its output and trackers.
grs_kex_rec& grs_kex_device()
{
    static grs_kex_rec d;
    return d;
}
