// PostScript / EPS driver: page set-up, pen state and drawing lines.
#include "grs/grs_postscript.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "grs/grs_deferred.h"
#include "grs_ps_prolog.h"
#include "grs_ps_writer.h"
#include "runtime/mes_print.h"
#include "runtime/zor_round.h"

namespace {
constexpr double mm_to_points = 2.834645669291339;
constexpr double rad_to_deg = 57.29577951308232;

std::string login_name_of_user()
{
    if (const char* n = getlogin()) return n;
    if (const char* n = std::getenv("USER")) return n;
    return "unknown";
}
}  // namespace

// Makes text fit inside a PostScript string or a one-line header comment. Parentheses and
// backslashes get a backslash in front, and control bytes become three octal digits, so a line
// feed turns into \012. Bytes from 128 up pass unchanged, and null gives an empty string.
std::string grs_ps_escape(const char* text)
{
    std::string s;
    if (!text) return s;
    for (const char* p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '(' || c == ')' || c == '\\') {
            s += '\\';
            s += static_cast<char>(c);
        } else if (c < 32 || c == 127) {
            char oct[5];
            std::snprintf(oct, sizeof oct, "\\%03o", c);
            s += oct;
        } else {
            s += static_cast<char>(c);
        }
    }
    return s;
}

grs_postscript_rec::grs_postscript_rec(const char* name_, const char* short_name_,
                                       uint8_t option, bool own_color_)
    : grs_rec(name_, short_name_, option), out(std::make_unique<grs_text_writer>())
{
    capabilities = 0x600;
    path_limit = 1500;
    background_color = 0xFFFFFF;
    unit_scale = 1.0;
    coordinate_factor = 1.0;
    width_forced = true;
    own_color = own_color_;
    use_colors = own_color_ ? 255 : 0;
    color_written = 0;
}

grs_postscript_rec::~grs_postscript_rec() = default;

double grs_postscript_rec::get_device_scale() { return unit_scale; }

void grs_postscript_rec::transform_point(const Point* in, Point* out) { transform_point_flipped(in, out); }

int32_t grs_postscript_rec::transform_points(const Point* in, Point* out, int32_t n)
{
    return transform_points_flipped(in, out, n);
}

// Opens the output, resets the pen record and writes everything that precedes the first drawing
// command: header, prolog, page scaling and clip. When the target is null or cannot be opened,
// lines_written stays at -1 and false is returned before anything is written.
bool grs_postscript_rec::open(const char* target, double h, double w, const double* matrix,
                              double scale_, int32_t mirror, uint8_t, const char*)
{
    set_transform(matrix, scale_, mirror);
    lines_written = -1;
    if (!target || !out->open(target)) return false;
    lines_written = 0;
    set_line_style(1);
    set_line_width(0.35 / inverse_scale);
    // Makes the first update_pen() write a width, whatever width_written holds. Style, cap and
    // join start as already written, because the page set-up below emits a solid dash and the
    // value 1 for both cap and join.
    width_forced = true;
    style_written = line_style;
    path_closed = true;
    path_count = 0;
    coordinate_factor = 1.0;
    cap_written = cap_wanted = 1;
    join_written = join_wanted = 1;

    const double u = unit_scale;
    const double f = coordinate_factor;
    double e, s, rot = 0.0, t = 0.0, a = 0.0;
    // A sheet wider than high is turned when portrait is set. For w = 420, h = 297 with din_a4, e
    // and s are 210 / 297 = 0.7071, rot is 90 and t is 210 * u. The turn sends the sheet's height
    // to negative x, and the shift by t brings it back onto the page; unscaled, that shift is h *
    // u.
    const bool wide = w > h;
    if (!wide) {
        e = w > 0 ? 210.0 / w : 1.0;
        s = din_a4 ? e : 1.0;
    } else {
        a = 210.0 * u;
        e = h > 0 ? 210.0 / h : 1.0;
        t = din_a4 ? a : h * u;
        s = din_a4 ? e : 1.0;
        if (portrait)
            rot = 90.0;
        else
            t = 0.0;
    }
    width = u * (w / f + 1);
    height = u * (h / f + 1);

    login_name = login_name_of_user();
    const std::time_t now = std::time(nullptr);
    char date[64] = "";
    std::tm tm_now{};
    if (localtime_r(&now, &tm_now)) std::strftime(date, sizeof date, "%a %b %e %H:%M:%S %Y", &tm_now);
    creation_date = date;
    path.assign(target, std::min<std::size_t>(std::strlen(target), 255));

    // The box holds the page as scaled and turned below, in points.
    int32_t bx = zor_round_to_int(w * s * mm_to_points);
    int32_t by = zor_round_to_int(h * s * mm_to_points);
    // Follows the 90 degree turn above: the 420 by 297 sheet fitted to A4 gives 842 by 595 points,
    // swapped to 595 by 842.
    if (portrait && wide) std::swap(bx, by);
    grs_text_writer& o = *out;
    o.put("%!PS-Adobe-2.0 EPSF-2.0\n%%BoundingBox: 0  0   ");
    o.put_int(bx);
    o.put("  ");
    o.put_int(by);
    o.put("\n%%Pages:   1\n%%Title:   ");
    // Comments end at a line break: keep the title on its line.
    o.put(grs_ps_escape(path.c_str()));
    o.put("\n%%Creator: ");
    o.put(grs_ps_escape(creator));
    o.put("    ");
    o.put(grs_ps_escape(login_name.c_str()));
    o.put("\n%%CreationDate: ");
    o.put(grs_ps_escape(creation_date.c_str()));
    o.put("\n%%EndComments\n%%EndProlog\n%%Page:    1 1\n");
    // A viewer or printer that takes the file as a job shows the page of
    // the box, not its default paper; a level 1 interpreter skips it.
    o.put("%%BeginPageSetup\n/setpagedevice where { pop 1 dict dup /PageSize [");
    o.put_int(bx);
    o.put(" ");
    o.put_int(by);
    o.put("] put setpagedevice } if\n%%EndPageSetup\n");
    grs_ps_write_prolog(o, u);

    // This scale makes one user unit 1 / u mm, which is 2.8346 points for u = 1. PostScript
    // applies the operator written last first, so the drawing is scaled by s, then turned by rot,
    // then shifted by t.
    o.put("            0   0 translate ");
    o.put_fixed(72.0 / (25.4 * u), 10, 4);
    o.put("  ");
    o.put_fixed(72.0 / (25.4 * u), 10, 4);
    o.put(" scale\n");
    o.put_fixed(t, 1, 1);
    o.put(" 0 translate ");
    o.put_fixed(rot, 10, 4);
    o.put(" rotate ");
    o.put_fixed(s, 10, 4);
    o.put(" ");
    o.put_fixed(s, 10, 4);
    o.put(" scale\n% scaling for DIN A4: ");
    o.put_fixed(a, 1, 1);
    o.put(" 0 translate ");
    o.put_fixed(rot, 10, 4);
    o.put(" rotate ");
    o.put_fixed(e, 10, 4);
    o.put(" ");
    o.put_fixed(e, 10, 4);
    o.put(" scale\n");
    // The save stands after the page scaling and before the clip, so the matching restore in
    // close() lifts the clip but keeps the scaling.
    o.put("    1   setlinejoin\n    1   setlinecap\n [] 0   setdash newpath\n save\n");
    o.put(" csn  0  0  moveto       ");
    o.put_fixed(width, 10, 4);
    o.put("    0  lineto\n      ");
    o.put_fixed(width, 10, 4);
    o.put("  ");
    o.put_fixed(height, 10, 4);
    o.put("     lineto   0    ");
    o.put_fixed(height, 10, 4);
    o.put("  lineto\n      0  0  lineto\n");
    if (is_color())
        o.put(" closepath    clip    1.0 1.0 1.0   setrgbcolor     stroke    0.0  0.0  0.0 setrgbcolor\n");
    else
        o.put(" closepath    clip    1 setgray    stroke    0 setgray\n");
    color_written = 0;
    path_closed = true;
    count_path(3);
    lines_written = 37;
    return true;
}

// Strokes what is pending. An open figure needs rcsn, which does not join it back to its start;
// csn serves when path_closed is set. Methods that leave lines pending therefore clear
// path_closed.
void grs_postscript_rec::close_path()
{
    out->put(path_closed ? "csn " : "rcsn ");
    path_closed = true;
    path_count = 0;
}

// Announces n path elements about to be written and strokes the pending path first when they would
// reach the limit. With path_limit 1500 and 1499 counted, adding 1 closes the path and restarts
// the count at 1. True tells the caller that the current point is gone, so a connected line needs
// a new moveto.
bool grs_postscript_rec::count_path(int32_t n)
{
    path_count += n;
    if (path_count >= path_limit) {
        close_path();
        path_count = n;
        return true;
    }
    return false;
}

// Without width zoom the dash procedures of the prolog serve; with it the lengths are written out,
// multiplied by z. For u = 1 and k * r = 0.5, z is 2 and style 2 becomes [ 7 2 ]. Styles above 100
// fetch their own list, whose entries are taken times 0.1.
void grs_postscript_rec::write_dash(int32_t style)
{
    grs_text_writer& o = *out;
    const double k = inverse_scale;
    const double r = scale_reciprocal();
    const double u = unit_scale;
    const double* user = nullptr;
    int32_t n_user = 0;
    if (style > 100) {
        user = get_dash_list(style, &n_user);
        style = 100;
    }
    // A length that rounds to zero is raised to 1, because PostScript rejects a dash pattern made
    // up of zeros only.
    auto at_least_one = [](double v) {
        const int32_t i = zor_round_to_int(v);
        return i <= 0 ? 1 : i;
    };
    const bool zoomed = zoom_widths && std::fabs(k * r - 1) > 0.001 && std::fabs(k * r) > 1e-6;
    if (zoomed) {
        const double z = u / (k * r);
        auto pattern = [&](std::initializer_list<double> v) {
            o.put("[ ");
            for (double x : v) {
                o.put_int(at_least_one(x * z));
                o.put(' ');
            }
            o.put("] 0 setdash ");
        };
        switch (style) {
        case 2: pattern({3.5, 1.0}); break;
        case 3: pattern({9.5, 1.0, 1.3, 1.0}); break;
        case 4: pattern({8.5, 1.0, 1.3, 1.0, 1.3, 1.0}); break;
        case 5: pattern({1.3, 1.3}); break;
        case 100:
            o.put("    [");
            for (int32_t i = 0; i < n_user && i < 11; ++i) {
                o.put_int(at_least_one(user[i] * 0.1 * z));
                o.put(' ');
            }
            o.put("] 0 setdash ");
            break;
        default: o.put("solid "); style = 1; break;
        }
    } else {
        switch (style) {
        case 2: o.put("dashed "); break;
        case 3: o.put("dashdotted "); break;
        case 4: o.put("dashdotdotted "); break;
        case 5: o.put("dotted "); break;
        case 100:
            o.put("    [");
            for (int32_t i = 0; i < n_user && i < 11; ++i) {
                o.put(' ');
                o.put_int(at_least_one(user[i] * 0.1));
                o.put(' ');
            }
            o.put("] 0 setdash     ");
            break;
        default: o.put("solid "); style = 1; break;
        }
    }
    // Round caps would lengthen each dash at both ends and eat into the gaps, so broken lines ask
    // for butt caps. The cap itself is written by update_pen().
    cap_wanted = style == 1 ? 1 : 0;
}

void grs_postscript_rec::write_line_width(double w)
{
    const double f = coordinate_factor;
    out->put_general(zoom_widths ? w * f : w * f * inverse_scale * scale_reciprocal());
    out->put(" setlinewidth ");
}

// Compares each wanted pen value with its written twin and emits just the differences. PostScript
// strokes a whole path with the pen in force at that moment, so a change closes the pending path
// first; otherwise earlier lines would take on the new pen. Drawing methods call this before their
// first moveto, since it may end the path.
void grs_postscript_rec::update_pen()
{
    grs_text_writer& o = *out;
    bool wrote = false;
    if (line_style != style_written) {
        close_path();
        write_dash(line_style);
        style_written = line_style;
        wrote = true;
    }
    double w = 0.0;
    transform_length(line_width, &w);
    if (std::fabs(w - width_written) > 0.0001 || width_forced) {
        close_path();
        write_line_width(w);
        width_written = w;
        width_forced = false;
        wrote = true;
    }
    if (is_color() && current_color != color_written) {
        close_path();
        o.put("     ");
        put_rgb();
        o.put(" setrgbcolor ");
        color_written = current_color;
        wrote = true;
    }
    // Has to follow the dash step, which may just have changed cap_wanted.
    if (cap_wanted != cap_written) {
        close_path();
        o.put("    ");
        o.put_int(cap_wanted);
        o.put("   setlinecap\n");
        cap_written = cap_wanted;
        wrote = true;
    }
    if (join_wanted != join_written) {
        close_path();
        o.put("    ");
        o.put_int(join_wanted);
        o.put("   setlinejoin\n");
        join_written = join_wanted;
        wrote = true;
    }
    if (wrote) {
        o.put('\n');
        ++lines_written;
    }
}

void grs_postscript_rec::put_xy(double x, double y)
{
    out->put_point(x, y);
}

void grs_postscript_rec::put_rgb()
{
    out->put_fixed(red, 10, 6);
    out->put(' ');
    out->put_fixed(green, 10, 6);
    out->put(' ');
    out->put_fixed(blue, 10, 6);
}

// Stores the colour and writes nothing; later drawing calls put it into the file. 0xFF8000 gives
// red 1, green 128 / 255 = 0.502 and blue 0. Without colour the background value becomes white (1)
// and any other value black (0).
void grs_postscript_rec::color(int32_t c)
{
    current_color = c;
    if (is_color()) {
        red = ((c >> 16) & 0xFF) / 255.0;
        green = ((c >> 8) & 0xFF) / 255.0;
        blue = (c & 0xFF) / 255.0;
    } else {
        gray = c == background_color ? 1 : 0;
    }
}

// The colour set here vanishes with the caller's grestore, so color_written stays untouched and
// still describes the pen outside.
void grs_postscript_rec::write_fill_color()
{
    if (is_color()) {
        out->put("closepath   ");
        put_rgb();
        out->put(" setrgbcolor ");
    } else {
        out->put("closepath   ");
        out->put_int(gray);
        out->put("   setgray ");
    }
}

// Adds one line to the pending path and leaves it unstroked, so that lines with the same pen share
// a path. Both update_pen() and count_path() may stroke and empty the path, so they run before the
// moveto; between moveto and lineto they would take away the current point.
void grs_postscript_rec::line(const Point* a, const Point* b)
{
    if (zigzag) {
        zigzag_line(*a, *b);
        return;
    }
    Point p, q;
    transform_point(a, &p);
    transform_point(b, &q);
    update_pen();
    count_path(2);
    const double f = coordinate_factor;
    grs_text_writer& o = *out;
    put_xy(p.x * f, p.y * f);
    o.put(" moveto ");
    put_xy(q.x * f, q.y * f);
    o.put(" lineto\n");
    path_closed = false;
    ++lines_written;
}

void grs_postscript_rec::segments(const Point* ends, int32_t n)
{
    if (zigzag) {
        for (int32_t i = 0; i < n; ++i) zigzag_line(ends[2 * i], ends[2 * i + 1]);
        return;
    }
    if (n < 1) return;
    // What line() writes for each, the pen brought up to date once: it
    // stays the same for all of them.
    update_pen();
    const double f = coordinate_factor;
    grs_text_writer& o = *out;
    for (int32_t i = 0; i < n; ++i) {
        Point p, q;
        transform_point(ends + 2 * i, &p);
        transform_point(ends + 2 * i + 1, &q);
        count_path(2);
        o.put_segment(p.x * f, p.y * f, q.x * f, q.y * f);
        path_closed = false;
    }
    lines_written += n;
}

void grs_postscript_rec::polyline(const Point* pts, int32_t n)
{
    if (n < 1) return;
    update_pen();
    point_array buf(this, n);
    Point* p = buf.data();
    transform_points(pts, p, n);
    close_path();
    count_path(1);
    const double f = coordinate_factor;
    grs_text_writer& o = *out;
    auto move = [&](const Point& q) {
        put_xy(q.x * f, q.y * f);
        o.put(" moveto\n");
        ++lines_written;
    };
    move(p[0]);
    // The figure is open from here on: a close in between must not add a
    // segment back to its start.
    path_closed = false;
    for (int32_t i = 1; i < n; ++i) {
        // When the limit is reached the path has just been stroked, and the line resumes from the
        // previous point so that no gap appears. With path_limit 1500 this first happens at i =
        // 1499: the count restarts at 1, the repeated moveto makes it 2, and drawing goes on from
        // p[1498].
        if (count_path(1)) {
            o.put('\n');
            count_path(1);
            move(p[i - 1]);
            path_closed = false;
        }
        put_xy(p[i].x * f, p[i].y * f);
        o.put(" lineto ");
        if (i % 4 == 0) {
            o.put('\n');
            ++lines_written;
        }
    }
    if ((n - 1) % 4 != 0) {
        o.put('\n');
        ++lines_written;
    }
    path_closed = false;
}

void grs_postscript_rec::fill_multiline(const Point* pts, int32_t n)
{
    if (zigzag) {
        for (int32_t i = 1; i < n; i += 2) zigzag_line(pts[i - 1], pts[i]);
        return;
    }
    if (n < 2) return;
    update_pen();
    point_array buf(this, n);
    Point* p = buf.data();
    transform_points(pts, p, n);
    const double f = coordinate_factor;
    grs_text_writer& o = *out;
    for (int32_t i = 1; i < n; i += 2) {
        count_path(2);
        put_xy(p[i - 1].x * f, p[i - 1].y * f);
        o.put(" moveto ");
        put_xy(p[i].x * f, p[i].y * f);
        o.put(" lineto\n");
        ++lines_written;
    }
    path_closed = false;
}

void grs_postscript_rec::fill_polygon(const Point* pts, int32_t n, int32_t)
{
    if (n < 1) return;
    point_array buf(this, n);
    Point* p = buf.data();
    transform_points(pts, p, n);
    // Both calls must stand before the gsave. Pending lines would otherwise become part of the
    // filled area, and pen changes written inside would be undone by the grestore while the
    // written fields still claimed them.
    update_pen();
    close_path();
    grs_text_writer& o = *out;
    o.put("  gsave\n");
    ++lines_written;
    count_path(1);
    const double f = coordinate_factor;
    auto move = [&](const Point& q) {
        o.put("   ");
        o.put_fixed(q.x * f, 10, 4);
        o.put("    ");
        o.put_fixed(q.y * f, 10, 4);
        o.put("    moveto\n");
        lines_written += 2;
    };
    move(p[0]);
    // A fill cut into pieces would paint the wrong shape, so a polygon is
    // never split; its elements still count.
    for (int32_t i = 1; i < n; ++i) {
        ++path_count;
        o.put("   ");
        o.put_fixed(p[i].x * f, 10, 4);
        o.put("    ");
        o.put_fixed(p[i].y * f, 10, 4);
        o.put("    lineto  ");
        if (i % 4 == 0) {
            o.put('\n');
            ++lines_written;
        }
    }
    write_fill_color();
    o.put(" fill  grestore   csn\n");
    ++lines_written;
    path_closed = true;
    path_count = 0;
}

void grs_postscript_rec::fill_arc(const Point* centre, double radius, uint8_t filled)
{
    Point c;
    transform_point(centre, &c);
    double r = 0.0;
    transform_length(radius, &r);
    if (!(r > 0.1)) {
        mes_print("Circle too small (radius < 0.1 mm); will be ignored\n");
        return;
    }
    update_pen();
    grs_text_writer& o = *out;
    if (filled) {
        count_path(2);
        close_path();
        o.put("  gsave\n");
    } else {
        // An outline joins the pending path and is charged as 20 elements, since an interpreter
        // builds a circle from several curve pieces.
        count_path(20);
    }
    const double f = coordinate_factor;
    // The arc operator draws a line from the current point to its own start, so the pen is moved
    // there first. Centre (100, 50) with r = 10 starts at (110, 50), which is angle 0.
    put_xy((c.x + r) * f, c.y * f);
    o.put(" moveto ");
    put_xy(c.x * f, c.y * f);
    o.put(' ');
    o.put_fixed(r * f, 10, 4);
    o.put("         0      360 arc\n");
    path_closed = false;
    if (filled) {
        write_fill_color();
        o.put(" fill grestore    csn\n");
        lines_written += 3;
        path_closed = true;
        path_count = 0;
    } else {
        lines_written += 2;
    }
}

// The radius is taken from start alone. The end point gives only a direction, except where the
// chord is drawn, which runs to the end point itself.
void grs_postscript_rec::arc_3p(const Point* centre, const Point* start, const Point* end)
{
    Point c, s, e;
    transform_point(centre, &c);
    transform_point(start, &s);
    transform_point(end, &e);
    const double r = std::hypot(s.x - c.x, s.y - c.y);
    if (!(r > 0.1)) {
        mes_print("Arc too small (radius < 0.1 mm); will be ignored\n");
        return;
    }
    update_pen();
    // On the page y grows upwards, so the drawing's increasing angle is
    // PostScript's counter-clockwise "arc".
    const double a1 = grs_angle_of(s.x - c.x, s.y - c.y);
    const double a2 = grs_angle_of(e.x - c.x, e.y - c.y);
    const bool reverse = get_mirror_kind() == 1 || get_mirror_kind() == 2;
    // The chord stands in for a flat arc only when the sweep actually drawn
    // (from a1 to a2 in drawing direction, wrapped) is small.
    double sweep = reverse ? a1 - a2 : a2 - a1;
    // Handles an arc that crosses angle zero: a1 = 6.1 and a2 = 0.2 give -5.9, and one full turn
    // more makes the sweep 0.383.
    if (sweep < 0) sweep += 2 * M_PI;
    const double f = coordinate_factor;
    grs_text_writer& o = *out;
    if (sweep < 0.17453293 && r > 30000) {
        count_path(2);
        put_xy(s.x * f, s.y * f);
        o.put(" moveto ");
        put_xy(e.x * f, e.y * f);
        o.put(" lineto\n");
    } else {
        count_path(20);
        put_xy(s.x * f, s.y * f);
        o.put(" moveto ");
        put_xy(c.x * f, c.y * f);
        o.put(' ');
        // Here put_xy() prints a pair of numbers that is no point: the radius and the start angle
        // in degrees.
        put_xy(r * f, a1 * rad_to_deg);
        o.put(' ');
        o.put_fixed(a2 * rad_to_deg, 10, 4);
        // The trailing "0 0 rmoveto" begins a new subpath at the arc's end, so a later closepath
        // cannot draw a chord back to its start.
        o.put(reverse ? " arcn 0 0 rmoveto\n" : " arc 0 0 rmoveto\n");
    }
    path_closed = false;
    ++lines_written;
}

void grs_postscript_rec::blank_quad(const Point* corners)
{
    paint_blank_quad(corners);
}

void grs_postscript_rec::blank_circle(const Point* centre, double radius)
{
    paint_blank_circle(centre, radius);
}

// Ends the page and the file. The result is -1 in each case; a failed write is told by a message,
// and a writer that is not open returns at once without one.
int32_t grs_postscript_rec::close()
{
    if (!out->is_open()) return -1;
    grs_text_writer& o = *out;
    const double u = unit_scale;
    // With the logo, the restore is written before it, so the strip is not cut by the drawing's
    // clip; without the logo it comes near the end. Either way one restore answers the save
    // written by open().
    if (logo) {
        // A closed path needs no stroke; "0 0 moveto closepath stroke" would
        // paint a dot at the page corner with round caps.
        o.put(path_closed ? " newpath\n\n\n restore\n"
                          : " 0  0 rmoveto closepath stroke\n\n\n restore\n");
        o.put(" csn  ");
        o.put_fixed(15 * u, 10, 4);
        o.put("  ");
        o.put_fixed(10 * u, 10, 4);
        o.put("    translate\n              90 rotate\n csn  ");
        o.put_fixed(0, 10, 4);
        o.put("  ");
        o.put_fixed(0, 10, 4);
        o.put("       moveto\n");
        const Point box[4] = {{0, 10 * u}, {100 * u, 10 * u}, {100 * u, 0}, {0, 0}};
        for (const Point& p : box) {
            o.put("      ");
            o.put_fixed(p.x, 10, 4);
            o.put("  ");
            o.put_fixed(p.y, 10, 4);
            o.put("       lineto\n");
        }
        if (is_color())
            o.put("               closepath   1.0 1.0 1.0   setrgbcolor  fill\n"
                  "               closepath   0.0 0.0 0.0   setrgbcolor\n");
        else
            o.put("               closepath   1   setgray   fill\n"
                  "               closepath   0       setgray\n");
        o.put(" csn     ");
        o.put_fixed(0.7 * u, 10, 4);
        o.put("  setlinewidth     solid   stroke\n");
        // A size of 0 leaves out the font command, so the text continues in the font of the label
        // before it: date and file name reuse the 2 * u Thel chosen for the login name.
        auto label = [&](const char* head, double size, const char* font, double x, double y,
                         const std::string& text) {
            o.put(head);
            if (size > 0) {
                o.put_fixed(size, 10, 4);
                o.put(font);
            }
            o.put_fixed(x, 10, 4);
            o.put("  ");
            o.put_fixed(y, 10, 4);
            o.put(" moveto (");
            o.put(grs_ps_escape(text.c_str()));
            o.put(") show\n");
        };
        label(" ", 3 * u, "  Bhel ", 10 * u, 4 * u, creator);
        label(" ", 2 * u, "  Thel ", 60 * u, 6.5 * u, login_name);
        label("               ", 0, "", 60 * u, 4 * u, creation_date);
        label("               ", 0, "", 60 * u, 1.5 * u, path);
        color_written = 0;
    }
    o.put(path_closed ? "newpath  " : "0 0 rmoveto closepath stroke  ");
    if (!logo) o.put("  restore  ");
    o.put("  showpage\n%%Trailer\n");
    const bool ok = o.close();
    if (!ok) mes_printf("Error: could not write the plot file %s\n", path.c_str());
    mes_printf("      %5d  lines written on plotfile  %s\n", lines_written, path.c_str());
    color_written = 0;
    return -1;
}

// Static locals are built on the first call and live until the program ends, so further calls
// create nothing new.
void grs_postscript_devices()
{
    static grs_postscript_rec black_white("postscript_black_white", "ps", 255, false);
    static grs_postscript_rec colour("postscript", "cps", 255, true);
}
