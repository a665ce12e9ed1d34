// Picture-file driver: lines, arcs, fills and texts as records, with the
// dashes and parallel strokes drawn by the driver.
#include <cmath>
#include <vector>

#include "../postscript/grs_ps_writer.h"
#include "grs_pff_headers.h"
#include "grs/grs_deferred.h"
#include "grs/grs_font.h"
#include "grs/grs_mokrapff.h"
#include "runtime/mes_print.h"

namespace {
constexpr double two_pi = 6.283185307179586;
// Filled circles never get more sides than this (huge radii).
constexpr int32_t max_circle_sides = 1 << 16;

Point add(Point a, Point b, double t) { return {a.x + t * b.x, a.y + t * b.y}; }
}  // namespace

// Draws one straight piece from p; e is the unit direction, n the unit normal. Wide pens become
// one polyline that runs forth and back, so the strokes need no separate records.
void grs_mokrapff_rec::write_stroke(Point p, Point n, Point e, double length)
{
    if (stroke_count <= 1) {
        const Point pts[2] = {p, add(p, e, length)};
        polyline_record(pts, 2);
        return;
    }
    std::vector<Point> pts;
    pts.reserve(static_cast<std::size_t>(2 * stroke_count));
    // The outer strokes lie half a pen inside the edges, so the ink covers just the wanted width.
    // Width 1.0 with pen 0.4 and 3 strokes gives offsets -0.3, 0 and 0.3. The divisor is at least
    // 1 here.
    const double t = (wanted_width - pen_width) / (stroke_count - 1);
    Point cur = add(p, n, (pen_width - wanted_width) / 2);
    for (int32_t k = 0; k < stroke_count; ++k) {
        pts.push_back(cur);
        // Even strokes run along e, odd ones back.
        cur = add(cur, e, k % 2 == 0 ? length : -length);
        pts.push_back(cur);
        cur = add(cur, n, t);
    }
    polyline_record(pts.data(), static_cast<int32_t>(pts.size()));
}

// phase is the part of the pattern already used, as a fraction of its length, and on tells whether
// the current element is drawn. Both are updated, so that a polyline carries its dashes round the
// corners.
void grs_mokrapff_rec::write_dashed_segment(Point p, Point q, double* phase, bool* on)
{
    const Point d{q.x - p.x, q.y - p.y};
    double len = std::hypot(d.x, d.y);
    // Leaves before the division by len; phase and on stay as they were.
    if (len < 1e-9 || len <= 1e-6 * wanted_width) return;
    const Point e{d.x / len, d.y / len};
    const Point n{e.y, -e.x};
    if (dash_count == 0) {
        write_stroke(p, n, e, len);
        return;
    }
    // Finds the element in which the segment starts. With lengths 3 and 1 and phase 0.5, o starts
    // at 2 and ends at -1: still element 0, with 1 left of it.
    double o = dash_total * *phase;
    int32_t i = 0;
    while (o > 0) {
        o -= dash_lengths[i];
        if (o < 0) break;
        if (++i == dash_count) i = 0;
    }
    // Zero means the start lies exactly on an element boundary, so the element is used in full.
    double x = std::fabs(o) > 0 ? std::fabs(o) : dash_lengths[i];
    double passed = 0.0;
    while (len > 0) {
        if (len > x) {
            if (*on) write_stroke(p, n, e, x);
            len -= x;
            p = add(p, e, x);
            passed += x;
            *on = !*on;
            ++i;
        } else {
            // A rest far below the pen width is not drawn, but it still counts in the phase.
            if (*on && len > 1e-6 * wanted_width) write_stroke(p, n, e, len);
            *phase = (len + passed + dash_total * *phase) / dash_total;
            len -= x;
        }
        if (i < dash_count) {
            x = dash_lengths[i];
        } else {
            // The pattern starts again, so phase and passed return to zero together; the phase
            // stored at the end of the segment then counts from the new start.
            i = 0;
            *phase = 0;
            x = dash_lengths[0];
            passed = 0;
        }
    }
}

// Takes points already transformed. Dashes go segment by segment; a solid wide line is written as
// whole polylines side by side, shifted at the corners so that they stay parallel.
void grs_mokrapff_rec::write_offset_polyline(const Point* pts, int32_t n)
{
    if (dash_count > 0) {
        double phase = 0;
        bool on = true;
        for (int32_t i = 0; i + 1 < n; ++i) write_dashed_segment(pts[i], pts[i + 1], &phase, &on);
        return;
    }
    if (stroke_count == 0 || n < 2) {
        polyline_record(pts, n);
        return;
    }
    auto normal = [&](int32_t i) {
        const Point d{pts[i + 1].x - pts[i].x, pts[i + 1].y - pts[i].y};
        const double l = std::hypot(d.x, d.y);
        // A segment of no length has no direction and gives a zero normal, which leaves the corner
        // to its neighbour.
        return l > 0 ? Point{d.y / l, -d.x / l} : Point{0, 0};
    };
    std::vector<Point> q(static_cast<std::size_t>(n));
    q[0] = normal(0);
    q[static_cast<std::size_t>(n - 1)] = normal(n - 2);
    for (int32_t i = 1; i + 1 < n; ++i) {
        const Point before = normal(i - 1), after = normal(i);
        const Point s{before.x + after.x, before.y + after.y};
        // The normals cancel out where the line doubles back; such a corner is not shifted.
        const double ls = std::hypot(s.x, s.y);
        Point qi{0, 0};
        if (ls > 0) {
            const Point sh{s.x / ls, s.y / ls};
            const double a = after.x * sh.x + after.y * sh.y;
            // Dividing by a lengthens the shift so that both neighbouring strokes keep their
            // distance. For a right-angled turn with normals (0, -1) and (1, 0) the shift is (1,
            // -1), which is 1.414 long.
            if (std::fabs(a) > 1e-6) qi = {sh.x / a, sh.y / a};
        }
        q[static_cast<std::size_t>(i)] = qi;
    }
    std::vector<Point> out(static_cast<std::size_t>(n));
    for (int32_t j = 0; j < stroke_count; ++j) {
        // The same spacing across the width as in write_stroke; a single stroke gets no share of
        // the second term.
        const double o = (pen_width - wanted_width) / 2 +
                         (stroke_count > 1 ? j * (wanted_width - pen_width) / (stroke_count - 1) : 0);
        for (int32_t i = 0; i < n; ++i)
            out[static_cast<std::size_t>(i)] = add(pts[i], q[static_cast<std::size_t>(i)], o);
        polyline_record(out.data(), n);
    }
}

// Concentric arcs from the outer edge inwards: radius 5, width 1.0, pen 0.4 and 3 strokes give
// 5.3, 5.0 and 4.7.
void grs_mokrapff_rec::write_arc_strokes(Point c, double r, double a1, double a2)
{
    if (stroke_count <= 1) {
        arc_record(c, r, a1, a2);
        return;
    }
    const double t = (wanted_width - pen_width) / (stroke_count - 1);
    for (int32_t j = 0; j < stroke_count; ++j)
        arc_record(c, r + (wanted_width - pen_width) / 2 - j * t, a1, a2);
}

void grs_mokrapff_rec::write_dashed_arc(Point c, double r, double a1, double a2)
{
    if (dash_count == 0) {
        write_arc_strokes(c, r, a1, a2);
        return;
    }
    // A mirrored arc arrives with its angles reversed; its length is the same.
    if (a2 < a1) std::swap(a1, a2);
    // The rest is counted as length along the arc, in the same unit as the dashes.
    double left = (a2 - a1) * r;
    int32_t i = 0;
    bool on = true;
    while (left > 0) {
        const double x = dash_lengths[i];
        // Length becomes angle: a dash of 1 on radius 2 spans 0.5 radians.
        const double b = a1 + x / r;
        // The last dash is cut at the end angle instead of running past it.
        if (on) write_arc_strokes(c, r, a1, left >= x ? b : a2);
        left -= x;
        if (++i == dash_count) i = 0;
        on = !on;
        a1 = b;
    }
}

void grs_mokrapff_rec::line(const Point* a, const Point* b)
{
    // zigzag_line takes over the whole line, so this comes before the test for an open file.
    if (zigzag) {
        zigzag_line(*a, *b);
        return;
    }
    if (!drawing()) return;
    Point p, q;
    transform_point(a, &p);
    transform_point(b, &q);
    prepare_pen();
    if (dash_count > 0 || stroke_count > 1) {
        // Each single line begins with a fresh pattern.
        double phase = 0;
        bool on = true;
        write_dashed_segment(p, q, &phase, &on);
    } else {
        const Point pts[2] = {p, q};
        polyline_record(pts, 2);
    }
}

void grs_mokrapff_rec::polyline(const Point* pts, int32_t n)
{
    if (n <= 0 || !drawing()) return;
    // The points are transformed into a buffer, so the caller's array is left alone.
    point_array buf(this, n);
    transform_points(pts, buf.data(), n);
    prepare_pen();
    if (dash_count > 0 || stroke_count > 1)
        write_offset_polyline(buf.data(), n);
    else
        polyline_record(buf.data(), n);
}

// The points are taken in pairs, each pair a line of its own; with 5 points the last one is
// ignored. Unlike in a polyline, the dash pattern starts anew with each pair.
void grs_mokrapff_rec::fill_multiline(const Point* pts, int32_t n)
{
    if (zigzag) {
        for (int32_t i = 0; i + 1 < n; i += 2) zigzag_line(pts[i], pts[i + 1]);
        return;
    }
    if (n < 2 || !drawing()) return;
    point_array buf(this, n);
    Point* p = buf.data();
    transform_points(pts, p, n);
    prepare_pen();
    for (int32_t i = 0; i + 1 < n; i += 2) {
        if (dash_count > 0 || stroke_count != 1) {
            double phase = 0;
            bool on = true;
            write_dashed_segment(p[i], p[i + 1], &phase, &on);
        } else {
            polyline_record(p + i, 2);
        }
    }
}

void grs_mokrapff_rec::arc_angles(const Point* centre, double radius, double start, double sweep)
{
    if (!drawing()) return;
    Point p;
    transform_point(centre, &p);
    double r = 0;
    transform_length(radius, &r);
    const int32_t m = get_mirror_kind();
    const double rho = get_rotation();
    // Mirror kinds 1 and 2 turn both the start and the sweep round: without rotation, start 0.5
    // and sweep 1 run from -0.5 to -1.5. The end angle may thus be the smaller one.
    const double a1 = m == 0 || m == 3 ? rho + start : rho - start;
    const double s = m == 0 || m == 3 ? sweep : -sweep;
    // Written as a negation, so that a NaN radius is refused as well.
    if (!(r > 0.1 * normalize_factor)) {
        mes_printf("Arc too small (radius < 0.1 mm); will be ignored\n");
        return;
    }
    prepare_pen();
    if (dash_count != 0 || stroke_count != 1)
        write_dashed_arc(p, r, a1, a1 + s);
    else
        arc_record(p, r, a1, a1 + s);
}

void grs_mokrapff_rec::arc_sweep(const Point* centre, const Point* start, double sweep)
{
    const double r = std::hypot(start->x - centre->x, start->y - centre->y);
    // The y difference is centre minus start, which fits the turning of y in transform_point.
    const double a = grs_angle_of(start->x - centre->x, centre->y - start->y);
    arc_angles(centre, r, a, sweep);
}

// The radius comes from the start point alone; the end point supplies only its angle.
void grs_mokrapff_rec::arc_3p(const Point* centre, const Point* start, const Point* end)
{
    const double r = std::hypot(start->x - centre->x, start->y - centre->y);
    const double a1 = grs_angle_of(start->x - centre->x, centre->y - start->y);
    const double a2 = grs_angle_of(end->x - centre->x, centre->y - end->y);
    double sweep = a2 - a1;
    // Makes the arc run forward through zero: from 5.5 to 0.5 the difference is -5, which becomes
    // 1.283.
    if (a1 > a2) sweep += two_pi;
    // A very flat arc of a huge radius is its chord.
    if (std::fabs(sweep) > 0.17453293 || r < 30000)
        arc_angles(centre, r, a1, sweep);
    else
        line(start, end);
}

// An outline is a full arc drawn with the current pen. A filled circle is written as a polygon
// with the fill colour and does not call prepare_pen.
void grs_mokrapff_rec::fill_arc(const Point* centre, double radius, uint8_t filled)
{
    if (!drawing()) return;
    Point p;
    transform_point(centre, &p);
    double r = 0;
    transform_length(radius, &r);
    if (!(r > 0.1 * normalize_factor)) {
        mes_printf("Circle too small (radius < 0.1 mm); will be ignored\n");
        return;
    }
    if (!filled) {
        prepare_pen();
        if (dash_count != 0 || stroke_count != 1)
            write_dashed_arc(p, r, 0, two_pi);
        else
            arc_record(p, r, 0, 6.283185307179586);
        return;
    }
    // Below a radius of 0.5 the chord rule has no answer: a triangle.
    int32_t sides = 3;
    if (radius > 0.5) {
        // The angle at which a chord lies one unit inside the circle, measured on the radius as
        // given, before the transform. Radius 10 gives 0.451, and 6.283 / 0.451 is cut to 13
        // sides.
        const double step = std::acos((radius - 1) / radius);
        // For a huge radius the step can round to zero, and then the side limit is used.
        const double q = step > 0 ? std::floor(two_pi / step) : max_circle_sides;
        sides = q < max_circle_sides ? static_cast<int32_t>(q) : max_circle_sides;
    }
    if (sides <= 0) return;
    write_fill_mode();
    write_color(1, grs_pff_fill_color_header);
    // The first corner is repeated to close the ring: 13 sides need 14 points, so 28 reals.
    header(1, 3, 1, 2 * sides + 2);
    put_int_line(0);
    std::vector<Point> pts(static_cast<std::size_t>(sides + 1));
    const double beta = two_pi / sides;
    for (int32_t i = 0; i <= sides; ++i)
        pts[static_cast<std::size_t>(i)] = {p.x + r * std::cos(i * beta), p.y - r * std::sin(i * beta)};
    for (int32_t i = 0; i <= sides; ++i) {
        for (int32_t j = 0; j < 2; ++j) {
            const int32_t k = 2 * i + j;
            file->put_fixed(j == 0 ? pts[static_cast<std::size_t>(i)].x
                                   : pts[static_cast<std::size_t>(i)].y, 15, 6);
            if (k % 5 == 4 || k == 2 * sides + 1) file->put('\n');
        }
    }
}

void grs_mokrapff_rec::fill_polygon(const Point* pts, int32_t n, int32_t shape)
{
    if (n <= 0 || !drawing()) return;
    write_fill_mode();
    point_array buf(this, n);
    Point* p = buf.data();
    transform_points(pts, p, n);
    const int32_t saved_style = line_style;
    // prepare_pen works with a solid style here; the caller's style is put back after the record.
    set_line_style(1);
    prepare_pen();
    write_color(1, grs_pff_fill_color_header);
    // The corners are written as given, without repeating the first, so the count is 2 * n.
    header(1, 3, 1, 2 * n);
    // Shape 2 is written as 1, any other shape as 0.
    put_int_line(shape == 2 ? 1 : 0);
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < 2; ++j) {
            const int32_t k = 2 * i + j;
            file->put_fixed(j == 0 ? p[i].x : p[i].y, 15, 6);
            if (k % 5 == 4 || k == 2 * n - 1) file->put('\n');
        }
    }
    set_line_style(saved_style);
}

void grs_mokrapff_rec::font(const char* font_name, const char* text, const Point* pos,
                            double angle, double height_, double width_factor, double slant,
                            int32_t mirror, Point* end)
{
    const uint8_t saved_zigzag = zigzag;
    zigzag = 0;
    // Measuring and drawing use the size without its sign, while a recorded text keeps the height
    // as it was passed.
    const double h = std::fabs(height_);
    if (width_factor < 0.001) width_factor = 1.0;
    double s = 0;
    transform_length(h, &s);
    const grs_font_rec* f = grs_font_rec_find(font_name);
    const double t = (f && text ? f->text_width(text) : 0.0) * h * width_factor;
    const double nf = normalize_factor;
    // Texts too small to read, null and empty ones are not drawn, though the end point is still
    // computed. With unit_scale 1 the second test decides: s / nf must exceed about 0.692.
    const bool visible = s > 0.18 * unit_scale * nf && std::fabs(1.43 * s) > 0.99 * nf && text &&
                         *text;
    if (visible && recording) {
        grs_record_text(this, font_name, text, pos, angle, height_, width_factor, slant, mirror);
        if (end) offset_point(pos, t + 0.16 * h, 0, std::cos(angle), std::sin(angle), mirror, end);
    } else if (visible && f && drawing()) {
        const double k = inverse_scale, r = scale_reciprocal();
        const double sw = f->get_stroke_width(h, k != 0 ? 1 / k : 1);
        const int32_t saved_style = line_style;
        const double saved_width = line_width;
        set_line_style(1);
        // Without zoomed widths prepare_pen multiplies by r * k * f, so the same factor is divided
        // out beforehand. A factor near zero is not used as a divisor.
        set_line_width(zoom_widths || r * k * nf < 1e-6 ? sw : sw / (r * k * nf));
        prepare_pen();
        f->draw_text(this, text, pos, angle, h, width_factor, slant, mirror, end);
        // Only the fields are restored; the file learns of the old pen at the next prepare_pen.
        set_line_style(saved_style);
        set_line_width(saved_width);
    } else if (end) {
        // Reached by invisible texts, unknown fonts and a closed file, so the caller can still
        // place what follows.
        offset_point(pos, t + 0.16 * h, 0, std::cos(angle), std::sin(angle), mirror, end);
    }
    zigzag = saved_zigzag;
}
