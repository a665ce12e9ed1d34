// Default bodies: primitives draw nothing, composite operations reduce to
// simpler ones of the same object so that a driver overrides only what its
// device can express.
#include <cmath>
#include <vector>

#include "grs/grs.h"
#include "grs/grs_flag_scope.h"
#include "grs/grs_font.h"

namespace {
constexpr double two_pi = 6.28318530717958647692;

}  // namespace

void grs_rec::point(const Point*, int32_t, double) {}
void grs_rec::line(const Point*, const Point*) {}
void grs_rec::fill_arc(const Point*, double, uint8_t) {}
void grs_rec::arc_3p(const Point*, const Point*, const Point*) {}
void grs_rec::blank_quad(const Point*) {}
void grs_rec::blank_circle(const Point*, double) {}
void grs_rec::fill_polygon(const Point*, int32_t, int32_t) {}
void grs_rec::fill_path(const double*, const double*, const int32_t*, int32_t) {}

// Draws n - 1 lines for n points and nothing for fewer than two. While zigzag is 0, zigzag_line
// returns at once, so the pieces stay straight.
void grs_rec::polyline(const Point* pts, int32_t n)
{
    grs_flag_scope keep(zigzag, 0);
    for (int32_t i = 0; i + 1 < n; ++i) line(pts + i, pts + i + 1);
}

// Here n counts points, taken in separate pairs, so an odd last point is ignored.
void grs_rec::fill_multiline(const Point* pts, int32_t n)
{
    for (int32_t i = 0; i + 1 < n; i += 2) line(pts + i, pts + i + 1);
}

// Here n counts lines, so ends must hold 2 * n points.
void grs_rec::segments(const Point* ends, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) line(ends + 2 * i, ends + 2 * i + 1);
}

// Turns the angles, in radians, into two points on the circle, because arc_3p is the primitive
// that a driver supplies.
void grs_rec::arc_angles(const Point* centre, double r, double start, double sweep)
{
    Point p1, p2;
    offset_point(centre, r * std::cos(start), r * std::sin(start), 1, 0, 0, &p1);
    offset_point(centre, r * std::cos(start + sweep), r * std::sin(start + sweep), 1, 0, 0, &p2);
    arc_3p(centre, &p1, &p2);
}

// Rotates the vector from centre to start by the sweep: with centre (0, 0), start (1, 0) and a
// quarter turn, the end is (0, 1).
void grs_rec::arc_sweep(const Point* centre, const Point* start, double sweep)
{
    double c, s;
    direction(sweep, &c, &s);
    const double dx = start->x - centre->x;
    const double dy = start->y - centre->y;
    const Point end{centre->x + (c * dx - s * dy), centre->y + (s * dx + c * dy)};
    arc_3p(centre, start, &end);
}

void grs_rec::ellips(const Point* centre, double a, double b, double rotation)
{
    const int32_t n = grs_ellipse_segments(a, b, two_pi);
    const double cr = std::cos(rotation);
    const double sr = std::sin(rotation);
    // This buffer is handed straight to polyline, so an override that refills point_buffer before
    // reading its input would lose the points.
    Point* pts = point_buffer;  // n + 1 <= 256 always
    for (int32_t i = 0; i < n; ++i) {
        double ci, si;
        direction(i * two_pi / n, &ci, &si);
        offset_point(centre, a * ci, b * si, cr, sr, 0, pts + i);
    }
    // Copying the first point closes the outline exactly, which a recomputed full turn might miss
    // by rounding.
    pts[n] = pts[0];
    polyline(pts, n + 1);
}

// Packs the arc into a segment so that segment_points, which fill_contour also uses, does the
// sampling. The first point is computed here and the rest are appended behind it.
void grs_rec::arc_ellips(const Point* start, const Point* end, const Point* centre, double a,
                         double b, double rotation, uint8_t forward)
{
    grs_segment seg;
    seg.kind = 2;
    seg.start = *start;
    seg.end = *end;
    seg.centre = *centre;
    seg.a = a;
    seg.b = b;
    seg.rotation = rotation;
    seg.forward = forward;
    // The walk always starts at the arc's first point in drawing direction.
    Point* pts = point_buffer;
    const Point& first = forward ? *start : *end;
    double c, s;
    direction(rotation, &c, &s);
    const Point origin;
    Point u;
    offset_point(&origin, first.x - centre->x, first.y - centre->y, c, -s, 0, &u);
    double lu = std::hypot(u.x, u.y);
    // A first point on the centre has no direction; 1 avoids a division by zero.
    if (lu < 0.00001) lu = 1.0;
    // Scaling x by b and y by a turns a point on the ellipse into its parameter angle, since (a
    // cos t, b sin t) becomes ab (cos t, sin t). Dividing by lu does not change that angle.
    const double t0 = grs_angle_of(u.x * b / lu, u.y * a / lu);
    offset_point(centre, a * std::cos(t0), b * std::sin(t0), c, -s, 0, pts);
    Point* last = segment_points(&seg, pts + 1);
    polyline(pts, static_cast<int32_t>(last - pts));
}

void grs_rec::fill_rectangle(const Point* corner, double w, double h, uint8_t filled)
{
    Point pts[5];
    offset_point(corner, 0, 0, 1, 0, 0, pts);
    offset_point(corner, w, 0, 1, 0, 0, pts + 1);
    offset_point(corner, w, h, 1, 0, 0, pts + 2);
    offset_point(corner, 0, h, 1, 0, 0, pts + 3);
    pts[4] = pts[0];
    if (filled)
        fill_polygon(pts, 5, 0);
    else
        polyline(pts, 5);
}

void grs_rec::triangle(const Point* a, const Point* b, const Point* c, uint8_t filled)
{
    const Point pts[4] = {*a, *b, *c, *a};
    if (filled)
        fill_polygon(pts, 4, 0);
    else
        polyline(pts, 4);
}

// Draws nothing in the base and only reports where the text ends, so a null end leaves it no work.
void grs_rec::text_background(const char* font_name, const char* text, const Point* pos,
                              double angle, double h, double width_factor, double, int32_t mirror,
                              Point* end, double, double)
{
    if (!end) return;
    if (width_factor < 0.001) width_factor = 1.0;
    // The font width is for height 1: width 5 at height 10 and factor 1 gives 50, plus 1.6 of
    // padding.
    const double len = grs_font_text_width(font_name, text) * h * width_factor + 0.16 * h;
    offset_point(pos, len, 0, std::cos(angle), std::sin(angle), mirror, end);
}

void grs_rec::font(const char* font_name, const char* text, const Point* pos, double angle,
                   double h, double width_factor, double slant, int32_t mirror, Point* end)
{
    grs_flag_scope keep(zigzag, 0);
    // Uses the strict lookup, so an unknown font name draws nothing and leaves end unwritten
    // instead of falling back to the default font.
    const grs_font_rec* f = grs_font_rec_lookup(font_name);
    if (f && text)
        f->draw_text(this, text, pos, angle, h, width_factor < 0.001 ? 1.0 : width_factor, slant,
                     mirror, end);
}

void grs_rec::text_boxed(const char* font_name, const char* text, const Point* pos, double angle,
                         double h, double width_factor, double slant, int32_t mirror, Point* end,
                         double margin, double margin2)
{
    // The background must come first or it would cover the glyphs. It gets a null end because font
    // reports the end point.
    if (text_background_on && !no_text_background)
        text_background(font_name, text, pos, angle, h, width_factor, slant, mirror, nullptr,
                        margin, margin2);
    font(font_name, text, pos, angle, h, width_factor, slant, mirror, end);
}

// Joins the outer boundary and the holes into one point list for a single fill_polygon call. The
// chains are walked twice, first to size the array and then to fill it, so count_segment_points
// must never return less than segment_points writes.
void grs_rec::fill_contour(const grs_segment* outer, const grs_contour_hole* holes)
{
    if (!outer) return;
    auto chain_count = [this](const grs_segment* s) {
        // Starts at 1 for the point that segment_start writes ahead of the chain.
        int32_t n = 1;
        for (; s; s = s->next) n += count_segment_points(s);
        return n;
    };
    int32_t count = chain_count(outer);
    for (const grs_contour_hole* h = holes; h; h = h->next)
        if (h->first) count += chain_count(h->first);
    point_array pts(this, count);
    Point* out = pts.data();
    auto write_chain = [this, &out](const grs_segment* s) {
        out = segment_start(s, out);
        for (; s; s = s->next) out = segment_points(s, out);
    };
    write_chain(outer);
    for (const grs_contour_hole* h = holes; h; h = h->next)
        if (h->first) write_chain(h->first);
    fill_polygon(pts.data(), static_cast<int32_t>(out - pts.data()), 0);
}

// Does nothing unless zigzag is set. The flag is cleared while drawing, so that a line or polyline
// that comes back here does not recurse, and every later exit must set it to 255 again.
void grs_rec::zigzag_line(Point a, Point b)
{
    if (!zigzag) return;
    double k = 0.0;
    transform_length(1.0, &k);
    const double h = 4 * line_width;
    zigzag = 0;
    // A pattern height below a tenth of the transformed unit length is drawn as a plain line.
    if (0.1 * k > h) {
        line(&a, &b);
        zigzag = 255;
        return;
    }
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    // Puts the ends into a fixed order, so the same line drawn from either end gets the same
    // pattern; a mostly horizontal line always runs left to right.
    if ((std::fabs(dy) > std::fabs(dx) && b.y > a.y) || (std::fabs(dy) <= std::fabs(dx) && a.x > b.x)) {
        std::swap(a, b);
        dx = -dx;
        dy = -dy;
    }
    const double len = std::hypot(dx, dy);
    if (!(len > 0.0) || !(h > 0.0)) {
        line(&a, &b);
        zigzag = 255;
        return;
    }
    const Point u{dx / len, dy / len};
    const Point nrm{u.y, -u.x};
    // One repeat takes 12 * h: with line width 0.5, h is 2, and a length of 100 gives floor(100 /
    // 24) = 4 repeats.
    const double mq = std::floor(len / (12 * h));
    // Beyond the int range the pattern would be invisible anyway.
    const int32_t m = mq < 1e6 ? static_cast<int32_t>(mq) : -1;
    if (m < 0) {
        line(&a, &b);
        zigzag = 255;
        return;
    }
    // Each repeat adds four points between the two ends, so 4 repeats need 18. A shorter line gets
    // one zigzag with 6 points if it is longer than 4 * h, else just its ends.
    const int32_t wanted = m > 0 ? 4 * m + 2 : (len > 4 * h ? 6 : 2);
    point_array buf(this, wanted);
    Point* p = buf.data();
    int32_t n = 0;
    // Measures from b in units of h; negative along values lead towards a.
    auto at = [&](double along, double across) {
        return Point{b.x + along * h * u.x + across * h * nrm.x,
                     b.y + along * h * u.y + across * h * nrm.y};
    };
    p[n++] = b;
    if (m == 0 && len > 4 * h) {
        // Centres the single zigzag by splitting the rest evenly: for a length of 10 * h, t is 3
        // and the zigzag covers 3 to 7 from b.
        const double t = (len - 4 * h) / (2 * h);
        p[n++] = at(-t, 0);
        p[n++] = at(-(t + 1), -2);
        p[n++] = at(-(t + 3), 2);
        p[n++] = at(-(t + 4), 0);
    } else {
        // Each repeat is a straight run of 8 * h followed by a zigzag of 4 * h; what remains after
        // the last one is a straight piece to a.
        for (int32_t j = 1; j <= m; ++j) {
            p[n++] = at(4.0 - 12.0 * j, 0);
            p[n++] = at(3.0 - 12.0 * j, -2);
            p[n++] = at(1.0 - 12.0 * j, 2);
            p[n++] = at(-12.0 * j, 0);
        }
    }
    p[n++] = a;
    if (n == wanted)
        polyline(p, n);
    else
        line(&a, &b);
    zigzag = 255;
}

