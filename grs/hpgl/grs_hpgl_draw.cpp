// HP-GL drawing: strokes for wide lines, dashes carried along paths.
#include <cmath>
#include <cstring>
#include <vector>

#include "../postscript/grs_ps_writer.h"
#include "grs/grs_clip_plot.h"
#include "grs/grs_deferred.h"
#include "grs/grs_font.h"
#include "grs/grs_hpgl.h"
#include "runtime/mes_print.h"

namespace {
// Turns lines, arcs, polygons and text into HP-GL pen movements and writes the fill commands
// directly to the output. Points pass through the output transform first and are then scaled by
// units into plotter steps of 0.025 mm. Straight paths go through draw_dashed_segment and
// draw_stroke, arcs through arc_3p and draw_arc_stroke; the stroke functions build a wide line
// from several passes of a thinner pen. They rely on the pen width, stroke count and dash table
// being current, so the drawing methods call prepare_pen first.
constexpr double units = 40.0;
constexpr double rad_to_deg = 57.29577951308232;
constexpr double two_pi = 6.28318530717958647692;

// Gives the direction in radians from 0 to two_pi. An end point on the positive x axis yields
// two_pi, not 0, so that an arc finishing there keeps a positive sweep. The atan result is moved
// to its quadrant: (-1, 1) gives -pi/4 + pi = 3pi/4.
double angle_of(double dx, double dy, bool end)
{
    if (std::fabs(dy) < 0.0001) {
        if (dx >= 0) return end ? (dy > 0 ? 0.0 : two_pi) : 0.0;
        return M_PI;
    }
    if (std::fabs(dx) < 0.0001) return dy > 0 ? M_PI / 2 : 3 * M_PI / 2;
    double a = std::atan(dy / dx);
    if (dx < 0) a += M_PI;
    if (a < 0) a += two_pi;
    return a;
}
}  // namespace

// Here s and len are already in plotter units, while e is the unit direction and n the unit
// normal. A wide line is one continuous zigzag: along e, one step sideways, then back, until
// stroke_count passes are done.
void grs_hpgl_rec::draw_stroke(Point s, Point n, Point e, double len)
{
    if (current_pen_width >= wanted_width || stroke_count <= 1) {
        move_to(s.x, s.y);
        draw_to(s.x + len * e.x, s.y + len * e.y);
        count_instructions(2);
        return;
    }
    // The first pass lies off the axis so that the outer edge of the pen meets the edge of the
    // line. With a wanted width of 1.0 and a pen of 0.3, h is 0.35, or 14 plotter units.
    const double h = (wanted_width - current_pen_width) / 2;
    Point at{s.x + units * h * n.x, s.y + units * h * n.y};
    move_to(at.x, at.y);
    const Point side{-units * stroke_step * n.x, -units * stroke_step * n.y};
    int32_t left = stroke_count;
    double dir = 1.0;
    while (left > 0) {
        at = {at.x + dir * len * e.x, at.y + dir * len * e.y};
        draw_to(at.x, at.y);
        count_instructions(1);
        if (--left == 0) break;
        at = {at.x + side.x, at.y + side.y};
        draw_to(at.x, at.y);
        count_instructions(1);
        dir = -dir;
    }
}

// The caller owns phase, the fraction of the dash pattern already used, and on, whether the pen is
// down. Both must be handed on together, because on is not derived from phase.
void grs_hpgl_rec::draw_dashed_segment(const Point* p, const Point* q, double* phase, bool* on)
{
    Point P, Q;
    transform_point(p, &P);
    transform_point(q, &Q);
    const double dx = Q.x - P.x, dy = Q.y - P.y;
    const double l = std::hypot(dx, dy);
    Point e{1, 0}, n{0, -1};
    if (l >= 1e-9) {
        e = {dx / l, dy / l};
        n = {e.y, -e.x};
    } else if (!(0.0001 * current_pen_width < l)) {
        return;
    }
    double L = units * l;
    Point S{units * P.x, units * P.y};
    if (line_type == 1) {
        draw_stroke(S, n, e, L);
        return;
    }
    // Finds the dash in progress and what is left of it. With lengths 100 and 50, dash_total 150
    // and phase 0.4, o goes from 60 to -40, so 40 units of the first dash remain.
    double o = dash_total * *phase;
    int32_t i = 0;
    while (o > 0) {
        o -= dash_lengths[i];
        if (o < 0) break;
        if (++i >= dash_count) i = 0;
    }
    double x = std::fabs(o) > 0 ? std::fabs(o) : dash_lengths[0];
    double drawn = 0;
    // With those lengths, phase 0 and L = 120, a stroke of 100 is drawn, 20 units of the gap are
    // used and phase becomes (0 + 100 + 20) / 150 = 0.8. The next segment then begins with the
    // remaining 30 units of gap.
    while (L > 0) {
        if (*on) {
            if (L > x) {
                draw_stroke(S, n, e, x);
                drawn += x;
                L -= x;
                S = {S.x + x * e.x, S.y + x * e.y};
                *on = false;
                ++i;
            } else {
                if (L > 0.0001) draw_stroke(S, n, e, L);
                *phase = (dash_total * *phase + drawn + L) / dash_total;
                L -= x;
            }
        } else {
            if (L > x) {
                move_to(S.x + x * e.x, S.y + x * e.y);
                count_instructions(1);
                drawn += x;
                L -= x;
                S = {S.x + x * e.x, S.y + x * e.y};
                *on = true;
                ++i;
            } else {
                *phase = (dash_total * *phase + drawn + L) / dash_total;
                L -= x;
            }
        }
        if (i < dash_count) {
            x = dash_lengths[i];
        } else {
            // Once the pattern wraps, phase and drawn restart together; otherwise the length
            // before the wrap would be counted again in the final phase.
            i = 0;
            *phase = 0;
            x = dash_lengths[0];
            drawn = 0;
        }
    }
    // Keep the phase inside one pattern.
    if (*phase >= 1.0) *phase -= std::floor(*phase);
}

void grs_hpgl_rec::line(const Point* a, const Point* b)
{
    if (grs_clip_plotting != 0 && grs_clip_line_handler() != nullptr) {
        grs_clip_line_handler()(a, b);
        return;
    }
    if (zigzag) {
        zigzag_line(*a, *b);
        return;
    }
    prepare_pen();
    double phase = 0;
    bool on = true;
    draw_dashed_segment(a, b, &phase, &on);
}

// One phase and one pen state serve the whole path, so dashes run on around corners.
void grs_hpgl_rec::polyline(const Point* pts, int32_t n)
{
    prepare_pen();
    double phase = 0;
    bool on = true;
    for (int32_t i = 0; i + 1 < n; ++i) draw_dashed_segment(pts + i, pts + i + 1, &phase, &on);
}

// Points are taken in pairs as separate lines, each starting the dash pattern afresh.
void grs_hpgl_rec::fill_multiline(const Point* pts, int32_t n)
{
    if (n % 2 != 0) {
        grs_print_error("multiline coord-field contains odd count of coords, no multiline will be plotted!");
        return;
    }
    if (zigzag) {
        for (int32_t i = 0; i + 1 < n; i += 2) zigzag_line(pts[i], pts[i + 1]);
        return;
    }
    prepare_pen();
    for (int32_t i = 0; i + 1 < n; i += 2) {
        double phase = 0;
        bool on = true;
        draw_dashed_segment(pts + i, pts + i + 1, &phase, &on);
    }
}

// Here s and z are transformed but not yet in plotter units, and sweep and start_angle are in
// radians. The radius must not be zero, since the wide case divides by it; arc_3p rejects small
// radii beforehand.
void grs_hpgl_rec::draw_arc_stroke(Point s, Point z, double sweep, double start_angle)
{
    const double deg = sweep * rad_to_deg;
    if (current_pen_width >= wanted_width || stroke_count <= 1) {
        move_to(units * s.x, units * s.y);
        arc_around(units * z.x, units * z.y, deg);
        count_instructions(3);
        return;
    }
    const double r = std::hypot(s.x - z.x, s.y - z.y);
    // Scales the radius vector outwards: with r = 10, wanted width 1.0 and pen 0.3, f is 0.035 and
    // the first pass runs at radius 10.35.
    const double f = (wanted_width - current_pen_width) / (2 * r);
    move_to(units * (s.x + (s.x - z.x) * f), units * (s.y + (s.y - z.y) * f));
    count_instructions(2);
    double t = start_angle;
    int32_t left = stroke_count;
    double dir = 1.0;
    while (left > 0) {
        arc_around(units * z.x, units * z.y, dir * deg);
        // Tracks the angle where the pen now stands, which gives the inward direction for the step
        // to the next pass.
        t += dir * sweep;
        count_instructions(1);
        if (--left == 0) break;
        draw_relative(-units * stroke_step * std::cos(t), -units * stroke_step * std::sin(t));
        count_instructions(1);
        dir = -dir;
    }
}

void grs_hpgl_rec::arc_3p(const Point* centre, const Point* start, const Point* end)
{
    if (grs_clip_plotting != 0 && grs_clip_arc_handler() != nullptr) {
        grs_clip_arc_handler()(centre, start, end);
        return;
    }
    Point Z, S, E;
    transform_point(centre, &Z);
    // Mirroring reverses the sense of rotation, so the ends are swapped to keep the sweep
    // positive.
    const bool reverse = get_mirror_kind() == 1 || get_mirror_kind() == 2;
    transform_point(reverse ? end : start, &S);
    transform_point(reverse ? start : end, &E);
    const double R = std::hypot(S.x - Z.x, S.y - Z.y);
    double a1 = 0, a = two_pi;
    // Coinciding ends mean a full circle and keep the two_pi sweep.
    if (S.x != E.x || S.y != E.y) {
        a1 = angle_of(S.x - Z.x, S.y - Z.y, false);
        double a2 = angle_of(E.x - Z.x, E.y - Z.y, true);
        // Carries the sweep across angle 0: from 3pi/2 to pi/2, a2 becomes 5pi/2 and the sweep is
        // pi.
        if (a1 > a2) a2 += two_pi;
        a = a2 - a1;
    }
    prepare_pen();
    if (!(R > 0.1)) {
        mes_print("Arc too small (radius < 0.1 mm); will be ignored\n");
        return;
    }
    // A very large arc of less than 10 degrees is replaced by its chord. The untransformed points
    // are passed because line() applies the transform itself.
    if (R > 30000 && std::fabs(a) < 0.17453293) {
        line(start, end);
        return;
    }
    if (line_type == 1) {
        draw_arc_stroke(S, Z, a, a1);
        return;
    }
    double A = a * R * units;
    int32_t i = 0;
    bool on = true;
    while (A > 0) {
        const double x = dash_lengths[i];
        // Converts a dash length to a sweep: 100 plotter units at R = 10 give 100 / 400 = 0.25
        // radians. The last dash is cut to the remaining length A.
        const double angle = x / (units * R);
        if (on) draw_arc_stroke(S, Z, A >= x ? angle : A / (units * R), a1);
        A -= x;
        on = !on;
        if (++i >= dash_count) i = 0;
        S = {Z.x + R * std::cos(a1 + angle), Z.y + R * std::sin(a1 + angle)};
        a1 += angle;
    }
}

void grs_hpgl_rec::fill_arc(const Point* centre, double radius, uint8_t filled)
{
    if (!(radius > 0.1)) {
        mes_print("Circle too small (radius < 0.1 mm); will be ignored\n");
        return;
    }
    prepare_pen();
    const Point p{centre->x + radius, centre->y};
    arc_3p(centre, &p, &p);
    if (filled) {
        Point c;
        transform_point(centre, &c);
        // The ci command draws around the current pen position, so the pen must be at the centre
        // first.
        move_to(units * c.x, units * c.y);
        double r = 0;
        transform_length(radius, &r);
        out->put("pm0;ci");
        out->put_fixed(units * r, 8, 2);
        out->put(";pm2;fp;");
    }
    count_instructions(1);
}

// Fills without drawing an edge. The first point need not be repeated, because pm2 closes the
// polygon; the shape argument is ignored.
void grs_hpgl_rec::fill_polygon(const Point* pts, int32_t n, int32_t)
{
    if (n < 1) return;
    prepare_pen();
    out->put("pm0;");
    point_array buf(this, n);
    Point* p = buf.data();
    transform_points(pts, p, n);
    move_to(units * p[0].x, units * p[0].y);
    count_instructions(1);
    for (int32_t i = 1; i < n; ++i) {
        draw_to(units * p[i].x, units * p[i].y);
        count_instructions(1);
    }
    out->put("pm2;fp;");
    count_instructions(1);
}

void grs_hpgl_rec::triangle(const Point* p, const Point* b, const Point* c, uint8_t filled)
{
    const Point outline[4] = {*p, *b, *c, *p};
    polyline(outline, 4);
    if (!filled) return;
    // The fill is made of nested pen strokes through polyline, not of a polygon fill command.
    grs_triangle_fill_passes(*p, *b, *c, gra_fill_stroke_spacing,
                             [this](const Point* pts, int32_t n) { polyline(pts, n); });
}

void grs_hpgl_rec::font(const char* font_name, const char* text, const Point* pos, double angle,
                        double height_, double width_factor, double slant, int32_t mirror,
                        Point* end)
{
    const uint8_t saved_zigzag = zigzag;
    // Keeps the substitute line below from being drawn as a zigzag; the old setting returns at the
    // common exit.
    zigzag = 0;
    const double h = std::fabs(height_);
    if (width_factor < 0.001) width_factor = 1.0;
    double s = 0;
    transform_length(h, &s);
    const grs_font_rec* f = grs_font_rec_find(font_name);
    const double t = (f && text ? f->text_width(text) : 0.0) * h * width_factor;
    const bool has_text = text && *text;
    // Text too small to plot legibly is replaced by a straight line along its advance, with end
    // serving as the line's far point.
    if (!(h > 0.18 * unit_scale) || !(std::fabs(s * 1.43 * units) > 0.99) || !has_text) {
        if (end) {
            offset_point(pos, t + 0.16 * h, 0, std::cos(angle), std::sin(angle), mirror, end);
            if (has_text) line(pos, end);
        }
    } else if (recording) {
        grs_record_text(this, font_name, text, pos, angle, height_, width_factor, slant, mirror);
        // The text is only recorded here, so its end point is computed now for the caller.
        if (end) offset_point(pos, t + 0.16 * h, 0, std::cos(angle), std::sin(angle), mirror, end);
    } else if (f) {
        const double k = inverse_scale, r = scale_reciprocal();
        const double sw = f->get_stroke_width(h, k != 0 ? 1 / k : 1);
        const int32_t saved_style = line_style;
        const double saved_width = line_width;
        set_line_style(1);
        // The guard avoids dividing by a scale product close to zero.
        set_line_width(zoom_widths || r * k < 0.0001 ? sw : sw / (r * k));
        prepare_pen();
        f->draw_text(this, text, pos, angle, height_, width_factor, slant, mirror, end);
        set_line_style(saved_style);
        set_line_width(saved_width);
    } else if (end) {
        // Without a font t is 0, so end moves only by 0.16 of the height, for example 1.6 at
        // height 10.
        offset_point(pos, t + 0.16 * h, 0, std::cos(angle), std::sin(angle), mirror, end);
    }
    zigzag = saved_zigzag;
}
