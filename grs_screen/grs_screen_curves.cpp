// Circles, arcs and texts of the screen driver. Small figures are X arcs;
// larger ones chord polylines with about one pixel of chord height; the
// largest are chords in drawing coordinates, which the line clipping takes,
// so that no value beyond X's 16-bit range is ever sent.
#include <cmath>
#include <cstdint>
#include <utility>

#include "grs/grs_deferred.h"
#include "grs/grs_font.h"
#include "grs_screen/grs_screen.h"
#include "grs/grs_flag_scope.h"

namespace {

constexpr double two_pi = 6.28318530717958647692;
constexpr double full_circle = 23040.0;  // X angle units
// The radius whose circumference is 1024 x 30000 pixels.
constexpr double chord_limit = 4889239.851783025;

// Number of chords over a sweep for a radius (one chord per acos((r-1)/r)),
// rounded and limited without ever converting NaN or a huge value.
int32_t chord_count(double sweep, double r, int32_t lo, int32_t hi)
{
    const double step = std::acos((r - 1.0) / r);
    const double q = std::round(sweep / step);
    if (!(q >= lo)) return lo;
    if (q > hi) return hi;
    return static_cast<int32_t>(q);
}

// X angle (counter-clockwise on the screen, y down) of a pixel vector.
double x_angle_of(double dx, double dy) { return grs_angle_of(dx, dy) * full_circle / -two_pi + full_circle; }

// Raises end by a full turn when it lies below start; answers the sweep.
double raised_sweep(double start, double end) { return end < start ? end + two_pi - start : end - start; }

bool is_mirrored(int32_t m) { return m == 1 || m == 2; }

double length_of(grs_rec* d, double v)
{
    double out = 0.0;
    d->transform_length(v, &out);
    return out;
}

}  // namespace

double grs_screen_rec::circle_start_angle(Point c, double r)
{
    auto in_range = [](double v) { return v > -100 && v < 2000; };
    for (int i = 0; i < 4; ++i) {
        const bool vertical = i < 2;
        const double b = (i % 2) ? 2000.0 : 0.0;
        const double d = vertical ? b - c.x : b - c.y;
        if (!(r > std::fabs(d))) continue;
        const double h = std::sqrt(r * r - d * d);
        const double along = vertical ? c.y : c.x;
        double hit = along + h;
        if (!in_range(hit)) {
            hit = along - h;
            if (!in_range(hit)) continue;
        }
        const Point p = vertical ? Point{b, hit} : Point{hit, b};
        return grs_angle_of(p.x - c.x, p.y - c.y);
    }
    return 0.0;
}

// Chords from angle `from` over `sweep` in pixels. With y_up the points are
// (c.x + r cos, c.y - r sin) (screen angles), else (c.x + r cos, c.y + r sin).
// Runs break at points that do not convert; a filled figure needs all n.
void grs_screen_rec::chord_polyline(Point c, double r, double from, double sweep, int32_t n,
                                    bool filled, bool y_up)
{
    XPoint* xp = x_points;
    int32_t run = 0;
    for (int32_t k = 0; k <= n; ++k) {
        const double a = from + k * sweep / n;
        const Point p{c.x + r * std::cos(a), y_up ? c.y - r * std::sin(a) : c.y + r * std::sin(a)};
        XPoint q;
        const bool okx = round_to_short_coord(p.x, &q.x);
        if (okx && round_to_short_coord(p.y, &q.y)) {
            xp[run++] = q;
            continue;
        }
        if (run >= 2) XDrawLines(display, drawable, gc, xp, run, CoordModeOrigin);
        run = 0;
    }
    if (filled && run >= n)
        XFillPolygon(display, drawable, gc, xp, n, Convex, CoordModeOrigin);
    else if (run >= 2)
        XDrawLines(display, drawable, gc, xp, run, CoordModeOrigin);
}

void grs_screen_rec::chords_in_drawing(Point c, double r, double from, double sweep)
{
    const int32_t n = r > 0.5 ? chord_count(sweep, r, 1, 2048) : 3;
    grs_flag_scope keep(zigzag, 0);
    const Point first{c.x + r * std::cos(from), c.y - r * std::sin(from)};
    Point prev = first;
    for (int32_t k = 1; k <= n; ++k) {
        const double a = from + k * sweep / n;
        const Point p{c.x + r * std::cos(a), c.y - r * std::sin(a)};
        line(&prev, &p);
        prev = p;
    }
}

void grs_screen_rec::pixel_arc(Point c, double r, double x_start, double x_extent)
{
    int32_t x, y, e, a1, a2;
    if (x_extent == 0) return;  // coinciding directions draw nothing
    if (!to_coord(c.x - r, &x) || !to_coord(c.y - r, &y) || !to_extent(2 * r, &e) ||
        !to_angle(x_start, &a1) || !to_angle(x_extent, &a2))
        return;
    // The protocol carries 16-bit angles: bring them into one turn.
    a1 %= 23040;
    if (a2 > 23040) a2 = 23040;
    if (a2 < -23040) a2 = -23040;
    // While capturing, a thin arc is kept and held as full circles are.
    if (capture != nullptr) {
        read_gc(GCFunction | GCLineWidth | GCCapStyle);
        if (thin_batchable() &&
            hold_captured_arc({static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(e),
                               static_cast<unsigned short>(e), static_cast<short>(a1), static_cast<short>(a2)}))
            return;
    }
    XDrawArc(display, drawable, gc, x, y, static_cast<unsigned>(e), static_cast<unsigned>(e), a1,
             a2);
}

void grs_screen_rec::arc_tiers(Point c, double r, double a, double s, Point c0, double r0,
                               double a0, double s0, double x_start, double x_extent)
{
    if (!(r >= 0)) return;
    if (r < 1000) {
        pixel_arc(c, r, x_start, x_extent);
    } else if (r < chord_limit) {
        if (s == 0) return;
        chord_polyline(c, r, a, s, chord_count(s, r, 1, 1023), false, true);
    } else {
        if (s0 == 0) return;
        chords_in_drawing(c0, r0, a0, s0);
    }
}

void grs_screen_rec::fill_arc(const Point* centre, double radius, uint8_t filled)
{
    const double R = std::fabs(length_of(this, std::fabs(radius)));
    Point c;
    transform_point(centre, &c);
    int32_t x = 0, y = 0, e = 0;
    const bool one_arc = R >= 0 && R < 1000 && to_coord(c.x, &x) && to_coord(c.y, &y) && to_extent(R, &e);
    // A captured circle waits with the lines held before it.
    if (one_arc && !filled &&
        hold_captured_arc({static_cast<short>(x - e), static_cast<short>(y - e), static_cast<unsigned short>(2 * e),
                           static_cast<unsigned short>(2 * e), 0, 23040}))
        return;
    settle();
    if (!attached()) return;
    if (!(R >= 0)) return;
    if (R < 1000) {
        if (!one_arc) return;
        if (filled)
            XFillArc(display, drawable, gc, x - e, y - e, static_cast<unsigned>(2 * e),
                     static_cast<unsigned>(2 * e), 0, 23040);
        else
            XDrawArc(display, drawable, gc, x - e, y - e, static_cast<unsigned>(2 * e),
                     static_cast<unsigned>(2 * e), 0, 23040);
        return;
    }
    if (R < chord_limit) {
        const double q = two_pi / std::acos((R - 1) / R);
        const int32_t n = q >= 1023 ? 1023 : static_cast<int32_t>(q);
        if (n == 0) return;
        chord_polyline(c, R, circle_start_angle(c, R), two_pi, n, filled != 0, false);
        return;
    }
    const double r = std::fabs(radius);
    const double a0 = circle_start_angle(*centre, r);
    grs_flag_scope keep(zigzag, 0);
    Point prev{centre->x + r * std::cos(a0), centre->y + r * std::sin(a0)};
    for (int32_t k = 1; k <= 2048; ++k) {
        const double a = a0 + k * two_pi / 2048;
        const Point p{centre->x + r * std::cos(a), centre->y + r * std::sin(a)};
        line(&prev, &p);
        prev = p;
    }
}

void grs_screen_rec::arc_angles(const Point* centre, double radius, double start, double sweep)
{
    settle();
    if (!attached()) return;
    const double rot = get_rotation();
    const bool mirrored = is_mirrored(get_mirror_kind());
    const double A = mirrored ? rot - start : rot + start;
    const double S = mirrored ? -sweep : sweep;
    const double R = std::fabs(length_of(this, std::fabs(radius)));
    Point c;
    transform_point(centre, &c);
    const double from = mirrored ? A + S : A;
    const double s = raised_sweep(from, mirrored ? A : A + S);
    const double s0 = raised_sweep(A, A + S);
    arc_tiers(c, R, from, s, *centre, std::fabs(radius), A, s0, A * full_circle / two_pi,
              S * full_circle / two_pi);
}

void grs_screen_rec::arc_sweep(const Point* centre, const Point* start, double sweep)
{
    settle();
    if (!attached()) return;
    Point c, s;
    transform_point(centre, &c);
    transform_point(start, &s);
    const double R = std::hypot(s.x - c.x, s.y - c.y);
    const bool mirrored = is_mirrored(get_mirror_kind());
    const double S = mirrored ? -sweep : sweep;
    const double A = two_pi - grs_angle_of(s.x - c.x, s.y - c.y);
    const double from = mirrored ? A + S : A;
    const double ps = raised_sweep(from, mirrored ? A : A + S);
    const double dx = start->x - centre->x, dy = start->y - centre->y;
    const double A0 = two_pi - grs_angle_of(dx, dy);
    arc_tiers(c, R, from, ps, *centre, std::hypot(dx, dy), A0, raised_sweep(A0, A0 + sweep),
              x_angle_of(s.x - c.x, s.y - c.y), S * full_circle / two_pi);
}

void grs_screen_rec::arc_3p(const Point* centre, const Point* start, const Point* end)
{
    settle();
    if (!attached()) return;
    Point c, s, e;
    transform_point(centre, &c);
    transform_point(start, &s);
    transform_point(end, &e);
    const double R = std::hypot(s.x - c.x, s.y - c.y);
    Point s0 = *start, e0 = *end;
    if (is_mirrored(get_mirror_kind())) {
        std::swap(s, e);
        std::swap(s0, e0);
    }
    const double a1 = x_angle_of(s.x - c.x, s.y - c.y);
    const double a2 = x_angle_of(e.x - c.x, e.y - c.y);
    const double from = two_pi - grs_angle_of(s.x - c.x, s.y - c.y);
    const double to = two_pi - grs_angle_of(e.x - c.x, e.y - c.y);
    const double from0 = two_pi - grs_angle_of(s0.x - centre->x, s0.y - centre->y);
    const double to0 = two_pi - grs_angle_of(e0.x - centre->x, e0.y - centre->y);
    // Coinciding directions draw nothing.
    arc_tiers(c, R, from, raised_sweep(from, to), *centre,
              std::hypot(start->x - centre->x, start->y - centre->y), from0,
              raised_sweep(from0, to0), a1, a2 < a1 ? a2 - a1 + full_circle : a2 - a1);
}

// --- texts ---------------------------------------------------------------

namespace {

struct text_frame {
    const grs_font_rec* font = nullptr;
    double width_factor = 1;
    double t = 0;   // tangent of the slant
    double L = 0;   // advance in drawing units
    double Lp = 0;  // advance in pixels
    double c = 1, s = 0;
    Point far;      // transformed far corner of the text box
    Point near;     // transformed position
};

// The cosine and sine of a; an upright text's angle of 0 (of either sign)
// gives 1 and that zero, as the library would, without the library call.
void cos_sin(double a, double* c, double* s)
{
    *c = a == 0 ? 1.0 : std::cos(a);
    *s = a == 0 ? a : std::sin(a);
}

// Where the next text would start: the advance along the text's angle.
void end_of_text(grs_rec* d, const Point* pos, double advance, double angle, int32_t mirror, Point* end)
{
    double c = 1, s = 0;
    cos_sin(angle, &c, &s);
    d->offset_point(pos, advance, 0, c, s, mirror, end);
}

}  // namespace

// Shared by the text and its background: the font, the advance and the
// visibility box. False when the text is too tall to draw at all.
static bool frame_text(grs_rec* d, const char* font_name, const char* text, const Point* pos,
                       double angle, double height, double width_factor, double slant,
                       int32_t mirror, text_frame* f, double* H)
{
    *H = std::fabs(length_of(d, std::fabs(height)));
    if (!(*H <= 30000) || !std::isfinite(angle)) return false;
    f->width_factor = width_factor < 0.001 || !std::isfinite(width_factor) ? 1.0 : width_factor;
    // An upright text at angle 0 (the common case) needs no trigonometry:
    // tan, cos and sin of a zero (of either sign) are that zero, 1 and it.
    const double t = slant == 0 ? slant : std::tan(slant);
    f->t = std::isfinite(t) ? std::fmax(-11.430052, std::fmin(11.430052, t)) : 0.0;
    f->font = grs_font_rec_lookup(font_name);
    if (!f->font) f->font = grs_font_rec_get_default();
    f->L = f->font && text ? f->font->text_width(text) * height * f->width_factor : 0.0;
    f->Lp = length_of(d, f->L);
    const double a = angle + d->get_rotation();
    cos_sin(a, &f->c, &f->s);
    Point corner;
    d->offset_point(pos, f->L + f->t * height, height, f->c, f->s, mirror, &corner);
    d->transform_point(pos, &f->near);
    d->transform_point(&corner, &f->far);
    return true;
}

void grs_screen_rec::font(const char* font_name, const char* text, const Point* pos, double angle,
                          double height, double width_factor, double slant, int32_t mirror,
                          Point* end)
{
    // A text too small for its glyphs is a line, held as lines are; a
    // larger one settles the held lines before it draws.
    if (!direct_lines) settle();
    grs_flag_scope keep(zigzag, 0);
    text_frame f;
    double H = 0;
    if (!frame_text(this, font_name, text, pos, angle, height, width_factor, slant, mirror, &f, &H))
        return;
    int32_t len = 0;
    const bool visible = box_outside(f.near, f.far) == 0;
    if (H <= 1.8) {
        if (visible) {
            Point q;
            offset_point(pos, f.L, 0, f.c, f.s, mirror, &q);
            line(pos, &q);
        }
    } else if (visible && to_angle(std::fabs(f.Lp), &len) && f.font && text) {
        settle();
        if (recording) {
            const grs_pen_state pen = pen_state();
            grs_record_text(this, font_name, text, pos, angle, height, width_factor, slant, mirror,
                            &pen);
        } else if (attached()) {
            if (!std::isfinite(slant)) slant = 0.0;
            const int32_t saved_style = line_style;
            set_line_style(1);
            Point scratch;
            if (display_widths) {
                f.font->draw_text(this, text, pos, angle, height, f.width_factor, slant, mirror,
                                  &scratch);
            } else {
                const double saved_width = line_width;
                set_line_width(f.font->get_stroke_width(height, 1.0));
                read_gc(GCLineWidth | GCLineStyle | GCCapStyle | GCJoinStyle);
                const int cap = gc_values.cap_style;
                const bool round = cap != CapRound && gc_values.line_width >= 2;
                if (round) {
                    captured_requests_of([&] {
                        XSetLineAttributes(display, gc, static_cast<unsigned>(gc_values.line_width),
                                           gc_values.line_style, CapRound, gc_values.join_style);
                    });
                    gc_values.cap_style = CapRound;
                }
                f.font->draw_text(this, text, pos, angle, height, f.width_factor, slant, mirror,
                                  &scratch);
                if (round) {
                    captured_requests_of([&] {
                        XSetLineAttributes(display, gc, static_cast<unsigned>(gc_values.line_width),
                                           gc_values.line_style, cap, gc_values.join_style);
                    });
                    gc_values.cap_style = cap;
                }
                set_line_width(saved_width);
            }
            set_line_style(saved_style);
        }
    }
    if (end) end_of_text(this, pos, f.L + 0.16 * height, angle, mirror, end);
}

void grs_screen_rec::text_background(const char* font_name, const char* text, const Point* pos,
                                     double angle, double height, double width_factor,
                                     double slant, int32_t mirror, Point* end, double descent,
                                     double margin)
{
    settle();
    text_frame f;
    double H = 0;
    if (!frame_text(this, font_name, text, pos, angle, height, width_factor, slant, mirror, &f, &H))
        return;
    const double M = margin * height, D = descent * height, th = f.t * height;
    const double u[4] = {-M, f.L + M, f.L + th + M, th - M};
    const double v[4] = {-(D + M), -(D + M), height + M, height + M};
    Point corners[4];
    for (int i = 0; i < 4; ++i) offset_point(pos, u[i], v[i], f.c, f.s, mirror, &corners[i]);
    int32_t len = 0;
    if (to_angle(std::fabs(f.Lp), &len) && H > 1.8 && box_outside(f.near, f.far) == 0) {
        if (recording) {
            paint_blank_quad(corners);
        } else if (attached()) {
            XPoint xp[4];
            bool ok = true;
            for (int i = 0; i < 4 && ok; ++i) {
                Point t;
                transform_point(&corners[i], &t);
                ok = round_to_short_coord(t.x, &xp[i].x) && round_to_short_coord(t.y, &xp[i].y);
            }
            if (ok) fill_background_polygon(xp, 4);
        }
    }
    if (end) end_of_text(this, pos, f.L + 0.16 * height, angle, mirror, end);
}
