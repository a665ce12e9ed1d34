// Extent measurement through the driver interface.
#include "grs/grs_drawfull.h"

#include <cfloat>
#include <cmath>

#include "grs/grs_font.h"

namespace {
// Draws nothing and measures instead: primitives are reduced to points, and extend transforms
// these and widens box_min and box_max. open has to come first, as it sets the transformation and
// empties the box; the result then builds up until the next open. Arcs are sampled along their
// sweep, and larger texts are replaced by the corners of a box computed from the font's widths.
constexpr double two_pi = 6.28318530717958647692;
constexpr int32_t max_arc_segments = 5000;
}  // namespace

grs_drawfull_rec::grs_drawfull_rec(const char* name_, const char* short_name_)
    : grs_rec(name_, short_name_, 0)
{
    capabilities = 0x475;
    unit_scale = 1.0;
    draw_points = 255;
}

bool grs_drawfull_rec::open(const char*, double, double, const double* matrix, double scale_,
                            int32_t mirror, uint8_t, const char*)
{
    set_transform(matrix, scale_, mirror);
    // The box starts inverted: the first point sets both bounds, and if no point follows, box_min
    // stays greater than box_max.
    box_min = {DBL_MAX, DBL_MAX};
    box_max = {-DBL_MAX, -DBL_MAX};
    return true;
}

void grs_drawfull_rec::extend(const Point* p)
{
    Point q;
    transform_point(p, &q);
    // Separate tests, not else branches, because the first point has to set minimum and maximum
    // alike.
    if (q.x < box_min.x) box_min.x = q.x;
    if (q.x > box_max.x) box_max.x = q.x;
    if (q.y < box_min.y) box_min.y = q.y;
    if (q.y > box_max.y) box_max.y = q.y;
}

void grs_drawfull_rec::extend_all(const Point* pts, int32_t n)
{
    // A single point makes no line or area and leaves the box alone.
    if (n < 2) return;
    for (int32_t i = 0; i < n; ++i) extend(pts + i);
}

void grs_drawfull_rec::point(const Point* p, int32_t, double)
{
    if (draw_points) extend(p);
}

void grs_drawfull_rec::line(const Point* a, const Point* b)
{
    extend(a);
    extend(b);
}

void grs_drawfull_rec::polyline(const Point* pts, int32_t n) { extend_all(pts, n); }
void grs_drawfull_rec::fill_multiline(const Point* pts, int32_t n) { extend_all(pts, n); }
void grs_drawfull_rec::fill_polygon(const Point* pts, int32_t n, int32_t) { extend_all(pts, n); }

void grs_drawfull_rec::fill_arc(const Point* c, double r, uint8_t)
{
    const Point lo{c->x - r, c->y - r};
    const Point hi{c->x + r, c->y + r};
    extend(&lo);
    extend(&hi);
}

// The height runs towards smaller y: corner (0, 10) with w 4 and h 3 has its opposite at (4, 7).
void grs_drawfull_rec::fill_rectangle(const Point* corner, double w, double h, uint8_t)
{
    const Point opposite{corner->x + w, corner->y - h};
    extend(corner);
    extend(&opposite);
}

void grs_drawfull_rec::triangle(const Point* a, const Point* b, const Point* c, uint8_t)
{
    extend(a);
    extend(b);
    extend(c);
}

// Walks from start to end with increasing phi, which is counted with y pointing down, hence the
// minus before the sine.
void grs_drawfull_rec::arc_3p(const Point* c, const Point* start, const Point* end)
{
    const double phi0 = two_pi - grs_angle_of(start->x - c->x, start->y - c->y);
    const double phi1 = two_pi - grs_angle_of(end->x - c->x, end->y - c->y);
    // Adds a full turn when the end angle is the smaller one, so the sweep is not negative: phi0 =
    // 5 and phi1 = 1 give 2.283.
    const double w = phi0 <= phi1 ? phi1 - phi0 : phi1 + two_pi - phi0;
    const double r = std::hypot(start->x - c->x, start->y - c->y);
    if (!(r > 0.0)) {
        extend(c);
        return;
    }
    // At least one segment avoids a division by zero below. n segments take n + 1 points, both
    // ends included.
    int32_t n = grs_arc_segments(r, w);
    if (n > max_arc_segments) n = max_arc_segments;
    if (n < 1) n = 1;
    for (int32_t i = 0; i <= n; ++i) {
        const double phi = phi0 + i * w / n;
        const Point p{c->x + r * std::cos(phi), c->y - r * std::sin(phi)};
        extend(&p);
    }
}

void grs_drawfull_rec::font(const char* font_name, const char* text, const Point* pos,
                            double angle, double height, double width_factor, double slant,
                            int32_t mirror, Point* end)
{
    if (width_factor < 0.01) width_factor = 1.0;
    const double h = std::fabs(height);
    double t = std::tan(slant);
    // This is the tangent of 85 degrees; closer to 90 the box of a slanted text would grow without
    // bound.
    if (t > 11.430052) t = 11.430052;
    if (t < -11.430052) t = -11.430052;
    const double jump = t * h;
    const double len = grs_font_text_width(font_name, text) * h * width_factor;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    Point top, e;
    offset_point(pos, len, h, c, s, mirror, &top);
    offset_point(pos, len + 0.16 * h, 0, c, s, mirror, &e);
    // Texts up to 1.8 high are measured by their start and end points alone.
    if (h <= 1.8) {
        extend(pos);
        extend(&e);
    } else {
        const double u = 0.15 * h;
        const double dd = 0.27 * h;
        // g and f are the margin u turned by the text angle. At angle 0 and h = 10 the box reaches
        // from 4.2 below p (1.5 + 2.7) to 11.5 above it.
        const double g = (c + s) * u;
        const double f = (c - s) * u;
        Point p;
        // A mirrored text runs from pos another way, so p moves to the point from which the corner
        // formulas hold; at angle 0, kind 1 moves it by h in y.
        switch (mirror) {
        case 0: p = *pos; break;
        case 1: p = {pos->x + h * s, pos->y + h * c}; break;
        case 2: p = {top.x + h * s, top.y + h * c}; break;
        case 3: p = top; break;
        default: break;
        }
        const Point corners[4] = {
            {p.x - f + dd * s, p.y + g + dd * c},
            {p.x + g + len * c + dd * s, p.y + f - len * s + dd * c},
            {p.x + f + (len + jump) * c - h * s, p.y - g - (len + jump) * s - h * c},
            {p.x - g + jump * c - h * s, p.y - f - jump * s - h * c},
        };
        for (const Point& q : corners) extend(&q);
    }
    if (end) *end = e;
}

grs_drawfull_rec& grs_drawfull_device()
{
    static grs_drawfull_rec d("drawfull", "drf");
    return d;
}

// A second instance with its own box, so measuring here leaves the result of the drawfull device
// alone.
grs_drawfull_rec& grs_box_device()
{
    static grs_drawfull_rec d("box", "box");
    return d;
}
